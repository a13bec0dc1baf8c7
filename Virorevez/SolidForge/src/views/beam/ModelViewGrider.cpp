// The beam view: the body swept along the (extended) path and cut at the
// haunches, the lintel solid, the display hand-over of the body and the
// companion solids, and the release of the caches.
#include "SolidForge/ModelViewGrider.h"

#include <algorithm>
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidMaker/EntityFactory.h"
#include "CompanionHandOver.h"
#include "EntityModeBag.h"
#include "PolylineVertices.h"
#include "ViewBagValues.h"

IMPLEMENT_DYNCREATE(CModelViewGrider, CModelView)

namespace modelviewgrider {

// Ends closer than this leave the beam without a body.
constexpr double kShortBeam = 0.03;
// The height of a haunch cut when the bag has no "JMHeight".
constexpr double kDefaultHeight = 600.0;
// The lintel shapes whose section is a rectangle as wide as the widest
// parallel beam.
constexpr int kRectLintels[] = {10601, 10611};

// The bag's names of the body: the drawn ones for type 106, those the path
// extension writes for every other type.
struct BodyKeys {
    const char* start;
    const char* end;
    const char* path;
    const char* left;
    const char* right;
    const char* section;
};

BodyKeys KeysFor(int type)
{
    if (type == 106) return {"startpoint", "endpoint", "path", "JMLeftPoint", "JMRightPoint", "JMPath"};
    return {"ExtendsolidStartpoint", "ExtendSolidEndpoint",     "ExtendSolidPath",
            "ExtendSolidJMLeftPoint", "ExtendSolidJMRightPoint", "ExtendSolidJMPath"};
}

double RealOr(CComProp* prop, const char* name, double fallback)
{
    double value = fallback;
    viewbag::Real(prop, name, value);
    return value;
}

// The view's entity and bag, when both are set and the entity's floor has a
// ground elevation: the body and the lintel need one, though not its value.
bool BuildInputs(const CModelView& view, CCalEntity*& entity, CComProp*& prop)
{
    entity = view.GetCalEntity();
    prop = view.GetPropW();
    double elevation = 0.0;
    return entity && prop && CCalAlgMethodGirder().GetFloorElevation(entity, elevation);
}

}  // namespace modelviewgrider

CModelViewGrider::CModelViewGrider() { m_trash.reserve(8); }

CModelViewGrider::~CModelViewGrider() { CModelViewGrider::ReleaseSolids(); }

void CModelViewGrider::FreeTrash()
{
    for (AcDbEntity*& solid : m_trash) {
        delete solid;
        solid = nullptr;
    }
    m_trash.clear();
}

void CModelViewGrider::ClearModelViewTrash()
{
    FreeTrash();
    CModelView::ClearModelViewTrash();
}

void CModelViewGrider::ReleaseSolids()
{
    CModeSolidMap::Release(m_companions.Mode1());
    FreeTrash();
    CModeSolidMap::Release(m_companions.OtherModes());
    CModelView::ReleaseSolids();
}

void CModelViewGrider::ShowModelViewEntity() { CModelView::ShowModelViewEntity(); }

int CModelViewGrider::SetMultiFloor(double height) { return CModelView::SetMultiFloor(height); }

int CModelViewGrider::DoGenModelView(AcDbObjectId, int, int)
{
    CModelViewTiming timing("CModelViewGrider");
    if (CCalEntity* entity = GetCalEntity()) {
        CCalAlgMethodGirder rule;
        rule.CreateNewPathPolyLine(entity);
    }
    AcDbEntity* body = CreateBodySolid();
    if (!body) return 0;
    AddSolid(body);
    return 1;
}

AcDbEntity* CModelViewGrider::CreateBodySolid()
{
    using namespace modelviewgrider;
    CCalEntity* entity = nullptr;
    CComProp* prop = nullptr;
    if (!BuildInputs(*this, entity, prop)) return nullptr;
    CCalAlgMethodGirder rule;

    const int type = entity->GetComType();
    const BodyKeys keys = KeysFor(type);
    const AcGePoint3d S = sfbag::Point(prop, keys.start);
    const AcGePoint3d E = sfbag::Point(prop, keys.end);
    const AcDbPolyline* path = viewbag::Polyline(prop, keys.path);
    const AcDbPolyline* section = viewbag::Polyline(prop, keys.section);
    AcGeVector3d dir;
    if (S.distanceTo(E) < kShortBeam || !path || !section || !viewbag::Vector(prop, "JMDir", dir)) return nullptr;
    if (!(dir.length() > 0.0)) return nullptr;

    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(section, points, bulges);
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* body = factory->extrudeAlongPath(points, bulges, dir.normal(), path);
    if (!body) return nullptr;

    int mode = 0;
    if (const CPropVariant* value = viewbag::Find(prop, "XTFS")) mode = value->GetAsInteger();
    if (mode > 0) {
        const double hL = RealOr(prop, "LeftXTheight", 0.0);
        const double hR = RealOr(prop, "RightXTheight", 0.0);
        const double H = RealOr(prop, "JMHeight", kDefaultHeight);
        const AcGePoint3d L = sfbag::PlanPoint(prop, keys.left, 0.0), R = sfbag::PlanPoint(prop, keys.right, 0.0);
        // Up for a section whose right point lies right of the run S -> E;
        // foundation beams are cut from their bottom, the others from their
        // top.
        AcGeVector3d a = (R - L).crossProduct(E - S);
        if (a.length() > 0.0) a = a.normal();
        const bool foundation = CCalAlgMethodGirder::IsFoundationBeam(type);
        if (!foundation) a = -a;
        const AcGePoint3d s = S + a * hL, e = E + a * hR;
        const AcGePoint3d xl = sfbag::Point(prop, "LeftXTpoint") + a * H;
        const AcGePoint3d xr = sfbag::Point(prop, "RightXTpoint") + a * H;
        const int cut = foundation ? rule.SliceEndsReverse(body, s, e, xl, xr, mode)
                                   : rule.SliceEnds(body, s, e, xl, xr, mode);
        if (!cut) {
            delete body;
            return nullptr;
        }
    }
    body->setColorIndex(0, true);
    return body;
}

AcDbEntity* CModelViewGrider::GetLintelSolid(CCalEntity*)
{
    return m_companions.GetOrBuildKeepNull("m_GuoLiangSolid", [this] { return CreateLintelSolid(); });
}

AcDbEntity* CModelViewGrider::CreateLintelSolid()
{
    using namespace modelviewgrider;
    CCalEntity* entity = nullptr;
    CComProp* prop = nullptr;
    if (!BuildInputs(*this, entity, prop)) return nullptr;
    CCalAlgMethodGirder rule;

    int shape = 0;
    if (const CPropVariant* value = viewbag::Find(prop, CComParmsSet_ParmName::VectorID))
        shape = value->GetAsInteger();
    const AcDbPolyline* path = viewbag::Polyline(prop, "path");
    AcGeVector3d dir;
    if (!path || !viewbag::Vector(prop, "JMDir", dir) || !(dir.length() > 0.0)) return nullptr;
    const AcGeVector3d unitDir = dir.normal();

    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (std::find(std::begin(kRectLintels), std::end(kRectLintels), shape) != std::end(kRectLintels)) {
        double w = 0.0;
        std::vector<CCalEntity*> parallel;
        rule.GetParallelGirders(entity, parallel);
        for (CCalEntity* beam : parallel)
            if (beam) w = std::max(w, RealOr(beam->GetPropW(), "JMWidth", 0.0));
        // Without a parallel beam the rectangle has no width: no lintel.
        if (!(w > 0.0)) return nullptr;
        const double H = RealOr(prop, "JMHeight", 0.0);
        const AcGePoint3d S = sfbag::Point(prop, "startpoint");
        const AcGeVector3d across =
            sfbag::PlanPoint(prop, "JMRightPoint", 0.0) - sfbag::PlanPoint(prop, "JMLeftPoint", 0.0);
        if (!(across.length() > 0.0)) return nullptr;
        const AcGeVector3d v = across.normal();
        AcGeVector3d u = v.crossProduct(unitDir);
        if (u.length() > 0.0) u = u.normal();
        const AcGeVector3d half = v * (w / 2);
        for (const AcGePoint3d& p : {S + half, S - half, S - half + u * H, S + half + u * H}) {
            points.push_back(p);
            bulges.push_back(0.0);
        }
    } else {
        const AcDbPolyline* section = viewbag::Polyline(prop, "JMPath");
        if (!section) return nullptr;
        sfvertices::ReadVertices(section, points, bulges);
    }
    return CEntityFactory::Instance()->extrudeAlongPath(points, bulges, unitDir, path);
}

int CModelViewGrider::GetNeedShowIDArr(std::vector<AcDbEntity*>& out)
{
    CModelView::GetNeedShowIDArr(out);
    if (m_nShowMode == 0) return 1;
    viewshow::HandOverCompanions(m_pCalEntity, m_companions, m_trash, out);
    return 1;
}
