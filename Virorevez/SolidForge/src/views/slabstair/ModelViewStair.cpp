#include "SolidForge/ModelViewStair.h"

#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidForge/TBData.h"

IMPLEMENT_DYNCREATE(CModelViewStair, CModelView)

CModelViewStair::CModelViewStair() = default;

int CModelViewStair::DoGenModelView(AcDbObjectId, int comId, int comType)
{
    CModelViewTiming timing("CModelViewStair");
    CComProp* prop = GetPropW();
    if (!prop) return 0;
    CPropVariant* value = nullptr;
    if (!prop->GetPropW("BASEPT", value) || !value) return 0;
    const AcGePoint3d base = value->GetAsPoint3d();
    if (!prop->GetPropW("rotateAngle", value) || !value) return 0;
    const double angle = value->GetAsDouble();

    AcDbEntity* solid = nullptr;
    if (comType == 403) {
        solid = CCreate3DEntity::CreateStair(comId, base, angle);
        if (solid && prop->GetPropW("MATRIX", value) && value) solid->transformBy(value->GetAsMatrix3d());
    } else if (comType == 408) {
        CTBData data;
        if (data.GetTBData(prop) == 0) return 0;
        solid = CCreate3DEntity::CreateTB(data, base, angle);
        if (solid) {
            const int mirror = prop->GetPropW("bMirror", value) && value ? value->GetAsInteger() : 0;
            const AcGeVector3d perp =
                prop->GetPropW("vctPerpY", value) && value ? value->GetAsVector3d() : AcGeVector3d(0, 0, 0);
            CCalAlg_Common::MirrorEntity(base, perp, mirror, &solid);
        }
    }
    // Nothing built (no stair kind, another type): nothing handed over, 0.
    if (!solid) return 0;
    AddSolid(solid);
    return 1;
}
