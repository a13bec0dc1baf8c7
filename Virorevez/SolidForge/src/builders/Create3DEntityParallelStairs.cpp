// Stairs whose flights run side by side and turn back at a full-width
// landing: two flights beside a well, three flights between two wells.
#include <utility>

#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "StairParts.h"

namespace parallel_stairs {

using stairparts::Solid;

// The landing across the whole stair, ptbc1 deep and ending 0.1 short of
// y0, reaching bgzcd beyond each side.
Solid Landing(const AcGePoint3d& p, const CStairData& d)
{
    return stairparts::Box(p.x - d.bgzcd, p.y - d.ptbc1 - 0.1, p.z + d.H1 - d.ptbh1, d.D1 + 2 * d.bgzcd, d.ptbc1,
                           d.ptbh1);
}

// The beams at the landing's flight-side edge, at the top of the returning
// flight(s) (top edge at y top, level z top) and behind the landing, each
// `length` long from x.
void AddBeams(Solid& stair, const AcGePoint3d& p, const CStairData& d, double x, double length, double yTop,
              double zTop)
{
    using stairparts::Beam;
    Solid beam1 = Beam(d.tl1b, d.tl1h, x, p.y - d.ptbc1, p.z + d.H1 - d.tl1h, length);
    Solid beam2 = Beam(d.tl2b, d.tl2h, x, yTop - d.tl2b, zTop - d.tl2h, length);
    Solid beam3 = Beam(d.tl3b, d.tl3h, x, p.y, p.z + d.H1 - d.tl3h, length);
    stairparts::Unite(stair, std::move(beam1));
    stairparts::Unite(stair, std::move(beam2));
    stairparts::Unite(stair, std::move(beam3));
}

// The straight rail across a well over the landing, from x.
Solid CrossRail(double x, const AcGePoint3d& p, const CStairData& d)
{
    return stairparts::PositiveBox(x, p.y - d.ptbc1 + d.tbk1 / 2, p.z + d.H1 + d.lhg - 100, d.tjk + 2 * d.fsjb + 50, 50,
                             100);
}

}  // namespace parallel_stairs

AcDbEntity* CCreate3DEntity::CreateBZSPStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace stairparts;
    const double x0 = base.x, y0 = base.y, z0 = base.z;
    const double w = (d.D1 - d.tjk) / 2, h = d.lhg - 100, yl = y0 - d.ptbc1;
    if (!FlightsHaveRoom(w, d)) return nullptr;
    // The second flight and its rail are built beside the stair on the +X
    // side and turned by pi about this point into place.
    const AcGePoint3d pivot(x0 + d.D1, yl, z0);
    const int kind = d.VectorID;
    Solid stair(CreatePTTD(d.N1, d.tbh1, d.tbg1, d.tbk1, w, AcGePoint3d(x0, y0 - d.K1 - d.ptbc1, z0)));
    Unite(stair, parallel_stairs::Landing(base, d));
    Solid second;
    if (kind == 40310) {
        second.reset(CreatePTTD(d.N1, d.tbh1, d.tbg1, d.tbk1, w, AcGePoint3d(x0 + d.D1, yl, z0 + d.H1)));
    } else if (kind == 40311) {
        // Without the choice of a level base: this variant keeps the plain flight.
        second.reset(CreatePTTD(d.N2, d.tbh2, d.tbg2, d.tbk2, w, AcGePoint3d(x0 + d.D1, yl, z0 + d.H1)));
        Unite(second, Box(x0 + d.D1, yl + d.K2, z0 + d.H1 + d.H2 - d.ptbh2, w, d.ptbc2, d.ptbh2));
    } else if (kind == 40312) {
        second = FlightOnLanding(d.N2, d.tbh2, d.tbg2, d.tbk2, w, d.ptbh1,
                                 AcGePoint3d(x0 + d.D1, yl + d.ptbc2, z0 + d.H1), CreatePTTD, CreateTSTD);
        Unite(second, Box(x0 + d.D1, yl, z0 + d.H1 - d.ptbh1, w, d.ptbc2, d.ptbh1));
    }
    Turn(second.get(), kHalfTurn, pivot);
    Unite(stair, std::move(second));

    Solid rail(CreateFS(d.H1, d.K1, d.lhg, d.tbg1, d.tbk1,
                        AcGePoint3d(x0 + w - d.fsjb - 25, y0 - d.K1 - d.ptbc1 - d.tbk1 / 2, z0 + h)));
    Unite(rail, parallel_stairs::CrossRail(x0 + w - d.fsjb - 25, base, d));
    // The second rail's line, unturned and in the final position.
    const double xs = x0 + d.D1 + w - d.fsjb - 25, xb = x0 + (d.D1 + d.tjk) / 2 + d.fsjb;
    const double yEnd = yl - d.ptbc2 - d.K2;
    Solid rail2;
    if (kind == 40310) {
        rail2.reset(CreateFS(d.H1, d.K1, d.lhg, d.tbg1, d.tbk1, AcGePoint3d(xs, yl - d.tbk1 / 2, z0 + d.H1 + h)));
    } else if (kind == 40311) {
        rail2.reset(CreateFS(d.H2, d.K2, d.lhg, d.tbg2, d.tbk2, AcGePoint3d(xs, yl - d.tbk2 / 2, z0 + d.H1 + h)));
        const double zTop = z0 + d.H1 + d.H2;
        Unite(rail, PositiveBox(xb - 25, yEnd, zTop + h, 50, d.ptbc2 - d.tbk2 / 2, 100));
        Unite(rail, stairparts::Post(AcGePoint3d(xb, yEnd, zTop), d.lhg));
        Unite(rail, stairparts::Post(AcGePoint3d(xb, yl - d.K2 - d.tbk2 / 2 - 25, zTop), d.lhg));
    } else if (kind == 40312) {
        rail2.reset(CreateFS(d.H2, d.K2, d.lhg, d.tbg2, d.tbk2,
                             AcGePoint3d(xs, yl + d.ptbc2 - d.tbk2 / 2, z0 + d.H1 + h)));
        const double yFoot = yl - d.ptbc2 + d.tbk2 / 2;
        Unite(rail, PositiveBox(xb - 25, yFoot, z0 + d.H1 + h, 50, d.ptbc2 - (d.tbk2 - d.tbk1) / 2, 100));
        Unite(rail, stairparts::Post(AcGePoint3d(xb, yl + d.tbk1 / 2 - 25, z0 + d.H1), d.lhg));
        Unite(rail, stairparts::Post(AcGePoint3d(xb, yFoot, z0 + d.H1), d.lhg));
    }
    Turn(rail2.get(), kHalfTurn, pivot);
    Unite(rail, std::move(rail2));

    const double xBeam = x0 - d.gzcd1, length = d.gzcd1 + d.D1 + d.gzcd2;
    if (kind == 40310)
        parallel_stairs::AddBeams(stair, base, d, xBeam, length, yl - d.K1, z0 + 2 * d.H1);
    else
        parallel_stairs::AddBeams(stair, base, d, xBeam, length, yEnd, z0 + d.H1 + d.H2);
    Unite(stair, std::move(rail));
    return Placed(std::move(stair), angle, base);
}

AcDbEntity* CCreate3DEntity::CreatePXStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace stairparts;
    const double x0 = base.x, y0 = base.y, z0 = base.z;
    const double w = (d.D1 - 2 * d.tjk) / 3, yl = y0 - d.ptbc1;
    if (!FlightsHaveRoom(w, d)) return nullptr;
    // Outer flights up and the centre flight back (40322), or the reverse.
    const bool outerUp = d.VectorID == 40322;
    auto flight = [&](double x, double y, double z) {
        return Solid(CreatePTTD(d.N1, d.tbh1, d.tbg1, d.tbk1, w, AcGePoint3d(x, y, z)));
    };
    // A flight that climbs -Y from the landing, its +X edge at x.
    auto returning = [&](double x) {
        Solid f = flight(x, yl, z0 + d.H1);
        Turn(f.get(), kHalfTurn, AcGePoint3d(x, yl, z0 + d.H1));
        return f;
    };
    Solid stair = outerUp ? flight(x0, yl - d.K1, z0) : returning(x0 + w);
    Unite(stair, MovedClone(stair.get(), 2 * w + 2 * d.tjk, 0, 0));
    Unite(stair, parallel_stairs::Landing(base, d));
    Unite(stair, outerUp ? returning(x0 + (2 * d.D1 - d.tjk) / 3) : flight(x0 + (d.D1 + d.tjk) / 3, yl - d.K1, z0));

    // Rail a: up the left flight's well side; r: the same line for a flight
    // that returns from the landing.
    Solid a(CreateFS(d.H1, d.K1, d.lhg, d.tbg1, d.tbk1,
                     AcGePoint3d(x0 + w - d.fsjb - 25, yl - d.K1 - d.tbk1 / 2, z0 + d.lhg - 100)));
    Solid r = Clone(a.get());
    Turn(r.get(), kHalfTurn, AcGePoint3d(x0 + w - d.fsjb, yl - d.K1 / 2, z0));
    Move(r.get(), 0, 0, d.H1);
    const double toCentre = 2 * d.fsjb + d.tjk, across = w - 2 * d.fsjb, toRight = w + 2 * d.tjk + 2 * d.fsjb;
    if (outerUp) {
        Move(r.get(), toCentre, 0, 0);
        Solid c = MovedClone(r.get(), across, 0, 0);
        Unite(a, MovedClone(a.get(), toRight, 0, 0));
        Unite(a, std::move(c));
    } else {
        Move(a.get(), toCentre, 0, 0);
        Solid c = MovedClone(a.get(), across, 0, 0);
        Solid right = MovedClone(r.get(), toRight, 0, 0);
        Unite(a, std::move(c));
        Unite(a, std::move(right));
    }
    Unite(a, std::move(r));
    const double xCross = x0 + w - d.fsjb - 25;
    Unite(a, parallel_stairs::CrossRail(xCross, base, d));
    Unite(a, parallel_stairs::CrossRail(xCross + w + d.tjk, base, d));

    // These beams bear gzcd on both sides.
    parallel_stairs::AddBeams(stair, base, d, x0 - d.gzcd, d.D1 + 2 * d.gzcd, yl - d.K1, z0 + 2 * d.H1);
    Unite(stair, std::move(a));
    return Placed(std::move(stair), angle, base);
}
