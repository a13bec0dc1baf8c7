// Stairs whose centre flight divides at a landing into flights to the left
// and to the right.
#include <utility>

#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "StairParts.h"

AcDbEntity* CCreate3DEntity::CreateSFZJStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace stairparts;
    const double x0 = base.x, y0 = base.y, z0 = base.z;
    const FlightDims f1 = Flight(d, 1), f2 = Flight(d, 2), f3 = Flight(d, 3);
    const double yl = y0 + d.K1;  // the landing's near edge, where the side flights' strip starts
    const double landing = z0 + d.H1;

    Solid stair(CreatePTTD(f1.n, f1.t, f1.h, f1.b, d.D1, base));
    Unite(stair, Box(AcGePoint3d(x0, yl, landing - d.ptbh1), d.D1, d.D2, d.ptbh1));
    // Flight 3 climbs -X from x0, flight 2 +X from x0 + D1, both over the
    // strip yl to yl + D2.
    const AcGePoint3d q3(x0, yl, landing);
    Solid left = TreadFlightOnLanding(f3, d.D2, d.ptbh1, q3, CreatePTTD, CreateTSTD);
    Turn(left.get(), kQuarterTurn, q3);
    Unite(stair, std::move(left));
    const AcGePoint3d q2(x0 + d.D1, yl, landing);
    Solid right = TreadFlightOnLanding(f2, d.D2, d.ptbh1, q2, CreatePTTD, CreateTSTD);
    TurnClockwise(right.get(), kQuarterTurn, q2);
    Move(right.get(), 0, d.D2, 0);
    Unite(stair, std::move(right));
    const double span = d.gzcd1 + d.D2 + d.gzcd2;
    Solid beam1 =
        Beam(d.tl1b, d.tl1h, AcGePoint3d(x0 - d.K3 - d.tl1b, yl - d.gzcd1, landing + d.H3 - d.tl1h), d.tl1b, span, d.tl1h);
    Solid beam2 =
        Beam(d.tl2b, d.tl2h, AcGePoint3d(x0 + d.D1 + d.K2, yl - d.gzcd1, landing + d.H2 - d.tl2h), d.tl2b, span, d.tl2h);

    const double fsjb = d.fsjb, lhg = d.lhg;
    const double landingRail = landing + lhg - 100;
    Solid rails(CreateFS(f1.rise, f1.length, lhg, f1.h, f1.b, AcGePoint3d(x0 + fsjb - 25, y0 - f1.b / 2, z0 + lhg - 100)));
    Unite(rails, MovedClone(rails.get(), d.D1 - 2 * fsjb, 0, 0));
    const AcGePoint3d r3(x0 + f3.b / 2, yl + fsjb - 25, landingRail);
    Solid leftRail(CreateFS(f3.rise, f3.length, lhg, f3.h, f3.b, r3));
    Turn(leftRail.get(), kQuarterTurn, r3);
    Unite(rails, std::move(leftRail));
    const AcGePoint3d r2(x0 + d.D1 - f2.b / 2, yl + fsjb + 25, landingRail);
    Solid rightRail(CreateFS(f2.rise, f2.length, lhg, f2.h, f2.b, r2));
    TurnClockwise(rightRail.get(), kQuarterTurn, r2);
    Unite(rails, std::move(rightRail));
    if (Greater(fsjb, f1.b / 2)) {
        Unite(rails, Box(AcGePoint3d(x0 + fsjb - 25, yl + f1.b / 2, landingRail), 50, fsjb - f1.b / 2, 100));
        Unite(rails, Box(AcGePoint3d(x0 + d.D1 - fsjb - 25, yl + f1.b / 2, landingRail), 50, fsjb - f1.b / 2, 100));
    }
    if (Greater(fsjb - 25, f3.b / 2))
        Unite(rails, Box(AcGePoint3d(x0 + f3.b / 2, yl + fsjb - 25, landingRail), fsjb + 25 - f3.b / 2, 50, 100));
    if (Greater(fsjb + 25, f2.b / 2))
        Unite(rails,
              Box(AcGePoint3d(x0 + d.D1 - fsjb - 25, yl + fsjb - 25, landingRail), fsjb + 25 - f2.b / 2, 50, 100));

    return Finish(std::move(stair), {&beam1, &beam2, &rails}, angle, base);
}

AcDbEntity* CCreate3DEntity::CreateSPSFStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace stairparts;
    const double x0 = base.x, y0 = base.y, z0 = base.z;
    // c: the centre and return flights' width; s: the side flights' width
    // and the landings' depth.
    const double c = d.D1, s = d.D2;
    const FlightDims f1 = Flight(d, 1), f2 = Flight(d, 2);
    const double xc = x0 + c + d.K2;  // the centre flight's -X edge
    const double ys = y0 - s;         // the landings' near edge

    Solid stair(CreatePTTD(f1.n, f1.t, f1.h, f1.b, c, AcGePoint3d(xc, ys - d.K1, z0)));
    const AcGePoint3d q(x0 + c, ys, z0 + d.H1 + d.H2);
    Solid returns = TreadFlightOnLanding(f1, c, d.ptbh2, q, CreatePTTD, CreateTSTD);
    Turn(returns.get(), kHalfTurn, q);
    Unite(returns, MovedClone(returns.get(), 2 * (c + d.K2), 0, 0));
    Unite(stair, std::move(returns));
    const AcGePoint3d qs(xc, ys, z0 + d.H1);
    Solid side = TreadFlightOnLanding(f2, s, d.ptbh1, qs, CreatePTTD, CreateTSTD);
    Solid otherSide = Clone(side.get());
    Turn(side.get(), kQuarterTurn, qs);
    TurnClockwise(otherSide.get(), kQuarterTurn, qs);
    Move(otherSide.get(), c, s, 0);
    Unite(stair, std::move(side));
    Unite(stair, std::move(otherSide));
    Unite(stair, Box(AcGePoint3d(xc, ys, z0 + d.H1 - d.ptbh1), c, s, d.ptbh1));
    Solid sideLanding = Box(AcGePoint3d(x0 - d.bgzcd, ys, z0 + d.H1 + d.H2 - d.ptbh2), c + d.bgzcd, s, d.ptbh2);
    Solid otherLanding = MovedClone(sideLanding.get(), 2 * (c + d.K2) + d.bgzcd, 0, 0);
    Unite(stair, std::move(sideLanding));
    Unite(stair, std::move(otherLanding));
    Solid beam1 = Beam(d.tl1b, d.tl1h, AcGePoint3d(x0 - d.gzcd, ys - d.K1 - d.tl1b, z0 + 2 * d.H1 + d.H2 - d.tl1h),
                       2 * d.gzcd + 3 * c + 2 * d.K2, d.tl1b, d.tl1h);

    const double fsjb = d.fsjb, lhg = d.lhg;
    const double landingRail = z0 + d.H1 + lhg - 100;
    const double xr = xc + fsjb - 25;
    Solid rails(CreateFS(f1.rise, f1.length, lhg, f1.h, f1.b, AcGePoint3d(xr, ys - d.K1 - f1.b / 2, z0 + lhg - 100)));
    // Over the left return flight: turned about the middle of rail 1's plan
    // and carried up to the side landings.
    Solid leftRail = Clone(rails.get());
    Turn(leftRail.get(), kHalfTurn, AcGePoint3d(xr + 25, ys - d.K1 / 2, 0));
    Move(leftRail.get(), -(d.K2 + 2 * fsjb), 0, d.H1 + d.H2);
    Solid centreRail = MovedClone(rails.get(), c - 2 * fsjb, 0, 0);
    Solid rightRail = MovedClone(leftRail.get(), c + 2 * d.K2 + 2 * fsjb, 0, 0);
    Unite(rails, std::move(leftRail));
    Unite(rails, std::move(centreRail));
    Unite(rails, std::move(rightRail));
    const AcGePoint3d s0(xc + f2.b / 2, ys + fsjb - 25, landingRail);
    Solid sideRail(CreateFS(f2.rise, f2.length, lhg, f2.h, f2.b, s0));
    Solid otherSideRail = Clone(sideRail.get());
    TurnClockwise(otherSideRail.get(), kQuarterTurn, s0);
    Move(otherSideRail.get(), c - f2.b, 50, 0);
    Turn(sideRail.get(), kQuarterTurn, s0);
    Unite(rails, std::move(sideRail));
    Unite(rails, std::move(otherSideRail));
    // Rail pieces over the landings.
    if (Greater(fsjb, f1.b / 2)) {
        Solid p1 = Box(AcGePoint3d(xr, ys + f1.b / 2, landingRail), 50, fsjb + 25 - f1.b / 2, 100);
        Solid p2 = MovedClone(p1.get(), -(2 * fsjb + d.K2), 0, d.H2);
        Solid p3 = MovedClone(p1.get(), c - 2 * fsjb, 0, 0);
        Solid p4 = MovedClone(p1.get(), c + d.K2, 0, d.H2);
        for (Solid* piece : {&p1, &p2, &p3, &p4}) Unite(rails, std::move(*piece));
    }
    if (Greater(fsjb - 25, f2.b / 2)) {
        Solid q1 = Box(s0, fsjb + 25 - f2.b / 2, 50, 100);
        Solid q2 = MovedClone(q1.get(), -(fsjb - 25 + d.K2 + f2.b / 2), 0, d.H2);
        Solid q3 = MovedClone(q1.get(), c - f2.b - 50, 0, 0);
        Solid q4 = MovedClone(q1.get(), c + d.K2, 0, d.H2);
        for (Solid* piece : {&q1, &q2, &q3, &q4}) Unite(rails, std::move(*piece));
    }

    Unite(stair, std::move(beam1));
    Unite(stair, std::move(rails));
    return Placed(std::move(stair), angle, base);
}
