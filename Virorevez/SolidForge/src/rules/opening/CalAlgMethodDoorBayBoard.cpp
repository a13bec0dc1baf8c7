// Bay window boards (items 2, 3, 5-8): the top or bottom board as a solid of
// its thickness, or for m2 the face of its outline at the measured level.
// Rules 1073-1075 take the board between the wall line and the glass line,
// 1074 with the piece in the wall opening; other rules the whole board.
#include <cmath>
#include <vector>

#include "SolidForge/CalPubFun.h"
#include "SolidForge/CalAlgMethodDoor.h"

#include "BaySteps.h"

namespace sfbayboard {

using namespace sfbaysteps;

// The board outline in plan (trapezoids and corners); false when it cannot
// be formed.
bool BoardOutline(const Bay& bay, bool inner, std::vector<PlanPoint>& out)
{
    const CWindowData& w = bay.w;
    const double a = w.a, b = w.b, b1 = w.b1;
    if (bay.family == BayFamily::kTrapezoid) {
        if (w.VectorID == 60405) {
            if (inner) {
                out = {{-a / 2, 0}, {-w.a1 / 2, b}, {w.a1 / 2, b}, {a / 2, 0}};
                return true;
            }
            // How far the board reaches beyond the wall line's ends.
            const double n = (b - 4) * (b + 2 * b1 + 4), da = a - w.a1;
            if (!Divides(n)) return false;
            const double D = std::sqrt((b1 + 4) * (b1 + 4) * da * da + 4 * n * ((b + b1) * (b + b1) + da * da / 4)) *
                             (b1 + 4) / (2 * n);
            if (!std::isfinite(D)) return false;
            out = {{-a / 2 - D, 0}, {-w.a1 / 2, b + b1}, {w.a1 / 2, b + b1}, {a / 2 + D, 0}};
            return true;
        }
        const double sin1 = std::sin(w.ang1), tan1 = std::tan(w.ang1);
        const double sin2 = std::sin(w.ang2), tan2 = std::tan(w.ang2);
        if (!Divides(sin1) || !Divides(tan1) || !Divides(sin2) || !Divides(tan2)) return false;
        if (inner) {
            out = {{-a / 2, 0}, {-a / 2 + b / tan1, b}, {a / 2 - b / tan2, b}, {a / 2, 0}};
        } else {
            const double l = -a / 2 - bay.s1 / sin1, r = a / 2 + bay.s2 / sin2, D = b + b1;
            out = {{l, 0}, {l + D / tan1, D}, {r - D / tan2, D}, {r, 0}};
        }
        return true;
    }
    if (bay.family == BayFamily::kCorner) {
        if (!bay.corner.Valid()) return false;
        const double end = -bay.DK1 - a, q1 = bay.q1;
        if (inner)
            out = {{end, q1}, {end, b + q1}, bay.C(b), bay.E(b, 0), bay.E(0, 0), bay.C(0)};
        else
            out = {{end - bay.s1, q1}, {end - bay.s1, b + b1 + q1}, bay.C(b + b1), bay.E(b + b1, bay.s2),
                   bay.E(0, bay.s2), bay.C(0)};
        return true;
    }
    return false;
}

// The piece of the corner board inside the wall opening.
std::vector<PlanPoint> CornerOpeningPiece(const Bay& bay)
{
    const baywindow::CornerPlan& c = bay.corner;
    return {{-bay.DK1, bay.q1}, {-bay.DK1, -bay.q1}, c.K(-bay.q1, -bay.q2), c.M(bay.DK2, -bay.q1, -bay.q2),
            c.M(bay.DK2, bay.q1, bay.q2), c.K(bay.q1, bay.q2)};
}

// A board part: its face at z (m2) or its solid of the thickness.
AcDbEntity* Part(const Bay& bay, const std::vector<PlanPoint>& outline, double z, double T, bool face)
{
    const AcGePoint3dArray pts = Plan(bay, outline, z);
    if (pts.empty()) return nullptr;
    return face ? FaceOf(pts, AcGeVector3d::kZAxis) : PrismOf(pts, T);
}

// A rectangle from the local corner: its face swept across y, or its box.
AcDbEntity* Rectangle(const Bay& bay, double x, double y, double z, double dx, double dy, double T, bool face)
{
    if (!face) return BoxAt(bay, x, y, z, dx, dy, T);
    return SheetOf(Plan(bay, {{x, y}, {x + dx, y}}, z), AcGeVector3d::kYAxis, dy);
}

}  // namespace sfbayboard

AcDbEntity* CCalAlgMethodDoor::CreateOutWinBoard(int rule, const AcGePoint3d& base, const AcGeVector3d& direction,
                                                 int comId, CComProp* props, int itemNumber,
                                                 const std::string& unit)
{
    using namespace sfbayboard;
    Bay bay;
    if (!Load(bay, base, direction, comId, props)) return nullptr;
    const CWindowData& w = bay.w;
    const double T = itemNumber == 3 ? w.h1 : w.h2;
    const bool face = unit == "m2";
    const bool inner = rule >= 1073 && rule <= 1075;

    Owned board;
    if (bay.family == BayFamily::kRectangular) {
        const double x0 = inner ? -w.a / 2 : -w.a / 2 - bay.s1;
        const double width = inner ? w.a : w.a + bay.s1 + bay.s2, depth = inner ? w.b : w.b + w.b1;
        board.body = Rectangle(bay, x0, 0, itemNumber == 2 ? w.H : -w.h1, width, depth, T, face);
    } else {
        std::vector<PlanPoint> outline;
        if (!BoardOutline(bay, inner, outline)) return nullptr;
        board.body = Part(bay, outline, -w.h1, T, face);
        if (itemNumber == 2) Lift(board.body, w.H + w.h1);
    }
    if (!board.body) return nullptr;

    if (rule == 1074) {
        AcDbEntity* piece = nullptr;
        if (bay.Corner())
            piece = Part(bay, CornerOpeningPiece(bay), -w.h1, T, face);
        else
            piece = Rectangle(bay, -w.W / 2, -bay.QH1, -w.h1, w.W, bay.QH1, T, face);
        // The piece in the wall opening lies at the level of its board.
        if (itemNumber == 2) Lift(piece, w.H + w.h1);
        Join(board, piece);
    }
    switch (itemNumber) {
    case 5: Lift(board.body, w.H + w.h1 + w.h2); break;
    case 6: Lift(board.body, w.H + w.h1); break;
    case 7: Lift(board.body, w.h1); break;
    default: break;
    }
    board.body->transformBy(bay.turn);
    double volume = 0.0, area = 0.0;
    Measure(board.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    if (unit == "m3" && Divides(T)) SetCalFormula(CalPubFun::FactorText(volume / T / 1000000.0, Num(T)) + "*" + Num(T));
    return board.Release();
}
