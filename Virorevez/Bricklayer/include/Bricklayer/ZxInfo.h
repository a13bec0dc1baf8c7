#pragma once
// Plan geometry of centre lines and the per-drawing centre-line cache; the
// grouping of centre lines connected through end points; the junction list
// ordered by angle.
//
// Plan means the x and y of drawing coordinates. Two points coincide when
// their plan distance is below QnFun::geo::CalTol(); extents tests carry a
// margin of 1e-7. Results are 1 (yes, success) or 0.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Host/AcDbExtents.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGeCircArc2d.h"
#include "Host/AcGeLineSeg2d.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "PartOps/CAccForIntersect.h"

class AcDbCurve;
class AcDbDatabase;

namespace BricklayerPubCls {

// One centre line: a plan segment (kind 1) or a plan arc (kind 0); -1 not set.
class CZxInfo {
 public:
  CZxInfo() = default;
  virtual ~CZxInfo() = default;
  CZxInfo(const CZxInfo&) = default;
  CZxInfo& operator=(const CZxInfo&) = default;

  // The id must name a live line or arc.
  int Init(const AcDbObjectId& id);
  int Init(const AcDbCurve* curve);

  AcGePoint2d GetStartPt() const;
  AcGePoint2d GetEndPt() const;
  const AcDbObjectId& Id() const { return m_id; }
  int Kind() const { return m_kind; }
  const AcDbExtents& Extents() const { return m_extents; }
  // The plan box (minimum x, minimum y, maximum x, maximum y) holding the
  // line, or the whole circle of the arc; not numbers for no curve.
  void PlanBox(double box[4]) const;

  int IsValid() const;
  int IsExtentsOverlap(const CZxInfo& other) const;
  int IsPtInExtents(const AcGePoint3d& pt) const;
  int IsEndPt(const AcGePoint3d& pt) const;
  // An end of this one coincides with an end of the other.
  int IsLinkByEndPt(const CZxInfo& other) const;
  // An end of the other lies on this one.
  int HasEndPtOf(const CZxInfo& other) const;
  int AppendEndPtsOn(const CZxInfo& other, AcGePoint2dArray& pts) const;
  // Crossing points; for overlapping collinear lines or arcs of one circle
  // the ends of each lying on the other (n up to 2).
  int IntersectWith(const CZxInfo& other, int& n, AcGePoint2d& pt1, AcGePoint2d& pt2) const;
  // Crossing, touching, overlapping or a T-contact.
  int IsLinked(const CZxInfo& other) const;
  int IsSameZx(const CZxInfo& other) const;

 private:
  AcDbObjectId m_id;
  int m_kind = -1;
  AcGeCircArc2d m_arc;
  AcGeLineSeg2d m_seg;
  AcDbExtents m_extents;
};

// The records of every centre line of one drawing, and the outline
// accelerator of the walls the automatic extension uses.
class CZxInfoCache {
 public:
  CZxInfoCache();
  ~CZxInfoCache();
  CZxInfoCache(const CZxInfoCache&) = delete;
  CZxInfoCache& operator=(const CZxInfoCache&) = delete;

  // The cache of the working database, made on first use; null without a
  // working database. A drawing that has gone takes its cache with it.
  static CZxInfoCache* Instance();
  static void ReleaseAll();
  // Drops the caches of drawings that have gone; answers how many are left.
  static int Purge();

  // Re-reads every centre line of the drawing (0 once after SkipNextRefresh).
  int Refresh();
  int SkipNextRefresh();
  int UpdateByIds(const AcDbObjectIdArray& ids);
  // Only a centre line that no longer exists is removed (0 for a live one).
  int RemoveById(const AcDbObjectId& id);
  int GetLinkedZx(const AcDbObjectId& id, AcDbObjectIdArray& out);
  // The given lines are never reported linked to each other; a line meeting
  // two of them is listed twice.
  int GetLinkedZxArr(const AcDbObjectIdArray& ids, AcDbObjectIdArray& out);
  int GetZxByEndPt(const AcGePoint3d& pt, AcDbObjectIdArray& out);
  int GetGjByPt(const AcGePoint3d& pt, AcDbObjectIdArray& ids, std::vector<CInterInfo::PtLocal_T>& locations);

  int Has(const AcDbObjectId& id) const { return m_records.count(id) ? 1 : 0; }
  int Count() const { return static_cast<int>(m_records.size()); }

 private:
  using Records = std::map<AcDbObjectId, CZxInfo>;
  // Appends, in the order of the records, those met by the centre line of
  // the id (read from the drawing) but for the ids of `skip` (ascending).
  int LinkedIn(const AcDbObjectIdArray& skip, const AcDbObjectId& id, AcDbObjectIdArray& out) const;
  // Every change of a record goes through these, so that the indexes stay
  // those of the records.
  void Store(const CZxInfo& rec);
  void Drop(Records::iterator it);
  void DropAll();

  Records m_records;
  // The records' end points by plan cell (GetZxByEndPt looks there).
  struct EndIndex;
  std::unique_ptr<EndIndex> m_ends;
  // The records' extents by plan cell (LinkedIn looks there).
  struct BoxIndex;
  std::unique_ptr<BoxIndex> m_boxes;
  CAccForIntersect m_acc;
  bool m_skip = false;
};

// Groups of centre lines connected through shared end points.
class CZxGroupArr {
 public:
  // 1 when at least one group results. With centre-line initialisation
  // off the input, unchecked, is the only group.
  int GroupZx(const AcDbObjectIdArray& ids);
  int GetGroup(int n, AcDbObjectIdArray& ids) const;
  // Splits the centre lines into chains that follow each other end to end
  // (from a free end; loops give none), each chain one group; every centre
  // line taken is passed to the filter, whose 0 stops the split. 1 when
  // any chain was taken.
  int GroupByEndPoints(const AcDbObjectIdArray& ids, const std::function<int(const AcDbObjectId&)>& filter);
  // Appends the first group holding the id.
  int GetGroupOfZx(const AcDbObjectId& id, AcDbObjectIdArray& ids) const;
  void Clear() { m_groups.clear(); }
  void Append(const AcDbObjectIdArray& ids) { m_groups.push_back(ids); }
  int Count() const { return static_cast<int>(m_groups.size()); }

 private:
  std::vector<AcDbObjectIdArray> m_groups;
};

// One junction: its point and the centre lines ending there.
struct ZxJd_T {
  AcGePoint3d pt;
  AcDbObjectIdArray zxIds;
};

// Junctions in insertion order; no two closer than the drawing tolerance.
// The entries are also filed by plan cell, so that those at a point are
// found without walking the list.
class CZxJdMap {
 public:
  // A point already listed keeps its entry: the ids offered are not merged.
  int AddJd(const AcGePoint3d& pt, const AcDbObjectIdArray& ids);
  void Clear();
  int IsJdPt(const AcGePoint3d& pt) const;
  int IsEveryJdValid() const;
  int GetJdPts(AcGePoint3dArray& pts) const;
  int GetJdOfZx(const AcDbObjectId& id, AcGePoint3d& pt) const;
  // Orders the ids by the direction leaving the point; ids at one angle keep
  // their given order. On failure the ids are as given.
  int SortZxByAngle(const AcGePoint3d& pt, AcDbObjectIdArray& ids) const;
  int SortAllJd();
  int GetNextZx(const AcGePoint3d& pt, const AcDbObjectId& id, AcDbObjectId& next) const;
  static int GetNextZxInArr(const AcDbObjectIdArray& ids, const AcDbObjectId& id, AcDbObjectId& next);
  const std::vector<ZxJd_T>& Jds() const { return m_jds; }

 private:
  using Cell = std::pair<std::int64_t, std::int64_t>;
  struct CellHash {
    std::size_t operator()(const Cell& c) const;
  };
  // The positions, ascending, of the entries lying at the point.
  std::vector<std::size_t> EntriesAt(const AcGePoint3d& pt) const;

  std::vector<ZxJd_T> m_jds;
  // Entry positions by plan cell twice the tolerance wide, and those of the
  // entries too far out for an exact cell number (tried against every point).
  std::unordered_map<Cell, std::vector<std::size_t>, CellHash> m_cells;
  std::vector<std::size_t> m_aside;
};

}  // namespace BricklayerPubCls
