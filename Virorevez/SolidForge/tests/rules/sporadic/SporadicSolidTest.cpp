// Solid steps and ramps swept along their path, and the type-815 region
// measured from the neighbours inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SolidForge/STTJData.h"
#include "SporadicFixture.h"

namespace sfsporadicsolid_test {

using namespace sfsporadictest;

// Whether two segments of the profile cross or touch, in the (y, z) plane.
bool Meet(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d)
{
    const auto side = [](const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& r) {
        return (q.y - p.y) * (r.z - p.z) - (q.z - p.z) * (r.y - p.y);
    };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return d1 * d2 <= 0 && d3 * d4 <= 0;
}

// No two edges of the closed profile meet but neighbours at their vertex.
void ExpectSimple(const AcGePoint3dArray& pts, const std::string& what)
{
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            EXPECT_FALSE(Meet(pts[i], pts[i + 1], pts[j], pts[(j + 1) % n])) << what << ": edges " << i << ", " << j;
        }
}

TEST(SolidStepProfileTest, RisersTreadsAndTheSlopingUnderside)
{
    CSTTJData d;
    d.N = 3;
    d.H1 = 150;
    d.B1 = 300;
    d.W1 = 0;
    d.W2 = 1200;
    d.H = 450;
    d.DB = 100;
    AcGePoint3dArray points;
    CCalAlgMethodSporadicCom::GetSolidStepProfile(d, points);
    // The underside runs DB below the line through the inner corners,
    // 2 across per 1 up: from (100e / 150, 0) to the landing's bottom at
    // 350, 700 further on.
    const double e = std::sqrt(112500.0);  // hypot(150, 300)
    const double expected[][2] = {{0, 0},      {0, 150},    {300, 150},  {300, 300},
                                  {600, 300},  {600, 450},  {1200, 450}, {1200, 350},
                                  {700 + 100 * e / 150, 350}, {100 * e / 150, 0}};
    ASSERT_EQ(points.size(), 10u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].y, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(points[i].z, expected[i][1], 1e-9) << i;
    }
    // No step, a rise or going of 0, no underside, one as thick as the
    // step or one reaching the ground behind the back face: no profile.
    const struct Broken {
        const char* what;
        int n;
        double h1, db, w2;
    } broken[] = {{"no step", 0, 150, 100, 1200},         {"no rise", 3, 0, 100, 1200},
                  {"no underside", 3, 150, 0, 1200},       {"underside as thick as the step", 3, 150, 450, 1200},
                  {"underside reaching the ground behind", 3, 150, 100, 200}};
    for (const Broken& c : broken) {
        CSTTJData b = d;
        b.N = c.n;
        b.H1 = c.h1;
        b.DB = c.db;
        b.W2 = c.w2;
        AcGePoint3dArray none;
        CCalAlgMethodSporadicCom::GetSolidStepProfile(b, none);
        EXPECT_TRUE(none.empty()) << c.what;
    }
}

TEST(SolidStepProfileTest, TheProfileNeverCrossesItself)
{
    // Flights of one to six steps of 150 x 300, the first riser W1 in
    // front of the path, a landing behind the last riser or one too short
    // for the underside to reach its bottom.
    for (int n = 1; n <= 6; ++n)
        for (double w1 : {0.0, 450.0})
            for (double landing : {600.0, 250.0}) {
                CSTTJData d;
                d.N = n;
                d.H1 = 150;
                d.B1 = 300;
                d.W1 = w1;
                d.W2 = (n - 1) * 300 - w1 + landing;
                d.H = n * 150;
                d.DB = 100;
                AcGePoint3dArray points;
                CCalAlgMethodSporadicCom::GetSolidStepProfile(d, points);
                const std::string what = std::to_string(n) + " steps, W1 " + std::to_string(w1) + ", landing " +
                                         std::to_string(landing);
                ASSERT_GE(points.size(), 2u * n + 2) << what;
                ExpectSimple(points, what);
            }
}

class SolidStepTest : public SporadicTest {
protected:
    CCalEntity* Solid(int type, const Rows& rows, const AcDbPolyline* path, AcGeDoubleArray levels = {0})
    {
        const int comId = ShapeComponent(type, rows, 0, "ST");
        return Com(type, comId,
                   {{"POLY", path}, {"VECT", AcGeVector3d(1, 0, 0)}, {"DiBGARR", levels}},
                   new BoxView({sftest::Box(0, 0, 0, 100, 100, 100)}));
    }
    static Rows StepRows(const char* n = "3")
    {
        return {{"N", n}, {"H1", "150"}, {"B1", "300"}, {"W1", "0"}, {"W2", "1200"}, {"H", "450"}, {"DB", "100"},
                {"LGH", "900"}};
    }
    std::unique_ptr<AcDbPolyline> m_open = sftest::Polyline({{0, 0, 0}, {3000, 0, 0}}, false);
    std::unique_ptr<AcDbPolyline> m_closed =
        sftest::Polyline({{0, 0, 0}, {3000, 0, 0}, {3000, 3000, 0}, {0, 3000, 0}}, true);
};

TEST_F(SolidStepTest, LengthsWorkedOutDirectlyOnOpenPathsOnly)
{
    // Item 6: 2 x (2 x sqrt(112,500) + 1,200) = 3,741.64 long, 900 high.
    const double length = 2 * (2 * std::sqrt(112500.0) + 1200);
    CCalEntity* e = Solid(816, StepRows(), m_open.get());
    CCalItem* item = Item(e, 81606, "m");
    auto v = Run(e, item, 1001);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.length, length, 1e-6);
    EXPECT_NEAR(v.area, 2 * length * 900, 1e-6);
    // Nothing built: the view's solid goes to the item.
    EXPECT_EQ(item->GetCalSolid().size(), 1u);

    CCalEntity* ring = Solid(816, StepRows(), m_closed.get());
    v = Run(ring, Item(ring, 81606, "m"), 1001);
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.length, 0.0);

    // A ramp of slope "N" 8 (i = 0.08) over W 3,000 rises 240: item 6 the
    // sides 2 x (2 x 1,000 + 3,000) x 240, item 7 the edges.
    const Rows ramp = {{"W", "3000"}, {"W1", "1000"}, {"W2", "500"}, {"N", "8"}, {"h1", "150"}, {"LGH", "100"}};
    CCalEntity* r = Solid(817, ramp, m_open.get());
    v = Run(r, Item(r, 81706, "m2"), 1001);
    EXPECT_NEAR(v.area, 2 * 5000.0 * 240, 1e-6);
    v = Run(r, Item(r, 81707, "m"), 1001);
    EXPECT_NEAR(v.length, 2 * (std::hypot(240.0, 3000.0) + 1500), 1e-6);
}

TEST_F(SolidStepTest, BodiesSweptFromTheProfile)
{
    CCalEntity* e = Solid(816, StepRows(), m_open.get());
    CCalItem* item = Item(e, 81601, "m3");
    const auto v = Run(e, item, 1001);
    ASSERT_EQ(v.result, 1);
    // The profile's area by the shoelace formula, times the 3,000 path.
    const double e1 = std::sqrt(112500.0);
    const double ys[] = {0, 0, 300, 300, 600, 600, 1200, 1200, 700 + 100 * e1 / 150, 100 * e1 / 150};
    const double zs[] = {0, 150, 150, 300, 300, 450, 450, 350, 350, 0};
    double twice = 0;
    for (int i = 0; i < 10; ++i) twice += ys[i] * zs[(i + 1) % 10] - ys[(i + 1) % 10] * zs[i];
    EXPECT_NEAR(v.volume, std::fabs(twice) / 2 * 3000, std::fabs(twice) * 3000 * 1e-6);
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
}

TEST_F(SolidStepTest, WrongElevationsOrABrokenProfileMeasureNothing)
{
    const struct Case {
        const char* what;
        int type;
        Rows rows;
        AcGeDoubleArray levels;
    } cases[] = {
        {"two elevations, step", 816, StepRows(), {0, 100}},
        {"two elevations, ramp", 817, {{"W", "3000"}, {"N", "8"}}, {0, 100}},
        {"no step", 816, StepRows("0"), {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Solid(c.type, c.rows, m_open.get(), c.levels);
        CCalItem* item = Item(e, c.type * 100 + 1, "m3");
        const auto v = Run(e, item, 1001);
        EXPECT_EQ(v.result, 0);
        sfrules::ExpectNoValues(v, c.what);
        EXPECT_TRUE(item->GetCalSolid().empty());
    }
}

TEST_F(SolidStepTest, TopFaceOfAPathBackOnItsStartPlaneStartsEarlier)
{
    // The top face: the profile's first seven points, 150 + 300 + 150 +
    // 300 + 150 + 600 = 1,650 of outline. Straight 3,000: 1,650 x 3,000.
    CCalEntity* straight = Solid(816, StepRows(), m_open.get());
    auto v = Run(straight, Item(straight, 81604, "m2"), 1001);
    ASSERT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2 * 1650.0 * 3000, 1.0);
    // A U 2,000 / 3,000 / 2,000 turning left twice ends on the start plane
    // going back along "VECT". At offset y the mitred path is 7,000 - 4y:
    // risers 150 x 7,000 + 150 x 5,800 + 150 x 4,600 = 2,610,000, treads
    // (integral of 7,000 - 4y) 1,920,000 + 1,560,000 + 2,040,000 =
    // 5,520,000; the start pulled back 0.01 adds 0.01 x 1,650 = 16.5.
    const auto u = sftest::Polyline({{0, 0, 0}, {2000, 0, 0}, {2000, 3000, 0}, {0, 3000, 0}}, false);
    CCalEntity* back = Solid(816, StepRows(), u.get());
    v = Run(back, Item(back, 81604, "m2"), 1001);
    ASSERT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2 * (8130000.0 + 16.5), 1.0);
}

TEST_F(SolidStepTest, StepFacesAndSidesOnAStraightPath)
{
    // Item 5: each side the staircase 150 x 300 + 300 x 300 + 450 x 600 =
    // 405,000, two of them.
    CCalEntity* e = Solid(816, StepRows(), m_open.get());
    CCalItem* item = Item(e, 81605, "m2");
    auto v = Run(e, item, 1001);
    ASSERT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2 * (2 * 405000.0), 1.0);
    EXPECT_EQ(item->GetCalSolid().size(), 1u);
    // Closed: no sides, the view's solid handed over.
    CCalEntity* ring = Solid(816, StepRows(), m_closed.get());
    CCalItem* ringItem = Item(ring, 81605, "m2");
    v = Run(ring, ringItem, 1001);
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.area, 0.0);
    EXPECT_EQ(ringItem->GetCalSolid().size(), 1u);
}

TEST_F(SolidStepTest, OneStepItsRiserCapsAndCushion)
{
    // One step 150 x 300, top 150, back at 1,200, underside DB 100, e =
    // sqrt(112,500): (0, 0), (0, 150), (1,200, 150), (1,200, 50),
    // (300 + 100 (e - 300) / 150, 50), (2e / 3, 0). Its area: 1,200 x 150
    // less the trapezoid under z 50 right of the underside, 50 x ((1,200 -
    // 2e / 3) + (1,100 - 2e / 3)) / 2 = 57,500 - 100e / 3.
    const double e = std::sqrt(112500.0);
    const double profile = 180000 - (57500 - 100 * e / 3);
    const Rows one = {{"N", "1"}, {"H1", "150"}, {"B1", "300"}, {"W1", "0"},
                      {"W2", "1200"}, {"H", "150"}, {"DB", "100"}, {"DC1", "20"}};
    // Item 2: the two caps and the riser 150 x 3,000, sheets on both sides.
    CCalEntity* s = Solid(816, one, m_open.get());
    auto v = Run(s, Item(s, 81602, "m2"), 1001);
    ASSERT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2 * (2 * profile + 150.0 * 3000), 1.0);
    // Item 3, position 0: DC1 20 under the underside, the slope 2 across
    // per 1 up; a strip 20e / 150 wide and 30 high, 4e, and the band z 30
    // to 50 right of the underside, 20 x (1,200 - 2e / 3) - (50^2 - 30^2);
    // together 22,400 - 28e / 3, along 3,000.
    CCalEntity* c = Solid(816, one, m_open.get());
    v = Run(c, Item(c, 81603, "m3"), 1001);
    ASSERT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, (22400 - 28 * e / 3) * 3000, 1.0);
}

TEST_F(SolidStepTest, RampBodiesFacesAndCushion)
{
    // W 3,000, W1 1,000, W2 500, W3 300, rise 3,000 x 0.08 = 240, slab
    // h1 150, cushion h2 100, along 3,000. The slab is 150 thick over
    // 4,500 across: 675,000; the cushion 100 over 4,300: 430,000.
    const Rows ramp = {{"W", "3000"}, {"W1", "1000"}, {"W2", "500"}, {"W3", "300"},
                       {"N", "8"},    {"h1", "150"},  {"h2", "100"}};
    const struct Case {
        int item;
        double volume, area;
    } cases[] = {
        // caps 2 x 675,000 + the ends P1-P2, P5-P6 150 x 3,000 each.
        {81702, 0, 2 * 675000.0 + 2 * 150 * 3000.0},
        {81703, 430000.0 * 3000, -1},
        // caps 2 x 430,000 + C1-C2, C5-C6 100 x 3,000 each.
        {81704, 0, 2 * 430000.0 + 2 * 100 * 3000.0},
        // top 500 + hypot(3,000, 240) + 1,000 = 4,509.585 across.
        {81705, 0, (1500 + std::hypot(3000.0, 240.0)) * 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CCalEntity* r = Solid(817, ramp, m_open.get());
        CCalItem* item = Item(r, c.item, "m2");
        const auto v = Run(r, item, 1001);
        ASSERT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.volume, 1.0);
        if (c.area >= 0) {
            EXPECT_NEAR(v.area, 2 * c.area, 1.0);
        }
        EXPECT_EQ(item->GetCalSolid().size(), 1u);
    }
}

class RegionTest : public SporadicTest {
protected:
    // A 2,000 x 1,000 region under the top 3,000, "hd" thick, with a beam
    // box 250 wide from 2,500 to 3,000 across it.
    CCalEntity* Region(const char* hd)
    {
        CCalEntity* r = Com(815, 0, {{"POLY", m_outline.get()}, {"TOPGB", 3000.0}, {"hd", hd}});
        CCalEntity* beam = Com(101, 0, {}, new BoxView({sftest::Box(500, -500, 2500, 250, 2000, 500)}));
        r->GetRelEntityMap()->emplace(beam->GetAcdbID(), beam);
        return r;
    }
    std::unique_ptr<AcDbPolyline> m_outline = sftest::Rect(0, 0, 2000, 1000);
};

TEST_F(RegionTest, TheNeighboursInsideTheBodyAndTheTopLayer)
{
    // The body 2,900-3,000 holds the beam's 250 x 1,000 x 100.
    for (const char* unit : {"m3", "m2"}) {
        SCOPED_TRACE(unit);
        CCalEntity* r = Region("100");
        CCalItem* item = Item(r, 81501, unit);
        item->AddCalAlgRule(nullptr, 1113);
        const auto v = Run(r, item, 1113);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, 250.0 * 1000 * 100, 1e-3);
        EXPECT_NEAR(v.area, 2 * 2000.0 * 1000, 1e-3);
        ASSERT_EQ(item->GetCalSolid().size(), 1u);
        const sftest::Body kept = Solids(item).at(0);
        if (std::string(unit) == "m3") {
            EXPECT_NEAR(kept.volume, 250.0 * 1000 * 100, 1e-3);
        } else {
            EXPECT_NEAR(kept.ext.minPoint().z, 2999.97, 1e-6);
            EXPECT_NEAR(kept.ext.maxPoint().z, 3000, 1e-6);
        }
    }
    // No thickness, another rule, a rule the table does not describe.
    CCalEntity* flat = Region("0");
    sfrules::ExpectNoValues(Run(flat, Item(flat, 81501, "m3"), 1113), "hd 0");
    CCalEntity* other = Region("100");
    const auto v1001 = Run(other, Item(other, 81501, "m3"), 1001);
    EXPECT_EQ(v1001.result, 1);
    sfrules::ExpectNoValues(v1001, "rule 1001");
    CCalEntity* undescribed = Region("100");
    CCalItem* item = Item(undescribed, 81501, "m3");
    item->AddCalAlgRule(nullptr, 1113);
    item->AddCalAlgRule(nullptr, 3999);
    const auto v = Run(undescribed, item, 1113);
    EXPECT_EQ(v.result, 0);
    sfrules::ExpectNoValues(v, "undescribed");
}

}  // namespace sfsporadicsolid_test
