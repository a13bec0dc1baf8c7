#include "SolidForge/ModelViewZhuMao.h"

#include "SolidForge/Create3DEntity.h"
#include "ViewBagValues.h"

IMPLEMENT_DYNCREATE(CModelViewZhuMao, CModelView)

CModelViewZhuMao::CModelViewZhuMao() = default;

int CModelViewZhuMao::DoGenModelView(AcDbObjectId, int comId, int)
{
    CComProp* bag = GetPropW();
    AcGePoint3d insert;
    double angle = 0, top = 0;
    viewbag::Point(bag, "Pt_InsertPt", insert);
    viewbag::Real(bag, "d_RoteAngle", angle);
    viewbag::Real(bag, "d_dDingbg", top);
    insert.z = top;
    AcDbEntity* solid = CCreate3DEntity::CreateEntity_Body(comId, insert, angle);
    if (!solid) return 0;
    AddSolid(solid);
    return 1;
}
