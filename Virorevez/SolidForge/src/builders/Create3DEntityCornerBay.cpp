// The corner bay window: boards and glazing that run along two walls and
// meet over the corner between them.
#include <cmath>

#include "BayWindowParts.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/WindowData.h"

namespace cornerbay_cpp {

using baywindow::PlanPoint;

// Plan points in the bay frame at a distance d from the wall centre lines
// and a length s along a leg from the corner; both walls count as equally
// thick.
struct CornerLegs {
    baywindow::CornerPlan plan;

    PlanPoint Leg1(double d, double s) const { return {-s, d}; }
    PlanPoint Leg2(double d, double s) const { return plan.M(s, d, d); }
    // Where the two parallels at distance d meet.
    PlanPoint Corner(double d) const { return plan.K(d, d); }
};

}  // namespace cornerbay_cpp

std::vector<AcDbEntity*> CCreate3DEntity::CreateZJPC(AcGePoint3d basePoint, AcGeVector3d direction,
                                                     double cornerAngle, double wallThickness, double width1,
                                                     double width2, int comId)
{
    using namespace baywindow;
    CWindowData data;
    if (!data.GetWindowData(comId)) return {};
    // Only a corner strictly between 0 and pi has two legs that meet in front.
    if (!std::isfinite(cornerAngle) || CCalAlg_Common::CompareWithPrecision(cornerAngle, 0, 6) != 1 ||
        CCalAlg_Common::CompareWithPrecision(cornerAngle, M_PI, 6) != -1)
        return {};
    CBayParts parts(basePoint, direction);
    if (!parts.Placed()) return {};

    const cornerbay_cpp::CornerLegs legs{baywindow::CornerPlan(cornerAngle)};
    const double oL = Overhang(data.t1, data.b1), oR = Overhang(data.t2, data.b1);
    const double q = wallThickness / 2, E = q + data.b + data.b1;
    const double gOut = q + data.b + kHalfPane, gIn = q + data.b - kHalfPane;
    const double end1 = width1 + data.a, end2 = width2 + data.a, H = data.H;

    const std::vector<PlanPoint> board = {legs.Leg1(q, end1 + oL), legs.Leg1(E, end1 + oL), legs.Corner(E),
                                          legs.Leg2(E, end2 + oR), legs.Leg2(q, end2 + oR), legs.Corner(q)};
    parts.Finish(parts.Prism(board, -data.h1, data.h1), kBoardColour);
    parts.Finish(parts.Prism(board, H, data.h2), kBoardColour);
    // The glazing's end on leg 2 is not square: its outer face runs on by
    // half a pane, its inner face stops half a pane short.
    parts.Glaze(parts.Prism({legs.Leg1(gIn, end1), legs.Leg1(gOut, end1), legs.Corner(gOut),
                             legs.Leg2(gOut, end2 + kHalfPane), legs.Leg2(gIn, end2 - kHalfPane), legs.Corner(gIn)},
                            0, H));

    if (Glazed(data.t1))
        parts.Glaze(parts.Prism({legs.Leg1(q, end1 - kHalfPane), legs.Leg1(q, end1 + kHalfPane),
                                 legs.Leg1(gOut, end1 + kHalfPane), legs.Leg1(gOut, end1 - kHalfPane)},
                                0, H));
    else if (SolidSide(data.t1))
        parts.Finish(parts.Prism({legs.Leg1(q, end1), legs.Leg1(q, end1 + oL), legs.Leg1(E, end1 + oL),
                                  legs.Leg1(E, end1)},
                                 0, H),
                     kBoardColour);

    if (Glazed(data.t2))
        parts.Glaze(parts.Prism({legs.Leg2(gOut, end2 + kHalfPane), legs.Leg2(q, end2 + kHalfPane),
                                 legs.Leg2(q, end2 - kHalfPane), legs.Leg2(gOut, end2 - kHalfPane)},
                                0, H));
    else if (SolidSide(data.t2))
        parts.Finish(parts.Prism({legs.Leg2(E, end2 + oR), legs.Leg2(q, end2 + oR), legs.Leg2(q, end2),
                                  legs.Leg2(E, end2)},
                                 0, H),
                     kBoardColour);
    return parts.Take();
}
