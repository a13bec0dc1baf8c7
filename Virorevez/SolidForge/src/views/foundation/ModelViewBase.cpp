// The foundation view: body generation by component type, the type-508
// outline body, the display hand-over and release of the companion caches and
// the trash list; the raft's box and the sump well's cushion prism.
#include "SolidForge/ModelViewBase.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/PropVariant.h"
#include "CmdCore/AreaOprFast.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/EntityMode.h"
#include "SolidForge/MovePolyLineCtl.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/ComPropSTJSJ.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidMaker/EntityFactory.h"
#include "CompanionHandOver.h"
#include "EntityModeBag.h"
#include "PolylineVertices.h"
#include "STJSJParts.h"
#include "StripJoints.h"
#include "ViewBagValues.h"

IMPLEMENT_DYNCREATE(CModelViewBase, CModelView)

namespace modelviewbase {

constexpr int kRaftType = 507;
constexpr int kOutlineType = 508;
constexpr int kPitType = 510;
constexpr int kWellType = 511;

// Plan extents as minimum and maximum x and y; the first outline added sets
// them (without one they stay at the origin).
struct Plan {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool set = false;
    void Add(double xa, double ya, double xb, double yb)
    {
        x0 = set ? std::min(x0, xa) : xa;
        y0 = set ? std::min(y0, ya) : ya;
        x1 = set ? std::max(x1, xb) : xb;
        y1 = set ? std::max(y1, yb) : yb;
        set = true;
    }
    // The outline's extents, grown by the margin on every side.
    void Add(const AcDbPolyline* outline, double margin)
    {
        AcDbExtents ext;
        if (!outline || outline->getGeomExtents(ext) != Acad::eOk) return;
        Add(ext.minPoint().x - margin, ext.minPoint().y - margin, ext.maxPoint().x + margin,
            ext.maxPoint().y + margin);
    }
};

// Widens the plan by the excavation of every well of the sump well entity.
void AddWells(CCalEntity* well, Plan& plan)
{
    try {
        CCalAlgMethodBase rules;
        rules.InitSTJSJ_MTJInfo(well);
    } catch (const CPropException&) {
        return;  // reported by the set-up step; the box is built without it
    }
    auto* loader = dynamic_cast<CComPropSTJSJ*>(well->GetPropW());
    if (!loader) return;
    double face = 0, extend = 0, thick = 0;
    for (CCalItem* item : *well->GetCalItems()) {
        if (!item) continue;
        if (item->GetCalItemID() == 51103) face = std::max(face, stjsjparts::Attr(item, "土方工作面宽度(mm)"));
        if (item->GetCalItemID() == 51105) {
            extend = std::max(extend, stjsjparts::Attr(item, "垫层外伸宽度(mm)"));
            thick += stjsjparts::Attr(item, "垫层厚度(mm)");
        }
    }
    double top = 0, raftThick = 0;
    viewbag::Real(loader, "d_MTJdbg", top);
    viewbag::Real(loader, "d_MTJbh", raftThick);
    const double upper = top - raftThick;
    for (const CComPropSTJSJ::CSTJSJInfo* record : loader->GetSTJSJInfos()) {
        const double bottom = record->m_dDepth - thick;
        double offset = 0;
        for (double pitch : record->m_arrPitches) {
            double d = face + extend;
            if (std::fabs(pitch) > 0.03) d += (upper - bottom) / std::tan(pitch);
            if (std::fabs(d) < 0.03) d = 0;
            offset = std::max(offset, d);
        }
        plan.Add(record->m_pPoly, offset);
    }
}

// The prism of the outline's vertices from `bottom` up by `height`.
AcDbEntity* Prism(const AcDbPolyline& outline, double bottom, double height)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(&outline, points, bulges);
    for (AcGePoint3d& p : points) p.z = bottom;
    if (points.empty()) return nullptr;
    return CEntityFactory::Instance()->extrude(points, bulges, points[0], AcGeVector3d(0, 0, 1),
                                               AcGeVector3d(0, 0, height), 1.0, 0.0);
}

// The outline's points put at the floor's lowest bottom and swept up to its
// highest top along the vertical from the first point; null for no points.
AcDbEntity* OverFloorRange(AcGePoint3dArray& points, const AcGeDoubleArray& bulges)
{
    double top = 0, bottom = 0;
    CEntityModeManager::Instance()->GetEntityMostBG(top, bottom);
    if (points.empty()) return nullptr;
    for (AcGePoint3d& p : points) p.z = bottom;
    const AcGePoint3d foot = points[0];
    std::unique_ptr<AcDbPolyline> path(CQn3DOpr::Instance()->CreatePolyline(
        {foot, AcGePoint3d(foot.x, foot.y, top)}, {0.0}, AcGeVector3d(1, 0, 0), 0));
    if (!path) return nullptr;
    return CEntityFactory::Instance()->extrudeAlongPath(points, bulges, AcGeVector3d(0, 0, 1), path.get());
}

}  // namespace modelviewbase

CModelViewBase::CModelViewBase() { m_trash.reserve(8); }

CModelViewBase::~CModelViewBase() { CModelViewBase::ReleaseSolids(); }

void CModelViewBase::FreeTrash()
{
    for (AcDbEntity*& solid : m_trash) {
        delete solid;
        solid = nullptr;
    }
    m_trash.clear();
}

void CModelViewBase::ClearModelViewTrash()
{
    FreeTrash();
    CModelView::ClearModelViewTrash();
}

void CModelViewBase::ReleaseSolids()
{
    CModeSolidMap::Release(m_solids.Mode1());
    CModeSolidMap::Release(m_solids.OtherModes());
    FreeTrash();
    CModelView::ReleaseSolids();
}

void CModelViewBase::ShowModelViewEntity() { CModelView::ShowModelViewEntity(); }

int CModelViewBase::SetMultiFloor(double height) { return CModelView::SetMultiFloor(height); }

int CModelViewBase::Show3DModelView_SpecCtrl()
{
    if (m_SolidArr_Mode1.empty()) return 1;
    const int type = m_pCalEntity ? m_pCalEntity->GetComType() : 0;
    if (type == 501 || type == 502)
        for (AcDbEntity*& solid : m_SolidArr_Mode1) stripjoints::CloseCorners(m_pCalEntity, solid);
    if (m_pCalEntity && m_pCalEntity->GetComType() == modelviewbase::kRaftType) {
        std::vector<int> pits = {modelviewbase::kPitType};
        // Each body is cut in its own slot: a subtraction that replaces or
        // empties the solid leaves the view holding what it gave back.
        for (std::size_t i = 0; i < m_SolidArr_Mode1.size(); ++i) {
            AcDbEntity* solid = m_SolidArr_Mode1[i];
            if (!solid) continue;
            CCalAlg_Common::ModelViewSubtract_Common(solid, pits, m_pCalEntity);
            m_SolidArr_Mode1[i] = solid;
        }
    }
    return CModelView::Show3DModelView_SpecCtrl();
}

int CModelViewBase::GetNeedShowIDArr(std::vector<AcDbEntity*>& out)
{
    if (m_pCalEntity && m_pCalEntity->GetComType() == modelviewbase::kOutlineType) return 1;
    CModelView::GetNeedShowIDArr(out);
    if (m_nShowMode == 0) return 1;
    viewshow::HandOverCompanions(m_pCalEntity, m_solids, m_trash, out);
    return 1;
}

void CModelViewBase::SetModelViewShowMode(int mode)
{
    if (m_pCalEntity && m_pCalEntity->GetComType() == modelviewbase::kOutlineType) return;
    CModelView::SetModelViewShowMode(mode);
}

int CModelViewBase::DoGenModelView(AcDbObjectId, int comId, int comType)
{
    CModelViewTiming timing("CModelViewBase");
    CCalAlgMethodBase rules;
    CCalEntity* entity = m_pCalEntity;
    int built = 0;
    switch (comType) {
    case 501:
        if (entity) rules.CreateNewPathPolyLine(entity);
        built = DoGenModelView_TTJ501(comId, comType);
        break;
    case 502:
        if (entity) rules.CreateNewPathPolyLine(entity);
        built = DoGenModelView_TTJ502(comId, comType);
        break;
    case 503:
        if (entity) rules.InitProp_Section(entity);
        built = DoGenModelView_DLJ503(comId, comType);
        break;
    case 504:
    case 509:
        if (entity) rules.InitProp_Section(entity);
        built = DoGenModelView_DLJ(comId, comType);
        break;
    case 506:
        built = DoGenModelView_Pile(comId, comType);
        break;
    case 507:
        if (entity) rules.InitMTJ_EdgeRelations(entity);
        built = DoGenModelView_MTJ(comId, comType);
        break;
    case 508:
        // The entry is added even when no body is built (it marks the view
        // generated), but no body is no success.
        built = GetFirstSolid(nullptr, entity) ? 1 : 0;
        break;
    case 512:
        if (entity) rules.InitProp_Placement(entity);
        built = CreateSectionBodySolid(comId, comType);
        break;
    default:
        return 0;
    }
    return built ? 1 : 0;
}

int CModelViewBase::DoGenModelView_TTJ501(int comId, int comType) { return CreateTTJ_BodySolid(comId, comType); }

int CModelViewBase::DoGenModelView_TTJ502(int comId, int comType) { return CreateTTJ_BodySolid(comId, comType); }

int CModelViewBase::DoGenModelView_DLJ503(int comId, int comType)
{
    // The footing is drawn with the sizes of the column standing on it.
    const int column = m_pCalEntity ? sfbag::Integer(m_pCalEntity->GetPropW(), "n_ZComID") : 0;
    CCalAlgMethodBase::CParmInfoSet sizes(column, m_pCalEntity);
    return CreateSectionBodySolid(comId, comType);
}

int CModelViewBase::DoGenModelView_DLJ(int comId, int comType) { return CreateSectionBodySolid(comId, comType); }

int CModelViewBase::DoGenModelView_Pile(int comId, int comType) { return CreateSectionBodySolid(comId, comType); }

AcDbEntity* CModelViewBase::GetFirstSolid(CCalEntity*, CCalEntity* entity)
{
    if (!entity) return nullptr;
    if (IsGenViewCreate()) {
        // None for a component refused since its body was built.
        const std::vector<AcDbEntity*> solids = GetSolidEntity();
        return solids.empty() ? nullptr : solids.front();
    }
    // A component its loader refused has no body, as its view gives no
    // solids: not built on the first call to be withheld on every later one.
    if (viewbag::Find(entity->GetPropW(), kMissingParmsKey)) return nullptr;
    AcDbEntity* body = CreateOutlineSolid(entity);
    AddSolid(body);
    return body;
}

AcDbEntity* CModelViewBase::CreateOutlineSolid(CCalEntity* entity)
{
    const AcDbPolyline* outline = viewbag::Polyline(entity ? entity->GetPropW() : nullptr, "PI_JMPath");
    if (!outline) return nullptr;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(outline, points, bulges);
    return modelviewbase::OverFloorRange(points, bulges);
}

AcDbEntity* CModelViewBase::CreateMTJ_MaxBoxSolid(CCalEntity* raft)
{
    namespace mvb = modelviewbase;
    CComProp* bag = raft ? raft->GetPropW() : nullptr;
    if (!bag) return nullptr;
    std::unique_ptr<std::vector<CCalEntity*>> wells(CCalEntitesManager::Instance()->GetCalEntitys(raft, mvb::kWellType));
    std::vector<AcDbPolyline*> outlines;
    mvb::Plan plan;
    AcDbPolyline* own = viewbag::Polyline(bag, "JMPOLY");
    if (own) {
        outlines.push_back(own);
        plan.Add(own, 0.0);
    }
    plan.set = true;  // without an outline the extents start at the origin
    std::vector<CCalEntity*> related;
    if (CPropVariant* ids = viewbag::Find(bag, "GJRelation"))
        for (const AcDbObjectId& id : ids->GetAsObjectIdArray())
            if (CCalEntity* other = CCalEntitesManager::Instance()->FindEntity(mvb::kRaftType, id))
                if (other != raft) related.push_back(other);
    double z1 = 0, z0 = 0;
    CEntityModeManager::Instance()->GetEntityMostBG(z1, z0);
    if (wells)
        for (CCalEntity* well : *wells)
            if (well) mvb::AddWells(well, plan);
    wells.reset();
    for (CCalEntity* other : related) {
        AcDbPolyline* outline = viewbag::Polyline(other->GetPropW(), "JMPOLY");
        if (!outline) continue;
        outlines.push_back(outline);
        plan.Add(outline, 0.0);
    }

    double z = 0;
    viewbag::Real(bag, "d_jdbg", z);
    AcGePoint3d p1(0, 0, z), p2(0, 1000, z), p3(1000, 0, z);
    viewbag::Point(bag, "Pt_Plane1", p1);
    viewbag::Point(bag, "Pt_Plane2", p2);
    viewbag::Point(bag, "Pt_Plane3", p3);
    AcGeVector3d down = (p2 - p1).crossProduct(p3 - p1);
    if (down.z > 0.03) down = -down;
    AcGePoint3d through = p3;
    viewbag::Point(bag, "Pt_top", through);

    std::vector<CGeArea> areas;
    if (!outlines.empty()) CAreaOprFast().AnalyseAreas_Large(outlines, areas, 0);

    AcDbPolyline rectangle;
    rectangle.addVertexAt(0, AcGePoint2d(plan.x0, plan.y0));
    rectangle.addVertexAt(1, AcGePoint2d(plan.x1, plan.y0));
    rectangle.addVertexAt(2, AcGePoint2d(plan.x1, plan.y1));
    rectangle.addVertexAt(3, AcGePoint2d(plan.x0, plan.y1));
    AcDbEntity* box = mvb::Prism(rectangle, z0, z1 - z0);
    if (!box) return nullptr;
    CEntityFactory* factory = CEntityFactory::Instance();
    for (const CGeArea& area : areas) {
        AcDbPolyline outline;
        area.GetPoly(&outline);
        AcDbEntity* under = mvb::Prism(outline, z0, z1 - z0);
        if (!under) {
            delete box;
            return nullptr;
        }
        AcDbEntity* rest = nullptr;
        factory->getSlice(through, down, under, 0, rest);
        if (!factory->booleanOper(CEntityFactory::kSubtract, box, under, 0, 0.01)) {
            delete box;
            return nullptr;
        }
    }
    return box;
}

AcDbEntity* CModelViewBase::CreateJSJ_DCSolid(CCalEntity* component)
{
    CComProp* bag = component ? component->GetPropW() : nullptr;
    const AcDbPolyline* section = viewbag::Polyline(bag, "PI_JMPath");
    if (!section) return nullptr;
    double width = 0, depth = 0;
    CCalAlgMethodBase rules;
    rules.GetDCWidthDepth(component, width, depth);
    AcDbPolyline* moved = nullptr;
    CMovePolyLineCtl::MoveAllEdges(section, width, &moved);
    if (!moved) return nullptr;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(moved, points, bulges);
    delete moved;
    return modelviewbase::OverFloorRange(points, bulges);
}
