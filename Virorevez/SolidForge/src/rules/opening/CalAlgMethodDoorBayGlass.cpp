// Bay window glazing (items 0 and 1 in m2): the front glass and every glazed
// side as one sheet from the top of the bottom board up to the glazing
// height.
#include <cmath>
#include <vector>

#include "SolidForge/CalPubFun.h"
#include "SolidForge/CalAlgMethodDoor.h"

#include "BaySteps.h"

namespace sfbayglass {

using namespace sfbaysteps;

// The glazing lines in plan (the front or corner glass first); false when a
// side angle cannot form them or the shape is none.
bool GlassLines(const Bay& bay, std::vector<std::vector<PlanPoint>>& lines)
{
    const CWindowData& w = bay.w;
    const double a = w.a, b = w.b;
    switch (bay.family) {
    case BayFamily::kRectangular:
        lines.push_back({{-a / 2, b}, {a / 2, b}});
        if (!bay.left) lines.push_back({{-a / 2, 0}, {-a / 2, b}});
        if (!bay.right) lines.push_back({{a / 2, 0}, {a / 2, b}});
        return true;
    case BayFamily::kTrapezoid: {
        double ang1 = w.ang1, ang2 = w.ang2;
        // The symmetric trapezoid is given by its two widths.
        if (w.VectorID == 60405) ang1 = ang2 = std::atan2(b * 2, a - w.a1);
        const double tan1 = std::tan(ang1), tan2 = std::tan(ang2);
        if (!Divides(tan1) || !Divides(tan2)) return false;
        const PlanPoint l{-a / 2 + b / tan1, b}, r{a / 2 - b / tan2, b};
        lines.push_back({l, r});
        if (!bay.left) lines.push_back({{-a / 2, 0}, l});
        if (!bay.right) lines.push_back({{a / 2, 0}, r});
        return true;
    }
    case BayFamily::kCorner: {
        if (!bay.corner.Valid()) return false;
        const double end = -bay.DK1 - a;
        lines.push_back({{end, b + bay.q1}, bay.C(b), bay.E(b, 0)});
        if (!bay.left) lines.push_back({{end, bay.q1}, {end, bay.q1 + b}});
        if (!bay.right) lines.push_back({bay.E(b, 0), bay.E(0, 0)});
        return true;
    }
    default: return false;
    }
}

}  // namespace sfbayglass

AcDbEntity* CCalAlgMethodDoor::CreateOutWinGlassFace(const AcGePoint3d& base, const AcGeVector3d& direction,
                                                     int comId, CComProp* props)
{
    using namespace sfbayglass;
    Bay bay;
    if (!Load(bay, base, direction, comId, props)) return nullptr;
    const double H = bay.w.H;
    // The formula divides by the height.
    if (!Divides(H)) return nullptr;
    std::vector<std::vector<PlanPoint>> lines;
    if (!GlassLines(bay, lines)) {
        if (bay.family == BayFamily::kNone) {
            SetVolume(0.0);
            SetArea(0.0);
            SetCalFormula(Num(0.0) + "*" + Num(H));
        }
        return nullptr;
    }
    Owned glass;
    for (const std::vector<PlanPoint>& line : lines) {
        const AcGePoint3dArray pts = Plan(bay, line, 0.0);
        if (pts.empty()) return nullptr;
        AcDbEntity* sheet = SheetOf(pts, AcGeVector3d::kZAxis, H);
        // Without its front glass the glazing is none.
        if (!glass.body && !sheet) return nullptr;
        Join(glass, sheet);
    }
    glass.body->transformBy(bay.turn);
    double volume = 0.0, area = 0.0;
    Measure(glass.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    SetCalFormula(CalPubFun::FactorText(area / H / 2 / 1000.0, Num(H)) + "*" + Num(H));
    return glass.Release();
}
