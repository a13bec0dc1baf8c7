#include "SolidForge/ModelViewWindowsill.h"

#include <memory>

#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewTiming.h"
#include "ViewBagValues.h"

IMPLEMENT_DYNCREATE(CModelViewWindowsill, CModelView)

CModelViewWindowsill::CModelViewWindowsill() = default;

int CModelViewWindowsill::DoGenModelView(AcDbObjectId, int comId, int)
{
    CModelViewTiming timing("CModelViewWindowsill");
    CComProp* bag = GetPropW();
    double bottom = 0;
    if (!viewbag::Real(bag, "CTDBG", bottom)) return 0;
    AcGeVector3d startDirection;
    viewbag::Vector(bag, "BEGINDIRC", startDirection);
    const AcDbPolyline* path = viewbag::Polyline(bag, "PATH");
    if (!path || path->numVerts() == 0) return 0;

    std::unique_ptr<AcDbPolyline> raised(AcDbPolyline::cast(path->clone()));
    if (!raised) return 0;
    raised->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, bottom)));
    AcGePoint3d start;
    path->getPointAt(0, start);
    start.z = bottom;
    AcDbEntity* solid = CCreate3DEntity::CreateEntity_JM(comId, start, raised.get(), startDirection);
    if (!solid) return 0;
    AddSolid(solid);
    return 1;
}
