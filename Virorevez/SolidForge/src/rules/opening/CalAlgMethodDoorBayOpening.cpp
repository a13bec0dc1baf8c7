// Bay window wall opening (item 13): the opening W x H1 in the wall behind
// the bay, through the wall's thickness: its reveal faces for rules 1081
// (jambs and head) and 1082 (all four sides), else its box.
#include <cmath>
#include <string>

#include "SolidForge/CalAlgMethodDoor.h"

#include "BaySteps.h"

namespace sfbayopening {

using namespace sfbaysteps;

// The sheet of the upright outline at y across the wall, swept along +y by
// the thickness.
AcDbEntity* Reveal(const Bay& bay, std::initializer_list<std::pair<double, double>> xz, double y, double depth)
{
    AcGePoint3dArray pts;
    for (const auto& [x, z] : xz) pts.push_back(bay.At(x, y, z));
    return SheetOf(pts, AcGeVector3d::kYAxis, depth);
}

}  // namespace sfbayopening

AcDbEntity* CCalAlgMethodDoor::CreateOutWinOpeningFace(const AcGePoint3d& base, const AcGeVector3d& direction,
                                                       int comId, int rule, CComProp* props)
{
    using namespace sfbayopening;
    Bay bay;
    if (!Load(bay, base, direction, comId, props)) return nullptr;
    const CWindowData& w = bay.w;
    const double W = w.W, H1 = w.H1;
    Owned body;
    std::string formula;
    if (bay.family == BayFamily::kRectangular || bay.family == BayFamily::kTrapezoid) {
        const double q = bay.QH1;
        if (rule == 1081) {
            body.body = Reveal(bay, {{-W / 2, 0}, {-W / 2, H1}, {W / 2, H1}, {W / 2, 0}}, -q, q);
            formula = "(" + Num(W) + "+" + Num(H1) + "*2)*" + Num(q);
        } else if (rule == 1082) {
            body.body = Reveal(bay, {{-W / 2, 0}, {-W / 2, H1}, {W / 2, H1}}, -q, q);
            Join(body, Reveal(bay, {{-W / 2, 0}, {W / 2, 0}, {W / 2, H1}}, -q, q));
        } else {
            body.body = BoxAt(bay, -W / 2, -q, 0, W, q, H1);
        }
    } else if (bay.Corner()) {
        if (!bay.corner.Valid()) return nullptr;
        const baywindow::CornerPlan& c = bay.corner;
        const double q1 = bay.q1, q2 = bay.q2;
        body.body = FaceOf(Plan(bay,
                                {{-bay.DK1, q1}, {-bay.DK1, -q1}, c.K(-q1, -q2), c.M(bay.DK2, -q1, -q2),
                                 c.M(bay.DK2, q1, q2), c.K(q1, q2)},
                                H1),
                           AcGeVector3d::kZAxis);
        if (!body.body) return nullptr;
        if (rule == 1082) Join(body, LiftedCopy(body.body, -H1));
        Join(body, Reveal(bay, {{-bay.DK1, 0}, {-bay.DK1, H1}}, -q1, bay.QH1));
        // Wall 2's jamb is laid out along x and turned onto wall 2.
        AcDbEntity* jamb = Reveal(bay, {{-bay.DK2, 0}, {-bay.DK2, H1}}, -q2, bay.QH2);
        AcGeMatrix3d onWall2;
        onWall2.setToRotation(std::atan2(c.sinA, c.cosA), AcGeVector3d::kZAxis, bay.base);
        if (jamb) jamb->transformBy(onWall2);
        Join(body, jamb);
        const std::string half = Num((bay.QH1 + bay.QH2) / 2);
        if (rule == 1081) formula = "(" + Num(bay.DK1 + bay.DK2) + "+" + Num(H1) + "*2)*" + half;
        if (rule == 1082) formula = "(" + Num(bay.DK1 + bay.DK2) + "+" + Num(H1) + ")*2*" + half;
    }
    if (!body.body) return nullptr;
    if (!formula.empty()) SetCalFormula(formula);
    body.body->transformBy(bay.turn);
    double volume = 0.0, area = 0.0;
    Measure(body.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    return body.Release();
}
