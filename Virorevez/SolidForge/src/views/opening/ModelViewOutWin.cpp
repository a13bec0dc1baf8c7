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
    bool handed = false;
    for (AcDbEntity* solid : bodies) {
        if (!solid) continue;
        solid->transformBy(lift);
        AddSolid(solid);
        handed = true;
    }

    AcDbEntity* hole = nullptr;
    CWindowData data;
    AcDbPolyline* outline = viewbag::Polyline(bag, "PLYPCHOLE");
    if (outline && data.GetWindowData(comId)) {
        hole = CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, data.H1));
        if (hole) hole->transformBy(lift);
    }
    return windowhole::HandOverHole(CurrentSolids(), handed, hole,
                                    windowhole::CurrentHole(m_pHoleSolid_Mode1, m_pHoleSolid));
}

void CModelViewOutWin::ShowModelViewEntity()
{
    CModelView::ShowModelViewEntity();
    windowhole::HideHoles(m_SolidArr_Mode1, m_pHoleSolid_Mode1, m_SolidArr, m_pHoleSolid);
}

int CModelViewOutWin::GetNeedShowIDArr(std::vector<AcDbEntity*>& out)
{
    const int result = CModelView::GetNeedShowIDArr(out);
    windowhole::ForgetEmptied(m_SolidArr_Mode1, m_pHoleSolid_Mode1, m_SolidArr, m_pHoleSolid);
    return result;
}

void CModelViewOutWin::ReleaseSolids()
{
    CModelView::ReleaseSolids();
    windowhole::ForgetEmptied(m_SolidArr_Mode1, m_pHoleSolid_Mode1, m_SolidArr, m_pHoleSolid);
}

void CModelViewOutWin::SetModelViewColorByBlock(int flag)
{
    windowhole::ColourByBlock(flag, m_SolidArr_Mode1, m_SolidArr);
}

AcDbEntity* CModelViewOutWin::GetHoleSolid() { return windowhole::CurrentHole(m_pHoleSolid_Mode1, m_pHoleSolid); }
