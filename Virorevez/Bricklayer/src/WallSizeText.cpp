/*
 * Builds the size label of a wall or strip footing from its width and elevations, provided the
 * size display is switched on for its component type. Elevations turns each start and end pair
 * into one item, and SLPubFun joins the items into the final text.
 */
#include <cmath>

#include "AreaGeom/QnSizeShowCtrl.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "CadGlue/QnFun.h"
#include "PartOps/SLPubFun.h"
#include "ToolChest/QnCommon.h"
#include "WallPrint.h"

namespace WallFun {

namespace {

// "start", or "start~end" when they differ by more than the tolerance.
std::string Elevations(double start, double end)
{
  std::string text = qncommon::SimpleStr(start, 3);
  if (std::fabs(start - end) > QnFun::geo::CalTol()) text += "~" + qncommon::SimpleStr(end, 3);
  return text;
}

}  // namespace

int GetSizeText(const AcDbObjectId& id, std::string& text)
{
  return bricklayer::Guarded("WallFun", [&] {
    CWallData data;
    double width = 0;
    AcDbObjectId zx;
    if (data.GetDataFrom(id)) {
      data.GetWidth(width);
      data.GetZxId(zx);
    }
    int type = -1;
    data.GetComType(type);
    if (!CQnSizeShowCtrl::Instance()->IsShowSize(type)) return 0;
    // A wall yields three items in the order width, bottom, top; anything else yields only its
    // bottom elevation.
    const bool wall = IsKindOfWall(zx, 0) != 0;
    std::vector<std::string> items;
    if (wall) items.push_back(qncommon::SimpleStr(width, 3));
    double s = 0, e = 0;
    int follow = 1;
    if (!CZxData::GetDiBg(zx, s, e, follow)) return 0;
    items.push_back(Elevations(s, e));
    if (wall) {
      // The bottom pair is already text by now, so s and e can be reused for the top.
      if (!GetDingBg(zx, s, e, follow)) return 0;
      items.push_back(Elevations(s, e));
    }
    return SLPubFun::ChangeToCcxsFormat(items, text);
  });
}

}  // namespace WallFun
