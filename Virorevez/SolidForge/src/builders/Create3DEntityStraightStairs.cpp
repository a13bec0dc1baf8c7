// Stairs whose flights climb in one straight line along +Y: one, two or
// three flights with landings between them, and steps carried on a spine.
#include <utility>
#include <vector>

#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "SolidMaker/EntityFactory.h"
#include "StairParts.h"

namespace straight_stairs {

using stairparts::Solid;

// Where a flight starts (y, z) and its rise, plan length, riser and tread.
struct Flight {
    double y, z, H, K, tbg, tbk;
};

// The handrails of the variant: the first of each three kinds has one on
// the +X side, the second none, the third both.
bool BothSides(int vectorId) { return vectorId == 40303 || vectorId == 40306 || vectorId == 40309; }
bool Railed(int vectorId)
{
    return vectorId == 40301 || vectorId == 40304 || vectorId == 40307 || BothSides(vectorId);
}

// The rail of the variant: on the +X side (centred fsjb inside x0 + D1), a
// rail over each flight and a straight rail over each landing between
// them (landing j `landings[j]` long), united in that order; on both sides
// a copy moved across. Null for the variants without rails.
Solid RailOver(const CStairData& d, const AcGePoint3d& p, const std::vector<Flight>& flights,
               const std::vector<double>& landings, stairparts::Handrail handrail)
{
    using namespace stairparts;
    if (!Railed(d.VectorID)) return nullptr;
    const double xr = p.x + d.D1 - d.fsjb - 25, h = d.lhg - 100;
    Solid rail;
    for (size_t j = 0; j < flights.size(); ++j) {
        const Flight& f = flights[j];
        if (j > 0) {
            const Flight& before = flights[j - 1];
            Unite(rail, PositiveBox(xr, before.y + before.K + before.tbk / 2, f.z + h, 50,
                              landings[j - 1] - before.tbk / 2 - f.tbk / 2, 100));
        }
        Solid climb(handrail(f.H, f.K, d.lhg, f.tbg, f.tbk, AcGePoint3d(xr, f.y - f.tbk / 2, f.z + h)));
        if (j == 0)
            rail = std::move(climb);
        else
            Unite(rail, std::move(climb));
    }
    if (BothSides(d.VectorID)) Unite(rail, MovedClone(rail.get(), 2 * d.fsjb - d.D1, 0, 0));
    return rail;
}

// Beams across the stair's width plus both bearings: gzcd1 + D1 + gzcd2
// long from x0 - gzcd1, at (y, z) with tlb, tlh of the record.
Solid LineBeam(const CStairData& d, const AcGePoint3d& p, double tlb, double tlh, double y, double z,
               double reach = 0.0)
{
    return stairparts::Beam(tlb, tlh, p.x - d.gzcd1, y, z, d.gzcd1 + d.D1 + d.gzcd2, reach);
}

// Unites the beams in order, then the rail, into the stair and places it.
AcDbEntity* Finished(Solid stair, std::vector<Solid> beams, Solid rail, double angle, const AcGePoint3d& base)
{
    for (Solid& beam : beams) stairparts::Unite(stair, std::move(beam));
    stairparts::Unite(stair, std::move(rail));
    return stairparts::Placed(std::move(stair), angle, base);
}

}  // namespace straight_stairs

AcDbEntity* CCreate3DEntity::CreateZXDPStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace straight_stairs;
    const double y0 = base.y, z0 = base.z;
    const Flight f1{y0 - d.K1, z0, d.H1, d.K1, d.tbg1, d.tbk1};
    Solid stair(CreatePTTD(d.N1, d.tbh1, d.tbg1, d.tbk1, d.D1, AcGePoint3d(base.x, f1.y, z0)));
    std::vector<Solid> beams;
    // Beam 1 under the start reaches 0.1 into the flight.
    beams.push_back(LineBeam(d, base, d.tl1b, d.tl1h, f1.y - d.tl1b, z0 - d.tl1h, 0.1));
    beams.push_back(LineBeam(d, base, d.tl2b, d.tl2h, y0, z0 + d.H1 - d.tl2h));
    Solid rail = RailOver(d, base, {f1}, {}, CreateFS);
    return Finished(std::move(stair), std::move(beams), std::move(rail), angle, base);
}

AcDbEntity* CCreate3DEntity::CreateZXSPStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace straight_stairs;
    using stairparts::Unite;
    const double x0 = base.x, y0 = base.y, z0 = base.z;
    const Flight f1{y0 - d.K1 - d.ptbc1 - d.K2, z0, d.H1, d.K1, d.tbg1, d.tbk1};
    const Flight f2{y0 - d.K2, z0 + d.H1, d.H2, d.K2, d.tbg2, d.tbk2};
    const double yl = f1.y + d.K1;
    Solid stair(CreatePTTD(d.N1, d.tbh1, d.tbg1, d.tbk1, d.D1, AcGePoint3d(x0, f1.y, z0)));
    Unite(stair, stairparts::FlightOnLanding(d.N2, d.tbh2, d.tbg2, d.tbk2, d.D1, d.ptbh1,
                                             AcGePoint3d(x0, f2.y, f2.z), CreatePTTD, CreateTSTD));
    Unite(stair, stairparts::Box(x0, yl, f2.z - d.ptbh1, d.D1, d.ptbc1, d.ptbh1));
    std::vector<Solid> beams;
    beams.push_back(LineBeam(d, base, d.tl1b, d.tl1h, f1.y - d.tl1b, z0 - d.tl1h, 0.1));
    beams.push_back(LineBeam(d, base, d.tl2b, d.tl2h, y0, f2.z + d.H2 - d.tl2h));
    beams.push_back(LineBeam(d, base, d.tl3b, d.tl3h, yl, f2.z - d.tl3h));
    beams.push_back(LineBeam(d, base, d.tl4b, d.tl4h, f2.y - d.tl4b, f2.z - d.tl4h));
    Solid rail = RailOver(d, base, {f1, f2}, {d.ptbc1}, CreateFS);
    return Finished(std::move(stair), std::move(beams), std::move(rail), angle, base);
}

AcDbEntity* CCreate3DEntity::CreateZXSanPStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace straight_stairs;
    using stairparts::Unite;
    const double x0 = base.x, y0 = base.y, z0 = base.z;
    const Flight f3{y0 - d.K3, z0 + d.H1 + d.H2, d.H3, d.K3, d.tbg3, d.tbk3};
    const Flight f2{f3.y - d.ptbc2 - d.K2, z0 + d.H1, d.H2, d.K2, d.tbg2, d.tbk2};
    const Flight f1{f2.y - d.ptbc1 - d.K1, z0, d.H1, d.K1, d.tbg1, d.tbk1};
    // Landings 1 and 2 start where flights 1 and 2 end.
    const double yl1 = f1.y + d.K1, yl2 = f2.y + d.K2;
    Solid stair(CreatePTTD(d.N1, d.tbh1, d.tbg1, d.tbk1, d.D1, AcGePoint3d(x0, f1.y, z0)));
    Unite(stair, stairparts::Box(x0, yl1, f2.z - d.ptbh1, d.D1, d.ptbc1, d.ptbh1));
    Unite(stair, stairparts::FlightOnLanding(d.N2, d.tbh2, d.tbg2, d.tbk2, d.D1, d.ptbh1,
                                             AcGePoint3d(x0, f2.y, f2.z), CreatePTTD, CreateTSTD));
    Unite(stair, stairparts::Box(x0, yl2, f3.z - d.ptbh2, d.D1, d.ptbc2, d.ptbh2));
    Unite(stair, stairparts::FlightOnLanding(d.N3, d.tbh3, d.tbg3, d.tbk3, d.D1, d.ptbh2,
                                             AcGePoint3d(x0, f3.y, f3.z), CreatePTTD, CreateTSTD));
    std::vector<Solid> beams;
    beams.push_back(LineBeam(d, base, d.tl1b, d.tl1h, f1.y - d.tl1b, z0 - d.tl1h, 0.1));
    beams.push_back(LineBeam(d, base, d.tl2b, d.tl2h, y0, f3.z + d.H3 - d.tl2h));
    beams.push_back(LineBeam(d, base, d.tl3b, d.tl3h, yl1, f2.z - d.tl3h));
    beams.push_back(LineBeam(d, base, d.tl4b, d.tl4h, f2.y - d.tl4b, f2.z - d.tl4h));
    beams.push_back(LineBeam(d, base, d.tl5b, d.tl5h, yl2, f3.z - d.tl5h));
    beams.push_back(LineBeam(d, base, d.tl6b, d.tl6h, f3.y - d.tl6b, f3.z - d.tl6h));
    Solid rail = RailOver(d, base, {f1, f2, f3}, {d.ptbc1, d.ptbc2}, CreateFS);
    return Finished(std::move(stair), std::move(beams), std::move(rail), angle, base);
}

AcDbEntity* CCreate3DEntity::CreateYBStair(AcGePoint3d base, double angle, CStairData d)
{
    using namespace stairparts;
    // H2, H3, tbk2 and tbg2 shape the step section: plate thickness at the
    // edges, plate depth at the spine, spine width and spine depth.
    const double cx = base.x + d.D1 / 2, cy = base.y - d.K1, top = base.z + d.tbg1;
    const double spine = d.tbk2 / 2, half = d.D1 / 2;
    const AcGePoint3dArray section = {
        {cx - spine, cy, top - d.H3 - d.tbg2}, {cx - spine, cy, top - d.H3}, {cx - half, cy, top - d.H2},
        {cx - half, cy, top},                  {cx + half, cy, top},         {cx + half, cy, top - d.H2},
        {cx + spine, cy, top - d.H3},          {cx + spine, cy, top - d.H3 - d.tbg2},
    };
    CEntityFactory* factory = CEntityFactory::Instance();
    // One step block, 0.1 longer than a tread so that neighbours overlap.
    Solid block(Extrude(section, AcGeVector3d(0, 1, 0), AcGeVector3d(0, d.tbk1 + 0.1, 0)));
    if (!block) return nullptr;
    const Solid step(factory->clone(block.get()));
    for (int i = 1; i <= d.N1; ++i) Unite(block, MovedClone(step.get(), 0, i * d.tbk1, i * d.tbg1));
    // The spine's underside: one plane along the pitch (tilted by CDK)
    // through the lowest point of the first block.
    AcDbEntity* cut = block.release();
    AcDbEntity* rest = nullptr;
    const int done = factory->getSlice(section.front(), AcGeVector3d(0, -d.tbg1, d.tbk1 - d.CDK), cut, 0, rest);
    block.reset(cut);
    if (!done || !block) return nullptr;
    return Placed(std::move(block), angle, base);
}
