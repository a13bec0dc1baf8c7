#include "SolidForge/ModelViewOutWin.h"

#include <vector>

#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidForge/WindowData.h"
#include "ViewBagValues.h"
#include "WindowHoleSolids.h"

IMPLEMENT_DYNCREATE(CModelViewOutWin, CModelView)

CModelViewOutWin::CModelViewOutWin() = default;

int CModelViewOutWin::DoGenModelView(AcDbObjectId, int comId, int comType)
{
    CModelViewTiming timing("CModelViewOutWin");
    CComProp* bag = GetPropW();
    AcGePoint3d base;
    AcGeVector3d direction;
    double bottom = 0;
    if (!viewbag::Point(bag, "PTBASE", base) || !viewbag::Vector(bag, "DIRECTION", direction) ||
        !viewbag::Real(bag, "BOTTOMBG", bottom))
        return 0;
    const AcGeMatrix3d lift = AcGeMatrix3d::translation(AcGeVector3d(0, 0, bottom));

    std::vector<AcDbEntity*> bodies;
    if (comType == 605) {
        double angle = 0, wall = 0, width1 = 0, width2 = 0;
        if (!viewbag::Real(bag, "PCANGLE", angle) || !viewbag::Real(bag, "QH1", wall) ||
            !viewbag::Real(bag, "DK1", width1) || !viewbag::Real(bag, "DK2", width2))
            return 0;
        bodies = CCreate3DEntity::CreateZJPC(base, -direction, angle, wall, width1, width2, comId);
    } else {
        bodies = CCreate3DEntity::CreateWindowEnt(comType, comId, base, -direction);
    }
    for (AcDbEntity* solid : bodies) {
        if (!solid) continue;
        solid->transformBy(lift);
        AddSolid(solid);
    }

    CWindowData data;
    if (!data.GetWindowData(comId)) return 0;
    AcDbPolyline* outline = viewbag::Polyline(bag, "PLYPCHOLE");
    m_pHoleSolid = outline ? CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, data.H1)) : nullptr;
    if (!m_pHoleSolid) return 0;
    m_pHoleSolid->transformBy(lift);
    AddSolid(m_pHoleSolid);
    return 1;
}

void CModelViewOutWin::ShowModelViewEntity()
{
    CModelView::ShowModelViewEntity();
    windowhole::HideHoles(m_pHoleSolid != nullptr, m_SolidArr_Mode1, m_SolidArr);
}

void CModelViewOutWin::ReleaseSolids() { CModelView::ReleaseSolids(); }

void CModelViewOutWin::SetModelViewColorByBlock(int flag)
{
    windowhole::ColourByBlock(flag, m_SolidArr_Mode1, m_SolidArr);
}
