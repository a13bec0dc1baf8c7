// The inputs of MOVEWALL and MOVEWALLFORTYCMD.
#include "Bricklayer/CallBack.h"


#include "Bricklayer/DocData.h"
#include "Bricklayer/MoveWall.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/ZxInfo.h"
#include "CadGlue/QnCls.h"
#include "CadGlue/QnFun.h"
#include "Host/AcEdInput.h"
#include "ToolChest/QnCommon.h"
#include "AskDist.h"
#include "WallPrint.h"

namespace {
constexpr const char* kMoveInputUnit = "CallBackMoveWall";
constexpr const char* kSidePrompt = "\n 拾取构件两侧某一点确定偏移方向:";
}  // namespace

// The cache is refreshed before any wall is picked, so the moves start from the drawing's present
// state.
CCallBackMoveWall::CCallBackMoveWall()
{
  if (BricklayerPubCls::CZxInfoCache* cache = BricklayerPubCls::CZxInfoCache::Instance()) cache->Refresh();
}

int CCallBackMoveWall::GetInputZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kMoveInputUnit, [&] {
    ids.clear();
    AcDbObjectIdArray walls;
    if (!WallFun::SelWalls(walls) || walls.empty()) return 0;
    // A reference into the document's data, so a distance written through it is offered again by
    // the next command.
    double& remembered = DocDataManager().docData().m_dMoveDist;
    const std::string prompt = "\n 请输入偏移距离,默认距离<" + qncommon::CStr(remembered) + ">:";
    double dist = 0;
    if (!bricklayer::AskRememberedDist(nullptr, prompt, remembered, dist)) return 0;
    ads_point side;
    if (acedGetPoint(nullptr, kSidePrompt, side) != RTNORM) return 0;
    const AcGePoint3d towards(side[0], side[1], side[2]);
    // A failed move stops the moving; what moved so far is still redrawn.
    for (const AcDbObjectId& zx : walls) {
      // Each wall gets its own mover, so the ids collected below belong to this move alone.
      WallFun::CMoveWall move;
      const int moved = move.MoveByDist(zx, dist, towards);
      AcDbObjectIdArray touched;
      if (move.GetMovedIds(touched)) ids.insert(ids.end(), touched.begin(), touched.end());
      if (!moved) {
        bricklayer::Located("移动墙体失败!", kMoveInputUnit, __LINE__);
        break;
      }
    }
    // Neighbouring walls can be touched by several moves, and each should be redrawn once.
    QnFun::oth::UniqueArr(ids);
    return 1;
  });
}

CCallBackMoveWallForTycmd::CCallBackMoveWallForTycmd()
{
  if (BricklayerPubCls::CZxInfoCache* cache = BricklayerPubCls::CZxInfoCache::Instance()) cache->Refresh();
}

// Cancelling returns 1 with an empty list, where the input by distance returns 0. GetZxGroups ends
// the same way for both, since JoinInputCurves refuses an empty list.
int CCallBackMoveWallForTycmd::GetInputZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kMoveInputUnit, [&] {
    ids.clear();
    AcDbObjectIdArray walls;
    if (!WallFun::SelWalls(walls) || walls.empty()) return 1;
    ads_point from, to;
    if (acedGetPoint(nullptr, "\n 拾取移动起点:", from) != RTNORM) return 1;
    if (acedGetPoint(from, "\n 拾取移动终点:", to) != RTNORM) return 1;
    // The move is flat: from (1000,500) to (1300,900) gives (300,400), and any difference in
    // height is dropped.
    const AcGeVector2d vec(to[0] - from[0], to[1] - from[1]);
    QnCls::cad::CZoomE zoom;
    for (const AcDbObjectId& zx : walls) {
      WallFun::CMoveWall move;
      // The walls are moved one by one by the same vector, so each move is told which others
      // belong to the selection.
      move.SetMovedTogether(walls);
      const int moved = move.MoveByVector(zx, vec);
      AcDbObjectIdArray touched;
      if (move.GetMovedIds(touched)) ids.insert(ids.end(), touched.begin(), touched.end());
      // The walls touched so far have lost their lines: they are drawn again.
      if (!moved) {
        bricklayer::Located("移动墙体失败!", kMoveInputUnit, __LINE__);
        break;
      }
    }
    // A wall may be both selected and touched by another's move, so repeats are removed.
    QnFun::oth::UniqueArr(ids);
    return 1;
  });
}
