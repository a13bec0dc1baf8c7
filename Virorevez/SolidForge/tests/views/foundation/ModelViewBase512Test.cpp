// Type-512 earthwork: the cushion slab and face layer, the brick-mould walls
// and the pit up to the natural ground. The box body is 1000 x 1000 on the
// plan origin, 500 high, placed with its bottom at -1500 on floor 1 (at 0).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FootingViewFixture.h"
#include "SolidMaker/EntityFactory.h"

namespace modelviewbase512_test {
namespace {

using sffootingview::Attrs;
using sffootingview::Bag;

class Type512Test : public sffootingview::FootingViewTest {
protected:
    CCalEntity* Pier(int comId, const Bag& more = {})
    {
        Bag bag{{"d_jdbg", CPropVariant(-1500.0)},
                {"mat_trans", CPropVariant(AcGeMatrix3d::translation(AcGeVector3d(0, 0, -1500)))}};
        bag.insert(bag.end(), more.begin(), more.end());
        return Add(512, bag, comId);
    }
    CCalEntity* BoxPier(const Bag& more = {}, bool clockwise = false)
    {
        return Pier(BoxComponent(512, "1000", "1000", "500", clockwise), more);
    }
    // A frustum whose sides slope at 45 degrees: the upper (start) square
    // 500 wide 250 above the lower (end) square 1000 wide; with `inset` the
    // upper square lies that far inside the lower one.
    CCalEntity* SlopedPier(double inset = 250)
    {
        using Pt = CQNVectorEntityInfo_Pt;
        using Bian = CQNVectorEntityInfo_Bian;
        const auto square = [](const std::string& lo, const std::string& hi, const char* z) {
            return CQNVectorBianArray{Bian(Bian::Line, Pt(lo, lo, z)), Bian(Bian::Line, Pt(hi, lo, z)),
                                      Bian(Bian::Line, Pt(hi, hi, z)), Bian(Bian::Line, Pt(lo, hi, z))};
        };
        auto frustum = std::make_unique<CQNVectorEntityInfo_TAI>(
            square(std::to_string(inset), std::to_string(1000 - inset), "250"), square("0", "1000", "0"));
        frustum->SetGD("250");
        std::vector<std::unique_ptr<CQNVectorEntityInfo_SimEnt>> bodies;
        bodies.push_back(std::move(frustum));
        return Pier(ShapeComponent(512, std::move(bodies)));
    }
};

TEST_F(Type512Test, OnlySubtype51202HasEarthwork)
{
    Ground(-300);
    CCalEntity* other = BoxPier({{"componenttype", CPropVariant("51201")}});
    Layer(other, 51206, "100", "100");
    Item(other, 51204, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
    Item(other, 51205, "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "120"}}));
    EXPECT_EQ(m_view.CreateZD_DCSolid(other, 0, 100, 100), nullptr);
    EXPECT_EQ(m_view.CreateZD_DCSolid2(other, 100), nullptr);
    EXPECT_EQ(m_view.BuildZD_DCSolid(other), nullptr);
    EXPECT_EQ(m_view.CreateZD_ZTMSolid(other, 500, 120), nullptr);
    EXPECT_EQ(m_view.BuildZD_ZTMSolid(other), nullptr);
    EXPECT_EQ(m_view.CreateZD_WTFSolid(other, 1, 1, 300, 100, 100), nullptr);
    EXPECT_EQ(m_view.BuildZD_WTFSolid(other), nullptr);
    // Without the property the foundation counts as 51202.
    CCalEntity* plain = BoxPier();
    Item(plain, 51205, "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "120"}}));
    EXPECT_TRUE(sftest::Measured(m_view.BuildZD_ZTMSolid(plain)).built);
}

TEST_F(Type512Test, BoxCushionIsTheSlabUnderTheBody)
{
    CCalEntity* e = BoxPier();
    // 1200^2 x 100 under the body, -1600..-1500.
    const sftest::Body slab = sftest::Measured(m_view.CreateZD_DCSolid(e, 0, 100, 100));
    ASSERT_TRUE(slab.built);
    EXPECT_NEAR(slab.volume, 1.44e8, 10);
    sftest::ExpectExtents(slab, AcGePoint3d(-100, -100, -1600), AcGePoint3d(1100, 1100, -1500), 1e-6);
    // The offset lowers it further.
    EXPECT_NEAR(sftest::Measured(m_view.CreateZD_DCSolid(e, 50, 100, 100)).ext.maxPoint().z, -1550, 1e-6);
    // Upright sides carry no face layer: the cushion is the slab alone.
    EXPECT_EQ(m_view.CreateZD_DCSolid2(e, 100), nullptr);
    Layer(e, 51206, "100", "100");
    EXPECT_NEAR(sftest::Measured(m_view.BuildZD_DCSolid(e)).volume, 1.44e8, 10);
}

TEST_F(Type512Test, SlopedCushionFollowsTheFaces)
{
    CCalEntity* e = SlopedPier();
    // The lower square widened by 100 / tan 45, 100 below, its sides cut by
    // the planes of the faces: 1200^2 at -1600 up to 1000^2 at -1500.
    const sftest::Body slab = sftest::Measured(m_view.CreateZD_DCSolid(e, 0, 0, 100));
    ASSERT_TRUE(slab.built);
    EXPECT_NEAR(slab.volume, 100.0 / 3 * (1.44e6 + 1e6 + 1.2e6), 1e3);
    sftest::ExpectExtents(slab, AcGePoint3d(-100, -100, -1600), AcGePoint3d(1100, 1100, -1500), 1e-6);
    // The face layer lies on the sloped faces, below the moved upper outline.
    const sftest::Body faces = sftest::Measured(m_view.CreateZD_DCSolid2(e, 100));
    ASSERT_TRUE(faces.built);
    EXPECT_GT(faces.volume, 0);
    EXPECT_LE(faces.ext.maxPoint().z, -1250 + 1e-6);
    // The brick mould stands on upright sides only.
    EXPECT_EQ(m_view.CreateZD_ZTMSolid(e, 500, 120), nullptr);
    // The pit dug down from the narrower upper outline lies wholly on the
    // cut-away side of every sloped face: nothing is left, so no pit.
    Ground(-300);
    EXPECT_EQ(m_view.CreateZD_WTFSolid(e, 0, 0, 300, 100, 100), nullptr);
}

TEST_F(Type512Test, ANearlyUprightSideWidensTheCushionByItsSlope)
{
    // Sides 0.01 rad off upright: the slab reaches out by no more than the
    // slope carried down through its 100 (100 tan 0.01, about 1), not by
    // 100 / tan 0.01; the whole cushion stays inside the pit dug for it.
    const double theta = 0.01, out = 100 * std::tan(theta);
    CCalEntity* e = SlopedPier(250 * std::tan(theta));
    const sftest::Body slab = sftest::Measured(m_view.CreateZD_DCSolid(e, 0, 0, 100));
    ASSERT_TRUE(slab.built);
    const double wide = 1000 + 2 * out;
    EXPECT_NEAR(slab.volume, 100.0 / 3 * (wide * wide + 1e6 + wide * 1000), 1e3);
    sftest::ExpectExtents(slab, AcGePoint3d(-out, -out, -1600), AcGePoint3d(1000 + out, 1000 + out, -1500), 1e-3);
    Ground(-300);
    Layer(e, 51206, "0", "100");
    Item(e, 51204, "m3", Attrs({{"土方工作面宽度(mm)", "0"}}));
    const sftest::Body cushion = sftest::Measured(m_view.BuildZD_DCSolid(e));
    const sftest::Body pit = sftest::Measured(m_view.BuildZD_WTFSolid(e));
    ASSERT_TRUE(cushion.built);
    ASSERT_TRUE(pit.built);
    for (unsigned axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        EXPECT_GE(cushion.ext.minPoint()[axis], pit.ext.minPoint()[axis] - 1e-3);
        EXPECT_LE(cushion.ext.maxPoint()[axis], pit.ext.maxPoint()[axis] + 1e-3);
    }
}

TEST_F(Type512Test, EachSideTakesItsOwnOffset)
{
    // The lower outline (z 0): the bottom, right and left sides straight and
    // an arc on top (chord 1000, bulge 0.2: radius 1300 about (500, -200),
    // its apex at 1100). The upper one (z 250) lies 250 inside on the
    // bottom, the right and the arc (45 degrees) and above the left side
    // (upright). The arc's chords pair after the straight sides, so the
    // offsets must be given by side: the left side stays, the arc moves out
    // by about 100 / tan 45.
    using Pt = CQNVectorEntityInfo_Pt;
    using Bian = CQNVectorEntityInfo_Bian;
    const double r = 1050, yr = -200 + std::sqrt(r * r - 250 * 250), yl = -200 + std::sqrt(r * r - 500 * 500);
    const double sweep = std::atan2(yl + 200, -500) - std::atan2(yr + 200, 250);
    const std::string bulge = std::to_string(std::tan(sweep / 4));
    const CQNVectorBianArray lower{Bian(Bian::Line, Pt("0", "0", "0")), Bian(Bian::Line, Pt("1000", "0", "0")),
                                   Bian(Bian::Arc, Pt("1000", "1000", "0"), "0.2"), Bian(Bian::Line, Pt("0", "1000", "0"))};
    const CQNVectorBianArray upper{Bian(Bian::Line, Pt("0", "250", "250")), Bian(Bian::Line, Pt("750", "250", "250")),
                                   Bian(Bian::Arc, Pt("750", std::to_string(yr), "250"), bulge),
                                   Bian(Bian::Line, Pt("0", std::to_string(yl), "250"))};
    auto frustum = std::make_unique<CQNVectorEntityInfo_TAI>(upper, lower);
    frustum->SetGD("250");
    std::vector<std::unique_ptr<CQNVectorEntityInfo_SimEnt>> bodies;
    bodies.push_back(std::move(frustum));
    CCalEntity* e = Pier(ShapeComponent(512, std::move(bodies)));
    const sftest::Body slab = sftest::Measured(m_view.CreateZD_DCSolid(e, 0, 0, 100));
    ASSERT_TRUE(slab.built);
    EXPECT_NEAR(slab.ext.minPoint().x, 0, 1e-6);
    EXPECT_NEAR(slab.ext.minPoint().y, -100, 1e-6);
    EXPECT_NEAR(slab.ext.maxPoint().x, 1100, 1e-6);
    // The arc takes its first chord's offset (about 100; its chords do not
    // face each other exactly), not the left side's 0.
    EXPECT_GT(slab.ext.maxPoint().y, 1180);
}

TEST_F(Type512Test, BrickMouldWallsOnTheUprightSides)
{
    struct Case {
        const char* what;
        bool clockwise;
        Bag props;
        double z0;
    } cases[] = {
        // Four walls 120 outside the sides, 500 high: (1240^2 - 1000^2) x 500.
        {"counter-clockwise", false, {}, -1500},
        {"clockwise", true, {}, -1500},
        // The roles exchanged: the walls stand on the upper outline.
        {"51210", false, {{"VectorID", CPropVariant("51210")}}, -1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = BoxPier(c.props, c.clockwise);
        Item(e, 51205, "m3", Attrs({{"砖胎膜高度(mm)", "300"}, {"砖胎膜厚度(mm)", "120"}}));
        Item(e, 51205, "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "0"}}));
        const std::unique_ptr<AcDbEntity> built(m_view.BuildZD_ZTMSolid(e));
        const sftest::Body mould = sftest::MeasuredInPlace(built.get());
        ASSERT_TRUE(mould.built);
        EXPECT_NEAR(mould.volume, 2.688e8, 10);
        sftest::ExpectExtents(mould, AcGePoint3d(-120, -120, c.z0), AcGePoint3d(1120, 1120, c.z0 + 500), 1e-6);
        // Walls turned inwards would measure the same: they must stay clear
        // of the body's square.
        const std::unique_ptr<AcDbEntity> inside(sftest::Box(0, 0, c.z0, 1000, 1000, 500));
        EXPECT_FALSE(CEntityFactory::Instance()->checkInterference(built.get(), inside.get()));
    }
    CCalEntity* thin = BoxPier();
    Item(thin, 51205, "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "0"}}));
    EXPECT_EQ(m_view.BuildZD_ZTMSolid(thin), nullptr);
}

TEST_F(Type512Test, ExcavationUpToTheNaturalGround)
{
    struct Case {
        const char* what;
        double ground;
        int widthMode;
        double side, z1;  // 0: none
    } cases[] = {
        // Both outlines out by 300 + 100, the bottom 100 lower, up to -300.
        {"width mode 1", -300, 1, 1800, -300},
        {"width mode 0", -300, 0, 1600, -300},
        // A ground between the outlines cuts the pit there.
        {"cut at the ground", -1200, 1, 1800, -1200},
        {"the ground at the body's top", -1000, 1, 1800, -1000},
        {"the ground below the bottom", -1700, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ground(c.ground);
        const sftest::Body pit = sftest::Measured(m_view.CreateZD_WTFSolid(BoxPier(), 1, c.widthMode, 300, 100, 100));
        ASSERT_EQ(pit.built, c.side > 0);
        if (!pit.built) continue;
        EXPECT_NEAR(pit.volume, c.side * c.side * (c.z1 + 1600), 10);
        const double half = (c.side - 1000) / 2;
        sftest::ExpectExtents(pit, AcGePoint3d(-half, -half, -1600), AcGePoint3d(1000 + half, 1000 + half, c.z1), 1e-6);
    }
    // The cached build: item 51204's work face, the cushion's width and
    // thickness.
    Ground(-300);
    CCalEntity* e = BoxPier();
    Layer(e, 51206, "100", "100");
    Item(e, 51204, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
    EXPECT_NEAR(sftest::Measured(m_view.BuildZD_WTFSolid(e)).volume, 1800.0 * 1800 * 1300, 10);
    EXPECT_EQ(m_view.BuildZD_WTFSolid(BoxPier()), nullptr);
}

TEST_F(Type512Test, ExcavationKeepsTheOutlineArcsBulgingOut)
{
    // A body with upright sides, 250 high: the square 1000 x 1000 whose top
    // side is an arc bulging out (chord 1000, bulge 0.2: radius 1300, sweep
    // 4 atan 0.2, apex at y 1100). The pit is dug down the body's 250 and
    // raised to the ground at -300: 1200 high over the outline's area, the
    // square plus the arc's segment r^2 / 2 (sweep - sin sweep).
    using Pt = CQNVectorEntityInfo_Pt;
    using Bian = CQNVectorEntityInfo_Bian;
    const auto outline = [](const char* z) {
        return CQNVectorBianArray{Bian(Bian::Line, Pt("0", "0", z)), Bian(Bian::Line, Pt("1000", "0", z)),
                                  Bian(Bian::Arc, Pt("1000", "1000", z), "0.2"), Bian(Bian::Line, Pt("0", "1000", z))};
    };
    auto prism = std::make_unique<CQNVectorEntityInfo_TAI>(outline("250"), outline("0"));
    prism->SetGD("250");
    std::vector<std::unique_ptr<CQNVectorEntityInfo_SimEnt>> bodies;
    bodies.push_back(std::move(prism));
    CCalEntity* e = Pier(ShapeComponent(512, std::move(bodies)));
    Ground(-300);
    const double sweep = 4 * std::atan(0.2), r = 1000 / (2 * std::sin(sweep / 2));
    const double area = 1e6 + r * r / 2 * (sweep - std::sin(sweep));
    const sftest::Body pit = sftest::Measured(m_view.CreateZD_WTFSolid(e, 0, 0, 300, 100, 100));
    ASSERT_TRUE(pit.built);
    EXPECT_NEAR(pit.volume, area * 1200, area * 1200 * 1e-6);
    sftest::ExpectExtents(pit, AcGePoint3d(0, 0, -1500), AcGePoint3d(1000, 1100, -300), 1e-3);
    // Ground below the top of the body: the pit dug down from the upper
    // outline alone, cut at the ground.
    Ground(-1400);
    const sftest::Body low = sftest::Measured(m_view.CreateZD_WTFSolid(e, 0, 0, 300, 100, 100));
    ASSERT_TRUE(low.built);
    EXPECT_NEAR(low.volume, area * 100, area * 100 * 1e-6);
    EXPECT_NEAR(low.ext.maxPoint().y, 1100, 1e-3);
}

}  // namespace
}  // namespace modelviewbase512_test
