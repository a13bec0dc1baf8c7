// Bay window side walls (item 4): the walls of the sides thicker than 0 as
// solids from the wall line to the board edge, or for m2 the faces along
// their middles; one formula by the shape.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "SolidForge/CalAlgMethodDoor.h"

#include "BaySteps.h"

namespace sfbaysidewall {

using namespace sfbaysteps;

// One side wall: its footprint (a solid) or its centre line (a face).
struct WallPlan {
    std::vector<PlanPoint> outline;
    bool box = false;  // the footprint is the rectangle outline[0] + size
    double dx = 0, dy = 0;
};

// The left (side 1) or right (side 2) wall; nothing when its angle cannot
// form it.
std::optional<WallPlan> SideWall(const Bay& bay, int side, bool face)
{
    const CWindowData& w = bay.w;
    const double a = w.a, L = w.b + w.b1;
    const double t = side == 1 ? w.t1 : w.t2;
    WallPlan p;
    if (bay.family == BayFamily::kRectangular) {
        const double x = side == 1 ? -a / 2 - t : a / 2;
        if (face) {
            p.outline = {{x + t / 2, 0}, {x + t / 2, L}};
        } else {
            p.outline = {{x, 0}};
            p.box = true;
            p.dx = t;
            p.dy = L;
        }
        return p;
    }
    if (bay.family == BayFamily::kTrapezoid) {
        const double ang = side == 1 ? w.ang1 : w.ang2, sn = std::sin(ang), tn = std::tan(ang);
        if (!Divides(sn) || !Divides(tn)) return std::nullopt;
        // Mirrored for the right side.
        const double m = side == 1 ? 1.0 : -1.0, x = -m * a / 2;
        if (face)
            p.outline = {{x - m * (t / 2) / sn, 0}, {x - m * (t / 2) / sn + m * L / tn, L}};
        else
            p.outline = {{x - m * t / sn, 0}, {x - m * t / sn + m * L / tn, L}, {x + m * L / tn, L}, {x, 0}};
        return p;
    }
    if (bay.family == BayFamily::kCorner) {
        if (!bay.corner.Valid()) return std::nullopt;
        // Both legs are placed with the thickness of wall 1.
        Bay one = bay;
        one.q2 = one.q1;
        const double end = -bay.DK1 - a, q = bay.q1;
        if (side == 1)
            p.outline = face ? std::vector<PlanPoint>{{end - t / 2, q}, {end - t / 2, q + L}}
                             : std::vector<PlanPoint>{{end, q}, {end - t, q}, {end - t, q + L}, {end, q + L}};
        else
            p.outline = face ? std::vector<PlanPoint>{one.E(L, t / 2), one.E(0, t / 2)}
                             : std::vector<PlanPoint>{one.E(L, t), one.E(0, t), one.E(0, 0), one.E(L, 0)};
        return p;
    }
    return std::nullopt;
}

AcDbEntity* Build(const Bay& bay, const WallPlan& p, bool face)
{
    const double H = bay.w.H;
    if (p.box) return BoxAt(bay, p.outline[0].x, p.outline[0].y, 0, p.dx, p.dy, H);
    const AcGePoint3dArray pts = Plan(bay, p.outline, 0.0);
    if (pts.empty()) return nullptr;
    return face ? SheetOf(pts, AcGeVector3d::kZAxis, H) : PrismOf(pts, H);
}

// The formula of the shape; empty for the shapes that write none.
std::string Formula(const Bay& bay, bool face)
{
    const CWindowData& w = bay.w;
    const std::string t1 = Num(w.t1), t2 = Num(w.t2), L = Num(w.b + w.b1), H = Num(w.H);
    const std::string A1 = Degrees(w.ang1), A2 = Degrees(w.ang2);
    const std::string slant1 = "(" + L + "/sin(" + A1 + "))*" + H, slant2 = "(" + L + "/sin(" + A2 + "))*" + H;
    switch (w.VectorID) {
    case 60402:
    case 60502: return face ? L + "*" + H : t1 + "*" + L + "*" + H;
    case 60403:
    case 60503: return face ? L + "*" + H : t2 + "*" + L + "*" + H;
    case 60404:
    case 60504:
        if (!face) return "(" + t1 + "+" + t2 + ")*" + L + "*" + H;
        return bay.left && bay.right ? "2*" + L + "*" + H : L + "*" + H;
    case 60406: return face ? slant1 : t1 + "*" + slant1;
    case 60407: return face ? slant2 : t2 + "*" + slant2;
    case 60408:
        if (!face) return t1 + "*" + slant1 + "+" + t2 + "*" + slant2;
        if (bay.left && bay.right) return slant1 + "+" + slant2;
        return bay.left ? slant1 : slant2;
    default: return {};
    }
}

}  // namespace sfbaysidewall

AcDbEntity* CCalAlgMethodDoor::CreateOutWinSideWall(const AcGePoint3d& base, const AcGeVector3d& direction,
                                                    int comId, CComProp* props, const std::string& unit)
{
    using namespace sfbaysidewall;
    Bay bay;
    if (!Load(bay, base, direction, comId, props)) return nullptr;
    const bool face = unit == "m2";
    Owned walls;
    for (int side : {1, 2}) {
        if (!(side == 1 ? bay.left : bay.right)) continue;
        const std::optional<WallPlan> plan = SideWall(bay, side, face);
        if (!plan) return nullptr;
        Join(walls, Build(bay, *plan, face));
    }
    if (!walls.body) return nullptr;
    SetCalFormula(Formula(bay, face));
    walls.body->transformBy(bay.turn);
    double volume = 0.0, area = 0.0;
    Measure(walls.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    return walls.Release();
}
