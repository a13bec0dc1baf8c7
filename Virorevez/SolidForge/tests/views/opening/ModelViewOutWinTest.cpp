// Bay and corner bay window views: the bodies lifted to the bottom
// elevation, the wall hole as the last solid, and a display that never
// shows the hole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "PolylineFixture.h"
#include "QuantCore/ComProp.h"
#include "PlacedViewFixture.h"
#include "SolidForge/ModelViewOutWin.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "WindowFixture.h"

namespace outwinview_test {
namespace {

using namespace wintest;
using sfvalues::Bag;
using sftest::Without;
using Placed = sftest::PlacedView<CModelViewOutWin>;

// Bay: 1200 wide, 500 out, boards 100 beyond and 100 / 120 thick, glazing
// 1500 high; the wall hole 1500 high. Corner: as the corner builder's test,
// with the same hole height.
const Rows kBay = {{"a", "1200"}, {"b", "500"}, {"b1", "100"}, {"h1", "100"},
                   {"h2", "120"}, {"H", "1500"}, {"H1", "1500"}};
const Rows kCorner = {{"a", "0"},    {"b", "500"},  {"b1", "100"}, {"h1", "100"}, {"h2", "120"},
                      {"H", "1500"}, {"t1", "-0.1"}, {"t2", "-0.1"}, {"H1", "1500"}};

// Base (1000, 2000), facing away from the wall (the builders get -DIRECTION,
// (0, -1, 0): no turn), bottom at 900; the hole 1200 x 240 in the wall.
Bag BayBag()
{
    return {{"PTBASE", CPropVariant(AcGePoint3d(1000, 2000, 0))},
            {"DIRECTION", CPropVariant(AcGeVector3d(0, 1, 0))},
            {"BOTTOMBG", CPropVariant(900.0)},
            {"PLYPCHOLE", CPropVariant(sftest::Rect(400, 1760, 1600, 2000).get())}};
}

Bag CornerBag()
{
    Bag bag = BayBag();
    bag[0].second = CPropVariant(AcGePoint3d(0, 0, 0));
    bag.push_back({"PCANGLE", CPropVariant(M_PI / 2)});
    bag.push_back({"QH1", CPropVariant(200.0)});
    bag.push_back({"DK1", CPropVariant(1000.0)});
    bag.push_back({"DK2", CPropVariant(1000.0)});
    return bag;
}

constexpr double kHole = 1200.0 * 240 * 1500;

// A window component: its type, shape parameter rows and shape id.
struct Window {
    int type;
    const Rows& rows;
    int shape;
};
const Window kBayWindow{604, kBay, 60401}, kCornerWindow{605, kCorner, 60501};

class OutWinViewTest : public WindowTest {
protected:
    Placed View(const Window& w, const Bag& bag)
    {
        const int comId = Component(w.type, w.rows, w.shape);
        return Placed(Entity(w.type, bag), comId);
    }
};

TEST_F(OutWinViewTest, BodiesAreLiftedAndTheWallHoleComesLast)
{
    struct Case {
        const char* what;
        Window window;
        Bag bag;
        AcGePoint3d boardLo, boardHi;
    };
    const Case cases[] = {
        {"bay", kBayWindow, BayBag(), {300, 2000, 800}, {1700, 2600, 900}},
        {"corner bay", kCornerWindow, CornerBag(), {-1100, -1100, 800}, {700, 700, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTiming::ResetTotals();
        Placed p = View(c.window, c.bag);
        EXPECT_EQ(p.Build(), 1);
        EXPECT_EQ(CTiming::GetTotal("CModelViewOutWin::DoGenModelView").count, 1u);
        const std::vector<Part> parts = Measured(sftest::Copies(*p.view));
        ASSERT_EQ(parts.size(), 4u);
        EXPECT_EQ(Colours(parts), (std::vector<int>{5, 5, 2, parts[3].colour}));
        ExpectBox(parts[0], c.boardLo, c.boardHi, "bottom board");
        EXPECT_NEAR(parts[1].lo.z, 900 + 1500, 0.01);
        EXPECT_NEAR(parts.back().volume, kHole, 1);
        ExpectBox(parts.back(), {400, 1760, 900}, {1600, 2000, 2400}, "hole");
    }
}

TEST_F(OutWinViewTest, MissingPlacementBuildsNothingAndAMissingHoleKeepsTheBodies)
{
    struct Case {
        const char* what;
        Window window;
        Bag bag;
        size_t solids;
    };
    const Case cases[] = {
        {"no base point", kBayWindow, Without(BayBag(), "PTBASE"), 0},
        {"no direction", kBayWindow, Without(BayBag(), "DIRECTION"), 0},
        {"no bottom", kBayWindow, Without(BayBag(), "BOTTOMBG"), 0},
        {"corner without its leg width", kCornerWindow, Without(CornerBag(), "DK2"), 0},
        {"corner without its angle", kCornerWindow, Without(CornerBag(), "PCANGLE"), 0},
        {"no hole outline", kBayWindow, Without(BayBag(), "PLYPCHOLE"), 3},
        {"open hole outline", kBayWindow,
         Bag{BayBag()[0], BayBag()[1], BayBag()[2],
             {"PLYPCHOLE", CPropVariant(sftest::Polyline({{400, 1760, 0}, {1600, 1760, 0}, {1600, 2000, 0}}, false)
                                            .get())}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Placed p = View(c.window, c.bag);
        EXPECT_EQ(p.Build(), 0);
        EXPECT_EQ(p.view->IsGenViewCreate(), c.solids > 0 ? 1 : 0);
        if (c.solids == 0) continue;
        // The bodies stay and nothing is hidden.
        EXPECT_EQ(sftest::DisplayRun(*p.view).size(), c.solids);
    }
}

TEST_F(OutWinViewTest, DisplayShowsTheBodiesAndNeverTheHoleInEitherMode)
{
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        CEntityCreateModeCtl scope(mode);
        Placed p = View(kBayWindow, BayBag());
        const std::vector<double> shown = sftest::DisplayRun(*p.view);
        ASSERT_EQ(shown.size(), 3u);
        for (double volume : shown) EXPECT_GT(std::fabs(volume - kHole), 1);
        EXPECT_EQ(p.view->IsGenViewCreate(), 0);
    }
}

TEST_F(OutWinViewTest, EachModeHidesOnlyItsOwnHoleAndReleaseForgetsBoth)
{
    // Mode 1 built without a hole, then the other mode with one: the display
    // shows the three bodies of each mode and drops only the hole.
    Placed p = View(kBayWindow, BayBag());
    CComProp* bag = p.entity->GetPropW();
    CPropVariants drawn;
    bag->GetProps(drawn);
    bag->RemovePropW("PLYPCHOLE");
    {
        CEntityCreateModeCtl scope(1);
        EXPECT_EQ(p.Build(), 0);
    }
    bag->SetPropW(drawn);
    EXPECT_EQ(p.Build(), 1);
    std::vector<double> shown = sftest::DisplayRun(*p.view);
    EXPECT_EQ(shown.size(), 6u);
    for (double volume : shown) EXPECT_GT(std::fabs(volume - kHole), 1);

    // Built with holes in both modes, released, rebuilt without one: the
    // three bodies are shown, nothing is hidden.
    for (int mode : {1, 0}) {
        CEntityCreateModeCtl scope(mode);
        EXPECT_EQ(p.Build(), 1);
    }
    p.view->ReleaseSolids();
    EXPECT_EQ(p.view->IsGenViewCreate(), 0);
    bag->RemovePropW("PLYPCHOLE");
    CEntityCreateModeCtl scope(1);
    EXPECT_EQ(p.Build(), 0);
    shown = sftest::DisplayRun(*p.view);
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(OutWinViewTest, WithoutAHoleTheLastSlotIsEmptySoNoBodyIsTakenForIt)
{
    // Rules take a window's last solid as its hole: without one it must not
    // be a body. The three bodies stay, followed by an empty slot.
    Placed p = View(kBayWindow, Without(BayBag(), "PLYPCHOLE"));
    EXPECT_EQ(p.Build(), 0);
    const std::vector<AcDbEntity*> solids = p.view->GetSolidEntity();
    ASSERT_EQ(solids.size(), 4u);
    EXPECT_EQ(solids.back(), nullptr);
    for (size_t i = 0; i + 1 < solids.size(); ++i) EXPECT_NE(solids[i], nullptr) << i;
}

TEST_F(OutWinViewTest, ColourByBlockReachesEverySolidOfBothModesOnlyWithAFlag)
{
    Placed p = View(kBayWindow, BayBag());
    p.view->GetSolidEntity();
    {
        CEntityCreateModeCtl scope(1);
        p.view->GetSolidEntity();
    }
    p.view->SetModelViewColorByBlock(0);
    const std::vector<int> before = Colours(Measured(sftest::Copies(*p.view)));
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before, (std::vector<int>{5, 5, 2, before[3]}));
    EXPECT_NE(before[3], 0);
    p.view->SetModelViewColorByBlock(1);
    EXPECT_EQ(Colours(Measured(sftest::Copies(*p.view))), (std::vector<int>{0, 0, 0, 0}));
    CEntityCreateModeCtl scope(1);
    EXPECT_EQ(Colours(Measured(sftest::Copies(*p.view))), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace outwinview_test
