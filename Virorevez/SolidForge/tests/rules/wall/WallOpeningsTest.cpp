// Opening linings: plates along the edges of an opening's section, through
// the depth recorded on it, placed by its normal and base point; and rule
// 2004 summing the linings of the openings that pierce the wall.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ProjectDb.h"
#include "SectionShapeFixture.h"
#include "WallNeighbourFixture.h"

template <>
struct CCalAlgMethodWallTestAccess<7> {};

namespace sfwallopenings_test {
namespace {

using sftest::Box;
using sfvalues::Bag;

// Four 1000 x 2000 plates' worth: 0.03 thick, 200 deep, a corner square
// shared where two plates meet.
constexpr double kPlate = 0.03 * 200;
constexpr double kCorner = 0.015 * 0.015 * 200;

Bag Opening(AcGeVector3d normal, AcGePoint3d base = {0, 0, 0}, double depth = 200)
{
    return {{"VCTJM", normal}, {"PTBASE", base}, {"QH", depth}};
}

class WallOpeningsTest : public sftest::WallNeighbourTest {
protected:
    // An opening component with the edge kinds (none when empty) and the
    // rectangular 1000 x 2000 section.
    int Component(const std::string& kinds)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(607, "M" + std::to_string(++m_count), 1, comId), 1);
        if (!kinds.empty())
            Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) "
                "VALUES (?, 'JMBian', 'JMBian', ?, 2)",
                {std::to_string(comId), kinds});
        sftest::StoreRectangleSection(comId, 60700 + m_count, "洞口", 1000, 2000);
        return comId;
    }
    sftest::Body Lining(const Bag& bag, int comId)
    {
        auto opening = Entity(607, bag);
        return sftest::Measured(CCalAlgMethodWall::GetOpeningRevealSolid(opening.get(), comId));
    }
    int m_count = 0;
};

TEST_F(WallOpeningsTest, JambsAndHeadAcrossTheWall)
{
    const sftest::Body b = Lining(Opening({0, 1, 0}), Component("2|1|1|1"));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 29999.91, 0.01);
    EXPECT_NEAR(b.volume, kPlate * 5000 - 2 * kCorner, 1e-6);
    // Local x runs along -x, local y up, the depth across the wall.
    sftest::ExpectExtents(b, {-1000.015, -100, 0}, {0.015, 100, 2000.015}, 1e-6);

    const sftest::Body moved = Lining(Opening({0, 1, 0}, {500, 2000, 900}), Component("2|1|1|1"));
    sftest::ExpectExtents(moved, {-500.015, 1900, 900}, {500.015, 2100, 2900.015}, 1e-6);
}

TEST_F(WallOpeningsTest, NormalsFixTheFrame)
{
    struct Case {
        const char* what;
        AcGeVector3d normal;
        AcGePoint3d lo, hi;
    } cases[] = {
        {"up", {0, 0, 1}, {-0.015, -0.015, -100}, {1000.015, 2000.015, 100}},
        {"down", {0, 0, -1}, {-1000.015, -2000.015, -100}, {0.015, 0.015, 100}},
        {"along x", {1, 0, 0}, {-100, -0.015, -0.015}, {100, 1000.015, 2000.015}},
        {"along x, not unit", {5, 0, 0}, {-100, -0.015, -0.015}, {100, 1000.015, 2000.015}},
    };
    const int comId = Component("1|1|1|1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sftest::Body b = Lining(Opening(c.normal), comId);
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, kPlate * 6000 - 4 * kCorner, 1e-6);
        sftest::ExpectExtents(b, c.lo, c.hi, 1e-6);
    }
}

TEST_F(WallOpeningsTest, EdgesWithoutPlates)
{
    // No kinds: no lining.
    EXPECT_FALSE(Lining(Opening({0, 1, 0}), Component("")).built);
    // A kind text that cannot be split: none either.
    EXPECT_FALSE(Lining(Opening({0, 1, 0}), Component("1||1")).built);
    // Every edge of kind 2: nothing built.
    EXPECT_FALSE(Lining(Opening({0, 1, 0}), Component("2|2|2|2")).built);
    // No normal recorded: no frame to place the plates in, so no lining.
    EXPECT_FALSE(Lining(Opening({0, 0, 0}), Component("1|1|1|1")).built);
    EXPECT_FALSE(Lining({{"PTBASE", AcGePoint3d(0, 0, 0)}, {"QH", 200.0}}, Component("1|1|1|1")).built);
    // Fewer kinds than edges: the first edges only.
    const sftest::Body two = Lining(Opening({0, 0, 1}), Component("1|1"));
    EXPECT_NEAR(two.volume, kPlate * 3000 - kCorner, 1e-6);
    // More kinds than edges: the outline's edges only.
    const sftest::Body six = Lining(Opening({0, 0, 1}), Component("1|1|1|1|1|1"));
    EXPECT_NEAR(six.volume, kPlate * 6000 - 4 * kCorner, 1e-6);

    // A repeated point: that edge is passed over, the others are built.
    int comId = 0;
    ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(607, "M9", 1, comId), 1);
    Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) "
        "VALUES (?, 'JMBian', 'JMBian', '1|1|1|1|1', 2)",
        {std::to_string(comId)});
    using Pt = CQNVectorEntityInfo_Pt;
    using Bian = CQNVectorEntityInfo_Bian;
    CQNVectorEntityInfo shape;
    shape.AddSimEnt(std::make_unique<CQNVectorEntityInfo_JM>(CQNVectorBianArray{
        Bian(Bian::Line, Pt("0", "0", "0")), Bian(Bian::Line, Pt("1000", "0", "0")),
        Bian(Bian::Line, Pt("1000", "0", "0")), Bian(Bian::Line, Pt("1000", "2000", "0")),
        Bian(Bian::Line, Pt("0", "2000", "0"))}));
    sftest::StoreShape(comId, 60799, "洞口", shape);
    const sftest::Body repeated = Lining(Opening({0, 0, 1}), comId);
    ASSERT_TRUE(repeated.built);
    EXPECT_NEAR(repeated.volume, kPlate * 6000 - 4 * kCorner, 1e-6);
}

// The section's multiplier only counts repetitions; a text that gives no
// usable count, however large, leaves the plain lining of the outline.
TEST_F(WallOpeningsTest, MultiplierOutOfRangeKeepsThePlainLining)
{
    using Pt = CQNVectorEntityInfo_Pt;
    using Bian = CQNVectorEntityInfo_Bian;
    for (const char* multiplier : {"1", "3000000000", "-3000000000", "1e300"}) {
        SCOPED_TRACE(multiplier);
        const int comId = Component("1|1|1|1");
        auto section = std::make_unique<CQNVectorEntityInfo_JM>(
            CQNVectorBianArray{Bian(Bian::Line, Pt("0", "0", "0")), Bian(Bian::Line, Pt("1000", "0", "0")),
                               Bian(Bian::Line, Pt("1000", "2000", "0")), Bian(Bian::Line, Pt("0", "2000", "0"))});
        section->SetDTBL(multiplier);
        CQNVectorEntityInfo shape;
        shape.AddSimEnt(std::move(section));
        sftest::StoreShape(comId, 60800 + m_count, "洞口", shape);
        const sftest::Body b = Lining(Opening({0, 0, 1}), comId);
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, kPlate * 6000 - 4 * kCorner, 1e-6);
    }
}

// Rule 2004: the linings of the openings whose solids meet the wall's body.
TEST_F(WallOpeningsTest, WallSumsThePiercingOpenings)
{
    CCalEntity* wall = Add(302, {}, {Box(0, -100, 0, 6000, 200, 3000)},
                           new sftest::GivenWallView(Box(0, -100, 0, 6000, 200, 3000), nullptr, nullptr));
    struct Pierce {
        std::string kinds;
        double x;  // the opening solid's lowest x
    } openings[] = {{"2|1|1|1", 1000}, {"1|1|1|1", 3000}, {"1|1|1|1", 8000}, {"", 4500}};
    for (const Pierce& p : openings) {
        CCalEntity* o = Add(607, Opening({0, 1, 0}, {p.x + 1000, 0, 0}), {Box(p.x, -100, 0, 1000, 200, 2000)});
        o->SetComID(Component(p.kinds));
    }
    CCalItem* item = Item(wall, 30201, "m3", {});
    CCalAlgMethodWall rule;
    rule.InitValue();
    EXPECT_EQ(rule.DoCal(wall, item, 2004), 1);
    // Both pierced openings, the one beyond the wall and the one without
    // kinds adding nothing.
    EXPECT_NEAR(rule.GetVolume(), (kPlate * 5000 - 2 * kCorner) + (kPlate * 6000 - 4 * kCorner), 1e-6);
    EXPECT_GT(rule.GetArea(), 2 * 200.0 * (5000 + 6000));
}

}  // namespace
}  // namespace sfwallopenings_test
