// Ceilings and roofs: the finish added on the sides of beams. The part of a
// beam that a flush or projecting finish counts along a wall, the band a
// wall-free finish takes out, the grouped union of the models, and rule
// runs over a ceiling with a beam and walls.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QuantCore/CalEntitesManager.h"
#include "../wall/WallNeighbourFixture.h"
#include "FinishRuleFixture.h"

namespace sfceilingaddtest {
namespace {

using namespace sffinishfixture;

CEntityFactory* F() { return CEntityFactory::Instance(); }

// A wall along its centre line from s to e, "Width" the text.
Bag WallBag(AcGePoint3d s, AcGePoint3d e, double width, double bulge = 0.0)
{
    return {{"Pt_StartPtOfZx", CPropVariant(s)},
            {"Pt_EndPtOfZx", CPropVariant(e)},
            {"d_ZxBugle", CPropVariant(bulge)},
            {"Width", CPropVariant(std::to_string(width))}};
}

// A beam from s to e of section width w between elevations low and high.
Bag BeamBag(AcGePoint3d s, AcGePoint3d e, double w, double low, double high, double bulge = 0.0)
{
    return {{"startpoint", CPropVariant(s)}, {"endpoint", CPropVariant(e)},   {"Bulge", CPropVariant(bulge)},
            {"JMWidth", CPropVariant(w)},    {"MostLowBG", CPropVariant(low)}, {"MostHighBG", CPropVariant(high)}};
}

// A bag owning its values.
std::unique_ptr<CComProp> Props(const Bag& bag)
{
    auto p = std::make_unique<CComProp>();
    for (const auto& [name, value] : bag) p->GetProps()->AddValue(name, value);
    return p;
}

double Vol(const AcDbEntity* e) { return sftest::Volume(e); }

TEST(BeamAlongWallTest, WhatEachFamilyCountsOfTheBeam)
{
    // A wall 240 wide along x from 0 to 6000 (faces at y = +-120); a beam
    // along +x from -1000 to 7000 between 2500 and 2800, its left side
    // towards +y. What is kept lies between the wall's ends: 6000 long,
    // 300 high, the width given.
    struct Case {
        const char* what;
        double bottom, top;  // the beam's sides in y
        double flush, projecting;  // width kept, -1 dropped
    } cases[] = {
        {"240 on the wall (2, 4)", -120, 120, 240, -1},
        {"340 centred, overhangs 50 (3, 3)", -170, 170, -1, 340},
        {"260 centred, overhangs 10 (3, 3)", -130, 130, 260, -1},
        // Left 10 beyond, right 40 beyond: flush cuts off the right
        // overhang, projecting the left one.
        {"10 and 40 beyond (3, 3)", -160, 130, 250, 280},
        // Left on the face, right 30 beyond: flush P and T, projecting P - T.
        {"on a face, 30 beyond (2, 3)", -150, 120, 240, 30},
        // Mirrored: flush drops it (rows not mirrored).
        {"30 beyond, on a face (3, 4)", -120, 150, -1, 30},
        {"within (1, 5)", -100, 100, -1, -1},
        {"beside, touching the face", 120, 420, 300, 300},
    };
    CCalAlgMethodDecorate rule;
    auto wall = Props(WallBag(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 240));
    const AcGeVector3d along(8000, 0, 0), wallDir(6000, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double w = c.top - c.bottom, mid = (c.top + c.bottom) / 2;
        auto beam = Props(BeamBag(AcGePoint3d(-1000, mid, 0), AcGePoint3d(7000, mid, 0), w, 2500, 2800));
        for (int ruleId : {2010, 2011}) {
            SCOPED_TRACE(ruleId);
            AcDbEntity* piece = sftest::Box(-1000, c.bottom, 2500, 8000, w, 300);
            ASSERT_EQ(rule.AddModel_HaveWall(0, 0, ruleId, along, wallDir, beam.get(), wall.get(), piece), 1);
            const double kept = ruleId == 2010 ? c.flush : c.projecting;
            if (kept < 0) {
                EXPECT_EQ(piece, nullptr);
            } else {
                ASSERT_NE(piece, nullptr);
                EXPECT_NEAR(Vol(piece), 6000 * kept * 300, 1.0);
            }
            delete piece;
        }
    }
}

TEST(BeamAlongWallTest, CrossingSlantedAndArcBeams)
{
    CCalAlgMethodDecorate rule;
    auto wall = Props(WallBag(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 240));
    const AcGeVector3d wallDir(6000, 0, 0);
    // Crossing at 10 degrees: dropped in both families.
    {
        const double a = 10 * M_PI / 180;
        auto beam = Props(BeamBag(AcGePoint3d(0, 0, 0), AcGePoint3d(6000 * std::cos(a), 6000 * std::sin(a), 0), 340,
                                  2500, 2800));
        AcDbEntity* piece = sftest::Box(0, -170, 2500, 6000, 340, 300);
        EXPECT_EQ(rule.AddModel_HaveWall(0, 0, 2011, AcGeVector3d(std::cos(a), std::sin(a), 0), wallDir, beam.get(),
                                         wall.get(), piece),
                  1);
        EXPECT_EQ(piece, nullptr);
    }
    // Within 5 degrees but not parallel (3 degrees): the part between the
    // wall's ends less the wall's strip over the beam's height.
    {
        const double a = 3 * M_PI / 180;
        const AcGeVector3d dir(std::cos(a), std::sin(a), 0);
        auto beam = Props(BeamBag(AcGePoint3d(3000, 0, 0) - dir * 4000, AcGePoint3d(3000, 0, 0) + dir * 4000, 340,
                                  2500, 2800));
        auto solid = [&] {
            AcDbEntity* b = sftest::Box(-4000, -170, 2500, 8000, 340, 300);
            b->transformBy(AcGeMatrix3d::rotation(a, AcGeVector3d(0, 0, 1), AcGePoint3d(0, 0, 0)));
            b->transformBy(AcGeMatrix3d::translation(AcGeVector3d(3000, 0, 0)));
            return b;
        };
        // By hand of the solid service: between x 0 and 6000, outside |y| < 120.
        AcDbEntity* between = solid();
        AcDbEntity* rest = nullptr;
        F()->getSlice(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), between, 0, rest);
        F()->getSlice(AcGePoint3d(6000, 0, 0), AcGeVector3d(-1, 0, 0), between, 0, rest);
        AcDbEntity* strip = sftest::Box(0, -120, 2500, 6000, 240, 300);
        const double whole = Vol(between);
        const double expected = whole - [&] {
            AcDbEntity* in = F()->clone(between);
            F()->booleanOper(CEntityFactory::kIntersect, in, strip, 1);
            const double v = Vol(in);
            delete in;
            return v;
        }();
        delete strip;
        delete between;
        AcDbEntity* piece = solid();
        ASSERT_EQ(rule.AddModel_HaveWall(0, 0, 2010, dir, wallDir, beam.get(), wall.get(), piece), 1);
        ASSERT_NE(piece, nullptr);
        EXPECT_NEAR(Vol(piece), expected, 10.0);
        // The strip took a part: the beam does cross it.
        EXPECT_LT(Vol(piece), whole - 1e7);
        delete piece;
    }
    // One arc and one straight line: dropped.
    {
        auto beam = Props(BeamBag(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 340, 2500, 2800, 0.2));
        AcDbEntity* piece = sftest::Box(0, -170, 2500, 6000, 340, 300);
        EXPECT_EQ(rule.AddModel_HaveWall(0.2, 0, 2011, AcGeVector3d(1, 0, 0), wallDir, beam.get(), wall.get(), piece),
                  1);
        EXPECT_EQ(piece, nullptr);
    }
    // Two arcs about one centre: a wall thicker than the beam drops it; a
    // beam 50 wider on each side is the projecting family's (cut to the
    // wall arc's angle), not the flush family's.
    {
        auto arcWall = Props(WallBag(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 240, 0.3));
        struct Case {
            double beamWidth;
            int rule;
            bool kept;
        } cases[] = {{200, 2011, false}, {340, 2010, false}, {340, 2011, true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.beamWidth);
            auto beam = Props(BeamBag(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), c.beamWidth, 2500, 2800, 0.3));
            AcDbEntity* piece = sftest::Box(-1000, -500, 2500, 8000, 500, 300);
            ASSERT_EQ(rule.AddModel_HaveWall(0.3, 0.3, c.rule, AcGeVector3d(1, 0, 0), wallDir, beam.get(),
                                             arcWall.get(), piece),
                      1);
            EXPECT_EQ(piece != nullptr, c.kept);
            // The radial cuts at the wall arc's ends (centre (3000, 4550),
            // 3000 / tan(2 atan 0.3) above the chord) keep a trapezoid 6000
            // wide at y = 0 widening by 6000 / 4550 per unit of depth:
            // 6000 x (500 + 500^2 / 9100) x 300.
            if (piece) { EXPECT_NEAR(Vol(piece), 6000.0 * (500 + 250000.0 / 9100) * 300, 1000.0); }
            delete piece;
        }
    }
}

TEST(BeamAlongWallTest, SlopedBeamIsPlacedInPlan)
{
    // A beam 240 on a wall 240 wide, its axis rising from 2500 to 3100: the
    // side lines lie on the wall's faces in plan (codes 2, 4) whatever the
    // rise, so flush keeps the part between the wall's ends and projecting
    // drops it. Measured along the slope, the rise would put the wall's end
    // 600 off both lines and keep the beam for both.
    CCalAlgMethodDecorate rule;
    auto wall = Props(WallBag(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 240));
    auto beam = Props(BeamBag(AcGePoint3d(-1000, 0, 2500), AcGePoint3d(7000, 0, 3100), 240, 2500, 3400));
    for (int ruleId : {2010, 2011}) {
        SCOPED_TRACE(ruleId);
        AcDbEntity* piece = sftest::Box(-1000, -120, 2500, 8000, 240, 300);
        ASSERT_EQ(rule.AddModel_HaveWall(0, 0, ruleId, AcGeVector3d(8000, 0, 0), AcGeVector3d(6000, 0, 0), beam.get(),
                                         wall.get(), piece),
                  1);
        if (ruleId == 2010) {
            ASSERT_NE(piece, nullptr);
            EXPECT_NEAR(Vol(piece), 6000.0 * 240 * 300, 1.0);
        } else {
            EXPECT_EQ(piece, nullptr);
        }
        delete piece;
    }
}

TEST(BeamAlongWallTest, WallArcOfMoreThanHalfACircle)
{
    // A wall arc of 270 degrees about the origin, radius 3000 (bulge
    // tan 67.5 = 1 + sqrt 2), a beam 340 on the same arc (overhangs 50:
    // projecting). Counter-clockwise from (3000, 0) to (0, -3000) the arc
    // misses the quadrant x > 0, y < 0; clockwise from (3000, 0) to
    // (0, 3000) it misses x > 0, y > 0. A piece over x 0..4000, y -4000..4000
    // keeps the quarter within the arc's angle: 4000 x 4000 x 300.
    CCalAlgMethodDecorate rule;
    const double big = 1 + std::sqrt(2.0);
    struct Case {
        const char* what;
        double bulge;
        AcGePoint3d end;
        double keptYSign;  // the kept quarter's side in y
    } cases[] = {{"counter-clockwise", big, AcGePoint3d(0, -3000, 0), 1},
                 {"clockwise", -big, AcGePoint3d(0, 3000, 0), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AcGePoint3d s(3000, 0, 0);
        auto wall = Props(WallBag(s, c.end, 240, c.bulge));
        auto beam = Props(BeamBag(s, c.end, 340, 2500, 2800, c.bulge));
        AcDbEntity* piece = sftest::Box(0, -4000, 2500, 4000, 8000, 300);
        ASSERT_EQ(rule.AddModel_HaveWall(c.bulge, c.bulge, 2011, c.end - s, c.end - s, beam.get(), wall.get(), piece),
                  1);
        ASSERT_NE(piece, nullptr);
        EXPECT_NEAR(Vol(piece), 4000.0 * 4000 * 300, 10.0);
        // The quarter kept is the one the arc passes through.
        AcDbEntity* probe = sftest::Box(1000, c.keptYSign > 0 ? 1000 : -2000, 2600, 1000, 1000, 100);
        EXPECT_EQ(F()->checkInterference(piece, probe, 0.01), 1);
        delete probe;
        delete piece;
    }
}

TEST(BeamAlongWallTest, ArcBeamThroughAngleZeroReachesTheWall)
{
    // About the origin, radius 3000: the beam arc runs counter-clockwise
    // from 300 to 60 degrees (through 0), the wall arc from 10 to 50
    // degrees, within it. The wall's start angle lies in the beam's arc
    // though it is smaller than the beam's start angle: the projecting
    // family (overhangs 50) keeps the part within the wall arc's angle.
    CCalAlgMethodDecorate rule;
    auto at = [](double deg) {
        return AcGePoint3d(3000 * std::cos(deg * M_PI / 180), 3000 * std::sin(deg * M_PI / 180), 0);
    };
    const double beamBulge = std::tan(120.0 / 4 * M_PI / 180), wallBulge = std::tan(40.0 / 4 * M_PI / 180);
    auto wall = Props(WallBag(at(10), at(50), 240, wallBulge));
    auto beam = Props(BeamBag(at(300), at(60), 340, 2500, 2800, beamBulge));
    AcDbEntity* piece = sftest::Box(-4000, -4000, 2500, 8000, 8000, 300);
    ASSERT_EQ(rule.AddModel_HaveWall(beamBulge, wallBulge, 2011, at(60) - at(300), at(50) - at(10), beam.get(),
                                     wall.get(), piece),
              1);
    ASSERT_NE(piece, nullptr);
    // Within the angle (at 30 degrees) it stays; at 0 degrees it is cut off.
    auto probe = [&](double deg) {
        const AcGePoint3d p = at(deg);
        AcDbEntity* b = sftest::Box(p.x - 10, p.y - 10, 2600, 20, 20, 100);
        const int hit = F()->checkInterference(piece, b, 0.01);
        delete b;
        return hit;
    };
    EXPECT_EQ(probe(30), 1);
    EXPECT_EQ(probe(0), 0);
    delete piece;
}

TEST(BeamAlongWallTest, WallFreeBand)
{
    // A piece over x -1000..7000, y -1000..1000, 2500..2800; the wall along
    // x from 0 to 6000, 240 wide. The band runs 0.03 past each wall end.
    CCalAlgMethodDecorate rule;
    auto wall = Props(WallBag(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 240));
    struct Case {
        const char* what;
        AcGeVector3d beamDir;
        double bandWidth;
    } cases[] = {
        // Along the wall: 2 x 300 + 0.06.
        {"along", AcGeVector3d(1, 0, 0), 600.06},
        {"along, drawn the other way", AcGeVector3d(-1, 0, 0), 600.06},
        {"crossing", AcGeVector3d(0, 1, 0), 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto beam = Props(BeamBag(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0) + c.beamDir * 6000, 300, 2500, 2800));
        AcDbEntity* piece = sftest::Box(-1000, -1000, 2500, 8000, 2000, 300);
        ASSERT_EQ(rule.AddModel_NotWall(0, 0, c.beamDir, AcGeVector3d(6000, 0, 0), beam.get(), wall.get(), piece), 1);
        EXPECT_NEAR(Vol(piece), 8000.0 * 2000 * 300 - 6000.06 * c.bandWidth * 300, 5.0);
        delete piece;
    }
}

TEST(BeamAlongWallTest, ModelsUniteIntoOneCountingEachOverlapOnce)
{
    CCalAlgMethodDecorate rule;
    // Seven cubes of 100, 100 apart: one solid.
    std::vector<AcDbEntity*> models;
    for (int i = 0; i < 7; ++i) models.push_back(sftest::Box(i * 200, 0, 0, 100, 100, 100));
    EXPECT_EQ(rule.UnitAddModel(models), 1);
    ASSERT_EQ(models.size(), 1u);
    EXPECT_NEAR(Vol(models[0]), 7e6, 1.0);
    for (AcDbEntity* m : models) delete m;
    // Overlaps of 50 between 0 and 1 and between 5 and 6 (once grouped
    // apart, so counted twice): each counts once.
    models.clear();
    for (int i = 0; i < 7; ++i) {
        const double x = i == 1 ? 50 : (i == 6 ? 5 * 200 + 50 : i * 200);
        models.push_back(sftest::Box(x, 0, 0, 100, 100, 100));
    }
    rule.UnitAddModel(models);
    double total = 0;
    for (AcDbEntity* m : models) total += Vol(m), delete m;
    EXPECT_NEAR(total, 7e6 - 2 * 0.5e6, 1.0);
    // Nothing to unite: the list stays empty.
    models.clear();
    EXPECT_EQ(rule.UnitAddModel(models), 1);
    EXPECT_TRUE(models.empty());
}

// A ceiling 4000 x 5000 at 2800; a beam along x at y = 2500, 240 wide, from
// 2300 up through the finish to 2810, its side template the two upright
// faces on its sides, reaching 200 past the outline at each end.
class CeilingAddedModelTest : public FinishRuleTest {
protected:
    void TearDown() override
    {
        CCalEntitesManager::Release();
        FinishRuleTest::TearDown();
    }
    CCalEntity* Ceiling() { return Add(710, Flat(0, 0, 4000, 5000, 2800), {0, 0, 4000, 5000}); }
    static AcDbEntity* SideFace(double y)
    {
        return F()->CreateFaceBody_extrude({AcGePoint3d(-200, y, 2300), AcGePoint3d(4200, y, 2300)}, {0.0},
                                           AcGeVector3d(0, 0, 1), 510);
    }
    CCalEntity* Beam(std::vector<AcDbEntity*> solids = {})
    {
        AcDbEntity* side = SideFace(2380);
        AcDbEntity* other = SideFace(2620);
        F()->booleanOper(CEntityFactory::kUnion, side, other, 0);
        if (solids.empty()) solids.push_back(sftest::Box(0, 2380, 2300, 4000, 240, 510));
        return Add(101, BeamBag(AcGePoint3d(0, 2500, 0), AcGePoint3d(4000, 2500, 0), 240, 2300, 2810),
                   {0, 2380, 4000, 2620}, solids, new TemplateBeamView(side, nullptr));
    }
    // A wall along its centre line, 240 wide, its body up to 2400.
    CCalEntity* Wall(AcGePoint3d s, AcGePoint3d e)
    {
        const AcGeVector3d u = (e - s).normal(), n(-u.y * 120, u.x * 120, 0);
        const AcGePoint3d lo(std::min(s.x, e.x) - std::fabs(n.x), std::min(s.y, e.y) - std::fabs(n.y), 0);
        const AcGePoint3d hi(std::max(s.x, e.x) + std::fabs(n.x), std::max(s.y, e.y) + std::fabs(n.y), 2400);
        AcDbEntity* body = sftest::Box(lo.x, lo.y, 0, hi.x - lo.x, hi.y - lo.y, 2400);
        return Add(302, WallBag(s, e, 240), {lo.x, lo.y, hi.x, hi.y}, {},
                   new sftest::GivenWallView(body, nullptr, nullptr));
    }
    sfrules::RuleDescScope m_rules{"[ZenJ]\nTYPE9=增加梁\nComType9=101\nTYPE10=增加梁\nComType10=101\n"
                                   "TYPE11=增加梁\nComType11=101\n"};
};

TEST_F(CeilingAddedModelTest, WallFreeBeamSides)
{
    // No wall: the two faces within the outline (4000 long) below 2800
    // (500 high), both sides of each: 4 x 4000 x 500.
    CCalEntity* e = Ceiling();
    Beam();
    CCalItem* item = Built(e, 71001, "m2");
    Values v = Run(e, item, 2009);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 8e6, 1.0);
    EXPECT_NEAR(v.volume, 0, 1e-6);
    EXPECT_EQ(item->GetCalSolid().size(), 2u);

    // A wall crossing at x = 2000 takes its 240 out of each face.
    Fresh();
    e = Ceiling();
    Beam();
    Wall(AcGePoint3d(2000, 0, 0), AcGePoint3d(2000, 5000, 0));
    item = Built(e, 71001, "m2");
    v = Run(e, item, 2009);
    EXPECT_NEAR(v.area, 4 * (4000 - 240) * 500.0, 1.0);
}

TEST_F(CeilingAddedModelTest, FlushAndProjectingAlongAWall)
{
    struct Case {
        const char* what;
        int rule;
        bool alongWall;
        double area;
    } cases[] = {
        // The beam 240 on a wall 240 wide: flush counts both sides.
        {"flush, on the wall", 2010, true, 8e6},
        {"projecting, on the wall", 2011, true, 0},
        // A crossing wall gives no piece: no model.
        {"flush, crossing wall", 2010, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* e = Ceiling();
        Beam();
        if (c.alongWall)
            Wall(AcGePoint3d(0, 2500, 0), AcGePoint3d(4000, 2500, 0));
        else
            Wall(AcGePoint3d(2000, 0, 0), AcGePoint3d(2000, 5000, 0));
        CCalItem* item = Built(e, 71001, "m2");
        const Values v = Run(e, item, c.rule);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, c.area, 1.0);
        EXPECT_EQ(item->GetCalSolid().size(), c.area > 0 ? 2u : 1u);
    }
}

TEST_F(CeilingAddedModelTest, SlopedFinishCutsTheModelsOnItsPlane)
{
    // The ceiling rises along x from 2500 to 2900 (1 in 10), its flat
    // elevation 2800. The beam's faces (2300 to 2810) count below the plane
    // z = 2500 + x / 10: 200 + x / 10 high up to x = 3100, then all 510.
    // One face: 200 x 3100 + 3100^2 / 20 + 510 x 900 = 1,559,500; four
    // sides: 6,238,000. Under 1089 the cut is flat at the lowest point,
    // 2500: 4 x 4000 x 200.
    const Bag sloped = With(Flat(0, 0, 4000, 5000, 2800), {{"b_Type", CPropVariant(1)},
                                                           {"Pt_Pt1", CPropVariant(AcGePoint3d(0, 0, 2500))},
                                                           {"Pt_Pt2", CPropVariant(AcGePoint3d(4000, 0, 2900))},
                                                           {"Pt_Pt3", CPropVariant(AcGePoint3d(0, 5000, 2500))},
                                                           {"Pt_TopMost", CPropVariant(AcGePoint3d(4000, 0, 2900))},
                                                           {"Pt_BotMost", CPropVariant(AcGePoint3d(0, 0, 2500))}});
    struct Case {
        const char* what;
        int firstRule;
        double area;
    } cases[] = {{"on the sloped plane", 1087, 6238000}, {"1089: flat at the lowest point", 1089, 3.2e6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* e = Add(710, sloped, {0, 0, 4000, 5000});
        Beam();
        CCalItem* item = Built(e, 71001, "m2");
        ASSERT_EQ(item->GetCalSolid().size(), 1u);
        item->AddCalAlgRule(nullptr, c.firstRule);
        const Values v = Run(e, item, 2009);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, c.area, 5.0);
    }
}

TEST_F(CeilingAddedModelTest, BeamsDrawnInSeveralSolids)
{
    const struct Case {
        const char* what;
        bool halves;    // the beam drawn as two halves
        bool crossing;  // a beam across it at x = 2000 in two solids, no template of its own
        bool wall;      // a wall under the beam (flush family)
        double area;
    } cases[] = {
        {"a beam in two halves", true, false, false, 8e6},
        // The crossing beam's 240 leaves each face.
        {"a crossing beam in two solids", false, true, false, 4 * (4000 - 240) * 500.0},
        // The halves meet the wall as one body: both sides count.
        {"halves along a wall", true, false, true, 8e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* e = Ceiling();
        if (c.halves)
            Beam({sftest::Box(0, 2380, 2300, 2000, 240, 510), sftest::Box(2000, 2380, 2300, 2000, 240, 510)});
        else
            Beam();
        if (c.crossing)
            Add(101, BeamBag(AcGePoint3d(2000, 0, 0), AcGePoint3d(2000, 5000, 0), 240, 2300, 2810),
                {1880, 0, 2120, 5000},
                {sftest::Box(1880, 0, 2300, 240, 3000, 510), sftest::Box(1880, 3000, 2300, 240, 2000, 510)});
        if (c.wall) Wall(AcGePoint3d(0, 2500, 0), AcGePoint3d(4000, 2500, 0));
        CCalItem* item = Built(e, 71001, "m2");
        const Values v = Run(e, item, c.wall ? 2010 : 2009);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, c.area, 1.0);
        EXPECT_EQ(item->GetCalSolid().size(), 2u);
    }
}

TEST_F(CeilingAddedModelTest, NothingToAdd)
{
    // No beam; a rule the table does not describe (2012): 0 and 0, result 1.
    CCalEntity* e = Ceiling();
    CCalItem* item = Built(e, 71001, "m2");
    EXPECT_EQ(Run(e, item, 2009).area, 0);
    Beam();
    const Values v = Run(e, item, 2012);
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.area, 0);
    EXPECT_EQ(item->GetCalSolid().size(), 1u);
}

}  // namespace
}  // namespace sfceilingaddtest
