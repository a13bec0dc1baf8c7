// Attached walls and copings of a wall: the solid on the centre line, the
// rule's length and formula text, on a straight wall along X.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcGeVector3d.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfwallattachedtest {
namespace {

using sfvalues::Bag;

// The runs go through the one m_rule: the builders return the solid, while length and formula stay
// in that object. The getters thus describe the latest run, so a test must read them before it
// runs the next case.
class WallAttachedTest : public sfvalues::ValuesTest {
protected:
    // A wall from the origin to (length, 0) with the given tops and bottoms.
    static Bag Wall(double length, double topStart, double topEnd, double bottomStart = 0, double bottomEnd = 0)
    {
        // Tops and bottoms are separate levels, in mm, for the start and the end; the centre line
        // itself stays at z = 0. TopVector, n_nIsXQiang and vctDir are left out, so a test that
        // needs a sloping cut or a lean adds them.
        return {{"Pt_StartPtOfZx", CPropVariant(AcGePoint3d(0, 0, 0))},
                {"Pt_EndPtOfZx", CPropVariant(AcGePoint3d(length, 0, 0))},
                {"d_BgOfStartPt", CPropVariant(topStart)},
                {"d_BgOfEndPt", CPropVariant(topEnd)},
                {"d_dStartDibg", CPropVariant(bottomStart)},
                {"d_dEndDibg", CPropVariant(bottomEnd)}};
    }
    static Bag Attached(const char* thick, const char* height)
    {
        // A null argument leaves the attribute out altogether, which is a different input from a
        // size of "0".
        Bag b;
        if (thick) b.emplace_back("附墙厚度(mm)", CPropVariant(thick));
        if (height) b.emplace_back("附墙高度(mm)", CPropVariant(height));
        return b;
    }
    static Bag Coping(const char* width, const char* thick)
    {
        Bag b;
        if (width) b.emplace_back("压顶断面宽度(mm)", CPropVariant(width));
        if (thick) b.emplace_back("压顶断面厚度(mm)", CPropVariant(thick));
        return b;
    }

    // Runs the builder on a fresh wall entity with one item of the attributes.
    sftest::Body RunAttached(const Bag& wall, const Bag& attrs, const std::string& unit)
    {
        auto e = Entity(302, wall, true, 1, {{30205, attrs}});
        CCalItem* item = e->GetCalItems()->front();
        // Clears what the run before left, so that a length of 0 after a failed build is a real
        // result.
        m_rule.InitValue();
        return sftest::Measured(m_rule.GetAttachedWallSolid(e.get(), e->GetPropW(), item, unit));
    }
    sftest::Body RunCoping(const Bag& wall, const Bag& attrs, const std::string& unit,
                           AcGePoint3d end = AcGePoint3d(6000, 0, 0))
    {
        // The coping gets its centre line as arguments, so a wall of another length than 6000
        // needs `end` passed to match.
        auto e = Entity(302, wall, true, 1, {{30206, attrs}});
        CCalItem* item = e->GetCalItems()->front();
        m_rule.InitValue();
        return sftest::Measured(
            m_rule.GetCopingSolid(e.get(), e->GetPropW(), item, AcGePoint3d(0, 0, 0), end, unit));
    }

    CCalAlgMethodWall m_rule;
};

TEST_F(WallAttachedTest, AttachedWallIsABandFromTheLowestBottomUpToItsHeight)
{
    // The thickness is split evenly about the centre line, 240 into -120 and 120, and the height
    // counts from the lower of the two bottoms: -100 + 1200 = 1100. A wall 1000 high does not
    // shorten the band; these walls carry no TopVector.
    struct Case {
        const char* name;
        Bag wall;
        std::string unit;
        AcGePoint3d lo, hi;
        double volume, length;
        std::string formula;
    } cases[] = {
        {"solid", Wall(5000, 3000, 3000), "m3", {0, -120, 0}, {5000, 120, 1200}, 5000.0 * 240 * 1200, 5000,
         "(0.24*1.2)*5"},
        {"face on the centre line", Wall(5000, 3000, 3000), "m2", {0, 0, 0}, {5000, 0, 1200}, 0, 5000, "1.2*5"},
        {"wall lower than the attached height", Wall(5000, 1000, 1000), "m3", {0, -120, 0}, {5000, 120, 1200},
         5000.0 * 240 * 1200, 5000, "(0.24*1.2)*5"},
        {"lowest bottom", Wall(5000, 3000, 3000, -100, 0), "m3", {0, -120, -100}, {5000, 120, 1100},
         5000.0 * 240 * 1200, 5000, "(0.24*1.2)*5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sftest::Body b = RunAttached(c.wall, Attached("240", "1200"), c.unit);
        ASSERT_TRUE(b.built);
        sftest::ExpectExtents(b, c.lo, c.hi, 0.01);
        EXPECT_NEAR(b.volume, c.volume, 1.0);
        EXPECT_DOUBLE_EQ(m_rule.GetLength(), c.length);
        EXPECT_EQ(m_rule.GetCalFormula(), c.formula);
        // The builder records length and formula alone; volume and area are still 0 after it.
        EXPECT_EQ(m_rule.GetVolume(), 0.0);
        EXPECT_EQ(m_rule.GetArea(), 0.0);
    }
}

TEST_F(WallAttachedTest, SlopingTopCutsTheAttachedWall)
{
    // Both stored tops are 1000, so the slope can come from TopVector alone. The plane z = 1000 +
    // 0.1x reaches 1200 at x = 2000; before that the mean height is 1100, which gives 240 x 5.8e6
    // = 1.392e9 mm3.
    Bag wall = Wall(5000, 1000, 1000);
    // The top plane rises from 1000 at the start by 1 in 10 along X.
    wall.emplace_back("TopVector", CPropVariant(AcGeVector3d(0.1, 0, -1)));
    const sftest::Body b = RunAttached(wall, Attached("240", "1200"), "m3");
    ASSERT_TRUE(b.built);
    // Kept below the plane: full 1200 height from x = 2000 on.
    EXPECT_NEAR(b.volume, 240.0 * (2000 * (1000 + 1200) / 2.0 + 3000 * 1200), 10.0);
}

TEST_F(WallAttachedTest, SlantedWallLeansTheAttachedWallAlongItsDirection)
{
    // Just the start bottom varies; the end stays at 0, so the lower of the two decides.
    auto slanted = [](double bottom) {
        Bag wall = Wall(5000, 3000, 3000, bottom, 0);
        wall.emplace_back("n_nIsXQiang", CPropVariant(1));
        wall.emplace_back("vctDir", CPropVariant(AcGeVector3d(0, 1, 1)));
        return wall;
    };
    const sftest::Body onGround = RunAttached(slanted(0), Attached("240", "1200"), "m3");
    const sftest::Body lowered = RunAttached(slanted(-100), Attached("240", "1200"), "m3");
    ASSERT_TRUE(onGround.built);
    ASSERT_TRUE(lowered.built);
    // The rise along the lean is the attached height.
    EXPECT_NEAR(onGround.ext.maxPoint().z - onGround.ext.minPoint().z, 1200, 0.01);
    // At 45 degrees a rise of 1200 also carries the top 1200 sideways; with 240 / 1.414 = 169.7
    // for the width, the spread is 1369.7.
    EXPECT_NEAR(onGround.ext.maxPoint().y - onGround.ext.minPoint().y, 1200 + 240 / std::sqrt(2.0), 0.01);
    // The lowest bottom moves it along the lean, by 100 down and 100 back.
    EXPECT_NEAR(lowered.ext.minPoint().z - onGround.ext.minPoint().z, -100, 0.01);
    EXPECT_NEAR(lowered.ext.minPoint().y - onGround.ext.minPoint().y, -100, 0.01);
    // Same volume: the solid is moved as a whole, not stretched down to the new bottom.
    EXPECT_NEAR(lowered.volume, onGround.volume, 1.0);
    EXPECT_DOUBLE_EQ(m_rule.GetLength(), 5000);

    // A level or missing lean direction builds nothing.
    for (const AcGeVector3d& lean : {AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 0)}) {
        // (0, 1, 0) has no rise to reach the height with, and (0, 0, 0) has no direction at all.
        Bag wall = Wall(5000, 3000, 3000);
        wall.emplace_back("n_nIsXQiang", CPropVariant(1));
        wall.emplace_back("vctDir", CPropVariant(lean));
        EXPECT_FALSE(RunAttached(wall, Attached("240", "1200"), "m3").built);
        EXPECT_EQ(m_rule.GetLength(), 0.0);
    }
}

TEST_F(WallAttachedTest, MissingSizeGivesNothingAndWritesNothing)
{
    const Bag wall = Wall(5000, 3000, 3000);
    EXPECT_FALSE(RunAttached(wall, Attached("240", nullptr), "m3").built);
    EXPECT_EQ(m_rule.GetLength(), 0.0);
    EXPECT_FALSE(RunAttached(wall, Attached(nullptr, "1200"), "m3").built);
    EXPECT_EQ(m_rule.GetLength(), 0.0);
    EXPECT_FALSE(RunCoping(wall, Coping("300", nullptr), "m3").built);
    EXPECT_EQ(m_rule.GetLength(), 0.0);
    EXPECT_EQ(m_rule.GetCalFormula(), "");
}

TEST_F(WallAttachedTest, FlatCopingLiesOnTheTopAndUnitSetsItsSection)
{
    // "m3" is the full 300 x 100 section, "m2" the full width as a sheet 0.03 thick, and "m" a
    // strip 100 wide and 0.03 thick.
    struct Case {
        std::string unit;
        AcGePoint3d lo, hi;
        std::string formula;
    } cases[] = {
        {"m3", {0, -150, 3000}, {6000, 150, 3100}, "(0.3*0.1)*6"},
        // The single-wall "m2" formula shows the width alone.
        {"m2", {0, -150, 3000}, {6000, 150, 3000.03}, "0.3*6"},
        {"m", {0, -50, 3000}, {6000, 50, 3000.03}, "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // Tops equal at six digits count as a flat top.
        const sftest::Body b = RunCoping(Wall(6000, 3000.0000004, 3000), Coping("300", "100"), c.unit);
        ASSERT_TRUE(b.built);
        // The tolerance has to stay well under 0.03, the thickness of the sheets, or a wrong
        // thickness would pass.
        sftest::ExpectExtents(b, c.lo, c.hi, 0.001);
        EXPECT_DOUBLE_EQ(m_rule.GetLength(), 6000);
        EXPECT_EQ(m_rule.GetCalFormula(), c.formula);
    }
}

TEST_F(WallAttachedTest, SlopingCopingFollowsTheTop)
{
    // RunCoping hands back measurements, but the slices below need the solid itself, so the
    // builder is called here directly.
    auto e = Entity(302, Wall(6000, 3000, 3600), true, 1, {{30206, Coping("300", "100")}});
    AcDbEntity* solid =
        m_rule.GetCopingSolid(e.get(), e->GetPropW(), e->GetCalItems()->front(), AcGePoint3d(0, 0, 0),
                              AcGePoint3d(6000, 0, 0), "m3");
    ASSERT_NE(solid, nullptr);
    // The 100 is square to the slope of 1 in 10; straight up that is 100 x sqrt(1 + 0.1 x 0.1) =
    // 100.4988. Over 6000 x 300 in plan it makes 1.80898e8 mm3.
    const double vertical = 100 * std::sqrt(1.01);
    double volume = 0, area = 0;
    CEntityFactory* f = CEntityFactory::Instance();
    f->getMassProp(solid, volume, area);
    EXPECT_NEAR(volume, 1.80898e8, 1e3);
    // The formula keeps the plan length and the nominal thickness, so it gives 0.18 m3 against
    // 0.1809 in the solid.
    EXPECT_EQ(m_rule.GetCalFormula(), "(0.3*0.1)*6");
    // Nothing lies below the wall's sloping top, and the part below a plane
    // 1 mm above it is a layer 1 mm thick vertically.
    const AcGeVector3d down = AcGeVector3d(0.1, 0, -1).normal();
    AcDbEntity* rest = nullptr;
    // Slicing changes the entity passed in, and the solid is needed whole for the second slice and
    // the extents, so each slice gets a clone.
    AcDbEntity* below = f->clone(solid);
    f->getSlice(AcGePoint3d(0, 0, 3000), down, below, 0, rest);
    double belowVolume = 0;
    f->getMassProp(below, belowVolume, area);
    EXPECT_NEAR(belowVolume, 0, 1.0);
    delete below;
    below = f->clone(solid);
    // A layer 1 high out of 100.4988 holds 1.8e6 mm3, and 1 percent of that is allowed.
    f->getSlice(AcGePoint3d(0, 0, 3001), down, below, 0, rest);
    f->getMassProp(below, belowVolume, area);
    EXPECT_NEAR(belowVolume, volume / vertical, volume / vertical * 0.01);
    delete below;
    const sftest::Body b = sftest::Measured(solid);
    EXPECT_NEAR(b.ext.maxPoint().z, 3600 + vertical, 0.01);
}

// A coping that cannot be built records no length: ends 1 mm apart, or a
// section without thickness.
TEST_F(WallAttachedTest, CopingWithoutSolidRecordsNoLength)
{
    struct Case {
        const char* what;
        double length;
        const char* thick;
    } cases[] = {{"ends 1 mm apart", 1, "100"}, {"no thickness", 6000, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The end point follows the wall length; the default end of 6000 would not give the short
        // centre line the first case is about.
        EXPECT_FALSE(
            RunCoping(Wall(c.length, 3000, 3000), Coping("300", c.thick), "m3", AcGePoint3d(c.length, 0, 0)).built);
        EXPECT_EQ(m_rule.GetLength(), 0.0);
        EXPECT_EQ(m_rule.GetCalFormula(), "");
    }
}

}  // namespace
}  // namespace sfwallattachedtest
