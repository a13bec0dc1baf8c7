// Bay window wall face (item 12): the face of the wall that the bay encloses,
// of the bay's width and glass height, less the opening W x H1 into it.
#include <cmath>
#include <string>

#include "SolidForge/CalAlgMethodDoor.h"

#include "BaySteps.h"

namespace sfbaywallface {

using namespace sfbaysteps;

// The face in the upright plane along a wall face: `corner` where the wall
// faces meet, `along` the unit plan direction from there along the wall,
// the opening reaching `opening` from the corner and the bay `end`; the
// normal points out of the wall.
AcDbEntity* WallSheet(const Bay& bay, const PlanPoint& corner, double ax, double ay, double opening, double end,
                      const AcGeVector3d& normal)
{
    const double H = bay.w.H, H1 = bay.w.H1;
    auto at = [&](double s, double z) { return bay.At(corner.x + ax * s, corner.y + ay * s, z); };
    const AcGePoint3dArray pts = {at(end, 0), at(end, H), at(0, H), at(0, H1), at(opening, H1), at(opening, 0)};
    return FaceOf(pts, normal);
}

}  // namespace sfbaywallface

AcDbEntity* CCalAlgMethodDoor::CreateOutWinWallFace(const AcGePoint3d& base, const AcGeVector3d& direction,
                                                    int comId, CComProp* props)
{
    using namespace sfbaywallface;
    Bay bay;
    if (!Load(bay, base, direction, comId, props)) return nullptr;
    const CWindowData& w = bay.w;
    Owned face;
    std::string formula;
    if (bay.family == BayFamily::kRectangular || bay.family == BayFamily::kTrapezoid) {
        // An opening as wide as the bay or wider leaves no wall face.
        if (qncommon::CompareDbl(w.a, w.W) != 1) return nullptr;
        const AcGePoint3dArray pts = {bay.At(-w.a / 2, 0, 0),    bay.At(-w.W / 2, 0, 0), bay.At(-w.W / 2, 0, w.H1),
                                      bay.At(w.W / 2, 0, w.H1),  bay.At(w.W / 2, 0, 0),  bay.At(w.a / 2, 0, 0),
                                      bay.At(w.a / 2, 0, w.H),   bay.At(-w.a / 2, 0, w.H)};
        face.body = FaceOf(pts, AcGeVector3d::kYAxis);
        formula = Num(w.a) + "*" + Num(w.H) + "-" + Num(w.W) + "*" + Num(w.H1);
    } else if (bay.Corner()) {
        if (!bay.corner.Valid()) return nullptr;
        const baywindow::CornerPlan& c = bay.corner;
        const PlanPoint k = c.K(bay.q1, bay.q2);
        // Wall 1 from the corner along -x; wall 2 along (-cos, -sin), each
        // to its own opening width and the bay's end beyond it.
        face.body = WallSheet(bay, k, -1, 0, k.x + bay.DK1, k.x + bay.DK1 + w.a, AcGeVector3d::kYAxis);
        const double run = c.c(bay.q1, bay.q2);
        Join(face, WallSheet(bay, k, -c.cosA, -c.sinA, run + bay.DK2, run + bay.DK2 + w.a,
                             AcGeVector3d(c.sinA, -c.cosA, 0)));
        formula = Num(bay.DK1 + bay.DK2 + bay.QH1 / 2 + bay.QH2 / 2 + w.a * 2) + "*" + Num(w.H) + "-" +
                  Num(bay.DK1 + bay.DK2 + bay.QH1 / 2 + bay.QH2 / 2) + "*" + Num(w.H1);
    }
    if (!face.body) return nullptr;
    SetCalFormula(formula);
    face.body->transformBy(bay.turn);
    double volume = 0.0, area = 0.0;
    Measure(face.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    return face.Release();
}
