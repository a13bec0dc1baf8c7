// The slab rules' additions and deductions: the pieces at the openings,
// stairs and openings cut by their plan area, the depth of the opening cut
// below level 0, the overlap with slabs of the same type, the rule-table
// deductions and failed booleans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardRuleFixture.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "RuleBook/CRuleDesc_Manager.h"

namespace sfboarddeductionstest {
namespace {

using namespace sfboardfixture;
using sftest::MeasuredInPlace;

// Opening 0 of exactly 1 m², opening 1 of 1.5 m².
const Bag kTwoOpenings = {{"BDNUM", CPropVariant(2)},
                          {"BDPOLY0", Square(1000, 1000, 2000, 2000)},
                          {"BDPOLY1", Square(3000, 1000, 4500, 2000)}};

// Surface of the sides of an opening of that perimeter through the slab,
// as a sheet (both sides).
double Sides(double perimeter) { return 2 * perimeter * 120.0; }

std::string Message(const CPropException& e)
{
    std::string text;
    e.GetErrorMessage(text);
    return text;
}

class BoardDeductionTest : public BoardRuleTest {
protected:
    // An item of the slab holding the body (rule 1033) and, for each rule
    // given, the pieces that addition leaves.
    CCalItem* BodyWithPieces(CCalEntity* slab, const std::vector<int>& additions)
    {
        CCalItem* item = Item(slab, 40101, "m3");
        EXPECT_EQ(Run(slab, item, 4001033).result, 1);
        for (int rule : additions) EXPECT_EQ(Run(slab, item, rule).result, 1);
        return item;
    }
};

TEST_F(BoardDeductionTest, OpeningPiecesAreTheSidesOfQualifyingOpenings)
{
    struct Case {
        const char* name;
        int ruleId;
        Bag openings;
        double area;
        bool piece;
    };
    const Case cases[] = {
        {"2005 every opening", 4002005, kTwoOpenings, Sides(4000) + Sides(5000), true},
        {"2025 over 1 m² only", 4002025, kTwoOpenings, Sides(5000), true},
        {"2025, none over 1 m²", 4002025, {{"BDNUM", CPropVariant(1)}, {"BDPOLY0", Square(1000, 1000, 2000, 2000)}},
         0.0, false},
        {"no openings", 4002005, {{"BDNUM", CPropVariant(0)}, {"BDPOLY0", Square(1000, 1000, 2000, 2000)}}, 0.0,
         false},
    };
    for (const Case& c : cases) {
        CCalEntity* slab = Slab(With(Slab6x4(), c.openings));
        CCalItem* item = Item(slab, 40101, "m2");
        const Values v = Run(slab, item, c.ruleId);
        EXPECT_EQ(v.result, 1) << c.name;
        EXPECT_EQ(v.volume, 0.0) << c.name;
        EXPECT_NEAR(v.area, c.area, 1.0) << c.name;
        const std::vector<AcDbEntity*> pieces = item->GetCalSolid();
        ASSERT_EQ(pieces.size(), c.piece ? 1u : 0u) << c.name;
        if (!c.piece) continue;
        EXPECT_EQ(pieces[0]->visibility(), AcDb::kVisible) << c.name;
        EXPECT_EQ(pieces[0]->lineWeight(), AcDb::kLnWt005) << c.name;
        EXPECT_EQ(pieces[0]->colorIndex(), 1) << c.name;
        EXPECT_NEAR(MeasuredInPlace(pieces[0]).area, c.area, 1.0) << c.name;
    }
}

TEST_F(BoardDeductionTest, StairsOverTheAreaAreCut)
{
    struct Case {
        double x1, y1;
        double removed;
    };
    const Case cases[] = {
        {1000, 300, 0.0},                  // exactly 300,000 mm²
        {1000, 300.00001, 300000.01 * 120},  // just over
    };
    for (const Case& c : cases) {
        CCalEntity* slab = Slab(Slab6x4());
        Stair(0, 0, c.x1, c.y1);
        CCalItem* item = BodyWithPieces(slab, {});
        const Values v = Run(slab, item, 4003035);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.removed, 1.0) << c.y1;
        EXPECT_NEAR(sftest::Volume(item->GetCalSolid()[0]), 2.88e9 - c.removed, 1.0) << c.y1;
    }
}

TEST_F(BoardDeductionTest, StairDeductionAddsUpOverTheBodyAndBothPieces)
{
    CCalEntity* slab = Slab(With(Slab6x4(), kTwoOpenings));
    CCalItem* item = BodyWithPieces(slab, {4002005, 4002025});
    ASSERT_EQ(item->GetCalSolid().size(), 3u);
    Stair(500, 500, 5000, 2500);  // 9 m² over both openings
    const Values v = Run(slab, item, 4003035);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 9e6 * 120, 10.0);
    // The body loses top and bottom over the stair and gains the hole's
    // sides; the two pieces go whole.
    const double body = 2 * 9e6 - 13000 * 120.0;
    EXPECT_NEAR(v.area, body + Sides(4000) + Sides(5000) + Sides(5000), 10.0);
    // The emptied pieces keep their slots, empty, behind the body.
    const std::vector<AcDbEntity*> left = item->GetCalSolid();
    ASSERT_EQ(left.size(), 3u);
    EXPECT_NE(left[0], nullptr);
    EXPECT_EQ(left[1], nullptr);
    EXPECT_EQ(left[2], nullptr);
}

TEST_F(BoardDeductionTest, OpeningDeductionsByAreaLeaveThePiecesAndTheStairs)
{
    struct Case {
        int ruleId;
        double removed;
    };
    const Case cases[] = {
        {4003036, (1e6 + 1.5e6) * 120},  // both over 300,000 mm²
        {4003083, 1.5e6 * 120},          // over 1 m² only; the stair stays
    };
    for (const Case& c : cases) {
        CCalEntity* slab = Slab(With(Slab6x4(), kTwoOpenings));
        CCalItem* item = BodyWithPieces(slab, {4002005, 4002025});
        Stair(5000, 2500, 6000, 4000);
        const double pieceArea = MeasuredInPlace(item->GetCalSolid()[1]).area;
        const Values v = Run(slab, item, c.ruleId);
        EXPECT_EQ(v.result, 1) << c.ruleId;
        EXPECT_NEAR(v.volume, c.removed, 10.0) << c.ruleId;
        const std::vector<AcDbEntity*> solids = item->GetCalSolid();
        ASSERT_EQ(solids.size(), 3u) << c.ruleId;
        EXPECT_NEAR(sftest::Volume(solids[0]), 2.88e9 - c.removed, 10.0) << c.ruleId;
        EXPECT_NEAR(MeasuredInPlace(solids[1]).area, pieceArea, 1e-6) << c.ruleId;
    }
}

TEST_F(BoardDeductionTest, OpeningsOfASlabAtOrBelowLevel0AreCutDownwards)
{
    for (double top : {3000.0, 0.0, -100.0}) {
        CCalEntity* slab = Slab(With(Slab6x4(top), {{"BDNUM", CPropVariant(1)},
                                                   {"BDPOLY0", Square(1000, 1000, 2000, 2000)}}));
        const Values v = Run(slab, BodyWithPieces(slab, {}), 4003036);
        EXPECT_EQ(v.result, 1) << top;
        EXPECT_NEAR(v.volume, 1.2e8, 1.0) << top;
    }
}

TEST_F(BoardDeductionTest, SameTypeOverlapGoesFromTheLargerOrTheFirstListed)
{
    struct Case {
        const char* name;
        Bag first, second;
        double firstLoses, secondLoses;
    };
    const Case cases[] = {
        // 1000 x 2000 in common.
        {"larger first", Flat(0, 0, 6000, 4000), Flat(5000, 1000, 7000, 3000), 2.4e8, 0.0},
        {"larger second", Flat(5000, 1000, 7000, 3000), Flat(0, 0, 6000, 4000), 0.0, 2.4e8},
        {"equal", Flat(0, 0, 2000, 2000), Flat(1000, 0, 3000, 2000), 2.4e8, 0.0},
    };
    for (const Case& c : cases) {
        CCalEntity* first = Slab(c.first);
        CCalEntity* second = Slab(c.second);
        // Each slab's own item first, both deducted against the views.
        CCalItem* firstItem = BodyWithPieces(first, {});
        CCalItem* secondItem = BodyWithPieces(second, {});
        const Values a = Run(first, firstItem, 4003001);
        const Values b = Run(second, secondItem, 4003001);
        EXPECT_EQ(a.result, 1) << c.name;
        EXPECT_EQ(b.result, 1) << c.name;
        EXPECT_NEAR(a.volume, c.firstLoses, 1.0) << c.name;
        EXPECT_NEAR(b.volume, c.secondLoses, 1.0) << c.name;
        // The slab that cut is shown.
        CModelView* cutter = (c.firstLoses > 0 ? second : first)->GetModelView();
        EXPECT_EQ(cutter->GetShowMode(), 1) << c.name;
        EXPECT_EQ(cutter->GetSolidEntity()[0]->visibility(), AcDb::kVisible) << c.name;
        m_entities.clear();
    }
}

// Slabs apart from each other are cut from the larger one together; one
// within what an earlier one took is tested on what that cut left: it takes
// nothing and is not shown.
TEST_F(BoardDeductionTest, SameTypeTestsEachSlabOnWhatTheEarlierOnesLeft)
{
    CCalEntity* large = Slab(Flat(0, 0, 6000, 4000));
    CCalEntity* right = Slab(Flat(5000, 1000, 7000, 3000));
    CCalEntity* left = Slab(Flat(-1000, 1000, 1000, 3000));
    CCalEntity* within = Slab(Flat(5200, 1500, 5800, 2500));
    CCalItem* item = BodyWithPieces(large, {});
    const Values a = Run(large, item, 4003001);
    EXPECT_EQ(a.result, 1);
    EXPECT_NEAR(a.volume, 2 * 2.4e8, 1.0);  // 1000 x 2000 x 120 at each end
    EXPECT_EQ(right->GetModelView()->GetShowMode(), 1);
    EXPECT_EQ(left->GetModelView()->GetShowMode(), 1);
    EXPECT_EQ(within->GetModelView()->GetShowMode(), 0);
}

TEST_F(BoardDeductionTest, NoPrecedenceWithoutBothOutlines)
{
    CCalEntity* slab = Slab(Slab6x4());
    CCalEntity* bare = Slab({{"BANTYPE", CPropVariant(0)}, {"Width", CPropVariant("120")}});
    const std::vector<CCalEntity*> list = {slab, bare};
    EXPECT_EQ(m_rule.YieldsToPeer(list, slab, bare), 0);
    EXPECT_EQ(m_rule.YieldsToPeer(list, bare, slab), 0);
    CCalEntity* small = Slab(Flat(0, 0, 10, 10));
    EXPECT_EQ(m_rule.YieldsToPeer(list, slab, small), 1);
    EXPECT_EQ(m_rule.YieldsToPeer(list, small, slab), 0);
}

class BoardTableDeductionTest : public BoardDeductionTest {
protected:
    void SetUp() override
    {
        BoardDeductionTest::SetUp();
        const auto path = qntest::DataHome() / kRuleFile;
        m_savedRules = qntest::ReadFile(path);
        qntest::WriteFile(path, "[KouJ]\r\nTYPE11=扣柱\r\nComType11=201\r\n");
        CRuleDesc_Manager::Release();
    }
    void TearDown() override
    {
        m_entities.clear();
        CRuleDesc_Manager::Release();
        qntest::WriteFile(qntest::DataHome() / kRuleFile, m_savedRules);
        BoardDeductionTest::TearDown();
    }
    // A column 400 x 400 centred at (3000, 2000), from 0 to 3000.
    void Column()
    {
        CCalEntity* column = Add(201, {});
        m_outlines.boxes[column->GetAcdbID()] = {2800, 1800, 3200, 2200};
        auto* view = new CModelView();
        view->SetCalEntity(column);
        view->AddSolid(sftest::Box(2800, 1800, 0, 400, 400, 3000));
        column->SetModelView(view);
    }

    static constexpr const char* kRuleFile = "计算默认规则/RuleDesc.ini";
    std::string m_savedRules;
};

TEST_F(BoardTableDeductionTest, ColumnsByTheRuleTableAndWhatType402Deducts)
{
    struct Case {
        int type;
        int ruleId;
        Bag openings;
        double removed;
    };
    const Bag opening = {{"BDNUM", CPropVariant(1)}, {"BDPOLY0", Square(1000, 1000, 2000, 2000)}};
    const Case cases[] = {
        {401, 4003011, {}, 400 * 400 * 120.0},
        {402, 4003011, {}, 0.0},          // a given volume takes no column
        {402, 4003036, opening, 1.2e8},   // but loses its openings
        {401, 4003005, {}, 0.0},          // a rule the table does not describe
    };
    for (const Case& c : cases) {
        CCalEntity* slab = Slab(With(Slab6x4(), c.openings), c.type);
        Column();
        CCalItem* item = Item(slab, c.type * 100 + 1, "m3");
        ASSERT_EQ(Run(slab, item, 4001033).result, 1);
        const Values v = Run(slab, item, c.ruleId);
        const std::string what = std::to_string(c.type) + " " + std::to_string(c.ruleId);
        EXPECT_EQ(v.result, c.ruleId == 4003005 ? 0 : 1) << what;
        EXPECT_NEAR(v.volume, c.removed, 1.0) << what;
        m_entities.clear();
    }
}

TEST_F(BoardDeductionTest, FailedBooleansThrow)
{
    CCalEntity* slab = Slab(With(Slab6x4(), kTwoOpenings));
    CCalItem* item = Item(slab, 40101, "m3");
    // A polyline in the item's solids: no body for the modeller.
    item->AddCalSolid(sftest::Rect(0, 0, 10, 10).release());
    try {
        Run(slab, item, 4003036);
        ADD_FAILURE() << "no exception";
    } catch (const CPropException& e) {
        EXPECT_EQ(Message(e), "\nBOOL操作失败，导致实体被清空。");
    }

    AcDbEntity* piece = sftest::Rect(0, 0, 10, 10).release();
    double area = 0.0;
    try {
        m_rule.IntersectOpenings(item, slab->GetPropW(), 2005, piece, area);
        ADD_FAILURE() << "no exception";
    } catch (const CPropException& e) {
        EXPECT_EQ(Message(e), "\nBOOL操作失败，导致实体被清空。");
    }
    EXPECT_EQ(piece, nullptr);  // deleted, not handed on
}

}  // namespace
}  // namespace sfboarddeductionstest
