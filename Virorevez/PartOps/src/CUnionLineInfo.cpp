/*
 * Holds one component line with its top and bottom heights at both ends, and joins it with a
 * neighbour. Init reads the geometry and puts the ends in a standard order, which Union relies on
 * when it looks for a shared joint. Union takes over the far end of the neighbour and notes its
 * id, and Create later reports the line as a plain record or draws the merged line and reports it
 * with its parts.
 */
#include "PartOps/CUnionLineInfo.h"

#include <cmath>
#include <utility>

#include "CadGlue/QnFun.h"
#include "PanelCore/UIFunction.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/QnConfig.h"
#include "PartOpsPrint.h"

namespace GJCls {

namespace {

constexpr const char* kUnionInfoMarker = "\n FILE:GJCls 12/6/2008 10:26";

// Strictly below the working tolerance.
bool UnionLineNear(double a, double b) { return std::fabs(a - b) < QnFun::geo::CalTol(); }

}  // namespace

int CUnionLineInfo::Init(AcDbObjectId id)
{
    if (!QnFun::ent::IsObjectValid(id))
        return 0;
    m_id = id;
    if (!GetLineGeo(id, m_seg, m_comId, m_topStart, m_topEnd, m_bottomStart, m_bottomEnd))
        return 0;
    int flipped = 0;
    BzhGeLine(m_seg, flipped);
    // The heights belong to the ends, so they must change places with them, or a sloped line would
    // be read as sloping the other way.
    if (flipped) {
        std::swap(m_topStart, m_topEnd);
        std::swap(m_bottomStart, m_bottomEnd);
    }
    return 1;
}

int CUnionLineInfo::IsParal(const CUnionLineInfo* other) const
{
    if (!other)
        return 0;
    return m_seg.isParallelTo(other->m_seg, GetTol()) ? 1 : 0;
}

int CUnionLineInfo::Union(CUnionLineInfo* other)
{
    return partops::Guard(kUnionInfoMarker, [&] {
        if (!other || other == this || m_comId != other->m_comId)
            return 0;
        const double tol = QnFun::geo::CalTol();
        // The new ends and heights are worked out in locals, so a refusal further down leaves this
        // record unchanged.
        AcGePoint2d start = m_seg.startPoint();
        AcGePoint2d end = m_seg.endPoint();
        double topStart = m_topStart, topEnd = m_topEnd;
        double bottomStart = m_bottomStart, bottomEnd = m_bottomEnd;
        if (start.distanceTo(other->m_seg.endPoint()) < tol) {
            start = other->m_seg.startPoint();
            topStart = other->m_topStart;
            bottomStart = other->m_bottomStart;
        } else if (end.distanceTo(other->m_seg.startPoint()) < tol) {
            end = other->m_seg.endPoint();
            topEnd = other->m_topEnd;
            bottomEnd = other->m_bottomEnd;
        } else {
            return 0;
        }
        // Must come before the segment is changed, because the check finds the joint from the
        // members as they are now.
        if (!IsSameXL(other) || !CanUnion(other))
            return 0;
        SetUnion(1);
        m_seg.set(start, end);
        m_topStart = topStart;
        m_topEnd = topEnd;
        m_bottomStart = bottomStart;
        m_bottomEnd = bottomEnd;
        // One id is enough: UnionParal passes only later records of the group, and those have not
        // absorbed anything yet.
        m_unionIds.push_back(other->m_id);
        // This result becomes that of Union, and UnionParal drops the other record from its group
        // only when it is 1.
        return UnionImp(other);
    });
}

int CUnionLineInfo::UnionImp(CUnionLineInfo*) { return 1; }

int CUnionLineInfo::Create(AcDbObjectId& newId, std::vector<CGjSelInfo*>& records)
{
    return partops::Guard(kUnionInfoMarker, [&] {
        // An unmerged line needs no new entity: its record carries the original id, and newId is
        // left as it came.
        if (!IsUnion()) {
            auto* plain = new CGjSelInfo;
            plain->SetObjId(m_id);
            plain->SetComId(m_comId);
            records.push_back(plain);
            return 1;
        }
        std::vector<CGjSelInfo*> children;
        auto makeChild = [&](AcDbObjectId id) {
            auto* child = new CGjSelInfo;
            child->SetObjId(id);
            child->SetComId(m_comId);
            children.push_back(child);
        };
        AcDbObjectId lineId;
        // The children are plain pointers until they are handed to the merged record, so an
        // exception here must delete them before it goes on to the guard.
        try {
            for (AcDbObjectId id : m_unionIds)
                makeChild(id);
            // The line's own id comes last, after those it absorbed, so a merge of three lines
            // gives three children.
            makeChild(m_id);
        } catch (...) {
            for (CGjSelInfo* child : children)
                delete child;
            throw;
        }
        // Nothing has been added to the caller's list yet, so a failed line leaves it unchanged.
        if (!CreateUnion(lineId, 0)) {
            for (CGjSelInfo* child : children)
                delete child;
            return 0;
        }
        auto* merged = new CGjSelInfo;
        merged->SetObjId(lineId);
        merged->SetComId(m_comId);
        merged->SetUnionArray(children);
        records.push_back(merged);
        newId = lineId;
        return 1;
    });
}

int CUnionLineInfo::BzhGeLine(AcGeLineSeg2d& seg, int& flipped)
{
    const AcGePoint2d start = seg.startPoint();
    const AcGePoint2d end = seg.endPoint();
    const double dx = std::fabs(start.x - end.x);
    const double dy = std::fabs(start.y - end.y);
    // Orders along the longer axis, and by y when both are equal. From (10,0) to (2,1) dx is 8 and
    // dy is 1, and 10 > 2, so the ends are exchanged and the line runs from (2,1).
    flipped = dy < dx ? (start.x > end.x) : (start.y > end.y);
    if (flipped)
        seg.set(end, start);
    return 1;
}

int CUnionLineInfo::IsSameXL(const CUnionLineInfo* other) const
{
    // Equal slopes alone are not enough: two level lines at different heights both have slope 0,
    // and only the joint test below tells them apart.
    if (!UnionLineNear(GetDingXL(), other->GetDingXL()) || !UnionLineNear(GetDiXL(), other->GetDiXL()))
        return 0;
    // Continuity is asked at the joint where the two lines meet: sloped lines
    // that line up at their far ends only would merge across a step.
    const bool precedes = m_seg.startPoint().distanceTo(other->m_seg.endPoint()) < QnFun::geo::CalTol();
    const bool top = precedes ? UnionLineNear(other->m_topEnd, m_topStart) : UnionLineNear(m_topEnd, other->m_topStart);
    const bool bottom = precedes ? UnionLineNear(other->m_bottomEnd, m_bottomStart)
                                 : UnionLineNear(m_bottomEnd, other->m_bottomStart);
    return top && bottom ? 1 : 0;
}

double CUnionLineInfo::Slope(double start, double end) const
{
    const double tol = QnFun::geo::CalTol();
    const double d = end - start;
    // Tested before the length, so a level line gives 0 without the message even when it is very
    // short.
    if (std::fabs(d) < tol)
        return 0;
    const double length = m_seg.startPoint().distanceTo(m_seg.endPoint());
    // Signed rise over plan length: heights 3.0 to 3.5 over a length of 5 give 0.1. The length is
    // checked first to avoid a division by zero.
    if (length > tol)
        return d / length;
    UIFunction::QNMessageBox("发现0长的中线,无法合并!", "", 0);
    return 0;
}

double CUnionLineInfo::GetDingXL() const { return Slope(m_topStart, m_topEnd); }

double CUnionLineInfo::GetDiXL() const { return Slope(m_bottomStart, m_bottomEnd); }

int CUnionLineInfo::CreateUnion(AcDbObjectId& newId, int)
{
    const AcGePoint2d start = m_seg.startPoint();
    const AcGePoint2d end = m_seg.endPoint();
    if (!QnFun::ent::CreateLine(AcGePoint3d(start.x, start.y, 0), AcGePoint3d(end.x, end.y, 0), newId))
        return 0;
    // The merged line is drawn at height 0 and hidden, unless the debug setting asks for it to be
    // seen.
    if (!QnConfig::Instance()->GetValueB(QnConfig::KN_Debug, QnConfig::VN_bVisibleForTagId, false))
        QnFun::ent::SetEntVisible(newId, 0);
    return 1;
}

// A fixed tolerance for the parallel test, separate from CalTol, which governs the distances and
// heights.
AcGeTol CUnionLineInfo::GetTol() { return AcGeTol(0.001, 0.001); }

}  // namespace GJCls
