#include "SolidForge/ModelViewStep.h"

#include <initializer_list>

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

namespace {

// The first of the keys the bag holds.
CPropVariant* FirstOf(CComProp* prop, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        CPropVariant* value = nullptr;
        if (prop->GetPropW(key, value) && value) return value;
    }
    return nullptr;
}

}  // namespace

int sfviewstep::BuildAtBottom(CModelView& view, int comId, PlacedBuilder build)
{
    CComProp* prop = view.GetPropW();
    if (!prop) return 0;
    // The placement as given, else as the drawn component gives it: the
    // start of its outline, the direction of its first edge and its bottom
    // elevation.
    const CPropVariant* base = FirstOf(prop, {"BASEPT", "PTBASE"});
    const CPropVariant* direction = FirstOf(prop, {"DIRC", "VECT"});
    if (!base || !direction) return 0;
    double bottom = 0.0;
    if (const CPropVariant* value = FirstOf(prop, {"BBG"})) {
        bottom = value->GetAsDouble();
    } else {
        const CPropVariant* levels = FirstOf(prop, {"DiBGARR"});
        const AcGeDoubleArray bottoms = levels ? levels->GetAsDoubleArray() : AcGeDoubleArray();
        if (bottoms.empty()) return 0;
        bottom = bottoms.front();
    }
    const AcGePoint3d at = base->GetAsPoint3d();

    AcDbEntity* solid = build(comId, at, direction->GetAsVector3d());
    if (!solid) return 0;
    // The base point's level becomes the bottom elevation.
    solid->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, bottom - at.z)));
    CPropVariant* value = nullptr;
    if (prop->GetPropW("MATRIX", value) && value) solid->transformBy(value->GetAsMatrix3d());
    view.AddSolid(solid);
    return 1;
}
