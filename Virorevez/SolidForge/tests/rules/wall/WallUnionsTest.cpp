// Union formulas of united walls, the sills taken out of a wall solid and the
// joint count where two walls meet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/ModelViewDoor.h"
#include "SolidForge/ModelViewWindowsill.h"
#include "SolidMaker/EntityFactory.h"
#include "ValuesFixture.h"

// Checks CCalAlgMethodWall in three areas: the formula text made for a united wall from preset
// sums, the joint count from the end points of two walls, and the cutting of sill bodies out of a
// wall solid. The access struct forwards to the two rule methods that the tests call through it.
// The sill tests build on the same fixture but also replace a rule file in the data folder, so
// their set-up and tear-down order matters. The error log, the rule descriptions and that file are
// shared beyond a single test and are reset or put back.
template <>
struct CCalAlgMethodWallTestAccess<3> {
    static int SubtractSillSolids(CCalAlgMethodWall& r, CCalEntity* e, AcDbEntity*& solid, int comType, int ruleId,
                                  double& volume, double& area)
    {
        return r.SubtractSillSolids(e, solid, comType, ruleId, volume, area);
    }
    static int CheckZxJointCount(CCalAlgMethodWall& r, CCalEntity* a, CCalEntity* b)
    {
        return r.CheckZxJointCount(a, b);
    }
};

namespace sfwallunionstest {
namespace {

using sfvalues::Bag;
using Access = CCalAlgMethodWallTestAccess<3>;

class WallUnionsTest : public sfvalues::ValuesTest {
protected:
    CCalAlgMethodWall m_rule;
};

TEST_F(WallUnionsTest, UnionFormulaIsBuiltFromTheSums)
{
    // Sums go in as millimetres and the formula comes out in metres. For "body", 3.6e9 / 6000 /
    // 200 gives a height of 3000, hence "(0.2*3)*6", which is 3.6 m3. The coping rows take their
    // factors from the item's own attributes, so "coping by area" has a formula although its
    // summed area is 0.
    struct Case {
        const char* name;
        int itemId;
        std::string unit;
        Bag attrs;
        const char* width;  // the first member's Width; null: none
        int ruleId;
        double volume, area, length;
        std::string formula;
    } cases[] = {
        {"side faces", 30202, "m2", {}, "240", 1002, 0, 1.2e8, 10000, "2*3*10"},
        {"side faces without length", 30302, "m2", {}, "240", 1002, 0, 1.2e8, 0, ""},
        {"attached wall, thickness from the member", 30205, "m3", {{"附墙高度(mm)", CPropVariant("1200")}}, "240",
         1001, 1.44e9, 0, 5000, "(0.24*1.2)*5"},
        {"attached wall face", 30805, "m2",
         {{"附墙厚度(mm)", CPropVariant("300")}, {"附墙高度(mm)", CPropVariant("1200")}}, "240", 1001, 0, 0, 5000,
         "1.2*5"},
        {"coping by length", 30206, "m",
         {{"压顶断面宽度(mm)", CPropVariant("300")}, {"压顶断面厚度(mm)", CPropVariant("100")}}, "240", 1001, 0, 0,
         6000, "6"},
        {"coping by area", 30404, "m2",
         {{"压顶断面宽度(mm)", CPropVariant("300")}, {"压顶断面厚度(mm)", CPropVariant("100")}}, "240", 1001, 0, 0,
         6000, "0.3*6"},
        {"coping by volume", 30306, "m3",
         {{"压顶断面宽度(mm)", CPropVariant("300")}, {"压顶断面厚度(mm)", CPropVariant("100")}}, "240", 1001, 1.8e8,
         0, 6000, "(0.3*0.1)*6"},
        {"face item", 30204, "m2", {}, "200", 1001, 0, 3.6e7, 6000, "3*6"},
        {"body", 30201, "m3", {}, "200", 1001, 3.6e9, 0, 6000, "(0.2*3)*6"},
        {"body without length", 30201, "m3", {}, "200", 1001, 3.6e9, 0, 0, ""},
        // No width, no factors: no formula, and an error line.
        {"body of a member without width", 30201, "m3", {}, nullptr, 1001, 3.6e9, 0, 6000, ""},
        {"wire mesh", 30405, "m2", {}, "300", 1050, 0, 3e6, 5000, ""},
        {"addition", 30202, "m2", {}, "240", 2020, 0, 1.2e8, 10000, ""},
        {"deduction", 30202, "m2", {}, "240", 3002, 0, 1.2e8, 10000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bag memberBag;
        // A null width leaves the bag without a Width entry at all, which is a different input
        // from an empty or zero one.
        if (c.width) memberBag.emplace_back("Width", CPropVariant(c.width));
        auto member = Entity(302, memberBag, true, 1, {{c.itemId, {}}});
        member->SetComID(12);
        // The log belongs to a singleton, so it is emptied per case to let the line count below
        // speak for this case alone.
        CProjectCal::Instance()->ClearErrorIogInfo();
        auto unionEntity = Entity(302, {}, true, 1, {{c.itemId, c.attrs}});
        CCalItem* item = unionEntity->GetCalItems()->front();
        item->SetUnit(c.unit);
        std::vector<CCalEntity*> members{member.get()};
        std::vector<CCalItem*> memberItems{member->GetCalItems()->front()};
        // One rule object serves all the cases, so it is initialised before the sums are set;
        // doing it after them would put the inputs at risk.
        m_rule.InitValue();
        m_rule.SetVolume(c.volume);
        m_rule.SetArea(c.area);
        m_rule.SetLength(c.length);
        // The result is 1 even where the formula stays empty, so a caller can't use it to tell
        // whether a formula was made.
        EXPECT_EQ(m_rule.ReSumUnionResult(unionEntity.get(), item, c.ruleId, members, memberItems), 1);
        EXPECT_EQ(m_rule.GetCalFormula(), c.formula);
        // The sums are inputs to the formula only: building the text must leave volume, area and
        // length exactly as set.
        EXPECT_EQ(m_rule.GetVolume(), c.volume);
        EXPECT_EQ(m_rule.GetArea(), c.area);
        EXPECT_EQ(m_rule.GetLength(), c.length);
        const std::vector<std::string> lines = CProjectCal::Instance()->GetErrorIogInfo();
        // This has to be an ASSERT, because lines[0] is read below and would not exist in an empty
        // log.
        ASSERT_EQ(lines.size(), c.width ? 0u : 1u);
        if (!c.width) {
            // It names the member without the width, the item and the rule.
            EXPECT_TRUE(lines[0].starts_with("构件ID:12 ")) << lines[0];
            EXPECT_NE(lines[0].find("CalItemID:30201 AlgRuleID:1001 "), std::string::npos) << lines[0];
            EXPECT_EQ(SentTexts(1001), lines);
        }
    }
    CProjectCal::Instance()->ClearErrorIogInfo();
}

// The sums, item and rule match the "side faces" case, which yields "2*3*10" with one member.
// Without a member the call still succeeds, but there is no formula.
TEST_F(WallUnionsTest, UnionWithoutMembersKeepsAnEmptyFormula)
{
    auto unionEntity = Entity(302, {}, true, 1, {{30202, {}}});
    std::vector<CCalEntity*> members;
    std::vector<CCalItem*> memberItems;
    m_rule.InitValue();
    m_rule.SetArea(1.2e8);
    m_rule.SetLength(10000);
    EXPECT_EQ(m_rule.ReSumUnionResult(unionEntity.get(), unionEntity->GetCalItems()->front(), 1002, members,
                                      memberItems),
              1);
    EXPECT_EQ(m_rule.GetCalFormula(), "");
}

TEST_F(WallUnionsTest, JointCountAtMeetingEnds)
{
    // The bag is taken by value, so each wall gets its own copy with the axis end points added
    // after the joint counts.
    auto wall = [](AcGePoint3d s, AcGePoint3d e, Bag more = {}) {
        more.emplace_back("Pt_StartPtOfZx", CPropVariant(s));
        more.emplace_back("Pt_EndPtOfZx", CPropVariant(e));
        return more;
    };
    const AcGePoint3d o(0, 0, 0), a(5000, 0, 0), b(5000, 5000, 0), far(9000, 9000, 0);
    // The expected count is 0 only where an end of the first wall touches the second and that
    // end's own count is 0 or 1. A count of 2, a missing count, another component type or no
    // contact gives 1. An offset of 1.5 still counts as touching and 2.5 does not, so the
    // tolerance lies between them. With both ends touching, one single end is enough for 0.
    struct Case {
        const char* name;
        int secondType;
        Bag first, second;
        int expected;
    } cases[] = {
        {"other type", 303, wall(o, a, {{"n_InEndCount", CPropVariant(1)}}), wall(a, b), 1},
        {"end meets, single joint", 302, wall(o, a, {{"n_InEndCount", CPropVariant(1)}}),
         wall(a + AcGeVector3d(1.5, 0, 0), b), 0},
        {"end meets, two joints", 302, wall(o, a, {{"n_InEndCount", CPropVariant(2)}}), wall(a, b), 1},
        {"end meets, count missing", 302, wall(o, a), wall(b, a), 1},
        {"start meets, single joint", 302, wall(a, b, {{"n_InStartCount", CPropVariant(0)}}), wall(o, a), 0},
        {"both meet, end single", 302,
         wall(o, a, {{"n_InStartCount", CPropVariant(2)}, {"n_InEndCount", CPropVariant(1)}}), wall(a, o), 0},
        {"apart", 302, wall(o, a, {{"n_InEndCount", CPropVariant(1)}}), wall(a + AcGeVector3d(2.5, 0, 0), far),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = Entity(302, c.first);
        auto second = Entity(c.secondType, c.second);
        EXPECT_EQ(Access::CheckZxJointCount(m_rule, first.get(), second.get()), c.expected);
    }
}

// A wall cube with window-sill neighbours and a small rule description file.
class WallSillTest : public WallUnionsTest {
protected:
    static constexpr const char* kRuleFile = "计算默认规则/RuleDesc.ini";
    void SetUp() override
    {
        WallUnionsTest::SetUp();
        const auto path = qntest::DataHome() / kRuleFile;
        // The old content must be read before the write below, since TearDown restores the file
        // from this copy.
        m_savedRules = qntest::ReadFile(path);
        // Only entry 5 is described, for component types 302 and 608. The tests use rule 3005 as
        // the described one and 3099 as the undescribed one.
        qntest::WriteFile(path, "[KouJ]\r\nTYPE5=扣窗台\r\nComType5=302,608\r\n");
        // Released after the write, so that descriptions loaded earlier do not stand in for the
        // ones just written.
        CRuleDesc_Manager::Release();
        // The wall must be the first entity added, because Add relates each entity to the front of
        // the list. The wall thereby lands in its own relation map too; its plain view offers no
        // sill solid.
        m_self = Add(302, new CModelView(), nullptr);
        m_solid = CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 1000, 1000, 1000);
    }
    void TearDown() override
    {
        // The rule takes this pointer by reference, so what is freed here is whichever solid it
        // left in place.
        delete m_solid;
        m_entities.clear();
        CRuleDesc_Manager::Release();
        qntest::WriteFile(qntest::DataHome() / kRuleFile, m_savedRules);
        WallUnionsTest::TearDown();
    }
    // An entity with the view (holding the solid, invisible), related to the
    // first entity made.
    CCalEntity* Add(int type, CModelView* view, AcDbEntity* solid)
    {
        auto e = Entity(type, {});
        // The relation map is keyed by this id, so each entity needs a different one.
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        view->SetCalEntity(e.get());
        view->SetComProp(e->GetPropW());
        if (solid) {
            // Hidden at first, so that a test can see the rule turn the solid visible.
            solid->setVisibility(AcDb::kInvisible, true);
            view->AddSolid(solid);
        }
        e->SetModelView(view);
        CCalEntity* raw = e.get();
        // The raw pointer stays valid after the move, since only ownership passes to the list. The
        // relation map holds bare pointers into it.
        m_entities.push_back(std::move(e));
        m_entities.front()->GetRelEntityMap()->emplace(raw->GetAcdbID(), raw);
        return raw;
    }
    // The box lies wholly inside the wall cube, so cutting it out removes its full 1000 x 200 x
    // 100 = 2e7.
    static AcDbEntity* SillBox() { return CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 900), 1000, 200, 100); }

    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    CCalEntity* m_self = nullptr;
    AcDbEntity* m_solid = nullptr;
    std::string m_savedRules;
    std::int64_t m_lastId = 0;
};

// The kind of view decides: a plain view gives null even though it holds a solid. A sill view
// without a solid, an entity given no view and a null entity also give null.
TEST_F(WallSillTest, SillSolidIsTheSolidOfTheSillView)
{
    CCalEntity* sill = Add(608, new CModelViewWindowsill(), SillBox());
    CCalEntity* plain = Add(608, new CModelView(), SillBox());
    // A sill view whose bag has no path builds nothing.
    CCalEntity* empty = Add(608, new CModelViewWindowsill(), nullptr);
    auto bare = Entity(608, {});
    EXPECT_EQ(CModelViewDoor::GetSillSolid(sill), sill->GetModelView()->GetSolidEntity().at(0));
    EXPECT_EQ(CModelViewDoor::GetSillSolid(plain), nullptr);
    EXPECT_EQ(CModelViewDoor::GetSillSolid(empty), nullptr);
    EXPECT_EQ(CModelViewDoor::GetSillSolid(bare.get()), nullptr);
    EXPECT_EQ(CModelViewDoor::GetSillSolid(nullptr), nullptr);
}

TEST_F(WallSillTest, SillsOfTheDeductedTypesAreSubtractedAndShown)
{
    CCalEntity* sill = Add(608, new CModelViewWindowsill(), SillBox());
    CCalEntity* plain = Add(608, new CModelView(), SillBox());
    // Non-zero starting values show that the rule adds to the totals instead of overwriting them.
    double volume = 5.0, area = 7.0;
    EXPECT_EQ(Access::SubtractSillSolids(m_rule, m_self, m_solid, 302, 3005, volume, area), 1);
    double left = 0, leftArea = 0;
    CEntityFactory::Instance()->getMassProp(m_solid, left, leftArea);
    EXPECT_NEAR(left, 1e9 - 2e7, 1.0);
    EXPECT_NEAR(volume, 5.0 + 2e7, 1.0);
    // The area added is the cube's surface before the cut, 6 x 1000 x 1000, less the surface left
    // after it.
    EXPECT_NEAR(area, 7.0 + 6e6 - leftArea, 1.0);
    EXPECT_EQ(sill->GetModelView()->GetShowMode(), 1);
    EXPECT_EQ(CModelViewDoor::GetSillSolid(sill)->visibility(), AcDb::kVisible);
    // Both boxes occupy the same space, so the volume alone could not reveal a wrongly used plain
    // view; its unchanged show mode does.
    EXPECT_EQ(plain->GetModelView()->GetShowMode(), 0);
}

TEST_F(WallSillTest, UndescribedRuleOrNoRelatedSillChangesNothing)
{
    double volume = 5.0, area = 7.0;
    // The result tells whether the rule is described, not whether something was cut: 3099 gives 0,
    // while 3005 gives 1 with no sill related.
    EXPECT_EQ(Access::SubtractSillSolids(m_rule, m_self, m_solid, 302, 3099, volume, area), 0);
    EXPECT_EQ(Access::SubtractSillSolids(m_rule, m_self, m_solid, 302, 3005, volume, area), 1);
    EXPECT_EQ(volume, 5.0);
    EXPECT_EQ(area, 7.0);
    double left = 0, leftArea = 0;
    CEntityFactory::Instance()->getMassProp(m_solid, left, leftArea);
    EXPECT_NEAR(left, 1e9, 1.0);
}

}  // namespace
}  // namespace sfwallunionstest
