// Raft shoring and tamping (507): the extra excavation under the step edges
// where the raft lies deeper than its neighbour, the shoring shell between
// two pits (corner rafts with a thin board: the wall skins), and the
// original-soil tamping face at the cushion bottom, cut back and sloped up
// to the neighbour's cushion bottom at the step edges.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidMaker/EntityFactory.h"
#include "EarthworkParts.h"
#include "FootingParts.h"
#include "RaftParts.h"

namespace rafttamping {

namespace rp = raftparts;

constexpr int kShoringItem = 50706;
constexpr int kTampingItem = 50709;

// The run of a step's slope over the height, 0 for an upright step.
double Run(const rp::Edge& edge, double height)
{
    if (std::fabs(std::numbers::pi / 2 - edge.m_dBJMAng) <= rp::kTol) return 0.0;
    return std::fabs(height) * std::tan(edge.m_dBJMAng);
}

bool IsStep(const rp::Edge* edge) { return edge && (edge->m_iBJMFlag & 2); }

// The cushion depth (<= 0) of a raft, 0 without a cushion.
double CushionDepth(CCalEntity* raft)
{
    double width = 0.0, depth = 0.0;
    CCalAlgMethodBase().GetDCWidthDepth(raft, width, depth);
    return depth;
}

}  // namespace rafttamping

AcDbEntity* CModelViewBase::CreateMTJ_WTFSlopeSolid(CCalEntity* raft, CCalItem* item)
{
    namespace rp = raftparts;
    namespace rt = rafttamping;
    const std::vector<RaftEdge*>* records = rp::Records(raft);
    if (!records || !rp::HasFloor(raft)) return nullptr;
    CComProp* bag = rp::Bag(raft);
    CCalAlgMethodBase rules;
    double width = 0.0, cushion = 0.0;
    rules.GetDCWidthDepth(raft, width, cushion);
    CCalAlgRule* rule = nullptr;
    int first = 0;
    if (item && item->GetCalAlgRuleCount() > 0) item->GetCalAlgRule(rule, first, 0);
    const double reach = first == 1044 ? width
                                       : rules.AddWorkFaceByMethod(raft, item, rp::ItemText(item, "土方工作面宽度(mm)"),
                                                                   width);
    const double own = rp::Bottom(bag) + cushion;
    AcDbEntity* result = nullptr;
    for (const RaftEdge* record : *records) {
        if (!rt::IsStep(record)) continue;
        RaftEdge copy(*record);
        if (!copy.m_pPreBian) copy.m_Border.Extend(reach, 0);
        if (!copy.m_pNextBian) copy.m_Border.Extend(reach, 1);
        const double neighbour = rp::Bottom(rp::Bag(copy.m_pRelEntity));
        const double run = rt::Run(copy, own - neighbour);
        const CGeBorder outer = OffsetMTJ_Edge(copy, copy.m_dBottomCD + run, 1);
        const CGeBorder foot = OffsetMTJ_Edge(copy, copy.m_dBottomCD, 1);
        const AcGePoint3dArray quad = {rp::At(outer.GetPointBegin(), own), rp::At(outer.GetPointEnd(), own),
                                       rp::At(copy.m_Border.GetPointEnd(), own),
                                       rp::At(copy.m_Border.GetPointBegin(), own)};
        AcDbEntity* piece =
            rp::Prism(quad, AcGeDoubleArray(4, 0.0), quad[0], AcGeVector3d::kZAxis, AcGeVector3d(0, 0, neighbour - own));
        if (!piece) continue;
        // An upright step has no slope to cut: the prism ends at the foot.
        if (run > rp::kTol) {
            const AcGePoint3d top = rp::At(outer.GetPointEnd(), neighbour);
            AcGeVector3d n = rp::PlaneNormal(rp::At(foot.GetPointBegin(), own), rp::At(foot.GetPointEnd(), own), top);
            if (n.z <= 0) n = -n;
            AcDbEntity* rest = nullptr;
            CEntityFactory::Instance()->getSlice(top, n, piece, 0, rest);
        }
        rp::Apply(CEntityFactory::kUnion, result, piece);
    }
    return result;
}

AcDbEntity* CModelViewBase::CreateMTJ_TFZHSolid(CCalEntity* raft, double cushion, std::vector<double>& workFaces,
                                                const std::vector<double>& slopes, double thickness, int cushionFlag)
{
    namespace rp = raftparts;
    CComProp* bag = rp::Bag(raft);
    if (!bag) return nullptr;
    const bool corner = sfbag::Integer(bag, "i_MTJMode") == 2;
    if (!corner || thickness > 1.0) {
        // The pit less the pit widened by the board: a shell on its sides.
        // A corner raft's inner pit reaches past the outer one at the bottom
        // and the top so that no faces coincide. A board no thicker than the
        // subtraction's tolerance leaves no shell: nothing, and the work
        // faces stay as they are.
        constexpr double kShellTol = 0.001;
        if (!(thickness > kShellTol)) return nullptr;
        AcDbEntity* pit = CreateMTJ_WTFSolid(raft, sfbag::kToNaturalGround, corner ? cushion - 400 : cushion, workFaces,
                                             slopes, cushionFlag, 0, 1);
        if (!pit) return nullptr;
        if (corner) viewbag::Move(pit, AcGeVector3d(0, 0, 250));
        for (double& face : workFaces) face += thickness;
        AcDbEntity* widened =
            CreateMTJ_WTFSolid(raft, sfbag::kToNaturalGround, cushion, workFaces, slopes, cushionFlag, 0, 1);
        if (!widened) {
            delete pit;
            return nullptr;
        }
        if (!CEntityFactory::Instance()->checkInterference(widened, pit, kShellTol)) {
            delete pit;
            return widened;
        }
        rp::Apply(CEntityFactory::kSubtract, widened, pit, kShellTol);
        return widened;
    }
    rp::CornerRaft c;
    if (!rp::ReadCornerRaft(bag, cushion - rp::Thick(bag), c)) return nullptr;
    const double lowest = std::min({c.e1, c.e2, c.e3, c.e4});
    double ground = 0.0;
    if (!rp::GroundLevel(raft, ground)) return nullptr;
    const double depth = ground - lowest;
    CCalAlgMethodBase().SetWTFHeight(bag, ground, lowest, lowest - cushion);
    if (!(depth > rp::kTol)) return nullptr;
    AcDbPolyline *a1 = nullptr, *a2 = nullptr;
    if (!OffsetOutlineEdgePair(c.outline, c.arc1, c.arc2, workFaces, a1, a2, c.e1, c.e2, c.e3, c.e4))
        return nullptr;
    std::unique_ptr<AcDbPolyline> hold1(a1), hold2(a2);
    AcGePoint3d start;
    a1->getStartPoint(start);
    AcDbEntity* skin = CreateSkinBetweenCurves(raft, -depth, a1, a2, c.e1, c.e2, c.e3, c.e4);
    if (skin) {
        AcDbEntity* rest = nullptr;
        CEntityFactory::Instance()->getSlice(AcGePoint3d(start.x, start.y, ground), AcGeVector3d(0, 0, -1), skin, 0,
                                             rest);
    }
    return skin;
}

AcDbEntity* CModelViewBase::BuildMTJ_TFZHSolid(CCalEntity*, CCalEntity* raft, int)
{
    namespace rp = raftparts;
    CCalItem* item = sfearth::LastItem(raft, {rafttamping::kShoringItem});
    if (!item || !rp::HasFloor(raft)) return nullptr;
    CComProp* bag = rp::Bag(raft);
    CCalAlgMethodBase rules;
    double face = 0.0, slope = 0.0, width = 0.0, cushion = 0.0;
    rules.GetWorkFaceAndSlope(raft, item, &face, &slope);
    const double thickness = sffooting::BoardThickness(item, "厚度(mm)");
    if (!rules.GetDCWidthDepth(raft, width, cushion)) return nullptr;
    const AcDbPolyline* outline = viewbag::Polyline(bag, "JMPOLY");
    std::vector<double> faces, slopes;
    const bool byMethod = static_cast<int>(rp::ItemText(item, "工作面计算方法")) == 1;
    rp::EdgeFaces(bag, outline ? outline->numVerts() : 0, face, slope, byMethod, width, faces, slopes);
    return sfearth::Hidden(CreateMTJ_TFZHSolid(raft, cushion, faces, slopes, thickness, 1));
}

AcDbEntity* CModelViewBase::CreateMTJ_YTDHSolid(CCalEntity* raft, CCalItem* item, double workFace)
{
    namespace rp = raftparts;
    CComProp* bag = rp::Bag(raft);
    if (!bag || !rp::HasFloor(raft)) return nullptr;
    if (sfbag::Integer(bag, "i_MTJMode") == 2) {
        AcDbEntity* skin = CreateMTJ_YTDHSkinSolid(raft, item, workFace);
        rp::Paint(skin, false);
        return skin;
    }
    double level = 0.0;
    const bool inclined = rp::PlaneSloped(bag, level);
    CCalAlgMethodBase rules;
    double bottom = 0.0, width = 0.0;
    if (!rules.GetMTJ_BottomInfo(raft, bottom, width)) return nullptr;
    const double reach = rules.AddWorkFaceByMethod(raft, item, workFace, width);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (!rules.GetSectionPolyline(raft, points, bulges) || points.empty()) return nullptr;
    std::unique_ptr<AcDbPolyline> offset(CCalAlg_Common::CreateOffsetPolyline(points, bulges, reach));
    std::unique_ptr<AcDbPolyline> outline(offset ? CCalAlg_Common::GetOutlineOfAreas(offset.get()) : nullptr);
    if (!outline) return nullptr;
    offset.reset();
    AcDbEntity* face = nullptr;
    if (!inclined) {
        AcGePoint3dArray at;
        AcGeDoubleArray atBulges;
        sfvertices::ReadVertices(outline.get(), at, atBulges);
        for (AcGePoint3d& p : at) p.z = bottom;
        face = CEntityFactory::Instance()->CreateFaceBody(at, atBulges, AcGeVector3d::kZAxis);
    } else {
        const double margin = 2 * (workFace + width);
        AcGePoint3d high = sfbag::Point(bag, "Pt_top"), cut = sfbag::Point(bag, "Pt_Bottom");
        cut.z = bottom;
        high.z += margin;
        const AcGePoint3d lower(cut.x, cut.y, cut.z - margin);
        face = CCalAlg_Common::ExtrudeAndSlice(outline.get(), high, lower, cut, rp::RaftPlaneNormal(bag), 0.03);
    }
    if (!face) return nullptr;
    AdjustMTJ_YTDHStepEdges(raft, item, workFace, face);
    rp::Paint(face, false);
    return face;
}

AcDbEntity* CModelViewBase::CreateMTJ_YTDHSkinSolid(CCalEntity* raft, CCalItem*, double workFace)
{
    namespace rp = raftparts;
    CComProp* bag = rp::Bag(raft);
    // The skin lies at the cushion bottom under the corner tops, where the
    // corner-raft pit starts.
    rp::CornerRaft c;
    if (!rp::ReadCornerRaft(bag, rafttamping::CushionDepth(raft) - rp::Thick(bag), c, false)) return nullptr;
    AcDbPolyline *m1 = nullptr, *m2 = nullptr;
    if (!OffsetEdgePair(c.arc1, c.arc2, workFace, m1, m2, c.e1, c.e2, c.e3, c.e4)) return nullptr;
    std::unique_ptr<AcDbPolyline> hold1(m1), hold2(m2);
    AcDbCurve *c1 = m1, *c2 = m2;
    return CCalAlg_Common::CreateSkinBetweenCurves(c1, c2, c.e1, c.e2, c.e3, c.e4, 0.0, 1, 8.0);
}

int CModelViewBase::AdjustMTJ_YTDHStepEdges(CCalEntity* raft, CCalItem*, double workFace, AcDbEntity*& face)
{
    namespace rp = raftparts;
    namespace rt = rafttamping;
    const std::vector<RaftEdge*>* records = rp::Records(raft);
    if (!face || !records) return 0;
    double bottom = 0.0, width = 0.0;
    CCalAlgMethodBase().GetMTJ_BottomInfo(raft, bottom, width);
    CEntityFactory* factory = CEntityFactory::Instance();
    // The face beyond each step edge goes.
    for (const RaftEdge* record : *records) {
        if (!rt::IsStep(record)) continue;
        const double d = 2 * (workFace + width) + 2;
        const CGeBorder outer = OffsetMTJ_Edge(*record, d, 1);
        CGeBorder inner;
        const AcGeVector3d side =
            record->m_vOutDir.length() > 1e-12 ? record->m_vOutDir.normal() : AcGeVector3d(0, 0, 0);
        CCalAlg_Common::CreateBorderWithBulge(inner, outer, -side * d);
        const double z = bottom - 10;
        const AcGePoint3dArray band = {rp::At(outer.GetPointBegin(), z), rp::At(outer.GetPointEnd(), z),
                                       rp::At(inner.GetPointEnd(), z), rp::At(inner.GetPointBegin(), z)};
        const AcGeDoubleArray bulges = {outer.GetBulge(), 0.0, -outer.GetBulge(), 0.0};
        rp::Apply(CEntityFactory::kSubtract, face,
                  rp::Prism(band, bulges, band[0], AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 20)));
        if (!face) return 1;
    }
    // The slope from the foot of each step up to the neighbour's cushion
    // bottom, with the flat strip of the bottom step width before it.
    for (const RaftEdge* record : *records) {
        if (!rt::IsStep(record)) continue;
        CCalEntity* other = record->m_pRelEntity;
        const double neighbour = rp::Bottom(rp::Bag(other)) + rt::CushionDepth(other);
        const double run = rt::Run(*record, bottom - neighbour);
        const CGeBorder far = OffsetMTJ_Edge(*record, record->m_dBottomCD + run, 1);
        const CGeBorder foot = OffsetMTJ_Edge(*record, record->m_dBottomCD, 1);
        const AcGePoint3d p1 = rp::At(far.GetPointBegin(), neighbour), p2 = rp::At(far.GetPointEnd(), neighbour);
        const AcGePoint3d q1 = rp::At(foot.GetPointBegin(), bottom), q2 = rp::At(foot.GetPointEnd(), bottom);
        const AcGePoint3d r1 = rp::At(record->m_Border.GetPointBegin(), bottom),
                          r2 = rp::At(record->m_Border.GetPointEnd(), bottom);
        AcGeVector3d n = rp::PlaneNormal(q1, q2, p2);
        if (n.z < 0) n = -n;
        AcDbEntity* piece = factory->CreateFaceBody({q1, q2, p2, p1}, AcGeDoubleArray(4, 0.0), n);
        if (!piece) continue;
        if (record->m_dBottomCD > rp::kTol) {
            AcDbEntity* strip = factory->CreateFaceBody({q1, q2, r2, r1}, AcGeDoubleArray(4, 0.0), AcGeVector3d::kZAxis);
            if (!strip) {
                delete piece;
                continue;
            }
            rp::Apply(CEntityFactory::kUnion, piece, strip);
        }
        TrimMTJ_EdgeSolid(*record, record->m_dBottomCD + run, piece);
        rp::Apply(CEntityFactory::kUnion, face, piece);
    }
    return 1;
}

AcDbEntity* CModelViewBase::BuildMTJ_YTDHSolid(CCalEntity*, CCalEntity* raft, int)
{
    CCalItem* item = sfearth::LastItem(raft, {rafttamping::kTampingItem});
    if (!item) return nullptr;
    double face = 0.0, slope = 0.0;
    CCalAlgMethodBase().GetWorkFaceAndSlope(raft, item, &face, &slope);
    return CreateMTJ_YTDHSolid(raft, item, face);
}
