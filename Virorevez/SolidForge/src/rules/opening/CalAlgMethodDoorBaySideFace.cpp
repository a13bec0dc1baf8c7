// Bay window side wall faces: the outside of each side wall (item 10: its
// outer face, front edge and the strip x1 of its inner face at the front)
// and its inner face to the glass line (item 11), as sheets of height H.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "SolidForge/CalAlgMethodDoor.h"

#include "BaySteps.h"

namespace sfbaysideface {

using namespace sfbaysteps;

// The outline of one side's face; nothing when its angle cannot form it.
std::optional<std::vector<PlanPoint>> Outline(const Bay& bay, int side, bool outer)
{
    const CWindowData& w = bay.w;
    const double a = w.a, b = w.b, x1 = w.x1, D = w.b + w.b1;
    if (bay.family == BayFamily::kRectangular) {
        const double m = side == 1 ? -1.0 : 1.0, x = m * a / 2, t = side == 1 ? w.t1 : w.t2;
        if (outer) return std::vector<PlanPoint>{{x, D - x1}, {x, D}, {x + m * t, D}, {x + m * t, 0}};
        return std::vector<PlanPoint>{{x, 0}, {x, b}};
    }
    if (bay.family == BayFamily::kTrapezoid) {
        const double ang = side == 1 ? w.ang1 : w.ang2, sn = std::sin(ang), tn = std::tan(ang);
        if (!Divides(sn) || !Divides(tn)) return std::nullopt;
        const double m = side == 1 ? -1.0 : 1.0, x = m * a / 2, t = side == 1 ? w.t1 : w.t2;
        if (outer)
            return std::vector<PlanPoint>{{x - m * (D - x1) / tn, D - x1},
                                          {x - m * D / tn, D},
                                          {x + m * t / sn - m * D / tn, D},
                                          {x + m * t / sn, 0}};
        return std::vector<PlanPoint>{{x, 0}, {x - m * b / tn, b}};
    }
    if (bay.family == BayFamily::kCorner) {
        if (!bay.corner.Valid()) return std::nullopt;
        const baywindow::CornerPlan& c = bay.corner;
        const double q1 = bay.q1, q2 = bay.q2;
        if (side == 1) {
            const double end = -bay.DK1 - a;
            if (outer) return std::vector<PlanPoint>{{end, q1 + D - x1}, {end, q1 + D}, {end - w.t1, q1 + D}, {end - w.t1, q1}};
            return std::vector<PlanPoint>{{end, q1}, {end, q1 + b}};
        }
        const double run = a + bay.DK2;
        if (outer)
            return std::vector<PlanPoint>{c.M(run, q1 + D - x1, q2 + D - x1), c.M(run, q1 + D, q2 + D),
                                          c.M(run + w.t2, q1 + D, q2 + D), c.M(run + w.t2, q1, q2)};
        return std::vector<PlanPoint>{c.M(run, q1 + b, q2 + b), c.M(run, q1, q2)};
    }
    return std::nullopt;
}

std::string Formula(const Bay& bay, bool outer)
{
    const CWindowData& w = bay.w;
    const std::string b = Num(w.b), b1 = Num(w.b1), t1 = Num(w.t1), t2 = Num(w.t2), x1 = Num(w.x1), H = Num(w.H);
    switch (w.VectorID) {
    case 60402:
    case 60502: return outer ? "(" + b + "+" + b1 + "+" + t1 + "+" + x1 + ")*" + H : b + "*" + H;
    case 60403:
    case 60503: return outer ? "(" + b + "+" + b1 + "+" + t2 + "+" + x1 + ")*" + H : b + "*" + H;
    case 60404:
    case 60504:
        if (bay.left && bay.right)
            return outer ? "(" + b + "*2+" + b1 + "*2+" + t1 + "+" + t2 + "+" + x1 + "*2)*" + H : "2*" + b + "*" + H;
        return outer ? "(" + b + "+" + b1 + "+" + t1 + "+" + t2 + "+" + x1 + ")*" + H : b + "*" + H;
    default: return {};
    }
}

}  // namespace sfbaysideface

namespace sfbaysideface {

// Both side face builders: the sheets of the sides whose shape names a wall
// and whose thickness passes the side rule, measured into the rule.
AcDbEntity* SideFaces(CCalAlgRule& rule, const AcGePoint3d& base, const AcGeVector3d& direction, int comId,
                      CComProp* props, bool outer)
{
    Bay bay;
    if (!Load(bay, base, direction, comId, props)) return nullptr;
    Owned faces;
    for (int side : {1, 2}) {
        const bool named = side == 1 ? baywindow::NamesLeftWall(bay.w.VectorID)
                                     : baywindow::NamesRightWall(bay.w.VectorID);
        // A thickness on a side the shape has no wall for is not outlined.
        if (!named || !(side == 1 ? bay.left : bay.right)) continue;
        const auto outline = Outline(bay, side, outer);
        if (!outline) return nullptr;
        const AcGePoint3dArray pts = Plan(bay, *outline, 0.0);
        if (pts.empty()) return nullptr;
        Join(faces, SheetOf(pts, AcGeVector3d::kZAxis, bay.w.H));
    }
    if (!faces.body) return nullptr;
    const std::string formula = Formula(bay, outer);
    if (!formula.empty()) rule.SetCalFormula(formula);
    double volume = 0.0, area = 0.0;
    Measure(faces.body, volume, area);
    rule.SetVolume(volume);
    rule.SetArea(area);
    faces.body->transformBy(bay.turn);
    return faces.Release();
}

}  // namespace sfbaysideface

AcDbEntity* CCalAlgMethodDoor::CreateOutWinSideOuterFace(const AcGePoint3d& base, const AcGeVector3d& direction,
                                                         int comId, CComProp* props)
{
    return sfbaysideface::SideFaces(*this, base, direction, comId, props, true);
}

AcDbEntity* CCalAlgMethodDoor::CreateOutWinSideInnerFace(const AcGePoint3d& base, const AcGeVector3d& direction,
                                                         int comId, CComProp* props)
{
    return sfbaysideface::SideFaces(*this, base, direction, comId, props, false);
}
