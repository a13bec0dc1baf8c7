// Window-sill boards: the board along its path and its formula, the faces
// of chosen section edges, the end faces less the walls, the deductions.
#include <gtest/gtest.h>

#include "DoorRuleFixture.h"
#include "QuantCore/CalItem.h"
#include "SolidMeasure.h"
#include "SolidMaker/EntityFactory.h"
#include "Host/AcDbExtents.h"
#include "QuantCore/ModelView.h"

namespace sfwindowsilltest {
namespace {

using namespace sfdoortest;

class WindowsillRuleTest : public DoorRuleTest {
protected:
    // A board 200 wide and 100 high (edge kinds: bottom 1, sides 3, top 4).
    int Board(const std::string& kinds = "1|3|4|3")
    {
        std::vector<std::unique_ptr<CQNVectorEntityInfo_JM>> s;
        s.push_back(Rectangle(0, 200, 100));
        return Component(608, {{"JMBian", kinds}}, std::move(s));
    }
    // Along x from (0, 0) for the length, at 900.
    static Bag BoardBag(double length = 3600)
    {
        return {{"CTDBG", CPropVariant(900.0)},
                {"BEGINDIRC", CPropVariant(AcGeVector3d(1, 0, 0))},
                {"ENDDIRC", CPropVariant(AcGeVector3d(1, 0, 0))},
                {"PATH", CPropVariant(sftest::Polyline({{0, 0, 0}, {length, 0, 0}}, false).get())}};
    }
    // A board of the length with its own drawing id.
    CCalEntity* Placed(double length)
    {
        CCalEntity* board = Make(608, Board(), BoardBag(length));
        board->SetAcdbID(AcDbObjectId().setFromOldId(++m_id));
        return board;
    }
    // A wall from x0 to x1, y -100..300, 3000 high, related to the board.
    CCalEntity* Wall(CCalEntity* board, double x0, double x1)
    {
        CCalEntity* w = Make(302, 0, {});
        w->SetAcdbID(AcDbObjectId().setFromOldId(++m_id));
        auto* view = new CModelView();
        view->AddSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(x0, -100, 0), x1 - x0, 400, 3000));
        w->SetModelView(view);
        board->GetRelEntityMap()->emplace(w->GetAcdbID(), w);
        w->GetRelEntityMap()->emplace(board->GetAcdbID(), board);
        return w;
    }
    std::int64_t m_id = 0;
};

TEST_F(WindowsillRuleTest, BoardAlongItsPathWithItsFormula)
{
    const int comId = Board();
    CCalEntity* e = Make(608, comId, BoardBag());
    // 0.2 x 0.1 = 0.02 m2 along 3.6 m: 7.2e7 mm3.
    CCalItem* m3 = Item(e, 60801, "m3");
    const sfrules::RuleValues v = Run(e, m3, 6001049);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 7.2e7, 1);
    EXPECT_NEAR(v.length, 3600, 1e-6);
    EXPECT_EQ(v.formula, "0.02*3.6");
    EXPECT_EQ(m3->GetCalSolid().size(), 1u);
    // Another unit: the same values, no formula; the bag's path not moved.
    const sfrules::RuleValues other = Run(e, Item(e, 60802, "m"), 1049);
    EXPECT_NEAR(other.volume, 7.2e7, 1);
    EXPECT_EQ(other.formula, "");
    CPropVariant* path = nullptr;
    ASSERT_EQ(e->GetPropW()->GetPropW("PATH", path), 1);
    EXPECT_DOUBLE_EQ(path->GetAsPolyline()->elevation(), 0);
}

TEST_F(WindowsillRuleTest, EdgeFacesAndEndFaces)
{
    const int comId = Board();
    CCalEntity* e = Make(608, comId, BoardBag());
    // 1100: the top edge (kind 4), 200 wide along 3600: 720,000 mm2 a side.
    CCalItem* top = Item(e, 60802, "m2");
    const sfrules::RuleValues v = Run(e, top, 1100);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2 * 720000.0, 1);
    EXPECT_EQ(v.length, 0.0);
    EXPECT_EQ(v.formula, "0.2*3.6");
    // 1101: top, bottom and both sides (200 + 200 + 100 + 100) x 3600,
    // placed 0.03 lower than the edge faces.
    CCalItem* all = Item(e, 60803, "m2");
    const sfrules::RuleValues w = Run(e, all, 1101);
    EXPECT_NEAR(w.area, 2 * 600 * 3600.0, 1);
    EXPECT_EQ(w.formula, "");
    AcDbExtents a, b;
    ASSERT_EQ(CEntityFactory::Instance()->GetExtents(top->GetCalSolid().at(0), a), 1);
    ASSERT_EQ(CEntityFactory::Instance()->GetExtents(all->GetCalSolid().at(0), b), 1);
    EXPECT_NEAR(a.maxPoint().z - b.maxPoint().z, 0.03, 1e-6);
    // 2020: the two end sections 200 x 100, no wall at either end.
    const sfrules::RuleValues ends = Run(e, Item(e, 60804, "m2"), 2020);
    EXPECT_EQ(ends.result, 1);
    EXPECT_NEAR(ends.area, 2 * 2 * 20000.0, 1);
    // Without a path nothing is built.
    CCalEntity* noPath = Make(608, comId, {{"CTDBG", CPropVariant(900.0)}});
    EXPECT_EQ(Run(noPath, Item(noPath, 60801, "m3"), 1049).result, 0);
}

TEST_F(WindowsillRuleTest, ShortEdgeKeepsItsKindEntry)
{
    // A board whose right side has a 0.0005 step at the bottom: kinds
    // bottom 1, step 2, side 3, top 4, side 3.
    CQNVectorBianArray edges{Bian(Bian::Line, Pt("0", "0", "0")), Bian(Bian::Line, Pt("200", "0", "0")),
                             Bian(Bian::Line, Pt("200", "0.0005", "0")), Bian(Bian::Line, Pt("200", "100", "0")),
                             Bian(Bian::Line, Pt("0", "100", "0"))};
    std::vector<std::unique_ptr<CQNVectorEntityInfo_JM>> s;
    s.push_back(std::make_unique<CQNVectorEntityInfo_JM>(edges));
    const int comId = Component(608, {{"JMBian", "1|2|3|4|3"}}, std::move(s));
    std::vector<CreateEntityPubFun::CSectioninfo> out;
    ASSERT_EQ(m_rule.GetWindowsillEdgeSections(comId, 2, AcGePoint3d(0, 0, 900), AcGeVector3d(1, 0, 0), out), 1);
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(m_rule.GetWindowsillEdgeSections(comId, 4, AcGePoint3d(0, 0, 900), AcGeVector3d(1, 0, 0), out), 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].GetPtArr().at(0).distanceTo(out[0].GetPtArr().at(1)), 200, 1e-6);
    // A list shorter than the edges fails as reading past its end.
    const int shortKinds = Component(608, {{"JMBian", "1|3"}}, [] {
        std::vector<std::unique_ptr<CQNVectorEntityInfo_JM>> r;
        r.push_back(Rectangle(0, 200, 100));
        return r;
    }());
    EXPECT_THROW(m_rule.GetWindowsillEdgeSections(shortKinds, 4, AcGePoint3d(), AcGeVector3d(1, 0, 0), out),
                 std::out_of_range);
    // Without a direction the section stands nowhere: no records, rather
    // than points that are not numbers.
    EXPECT_EQ(m_rule.GetWindowsillEdgeSections(comId, 4, AcGePoint3d(0, 0, 900), AcGeVector3d(0, 0, 0), out), 0);
    EXPECT_TRUE(out.empty());
}

TEST_F(WindowsillRuleTest, NeighbourShrunkByTheInsetIsDeducted)
{
    sfrules::RuleDescScope rules("[KouJ]\r\nTYPE82=扣墙\r\nComType82=302\r\n");
    struct Case {
        const char* what;
        double x0;
        double removed;
    };
    // The board x 0..1000, y 0..200, z 900..1000; a wall from x0 to 1200.
    const Case cases[] = {
        {"touching", 1000, 0},
        {"entering 0.02", 999.98, 0},
        // The overlap x 800..1000 less the inset 0.03 along the board.
        {"entering 200", 800, (200 - 0.03) * 200 * 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* board = Placed(1000);
        CCalEntity* wall = Wall(board, c.x0, 1200);
        CCalItem* item = Item(board, 60801, "m3");
        item->AddCalSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 900), 1000, 200, 100));
        const sfrules::RuleValues v = Run(board, item, 3082);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.removed, 1.0);
        // Only a wall that took part of the board is shown as deducted.
        EXPECT_EQ(wall->GetModelView()->GetShowMode(), c.removed > 0 ? 1 : 0);
    }
    // Without a start direction the board is shrunk along its end one alone.
    CCalEntity* board = Placed(1000);
    board->GetPropW()->RemovePropW("BEGINDIRC");
    Wall(board, 800, 1200);
    CCalItem* item = Item(board, 60801, "m3");
    item->AddCalSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 900), 1000, 200, 100));
    EXPECT_NEAR(Run(board, item, 3082).volume, (200 - 0.03) * 200 * 100, 1.0);
}

// A table deduction of a board counted in metres turns the volume removed
// into a length through the item's first result; a first result of no
// volume gives no length.
TEST_F(WindowsillRuleTest, TableDeductionInMetresByTheFirstResult)
{
    sfrules::RuleDescScope rules("[KouJ]\r\nTYPE6=扣墙\r\nComType6=302\r\n");
    struct Case {
        const char* what;
        bool result;
        double volume, length, expected;
    };
    // The wall takes x 800..1000 of the board: 200 x 200 x 100.
    const Case cases[] = {
        {"no earlier result", false, 0, 0, 0},
        {"the board's own result", true, 2e7, 1000, 200},
        {"a first result of no volume", true, 0, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* board = Placed(1000);
        Wall(board, 800, 1200);
        CCalItem* item = Item(board, 60801, "m");
        item->AddCalSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 900), 1000, 200, 100));
        if (c.result) {
            auto* first = new CCalItem::CCalItemResult();
            first->m_nRuleID = 1049;
            first->m_dVolume = c.volume;
            first->m_dLength = c.length;
            item->GetCalItemResultArr()->push_back(first);
        }
        const sfrules::RuleValues v = Run(board, item, 3006);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, 200.0 * 200 * 100, 1.0);
        EXPECT_NEAR(v.length, c.expected, 1e-6);
    }
}

// End faces standing inside walls at both ends are cut away whole: zeros,
// and no body for the item.
TEST_F(WindowsillRuleTest, EndFacesInsideWallsAtBothEndsLeaveNothing)
{
    CCalEntity* board = Placed(1000);
    Wall(board, -100, 100);
    Wall(board, 900, 1100);
    CCalItem* item = Item(board, 60804, "m2");
    const sfrules::RuleValues v = Run(board, item, 2020);
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.volume, 0.0);
    EXPECT_NEAR(v.area, 0.0, 1e-6);
    EXPECT_TRUE(item->GetCalSolid().empty());
}

}  // namespace
}  // namespace sfwindowsilltest
