#include "SolidForge/ModelViewDoor.h"

#include <cmath>
#include <string>
#include <vector>

#include "BoolFailure.h"
#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CComponentsContainer.h"
#include "QuantCore/CalEntity.h"
#include "ProjectDb/ParmNames.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidForge/ModelViewWindowsill.h"
#include "SolidMaker/EntityFactory.h"
#include "EntityModeBag.h"
#include "ViewBagValues.h"

IMPLEMENT_DYNCREATE(CModelViewDoor, CModelView)

namespace sfdoorview {


// The opening's height: the component's width parameter, as a number.
bool Height(int comId, double& height)
{
    std::string text;
    if (!CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, CComParmsSet_ParmName::Width,
                                               text))
        return false;
    height = viewbag::TextNumber(text);
    return true;
}

// Unites a section solid into the body (the first one becomes the body); a
// failed union frees the body and throws.
void Unite(AcDbEntity*& body, AcDbEntity* sectionSolid)
{
    if (!sectionSolid) return;
    if (!body) {
        body = sectionSolid;
        return;
    }
    sfbool::OperOrThrow(CEntityFactory::kUnion, body, sectionSolid);
}

// Every section extruded by `through` from its plane (base point and
// normal), each moved by `shift`, united into one body.
AcDbEntity* SectionBody(const std::vector<CreateEntityPubFun::CSectioninfo>& sections, const AcGePoint3d& base,
                        const AcGeVector3d& normal, const AcGeVector3d& through, const AcGeVector3d& shift)
{
    AcDbEntity* body = nullptr;
    for (const CreateEntityPubFun::CSectioninfo& s : sections) {
        const AcGeDoubleArray bulges(s.GetBulgeArr().begin(), s.GetBulgeArr().end());
        AcDbEntity* sectionSolid = CEntityFactory::Instance()->extrude(s.GetPtArr(), bulges, base, normal, through, 1.0, 0.0);
        if (sectionSolid) viewbag::Move(sectionSolid, shift);
        Unite(body, sectionSolid);
    }
    return body;
}

// The opening body: `margin` thicker than the host wall, leaning with a
// slanted wall only when `slantedForm` allows it.
AcDbEntity* OpeningBody(CComProp* prop, int comId, double margin, bool slantedForm)
{
    const CPropVariant* bottomValue = sfbag::Value(prop, "BOTTOMBG");
    const CPropVariant* kindValue = sfbag::Value(prop, "DWHTYPE");
    AcGePoint3d base;
    if (!bottomValue || !kindValue || !viewbag::Point(prop, "PTBASE", base)) return nullptr;
    const double bottom = bottomValue->GetAsDouble();
    base.z = bottom;

    if (kindValue->GetAsInteger() == 1) {
        double H = 0;
        CPropVariant* edge = sfbag::Value(prop, "POLYEDGE");
        AcDbPolyline* outline = edge ? edge->GetAsPolyline() : nullptr;
        if (!Height(comId, H) || !outline) return nullptr;
        AcDbEntity* body = CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, H));
        if (body) viewbag::Move(body, AcGeVector3d(0, 0, bottom));
        return body;
    }

    const double bulge = sfbag::Number(prop, "BULGE");
    const double thickness = sfbag::Number(prop, "QH");
    if (CCalAlg_Common::CompareWithPrecision(thickness, 0.0, 6) != 1) return nullptr;
    AcGeVector3d across;
    if (!viewbag::Vector(prop, "VCTJM", across) || !(across.length() > 0.0)) return nullptr;
    const AcGeVector3d T = across.normal() * (thickness + margin);

    if (CCalAlg_Common::CompareWithPrecision(bulge, 0.0, 6) != 0) {
        double H = 0;
        AcGePoint3d a, b;
        if (!Height(comId, H) || !viewbag::Point(prop, "PTBEGIN", a) || !viewbag::Point(prop, "PTEND", b)) return nullptr;
        a.z = bottom;
        b.z = bottom;
        return CCreate3DEntity::CreateWall(bulge, a, b, H, H, thickness + margin, H);
    }

    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    if (slantedForm && sfbag::Integer(prop, "n_nIsXQiang") != 0) {
        AcGePoint3d begin, end;
        AcGeVector3d rise;
        if (!viewbag::Point(prop, "PTBEGIN", begin) || !viewbag::Point(prop, "PTEND", end) || !viewbag::Vector(prop, "vctDir", rise))
            return nullptr;
        // A rise without length or a level one never lifts the opening.
        if (!(rise.length() > 0.0)) return nullptr;
        const double cosA = std::sin(M_PI / 2 - rise.angleTo(AcGeVector3d::kZAxis));
        const AcGeVector3d N = rise.crossProduct(end - begin);
        if (std::fabs(cosA) < 1e-9 || N.isZeroLength()) return nullptr;
        const AcGePoint3d origin(base.x, base.y, 0);
        const AcGeVector3d up = rise.normal();
        CreateEntityPubFun::GetSectionPolyLine(comId, origin, N, up, sections);
        return SectionBody(sections, origin, N.normal(), T, -T / 2 + up * (bottom / cosA));
    }

    CreateEntityPubFun::GetSectionPolyLine(comId, base, across, AcGeVector3d::kZAxis, sections);
    return SectionBody(sections, base, across, T, -T / 2);
}

}  // namespace sfdoorview

CModelViewDoor::CModelViewDoor() = default;

CModelViewDoor::~CModelViewDoor() { CModelViewDoor::ReleaseSolids(); }

int CModelViewDoor::DoGenModelView(AcDbObjectId, int comId, int)
{
    CModelViewTiming timing("CModelViewDoor");
    AcDbEntity* body = sfdoorview::OpeningBody(GetPropW(), comId, 0.0, true);
    if (!body) return 0;
    AddSolid(body);
    return 1;
}

AcDbEntity* CModelViewDoor::GetOpeningSolid(int comId)
{
    return m_openingSolid.GetOrBuild([this, comId] { return CreateOpeningSolid(comId); });
}

AcDbEntity* CModelViewDoor::CreateOpeningSolid(int comId)
{
    return sfdoorview::OpeningBody(GetPropW(), comId, 0.06, false);
}

void CModelViewDoor::ShowModelViewEntity() { CModelView::ShowModelViewEntity(); }

void CModelViewDoor::ReleaseSolids()
{
    m_openingSolid.Release();
    CModelView::ReleaseSolids();
}

AcDbEntity* CModelViewDoor::GetSillSolid(CCalEntity* entity)
{
    CModelView* view = entity ? entity->GetModelView() : nullptr;
    if (!view || !view->IsKindOf(RUNTIME_CLASS(CModelViewWindowsill))) return nullptr;
    const std::vector<AcDbEntity*> solids = view->GetSolidEntity();
    return solids.empty() ? nullptr : solids.front();
}
