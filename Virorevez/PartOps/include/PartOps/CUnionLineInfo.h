#pragma once
// One centre line taking part in a line merge (owned by the CUnionLine that
// created it). A subclass says how a line's plan segment, component id and
// elevations are read (GetLineGeo) and may veto a join (CanUnion) or merge
// its own data after one (UnionImp).

#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGeLineSeg2d.h"
#include "Host/AcGeTol.h"

class CGjSelInfo;

namespace GJCls {

class CUnionLineInfo {
public:
    CUnionLineInfo() = default;
    CUnionLineInfo(const CUnionLineInfo&) = default;
    CUnionLineInfo& operator=(const CUnionLineInfo&) = default;
    virtual ~CUnionLineInfo() = default;

    // The subclass's consent to join two lines that passed every geometric
    // test: 1 allows.
    virtual int CanUnion(CUnionLineInfo* other) = 0;
    // The line's plan segment from start to end point, its component id and
    // its top and bottom elevations at start and end: 1 on success.
    virtual int GetLineGeo(AcDbObjectId id, AcGeLineSeg2d& seg, int& comId, double& topStart, double& topEnd,
                           double& bottomStart, double& bottomEnd) = 0;

    // 0 for an invalid or erased id or unreadable geometry; else the record
    // holds the line with its segment running in the normal direction.
    int Init(AcDbObjectId id);
    AcDbObjectId GetEntId() const { return m_id; }
    // 1 when both segments are parallel (GetTol).
    int IsParal(const CUnionLineInfo* other) const;
    // Absorbs `other` when it touches end to start, carries the same
    // component id and continues the elevations: the merge's result.
    int Union(CUnionLineInfo* other);
    // The selection record(s) of the line: a union record over a new
    // temporary line for a merged line, else a plain record; 1 on success.
    int Create(AcDbObjectId& newId, std::vector<CGjSelInfo*>& records);

    const AcGeLineSeg2d& GetSeg() const { return m_seg; }
    int GetComId() const { return m_comId; }
    double GetTopStart() const { return m_topStart; }
    double GetTopEnd() const { return m_topEnd; }
    double GetBottomStart() const { return m_bottomStart; }
    double GetBottomEnd() const { return m_bottomEnd; }
    const std::vector<AcDbObjectId>& GetUnionIds() const { return m_unionIds; }

protected:
    virtual int UnionImp(CUnionLineInfo* other);

    // Makes the segment run towards increasing x (mostly horizontal) or
    // increasing y (otherwise); `flipped` tells whether it was reversed. 1.
    static int BzhGeLine(AcGeLineSeg2d& seg, int& flipped);

    int IsUnion() const { return m_union; }
    void SetUnion(int value) { m_union = value; }
    int IsSameXL(const CUnionLineInfo* other) const;
    double GetDingXL() const;
    double GetDiXL() const;
    int CreateUnion(AcDbObjectId& newId, int unused);

private:
    static AcGeTol GetTol();
    double Slope(double start, double end) const;

    AcDbObjectId m_id;
    AcGeLineSeg2d m_seg;
    int m_comId = -1;
    double m_topStart = 0;
    double m_topEnd = 0;
    double m_bottomStart = 0;
    double m_bottomEnd = 0;
    int m_union = 0;
    std::vector<AcDbObjectId> m_unionIds;
};

}  // namespace GJCls
