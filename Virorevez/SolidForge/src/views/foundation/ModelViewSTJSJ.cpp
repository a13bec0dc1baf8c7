/*
 * Builds the 3D bodies of two component types, told apart by type number: type 510 gets a single
 * prism, while type 511 gets a body per record, with wedges united onto its sloping sides.
 * DoGenModelView creates these main bodies and passes them to AddSolid. Before display,
 * Show3DModelView_SpecCtrl cuts the raft's box out of type 511 bodies, and GetNeedShowIDArr hands
 * out the companion solids kept in m_companions. CreateOffsetPitSolid is also what several of
 * those companions are built from, so a change to its geometry reaches them too.
 */
#include "SolidForge/ModelViewSTJSJ.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "CadGlue/PropVariant.h"
#include "CadGlue/QnLayer.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeLineSeg2d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ProjectCal.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidMaker/EntityFactory.h"
#include "STJSJParts.h"
#include "ViewBagValues.h"

IMPLEMENT_DYNCREATE(CModelViewSTJSJ, CModelView)

namespace modelviewstjsj {

constexpr int kPitType = 510;
constexpr int kWellType = 511;

// Compares the segments in plan only: z is dropped, so edges at different heights can still cross.
bool Crossing(const AcGePoint3d& a0, const AcGePoint3d& a1, const AcGePoint3d& b0, const AcGePoint3d& b1)
{
    const AcGeLineSeg2d a(AcGePoint2d(a0.x, a0.y), AcGePoint2d(a1.x, a1.y));
    const AcGeLineSeg2d b(AcGePoint2d(b0.x, b0.y), AcGePoint2d(b1.x, b1.y));
    AcGePoint2d at;
    return a.intersectWith(b, at);
}

// The wedge that a sloping side adds beyond its base edge, from the paired
// top edge (at height `top`) and base edge (at `bottom`); null where the
// side stands upright.
AcDbEntity* Wedge(const CGeBorder& upper, const CGeBorder& lower, double top, double bottom)
{
    const double height = top - bottom;
    AcGePoint3d t0 = upper.GetPointBegin(), t1 = upper.GetPointEnd();
    AcGePoint3d b0 = lower.GetPointBegin(), b1 = lower.GetPointEnd();
    t0.z = t1.z = top;
    b0.z = b1.z = bottom;
    std::vector<AcGePoint3d> face;
    // Joins each top corner to the base corner of the same index. If the joins cross in plan, t0
    // belongs above b1 rather than b0, and the base corners are taken in the other order to keep
    // the face from crossing itself.
    if (Crossing(t0, b0, t1, b1)) {
        // The paired edges run opposite ways.
        if (std::fabs(t0.distanceTo(b1) - height) <= 0.0001) return nullptr;
        face = {t0, t1, b0, b1};
    } else {
        // An upright side has its corners straight above each other, so their distance equals the
        // height. With height 2, a corner moved out by 1.5 is 2.5 away and the side counts as
        // sloping.
        if (std::fabs(t0.distanceTo(b0) - height) <= 0.0001) return nullptr;
        face = {t0, t1, b1, b0};
    }
    AcGeVector3d normal = (t1 - t0).crossProduct(b0 - t0);
    // Edges without length or corners in one line span no plane, and normalizing a zero vector
    // would fail.
    if (normal.length() <= 0) return nullptr;
    normal.normalize();
    // Catches an upright side that passed the distance test because a sloping neighbour slid its
    // corner along the edge: its face is vertical, so the normal has no z part.
    if (std::fabs(normal.z) < 0.0001) return nullptr;
    return CCalAlg_Common::ExtrudeDownFromPolygon(face, bottom - top);
}

}  // namespace modelviewstjsj

CModelViewSTJSJ::CModelViewSTJSJ() = default;

CModelViewSTJSJ::~CModelViewSTJSJ() { CModelViewSTJSJ::ReleaseSolids(); }

// Gives 0 without an entity, which matches neither type number, so type tests elsewhere need no
// null check.
int CModelViewSTJSJ::ComType() const { return m_pCalEntity ? m_pCalEntity->GetComType() : 0; }

int CModelViewSTJSJ::DoGenModelView(AcDbObjectId, int, int comType)
{
    CCalEntity* entity = GetCalEntity();
    // 1 when a body was handed over, 0 when nothing could be built.
    if (comType == modelviewstjsj::kPitType) {
        AcDbEntity* body = CreatePitBody(entity);
        if (!body) return 0;
        body->setColorIndex(0, true);
        AddSolid(body);
        return 1;
    }
    if (!stjsjparts::WellReady(entity)) return 0;
    auto* loader = dynamic_cast<CComPropSTJSJ*>(entity->GetPropW());
    int handed = 0;
    // A record that yields no body is passed over; one body is enough for the result to be 1.
    for (CComPropSTJSJ::CSTJSJInfo* record : loader->GetSTJSJInfos())
        if (AcDbEntity* body = CreateOffsetPitSolid(entity, 0.0, 0.0, record)) {
            AddSolid(body);
            handed = 1;
        }
    return handed;
}

AcDbEntity* CModelViewSTJSJ::CreatePitBody(CCalEntity* entity)
{
    stjsjparts::PitProfile pit;
    if (!stjsjparts::PitReady(entity) || !stjsjparts::ReadPit(entity, pit)) return nullptr;
    // Without a depth there is no body (and no direction to extrude in).
    return stjsjparts::Extrude(pit.points, pit.bulges, AcGeVector3d(0, 0, pit.depth));
}

// Builds a straight prism on the base outline and unites a wedge onto it for each sloping side. A
// positive a moves every base edge by that amount, and e lowers the bottom. The caller owns the
// returned solid.
AcDbEntity* CModelViewSTJSJ::CreateOffsetPitSolid(CCalEntity* entity, double a, double e,
                                                  CComPropSTJSJ::CSTJSJInfo* record)
{
    namespace mv = modelviewstjsj;
    if (!entity || !record || !record->m_pPoly) return nullptr;
    CComProp* bag = entity->GetPropW();
    double raftTop = 0, raftThick = 0;
    viewbag::Real(bag, "d_MTJdbg", raftTop);
    viewbag::Real(bag, "d_MTJbh", raftThick);
    const double underside = raftTop - raftThick;
    // m_dDepth is an elevation, not a length. With the raft top at -5.0, thickness 0.6, m_dDepth
    // -7.1 and e 0, the underside is -5.6, the bottom -7.1 and the height 1.5.
    const double bottom = record->m_dDepth - e;
    const double height = underside - bottom;

    AcDbPolyline* base = nullptr;
    if (a > 0) {
        CCalAlg_Common::MovePolylineEdges(record->m_pPoly, std::vector<double>(record->m_arrPitches.size(), a), base);
    } else {
        // Works on a copy because baseOwner deletes the polyline at the end, while m_pPoly stays
        // with the record.
        base = CCalAlg_Common::CopyAsClosedPolyline(record->m_pPoly);
    }
    if (!base) return nullptr;
    std::unique_ptr<AcDbPolyline> baseOwner(base);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    stjsjparts::Profile(base, bottom, points, bulges);

    std::vector<double> offsets;
    for (double slope : record->m_arrPitches) {
        // The pitch is an angle in radians from the horizontal: height 1.5 at pi/4 moves the top
        // edge by 1.5, and at pi/2 by practically nothing. A pitch near 0 means no offset, which
        // also avoids dividing by zero.
        double d = std::fabs(slope) > 0.0001 ? height / std::tan(slope) : 0.0;
        // Tiny offsets are dropped so that nearly upright sides become exactly upright: height 1.5
        // at 89 degrees gives about 0.026, which becomes 0.
        if (std::fabs(d) < 0.03) d = 0.0;
        offsets.push_back(d);
    }
    AcDbPolyline* top = nullptr;
    CCalAlg_Common::MovePolylineEdges(base, offsets, top);
    if (!top) return nullptr;
    std::unique_ptr<AcDbPolyline> topOwner(top);

    std::vector<CGeBorder*> upper, lower;
    CCalAlg_Common::MatchParallelBorders(top, base, upper, lower);
    AcDbEntity* prism = stjsjparts::Extrude(points, bulges, AcGeVector3d(0, 0, height));
    CEntityFactory* factory = CEntityFactory::Instance();
    const std::size_t pairs = std::min(upper.size(), lower.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        const CGeBorder up = *upper[i], low = *lower[i];
        // Leaves the loop instead of returning, so that the borders are still deleted below.
        if (!prism) break;
        AcDbEntity* wedge = mv::Wedge(up, low, underside, bottom);
        // A union that fails leaves the prism as it was.
        if (wedge) factory->booleanOper(CEntityFactory::kUnion, prism, wedge, 0, 0.01);
    }
    for (CGeBorder* border : upper) delete border;
    for (CGeBorder* border : lower) delete border;
    if (!prism) return nullptr;
    // Building a body also switches the view's show mode, even when the body is a companion. For
    // type 510 the override turns this into mode 0.
    SetModelViewShowMode(1);
    return prism;
}

// Returns 0 only when there is no raft entity; 1 does not mean that anything was cut. The solid is
// passed by reference because a cut can leave it null.
int CModelViewSTJSJ::SubtractRaftBox(CCalEntity* entity, AcDbEntity*& solid)
{
    auto* loader = entity ? dynamic_cast<CComPropSTJSJ*>(entity->GetPropW()) : nullptr;
    CCalEntity* raft = loader ? loader->GetMTJEntity() : nullptr;
    if (!raft) return 0;
    auto* raftView = dynamic_cast<CModelViewBase*>(raft->GetModelView());
    AcDbEntity* box = raftView ? raftView->GetMTJ_MaxBoxModelView(raft) : nullptr;
    if (box && solid) CEntityFactory::Instance()->checkInterference_booleanOper(CEntityFactory::kSubtract, solid, box, 1, 0.01);
    return 1;
}

int CModelViewSTJSJ::Show3DModelView_SpecCtrl()
{
    if (m_SolidArr_Mode1.empty()) return 1;
    if (ComType() == modelviewstjsj::kWellType) {
        // The reference lets a cut replace or null the stored pointer itself; null slots are then
        // removed before the base class sees the array.
        for (AcDbEntity*& solid : m_SolidArr_Mode1) SubtractRaftBox(GetCalEntity(), solid);
        // A body the box took whole is gone.
        m_SolidArr_Mode1.erase(std::remove(m_SolidArr_Mode1.begin(), m_SolidArr_Mode1.end(), nullptr),
                               m_SolidArr_Mode1.end());
    }
    return CModelView::Show3DModelView_SpecCtrl();
}

void CModelViewSTJSJ::SetModelViewShowMode(int mode)
{
    // Type 510 is pinned to mode 0 whatever is asked for, so GetNeedShowIDArr returns early for
    // it.
    if (ComType() == modelviewstjsj::kPitType) {
        m_nShowMode = 0;
        return;
    }
    CModelView::SetModelViewShowMode(mode);
}

// Moves the companion solids into out, and with them the duty to free them. In mode 0 or for type
// 510 it returns 1 with the maps untouched.
int CModelViewSTJSJ::GetNeedShowIDArr(std::vector<AcDbEntity*>& out)
{
    std::string layer = "QN_3DENT";
    CProjectCal::Instance()->Get3DLayerName(ComType(), layer);
    if (m_nShowMode == 0) return 1;
    if (ComType() == modelviewstjsj::kPitType) return 1;
    AcCmColor byLayer;
    byLayer.setColorMethod(AcDb::kByLayer);
    for (CModeSolidMap::Map* map : {&m_companions.Mode1(), &m_companions.OtherModes()}) {
        for (auto& [key, solid] : *map) {
            if (!solid) continue;
            if (solid->visibility() == AcDb::kInvisible) {
                delete solid;
                continue;
            }
            solid->setColorIndex(0, true);
            QnLayer::SetLayer(solid, layer, byLayer);
            out.push_back(solid);
        }
        // The pointers have been deleted or handed to out by now, so the map must forget them
        // before ReleaseSolids runs. Null entries go as well.
        map->clear();
    }
    return CModelView::GetNeedShowIDArr(out);
}

void CModelViewSTJSJ::ReleaseSolids()
{
    m_companions.Release();
    CModelView::ReleaseSolids();
}
