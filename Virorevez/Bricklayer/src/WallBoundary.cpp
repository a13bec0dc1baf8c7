/*
 * Computes wall outlines and finds the centre lines that meet. Outlines come from offsetting a
 * centre line by half its width to both sides, or from an area analysis of several centre lines.
 * Neighbours are looked up by end point or link in the centre line cache and then filtered by
 * FilterZxByGJDeal, so a touching wall is not necessarily reported.
 */
#include <cmath>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Bricklayer/ZxInfo.h"
#include "CmdCore/AreaOprFast.h"
#include "WallPrint.h"

namespace WallFun {

// Returns only the two ends of the offset piece; no entity is made here. The side is passed on
// unchanged to the line or arc helper.
int OffsetEndPts(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, double dist, int side,
                 AcGePoint3d& outStart, AcGePoint3d& outEnd)
{
  return bricklayer::Guarded("WallFun", [&] {
    // A clockwise arc has a negative bulge: it is still an arc.
    if (std::fabs(bulge) > QnFun::geo::CalTol())
      return QnFun::ent::OffSetArc(start, end, bulge, dist, side, outStart, outEnd);
    return QnFun::ent::OffSetLine(start, end, dist, side, outStart, outEnd);
  });
}

int GetWallBoundary(const AcDbObjectId& zx, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
  return bricklayer::Guarded("WallFun", [&] {
    double h = 0;
    if (!GetHalfWidthOfWall(zx, h)) return 0;
    AcGePoint3d s, e, a1, b1, a2, b2;
    if (!QnFun::geo::GetEndPt(zx, s, e)) return 0;
    double b = 0;
    // For a line b stays exactly 0, which is what the offset below tests to choose between line
    // and arc.
    if (!QnFun::ent::IsLine(zx)) QnFun::geo::GetArcBugle(zx, b);
    // A line is offset as a line, an arc (of either turn) as an arc.
    auto offset = [&](int side, AcGePoint3d& os, AcGePoint3d& oe) {
      return b == 0 ? QnFun::ent::OffSetLine(s, e, h, side, os, oe) : QnFun::ent::OffSetArc(s, e, b, h, side, os, oe);
    };
    if (!offset(1, a1, b1) || !offset(2, a2, b2)) return 0;
    // The corners run round the wall: along side 1 from start to end, across the end, back along
    // side 2 and across the start. Bulge i belongs to the edge leaving point i, so the way back
    // has -b and the two caps 0. Both arrays are appended to, so a caller wanting this outline
    // alone passes them empty.
    points.insert(points.end(), {a1, b1, b2, a2});
    bulges.insert(bulges.end(), {b, 0.0, -b, 0.0});
    return 1;
  });
}

// Succeeds only when the centre lines enclose exactly one area. With several, the walls are shown
// to the user and the outputs stay untouched.
int GetClosedAreaOfZx(const AcDbObjectIdArray& ids, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
  return bricklayer::Guarded("WallFun", [&] {
    std::vector<CGeArea> areas;
    CAreaOprFast opr;
    if (!opr.AnalyseAreas_Large(AcDbObjectIdArray(ids), areas, 0)) {
      bricklayer::Located("严重错误:取得闭合区域失败!", "WallFun", __LINE__);
      return 0;
    }
    if (areas.empty()) return 0;
    if (areas.size() > 1) {
      bricklayer::Located("严重错误:发现多个闭合区域!", "WallFun", __LINE__);
      QnCls::oth::CGoTo::Instance()->ShowMe(ids);
      return 0;
    }
    CGeArea area = areas.front();
    area.Adjust();
    // The outline replaces what the outputs held, points and bulges alike,
    // so that each bulge stays with its point.
    std::vector<double> b;
    if (!area.GetAreaInfo(points, b)) return 0;
    bulges.assign(b.begin(), b.end());
    return 1;
  });
}

namespace {
// The centre lines whose component pairs with the centre line's, repeats out.
int KeepInteracting(const AcDbObjectId& zx, AcDbObjectIdArray& ids)
{
  // Repeats go before the filter, so that no centre line is examined twice.
  QnFun::oth::UniqueArr(ids);
  if (!ids.empty()) FilterZxByGJDeal(zx, ids);
  return ids.empty() ? 0 : 1;
}
}  // namespace

int GetZxAtPt(const AcGePoint3d& pt, AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("WallFun", [&] {
    BricklayerPubCls::CZxInfoCache* cache = BricklayerPubCls::CZxInfoCache::Instance();
    if (!cache) return 0;
    return cache->GetZxByEndPt(pt, ids);
  });
}

int GetLinkedZxOfZx(const AcDbObjectId& zx, AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("WallFun", [&] {
    ids.clear();
    if (!zx.isValid()) return 0;
    BricklayerPubCls::CZxInfoCache* cache = BricklayerPubCls::CZxInfoCache::Instance();
    if (!cache) return 0;
    cache->GetLinkedZx(zx, ids);
    return KeepInteracting(zx, ids);
  });
}

// Unlike GetLinkedZxOfZx this appends to ids, which GetLinkedZxOfArr relies on to collect over
// several walls. The answer is also about the whole list, so it can be 1 through earlier entries
// alone.
int GetLinkedZxAtEnds(const AcDbObjectId& zx, AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("WallFun", [&] {
    AcGePoint3d s, e;
    if (!QnFun::geo::GetEndPt(zx, s, e)) return 0;
    AcDbObjectIdArray found;
    for (const AcGePoint3d& p : {s, e}) {
      AcDbObjectIdArray at;
      GetZxAtPt(p, at);
      // The wall itself ends at both points and would otherwise be reported as its own neighbour.
      for (const AcDbObjectId& id : at)
        if (id != zx) found.push_back(id);
    }
    if (!found.empty()) FilterZxByGJDeal(zx, found);
    ids.insert(ids.end(), found.begin(), found.end());
    return ids.empty() ? 0 : 1;
  });
}

int GetLinkedZxOfArr(const AcDbObjectIdArray& zxs, AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("WallFun", [&] {
    ids.clear();
    if (zxs.empty()) return 0;
    for (const AcDbObjectId& zx : zxs) GetLinkedZxAtEnds(zx, ids);
    QnFun::oth::UniqueArr(ids);
    // Walls of the group find each other as neighbours. If A and B join and both touch C, the
    // collected list is B, C, A after removing repeats, and only C is left after taking the group
    // out.
    QnFun::oth::SubArr(ids, zxs);
    return ids.empty() ? 0 : 1;
  });
}

int GetLinkedZxFromCache(const AcDbObjectIdArray& zxs, AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("WallFun", [&] {
    ids.clear();
    if (zxs.empty()) return 0;
    BricklayerPubCls::CZxInfoCache* cache = BricklayerPubCls::CZxInfoCache::Instance();
    if (!cache) return 0;
    cache->GetLinkedZxArr(zxs, ids);
    // The whole list is filtered against the first centre line only, so the given centre lines
    // should agree in the component properties that decide the pairing.
    return KeepInteracting(zxs.front(), ids);
  });
}

}  // namespace WallFun
