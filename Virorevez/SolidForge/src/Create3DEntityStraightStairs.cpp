// Stairs whose flights climb in one straight line along +Y: one, two or
// three flights with landings between them, and steps carried on a spine.
#include <utility>

#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "SolidMaker/EntityFactory.h"
#include "StairParts.h"

namespace straight_stairs {

using stairparts::Solid;

enum class Rails { None, PlusX, Both };

// The handrails of the variant: the first of each three kinds has one on
// the +X side, the second none, the third both.
Rails RailsOf(int vectorId)
{
    // An id outside the listed ones also ends up without a rail.
    switch (vectorId) {
    case 40301: case 40304: case 40307: return Rails::PlusX;
    case 40303: case 40306: case 40309: return Rails::Both;
    default: return Rails::None;
    }
}

// The rail on the -X side: a copy of the +X one moved across the flight.
void AddOtherSide(Solid& rail, Rails rails, const CStairData& d)
{
    // The shift mirrors the rail about the flight's middle: with D1 = 1200 and fsjb = 60 it is
    // -1080, taking a centre line at x0 + 1140 to x0 + 60.
    if (rails == Rails::Both) stairparts::Unite(rail, stairparts::MovedClone(rail.get(), 2 * d.fsjb - d.D1, 0, 0));
}

}  // namespace straight_stairs

// One flight between two beams. Base gives the y of the flight's upper end and the z of its foot,
// so the flight starts at y0 - K1. Everything is built unturned and Placed turns the whole about
// base at the end.
AcDbEntity* CCreate3DEntity::CreateZXDPStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace stairparts;
    using straight_stairs::Rails;
    const double x0 = base.x, y0 = base.y, z0 = base.z;
    // The rail is 50 wide, so the 25 puts its centre line fsjb inside the +X edge. Beams start
    // gzcd1 before the flight and end gzcd2 past it, which makes B their full length.
    const double xr = x0 + d.D1 - d.fsjb - 25, xb = x0 - d.gzcd1, B = d.gzcd1 + d.D1 + d.gzcd2;
    Solid stair(CreatePTTD(d.N1, d.tbh1, d.tbg1, d.tbk1, d.D1, AcGePoint3d(x0, y0 - d.K1, z0)));
    // Beam 1 reaches 0.1 into the flight.
    Solid beam1 = Beam(d.tl1b, d.tl1h, xb, y0 - d.K1 - d.tl1b, z0 - d.tl1h, B, 0.1);
    // Its top is level with the top of the flight, z0 + H1, and it lies beyond the flight's end at
    // y0.
    Solid beam2 = Beam(d.tl2b, d.tl2h, xb, y0, z0 + d.H1 - d.tl2h, B);
    Solid rail;
    const Rails rails = straight_stairs::RailsOf(d.VectorID);
    if (rails != Rails::None) {
        rail.reset(CreateFS(d.H1, d.K1, d.lhg, d.tbg1, d.tbk1,
                            AcGePoint3d(xr, y0 - d.K1 - d.tbk1 / 2, z0 + d.lhg - 100)));
        straight_stairs::AddOtherSide(rail, rails, d);
    }
    // A beam without a size and a rail the variant lacks are null here, and Unite then leaves the
    // stair as it is.
    Unite(stair, std::move(beam1));
    Unite(stair, std::move(beam2));
    Unite(stair, std::move(rail));
    return Placed(std::move(stair), angle, base);
}

// Two flights with one landing between them. Positions are counted back from the upper end at y0,
// while heights are counted up from z0.
AcDbEntity* CCreate3DEntity::CreateZXSPStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace stairparts;
    using straight_stairs::Rails;
    const double x0 = base.x, y0 = base.y, z0 = base.z;
    const double xr = x0 + d.D1 - d.fsjb - 25, xb = x0 - d.gzcd1, B = d.gzcd1 + d.D1 + d.gzcd2;
    // Flight 1 starts here; landing 1 and flight 2 follow.
    const double y1 = y0 - d.K1 - d.ptbc1 - d.K2, yl = y0 - d.ptbc1 - d.K2;
    // With K1 = 3000, ptbc1 = 1200 and K2 = 2700, flight 1 starts at y0 - 6900, the landing at y0
    // - 3900 and flight 2 at y0 - 2700.
    Solid stair(CreatePTTD(d.N1, d.tbh1, d.tbg1, d.tbk1, d.D1, AcGePoint3d(x0, y1, z0)));
    Unite(stair, FlightOnLanding(d.N2, d.tbh2, d.tbg2, d.tbk2, d.D1, d.ptbh1,
                                                  AcGePoint3d(x0, y0 - d.K2, z0 + d.H1), CreatePTTD, CreateTSTD));
    // The landing's top is level with the foot of flight 2, so its slab hangs ptbh1 below z0 + H1.
    Unite(stair, Box(x0, yl, z0 + d.H1 - d.ptbh1, d.D1, d.ptbc1, d.ptbh1));
    Solid beam1 = Beam(d.tl1b, d.tl1h, xb, y1 - d.tl1b, z0 - d.tl1h, B, 0.1);
    Solid beam2 = Beam(d.tl2b, d.tl2h, xb, y0, z0 + d.H1 + d.H2 - d.tl2h, B);
    // Beams 3 and 4 carry the landing's two edges from within its depth: 3 begins at the lower
    // edge, 4 ends at the upper one, and both tops are level with the landing.
    Solid beam3 = Beam(d.tl3b, d.tl3h, xb, yl, z0 + d.H1 - d.tl3h, B);
    Solid beam4 = Beam(d.tl4b, d.tl4h, xb, y0 - d.K2 - d.tl4b, z0 + d.H1 - d.tl4h, B);
    Solid rail;
    const Rails rails = straight_stairs::RailsOf(d.VectorID);
    if (rails != Rails::None) {
        // The rail is 100 high, so its underside sits at lhg - 100 to bring its top to lhg: 900
        // gives 800.
        const double h = d.lhg - 100;
        rail.reset(CreateFS(d.H1, d.K1, d.lhg, d.tbg1, d.tbk1, AcGePoint3d(xr, y1 - d.tbk1 / 2, z0 + h)));
        // The level stretch ends exactly where the rail of flight 2 starts, half a tread before
        // that flight. With ptbc1 = 1200 and both treads 300 it is 900 long, from yl + 150 to yl +
        // 1050.
        Unite(rail, Piece(xr, yl + d.tbk1 / 2, z0 + d.H1 + h, 50, d.ptbc1 - d.tbk1 / 2 - d.tbk2 / 2, 100));
        Unite(rail, Solid(CreateFS(d.H2, d.K2, d.lhg, d.tbg2, d.tbk2,
                                   AcGePoint3d(xr, y0 - d.K2 - d.tbk2 / 2, z0 + d.H1 + h))));
        // Must follow the last rail part, since the copy is taken from the rail as it stands.
        straight_stairs::AddOtherSide(rail, rails, d);
    }
    Unite(stair, std::move(beam1));
    Unite(stair, std::move(beam2));
    Unite(stair, std::move(beam3));
    Unite(stair, std::move(beam4));
    Unite(stair, std::move(rail));
    return Placed(std::move(stair), angle, base);
}

// Three flights with two landings, laid out as in the two-flight stair: y back from the upper end,
// z up from the foot.
AcDbEntity* CCreate3DEntity::CreateZXSanPStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace stairparts;
    using straight_stairs::Rails;
    const double x0 = base.x, y0 = base.y, z0 = base.z;
    const double xr = x0 + d.D1 - d.fsjb - 25, xb = x0 - d.gzcd1, B = d.gzcd1 + d.D1 + d.gzcd2;
    // The starts of flight 1, landing 1, flight 2, landing 2 and flight 3.
    const double y1 = y0 - d.K1 - d.ptbc1 - d.K2 - d.ptbc2 - d.K3;
    // For K1 = 3000, ptbc1 = 1200, K2 = 2700, ptbc2 = 1000 and K3 = 2400, the distances before y0
    // are: y1 10300, yl1 7300, y2 6100, yl2 3400 and y3 2400.
    const double yl1 = y0 - d.ptbc1 - d.K2 - d.ptbc2 - d.K3, y2 = y0 - d.K2 - d.ptbc2 - d.K3;
    const double yl2 = y0 - d.ptbc2 - d.K3, y3 = y0 - d.K3;
    // z2 and z3 are the tops of landings 1 and 2, where flights 2 and 3 begin.
    const double z2 = z0 + d.H1, z3 = z0 + d.H1 + d.H2;
    Solid stair(CreatePTTD(d.N1, d.tbh1, d.tbg1, d.tbk1, d.D1, AcGePoint3d(x0, y1, z0)));
    Unite(stair, Box(x0, yl1, z2 - d.ptbh1, d.D1, d.ptbc1, d.ptbh1));
    Unite(stair, FlightOnLanding(d.N2, d.tbh2, d.tbg2, d.tbk2, d.D1, d.ptbh1,
                                                  AcGePoint3d(x0, y2, z2), CreatePTTD, CreateTSTD));
    Unite(stair, Box(x0, yl2, z3 - d.ptbh2, d.D1, d.ptbc2, d.ptbh2));
    Unite(stair, FlightOnLanding(d.N3, d.tbh3, d.tbg3, d.tbk3, d.D1, d.ptbh2,
                                                  AcGePoint3d(x0, y3, z3), CreatePTTD, CreateTSTD));
    // Beams 1 and 2 close the stair's two ends, 3 and 4 lie under the edges of landing 1, 5 and 6
    // under those of landing 2. The array owns them until the loop below moves each into the
    // stair.
    Solid beams[] = {
        Beam(d.tl1b, d.tl1h, xb, y1 - d.tl1b, z0 - d.tl1h, B, 0.1),
        Beam(d.tl2b, d.tl2h, xb, y0, z3 + d.H3 - d.tl2h, B),
        Beam(d.tl3b, d.tl3h, xb, yl1, z2 - d.tl3h, B),
        Beam(d.tl4b, d.tl4h, xb, y2 - d.tl4b, z2 - d.tl4h, B),
        Beam(d.tl5b, d.tl5h, xb, yl2, z3 - d.tl5h, B),
        Beam(d.tl6b, d.tl6h, xb, y3 - d.tl6b, z3 - d.tl6h, B),
    };
    Solid rail;
    const Rails rails = straight_stairs::RailsOf(d.VectorID);
    if (rails != Rails::None) {
        const double h = d.lhg - 100;
        rail.reset(CreateFS(d.H1, d.K1, d.lhg, d.tbg1, d.tbk1, AcGePoint3d(xr, y1 - d.tbk1 / 2, z0 + h)));
        // Each level stretch spans from half a tread into its landing to half a tread before the
        // next flight, where that flight's rail begins.
        Unite(rail, Piece(xr, yl1 + d.tbk1 / 2, z2 + h, 50, d.ptbc1 - d.tbk1 / 2 - d.tbk2 / 2, 100));
        Unite(rail, Solid(CreateFS(d.H2, d.K2, d.lhg, d.tbg2, d.tbk2, AcGePoint3d(xr, y2 - d.tbk2 / 2, z2 + h))));
        Unite(rail, Piece(xr, yl2 + d.tbk2 / 2, z3 + h, 50, d.ptbc2 - d.tbk2 / 2 - d.tbk3 / 2, 100));
        Unite(rail, Solid(CreateFS(d.H3, d.K3, d.lhg, d.tbg3, d.tbk3, AcGePoint3d(xr, y3 - d.tbk3 / 2, z3 + h))));
        straight_stairs::AddOtherSide(rail, rails, d);
    }
    for (Solid& beam : beams) Unite(stair, std::move(beam));
    Unite(stair, std::move(rail));
    return Placed(std::move(stair), angle, base);
}

// Builds one step with its piece of spine, repeats it up the pitch, then slices the stepped
// underside to a plane. A failed extrusion or slice returns null.
AcDbEntity* CCreate3DEntity::CreateYBStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace stairparts;
    // H2, H3, tbk2 and tbg2 shape the step section: plate thickness at the
    // edges, plate depth at the spine, spine width and spine depth.
    const double cx = base.x + d.D1 / 2, cy = base.y - d.K1, top = base.z + d.tbg1;
    // Half widths, because the section is symmetrical about cx.
    const double spine = d.tbk2 / 2, half = d.D1 / 2;
    // The section stands across the climb at the foot of the stair. With tbg1 = 150, H2 = 50, H3 =
    // 100 and tbg2 = 200, the step's top is at z0 + 150, its edges reach down to z0 + 100, the
    // plate at the spine to z0 + 50 and the spine to z0 - 150. The first point, at the spine's
    // bottom, is used again for the slice.
    const AcGePoint3dArray section = {
        {cx - spine, cy, top - d.H3 - d.tbg2}, {cx - spine, cy, top - d.H3}, {cx - half, cy, top - d.H2},
        {cx - half, cy, top},                  {cx + half, cy, top},         {cx + half, cy, top - d.H2},
        {cx + spine, cy, top - d.H3},          {cx + spine, cy, top - d.H3 - d.tbg2},
    };
    CEntityFactory* factory = CEntityFactory::Instance();
    // One step block, 0.1 longer than a tread so that neighbours overlap.
    Solid block(factory->extrude(section, AcGeDoubleArray(section.size(), 0.0), section.front(),
                                 AcGeVector3d(0, 1, 0), AcGeVector3d(0, d.tbk1 + 0.1, 0), 1.0, 0.0));
    if (!block) return nullptr;
    // Copies are taken from this untouched step, since block grows with every union.
    const Solid step(factory->clone(block.get()));
    // Adds N1 copies to the first block, so N1 = 10 gives 11 steps, the last one raised by 10 *
    // tbg1.
    for (int i = 1; i <= d.N1; ++i) UniteUntested(block, MovedClone(step.get(), 0, i * d.tbk1, i * d.tbg1));
    // The spine's underside: one plane along the pitch (tilted by CDK)
    // through the lowest point of the first block.
    AcDbEntity* cut = block.release();
    AcDbEntity* rest = nullptr;
    // The normal is square to a line rising tbg1 over tbk1 - CDK. With CDK = 0 that is the stair's
    // own pitch; a positive CDK below tbk1 makes the plane steeper.
    const int done = factory->getSlice(section.front(), AcGeVector3d(0, -d.tbg1, d.tbk1 - d.CDK), cut, 0, rest);
    // Ownership was given up before the slice; whatever cut points to now is held again, so the
    // early return below frees it.
    block.reset(cut);
    if (!done || !block) return nullptr;
    return Placed(std::move(block), angle, base);
}
