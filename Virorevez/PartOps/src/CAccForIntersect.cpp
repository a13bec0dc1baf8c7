// The outline cache: records keyed by object id, refreshed by the owner,
// with point location and intersection queries over the cached outlines.
#include "PartOps/CAccForIntersect.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "AreaGeom/BoundIntersect.h"
#include "AreaGeom/QNGeoOpr.h"
#include "CadGlue/QnFun.h"
#include "Host/AcGeTol.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/CRegisterForCmd.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "RegionBoxes.h"

namespace {

constexpr const char* kAccUnit = "AccForIntersect";

std::string AccMarker(const char* form) { return fmt::sprintf(form, kAccUnit); }

// The registry type of an operation object; eOpError when it is unknown.
CRegistOpSingle::EOpSingle_T AccOpType(const CGjOp* op)
{
    CRegistOpSingle::EOpSingle_T type = CRegistOpSingle::eOpError;
    if (!CRegistOpSingle::GetOpType(op, type)) return CRegistOpSingle::eOpError;
    return type;
}

// How far an outline's box is widened before boxes are compared: well past
// the tolerance of the exact test, so that the boxes of two outlines that
// share a point always overlap. That tolerance grows with the size of the
// coordinates (far from the origin two outlines a few mm apart can meet),
// so the margin does too.
constexpr double kAccBoxMargin = 1.0;
constexpr double kAccBoxMarginPerSize = 1e-8;

// The outline's plan box, widened; 0 when it has no extents.
int AccOutlineBox(const AcDbPolyline* outline, double box[4])
{
    if (!outline || !partops::OutlineBox(*outline, box)) return 0;
    double size = 0.0;
    for (int k = 0; k < 4; ++k) size = std::max(size, std::fabs(box[k]));
    const double margin = std::max({kAccBoxMargin, kAccBoxMarginPerSize * size,
                                    10.0 * AcGeContext::gTol.equalPoint()});
    box[0] -= margin;
    box[1] -= margin;
    box[2] += margin;
    box[3] += margin;
    return 1;
}

bool AccBoxesApart(const double a[4], const double b[4])
{
    return a[0] > b[2] || b[0] > a[2] || a[1] > b[3] || b[1] > a[3];
}

}  // namespace

// --- CInterInfo -------------------------------------------------------------------

CInterInfo::CInterInfo(const AcDbObjectId& id, AcDbPolyline* boundary, CRegistOpSingle::EOpSingle_T type)
    : m_id(id), m_type(type), m_boundary(boundary)
{
}

CInterInfo::~CInterInfo() { delete m_boundary; }

int CInterInfo::IsValideBoundary() const { return m_boundary ? 1 : 0; }

int CInterInfo::ResetBoundary(AcDbPolyline* boundary)
{
    if (boundary != m_boundary) delete m_boundary;
    m_boundary = boundary;
    return 1;
}

int CInterInfo::ResetType(CRegistOpSingle::EOpSingle_T type)
{
    m_type = type;
    return 1;
}

CRegistOpSingle::EOpSingle_T CInterInfo::GetMyOpType() const { return m_type; }

int CInterInfo::IsThisType(CRegistOpSingle::EOpSingle_T type) const { return type == m_type ? 1 : 0; }

int CInterInfo::GetMyObjId(AcDbObjectId& id) const
{
    id = m_id;
    return 1;
}

int CInterInfo::GetArr(AcDbObjectIdArray& ids) const
{
    ids.assign(m_intersect.begin(), m_intersect.end());
    return ids.empty() ? 0 : 1;
}

int CInterInfo::GetIntersect(CInterInfo* other)
{
    if (!other || !m_boundary || !other->m_boundary) return 0;
    AcGePoint3dArray points;
    if (!QnFun::geo::GetIntersectPts(m_boundary, other->m_boundary, points, AcDb::kOnBothOperands)) return 0;
    m_intersect.insert(other->m_id);
    other->m_intersect.insert(m_id);
    return 1;
}

int CInterInfo::GetBoundary(AcGePoint3dArray& points, AcGeDoubleArray& bulges) const
{
    if (!m_boundary) return 0;
    return QnPoly::GetPlPtAndBugle(m_boundary, points, bulges);
}

int CInterInfo::PtInMyBoundary(const AcGePoint3d& pt) const
{
    const std::string marker = AccMarker("\n FILE:%s 15/7/2008 14:52");
    return partops::Guard(marker.c_str(), [&]() -> int {
        if (!m_boundary) return kOutside;
        const double tol = QnFun::geo::CalTol();
        AcDbExtents ext;
        if (m_boundary->getGeomExtents(ext) != Acad::eOk) return kOutside;
        const AcGePoint3d lo = ext.minPoint();
        const AcGePoint3d hi = ext.maxPoint();
        if (pt.x < lo.x - tol || pt.y < lo.y - tol || pt.x > hi.x + tol || pt.y > hi.y + tol) return kOutside;
        double param = 0.0;
        if (m_boundary->getParamAtPoint(pt, param) == Acad::eOk) return kOnBoundary;
        return CQNGeoOpr::Instance()->IsPtIn(pt, m_boundary) == 1 ? kInside : kOutside;
    });
}

// --- CAccForIntersect ----------------------------------------------------------

CAccForIntersect::~CAccForIntersect() { Clear(); }

int CAccForIntersect::SetGjOpArr(const std::vector<CGjOp*>& ops)
{
    m_ops = ops;
    return 1;
}

int CAccForIntersect::GetGjOpArr(std::vector<CGjOp*>& ops) const
{
    if (m_ops.empty()) return CRegisterForCmd::GetAllSingleForCmd(ops);
    ops = m_ops;
    return 1;
}

int CAccForIntersect::SetFlashMode(int mode)
{
    m_mode = mode;
    return 1;
}

int CAccForIntersect::FlashData()
{
    return partops::Guard("\n FILE:AccForIntersect 16/6/2008 10:44", [&] {
        Clear();
        if (m_mode < kFlashBoundary) return 0;
        std::vector<CGjOp*> ops;
        if (GetGjOpArr(ops)) {
            for (CGjOp* op : ops) {
                if (!op) continue;
                const CRegistOpSingle::EOpSingle_T type = AccOpType(op);
                CGjSelBase sel;
                sel.SetGjOp(op);
                AcDbObjectIdArray ids;
                if (!sel.GetAllGjByFilter(ids)) continue;
                for (const AcDbObjectId& id : ids) InsertBoundaryInfo(op, id, type);
            }
        }
        if (m_mode >= kFlashIntersect) return JudgeIntersect();
        return 1;
    });
}

int CAccForIntersect::FlashById(const AcDbObjectId& id) { return FlashById(AcDbObjectIdArray{id}); }

int CAccForIntersect::FlashById(const AcDbObjectIdArray& ids)
{
    const std::string marker = AccMarker("\n FILE:%s 9/7/2008 17:08");
    return partops::Guard(marker.c_str(), [&] {
        std::vector<CGjOp*> ops;
        if (!GetGjOpArr(ops)) return 0;
        std::map<CGjOp*, AcDbObjectIdArray> groups;
        if (!SLPubFun::SortByGjOp(ops, ids, groups)) return 0;
        if (m_mode < kFlashBoundary) return 0;
        AcDbObjectIdArray refreshed;
        // Walk the groups in list order: an id accepted by several operation
        // objects keeps the type of the last one in the list.
        for (CGjOp* op : ops) {
            const auto group = groups.find(op);
            if (group == groups.end()) continue;
            const CRegistOpSingle::EOpSingle_T type = AccOpType(op);
            for (const AcDbObjectId& id : group->second) {
                refreshed.push_back(id);
                InsertBoundaryInfo(op, id, type);
            }
        }
        if (m_mode >= kFlashIntersect) {
            // The refreshed outlines may have moved: withdraw their pairs
            // both ways first, then test them afresh against every record.
            // Every record is looked at: one removed and now taken again
            // starts with an empty list, while the others still list it.
            for (const AcDbObjectId& id : refreshed) {
                auto it = m_records.find(id);
                if (it == m_records.end()) continue;
                for (auto& [otherId, other] : m_records) other->m_intersect.erase(id);
                it->second->m_intersect.clear();
            }
            for (const AcDbObjectId& id : refreshed) {
                auto it = m_records.find(id);
                if (it == m_records.end()) continue;
                double box[4], otherBox[4];
                const bool boxed = AccOutlineBox(it->second->m_boundary, box);
                for (auto& [otherId, other] : m_records) {
                    if (otherId == id) continue;
                    // Outlines whose boxes lie apart share no point.
                    if (boxed && AccOutlineBox(other->m_boundary, otherBox) && AccBoxesApart(box, otherBox)) continue;
                    GetIntersect(it->second, other);
                }
            }
        }
        return 1;
    });
}

int CAccForIntersect::RemoveById(const AcDbObjectId& id)
{
    auto it = m_records.find(id);
    if (it == m_records.end()) return 0;
    delete it->second;
    m_records.erase(it);
    // The records it met no longer list a component the cache has dropped.
    for (auto& [otherId, other] : m_records) other->m_intersect.erase(id);
    return 1;
}

int CAccForIntersect::RemoveById(const AcDbObjectIdArray& ids)
{
    for (const AcDbObjectId& id : ids) RemoveById(id);
    return 1;
}

void CAccForIntersect::Clear()
{
    for (auto& [id, info] : m_records) delete info;
    m_records.clear();
}

int CAccForIntersect::GetIntersectId(const AcDbObjectId& id, AcDbObjectIdArray& ids) const
{
    return partops::Guard("\n FILE:AccForIntersect 16/6/2008 10:45", [&] {
        auto it = m_records.find(id);
        if (it == m_records.end()) return 0;
        return it->second->GetArr(ids);
    });
}

int CAccForIntersect::GetIntersectId(const AcDbObjectId& id, const std::vector<CRegistOpSingle::EOpSingle_T>& types,
                                     AcDbObjectIdArray& ids) const
{
    const std::string marker = AccMarker("\n FILE:%s 9/7/2008 15:01");
    return partops::Guard(marker.c_str(), [&] {
        if (!id.isValid() || types.empty()) return 0;
        ids.clear();
        AcDbObjectIdArray all;
        GetIntersectId(id, all);
        for (const AcDbObjectId& other : all) {
            auto it = m_records.find(other);
            if (it == m_records.end()) continue;
            if (std::find(types.begin(), types.end(), it->second->GetMyOpType()) != types.end())
                ids.push_back(other);
        }
        return 1;
    });
}

int CAccForIntersect::GetIntersectId(const AcDbObjectId& id, const CGjOp* op, AcDbObjectIdArray& ids) const
{
    const std::string marker = AccMarker("\n FILE:%s 9/7/2008 14:35");
    return partops::Guard(marker.c_str(), [&] {
        if (!id.isValid() || !op) return 0;
        ids.clear();
        CRegistOpSingle::EOpSingle_T type = CRegistOpSingle::eOpError;
        if (!CRegistOpSingle::GetOpType(op, type)) return 0;
        return GetIntersectId(id, type, ids);
    });
}

int CAccForIntersect::GetIntersectId(const AcDbObjectId& id, CRegistOpSingle::EOpSingle_T type,
                                     AcDbObjectIdArray& ids) const
{
    const std::string marker = AccMarker("\n FILE:%s 9/7/2008 14:35");
    return partops::Guard(marker.c_str(), [&] {
        if (!id.isValid()) return 0;
        ids.clear();
        GetIntersectId(id, std::vector<CRegistOpSingle::EOpSingle_T>{type}, ids);
        return 1;
    });
}

int CAccForIntersect::GetInterInfoEnt(const AcDbObjectId& id, CInterInfo*& info) const
{
    const std::string marker = AccMarker("\n FILE:%s 9/7/2008 15:17");
    return partops::Guard(marker.c_str(), [&] {
        auto it = m_records.find(id);
        if (it == m_records.end()) return 0;
        info = it->second;
        return 1;
    });
}

int CAccForIntersect::GetGjByPt(const AcGePoint3d& pt, AcDbObjectIdArray& ids,
                                std::vector<CInterInfo::PtLocal_T>& locations) const
{
    const std::string marker = AccMarker("\n FILE:%s 9/7/2008 16:22");
    return partops::Guard(marker.c_str(), [&] {
        ids.clear();
        locations.clear();
        for (const auto& [id, info] : m_records) {
            const int where = info->PtInMyBoundary(pt);
            if (where == CInterInfo::kInside || where == CInterInfo::kOnBoundary) {
                ids.push_back(id);
                locations.push_back(static_cast<CInterInfo::PtLocal_T>(where));
            }
        }
        return ids.empty() ? 0 : 1;
    });
}

int CAccForIntersect::InsertBoundaryInfo(CGjOp* op, const AcDbObjectId& id, CRegistOpSingle::EOpSingle_T type)
{
    // Held until stored: an operation object that throws must not leak it.
    auto boundary = std::make_unique<AcDbPolyline>();
    if (op && op->GetBoundary(id, *boundary) == 1) {
        boundary->setClosed(true);
        Insert(id, boundary.release(), type);
    }
    return 1;
}

int CAccForIntersect::Insert(const AcDbObjectId& id, AcDbPolyline* boundary, CRegistOpSingle::EOpSingle_T type)
{
    if (!boundary) return 0;
    auto it = m_records.find(id);
    if (it != m_records.end()) {
        it->second->ResetBoundary(boundary);
        it->second->ResetType(type);
        return 1;
    }
    m_records.emplace(id, new CInterInfo(id, boundary, type));
    return 1;
}

int CAccForIntersect::JudgeIntersect()
{
    return partops::Guard("\n FILE:AccForIntersect 16/6/2008 13:39", [&] {
        // Only the pairs whose boxes overlap can share a point: the box
        // index finds them, and only they get the exact test. The records
        // are kept in the map's order and each pair is tested once, the
        // earlier record first, as a test of every pair would.
        std::vector<CInterInfo*> boxed, boxless;
        CBoundIntersect index;
        for (auto& [id, info] : m_records) {
            double box[4];
            if (AccOutlineBox(info->m_boundary, box)) {
                index.AddRegion(static_cast<std::int64_t>(boxed.size()), box);
                boxed.push_back(info);
            } else {
                boxless.push_back(info);
            }
        }
        std::vector<_boundInItem> overlaps;
        index.GetInBound(overlaps);
        for (const _boundInItem& item : overlaps)
            for (const std::int64_t other : item.ids)
                if (other > item.id)
                    GetIntersect(boxed[static_cast<std::size_t>(item.id)], boxed[static_cast<std::size_t>(other)]);
        // An outline without a box is tested against every other one.
        for (CInterInfo* info : boxless)
            for (auto& [id, other] : m_records) {
                if (other == info) continue;
                if (id < info->m_id)
                    GetIntersect(other, info);
                else
                    GetIntersect(info, other);
            }
        return 1;
    });
}

int CAccForIntersect::GetIntersect(CInterInfo* a, CInterInfo* b)
{
    if (!a || !b) return 0;
    if (!a->IsValideBoundary() || !b->IsValideBoundary()) {
        partops::PrintLocated("CAccForIntersect::Intersect 发现未知错误!", "AccForIntersect.cpp", 362);
        return 0;
    }
    return a->GetIntersect(b);
}
