#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "WallPrint.h"

namespace WallFun {

int OffsetEndPts(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, double dist, int side,
                 AcGePoint3d& outStart, AcGePoint3d& outEnd)
{
  return bricklayer::Guarded("WallFun", [&] {
    if (bulge > QnFun::geo::CalTol())
      return QnFun::ent::OffSetArc(start, end, bulge, dist, side, outStart, outEnd);
    return QnFun::ent::OffSetLine(start, end, dist, side, outStart, outEnd);
  });
}

int GetWallBoundary(const AcDbObjectId& zx, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
  return bricklayer::Guarded("WallFun", [&] {
    CWallData data(zx);
    double width = 0;
    if (!data.GetWidth(width) && !BricklayerPubFun::GetCurWallWidth(width)) return 0;
    const double h = width / 2;
    AcGePoint3d s, e, a1, b1, a2, b2;
    if (!QnFun::geo::GetEndPt(zx, s, e)) return 0;
    double b = 0;
    if (!QnFun::ent::IsLine(zx)) QnFun::geo::GetArcBugle(zx, b);
    // A line is offset as a line, an arc (of either turn) as an arc.
    auto offset = [&](int side, AcGePoint3d& os, AcGePoint3d& oe) {
      return b == 0 ? QnFun::ent::OffSetLine(s, e, h, side, os, oe) : QnFun::ent::OffSetArc(s, e, b, h, side, os, oe);
    };
    if (!offset(1, a1, b1) || !offset(2, a2, b2)) return 0;
    points.insert(points.end(), {a1, b1, b2, a2});
    bulges.insert(bulges.end(), {b, 0.0, -b, 0.0});
    return 1;
  });
}

}  // namespace WallFun
