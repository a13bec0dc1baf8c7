#include "SolidForge/ModelViewTigerWin.h"

#include <cmath>
#include <vector>

#include "Host/AcGeLine3d.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePlane.h"
#include "Host/AcGePoint2d.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidForge/WindowData.h"
#include "SolidMaker/EntityFactory.h"
#include "ViewBagValues.h"
#include "WindowHoleSolids.h"

IMPLEMENT_DYNCREATE(CModelViewTigerWin, CModelView)

namespace tigerwin_cpp {

// The hole's outline in the window plane, vertices (x, z) with their
// bulges, and how far above the roof it is raised (its top offset) so that
// the hole clears the dormer's top. `slope` scales the arched top's bulge,
// the arc being seen on the roof. False for a shape without a hole or sizes
// that give no finite outline.
bool HoleOutline(const CWindowData& d, double slope, double roof, std::vector<AcGePoint2d>& xz,
                 AcGeDoubleArray& bulges, double& top)
{
    const double a = d.a, half = a / 2, zH = d.cxqg + d.H;
    if (!(a > 0)) return false;
    const std::vector<AcGePoint2d> box = {{-half, 0}, {half, 0}, {half, zH}, {-half, zH}};
    switch (d.VectorID) {
    case 60601:
        xz = box;
        bulges = AcGeDoubleArray(4, 0.0);
        top = zH + d.dbh + roof;
        break;
    case 60602:
    case 60603:
    case 60604:
    case 60605:
        xz = {{-half, 0}, {half, 0}, {half, zH}, {0, zH + d.pg}, {-half, zH}};
        bulges = AcGeDoubleArray(5, 0.0);
        top = zH + d.pg + d.dbh * std::sqrt(half * half + d.pg * d.pg) * 2 / a + roof;
        break;
    case 60606:
        xz = {{-half, 0}, {half, 0}, {0, d.H}};
        bulges = AcGeDoubleArray(3, 0.0);
        top = d.H + d.dbh * std::sqrt(half * half + d.H * d.H) * 2 / a + roof;
        break;
    case 60607:
    case 60608: {
        const double rise = std::sqrt(d.R * d.R - a * a / 4);
        xz = box;
        bulges = {0.0, 0.0, -2 * (d.R - rise) / a * slope, 0.0};
        top = zH - rise + d.R + d.dbh + roof;
        break;
    }
    default: return false;
    }
    for (double b : bulges)
        if (!std::isfinite(b)) return false;
    return std::isfinite(top);
}

// The void a dormer opens in the roof: its outline in the window plane
// (`ch` behind the base point) carried along the roof's up-slope onto the
// plane through the base point, raised by the top offset and extruded
// down; then cut to the part behind the dormer's front wall and between
// just above the roof and just below its underside. Null when the roof
// normal has no horizontal or no vertical part (no frame, no slope) or the
// shape has no hole.
AcDbEntity* DormerHole(int comId, const AcGePoint3d& base, const AcGeVector3d& normal, double thickness)
{
    CWindowData d;
    if (!d.GetWindowData(comId)) return nullptr;
    const double run = std::hypot(normal.x, normal.y);
    if (!std::isfinite(run) || !std::isfinite(normal.z) || !(run > 1e-9) || !(std::fabs(normal.z) > 1e-9))
        return nullptr;
    const AcGeVector3d across = normal.crossProduct(AcGeVector3d::kZAxis);
    AcGeVector3d upSlope = across.crossProduct(normal);
    upSlope.z = 0;
    const AcGeVector3d up = upSlope.normal();
    AcGeMatrix3d frame;
    frame.setCoordSystem(base, -across.normal(), up, AcGeVector3d::kZAxis);
    const double slope = normal.z / run;

    std::vector<AcGePoint2d> xz;
    AcGeDoubleArray bulges;
    double top = 0;
    if (!HoleOutline(d, slope, thickness, xz, bulges, top)) return nullptr;

    const AcGePlane roof(base, -normal);
    AcGePoint3dArray points;
    for (const AcGePoint2d& v : xz) {
        const AcGePoint3d p = AcGePoint3d(v.x, d.ch, v.y).transformBy(frame);
        AcGePoint3d onRoof;
        if (!roof.intersectWith(AcGeLine3d(p, up), onRoof)) return nullptr;
        points.push_back(onRoof + AcGeVector3d(0, 0, top));
    }
    // Deep enough to pass the lower cut wherever the outline lies: the
    // roof's underside is thickness / cos(tilt) below its top, plumb.
    const AcGeVector3d unit = normal.normal();
    const double depth = top + (thickness + 0.03) / std::fabs(unit.z) + 2;
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* hole =
        factory->extrude(points, bulges, points[0], AcGeVector3d(0, 0, -1), AcGeVector3d(0, 0, -depth), 1.0, 0.0);
    AcDbEntity* rest = nullptr;
    factory->getSlice(base + up * d.ch, up, hole, 0, rest);
    factory->getSlice(base + AcGeVector3d(0, 0, 1), -normal, hole, 0, rest);
    factory->getSlice(base - unit * (thickness + 0.03) - AcGeVector3d(0, 0, 1), normal, hole, 0, rest);
    return hole;
}

}  // namespace tigerwin_cpp

CModelViewTigerWin::CModelViewTigerWin() = default;

int CModelViewTigerWin::DoGenModelView(AcDbObjectId, int comId, int comType)
{
    CModelViewTiming timing("CModelViewTigerWin");
    CComProp* bag = GetPropW();
    AcGePoint3d base;
    AcGeVector3d direction;
    double thickness = 0;
    if (!viewbag::Point(bag, "PTBASE", base) || !viewbag::Vector(bag, "DIRECTION", direction) ||
        !viewbag::Real(bag, "BH", thickness))
        return 0;
    const AcGePoint3d onRoof = base + direction.normal() * 0.2;
    bool handed = false;
    for (AcDbEntity* solid : CCreate3DEntity::CreateWindowEnt(comType, comId, onRoof, direction))
        if (solid) {
            AddSolid(solid);
            handed = true;
        }
    return windowhole::HandOverHole(CurrentSolids(), handed,
                                    tigerwin_cpp::DormerHole(comId, onRoof, direction, thickness),
                                    windowhole::CurrentHole(m_pHoleSolid_Mode1, m_pHoleSolid));
}

void CModelViewTigerWin::ShowModelViewEntity()
{
    CModelView::ShowModelViewEntity();
    windowhole::HideHoles(m_SolidArr_Mode1, m_pHoleSolid_Mode1, m_SolidArr, m_pHoleSolid);
}

int CModelViewTigerWin::GetNeedShowIDArr(std::vector<AcDbEntity*>& out)
{
    const int result = CModelView::GetNeedShowIDArr(out);
    windowhole::ForgetEmptied(m_SolidArr_Mode1, m_pHoleSolid_Mode1, m_SolidArr, m_pHoleSolid);
    return result;
}

void CModelViewTigerWin::ReleaseSolids()
{
    CModelView::ReleaseSolids();
    windowhole::ForgetEmptied(m_SolidArr_Mode1, m_pHoleSolid_Mode1, m_SolidArr, m_pHoleSolid);
}

void CModelViewTigerWin::SetModelViewColorByBlock(int flag)
{
    windowhole::ColourByBlock(flag, m_SolidArr_Mode1, m_SolidArr);
}
