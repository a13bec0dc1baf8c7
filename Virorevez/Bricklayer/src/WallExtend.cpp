// Free-end extension of centre lines, break points against polylines and
// zero walls.
#include <cmath>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallConfigGuard.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxEdit.h"
#include "Bricklayer/ZxInfo.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/QnConfig.h"
#include "ProjectDb/CComponentsContainer.h"
#include "WallPrint.h"

namespace WallFun {

namespace {

constexpr const char* kExtUnit = "WallFun";

double WallSetting(const std::string& key)
{
  // The geometric tolerance is passed as the fallback value for the setting.
  return QnConfig::Instance()->GetValueF(QnConfig::KN_Wall, key, QnFun::geo::CalTol());
}

BricklayerPubCls::CZxInfoCache* Cache() { return BricklayerPubCls::CZxInfoCache::Instance(); }

// The targets of one free end: walls whose outline holds it and whose
// component interacts with the centre line's.
bool FindTargets(const AcDbObjectId& zx, const AcGePoint3d& end, CZxExtendTarget& target)
{
  AcDbObjectIdArray ids;
  std::vector<CInterInfo::PtLocal_T> where;
  if (!Cache() || !Cache()->GetGjByPt(end, ids, where)) return false;
  AcDbObjectIdArray others;
  bool onOutline = false;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // The centre line's own wall can hold the point too, and it must not become its own target.
    if (ids[i] == zx) continue;
    others.push_back(ids[i]);
    // The entries of where run parallel to ids; the index test covers a shorter array, and a wall
    // without an entry counts as not on the outline.
    if (i < where.size() && where[i] == CInterInfo::kOnBoundary) onOutline = true;
  }
  // A zero wall whose end already lies on another wall's outline is not extended; other walls
  // carry on from the same position.
  if (IsZeroWall(zx) && onOutline) return false;
  if (!others.empty()) FilterZxByGJDeal(zx, others);
  if (others.empty()) return false;
  target = {others, zx, end};
  return true;
}

// Where the extended centre line meets the targets, nearest the free end.
bool NewEndPoint(const CZxExtendTarget& t, AcGePoint3d& out)
{
  if (t.targets.empty()) return false;
  AcDbObjectPointer<AcDbCurve> zx(t.owner, AcDb::kForRead);
  if (zx.openStatus() != Acad::eOk) return false;
  AcGePoint3dArray pts;
  AcDbObjectId notCrossing;
  for (const AcDbObjectId& id : t.targets) {
    AcDbObjectPointer<AcDbCurve> target(id, AcDb::kForRead);
    // One target that cannot be opened gives up this end altogether, rather than choosing among
    // the remaining targets as if it were not there.
    if (target.openStatus() != Acad::eOk) return false;
    AcGePoint3dArray found;
    // kExtendThis lengthens the centre line but not the target, so a target that the extension
    // passes by gives no point. In that case an end of the centre line that lies on the target
    // still counts as a meeting point.
    if (zx->intersectWith(target.object(), AcDb::kExtendThis, found) == Acad::eOk && found.empty()) {
      AcGePoint3d s, e;
      QnFun::geo::GetEndPt(zx.object(), s, e);
      for (const AcGePoint3d& p : {s, e}) {
        double param = 0;
        if (target->getParamAtPoint(p, param) == Acad::eOk) found.push_back(p);
      }
    }
    if (found.empty() && notCrossing.isNull()) notCrossing = id;
    pts.insert(pts.end(), found.begin(), found.end());
  }
  if (!pts.empty()) return QnFun::geo::GetMinDisPt(pts, t.end, out);
  // Reached only when no target gave a point, so notCrossing holds the first target.
  if (notCrossing.isNull()) return false;
  AcGePoint3d s, e;
  if (!QnFun::geo::GetEndPt(notCrossing, s, e)) return false;
  // For a free end at (0,0) and a target from (300,200) to (300,900), the distances are about 361
  // and 949, so (300,200) is used. The new end is then the centre line's closest point to it.
  const AcGePoint3d nearer = s.distanceTo(t.end) <= e.distanceTo(t.end) ? s : e;
  return QnFun::geo::GetClosePt(zx.object(), nearer, out, true);
}

}  // namespace

// Gives 0 only when zx alone is found ending at the point. It also gives 1 when the cache is
// absent or knows no line ending there, so AutoExtendZxArr does not treat such an end as free.
int IsPtOnOtherZx(const AcDbObjectId& zx, const AcGePoint3d& pt)
{
  return bricklayer::Guarded(kExtUnit, [&] {
    AcDbObjectIdArray at;
    if (Cache()) Cache()->GetZxByEndPt(pt, at);
    if (at.empty()) return 1;
    return std::any_of(at.begin(), at.end(), [&](const AcDbObjectId& id) { return id != zx; }) ? 1 : 0;
  });
}

int CheckZxMinLength(const AcDbObjectId& zx)
{
  return bricklayer::Guarded(kExtUnit, [&] {
    double len = 0;
    if (!QnFun::geo::GetLenth(zx, len)) return 0;
    // The comparison is strict: with a minimum of 10, a line of length 10 is removed and one of
    // 10.5 stays. The result is 1 either way, so a caller must test the id itself to learn whether
    // the line survived.
    if (WallSetting(QnConfig::VN_dMinLess) < len) {
      if (Cache()) Cache()->UpdateByIds({zx});
      return 1;
    }
    CWallData data;
    if (data.GetDataFrom(zx)) {
      // The related entities and the record go while the centre line still exists; it is erased
      // last.
      data.EraseRelated();
      QnFun::ent::Erase(zx);
    }
    // The cache must forget the line, or later searches by point could still return it.
    if (Cache()) Cache()->RemoveById(zx);
    return 1;
  });
}

int AutoExtendZxArr(const AcDbObjectIdArray& ids, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kExtUnit, [&] {
    if (!CheckAutoExternd()) {
      // With the setting off, the ids pass through unchanged and the call still succeeds.
      out.insert(out.end(), ids.begin(), ids.end());
      return 1;
    }
    if (ids.empty()) return 1;
    AcDbObjectIdArray input = ids;
    BricklayerPubCls::CZxLinkMap links;
    std::vector<std::pair<AcDbObjectId, AcGePoint3dArray>> candidates;
    // Links that cannot be made leave the input as it is, not dropped.
    if (!links.Init(input) || !links.Link() || !links.CollectFreeEnds(candidates)) {
      out.insert(out.end(), ids.begin(), ids.end());
      return 1;
    }
    const std::map<AcDbObjectId, AcGePoint3dArray> unlinked(candidates.begin(), candidates.end());
    std::vector<CZxFreeEnd> freeEnds;
    AcDbObjectIdArray untouched;
    for (const AcDbObjectId& id : input) {
      auto it = unlinked.find(id);
      // No entry means that CollectFreeEnds reported no free end for this line, so it goes to the
      // output as it is.
      if (it == unlinked.end()) {
        untouched.push_back(id);
        continue;
      }
      CZxFreeEnd fe;
      fe.id = id;
      for (const AcGePoint3d& p : it->second)
        if (!IsPtOnOtherZx(id, p)) fe.ends.push_back(p);
      if (fe.ends.empty())
        untouched.push_back(id);
      else
        freeEnds.push_back(fe);
    }
    // Lines are handled one after another, and each one moved is refreshed in the cache before the
    // next looks for its targets. The result can therefore depend on the input order.
    for (CZxFreeEnd& fe : freeEnds) {
      for (const AcGePoint3d& end : fe.ends) {
        CZxExtendTarget t;
        if (FindTargets(fe.id, end, t)) fe.targets.push_back(t);
      }
      if (fe.targets.empty()) {
        // Without a target, a line with one free end is a leftover stub and goes if it is too
        // short: at a minimum of 10, a length of 6 is erased. A line with two free ends stays,
        // whatever its length.
        if (fe.ends.size() == 1) CheckZxMinLength(fe.id);
        continue;
      }
      for (const CZxExtendTarget& t : fe.targets) {
        AcGePoint3d to;
        // The old end point tells ModCurveEndPt which end to move. NewEndPoint opens the line
        // again for each target, so the second end is worked out on the line as the first move
        // left it.
        if (NewEndPoint(t, to)) QnFun::ent::ModCurveEndPt(fe.id, t.end, to);
      }
      CheckZxMinLength(fe.id);
    }
    // Lines erased as too short are left out here. The output does not keep the input order: the
    // surviving lines with free ends come first, then the untouched ones.
    for (const CZxFreeEnd& fe : freeEnds)
      if (bricklayer::Usable(fe.id)) out.push_back(fe.id);
    out.insert(out.end(), untouched.begin(), untouched.end());
    return 1;
  });
}

int GetSbtgBreakPts(const AcDbObjectId& zx, const AcDbObjectIdArray& ents, AcGePoint3dArray& pts)
{
  return bricklayer::Guarded(kExtUnit, [&] {
    AcDbObjectPointer<AcDbCurve> curve(zx, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return 0;
    AcGePoint3dArray found;
    for (const AcDbObjectId& id : ents) {
      // Entities that do not open as a polyline are passed over, so ents may hold other kinds as
      // well.
      AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
      if (pl.openStatus() != Acad::eOk) continue;
      curve->intersectWith(pl.object(), AcDb::kOnBothOperands, found);
    }
    QnFun::oth::UniqueArr(found);
    AcGePoint3d s, e;
    if (QnFun::geo::GetEndPt(curve.object(), s, e)) {
      // Crossings close to either end, or to one another, are thinned out with the same distance,
      // as breaking there would leave tiny pieces.
      const double t = WallSetting(QnConfig::VN_dSbtgBreak);
      QnFun::oth::RemovePt(found, s, t);
      QnFun::oth::RemovePt(found, e, t);
      QnFun::oth::RemovePtSamePt(found, t);
    }
    // Appended, so points already in pts are kept.
    pts.insert(pts.end(), found.begin(), found.end());
    return 1;
  });
}

int CreateZeroWallAtPt(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, const AcGePoint3d& pt,
                       double width, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kExtUnit, [&] {
    AcGeVector2d dir;
    if (!QnFun::geo::GetDirectOfPlSeg(start, end, bulge, pt, dir)) return 0;
    // For a wall along +x with width 200 and pt (500,0), dir is (1,0) and n is (100,0), which puts
    // from at (500,100). The new line runs from there to pt, half the wall's width.
    const AcGeVector2d n = dir * (width / 2);
    const AcGePoint3d from(pt.x - n.y, pt.y + n.x, pt.z);  // turned +90 degrees: the left
    AcDbObjectId line;
    // A wall without width gives no line to cut it with.
    if (!(width / 2 > QnFun::geo::CalTol()) || !QnFun::ent::CreateLine(from, pt, line)) {
      bricklayer::Located("建0墙失败!", kExtUnit, __LINE__);
      return 0;
    }
    int comId = -1;
    if (!CComponentsContainer::GetOQComID(comId)) {
      bricklayer::Located("无法从数据库取得0墙的comid!", kExtUnit, __LINE__);
      QnFun::ent::Erase(line);  // no wall without its component
      return 0;
    }
    CZxData rec;
    rec.SetComId(comId);
    // The record, carrying just the component, is stored on the new line, which makes that line a
    // centre line in its own right.
    rec.SetDataTo(line);
    out.push_back(line);
    return 1;
  });
}

int CreateZeroWallsAtPts(const AcDbObjectId& wallEnt, const AcGePoint3dArray& pts, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kExtUnit, [&] {
    if (pts.empty()) return 0;
    // Cleared only after the empty test, so a call without points leaves the caller's array as it
    // was.
    out.clear();
    CWallData data;
    if (!data.GetDataFrom(wallEnt)) return 0;
    double width = 0;
    if (!data.GetWidth(width)) {
      bricklayer::Located("取得墙体宽失败!", kExtUnit, __LINE__);
      return 0;
    }
    AcGePoint3d s, e;
    double bulge = 0;
    if (!data.GetLineAndBulge(s, e, bulge)) return 0;
    // A point that fails is skipped and the others still get their walls; the result is 1 as soon
    // as out holds one line.
    for (const AcGePoint3d& p : pts) CreateZeroWallAtPt(s, e, bulge, p, width, out);
    return out.empty() ? 0 : 1;
  });
}

int IsZeroWall(const AcDbObjectId& id)
{
  return bricklayer::Guarded(kExtUnit, [&] {
    CWallData data;
    // An entity without readable wall data counts as no zero wall.
    if (!data.GetDataFrom(id)) return 0;
    int type = 0;
    return data.GetComType(type) && type == 301 ? 1 : 0;
  });
}

}  // namespace WallFun
