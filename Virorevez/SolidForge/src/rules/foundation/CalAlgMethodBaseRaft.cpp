// Rafts (507): the underside plane, the outline projected onto it with the
// per-edge slope data, the cushion's bottom and layer outline, and the
// records of the edge pieces a raft shares with the rafts it meets in a
// variable section.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SlabKit/CBanExport.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ComPropBase.h"
#include "ClassLib/StrUtil.h"

#include "EntityModeBag.h"
#include "ViewBagValues.h"
#include "RaftParts.h"

namespace raftplanes {

// A text property parsed as a decimal number (the raft's "hd").
double TextNumber(CComProp* prop, const char* key)
{
    const CPropVariant* v = sfbag::Value(prop, key);
    return v ? viewbag::TextNumber(v->GetAsString()) : 0.0;
}

AcGeDoubleArray Doubles(CComProp* prop, const char* key)
{
    const CPropVariant* v = sfbag::Value(prop, key);
    return v ? v->GetAsDoubleArray() : AcGeDoubleArray{};
}

// An integer array, stored as numbers.
std::vector<int> Ints(CComProp* prop, const char* key)
{
    std::vector<int> out;
    for (double d : Doubles(prop, key)) out.push_back(static_cast<int>(d));
    return out;
}

AcGePoint3d PointOr(CComProp* prop, const char* key, const AcGePoint3d& fallback)
{
    const CPropVariant* v = sfbag::Value(prop, key);
    return v ? v->GetAsPoint3d() : fallback;
}

// The upward normal of the plane through the three points, negated when
// its Z component is below `threshold`.
AcGeVector3d UpNormal(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, double threshold)
{
    AcGeVector3d n = (b - a).crossProduct(c - a);
    if (!n.isZeroLength()) n = n.normal();
    if (n.z < threshold) n = -n;
    return n;
}

// Entry i of the list, or 0 past its end.
template <class T>
double At(const std::vector<T>& list, std::size_t i)
{
    return i < list.size() ? static_cast<double>(list[i]) : 0.0;
}

constexpr double kPieceTol = 0.0001;

}  // namespace raftplanes

int CCalAlgMethodBase::GetMTJ_BottomPlane(CCalEntity* raft, AcGePlane& underside)
{
    namespace rp = raftplanes;
    CComProp* prop = raft->GetPropW();
    const double top = sfbag::Number(prop, "d_jdbg");
    const double thick = rp::TextNumber(prop, "hd");
    AcGePoint3d p1(0, 0, top), p2(0, 1000, top), p3(1000, 0, top);
    if (sfbag::Integer(prop, "i_MTJMode") != 0) {
        p1 = rp::PointOr(prop, "Pt_Plane1", p1);
        p2 = rp::PointOr(prop, "Pt_Plane2", p2);
        p3 = rp::PointOr(prop, "Pt_Plane3", p3);
    }
    const AcGeVector3d n = rp::UpNormal(p1, p2, p3, 0.0);
    underside.set(p1 - n * thick, n);
    return 1;
}

int CCalAlgMethodBase::PackMTJ_EdgeSlopeTexts(const AcGeDoubleArray& lengthA, const AcGeDoubleArray& lengthB,
                                              const std::vector<int>& modes, std::vector<std::string>& texts)
{
    if (lengthA.size() != lengthB.size() || lengthA.size() != modes.size()) return 0;
    for (std::size_t i = 0; i < lengthA.size(); ++i)
        texts.push_back(fmt::format("{:.3f}|{:.3f}|{}", lengthA[i], lengthB[i], modes[i]));
    return 1;
}

int CCalAlgMethodBase::UnpackMTJ_EdgeSlopeTexts(const std::vector<std::string>& texts, AcGeDoubleArray& lengthA,
                                                AcGeDoubleArray& lengthB, std::vector<int>& modes)
{
    lengthA.clear();
    lengthB.clear();
    modes.clear();
    for (const std::string& text : texts) {
        const std::vector<std::string> parts = qnstr::Split(text, "|", true);
        if (parts.size() != 3) return 0;
        lengthA.push_back(viewbag::TextNumber(parts[0]));
        lengthB.push_back(viewbag::TextNumber(parts[1]));
        modes.push_back(std::atoi(parts[2].c_str()));
    }
    return 1;
}

int CCalAlgMethodBase::GetMTJ_FPPlanes(CCalEntity* raft, AcGeDoubleArray& lengthA, AcGeDoubleArray& lengthB,
                                       std::vector<int>& modes, AcDbPolyline*& outline)
{
    namespace rp = raftplanes;
    CComProp* prop = raft ? raft->GetPropW() : nullptr;
    const AcDbPolyline* plan = viewbag::Polyline(prop, "JMPOLY");
    if (!plan) return 0;
    if (sfbag::Value(prop, "iArr_FPMode")) modes = rp::Ints(prop, "iArr_FPMode");
    if (sfbag::Value(prop, "dArr_ALength")) lengthA = rp::Doubles(prop, "dArr_ALength");
    if (sfbag::Value(prop, "dArr_BLength")) lengthB = rp::Doubles(prop, "dArr_BLength");
    std::vector<std::string> texts;
    if (!PackMTJ_EdgeSlopeTexts(lengthA, lengthB, modes, texts)) return 0;
    // Every edge needs its slope data; an outline with more edges than
    // entries has none for the rest.
    if (texts.size() < plan->numVerts()) return 0;
    AcGePlane underside;
    GetMTJ_BottomPlane(raft, underside);
    AcDbPolyline* projected = nullptr;
    if (!CCalAlg_Common::ProjectPolylineToPlane(plan, underside, 10, texts, projected) || !projected) return 0;
    if (!UnpackMTJ_EdgeSlopeTexts(texts, lengthA, lengthB, modes)) {
        delete projected;
        return 0;
    }
    outline = projected;
    return 1;
}

int CCalAlgMethodBase::GetMTJ_BottomInfo(CCalEntity* raft, double& depth, double& width)
{
    namespace rp = raftplanes;
    double floor = 0.0;
    if (!GetFloorElevation(raft, floor)) return 0;
    CComProp* prop = raft->GetPropW();
    const double top = sfbag::Number(prop, "d_jdbg");
    const double thick = rp::TextNumber(prop, "hd");
    double underside = top - thick;
    GetDCWidthDepth(raft, width, depth);
    if (sfbag::Integer(prop, "i_MTJMode") == 1) {
        const AcGePoint3d origin(0, 0, 0);
        const AcGePoint3d p1 = rp::PointOr(prop, "Pt_Plane1", origin), p2 = rp::PointOr(prop, "Pt_Plane2", origin),
                          p3 = rp::PointOr(prop, "Pt_Plane3", origin);
        if (raftparts::SameHeight(p1, p2, p3)) {
            // Level (within the view's tolerance, so that the rules and the
            // view agree): the plane points are its top, the thickness below
            // them as for every other raft.
            underside = p1.z - thick;
        } else {
            const AcGeVector3d n = rp::UpNormal(p1, p2, p3, 0.03);
            // Points that span no plane, or an upright one, hold no slab to
            // measure down from.
            if (n.isZeroLength()) return 0;
            const double c = std::cos(n.angleTo(AcGeVector3d::kZAxis));
            if (std::fabs(c) < 1e-4) return 0;
            const double w0 = width;
            depth /= c;
            width *= c;
            AcGePoint3d lowest = rp::PointOr(prop, "Pt_Bottom", origin);
            AcGeVector3d u = n - AcGeVector3d::kZAxis;
            if (!u.isZeroLength()) lowest += u.normal() * w0;
            underside = lowest.z - thick / c;
        }
    }
    depth = underside + depth;
    return 1;
}

int CCalAlgMethodBase::GetMTJ_DCOutline(CCalEntity* raft, CCalItem* item, AcDbPolyline*& outline, AcGePoint3d& top,
                                        AcGePoint3d& bottom, AcGePoint3d& secondBottom)
{
    namespace rp = raftplanes;
    CComProp* prop = raft ? raft->GetPropW() : nullptr;
    const AcDbPolyline* plan = viewbag::Polyline(prop, "JMPOLY");
    if (!plan || !item) return 0;
    const double thick = rp::TextNumber(prop, "hd");
    const int position = static_cast<int>(sfbag::ItemNumber(item, "垫层相对位置"));
    // The layers earlier in the item list at this position or below.
    double depth = 0.0;
    for (CCalItem* other : *raft->GetCalItems()) {
        if (other == item) break;
        if (!other || other->GetCalItemID() != item->GetCalItemID()) continue;
        if (position >= static_cast<int>(sfbag::ItemNumber(other, "垫层相对位置")))
            depth += sfbag::ItemNumber(other, "垫层厚度(mm)");
    }
    depth += sfbag::ItemNumber(item, "垫层厚度(mm)");
    const AcGePoint3d origin(0, 0, 0);
    const AcGeVector3d n = rp::UpNormal(rp::PointOr(prop, "Pt_Plane1", origin), rp::PointOr(prop, "Pt_Plane2", origin),
                                        rp::PointOr(prop, "Pt_Plane3", origin), 0.03);
    if (n.isZeroLength()) return 0;
    const double c = std::cos(n.angleTo(AcGeVector3d::kZAxis));
    if (std::fabs(c) < 1e-4) return 0;
    const double width = sfbag::ItemNumber(item, "垫层外伸宽度(mm)");
    AcGePoint3d low = rp::PointOr(prop, "Pt_Bottom", origin);
    low.z -= thick / c;
    const AcGeVector3d u = n - AcGeVector3d::kZAxis;
    if (!u.isZeroLength()) low += u.normal() * width;
    low.z -= (depth + thick) / c;

    AcGePoint3dArray points;
    std::vector<double> bulges;
    for (unsigned i = 0; i < plan->numVerts(); ++i) {
        AcGePoint3d p;
        double b = 0.0;
        plan->getPointAt(i, p);
        plan->getBulgeAt(i, b);
        points.emplace_back(p.x, p.y, low.z + 2 * (depth + thick) / c);
        bulges.push_back(b);
    }
    std::unique_ptr<AcDbPolyline> layer(CQn3DOpr::Instance()->CreatePolyline(points, bulges, AcGeVector3d::kZAxis, 1));
    if (!layer) return 0;
    AcDbPolyline* widened = nullptr;
    CCalAlg_Common::OffsetPolyline(layer.get(), width, widened);
    if (!widened) return 0;
    outline = widened;
    top = rp::PointOr(prop, "Pt_top", origin);
    bottom = secondBottom = low;
    return 1;
}

int CCalAlgMethodBase::InitMTJ_EdgeRelations(CCalEntity* raft)
{
    namespace rp = raftplanes;
    auto* loader = dynamic_cast<CComPropBase*>(raft ? raft->GetPropW() : nullptr);
    if (!loader || loader->m_iMTJRelationInit == 1) return 1;
    const double top = sfbag::Number(loader, "d_jdbg");
    const double lower = top - rp::TextNumber(loader, "hd");
    AcDbObjectIdArray ids;
    if (const CPropVariant* v = sfbag::Value(loader, "IDS_BJM_MTJC")) ids = v->GetAsObjectIdArray();
    const AcGeDoubleArray topLengths = rp::Doubles(loader, "iArr_BJM_TopCD");
    const AcGeDoubleArray bottomLengths = rp::Doubles(loader, "iArr_BJM_BottomCD");
    const AcGeDoubleArray angles = rp::Doubles(loader, "dArr_BJM_Ang");
    const AcDbPolyline* own = viewbag::Polyline(loader, "JMPOLY_Old");
    if (sfbag::Integer(loader, "i_MTJMode") != 1 && !ids.empty() && own) {
        CGeArea area;
        area.ResignFrom(own);
        area.Adjust();
        if (!loader->m_pArrMTJRelationBian)
            loader->m_pArrMTJRelationBian = new std::vector<CComPropBase::CMTJRelationBian*>;
        std::vector<CComPropBase::CMTJRelationBian*>& records = *loader->m_pArrMTJRelationBian;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            CCalEntity* other = CCalEntitesManager::Instance()->FindEntity(507, ids[i]);
            if (!other || other->GetCalEntityMode() == -1) continue;
            CComProp* op = other->GetPropW();
            const AcDbPolyline* outline = viewbag::Polyline(op, "JMPOLY_Old");
            if (!outline) continue;
            CGeArea neighbour;
            neighbour.ResignFrom(outline);
            const AcGeDoubleArray slopes = rp::Doubles(op, "dArr_ALength");
            double maxSlope = slopes.empty() ? 0.0 : slopes[0];
            for (double a : slopes) maxSlope = std::max(maxSlope, a);
            const double otherTop = sfbag::Number(op, "d_jdbg");
            const double otherLower = otherTop - rp::TextNumber(op, "hd");
            std::vector<CGeBorder> pieces;
            CBanExport::GetSuperpositionEdge(area, neighbour, pieces);
            // Entries missing from the per-neighbour arrays count as 0.
            const double topLength = rp::At(topLengths, i), bottomLength = rp::At(bottomLengths, i);
            const double angle = std::numbers::pi / 2 - rp::At(angles, i);
            int flag = 0;
            if (top > otherTop && std::fabs(topLength) > rp::kPieceTol) flag |= 1;
            if (otherLower > lower && (std::fabs(bottomLength) > rp::kPieceTol || (angle > 0 && angle < std::numbers::pi / 2)))
                flag |= 2;
            for (const CGeBorder& piece : pieces) {
                if (piece.GetPointBegin().distanceTo(piece.GetPointEnd()) < rp::kPieceTol) continue;
                AcGePoint3dArray points{piece.GetPointBegin(), piece.GetPointEnd()};
                if (std::fabs(piece.GetBulge()) > rp::kPieceTol) {
                    AcGeDoubleArray unused;
                    ArcToPoints(piece.GetPointBegin(), piece.GetPointEnd(), piece.GetBulge(), points, unused);
                }
                const AcGeVector3d out = piece.GetDirectVct().crossProduct(AcGeVector3d::kZAxis);
                for (std::size_t k = 0; k + 1 < points.size(); ++k) {
                    auto* record = new CComPropBase::CMTJRelationBian;
                    record->m_Border = CGeBorder(points[k], points[k + 1], 0.0);
                    record->m_iBJMFlag = flag;
                    record->m_dTopCD = topLength;
                    record->m_dBottomCD = bottomLength;
                    record->m_dBJMAng = angle;
                    record->m_pRelEntity = other;
                    record->m_dMaxALength = maxSlope;
                    record->m_vOutDir = out;
                    records.push_back(record);
                }
            }
        }
        // Link the pieces end to begin.
        for (CComPropBase::CMTJRelationBian* r : records) {
            for (CComPropBase::CMTJRelationBian* q : records) {
                if (r->m_pPreBian && r->m_pNextBian) break;
                if (q == r) continue;
                const auto near = [&](const AcGePoint3d& p) {
                    return p.distanceTo(q->m_Border.GetPointBegin()) < rp::kPieceTol ||
                           p.distanceTo(q->m_Border.GetPointEnd()) < rp::kPieceTol;
                };
                const bool atBegin = near(r->m_Border.GetPointBegin()), atEnd = near(r->m_Border.GetPointEnd());
                if (atBegin == atEnd) continue;
                if (atBegin) r->m_pPreBian = q;
                if (atEnd) r->m_pNextBian = q;
            }
        }
    }
    loader->m_iMTJRelationInit = 1;
    return 1;
}
