#include "SolidForge/ModelViewStep.h"

#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewTiming.h"

IMPLEMENT_DYNCREATE(CModelViewStep, CModelView)

CModelViewStep::CModelViewStep() = default;

int CModelViewStep::DoGenModelView(AcDbObjectId, int comId, int)
{
    CModelViewTiming timing("CModelViewStep");
    return sfviewstep::BuildAtBottom(*this, comId, &CCreate3DEntity::CreateStep);
}

int sfviewstep::BuildAtBottom(CModelView& view, int comId, PlacedBuilder build)
{
    CComProp* prop = view.GetPropW();
    if (!prop) return 0;
    CPropVariant* value = nullptr;
    if (!prop->GetPropW("BASEPT", value) || !value) return 0;
    const AcGePoint3d base = value->GetAsPoint3d();
    if (!prop->GetPropW("DIRC", value) || !value) return 0;
    const AcGeVector3d direction = value->GetAsVector3d();
    if (!prop->GetPropW("BBG", value) || !value) return 0;
    const double bottom = value->GetAsDouble();

    AcDbEntity* solid = build(comId, base, direction);
    if (!solid) return 0;
    // The base point's level becomes the bottom elevation.
    solid->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, bottom - base.z)));
    if (prop->GetPropW("MATRIX", value) && value) solid->transformBy(value->GetAsMatrix3d());
    view.AddSolid(solid);
    return 1;
}
