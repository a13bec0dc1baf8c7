// Wire-mesh items against neighbours: the run of each junction by the
// strip's laying kind, the junction cut out of the strip, and the face
// points of the common part.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbLine.h"
#include "WallNeighbourFixture.h"

template <>
struct CCalAlgMethodWallTestAccess<8> {};

namespace sfwallmesh_test {
namespace {

using sftest::Box;
using sftest::Volume;
using sfvalues::Bag;

CEntityFactory* F() { return CEntityFactory::Instance(); }

const Bag kWidth300 = {{"钢丝网片宽度(mm)", CPropVariant(std::string("300"))}};

// A strip 1 thick rising from 0 to 100 over 2400 along x, 300 high.
AcDbEntity* SlopedStrip()
{
    const AcGePoint3dArray profile{{0, 0, 0}, {2400, 0, 100}, {2400, 0, 400}, {0, 0, 300}};
    return F()->extrude(profile, AcGeDoubleArray(4, 0.0), profile[0], AcGeVector3d(0, -1, 0), AcGeVector3d(0, 1, 0));
}

class WallMeshTest : public sftest::WallNeighbourTest {
protected:
    void SetUp() override
    {
        WallNeighbourTest::SetUp();
        Rules({{10, "201"}});
    }
    struct Run {
        int result;
        double length, area, volume;
    };
    Run DoCal(CCalEntity* wall, CCalItem* item, int ruleId = 3010)
    {
        m_rule.InitValue();
        const int r = m_rule.DoCal(wall, item, ruleId);
        return {r, m_rule.GetLength(), m_rule.GetArea(), m_rule.GetVolume()};
    }
    CCalAlgMethodWall m_rule;
};

TEST_F(WallMeshTest, UprightStripMeasuresTheJunctionHeight)
{
    CCalEntity* wall = Add(304, {{"TSWWAY1", 0}}, {});
    CCalEntity* column = Add(201, {}, {Box(1100, 100, 0, 400, 400, 3000)});
    AcDbEntity* strip = Box(1000, 100, 0, 300, 30, 3000);
    CCalItem* item = Item(wall, 30405, "m2", {strip}, kWidth300);
    const Run r = DoCal(wall, item);
    EXPECT_EQ(r.result, 1);
    EXPECT_NEAR(r.length, 3000.0, 1e-6);
    EXPECT_NEAR(r.area, 1.8e6, 1e-3);
    EXPECT_EQ(r.volume, 0.0);
    EXPECT_EQ(column->GetModelView()->GetShowMode(), 1);
    // The cylinder of radius 300.03 about the lowest corner took the strip,
    // which keeps its slot, empty.
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    EXPECT_EQ(item->GetCalSolid()[0], nullptr);
}

TEST_F(WallMeshTest, PathStripAddsTheLevelRun)
{
    CCalEntity* wall = Add(305, {{"TSWWAY1", 1}}, {});
    Add(201, {}, {Box(-100, -100, -100, 2600, 300, 700)});
    CCalItem* item = Item(wall, 30505, "m2", {SlopedStrip()}, kWidth300);
    const Run r = DoCal(wall, item);
    EXPECT_EQ(r.result, 1);
    // Not the sloping 2402.08 nor a diagonal with the height.
    EXPECT_NEAR(r.length, 2400.0, 0.01);
    EXPECT_NEAR(r.area, r.length * 300 * 2, 1e-6);
}

TEST_F(WallMeshTest, StripsWithoutAKindKeepTheirSolids)
{
    // The second strip has no key; the third's kind is unknown.
    CCalEntity* wall = Add(304, {{"TSWWAY1", 0}, {"TSWWAY3", 5}}, {});
    Add(201, {}, {Box(0, 0, 0, 8000, 400, 3000)});
    CCalItem* item = Item(wall, 30405, "m2",
                          {Box(1000, 100, 0, 300, 30, 3000), Box(3000, 100, 0, 300, 30, 3000),
                           Box(5000, 100, 0, 300, 30, 3000)},
                          kWidth300);
    const Run r = DoCal(wall, item);
    EXPECT_EQ(r.result, 1);
    EXPECT_NEAR(r.length, 3000.0, 1e-6);
    // The first strip keeps only the corner beyond the cylinder of radius
    // 300.03 about its lowest corner; the other two are whole.
    const std::vector<AcDbEntity*> left = item->GetCalSolid();
    ASSERT_EQ(left.size(), 3u);
    EXPECT_LT(Volume(left[0]), 300.0 * 30 * 3000 / 100);
    EXPECT_NEAR(Volume(left[1]), 300.0 * 30 * 3000, 1e-3);
    EXPECT_NEAR(Volume(left[2]), 300.0 * 30 * 3000, 1e-3);
}

// A second column inside the first one's cut meets nothing left of the
// strip; a third beyond it adds its own junction.
TEST_F(WallMeshTest, LaterNeighboursMeetOnlyWhatIsLeft)
{
    CCalEntity* wall = Add(304, {{"TSWWAY1", 0}}, {});
    Add(201, {}, {Box(1000, 100, 0, 400, 400, 3000)});
    CCalEntity* inside = Add(201, {}, {Box(1050, 100, 0, 200, 400, 3000)});
    Add(201, {}, {Box(2000, 100, 500, 400, 400, 2000)});
    CCalItem* item = Item(wall, 30405, "m2", {Box(0, 100, 0, 3000, 30, 3000)}, kWidth300);
    const Run r = DoCal(wall, item);
    EXPECT_EQ(r.result, 1);
    EXPECT_NEAR(r.length, 3000.0 + 2000.0, 1e-6);
    EXPECT_EQ(inside->GetModelView()->GetShowMode(), 0);
}

TEST_F(WallMeshTest, StripsKeepTheirKindsAfterAnEarlierRuleSwallowedOne)
{
    // Rule 3010 takes the whole upright strip 1; rule 3011 then meets the
    // path strip 2, which must still read "TSWWAY2" and run 2400 along the
    // level, not the upright kind of "TSWWAY1" (the junction's height).
    Rules({{10, "201"}, {11, "101"}});
    CCalEntity* wall = Add(304, {{"TSWWAY1", 0}, {"TSWWAY2", 1}}, {});
    Add(201, {}, {Box(5100, 100, 0, 400, 400, 3000)});
    Add(101, {}, {Box(-100, -100, -100, 2600, 300, 700)});
    CCalItem* item = Item(wall, 30405, "m2", {Box(5000, 100, 0, 300, 30, 3000), SlopedStrip()}, kWidth300);
    EXPECT_NEAR(DoCal(wall, item, 3010).length, 3000.0, 1e-6);
    ASSERT_EQ(item->GetCalSolid().size(), 2u);
    EXPECT_EQ(item->GetCalSolid()[0], nullptr);  // the swallowed strip keeps its empty slot
    const Run r = DoCal(wall, item, 3011);
    EXPECT_EQ(r.result, 1);
    EXPECT_NEAR(r.length, 2400.0, 0.01);
}

TEST_F(WallMeshTest, UndescribedRuleLeavesTheStrips)
{
    CCalEntity* wall = Add(304, {{"TSWWAY1", 0}}, {});
    Add(201, {}, {Box(1100, 100, 0, 400, 400, 3000)});
    CCalItem* item = Item(wall, 30405, "m2", {Box(1000, 100, 0, 300, 30, 3000)}, kWidth300);
    const Run r = DoCal(wall, item, 3011);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.length, 0.0);
    EXPECT_EQ(r.area, 0.0);
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    EXPECT_NEAR(Volume(item->GetCalSolid()[0]), 300.0 * 30 * 3000, 1e-3);
}

TEST_F(WallMeshTest, FacePoints)
{
    // A box: its first face, at x min, corner by corner, each corner twice.
    std::unique_ptr<AcDbEntity> box(Box(0, 0, 0, 100, 200, 300));
    std::vector<AcGePoint3d> points;
    EXPECT_EQ(CCalAlgMethodWall::GetFacePoints(box.get(), points), 1);
    ASSERT_EQ(points.size(), 8u);
    for (std::size_t i = 0; i < 8; i += 2) {
        EXPECT_NEAR(points[i].x, 0.0, 1e-9);
        EXPECT_GT(points[i].distanceTo(points[i + 1]), 99.0);             // start, then end of an edge
        EXPECT_NEAR(points[(i + 2) % 8].distanceTo(points[i + 1]), 0.0, 1e-9);  // the next edge starts there
    }

    // No body, or a body whose every face has a short edge: the array stays.
    const std::vector<AcGePoint3d> kept{{1, 2, 3}};
    std::unique_ptr<AcDbEntity> line(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    std::unique_ptr<AcDbEntity> cylinder(F()->createCone({0, 0, 0}, {0, 0, 100}, 50, 50));
    std::unique_ptr<AcDbEntity> sliver(Box(0, 0, 0, 0.02, 0.02, 100));
    struct Case {
        const char* what;
        AcDbEntity* solid;
        int result;
    } cases[] = {{"null", nullptr, 0}, {"line", line.get(), 0}, {"cylinder", cylinder.get(), 1},
                 {"sliver", sliver.get(), 1}};
    for (const Case& c : cases) {
        std::vector<AcGePoint3d> out = kept;
        EXPECT_EQ(CCalAlgMethodWall::GetFacePoints(c.solid, out), c.result) << c.what;
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(out[0], kept[0]) << c.what;
    }
}

}  // namespace
}  // namespace sfwallmesh_test
