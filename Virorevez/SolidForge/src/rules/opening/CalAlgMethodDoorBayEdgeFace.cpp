// Bay window board edge faces (item 9): the edge faces of both boards along
// their free sides, with the strip of width x1 next to those edges on the
// top of the bottom board and under the top board, as one sheet.
#include <cmath>
#include <string>
#include <vector>

#include "SolidForge/CalAlgMethodDoor.h"

#include "BaySteps.h"

namespace sfbayedge {

using namespace sfbaysteps;

// Traces two plan lines for the window's shape and turns them into one joined sheet.
// CreateOutWinBoardEdgeFace loads the bay and lets Rectangular, Trapezoid or Corner fill an
// EdgePlan. It sweeps the open line upwards into the edges of both boards and lays the closed line
// as a flat face at two levels. The outlines stay in the bay's own axes until the joined sheet has
// been measured, and only then is it turned. The formula text comes from ParameterFormula where
// that gives one, otherwise from the measured area.
struct EdgePlan {
    std::vector<PlanPoint> strip;  // closed, at level 0
    std::vector<PlanPoint> edge;   // open, at level -h1
};

bool Rectangular(const Bay& bay, EdgePlan& p)
{
    const CWindowData& w = bay.w;
    const double a = w.a, b1 = w.b1, x1 = w.x1, D = w.b + w.b1;
    // With a 2000, b 600, b1 100 and x1 60, D is 700 and the outline runs from -1100 to 1100. Case
    // 0 is then a U of width 60 with an area of 2200*700 - 2080*640 = 208800.
    const double L = -a / 2 - b1, R = a / 2 + b1;
    // Case 0 carries the strip along both sides and the front, case 1 along the front and right,
    // case 2 along the left and front, and the default along the front alone. Trapezoid and Corner
    // use the same cases, so a change here has to be made in all three.
    switch (bay.f) {
    case 0:
        p.strip = {{L, 0}, {L + x1, 0}, {L + x1, D - x1}, {R - x1, D - x1}, {R - x1, 0}, {R, 0}, {R, D}, {L, D}};
        break;
    case 1: p.strip = {{-a / 2, D - x1}, {R - x1, D - x1}, {R - x1, 0}, {R, 0}, {R, D}, {-a / 2, D}}; break;
    case 2: p.strip = {{L, 0}, {L + x1, 0}, {L + x1, D - x1}, {a / 2, D - x1}, {a / 2, D}, {L, D}}; break;
    default: p.strip = {{-a / 2, D - x1}, {a / 2, D - x1}, {a / 2, D}, {-a / 2, D}}; break;
    }
    // The edge line goes round left, front and right in every case; only the strip is shortened by
    // the switch.
    p.edge = {{a / 2 + bay.s2, 0}, {a / 2 + bay.s2, D}, {-a / 2 - bay.s1, D}, {-a / 2 - bay.s1, 0}};
    return true;
}

bool Trapezoid(const Bay& bay, EdgePlan& p)
{
    const CWindowData& w = bay.w;
    const double a = w.a, a1 = w.a1, b = w.b, b1 = w.b1, x1 = w.x1, D = b + b1, s1 = bay.s1, s2 = bay.s2;
    const bool widths = w.VectorID == 60405;
    if (widths) {
        // The slant of the symmetric trapezoid comes from its widths.
        if (!Divides(b)) return false;
        // Ls is the length of the slanted side and o its shift in x over the whole depth D. A
        // distance square to the side grows by Ls / b when measured along x. With a 2800, a1 2000
        // and b 300, g is 400 and Ls 500, so b1 60 gives e 100, and D 360 gives o 480.
        const double g = (a - a1) / 2, Ls = std::sqrt(g * g + b * b), o = g * D / b;
        const double e = bay.f == 0 ? b1 * Ls / b : 0.0, ex = x1 * Ls / b;
        if (bay.f == 0)
            p.strip = {{-a / 2 - e, 0},       {-a / 2 - e + o, D}, {a / 2 + e - o, D},        {a / 2 + e, 0},
                       {a / 2 + e - ex, 0},   {a1 / 2, D - x1},    {-a1 / 2, D - x1},         {-a / 2 - e + ex, 0}};
        p.edge = {{-a / 2 - e, 0}, {-a / 2 - e + o, D}, {a / 2 + e - o, D}, {a / 2 + e, 0}};
        // Otherwise the strip is still to be formed from the angles below, so ang1 and ang2 must
        // be usable even for 60405. The edge line already set from the widths is kept.
        if (bay.f == 0) return true;
    }
    const double sin1 = std::sin(w.ang1), tan1 = std::tan(w.ang1), sin2 = std::sin(w.ang2), tan2 = std::tan(w.ang2);
    if (!Divides(sin1) || !Divides(tan1) || !Divides(sin2) || !Divides(tan2)) return false;
    // Moving a slanted side outwards by s1 shifts its foot by s1 / sin1 along x. With a 2000, an
    // angle of 30 degrees, s1 100 and x1 40, l0 is -1200 and li is -1120. Those 80 along x are the
    // strip's 40 measured square to the side.
    const double l0 = -a / 2 - s1 / sin1, r0 = a / 2 + s2 / sin2;
    const double li = -a / 2 - (s1 - x1) / sin1, ri = a / 2 + (s2 - x1) / sin2;
    switch (bay.f) {
    case 0:
        p.strip = {{l0, 0},
                   {l0 + D / tan1, D},
                   {r0 - D / tan2, D},
                   {r0, 0},
                   {ri, 0},
                   {ri - (D - x1) / tan2, D - x1},
                   {li + (D - x1) / tan1, D - x1},
                   {li, 0}};
        break;
    case 1:
        p.strip = {{-a / 2 + D / tan1, D},     {r0 - D / tan2, D}, {r0, 0}, {ri, 0}, {ri - (D - x1) / tan2, D - x1},
                   {-a / 2 + (D - x1) / tan1, D - x1}};
        break;
    case 2:
        p.strip = {{l0, 0},
                   {l0 + D / tan1, D},
                   {a / 2 - D / tan2, D},
                   {a / 2 - (D - x1) / tan2, D - x1},
                   {li + (D - x1) / tan1, D - x1},
                   {li, 0}};
        break;
    default:
        p.strip = {{-a / 2 + D / tan1, D},
                   {a / 2 - D / tan2, D},
                   {a / 2 - (D - x1) / tan2, D - x1},
                   {-a / 2 + (D - x1) / tan1, D - x1}};
        break;
    }
    if (!widths) p.edge = {{l0, 0}, {l0 + D / tan1, D}, {r0 - D / tan2, D}, {r0, 0}};
    return true;
}

// The strip runs out along the outer line through kOut and back along the inner line through kIn,
// so the outline closes without crossing itself. Depths start at q1 and q2 here, not at 0 as in
// the other shapes.
bool Corner(const Bay& bay, EdgePlan& p)
{
    if (!bay.corner.Valid()) return false;
    const baywindow::CornerPlan& c = bay.corner;
    const CWindowData& w = bay.w;
    const double a = w.a, x1 = w.x1, D = w.b + w.b1, q1 = bay.q1, q2 = bay.q2, s1 = bay.s1, s2 = bay.s2;
    const double end = -bay.DK1 - a;
    const PlanPoint kOut = c.K(q1 + D, q2 + D), kIn = c.K(q1 + D - x1, q2 + D - x1);
    // This run already includes s2, so the cases without a strip on the second leg's end use a +
    // DK2 instead. On the first leg, end leaves s1 out and the points add it where needed.
    const double run = a + s2 + bay.DK2;
    switch (bay.f) {
    case 0:
        p.strip = {{end - s1, q1},
                   {end - s1, q1 + D},
                   kOut,
                   c.M(run, q1 + D, q2 + D),
                   c.M(run, q1, q2),
                   c.M(run - x1, q1, q2),
                   c.M(run - x1, q1 + D - x1, q2 + D - x1),
                   kIn,
                   {end - s1 + x1, q1 + D - x1},
                   {end - s1 + x1, q1}};
        break;
    case 1:
        p.strip = {{end, q1 + D},
                   kOut,
                   c.M(run, q1 + D, q2 + D),
                   c.M(run, q1, q2),
                   c.M(run - x1, q1, q2),
                   c.M(run - x1, q1 + D - x1, q2 + D - x1),
                   kIn,
                   {end, q1 + D - x1}};
        break;
    case 2:
        p.strip = {{end - s1, q1},
                   {end - s1, q1 + D},
                   kOut,
                   c.M(a + bay.DK2, q1 + D, q2 + D),
                   c.M(a + bay.DK2, q1 + D - x1, q2 + D - x1),
                   kIn,
                   {end - s1 + x1, q1 + D - x1},
                   {end - s1 + x1, q1}};
        break;
    default:
        p.strip = {{end, q1 + D},
                   kOut,
                   c.M(a + bay.DK2, q1 + D, q2 + D),
                   c.M(a + bay.DK2, q1 + D - x1, q2 + D - x1),
                   kIn,
                   {end, q1 + D - x1}};
        break;
    }
    p.edge = {{end - s1, q1}, {end - s1, q1 + D}, kOut, c.M(run, q1 + D, q2 + D), c.M(run, q1, q2)};
    return true;
}

// The parameter formula of the slanted trapezoids 60406-60408; empty for the
// other shapes, which take the formula from the area.
std::string ParameterFormula(const Bay& bay)
{
    // The divisions below are unchecked and rely on Trapezoid having refused unusable angles, so
    // this must be called after the plan is formed.
    const CWindowData& w = bay.w;
    const int id = w.VectorID;
    if (id < 60406 || id > 60408) return {};
    const double sin1 = std::sin(w.ang1), tan1 = std::tan(w.ang1), sin2 = std::sin(w.ang2), tan2 = std::tan(w.ang2);
    const double D = w.b + w.b1, x1 = w.x1;
    // P is the length of the edge line: both slanted sides plus the front. Q is the length of the
    // front strip at its middle, at depth D - x1 / 2, and L2 adds the one side that has a strip,
    // if there is one. At right angles with a 2000, D 600 and s1 and s2 100, P is 3400 and, for
    // 60406, L2 is 2600. With h1 and h2 100 and x1 50 the text then amounts to 200*3400 +
    // 50*2*2600 = 940000.
    const double P = D / sin1 + D / sin2 + w.a + bay.s1 / sin1 + bay.s2 / sin2 - (D / tan1 + D / tan2);
    const double Q = w.a - (D / tan1 + D / tan2) + (x1 / tan1 + x1 / tan2) / 2;
    const double L2 = id == 60406 ? Q + D / sin2 : id == 60407 ? Q + D / sin1 : Q;
    return "(" + Num(w.h1) + "+" + Num(w.h2) + ")*" + Num(P) + "+" + Num(x1) + "*2*" + Num(L2);
}

}  // namespace sfbayedge

AcDbEntity* CCalAlgMethodDoor::CreateOutWinBoardEdgeFace(const AcGePoint3d& base, const AcGeVector3d& direction,
                                                         int comId, CComProp* props)
{
    using namespace sfbayedge;
    Bay bay;
    if (!Load(bay, base, direction, comId, props)) return nullptr;
    const CWindowData& w = bay.w;
    EdgePlan plan;
    bool formed = false;
    switch (bay.family) {
    case BayFamily::kRectangular: formed = Rectangular(bay, plan); break;
    case BayFamily::kTrapezoid: formed = Trapezoid(bay, plan); break;
    case BayFamily::kCorner: formed = Corner(bay, plan); break;
    default: break;
    }
    if (!formed) return nullptr;
    std::string formula = ParameterFormula(bay);
    const double across = w.x1 * 2 + w.h1 + w.h2;
    // The area formula divides by the strips' and edges' width.
    if (formula.empty() && !Divides(across)) return nullptr;

    // The line starts at -h1, so a sweep of h1 ends at level 0. The second sweep starts from the
    // same line and needs a lift of H + h1 to run from H to H + h2.
    const AcGePoint3dArray edge = Plan(bay, plan.edge, -w.h1);
    Owned edges(SheetOf(edge, AcGeVector3d::kZAxis, w.h1));
    AcDbEntity* upper = SheetOf(edge, AcGeVector3d::kZAxis, w.h2);
    Lift(upper, w.H + w.h1);
    Join(edges, upper);

    Owned strip(FaceOf(Plan(bay, plan.strip, 0.0), AcGeVector3d::kZAxis));
    // The copy is taken before the edges are joined, otherwise they would be repeated at height H
    // as well.
    Join(strip, LiftedCopy(strip.body, w.H));
    Join(strip, edges.Release());
    if (!strip.body) return nullptr;

    double volume = 0.0, area = 0.0;
    Measure(strip.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    strip.body->transformBy(bay.turn);
    // Halving takes out the doubled area, and dividing by across leaves a mean length. With x1 50
    // and h1 and h2 100, across is 300, so an area of 2040000 gives 3400.
    if (formula.empty())
        formula = "(" + Num(w.x1) + "*2+" + Num(w.h1) + "+" + Num(w.h2) + ")*" + Num(area / across / 2);
    SetCalFormula(formula);
    return strip.Release();
}
