// The helix stair: wedge treads winding clockwise about a vertical axis.
#include <cmath>
#include <initializer_list>

#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "SolidMaker/EntityFactory.h"
#include "StairParts.h"

namespace sfhelix {

const AcGeVector3d kUp(0, 0, 1);

}  // namespace sfhelix

AcDbEntity* CCreate3DEntity::CreateHelixStair(AcGePoint3d P, double angle, CStairData d)
{
    using namespace sfhelix;
    using stairparts::Extrude;
    using stairparts::Transform;
    using stairparts::UniteInto;
    // Without two steps there is no tread; the step angle divides by the
    // walking line's radius.
    if (d.N1 < 2 || !(d.R > 0) || !(d.R + d.D1 / 2 > 0) || !std::isfinite(d.JD)) return nullptr;
    CEntityFactory* f = CEntityFactory::Instance();

    // 1. The axis lies R away from P in the plan direction JD - 90 degrees,
    //    JD taken down by whole turns until it is not above 0.
    double J = d.JD;
    if (J > 0) J -= 360.0 * std::floor(J / 360.0);
    while (CCalAlg_Common::CompareWithPrecision(J, 0, 6) == 1) J -= 360;
    AcGePoint3d C;
    CCalAlg_Common::GetPointOnCircle(d.R, P, J - 90, C);
    const AcGeVector3d u = (P - C).normal();
    const double theta = d.tbk1 / (d.R + d.D1 / 2);
    auto rot = [&](int k) { return AcGeMatrix3d::rotation(-k * theta, kUp, C); };
    const AcGeVector3d h(0, 0, d.tbg1);
    auto turned = [&](AcGePoint3d p) { return p.transformBy(rot(1)); };

    // 2. The first tread, its curved edges as chords.
    const AcGePoint3d T0 = P, T1 = C + (d.R + d.D1) * u;
    const AcGePoint3d T2 = turned(T1), T3 = turned(T0);
    AcDbEntity* S = Extrude({T0, T1, T2, T3}, kUp, h);
    if (!S) return nullptr;

    // 3-4. Two slab pieces under the tread, tbh1 thick square to their faces.
    const AcGeVector3d n1 = ((d.R + d.D1) * u).crossProduct(T2 + h - T1).normal() * d.tbh1;
    AcDbEntity* slab1 = Extrude({T0, T1, T2 + h}, n1, n1);
    const AcGeVector3d n2 = (T2 - T3).crossProduct(T3 + h - T0).normal() * d.tbh1;
    AcDbEntity* slab2 = f->extrude({T3 + h, T0, T2 + h}, AcGeDoubleArray(3, 0.0), T0, n2, n2, 1, 0);

    // 5-6. The inner and outer handrails, 50 by 50.
    auto handrail = [&](double r) {
        const AcGeVector3d lift(0, 0, d.tbg1 + d.lhg - 50);
        const AcGePoint3d A0 = C + r * u + lift, A1 = C + (r + 50) * u + lift;
        const AcGePoint3d A2 = turned(A1) + h, A3 = turned(A0) + h;
        const AcGeVector3d g = ((r + 50) * u).crossProduct(-(A2 - A1)).normal() * 50;
        return Extrude({A0, A1, A2, A3}, g, g);
    };
    AcDbEntity* inner = handrail(d.R + d.fsjb);
    AcDbEntity* outer = handrail(d.R + d.D1 - d.fsjb);
    // 7. S becomes one whole step.
    for (AcDbEntity* part : {slab1, slab2, inner, outer}) UniteInto(S, part);

    // 8. The baluster pair, and a copy for the last tread.
    const AcGePoint3d B0 = C + (d.R + d.fsjb) * u, B1 = C + (d.R + d.fsjb + 25) * u;
    const AcGeVector3d w = kUp.crossProduct(-(d.R + d.fsjb + 25) * u).normal() * 25;
    AcDbEntity* Q = Extrude({B0, B1, B1 + w, B0 + w}, kUp, AcGeVector3d(0, 0, d.tbg1 + d.lhg - 50));
    AcDbEntity* outerBaluster = f->clone(Q);
    Transform(outerBaluster, AcGeMatrix3d::translation((d.D1 - 2 * d.fsjb) * u));
    UniteInto(Q, outerBaluster);
    AcDbEntity* QL = f->clone(Q);

    // 9. The treads, each turned one step further and one riser higher; the
    //    pairs go to the second and to the last tread.
    AcDbEntity* result = nullptr;
    for (int k = 0; k <= d.N1 - 2; ++k) {
        AcDbEntity* step = f->clone(S);
        const AcGeMatrix3d turn = rot(k), lift = AcGeMatrix3d::translation(AcGeVector3d(0, 0, k * d.tbg1));
        Transform(step, turn);
        Transform(step, lift);
        if (k == 1) {
            Transform(Q, turn);
            Transform(Q, lift);
        }
        if (k == d.N1 - 2) {
            Transform(QL, turn);
            Transform(QL, lift);
        }
        UniteInto(result, step);
    }
    delete S;

    // 10. The balusters.
    UniteInto(Q, QL);
    UniteInto(result, Q);

    // 11. The landing, when it has a width and a thickness.
    if (stairparts::HasBeam(d.tl1b, d.tl1h)) {
        AcDbEntity* landing = f->createBox(AcGePoint3d(C.x, C.y + d.R - d.gzcd2, d.H1 - d.tl1h), d.tl1b,
                                           d.D1 + d.gzcd1 + d.gzcd2, d.tl1h);
        UniteInto(result, landing);
    }

    // 12. Turned about the vertical through the base point.
    Transform(result, AcGeMatrix3d::rotation(angle, kUp, P));
    return result;
}
