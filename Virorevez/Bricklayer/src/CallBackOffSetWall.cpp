// The input of OFFSETWALL.
#include "Bricklayer/CallBack.h"

#include <cstdio>

#include "Bricklayer/DocData.h"
#include "Bricklayer/WallFun.h"
#include "CadGlue/QnFun.h"
#include "Host/AcEdInput.h"
#include "AskDist.h"
#include "WallPrint.h"

// One distance and one side point serve all selected walls. Cancelling at any prompt returns 0
// before a wall is offset.
int CCallBackOffSetWall::GetInputZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("CallBackOffSetWall", [&] {
    ids.clear();
    AcDbObjectIdArray walls;
    if (!WallFun::SelWalls(walls) || walls.empty()) return 0;
    double& remembered = DocDataManager().docData().m_dOffsetDist;
    char prompt[128];
    // Only the prompt is rounded: a remembered 120.4567 is shown as 120.457, while the stored
    // value keeps its digits.
    std::snprintf(prompt, sizeof prompt, "\n 请输入偏移距离,默认距离<%.3f>:", remembered);
    double dist = 0;
    if (!bricklayer::AskRememberedDist(nullptr, prompt, remembered, dist)) return 0;
    ads_point side;
    if (acedGetPoint(nullptr, "\n 拾取构件两侧某一点确定偏移方向:", side) != RTNORM) return 0;
    if (!WallFun::OffsetZxArr(walls, dist, AcGePoint3d(side[0], side[1], side[2]), ids)) return 0;
    return ids.empty() ? 0 : 1;
  });
}
