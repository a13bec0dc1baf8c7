#pragma once
// A cache of component plan outlines, keyed by drawing object id, with the
// set of other cached components each outline meets. It answers point and
// intersection questions without reopening the drawing and changes only
// when its owner refreshes or removes records.
//
// Every int result is 1 for success and 0 for failure unless said otherwise.

#include <map>
#include <set>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"
#include "PartOps/CRegistOpSingle.h"

class AcDbPolyline;
class CGjOp;
class CAccForIntersect;

// One cached component: its id, the operation type that gave its outline,
// the outline (owned) and the ids of the cached components it meets.
class CInterInfo {
public:
    // Where a point lies against the outline.
    enum PtLocal_T : int { kOutside = 0, kInside = 1, kOnBoundary = 2 };

    // Takes ownership of `boundary`.
    CInterInfo(const AcDbObjectId& id, AcDbPolyline* boundary, CRegistOpSingle::EOpSingle_T type);
    CInterInfo(const CInterInfo&) = delete;
    CInterInfo& operator=(const CInterInfo&) = delete;

    int IsValideBoundary() const;
    // Deletes the current outline and takes ownership of `boundary`.
    int ResetBoundary(AcDbPolyline* boundary);
    int ResetType(CRegistOpSingle::EOpSingle_T type);
    CRegistOpSingle::EOpSingle_T GetMyOpType() const;
    int IsThisType(CRegistOpSingle::EOpSingle_T type) const;
    int GetMyObjId(AcDbObjectId& id) const;
    // The intersecting ids in ascending order (the array emptied first); 1
    // when there is at least one.
    int GetArr(AcDbObjectIdArray& ids) const;
    // 1 when the two outlines share a point; records each other's id then.
    int GetIntersect(CInterInfo* other);
    int GetBoundary(AcGePoint3dArray& points, AcGeDoubleArray& bulges) const;
    // A PtLocal_T; outside also when the test cannot be made.
    int PtInMyBoundary(const AcGePoint3d& pt) const;

private:
    friend class CAccForIntersect;
    ~CInterInfo();

    AcDbObjectId m_id;
    CRegistOpSingle::EOpSingle_T m_type;
    AcDbPolyline* m_boundary = nullptr;
    std::set<AcDbObjectId> m_intersect;
};

class CAccForIntersect {
public:
    // What a refresh rebuilds: 0 nothing, 1 outlines, 2 (and above) outlines
    // then intersections.
    enum FlashMode_T : int { kFlashNone = 0, kFlashBoundary = 1, kFlashIntersect = 2 };

    CAccForIntersect() = default;
    ~CAccForIntersect();
    CAccForIntersect(const CAccForIntersect&) = delete;
    CAccForIntersect& operator=(const CAccForIntersect&) = delete;

    // An empty list stands for every operation object of the framework.
    int SetGjOpArr(const std::vector<CGjOp*>& ops);
    int GetGjOpArr(std::vector<CGjOp*>& ops) const;
    int SetFlashMode(int mode);

    // Empties the cache and rebuilds it from the drawing; 0 in mode 0.
    int FlashData();
    int FlashById(const AcDbObjectId& id);
    // Refreshes the given components; intersections found earlier stay.
    int FlashById(const AcDbObjectIdArray& ids);
    int RemoveById(const AcDbObjectId& id);
    int RemoveById(const AcDbObjectIdArray& ids);
    void Clear();

    // Unfiltered: every id recorded as meeting `id`, also removed ones.
    int GetIntersectId(const AcDbObjectId& id, AcDbObjectIdArray& ids) const;
    // Filtered: only ids that still have a record of one of the types.
    int GetIntersectId(const AcDbObjectId& id, const std::vector<CRegistOpSingle::EOpSingle_T>& types,
                       AcDbObjectIdArray& ids) const;
    int GetIntersectId(const AcDbObjectId& id, const CGjOp* op, AcDbObjectIdArray& ids) const;
    int GetIntersectId(const AcDbObjectId& id, CRegistOpSingle::EOpSingle_T type, AcDbObjectIdArray& ids) const;
    // The record (still owned by the cache); `info` untouched when none.
    int GetInterInfoEnt(const AcDbObjectId& id, CInterInfo*& info) const;
    // The cached components that contain or touch the point, with the
    // point's location for each (both arrays emptied first).
    int GetGjByPt(const AcGePoint3d& pt, AcDbObjectIdArray& ids, std::vector<CInterInfo::PtLocal_T>& locations) const;

private:
    int InsertBoundaryInfo(CGjOp* op, const AcDbObjectId& id, CRegistOpSingle::EOpSingle_T type);
    int Insert(const AcDbObjectId& id, AcDbPolyline* boundary, CRegistOpSingle::EOpSingle_T type);
    int JudgeIntersect();
    int GetIntersect(CInterInfo* a, CInterInfo* b);

    std::vector<CGjOp*> m_ops;
    std::map<AcDbObjectId, CInterInfo*> m_records;
    // Outlines only until the owner says otherwise.
    int m_mode = kFlashBoundary;
};
