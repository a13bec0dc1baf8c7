#include "SolidForge/ModelViewHJD.h"

#include <cmath>

#include "CadGlue/PropVariant.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/EntityMode.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidMaker/EntityFactory.h"

IMPLEMENT_DYNCREATE(CModelViewHJD, CModelView)

CModelViewHJD::CModelViewHJD() = default;

int CModelViewHJD::DoGenModelView(AcDbObjectId, int, int)
{
    CModelViewTiming timing("CModelViewHJD");
    double top = 0, bottom = 0;
    CEntityModeManager::Instance()->GetEntityMostBG(top, bottom);
    if (!(std::fabs(top - bottom) >= 0.03)) return 0;
    CComProp* bag = GetPropW();
    CPropVariant* value = nullptr;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (bag && bag->GetPropW("PTARRAY", value)) points = value->GetAsPoint3dArray();
    if (bag && bag->GetPropW("BULGES", value)) bulges = value->GetAsDoubleArray();
    if (points.empty()) return 0;
    for (AcGePoint3d& p : points) p.z = bottom;
    const AcGeVector3d rise(0, 0, top - bottom);
    AcDbEntity* prism = CEntityFactory::Instance()->extrude(points, bulges, points[0], rise.normal(), rise, 1.0, 0.0);
    if (!prism) return 0;
    AddSolid(prism);
    return 1;
}

void CModelViewHJD::SetModelViewShowMode(int) {}
