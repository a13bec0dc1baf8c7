// The wall rule object's dispatch: which rule ids measure, the deductions on
// the item's own solids (length of "m" items, wire-mesh items, emptied
// solids), the extra-height threshold of the additions and the openings.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../QuantCore/tests/PlanBoxOp.h"
#include "Host/AcDbEntity.h"
#include "PartOps/CRegistOpSingle.h"
#include "ProjectDb/CSLComponentManager.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidMaker/EntityFactory.h"
#include "RuleRunFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

template <>
struct CCalAlgMethodWallTestAccess<1> {
    static int DeductEachSolid(CCalAlgMethodWall& r, CCalItem* item, const CCalAlgMethodWall::SolidDeduction& s)
    {
        return r.DeductEachSolid(item, s);
    }
    static int DeductMeshSolids(CCalAlgMethodWall& r, CCalItem* item, const CCalAlgMethodWall::MeshDeduction& s)
    {
        return r.DeductMeshSolids(item, s);
    }
    static int EndsBelowThreshold(CCalItem* item, CComProp* prop, int floorId)
    {
        return CCalAlgMethodWall::EndsBelowThreshold(item, prop, floorId);
    }
    static int FloorOf(CCalEntity* entity) { return CCalAlgMethodWall::FloorOf(entity); }
};

namespace sfwalldispatchtest {
namespace {

using Access = CCalAlgMethodWallTestAccess<1>;
using sfvalues::Bag;

using sftest::Box;
using sftest::Volume;

using Values = sfrules::RuleValues;

class WallDispatchTest : public sfvalues::ValuesTest {
protected:
    CCalItem* Item(CCalEntity& e, int id, const std::string& unit, const Bag& attrs = {}, int firstRule = 0)
    {
        AddItem(e, id, attrs);
        CCalItem* item = e.GetCalItems()->back();
        item->SetUnit(unit);
        if (firstRule) item->AddCalAlgRule(&m_rule, firstRule);
        return item;
    }
    Values Run(CCalEntity* e, CCalItem* item, int ruleId) { return sfrules::RunRule(m_rule, e, item, ruleId); }
    static void ExpectZeros(const Values& v, const std::string& what) { sfrules::ExpectNoValues(v, what); }

    CCalAlgMethodWall m_rule;
};

TEST_F(WallDispatchTest, RuleIdsThatMeasureNothing)
{
    auto wall = Entity(302, {});
    struct Case {
        int ruleId;
        int firstRule;
        int expected;
    };
    const Case cases[] = {
        {3008, 1001, 0},     // a deduction without a branch
        {1004, 0, 0},        // a base rule without a branch
        {9999, 0, 0},        // no wall rule at all
        {3001, 1001, 1},     // same-type deduction of a body item: nothing to do
        {3001, 1006, 1},
        {3003001, 1006, 1},  // the whole id works as the short one
        {3002, 1001, 1},     // per-solid deduction on an item without solids
        {3003002, 1001, 1},
        {2004, 0, 1},        // openings of a wall without openings
        {2020, 0, 1},        // end formwork answers 1 whatever it measured
    };
    for (const Case& c : cases) {
        CCalItem* item = Item(*wall, 30201, "m3", {}, c.firstRule);
        const Values v = Run(wall.get(), item, c.ruleId);
        const std::string what = std::to_string(c.ruleId) + " after " + std::to_string(c.firstRule);
        EXPECT_EQ(v.result, c.expected) << what;
        if (c.ruleId != 2020) ExpectZeros(v, what);
    }
    CCalItem* item = Item(*wall, 30201, "m3");
    EXPECT_EQ(Run(wall.get(), item, 3001002).result, Run(wall.get(), item, 1002).result);
}

TEST_F(WallDispatchTest, PerSolidDeductionSumsAndTakesMetreLengthFromArea)
{
    auto wall = Entity(302, {});
    struct Case {
        std::string unit;
        double length;
    };
    // Two solids each losing 10,000 mm² and 7 mm³: 20,000 mm² removed.
    for (const Case& c : {Case{"m", 100.0}, Case{"m3", 0.0}, Case{"M", 0.0}}) {
        CCalItem* item = Item(*wall, 30201, c.unit);
        item->AddCalSolid(Box(0, 0, 0, 10, 10, 10));
        item->AddCalSolid(Box(20, 0, 0, 10, 10, 10));
        m_rule.InitValue();
        std::vector<AcDbEntity*> seen;
        ASSERT_EQ(Access::DeductEachSolid(m_rule, item,
                                          [&](AcDbEntity*& solid, double& volume, double& area) {
                                              seen.push_back(solid);
                                              volume += 7.0;
                                              area += 10000.0;
                                              return 1;
                                          }),
                  1);
        EXPECT_EQ(seen, item->GetCalSolid()) << c.unit;  // every solid, in list order
        EXPECT_DOUBLE_EQ(m_rule.GetVolume(), 14.0) << c.unit;
        EXPECT_DOUBLE_EQ(m_rule.GetArea(), 20000.0) << c.unit;
        EXPECT_DOUBLE_EQ(m_rule.GetLength(), c.length) << c.unit;
    }
}

TEST_F(WallDispatchTest, FailingStepWritesNothingAndEmptiedSolidsKeepTheirSlots)
{
    auto wall = Entity(302, {});
    CCalItem* item = Item(*wall, 30201, "m");
    item->AddCalSolid(Box(0, 0, 0, 10, 10, 10));
    AcDbEntity* kept = Box(20, 0, 0, 10, 10, 10);
    item->AddCalSolid(kept);
    item->AddCalSolid(Box(40, 0, 0, 10, 10, 10));
    int calls = 0;
    m_rule.InitValue();
    // The first solid is swallowed whole (the boolean frees and nulls it),
    // the second step fails: the rule ends there with no values.
    const int r = Access::DeductEachSolid(m_rule, item, [&](AcDbEntity*& solid, double& volume, double& area) {
        volume += 1000.0;
        area += 600.0;
        if (++calls == 1) {
            delete solid;
            solid = nullptr;
            return 1;
        }
        return 0;
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(m_rule.GetVolume(), 0.0);
    EXPECT_EQ(m_rule.GetArea(), 0.0);
    EXPECT_EQ(m_rule.GetLength(), 0.0);
    const std::vector<AcDbEntity*> left = item->GetCalSolid();
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0], nullptr);
    EXPECT_EQ(left[1], kept);
    EXPECT_NEAR(Volume(left[1]), 1000.0, 1e-6);
    EXPECT_NEAR(Volume(left[2]), 1000.0, 1e-6);
}

TEST_F(WallDispatchTest, MeshItemLengthAndAreaFromItsWidth)
{
    auto wall = Entity(304, {});
    struct Case {
        int itemId;
        Bag attrs;
        double area;
    };
    const Case cases[] = {
        {30405, {{"钢丝网片宽度(mm)", CPropVariant(std::string("300"))}}, 3000000.0},
        {30505, {{"钢丝网片宽度(mm)", CPropVariant(std::string("300"))}}, 3000000.0},
        {30405, {}, 0.0},
    };
    for (const Case& c : cases) {
        CCalItem* item = Item(*wall, c.itemId, "m2", c.attrs);
        item->AddCalSolid(Box(0, 0, 0, 10, 10, 10));
        item->AddCalSolid(Box(20, 0, 0, 10, 10, 10));
        std::vector<int> indices;
        m_rule.InitValue();
        ASSERT_EQ(Access::DeductMeshSolids(m_rule, item,
                                           [&](AcDbEntity*&, int index, double& length) {
                                               indices.push_back(index);
                                               length += 2500.0;
                                               return 1;
                                           }),
                  1);
        EXPECT_EQ(indices, (std::vector<int>{0, 1}));
        EXPECT_DOUBLE_EQ(m_rule.GetLength(), 5000.0) << c.itemId;
        EXPECT_DOUBLE_EQ(m_rule.GetArea(), c.area) << c.itemId;
        EXPECT_EQ(m_rule.GetVolume(), 0.0) << c.itemId;
    }
    // A failing strip ends the rule with nothing written.
    CCalItem* item = Item(*wall, 30405, "m2", cases[0].attrs);
    item->AddCalSolid(Box(0, 0, 0, 10, 10, 10));
    m_rule.InitValue();
    EXPECT_EQ(Access::DeductMeshSolids(m_rule, item,
                                       [](AcDbEntity*&, int, double& length) {
                                           length += 10.0;
                                           return 0;
                                       }),
              0);
    EXPECT_EQ(m_rule.GetLength(), 0.0);
    EXPECT_EQ(m_rule.GetArea(), 0.0);
}

TEST_F(WallDispatchTest, ExtraHeightThresholdOfTheAdditions)
{
    auto wall = Entity(302, {{"d_BgOfStartPt", CPropVariant(3000.0)}, {"d_BgOfEndPt", CPropVariant(3900.0)}});
    const Bag attrs = {{"底层底标高(mm)", CPropVariant(std::string("500"))},
                       {"超高模板起算高度(mm)", CPropVariant(std::string("3600"))}};
    struct Case {
        int itemId;
        int floor;
        int ends;
    };
    const Case cases[] = {
        {30203, 1, 1},  // 500 + 3600 = 4100 reaches above the top 3900
        {30203, 2, 0},  // 3600 below 3900: the engine runs
        {30303, 1, 0},  // only the concrete outer wall's item ends early
    };
    for (const Case& c : cases) {
        CCalItem* item = Item(*wall, c.itemId, "m2", attrs);
        EXPECT_EQ(Access::EndsBelowThreshold(item, wall->GetPropW(), c.floor), c.ends)
            << c.itemId << " on " << c.floor;
    }
    // Through the rule: floor 1 from the registry, item 30203 ends with 0.
    int comId = 0;
    ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(302, "W1", 1, comId), 1);
    wall->SetComID(comId);
    EXPECT_EQ(Access::FloorOf(wall.get()), 1);
    const Values v = Run(wall.get(), Item(*wall, 30203, "m2", attrs), 2001);
    EXPECT_EQ(v.result, 0);
    ExpectZeros(v, "30203 on floor 1");
    wall->SetComID(comId + 1000);
    EXPECT_EQ(Access::FloorOf(wall.get()), 0);
}

// A real deduction through the common engine: a column swallows the whole
// item solid; the item keeps no pointer to the freed solid.
class WallDeductionTest : public WallDispatchTest {
protected:
    void SetUp() override
    {
        WallDispatchTest::SetUp();
        m_rules.emplace("[KouJ]\r\nTYPE5=扣柱\r\nComType5=201\r\nTYPE37=扣门窗\r\nComType37=601\r\n");
        CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &m_outlines);
    }
    void TearDown() override
    {
        m_entities.clear();
        CRegistOpSingle::DeleteAllInstance();
        m_rules.reset();
        WallDispatchTest::TearDown();
    }
    CCalEntity* Add(int type, std::vector<AcDbEntity*> solids)
    {
        auto e = Entity(type, {});
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        auto* view = new CModelView();
        view->SetCalEntity(e.get());
        for (AcDbEntity* s : solids) view->AddSolid(s);
        e->SetModelView(view);
        CCalEntity* raw = e.get();
        m_entities.push_back(std::move(e));
        if (m_entities.size() > 1) m_entities.front()->GetRelEntityMap()->emplace(raw->GetAcdbID(), raw);
        return raw;
    }

    PlanBoxOp m_outlines{{302, 201}};
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    std::optional<sfrules::RuleDescScope> m_rules;
    std::int64_t m_lastId = 0;
};

TEST_F(WallDeductionTest, SwallowedSolidLeavesAnEmptySlot)
{
    CCalEntity* wall = Add(302, {});
    m_outlines.boxes[wall->GetAcdbID()] = {0, 0, 1000, 200};
    Add(201, {Box(400, -50, 0, 200, 300, 1000)});
    Add(201, {Box(-100, -100, 1500, 1200, 400, 1000)});
    CCalItem* item = Item(*wall, 30201, "m3", {}, 1001);
    item->AddCalSolid(Box(0, 0, 0, 1000, 200, 1000));
    item->AddCalSolid(Box(0, 0, 1500, 1000, 200, 500));
    const Values v = Run(wall, item, 3005);
    EXPECT_EQ(v.result, 1);
    // 200 x 200 x 1000 out of the first, the whole second.
    EXPECT_NEAR(v.volume, 4e7 + 1e8, 1.0);
    const std::vector<AcDbEntity*> left = item->GetCalSolid();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NEAR(Volume(left[0]), 2e8 - 4e7, 1.0);
    EXPECT_EQ(left[1], nullptr);
}

// Two deduction rules listed one after the other, run in turn as the engine
// runs them, each take what it would take after the one before it, though
// made in one call of the solid service: an opening reaching into the
// columns takes only what the columns left.
TEST_F(WallDeductionTest, DeductionRulesInARowTakeTheirOwnShares)
{
    using B = std::array<double, 6>;
    const struct {
        const char* name;
        std::vector<B> columns, openings;
        double columnVolume, columnArea, openingVolume, openingArea;
    } cases[] = {
        {"a column on the end and a door, apart",
         {{-200, -80, 0, 400, 400, 3000}},
         {{1000, -10, 0, 900, 260, 2100}},
         200.0 * 240 * 3000,
         2.016e6 - 240.0 * 3000,
         900.0 * 240 * 2100,
         3.996e6 - 1.224e6},
        {"a door reaching into the columns on both sides",
         {{1000, -10, 0, 400, 260, 2500}, {1800, -10, 0, 400, 260, 2500}},
         {{1300, -10, 0, 600, 260, 2100}},
         2 * 400.0 * 240 * 2500,
         2 * (2.096e6 - 1.296e6),
         400.0 * 240 * 2100,
         1.776e6 + 2 * 240.0 * 2100 - 400.0 * 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_entities.clear();
        CCalEntity* wall = Add(302, {});
        m_outlines.boxes[wall->GetAcdbID()] = {0, 0, 6000, 240};
        for (const B& b : c.columns) Add(201, {Box(b[0], b[1], b[2], b[3], b[4], b[5])});
        for (const B& b : c.openings) Add(601, {Box(b[0], b[1], b[2], b[3], b[4], b[5])});
        CCalItem* item = Item(*wall, 30201, "m3", {}, 1001);
        item->AddCalAlgRule(&m_rule, 3005);
        item->AddCalAlgRule(&m_rule, 3037);
        item->AddCalSolid(Box(0, 0, 0, 6000, 240, 3000));
        const Values columns = Run(wall, item, 3005);
        const Values openings = Run(wall, item, 3037);
        EXPECT_EQ(columns.result, 1);
        EXPECT_EQ(openings.result, 1);
        EXPECT_NEAR(columns.volume, c.columnVolume, 1e-3);
        EXPECT_NEAR(columns.area, c.columnArea, 1e-3);
        EXPECT_NEAR(openings.volume, c.openingVolume, 1e-3);
        EXPECT_NEAR(openings.area, c.openingArea, 1e-3);
        ASSERT_EQ(item->GetCalSolid().size(), 1u);
        EXPECT_NEAR(Volume(item->GetCalSolid()[0]), 6000.0 * 240 * 3000 - c.columnVolume - c.openingVolume, 1e-3);
    }
}

// What a deduction of several rules at once keeps for the later rule goes
// to that rule of that item only: another item's run of the rule measures
// its own solid.
TEST_F(WallDeductionTest, AKeptShareIsNotAnotherItemsResult)
{
    CCalEntity* wall = Add(302, {});
    m_outlines.boxes[wall->GetAcdbID()] = {0, 0, 6000, 240};
    Add(201, {Box(-200, -80, 0, 400, 400, 3000)});
    Add(601, {Box(1000, -10, 0, 900, 260, 2100)});
    CCalItem* item = Item(*wall, 30201, "m3", {}, 1001);
    item->AddCalAlgRule(&m_rule, 3005);
    item->AddCalAlgRule(&m_rule, 3037);
    item->AddCalSolid(Box(0, 0, 0, 6000, 240, 3000));
    CCalItem* low = Item(*wall, 30202, "m3", {}, 1001);
    low->AddCalAlgRule(&m_rule, 3037);
    low->AddCalSolid(Box(0, 0, 0, 6000, 240, 1500));
    EXPECT_NEAR(Run(wall, item, 3005).volume, 200.0 * 240 * 3000, 1e-3);
    EXPECT_NEAR(Run(wall, low, 3037).volume, 900.0 * 240 * 1500, 1e-3);
}

}  // namespace
}  // namespace sfwalldispatchtest
