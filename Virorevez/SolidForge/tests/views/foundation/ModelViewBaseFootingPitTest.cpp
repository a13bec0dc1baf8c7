// Isolated footing excavation: the pit (depth, work face, slope, cushion
// step), its variants, the shoring shell and the trench-crossing box. The
// footing's section is the square (0, 0) to (1000, 1000), its bottom at
// -1500 on floor 1 (at 0).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FootingViewFixture.h"
#include "SolidForge/CalAlgMethodBase.h"

namespace modelviewbasefootingpit_test {
namespace {

using sffootingview::Attrs;
using sffootingview::Bag;

constexpr const char* kNatural = "至自然地坪标高";

// The frustum between squares of sides a (bottom) and b (top), h high.
double Frustum(double a, double b, double h) { return h / 3 * (a * a + b * b + a * b); }

class FootingPitTest : public sffootingview::FootingViewTest {
protected:
    CCalEntity* Footing(const Bag& more = {})
    {
        Bag bag{{"d_jdbg", CPropVariant(-1500.0)}};
        bag.insert(bag.end(), more.begin(), more.end());
        return Add(503, bag, SectionComponent(503, 1000, 1000));
    }
};

TEST_F(FootingPitTest, PitByDepthWorkFaceSlopeAndStep)
{
    Ground(-300);
    struct Case {
        const char* what;
        const char* depth;
        double face, cushion, slope;
        int step;
        double volume, z0, z1;
    } cases[] = {
        // 1600^2 at -1500 to 2600^2 at -500.
        {"a given depth", "1000", 300, 0, 0.5, 1, Frustum(1600, 2600, 1000), -1500, -500},
        // From the cushion's bottom -1600 up to the ground at -300: 1600^2 to
        // 2900^2 over 1300.
        {"to the natural ground", kNatural, 300, 100, 0.5, 1, Frustum(1600, 2900, 1300), -1600, -300},
        // The cushion's 100 dug upright (1600^2 x 100), then 1600^2 to
        // 2500^2 over the 900 left.
        {"the cushion dug first", "1000", 300, 100, 0.5, 0, 1600.0 * 1600 * 100 + Frustum(1600, 2500, 900), -1600, -600},
        // The 1 mm step lies within the sloped part.
        {"a step without cushion", "1000", 300, 0, 0.5, 0, Frustum(1600, 2600, 1000), -1500, -500},
        {"upright sides", "1000", 0, 0, 0, 1, 1e9, -1500, -500},
        // A depth within the cushion leaves the upright step alone.
        {"a depth within the cushion", "50", 300, 100, 0.5, 0, 1600.0 * 1600 * 101, -1600, -1499},
        // A cushion as deep as the pit: the step alone, no sloped part.
        {"a depth as deep as the cushion", "100", 300, 100, 0.5, 0, 1600.0 * 1600 * 101, -1600, -1499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Footing();
        AcDbEntity* pit = m_view.CreateDLJ_WTFSolid(e, c.depth, c.face, c.cushion, c.slope, c.step);
        ASSERT_TRUE(pit);
        EXPECT_EQ(pit->colorIndex(), 0);
        const sftest::Body body = sftest::Measured(pit);
        EXPECT_NEAR(body.volume, c.volume, c.volume * 1e-6);
        EXPECT_NEAR(body.ext.minPoint().z, c.z0, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().z, c.z1, 1e-6);
    }
    // The natural depth records the heights once.
    CCalEntity* e = Footing();
    delete m_view.CreateDLJ_WTFSolid(e, kNatural, 300, 100, 0.5, 1);
    EXPECT_DOUBLE_EQ(Number(e, "WTFHeight"), -1300);
    EXPECT_DOUBLE_EQ(Number(e, "JCHeight"), 1200);
    // No depth, or a ground at the bottom: no pit.
    EXPECT_EQ(m_view.CreateDLJ_WTFSolid(Footing(), "0", 300, 0, 0.5, 1), nullptr);
    EXPECT_EQ(m_view.CreateDLJ_WTFSolid(Footing(), "0.0001", 300, 0, 0.5, 1), nullptr);
    Ground(-1600);
    EXPECT_EQ(m_view.CreateDLJ_WTFSolid(Footing(), kNatural, 300, 100, 0.5, 1), nullptr);
}

TEST_F(FootingPitTest, CushionStepFollowsTheWidenedOutline)
{
    // The section: the square (0, 0) to (1000, 1000) with its top side an
    // arc bulging out (bulge 0.2: radius 1300 about (500, -200)) and a
    // repeated corner (1000, 0). Widened by 300 the repeated corner's empty
    // edge goes, so the bottom outline has one vertex less than the section,
    // and the arc, now of radius 1600, is extended to the sides x = -300 and
    // x = 1300, meeting them at y_c = -200 + sqrt(1600^2 - 800^2): a
    // rectangle 1600 x (y_c + 300) and a cap of half-angle 30 degrees,
    // r^2 / 2 (pi / 3 - sin 60). The step (cushion 100, +1) and the upright
    // part above it make 1000 over that area, up to the apex at 1400.
    using Pt = CQNVectorEntityInfo_Pt;
    using Bian = CQNVectorEntityInfo_Bian;
    int comId = 0;
    ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(503, "Arc", 1, comId), 1);
    CQNVectorEntityInfo shape;
    shape.AddSimEnt(std::make_unique<CQNVectorEntityInfo_JM>(CQNVectorBianArray{
        Bian(Bian::Line, Pt("0", "0", "0")), Bian(Bian::Line, Pt("1000", "0", "0")),
        Bian(Bian::Line, Pt("1000", "0", "0")), Bian(Bian::Arc, Pt("1000", "1000", "0"), "0.2"),
        Bian(Bian::Line, Pt("0", "1000", "0"))}));
    sftest::StoreShape(comId, 100901, "Arc", shape);
    CCalEntity* e = Add(503, {{"d_jdbg", CPropVariant(-1500.0)}}, comId);
    const double yc = -200 + std::sqrt(1600.0 * 1600 - 800 * 800);
    const double area = 1600 * (yc + 300) + 1600.0 * 1600 / 2 * (M_PI / 3 - std::sin(M_PI / 3));
    const sftest::Body pit = sftest::Measured(m_view.CreateDLJ_WTFSolid(e, "1000", 300, 100, 0, 0));
    ASSERT_TRUE(pit.built);
    EXPECT_NEAR(pit.volume, area * 1000, area * 1000 * 1e-5);
    sftest::ExpectExtents(pit, AcGePoint3d(-300, -300, -1600), AcGePoint3d(1300, 1400, -600), 1e-3);
}

TEST_F(FootingPitTest, VariantsOfTheExcavationItem)
{
    Ground(-300);
    CCalEntity* e = Footing();
    Layer(e, 50303, "100", "100");
    Item(e, 50305, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"土方放坡系数", "0.5"}, {"工作面计算方法", "0"}}));
    struct Case {
        const char* what;
        AcDbEntity* pit;
        double volume;
    } cases[] = {
        {"slope", m_view.CreateDLJ_WTFSlopeSolid(nullptr, e, 1), Frustum(1600, 2900, 1300)},
        {"cushion", m_view.CreateDLJ_WTFDCSolid(nullptr, e, 1), 1200.0 * 1200 * 1300},
        {"plain", m_view.CreateDLJ_WTFPlainSolid(nullptr, e, 1), 1000.0 * 1000 * 1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.pit);
        EXPECT_EQ(c.pit->visibility(), AcDb::kInvisible);
        const sftest::Body body = sftest::Measured(c.pit);
        EXPECT_NEAR(body.volume, c.volume, c.volume * 1e-6);
        EXPECT_NEAR(body.ext.minPoint().z, -1600, 1e-6);
    }
    EXPECT_EQ(m_view.CreateDLJ_WTFSlopeSolid(nullptr, Footing(), 1), nullptr);
}

TEST_F(FootingPitTest, ShoringShellOnThePitSides)
{
    Ground(-300);
    struct Case {
        const char* what;
        const char* unit;
        const char* thickness;
        std::vector<int> rules;
        double volume, z0;
    } cases[] = {
        // 1600^2/2900^2 less 1500^2/2800^2 over 1300: 1300/3 x 1.32e6.
        {"50 thick", "m3", "50", {}, 1300.0 / 3 * 1.32e6, -1600},
        // d x dV/dw of the pit, 2 h (a1 + a2) = 1.17e7 per mm.
        {"0.02 is raised to 0.03", "m3", "0.02", {}, 0.03 * 1.17e7, -1600},
        {"an area item: a 0.03 skin", "m2", "50", {}, 0.03 * 1.17e7, -1600},
        // From the footing's bottom: 1600^2/2800^2 less 1500^2/2700^2 over 1200.
        {"1026 before 1027", "m3", "50", {1026, 1027}, 400 * 1.29e6, -1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Footing();
        Layer(e, 50303, "0", "100");
        CCalItem* item = Item(e, 50306, c.unit,
                              Attrs({{"挡土板厚度(mm)", c.thickness}, {"土方工作面宽度(mm)", "300"}, {"土方放坡系数", "0.5"}}));
        for (int rule : c.rules) item->AddCalAlgRule(nullptr, rule);
        AcDbEntity* shell = m_view.CreateDLJ_TFZHSolid(nullptr, e, 1);
        ASSERT_TRUE(shell);
        EXPECT_EQ(shell->visibility(), AcDb::kInvisible);
        const sftest::Body body = sftest::Measured(shell);
        EXPECT_NEAR(body.volume, c.volume, c.volume * 2e-3);
        EXPECT_NEAR(body.ext.minPoint().z, c.z0, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().z, -300, 1e-6);
    }
    // A bottom not below the ground: no shoring.
    Ground(-1600);
    CCalEntity* e = Footing();
    Layer(e, 50303, "0", "100");
    Item(e, 50306, "m3", Attrs({{"挡土板厚度(mm)", "50"}}));
    EXPECT_EQ(m_view.CreateDLJ_TFZHSolid(nullptr, e, 1), nullptr);
    EXPECT_EQ(m_view.CreateDLJ_TFZHSolid(nullptr, Footing(), 1), nullptr);
}

class CrossTrenchTest : public FootingPitTest {
protected:
    CCalEntity* Strip(double x0, double y0, double x1, double y1, double bulge = 0.0, int type = 501)
    {
        return TrenchStrip(x0, y0, x1, y1, bulge, type);
    }
    CCalEntity* Centred(const AcGePoint3d& at) { return CentredFooting(at); }
    static std::pair<std::string, CPropVariant> Square() { return CentredSquare(); }
    void SetUp() override
    {
        FootingPitTest::SetUp();
        Ground(-300);
    }
};

TEST_F(CrossTrenchTest, BoxOfTheTrenchInsideTheFooting)
{
    CCalEntity* footing = Centred(AcGePoint3d(0, 500, 0));
    CCalEntity* strip = Strip(-5000, 500, 5000, 500);
    // Mode 0: 1000 along the line, W to either side, 1300 deep.
    const sftest::Body own = sftest::Measured(m_view.CreateDLJ_CrossTrenchSolid(strip, footing, 0));
    ASSERT_TRUE(own.built);
    EXPECT_NEAR(own.volume, 1000.0 * 2800 * 1300, 10);
    sftest::ExpectExtents(own, AcGePoint3d(-500, -900, -1600), AcGePoint3d(500, 1900, -300), 1e-6);
    // Mode 2: the outline widened by 300 + 100.
    EXPECT_NEAR(sftest::Measured(m_view.CreateDLJ_CrossTrenchSolid(strip, footing, 2)).volume, 1800.0 * 2800 * 1300,
                10);
    // A line through one corner only, an owner of another type, none.
    EXPECT_EQ(m_view.CreateDLJ_CrossTrenchSolid(Strip(-3000, 4500, 3000, -1500), footing, 0), nullptr);
    EXPECT_EQ(m_view.CreateDLJ_CrossTrenchSolid(Strip(-5000, 500, 5000, 500, 0, 301), footing, 0), nullptr);
    EXPECT_EQ(m_view.CreateDLJ_CrossTrenchSolid(nullptr, footing, 0), nullptr);
    // A footing without an excavation item.
    CCalEntity* bare = Add(503, {Square()});
    EXPECT_EQ(m_view.CreateDLJ_CrossTrenchSolid(strip, bare, 0), nullptr);
    // A trench path of one vertex gives no direction: no box.
    Bag point = sffoundation::StripBag(-5000, 500, 5000, 500, -1500, 300);
    for (auto& entry : point)
        if (entry.first == "Pl_Path") entry.second = CPropVariant(*sftest::Polyline({{0, 500, 0}}, false));
    CCalEntity* stub = Add(501, point);
    Layer(stub, 50103, "0", "100");
    Item(stub, 50105, "m3", Attrs({{"土方工作面宽度(mm)", "400"}, {"土方放坡系数", "0"}}));
    EXPECT_EQ(m_view.CreateDLJ_CrossTrenchSolid(stub, footing, 0), nullptr);
}

TEST_F(CrossTrenchTest, AnArcTrenchCrossesAsAHalfCircle)
{
    // The quarter circle of radius 5000 about the origin from (5000, 0) to
    // (0, 5000), through a footing centred on it at 45 degrees: the circle
    // leaves the square through its lower and left sides, at x (and y)
    // sqrt(R^2 - (a - 500)^2), a = R / sqrt 2; the crossing chord runs
    // square to the radius.
    const double r = 5000, a = r / std::sqrt(2.0);
    const double far = std::sqrt(r * r - (a - 500) * (a - 500));
    const double chord = std::sqrt(2.0) * (far - (a - 500));
    CCalEntity* footing = Centred(AcGePoint3d(a, a, 0));
    CCalEntity* strip = Strip(r, 0, 0, r, std::tan(M_PI / 8));
    const sftest::Body box = sftest::Measured(m_view.CreateDLJ_CrossTrenchSolid(strip, footing, 0));
    ASSERT_TRUE(box.built);
    EXPECT_NEAR(box.volume, chord * 2800 * 1300, 1e3);
    EXPECT_NEAR(box.ext.minPoint().z, -1600, 1e-6);
}

}  // namespace
}  // namespace modelviewbasefootingpit_test
