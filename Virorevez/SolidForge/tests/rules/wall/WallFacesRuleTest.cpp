// The wall face along the longer edge line: which edge line carries it, its
// height from the lowest bottom (or the bottom floor's given bottom), its
// cuts and lean, and the length and formula it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbEntity.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "BagEdit.h"
#include "PolylineFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

template <>
struct CCalAlgMethodWallTestAccess<4> {
    static int IsLeftBxSide(const CGeBorder& border) { return CCalAlgMethodWall::IsLeftBxSide(border); }
};

namespace sfwallfaces_test {
namespace {

using sfvalues::Bag;
using sfvalues::ItemCase;
using sftest::DropValue;
using sftest::SetValue;
using Access = CCalAlgMethodWallTestAccess<4>;

CPropVariant Line(double x0, double y0, double x1, double y1)
{
    return CPropVariant(*sftest::Polyline({{x0, y0, 0}, {x1, y1, 0}}, false));
}

// A wall along x between the elevations: its left edge line at y 120 and its
// right one at y -120, of the given lengths from x 0.
Bag Wall(double leftLength, double rightLength, double bottomStart = 0, double bottomEnd = 0, double top = 3000)
{
    return {{"d_BgOfStartPt", top},
            {"d_BgOfEndPt", top},
            {"d_dStartDibg", bottomStart},
            {"d_dEndDibg", bottomEnd},
            {"Pt_StartPtOfZx", AcGePoint3d(0, 0, 0)},
            {"Pt_EndPtOfZx", AcGePoint3d(5000, 0, 0)},
            {"d_ZxBugle", 0.0},
            {"LeftBxOfWall", Line(0, 120, leftLength, 120)},
            {"RightBxOfWall", Line(0, -120, rightLength, -120)}};
}

class WallFacesTest : public sfvalues::ValuesTest {
protected:
    void TearDown() override
    {
        m_entity.reset();
        ValuesTest::TearDown();
    }

    // The face of the rule for one item on the floor, measured and freed.
    sftest::Body Face(const Bag& bag, const ItemCase& item = {30204, {}}, int floor = 1)
    {
        m_entity = Entity(302, bag, true, floor, {item});
        m_rule.InitValue();
        CCalItem* calItem = m_entity->GetCalItems()->front();
        return sftest::Measured(
            m_rule.GetLongerBxFaceSolid(m_entity.get(), calItem, m_entity->GetPropW(), floor, "m2"));
    }

    CCalAlgMethodWall m_rule;
    std::unique_ptr<CCalEntity> m_entity;
};

TEST_F(WallFacesTest, FaceLiesOnTheLongerEdgeLine)
{
    struct Case {
        double left, right;
        double y, length;
        const char* formula;
    } cases[] = {
        {5240, 5000, 120, 5240, "3*5.24"},
        {5000, 5240, -120, 5240, "3*5.24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        const sftest::Body face = Face(Wall(c.left, c.right));
        ASSERT_TRUE(face.built);
        sftest::ExpectExtents(face, {0, c.y, 0}, {c.length, c.y, 3000}, 0.1);
        EXPECT_NEAR(face.area, 2 * c.length * 3000, 10.0);  // both sides
        EXPECT_EQ(m_rule.GetLength(), c.length);
        EXPECT_EQ(m_rule.GetCalFormula(), c.formula);
    }
}

TEST_F(WallFacesTest, EqualEdgeLinesFollowTheCentreLineDirection)
{
    struct Case {
        AcGePoint3d from, to;
        double bulge;
        int left;
    } cases[] = {
        {{0, 0, 0}, {5000, 0, 0}, 0, 1},      // 0°
        {{5000, 0, 0}, {0, 0, 0}, 0, 0},      // 180°
        {{0, 0, 0}, {1000, 1000, 0}, 0, 1},   // 45°, included on the left
        {{1000, 1000, 0}, {0, 0, 0}, 0, 0},   // 225°, the reverse of 45°: the same side
        {{0, 0, 0}, {-1000, -1001, 0}, 0, 1}, // just above 225°
        {{0, 0, 0}, {1000, 1001, 0}, 0, 0},   // just above 45°
        {{0, 0, 0}, {0, 1000, 0}, 0, 0},      // 90°
        {{0, 0, 0}, {1000, -1000, 0}, 0, 1},  // 315°
        {{0, 0, 0}, {5000, 0, 0}, 0.5, 1},    // counter-clockwise arc
        {{5000, 0, 0}, {0, 0, 0}, -0.5, 0},   // clockwise arc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y) + " bulge " + std::to_string(c.bulge));
        EXPECT_EQ(Access::IsLeftBxSide(CGeBorder(c.from, c.to, c.bulge)), c.left);
    }

    // On the rule: a wall drawn back takes its right edge line.
    for (const auto& [start, y] : {std::pair{AcGePoint3d(0, 0, 0), 120.0}, std::pair{AcGePoint3d(9000, 0, 0), -120.0}}) {
        Bag bag = Wall(5000, 5000);
        SetValue(bag, "Pt_StartPtOfZx", start);
        const sftest::Body face = Face(bag);
        ASSERT_TRUE(face.built);
        EXPECT_NEAR(face.ext.minPoint().y, y, 0.1);
    }
}

TEST_F(WallFacesTest, BottomFloorGivenBottomReplacesBothBottoms)
{
    // Bottoms 0 and 300 along the wall; the sloping bottom plane rises 300 over 5000.
    Bag bag = Wall(5000, 5000, 0, 300);
    SetValue(bag, "DownVector", AcGeVector3d(-300, 0, 5000).normal());
    const double rectangle = 5000.0 * 3000, cutOff = 0.5 * 5000 * 300;
    struct Case {
        const char* text;
        int floor;
        double low, area;  // area of one side
    } cases[] = {
        {"-1500", 1, -1500, 5000.0 * 4500},
        {"随墙底标高", 1, 0, rectangle - cutOff},
        {"-1500", 2, 0, rectangle - cutOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " floor " + std::to_string(c.floor));
        const sftest::Body face = Face(bag, {30204, {{"底层底标高(mm)", c.text}}}, c.floor);
        ASSERT_TRUE(face.built);
        EXPECT_NEAR(face.ext.minPoint().z, c.low, 0.1);
        EXPECT_NEAR(face.area, 2 * c.area, 10.0);
    }
}

TEST_F(WallFacesTest, SlantedWallLeansAlongItsChosenSide)
{
    struct Case {
        const char* name;
        Bag extra;
        double yHigh;  // top of the left face, 120 + lean
    } cases[] = {
        {"wall's lean without side leans", {}, 720},
        {"left side's lean", {{"vctLeft", AcGeVector3d(0, 300, 3000)}, {"vctRight", AcGeVector3d(0, -300, 3000)}},
         420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bag bag = Wall(5240, 5000, 300, 300);
        SetValue(bag, "n_nIsXQiang", 1);
        SetValue(bag, "vctDir", AcGeVector3d(0, 600, 3000));
        for (const auto& [key, value] : c.extra) SetValue(bag, key, value);
        const sftest::Body face = Face(bag, {30204, {}}, 2);
        ASSERT_TRUE(face.built);
        EXPECT_NEAR(face.ext.minPoint().z, 300, 0.1);
        EXPECT_NEAR(face.ext.maxPoint().z, 3000, 0.1);
        // Moved up the lean to the bottom: 300 up shifts it by a tenth of that.
        const double shift = (c.yHigh - 120) / 3000 * 300;
        EXPECT_NEAR(face.ext.minPoint().y, 120 + shift, 0.5);
        EXPECT_NEAR(face.ext.maxPoint().y, c.yHigh, 0.5);
        // The lean runs across the face, so its slant height is the sloped one.
        EXPECT_NEAR(face.area, 2 * 5240.0 * std::hypot(2700.0, c.yHigh - 120 - shift), 10.0);
    }
}

TEST_F(WallFacesTest, FailuresGiveNoFaceAndNoLength)
{
    struct Case {
        const char* name;
        std::vector<const char*> drop;
        Bag set;
        double length;
    } cases[] = {
        {"no centre line end", {"Pt_EndPtOfZx"}, {}, 0},
        {"no height", {}, {{"d_dStartDibg", 3000.0}, {"d_dEndDibg", 3000.0}}, 0},
        {"top below the bottom", {}, {{"d_dStartDibg", 3500.0}, {"d_dEndDibg", 3500.0}}, 0},
        {"no edge lines", {"LeftBxOfWall", "RightBxOfWall"}, {}, 0},
        {"top cut leaves nothing", {}, {{"TopVector", AcGeVector3d(0, 0, 1)}}, 0},
        {"slanted without a lean", {}, {{"n_nIsXQiang", 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bag bag = Wall(5240, 5000);
        for (const char* key : c.drop) DropValue(bag, key);
        for (const auto& [key, value] : c.set) SetValue(bag, key, value);
        EXPECT_FALSE(Face(bag).built);
        EXPECT_EQ(m_rule.GetLength(), c.length);
        EXPECT_EQ(m_rule.GetCalFormula(), "");
        EXPECT_EQ(m_rule.GetArea(), 0.0);
    }

    // Only one edge line: it carries the face.
    Bag bag = Wall(5240, 5000);
    DropValue(bag, "LeftBxOfWall");
    const sftest::Body face = Face(bag);
    ASSERT_TRUE(face.built);
    EXPECT_NEAR(face.ext.minPoint().y, -120, 0.1);
    EXPECT_EQ(m_rule.GetLength(), 5000);
}

}  // namespace
}  // namespace sfwallfaces_test
