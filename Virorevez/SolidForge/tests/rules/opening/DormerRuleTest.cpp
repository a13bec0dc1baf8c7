// Dormer windows: the closed formulas of the item numbers, the roof board
// and its skins, the bodies handed to the item once, and the inputs that
// would give no finite quantity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DoorRuleFixture.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidMaker/EntityFactory.h"

namespace sfdormertest {
namespace {

using namespace sfdoortest;

class DormerRuleTest : public DoorRuleTest {
protected:
    int Dormer(int kind, sfvalues::Rows rows = {{"a", "1200"}, {"H", "1500"}, {"cxqg", "500"}, {"ch", "200"},
                                                {"cqh", "100"}, {"pg", "300"}, {"R", "800"}, {"tcc", "100"},
                                                {"tck", "100"}, {"dbh", "100"}})
    {
        return ShapeComponent(606, rows, kind);
    }
    CCalEntity* On(int comId, const AcGeVector3d& dir)
    {
        return Make(606, comId, {{"PTBASE", CPropVariant(AcGePoint3d(0, 0, 0))}, {"DIRECTION", CPropVariant(dir)}});
    }
};

TEST_F(DormerRuleTest, ClosedFormulasOfTheItemNumbers)
{
    // a 1200, H 1500, front band 500 high and 200 thick, side walls 100
    // thick and h = 2000 high; the roof rises 1 in 1 (k = 1).
    const AcGeVector3d roof(0, -1, 1);
    struct Case {
        const char* what;
        int kind, item;
        double volume, area;  // -1: not written
    };
    const double seg = 2 * std::asin(1200.0 / 1600) * 800 * 800 - 1200 * std::sqrt(800.0 * 800 - 600 * 600);
    const Case cases[] = {
        {"window face", 60601, 60601, -1, 3600000},
        {"window face, item 0", 60601, 60600, -1, 3600000},
        {"window face with the gable", 60603, 60601, -1, (1200.0 * 1500 + 1200.0 * 300 / 2) * 2},
        {"A-frame window face", 60606, 60601, -1, 1200.0 * 1500},
        {"front band", 60601, 60603, 1.2e8, 1200.0 * 500 * 2},
        {"front band with the gable", 60602, 60608, 1200.0 * 200 * 650, 1200.0 * 650 * 2},
        {"arched front band", 60607, 60603, 200 * (1200.0 * 500 + seg / 2), 1200.0 * 500 * 2 + seg},
        // Both walls: the triangle 2000 x 2000 x 100 thick.
        {"side walls", 60601, 60604, 4e8, 8e6},
        // The gable lowers the height of the faces: 2000 - 100 x 2 x 300 / 1200 = 1950.
        {"side walls under a gable", 60602, 60609, 4e8, 1950.0 * 1950 * 2},
        {"front faces", 60601, 60607, -1, 1200.0 * 500 * 2 + 100.0 * 2000 * 4},
        // f = 2000 - 200, g = 1800 / 2000 x 2000: (1800 x 1800 + 50 x 1500 x 2) x 2.
        {"inner faces", 60601, 60610, -1, 6780000},
        {"A-frame has no side walls", 60606, 60604, -1, -1},
        {"no quantity above 10", 60601, 60611, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = On(Dormer(c.kind), roof);
        const sfrules::RuleValues v = Run(e, Item(e, c.item, "m2"), 1062);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.volume < 0 ? 0 : c.volume, 1e-3);
        EXPECT_NEAR(v.area, c.area < 0 ? 0 : c.area, 1e-3);
    }
}

TEST_F(DormerRuleTest, InputsWithoutFiniteQuantitiesWriteNothing)
{
    struct Case {
        const char* what;
        int kind, item;
        AcGeVector3d dir;
        sfvalues::Rows rows;
    };
    const Case cases[] = {
        {"no direction: side walls", 60601, 60604, AcGeVector3d(0, 0, 0), {{"a", "1200"}, {"H", "1500"}}},
        {"vertical direction: inner faces", 60601, 60610, AcGeVector3d(0, 0, 1), {{"a", "1200"}, {"H", "1500"}}},
        {"arch not wider than the window", 60607, 60603, AcGeVector3d(0, -1, 1), {{"a", "1200"}, {"R", "600"}}},
        {"gable without width", 60602, 60609, AcGeVector3d(0, -1, 1), {{"a", "0"}, {"H", "1500"}, {"pg", "300"}}},
        {"vertical direction: roof board", 60601, 60602, AcGeVector3d(0, 0, 1), {{"a", "1200"}, {"H", "1500"}}},
        // A roof normal pointing down: the side walls would reach back a
        // negative depth.
        {"downward direction: side walls", 60601, 60604, AcGeVector3d(0, 1, -1),
         {{"a", "1200"}, {"H", "1500"}, {"cqh", "100"}}},
        {"downward direction: inner faces", 60601, 60610, AcGeVector3d(0, 1, -1),
         {{"a", "1200"}, {"H", "1500"}, {"ch", "200"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = On(Dormer(c.kind, c.rows), c.dir);
        const sfrules::RuleValues v = Run(e, Item(e, c.item, "m3"), 1062);
        EXPECT_TRUE(std::isfinite(v.volume) && std::isfinite(v.area));
        EXPECT_EQ(v.volume, 0.0);
        EXPECT_EQ(v.area, 0.0);
    }
}

TEST_F(DormerRuleTest, RoofBoardWholeAndItsUpperSkin)
{
    // A flat board 2e = 2 x (600 + 100 + 100) = 1600 wide, 100 thick at
    // h = 2000, from 100 in front of the base back to the roof plane z = y.
    CCalEntity* e = On(Dormer(60601), AcGeVector3d(0, -1, 1));
    const sfrules::RuleValues whole = Run(e, Item(e, 60602, "m3"), 1062);
    EXPECT_EQ(whole.result, 1);
    // The board's side section: y from -100 to the roof, where the top
    // (2100) and bottom (2000) meet z = y: a trapezoid 2100 + 100 long on
    // top, 2000 + 100 below, 100 high.
    EXPECT_NEAR(whole.volume, 1600 * 100 * (2200.0 + 2100) / 2, 1e3);
    const sfrules::RuleValues skin = Run(e, Item(e, 60605, "m2"), 1062);
    EXPECT_LT(skin.volume, whole.volume / 100);
    EXPECT_GT(skin.area, 2 * 1600 * 2100.0);
}

TEST_F(DormerRuleTest, ViewBodiesAreHandedToTheItemOnce)
{
    // A view of one body and the roof hole last: the item gets a copy of
    // the body, once however many of its rules run.
    CCalEntity* e = On(Dormer(60601), AcGeVector3d(0, -1, 1));
    auto* view = new CModelView();
    view->AddSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 100, 100, 100));
    view->AddSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 10, 10, 10));
    e->SetModelView(view);
    CCalItem* item = Item(e, 60601, "m2");
    Run(e, item, 1062);
    Run(e, item, 3037);
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    double volume = 0, area = 0;
    CEntityFactory::Instance()->getMassProp(item->GetCalSolid().front(), volume, area);
    EXPECT_NEAR(volume, 1e6, 1e-3);
}

}  // namespace
}  // namespace sfdormertest
