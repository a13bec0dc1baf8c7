#include "Bricklayer/ZxInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallConfigGuard.h"
#include "Bricklayer/WallOps.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbObject.h"
#include "NearPoints.h"
#include "PerDrawing.h"
#include "PlanArc.h"
#include "WallPrint.h"

namespace BricklayerPubCls {

namespace {

constexpr const char* kInfoUnit = "BricklayerPubCls";
constexpr double kMargin = 1e-7;

AcGeTol FixedTol()
{
  AcGeTol tol;
  tol.setEqualPoint(kMargin);
  return tol;
}

AcGePoint2d Plan(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

bool Coincide(const AcGePoint2d& a, const AcGePoint2d& b) { return a.distanceTo(b) < QnFun::geo::CalTol(); }

}  // namespace

// --- CZxInfo ------------------------------------------------------------------------

int CZxInfo::Init(const AcDbObjectId& id)
{
  if (!bricklayer::Usable(id)) return 0;
  m_id = id;
  AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
  if (curve.openStatus() != Acad::eOk) return 0;
  return Init(curve.object());
}

int CZxInfo::Init(const AcDbCurve* curve)
{
  if (!curve) return 0;
  m_id = curve->objectId();
  if (!m_id.isValid()) return 0;
  if (const AcDbArc* arc = AcDbArc::cast(curve)) {
    AcDbExtents ext;
    if (arc->getGeomExtents(ext) == Acad::eOk) m_extents = ext;
    m_kind = 0;
    m_arc = bricklayer::PlanArc(*arc, arc->startAngle(), arc->endAngle());
  } else if (const AcDbLine* line = AcDbLine::cast(curve)) {
    AcDbExtents ext;
    if (line->getGeomExtents(ext) == Acad::eOk) m_extents = ext;
    m_kind = 1;
    m_seg.set(Plan(line->startPoint()), Plan(line->endPoint()));
  }
  return m_kind == 0 || m_kind == 1 ? 1 : 0;
}

AcGePoint2d CZxInfo::GetStartPt() const
{
  if (m_kind == 0) return m_arc.startPoint();
  if (m_kind == 1) return m_seg.startPoint();
  return AcGePoint2d(0, 0);
}

AcGePoint2d CZxInfo::GetEndPt() const
{
  if (m_kind == 0) return m_arc.endPoint();
  if (m_kind == 1) return m_seg.endPoint();
  return AcGePoint2d(0, 0);
}

int CZxInfo::IsValid() const { return m_kind != -1 && m_id.isValid() && !m_id.isErased() ? 1 : 0; }

void CZxInfo::PlanBox(double box[4]) const
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  box[0] = box[1] = box[2] = box[3] = nan;
  if (m_kind == 1) {
    const AcGePoint2d a = m_seg.startPoint(), b = m_seg.endPoint();
    box[0] = std::min(a.x, b.x);
    box[1] = std::min(a.y, b.y);
    box[2] = std::max(a.x, b.x);
    box[3] = std::max(a.y, b.y);
  } else if (m_kind == 0) {
    const AcGePoint2d c = m_arc.center();
    const double r = std::fabs(m_arc.radius());
    box[0] = c.x - r;
    box[1] = c.y - r;
    box[2] = c.x + r;
    box[3] = c.y + r;
  }
}

int CZxInfo::IsExtentsOverlap(const CZxInfo& b) const
{
  return bricklayer::Guarded(kInfoUnit, [&] {
    if (!IsValid() || !b.IsValid()) return 0;
    const AcGePoint3d amin = m_extents.minPoint(), amax = m_extents.maxPoint();
    const AcGePoint3d bmin = b.m_extents.minPoint(), bmax = b.m_extents.maxPoint();
    if (amin.x > bmax.x + kMargin || amin.y > bmax.y + kMargin || bmin.x > amax.x + kMargin ||
        bmin.y > amax.y + kMargin)
      return 0;
    return 1;
  });
}

int CZxInfo::IsPtInExtents(const AcGePoint3d& pt) const
{
  return bricklayer::Guarded(kInfoUnit, [&] {
    if (!IsValid()) return 0;
    const AcGePoint3d mn = m_extents.minPoint(), mx = m_extents.maxPoint();
    if (pt.x > mx.x + kMargin || mn.x > pt.x + kMargin || pt.y > mx.y + kMargin || mn.y > pt.y + kMargin) return 0;
    return 1;
  });
}

int CZxInfo::IsEndPt(const AcGePoint3d& pt) const
{
  return bricklayer::Guarded(kInfoUnit, [&] {
    const AcGePoint2d p = Plan(pt);
    return Coincide(p, GetStartPt()) || Coincide(p, GetEndPt()) ? 1 : 0;
  });
}

int CZxInfo::IsLinkByEndPt(const CZxInfo& b) const
{
  const AcGePoint2d as = GetStartPt(), ae = GetEndPt(), bs = b.GetStartPt(), be = b.GetEndPt();
  return Coincide(as, bs) || Coincide(as, be) || Coincide(ae, bs) || Coincide(ae, be) ? 1 : 0;
}

int CZxInfo::AppendEndPtsOn(const CZxInfo& b, AcGePoint2dArray& pts) const
{
  if (m_kind == -1) return 0;
  const AcGeCurve2d& curve = m_kind == 0 ? static_cast<const AcGeCurve2d&>(m_arc) : m_seg;
  int n = 0;
  for (const AcGePoint2d& p : {b.GetStartPt(), b.GetEndPt()})
    if (curve.isOn(p, AcGeContext::gTol)) {
      pts.push_back(p);
      ++n;
    }
  return n ? 1 : 0;
}

int CZxInfo::HasEndPtOf(const CZxInfo& b) const
{
  return bricklayer::Guarded(kInfoUnit, [&] {
    AcGePoint2dArray pts;
    return AppendEndPtsOn(b, pts);
  });
}

int CZxInfo::IntersectWith(const CZxInfo& b, int& n, AcGePoint2d& pt1, AcGePoint2d& pt2) const
{
  n = 0;
  if (m_kind == -1 || b.m_kind == -1) return 0;
  // Overlap of two collinear segments or two arcs of one circle: the ends of
  // each lying on the other.
  const auto overlap = [&] {
    AcGePoint2dArray pts;
    AppendEndPtsOn(b, pts);
    b.AppendEndPtsOn(*this, pts);
    QnFun::oth::UniqueArr(pts);
    n = static_cast<int>(pts.size());
    if (n == 1) {
      pt1 = pts[0];
      return 1;
    }
    if (n == 2) {
      pt1 = pts[0];
      pt2 = pts[1];
      return 1;
    }
    return 0;
  };
  if (m_kind == 0 && b.m_kind == 0) {
    if (m_arc.intersectWith(b.m_arc, n, pt1, pt2, AcGeContext::gTol)) return 1;
    n = 0;
    if (m_arc.center().distanceTo(b.m_arc.center()) < kMargin && std::abs(m_arc.radius() - b.m_arc.radius()) < kMargin)
      return overlap();
    return 0;
  }
  if (m_kind == 1 && b.m_kind == 1) {
    const AcGeTol tol = FixedTol();
    AcGePoint2d p;
    if (m_seg.intersectWith(b.m_seg, p, tol)) {
      n = 1;
      pt1 = p;
      return 1;
    }
    if (m_seg.isParallelTo(b.m_seg, tol)) return overlap();
    return 0;
  }
  const AcGeCircArc2d& arc = m_kind == 0 ? m_arc : b.m_arc;
  const AcGeLineSeg2d& seg = m_kind == 1 ? m_seg : b.m_seg;
  if (arc.intersectWith(seg, n, pt1, pt2, AcGeContext::gTol)) return 1;
  n = 0;
  return 0;
}

int CZxInfo::IsLinked(const CZxInfo& b) const
{
  return bricklayer::Guarded(kInfoUnit, [&] {
    if (!IsValid()) return 0;
    int n = 0;
    AcGePoint2d p1, p2;
    if (IntersectWith(b, n, p1, p2)) return 1;
    return HasEndPtOf(b) || b.HasEndPtOf(*this) ? 1 : 0;
  });
}

int CZxInfo::IsSameZx(const CZxInfo& b) const { return b.m_id == m_id ? 1 : 0; }

// --- CZxInfoCache -------------------------------------------------------------------

namespace {
bricklayer::PerDrawing<CZxInfoCache>& Caches()
{
  static bricklayer::PerDrawing<CZxInfoCache> caches;
  return caches;
}

// Empties the cells of an index but keeps those that held ids, so that a
// refresh, which files the same records again, refills them instead of
// making them anew; a cell that stayed empty since the last emptying goes.
template <class Cells>
void EmptyCells(Cells& cells)
{
  for (auto it = cells.begin(); it != cells.end();) {
    if (it->second.empty()) {
      it = cells.erase(it);
    } else {
      it->second.clear();
      ++it;
    }
  }
}

}  // namespace

// The ids of the records by the plan cells, twice the tolerance wide, of
// their start and end points; a record with an end too far out for a cell
// number is kept aside and tried at every point.
struct CZxInfoCache::EndIndex {
  std::unordered_map<bricklayer::PlanCell, std::vector<AcDbObjectId>, bricklayer::PlanCellHash> cells;
  std::vector<AcDbObjectId> aside;

  void Clear()
  {
    EmptyCells(cells);
    aside.clear();
  }
  void File(const CZxInfo& rec)
  {
    bool far = false;
    for (const AcGePoint2d& p : {rec.GetStartPt(), rec.GetEndPt()}) {
      bricklayer::PlanCell c;
      if (bricklayer::PlanCellOf(p.x, p.y, QnFun::geo::CalTol(), c))
        cells[c].push_back(rec.Id());
      else
        far = true;
    }
    if (far) aside.push_back(rec.Id());
  }
  void Unfile(const CZxInfo& rec)
  {
    const auto drop = [&](std::vector<AcDbObjectId>& ids) { std::erase(ids, rec.Id()); };
    for (const AcGePoint2d& p : {rec.GetStartPt(), rec.GetEndPt()}) {
      bricklayer::PlanCell c;
      if (!bricklayer::PlanCellOf(p.x, p.y, QnFun::geo::CalTol(), c)) continue;
      const auto it = cells.find(c);
      if (it == cells.end()) continue;
      drop(it->second);
      if (it->second.empty()) cells.erase(it);
    }
    drop(aside);
  }
  // The ids, ascending and each once, of the records that may end within
  // the tolerance of the point; false when the point has no cell (every
  // record must then be tried).
  bool Near(const AcGePoint3d& pt, std::vector<AcDbObjectId>& ids) const
  {
    bricklayer::PlanCell c;
    if (!bricklayer::PlanCellOf(pt.x, pt.y, QnFun::geo::CalTol(), c)) return false;
    ids = aside;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto it = cells.find({c.first + dx, c.second + dy});
        if (it != cells.end()) ids.insert(ids.end(), it->second.begin(), it->second.end());
      }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return true;
  }
};

// The ids of the records by the plan cells, kCell wide, that their extents
// cover when widened by the margin of the extents test: the records whose
// extents overlap a box are among those of the cells that the box, widened
// alike, covers (the widened spans of two overlapping boxes share a value,
// and its cell). Records whose extents are no box (a minimum above the
// maximum, not numbers), lie too far out for cell numbers or cover too many
// cells are kept aside and tried for every box.
struct CZxInfoCache::BoxIndex {
  static constexpr double kCell = 4000;
  static constexpr std::int64_t kCellsOfRecord = 256;
  static constexpr std::int64_t kCellsOfQuery = 4096;
  struct Span {
    bricklayer::PlanCell lo, hi;
  };

  std::unordered_map<bricklayer::PlanCell, std::vector<AcDbObjectId>, bricklayer::PlanCellHash> cells;
  std::set<AcDbObjectId> aside;

  void Clear()
  {
    EmptyCells(cells);
    aside.clear();
  }
  static bool SpanOf(const AcDbExtents& ext, std::int64_t most, Span& span)
  {
    const AcGePoint3d mn = ext.minPoint(), mx = ext.maxPoint();
    if (!(mn.x <= mx.x && mn.y <= mx.y)) return false;
    if (!bricklayer::PlanCellOf(mn.x - kMargin, mn.y - kMargin, kCell / 2, span.lo) ||
        !bricklayer::PlanCellOf(mx.x + kMargin, mx.y + kMargin, kCell / 2, span.hi))
      return false;
    const std::int64_t nx = span.hi.first - span.lo.first + 1, ny = span.hi.second - span.lo.second + 1;
    return nx <= most && ny <= most && nx * ny <= most;
  }
  template <class F>
  static void ForCells(const Span& span, F&& f)
  {
    for (std::int64_t x = span.lo.first; x <= span.hi.first; ++x)
      for (std::int64_t y = span.lo.second; y <= span.hi.second; ++y) f(bricklayer::PlanCell{x, y});
  }
  void File(const CZxInfo& rec)
  {
    Span span;
    if (!SpanOf(rec.Extents(), kCellsOfRecord, span)) {
      aside.insert(rec.Id());
      return;
    }
    ForCells(span, [&](const bricklayer::PlanCell& c) { cells[c].push_back(rec.Id()); });
  }
  void Unfile(const CZxInfo& rec)
  {
    Span span;
    if (!SpanOf(rec.Extents(), kCellsOfRecord, span)) {
      aside.erase(rec.Id());
      return;
    }
    ForCells(span, [&](const bricklayer::PlanCell& c) {
      const auto it = cells.find(c);
      if (it == cells.end()) return;
      std::erase(it->second, rec.Id());
      if (it->second.empty()) cells.erase(it);
    });
  }
  // The ids, ascending and each once, of the records whose extents may
  // overlap the box; false when the box covers too many cells or none
  // (every record must then be tried).
  bool Near(const AcDbExtents& box, std::vector<AcDbObjectId>& ids) const
  {
    Span span;
    if (!SpanOf(box, kCellsOfQuery, span)) return false;
    ids.assign(aside.begin(), aside.end());
    ForCells(span, [&](const bricklayer::PlanCell& c) {
      const auto it = cells.find(c);
      if (it != cells.end()) ids.insert(ids.end(), it->second.begin(), it->second.end());
    });
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return true;
  }
};

CZxInfoCache::CZxInfoCache() : m_ends(std::make_unique<EndIndex>()), m_boxes(std::make_unique<BoxIndex>())
{
  std::vector<CGjOp*> ops;
  if (CGjOp* op = GetWallOp()) ops.push_back(op);
  m_acc.SetGjOpArr(ops);
  m_acc.SetFlashMode(CAccForIntersect::kFlashBoundary);
}

CZxInfoCache::~CZxInfoCache()
{
  // The accelerator goes first, then the records.
  m_acc.Clear();
}

CZxInfoCache* CZxInfoCache::Instance() { return Caches().Instance(); }
void CZxInfoCache::ReleaseAll() { Caches().ReleaseAll(); }
int CZxInfoCache::Purge() { return Caches().Purge(); }

int CZxInfoCache::Refresh()
{
  return bricklayer::Guarded(kInfoUnit, [&] {
    if (m_skip) {
      m_skip = false;
      return 0;
    }
    if (!CheckInitZx()) return 1;
    AcDbObjectIdArray ids;
    if (SelAllZx(ids) && !ids.empty()) {
      DropAll();
      UpdateByIds(ids);
    }
    return 1;
  });
}

int CZxInfoCache::SkipNextRefresh()
{
  m_skip = true;
  return 1;
}

int CZxInfoCache::UpdateByIds(const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kInfoUnit, [&] {
    if (ids.empty()) return 0;
    for (const AcDbObjectId& id : ids) {
      CZxInfo rec;
      if (rec.Init(id)) Store(rec);
    }
    if (CheckAutoExternd()) {
      // The outlines of the walls, most of them of few components: each
      // component's width is asked for once.
      BricklayerPubFun::CComWidthMemo widths;
      m_acc.FlashById(ids);
    }
    return 1;
  });
}

int CZxInfoCache::RemoveById(const AcDbObjectId& id)
{
  return bricklayer::Guarded(kInfoUnit, [&] {
    if (bricklayer::Usable(id)) return 0;
    if (const auto it = m_records.find(id); it != m_records.end()) Drop(it);
    if (CheckAutoExternd()) m_acc.RemoveById(id);
    return 1;
  });
}

void CZxInfoCache::Store(const CZxInfo& rec)
{
  // A record beyond the last goes in at the end without a search: a
  // refresh reads the drawing's centre lines in ascending order.
  const bool last = m_records.empty() || m_records.rbegin()->first < rec.Id();
  const auto [it, added] =
      last ? std::pair(m_records.emplace_hint(m_records.end(), rec.Id(), rec), true) : m_records.try_emplace(rec.Id(), rec);
  if (!added) {
    m_ends->Unfile(it->second);
    m_boxes->Unfile(it->second);
    it->second = rec;
  }
  m_ends->File(rec);
  m_boxes->File(rec);
}

void CZxInfoCache::Drop(Records::iterator it)
{
  m_ends->Unfile(it->second);
  m_boxes->Unfile(it->second);
  m_records.erase(it);
}

void CZxInfoCache::DropAll()
{
  m_records.clear();
  m_ends->Clear();
  m_boxes->Clear();
}

int CZxInfoCache::LinkedIn(const AcDbObjectIdArray& skip, const AcDbObjectId& id, AcDbObjectIdArray& out) const
{
  if (!id.isValid() || m_records.empty()) return 0;
  CZxInfo b;
  if (!b.Init(id)) return 0;
  int found = 0;
  const auto test = [&](const AcDbObjectId& key, const CZxInfo& a) {
    if (a.IsSameZx(b) || std::binary_search(skip.begin(), skip.end(), key)) return;
    if (a.IsExtentsOverlap(b) && a.IsLinked(b)) {
      out.push_back(key);
      ++found;
    }
  };
  // Only the records whose extents may overlap those of the centre line can
  // meet it; they are tried in the order of the records, as a walk over all
  // of them would.
  std::vector<AcDbObjectId> near;
  if (m_boxes->Near(b.Extents(), near)) {
    for (const AcDbObjectId& key : near)
      if (const auto it = m_records.find(key); it != m_records.end()) test(key, it->second);
  } else {
    for (const auto& [key, a] : m_records) test(key, a);
  }
  return found ? 1 : 0;
}

int CZxInfoCache::GetLinkedZx(const AcDbObjectId& id, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kInfoUnit, [&] {
    if (!id.isValid() || m_records.empty()) return 0;
    out.clear();
    return LinkedIn({}, id, out);
  });
}

int CZxInfoCache::GetLinkedZxArr(const AcDbObjectIdArray& ids, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kInfoUnit, [&] {
    out.clear();
    // The given centre lines are left out of one another's findings.
    AcDbObjectIdArray given = ids;
    std::sort(given.begin(), given.end());
    for (const AcDbObjectId& id : ids) LinkedIn(given, id, out);
    return out.empty() ? 0 : 1;
  });
}

int CZxInfoCache::GetZxByEndPt(const AcGePoint3d& pt, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kInfoUnit, [&] {
    out.clear();
    const auto test = [&](const AcDbObjectId& id, const CZxInfo& rec) {
      if (rec.IsPtInExtents(pt) && rec.IsEndPt(pt)) out.push_back(id);
    };
    // Only the records with an end near the point can end there; they are
    // tried in the order of the records, as a walk over all of them would.
    std::vector<AcDbObjectId> near;
    if (m_ends->Near(pt, near)) {
      for (const AcDbObjectId& id : near)
        if (const auto it = m_records.find(id); it != m_records.end()) test(id, it->second);
    } else {
      for (const auto& [id, rec] : m_records) test(id, rec);
    }
    return out.empty() ? 0 : 1;
  });
}

int CZxInfoCache::GetGjByPt(const AcGePoint3d& pt, AcDbObjectIdArray& ids,
                            std::vector<CInterInfo::PtLocal_T>& locations)
{
  return bricklayer::Guarded(kInfoUnit, [&] {
    if (!CheckAutoExternd()) return 0;
    return m_acc.GetGjByPt(pt, ids, locations);
  });
}

}  // namespace BricklayerPubCls
