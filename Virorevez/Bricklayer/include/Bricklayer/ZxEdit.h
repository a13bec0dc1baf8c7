#pragma once
// Edits of centre lines: breaking at intersections, the end-point links of a
// set of centre lines (and their junctions), and the merge of collinear
// straight centre lines of one component.
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Bricklayer/ZxInfo.h"
#include "Host/AcGeLineSeg2d.h"

class CZxData;

namespace BricklayerPubCls {

// --- break ------------------------------------------------------------------------

// A centre-line record with the plan points it is to be cut at.
class CZxInfoEx : public CZxInfo {
 public:
  ~CZxInfoEx() override = default;
  // Each point found is offered to both records, the first before the second.
  int AddIntersectPts(CZxInfoEx& other);
  // Refuses a point at either end (0).
  int AddBreakPt(const AcGePoint2d& pt);
  int BreakSelf(AcDbObjectIdArray& pieces);
  const AcGePoint2dArray& BreakPts() const { return m_pts; }

 private:
  AcGePoint2dArray m_pts;
};

// Cuts centre lines where others cross them or end on their interior; the
// cutting lines give points but are never cut.
class CBreakZx {
 public:
  CBreakZx() = default;
  virtual ~CBreakZx() = default;
  CBreakZx(const CBreakZx&) = delete;
  CBreakZx& operator=(const CBreakZx&) = delete;

  // Both sets are walked in id order, repeats dropped; an id in both is
  // only one to break. 0 without ids to break.
  int Init(const AcDbObjectIdArray& toBreak, const AcDbObjectIdArray& others);
  int Break();
  int GetResult(AcDbObjectIdArray& ids) const;

 protected:
  virtual int BeforeBreak(CZxInfoEx* rec);
  virtual int AfterBreak(CZxInfoEx* rec, const AcDbObjectIdArray& pieces);

 private:
  std::list<std::unique_ptr<CZxInfoEx>> m_toBreak;
  std::list<std::unique_ptr<CZxInfoEx>> m_cutters;
  AcDbObjectIdArray m_result;
};

// The break that carries each broken centre line's component and own
// elevations over to its pieces and keeps the cache current.
class CBreakInputZx : public CBreakZx {
 public:
  CBreakInputZx();
  ~CBreakInputZx() override;

 protected:
  int BeforeBreak(CZxInfoEx* rec) override;
  int AfterBreak(CZxInfoEx* rec, const AcDbObjectIdArray& pieces) override;

 private:
  std::map<CZxInfoEx*, std::unique_ptr<CZxData>> m_data;
};

// --- links ------------------------------------------------------------------------

// One centre line and the centre lines having an end at its start and end.
class CZxLinkInfo {
 public:
  int Init(const AcDbObjectId& id);
  int Init(const AcDbObjectId& id, const AcGePoint2d& start, const AcGePoint2d& end);
  int Link(CZxLinkInfo* other);
  int GetStartLinks(AcGePoint3d& pt, AcDbObjectIdArray& ids) const;
  int GetEndLinks(AcGePoint3d& pt, AcDbObjectIdArray& ids) const;
  const AcDbObjectId& Id() const { return m_id; }
  const AcGePoint3d& StartPt() const { return m_start; }
  const AcGePoint3d& EndPt() const { return m_end; }

 private:
  AcDbObjectId m_id;
  AcGePoint3d m_start;
  AcDbObjectIdArray m_startLinks;
  AcGePoint3d m_end;
  AcDbObjectIdArray m_endLinks;
};

class CMergeLineZxInfo;

class CZxLinkMap {
 public:
  // Repeats are dropped from the caller's ids first.
  int Init(AcDbObjectIdArray& ids);
  int AddIds(const AcDbObjectIdArray& ids);
  int AddLineRecs(const std::list<std::unique_ptr<CMergeLineZxInfo>>& lines);
  int Link();
  int CopyTo(std::map<AcDbObjectId, CZxLinkInfo>& map) const;
  int CollectJunctions(CZxJdMap& junctions) const;
  // Replaces `ends` by, per record in record order, the ends no other
  // record is linked at (the start first; none for a record linked at
  // both). 0 without records.
  int CollectFreeEnds(std::vector<std::pair<AcDbObjectId, AcGePoint3dArray>>& ends) const;

 private:
  std::list<std::unique_ptr<CZxLinkInfo>> m_recs;
};

// --- collinear merge ----------------------------------------------------------------

class CMergeLineZxInfo {
 public:
  int Init(const AcDbObjectId& id, int preferred);
  AcDbObjectId id;
  int preferred = 0;
  AcGeLineSeg2d seg;
  int comId = -1;
  int followsCom = 1;
};

class CMergeLineZx;

// Records lying parallel to their class's seed (not owned).
class CParalZxGroup {
 public:
  explicit CParalZxGroup(CMergeLineZx* owner) : m_owner(owner) {}
  CMergeLineZx* Owner() const { return m_owner; }
  std::list<CMergeLineZxInfo*> members;

 private:
  CMergeLineZx* m_owner;
};

// Erases exact duplicates and joins straight centre lines of one component
// that continue each other, unless three or more centre lines meet there.
class CMergeLineZx {
 public:
  int Init(const AcDbObjectIdArray& preferred, const AcDbObjectIdArray& lines, const AcDbObjectIdArray& others);
  int Run();
  int GetResult(AcDbObjectIdArray& ids) const;

 private:
  int GroupParal();
  int RemoveSame();
  int UnionGroups();
  // Out of the line list and the class, the entity erased, out of the cache.
  int Remove(CMergeLineZxInfo* rec, CParalZxGroup& group);

  AcDbObjectIdArray m_others;
  std::list<std::unique_ptr<CMergeLineZxInfo>> m_lines;
  std::list<std::unique_ptr<CParalZxGroup>> m_groups;
  // Where each record stands in the line list and in its class (a record
  // is in one class at most), so that a removal does not walk the lists.
  std::unordered_map<const CMergeLineZxInfo*, std::list<std::unique_ptr<CMergeLineZxInfo>>::iterator> m_lineAt;
  std::unordered_map<const CMergeLineZxInfo*, std::pair<CParalZxGroup*, std::list<CMergeLineZxInfo*>::iterator>>
      m_memberAt;
};

// --- arcs on one circle ---------------------------------------------------------------

// Arc centre lines filed by their circle (centre within the drawing
// tolerance, radius equal), both in order of first appearance.
class CArcZxGroups {
 public:
  int AddArcs(const AcDbObjectIdArray& ids);
  int GetGroups(std::list<AcDbObjectIdArray>& groups) const;

 private:
  struct Circle {
    AcGePoint3d centre;
    double radius = 0;
  };
  std::list<AcDbObjectIdArray> m_groups;
  std::list<Circle> m_circles;
};

// One arc centre line; an angle of 2 pi is kept as 0.
struct CArcZxInfo {
  int InitFromArc(const AcDbObjectId& arcId);
  // 1 at an end, 2 on the arc, 3 off it.
  int GetPtPos(const AcGePoint3d& pt) const;
  bool IsSameArc(const CArcZxInfo& other) const;

  AcGePoint3d start, end, centre;
  double startAng = 0, endAng = 0, radius = 0;
  AcGeCircArc2d arc;
  int comId = -1;
  AcDbObjectId id;
  int input = 0;
};

// Joins arcs of one circle that continue each other; arcs being drawn win
// over existing ones.
class CArcZxMerge {
 public:
  CArcZxMerge(const AcDbObjectIdArray& input, const AcDbObjectIdArray& group);
  // 1 when no joinable pair is left.
  int Merge();
  int GetResult(AcDbObjectIdArray& ids) const;

 private:
  bool CanJoinTo(const CArcZxInfo& a, const CArcZxInfo& b) const;
  bool CanJoin(const CArcZxInfo& a, const CArcZxInfo& b) const;
  bool IsFreeJoint(const AcGePoint3d& pt, const CArcZxInfo& a, const CArcZxInfo& b) const;
  // The record to remove, or null when the pair cannot be merged.
  CArcZxInfo* MergeArcs(CArcZxInfo& a, CArcZxInfo& b);

  std::map<AcDbObjectId, std::unique_ptr<CArcZxInfo>> m_recs;
};

}  // namespace BricklayerPubCls

namespace BricklayerPubFun {
// The junctions of the centre lines appended to the list (not emptied).
int GetJdArrOfZx(const AcDbObjectIdArray& ids, BricklayerPubCls::CZxJdMap& junctions);
}  // namespace BricklayerPubFun
