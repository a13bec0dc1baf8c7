// Stairs that turn right at square landings: the L of two flights and the U
// of three.
#include <utility>

#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "StairParts.h"

// Works in the unrotated plan: flight 1 climbs along +Y to the landing, flight 2 leaves it along
// +X. The angle comes in only at Finish, so every offset before that is along an axis.
AcDbEntity* CCreate3DEntity::CreateZJSPStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace stairparts;
    // 40313 has outer rails, 40314 inner ones, 40316 both, other ids none. For 40314 and 40316 the
    // base is the landing's outer corner, for the rest it is O.
    const int kind = d.VectorID;
    const bool fromOuterCorner = kind == 40314 || kind == 40316;
    const bool outerRails = kind == 40313 || kind == 40316;
    const bool innerRails = kind == 40314 || kind == 40316;
    const double z0 = base.z;
    // O, the inner corner of the L: flight 1 ends at oy along ox - D1 to ox,
    // flight 2 starts at ox over oy to oy + ptbc1.
    const double ox = fromOuterCorner ? base.x + d.D1 : base.x;
    // With base (0, 0) at the outer corner and D1 = ptbc1 = 1200, O is (1200, -1200).
    const double oy = fromOuterCorner ? base.y - d.ptbc1 : base.y;
    const FlightDims f1 = Flight(d, 1), f2 = Flight(d, 2);

    Solid stair(CreatePTTD(f1.n, f1.t, f1.h, f1.b, d.D1, AcGePoint3d(ox - d.D1, oy - d.K1, z0)));
    // The landing's top is at z0 + H1. It runs bgzcd past its outer -X and +Y edges only; the
    // inner edges stay on ox and oy, where the flights join.
    Unite(stair, Box(AcGePoint3d(ox - d.D1 - d.bgzcd, oy, z0 + d.H1 - d.ptbh1), d.D1 + d.bgzcd, d.ptbc1 + d.bgzcd,
                     d.ptbh1));
    const AcGePoint3d q(ox - d.D1, oy + d.ptbc1, z0 + d.H1);
    Solid flight2 = TreadFlightOnLanding(f2, d.ptbc1, d.ptbh1, q, CreatePTTD, CreateTSTD);
    // Flight 2 is built along +Y from q. The turn takes a point w across and l along from q + (w,
    // l) to q + (l, -w), so the width falls back over the landing's depth; the move by D1 then
    // brings the start from the outer edge to ox.
    Turn(flight2.get(), kThreeQuarterTurn, q);
    Move(flight2.get(), d.D1, 0, 0);
    Unite(stair, std::move(flight2));

    // Beam 1 carries the start (its bearing gzcd2 lies beyond the -X edge),
    // beam 2 the top of flight 2.
    Solid beam1 = Beam(d.tl1b, d.tl1h, AcGePoint3d(ox - d.D1 - d.gzcd2, oy - d.K1 - d.tl1b, z0 - d.tl1h),
                       d.gzcd1 + d.D1 + d.gzcd2, d.tl1b + 0.1, d.tl1h);
    Solid beam2 = Beam(d.tl2b, d.tl2h, AcGePoint3d(ox + d.K2, oy - d.gzcd1, z0 + d.H1 + d.H2 - d.tl2h), d.tl2b,
                       d.gzcd1 + d.ptbc1 + d.gzcd2, d.tl2h);

    Solid rails;
    if (outerRails || innerRails) {
        const double fsjb = d.fsjb, lhg = d.lhg;
        // Underside of the level rails: they are 100 high, so their tops lie lhg above the
        // landing.
        const double landingRail = z0 + d.H1 + lhg - 100;
        // Built on the outer side; moved across (or copied across) for the
        // inner one.
        rails.reset(CreateFS(f1.rise, f1.length, lhg, f1.h, f1.b,
                             AcGePoint3d(ox - d.D1 + fsjb - 25, oy - d.K1 - f1.b / 2, z0 + lhg - 100)));
        // Distance between the two rails' centre lines: with D1 = 1200 and fsjb = 60 they stand at
        // 60 and 1140, so 1080.
        const double across1 = d.D1 - 2 * fsjb;
        if (!outerRails) Move(rails.get(), across1, 0, 0);
        if (outerRails && innerRails) Unite(rails, MovedClone(rails.get(), across1, 0, 0));
        // The 25 is added here, not taken off, because the turn about r lays the rail's 50 width
        // towards -Y.
        const AcGePoint3d r(ox - f2.b / 2, oy + d.ptbc1 - fsjb + 25, landingRail);
        Solid rail2(CreateFS(f2.rise, f2.length, lhg, f2.h, f2.b, r));
        const double across2 = d.ptbc1 - 2 * fsjb;
        // This must come before the turn: +X is still across the flight and becomes -Y, from the
        // outer to the inner side. After the turn the same move would shift the rail along the
        // flight.
        if (!outerRails) Move(rail2.get(), across2, 0, 0);
        if (outerRails && innerRails) Unite(rail2, MovedClone(rail2.get(), across2, 0, 0));
        Turn(rail2.get(), kThreeQuarterTurn, r);
        Unite(rails, std::move(rail2));
        if (innerRails) {
            // Fills the gap between the end of rail 1 and the far side of rail 2's band. With fsjb
            // = 200 and f1.b = 280 the piece runs from oy + 140 to oy + 225; with fsjb = 60 none
            // is needed.
            if (Greater(fsjb, f1.b / 2))
                Unite(rails, Box(AcGePoint3d(ox - fsjb - 25, oy + f1.b / 2, landingRail), 50, fsjb - f1.b / 2 + 25, 100));
            if (Greater(fsjb, f2.b / 2))
                Unite(rails,
                      Box(AcGePoint3d(ox - fsjb - 25, oy + fsjb - 25, landingRail), fsjb - f2.b / 2 + 25, 50, 100));
        }
        if (outerRails) {
            const double xo = ox - d.D1 + fsjb - 25;
            const double yo = oy + d.ptbc1 - fsjb;
            // Stops at yo - 25, where the piece along X begins: for ptbc1 = 1200, f1.b = 280 and
            // fsjb = 60 it is 975 long, from oy + 140 to oy + 1115.
            Unite(rails, Box(AcGePoint3d(xo, oy + f1.b / 2, landingRail), 50, d.ptbc1 - f1.b / 2 - fsjb - 25, 100));
            Unite(rails, Post(AcGePoint3d(xo, oy + f1.b / 2, z0 + d.H1), lhg));
            Unite(rails, Box(AcGePoint3d(xo, yo - 25, landingRail), d.D1 - f2.b / 2 - fsjb + 25, 50, 100));
            Unite(rails, Post(AcGePoint3d(xo, yo, z0 + d.H1), lhg));
            Unite(rails, Post(AcGePoint3d(ox - f2.b / 2 - 25, yo, z0 + d.H1), lhg));
        }
    }

    return Finish(std::move(stair), {&beam1, &beam2, &rails}, angle, base);
}

// The base is the outer corner of landing 1. Flight 1 climbs along +Y, flight 2 along +X, flight 3
// back along -Y, each later one built along +Y and turned about its own pivot.
AcDbEntity* CCreate3DEntity::CreateZJSanPStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace stairparts;
    const double x0 = base.x, y0 = base.y, z0 = base.z;
    const FlightDims f1 = Flight(d, 1), f2 = Flight(d, 2), f3 = Flight(d, 3);
    // Landing 2 reaches as deep as the wider of itself and flight 2.
    const double L = Greater(d.D2, d.ptbc2) ? d.D2 : d.ptbc2;
    const double x3 = x0 + d.D1 + d.W1 + d.K2 + d.W2;  // the -X edge of flight 3
    const AcGePoint3d q2(x0 + d.D1 + d.W1, y0, z0 + d.H1);
    // The half turn sends width and run both backwards, so the pivot is on flight 3's +X edge and
    // the flight fills x3 to x3 + D3.
    const AcGePoint3d q3(x3 + d.D3, y0 - L, z0 + d.H1 + d.H2);
    const double top = z0 + d.H1 + d.H2 + d.H3;

    Solid stair(CreatePTTD(f1.n, f1.t, f1.h, f1.b, d.D1, AcGePoint3d(x0, y0 - d.D2 - d.K1, z0)));
    Unite(stair, Box(AcGePoint3d(x0 - d.bgzcd, y0 - d.D2 + 0.1, z0 + d.H1 - d.ptbh1), d.D1 + d.bgzcd + d.W1,
                     d.D2 + d.bgzcd, d.ptbh1));
    Solid flight2 = TreadFlightOnLanding(f2, d.D2, d.ptbh1, q2, CreatePTTD, CreateTSTD);
    Turn(flight2.get(), kThreeQuarterTurn, q2);
    Unite(stair, std::move(flight2));
    // Starts 0.1 before y0 - L, so that the landing overlaps the start of flight 3.
    Unite(stair, Box(AcGePoint3d(x0 + d.D1 + d.W1 + d.K2, y0 - L - 0.1, z0 + d.H1 + d.H2 - d.ptbh2),
                     d.D3 + d.bgzcd + d.W2, L + d.bgzcd, d.ptbh2));
    Solid flight3 = TreadFlightOnLanding(f3, d.D3, d.ptbh2, q3, CreatePTTD, CreateTSTD);
    Turn(flight3.get(), kHalfTurn, q3);
    Unite(stair, std::move(flight3));
    if (d.VectorID == 40319)
        Unite(stair, Box(AcGePoint3d(x3, y0 - L - d.K3 - d.ptbc3, top - d.ptbh3), d.D3, d.ptbc3, d.ptbh3));
    // The one beam stands ptbc3 beyond flight 3 whether or not the top
    // landing is built.
    Solid beam1 = Beam(d.tl1b, d.tl1h, AcGePoint3d(x0 - d.gzcd1, y0 - L - d.K3 - d.ptbc3 - d.tl1b, top - d.tl1h),
                       d.gzcd1 + d.D1 + d.W1 + d.K2 + d.W2 + d.D3 + d.gzcd2, d.tl1b, d.tl1h);

    // Rails along the inside of the U.
    const double fsjb = d.fsjb, lhg = d.lhg;
    const double rail1Z = z0 + d.H1 + lhg - 100, rail2Z = z0 + d.H1 + d.H2 + lhg - 100;
    Solid rails(CreateFS(f1.rise, f1.length, lhg, f1.h, f1.b,
                         AcGePoint3d(x0 + d.D1 - fsjb - 25, y0 - d.D2 - d.K1 - f1.b / 2, z0 + lhg - 100)));
    Solid rail2(CreateFS(f2.rise, f2.length, lhg, f2.h, f2.b,
                         AcGePoint3d(q2.x + d.D2 - fsjb - 25, y0 - f2.b / 2, rail1Z)));
    Turn(rail2.get(), kThreeQuarterTurn, q2);
    Unite(rails, std::move(rail2));
    // Placed for the turn about q3: with D3 = 1200 and fsjb = 60 the band lies 1115 to 1165 beyond
    // q3.x and lands on x3 + 35 to x3 + 85, the inside edge.
    Solid rail3(
        CreateFS(f3.rise, f3.length, lhg, f3.h, f3.b, AcGePoint3d(x3 + 2 * d.D3 - fsjb - 25, y0 - L - f3.b / 2, rail2Z)));
    Turn(rail3.get(), kHalfTurn, q3);
    Unite(rails, std::move(rail3));
    const double yRail2 = y0 - d.D2 + fsjb;  // the middle of rail 2's band
    const double x1 = x0 + d.D1 - fsjb - 25;
    if (Greater(fsjb, f1.b / 2))
        Unite(rails, Box(AcGePoint3d(x1, y0 - d.D2 + f1.b / 2, rail1Z), 50, fsjb - f1.b / 2, 100));
    // W1 sets flight 2 back from flight 1, so this piece can be needed even when fsjb is small; it
    // ends where rail 2 starts.
    if (Greater(fsjb, f2.b / 2 - d.W1))
        Unite(rails, Box(AcGePoint3d(x1, yRail2 - 25, rail1Z), fsjb + 25 + d.W1 - f2.b / 2, 50, 100));
    if (Greater(fsjb, f2.b / 2 - d.W2))
        Unite(rails, Box(AcGePoint3d(x0 + d.D1 + d.W1 + d.K2 + f2.b / 2, yRail2 - 25, rail2Z),
                         fsjb + 25 + d.W2 - f2.b / 2, 50, 100));
    // L - D2 is the extra depth of landing 2. With D2 = 1000, L = 1200, fsjb = 60 and f3.b = 280
    // the piece is 145 long and ends at yRail2 + 25, flush with the cross piece.
    if (Greater(fsjb + 25 + L - d.D2, f3.b / 2))
        Unite(rails, Box(AcGePoint3d(x3 + fsjb - 25, y0 - L + f3.b / 2, rail2Z), 50, fsjb + 25 + L - d.D2 - f3.b / 2,
                         100));

    return Finish(std::move(stair), {&beam1, &rails}, angle, base);
}
