// Dormer window view: the dormer's bodies 0.2 in front of the roof, and last
// the hole through the roof under the dormer, never displayed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "PlacedViewFixture.h"
#include "SolidForge/ModelViewTigerWin.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "WindowFixture.h"

namespace tigerwinview_test {
namespace {

using namespace wintest;
using sfvalues::Bag;
using sftest::Without;
using Placed = sftest::PlacedView<CModelViewTigerWin>;

// Opening 1200 wide and 1000 high over a wall part 300 high; gables rise
// 400, arches have radius 800 (their top 800 - sqrt(800^2 - 600^2) =
// 270.85 above the eaves).
Rows Dormer(const std::string& ch)
{
    return {{"a", "1200"},  {"H", "1000"}, {"cxqg", "300"}, {"dbh", "100"}, {"cqh", "120"},
            {"tcc", "50"},  {"tck", "200"}, {"ch", ch},      {"pg", "400"},  {"R", "800"}};
}

// On the roof through the origin with the normal, 100 thick.
Bag RoofBag(AcGeVector3d normal)
{
    return {{"PTBASE", CPropVariant(AcGePoint3d(0, 0, 0))},
            {"DIRECTION", CPropVariant(normal)},
            {"BH", CPropVariant(100.0)}};
}

// The area of the circular segment on a chord with the bulge.
double Segment(double chord, double bulge)
{
    const double angle = 4 * std::atan(bulge), r = chord / (2 * std::sin(angle / 2));
    return r * r * (angle - std::sin(angle)) / 2;
}

class TigerWinViewTest : public WindowTest {
protected:
    Placed View(const Rows& rows, int shape, const Bag& bag)
    {
        const int comId = Component(606, rows, shape);
        return Placed(Entity(606, bag), comId);
    }
};

TEST_F(TigerWinViewTest, HoleGoesThroughTheRoofUnderTheDormer)
{
    // The outline (x, z) lands on the roof at plan y = z * s (s = n.z /
    // |n.xy|); the hole keeps what lies behind the wall part (y >= ch) and
    // between 1 above the roof and 0.03 + 1 below its underside: plumb
    // thickness 2 + 100.03 / cos(tilt).
    const double root2 = std::sqrt(2.0), rise = 800 - std::sqrt(800.0 * 800 - 600 * 600);
    const double thick45 = 2 + 100.03 * root2, thickS2 = 2 + 100.03 * std::sqrt(5.0) / 2;
    struct Case {
        const char* what;
        int shape;
        std::string ch;
        AcGeVector3d normal;
        double area, thickness;
    };
    const Case cases[] = {
        {"flat top behind a wall part", 60601, "200", {0, -1, 1}, 1200.0 * 1100, thick45},
        // Down to the eaves: the hole reaches the underside at the front too.
        {"flat top without a wall part", 60601, "0", {0, -1, 1}, 1200.0 * 1300, thick45},
        {"triangle", 60606, "0", {0, -1, 1}, 1200.0 * 1000 / 2, thick45},
        {"gable", 60602, "0", {0, -1, 1}, 1200.0 * 1300 + 1200.0 * 400 / 2, thick45},
        {"arch", 60607, "0", {0, -1, 1}, 1200.0 * 1300 + Segment(1200, 2 * rise / 1200), thick45},
        // s = 2: the plan doubles and so does the arch's bulge.
        {"arch on a flatter roof", 60607, "0", {0, -1, 2}, 2 * 1200.0 * 1300 + Segment(1200, 4 * rise / 1200),
         thickS2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTiming::ResetTotals();
        Placed p = View(Dormer(c.ch), c.shape, RoofBag(c.normal));
        EXPECT_EQ(p.Build(), 1);
        EXPECT_EQ(CTiming::GetTotal("CModelViewTigerWin::DoGenModelView").count, 1u);
        const std::vector<Part> parts = Measured(sftest::Copies(*p.view));
        ASSERT_GE(parts.size(), 2u);
        const Part& hole = parts.back();
        EXPECT_NEAR(hole.volume, c.area * c.thickness, 1e-6 * c.area * c.thickness);
        EXPECT_NEAR(hole.lo.x, -600, 0.01);
        EXPECT_NEAR(hole.hi.x, 600, 0.01);
    }
}

TEST_F(TigerWinViewTest, BodiesStandOnTheRoofMovedAlongItsNormal)
{
    // The base point lies 0.2 along the unit normal: (0, -0.1414, 0.1414).
    const double q = 0.2 / std::sqrt(2.0);
    Placed p = View(Dormer("200"), 60601, RoofBag({0, -1, 1}));
    ASSERT_EQ(p.Build(), 1);
    const std::vector<Part> parts = Measured(sftest::Copies(*p.view));
    const std::vector<int> colours = Colours(parts);
    ASSERT_EQ(colours.size(), 5u);
    EXPECT_EQ(std::vector<int>(colours.begin(), colours.begin() + 4), (std::vector<int>{3, 2, 2, 5}));
    ExpectBox(parts[0], {-770, -200 - q, 1300 + q}, {770, 1400 - q, 1400 + q}, "roof");
    // The hole from behind the wall part (y 200) to the dormer's back, from
    // the cut below the underside at the front to 1 above the roof behind.
    ExpectBox(parts[4], {-600, 200 - q, 200 + q - 100.03 * std::sqrt(2.0) - 1},
              {600, 1300 - q, 1300 + q + 1}, "hole");
}

TEST_F(TigerWinViewTest, NoHoleGivesZeroAndNoPlacementBuildsNothing)
{
    struct Case {
        const char* what;
        int shape;
        Bag bag;
    };
    const Case cases[] = {
        {"shape without a hole", 60609, RoofBag({0, -1, 1})},
        {"flat roof: no slope to follow", 60601, RoofBag({0, 0, 1})},
        {"upright roof", 60601, RoofBag({0, -1, 0})},
        {"no direction", 60601, RoofBag({0, 0, 0})},
        {"no base point", 60601, Without(RoofBag({0, -1, 1}), "PTBASE")},
        {"no roof normal", 60601, Without(RoofBag({0, -1, 1}), "DIRECTION")},
        {"no roof thickness", 60601, Without(RoofBag({0, -1, 1}), "BH")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Placed p = View(Dormer("200"), c.shape, c.bag);
        EXPECT_EQ(p.Build(), 0);
        EXPECT_EQ(p.view->IsGenViewCreate(), 0);
    }
}

TEST_F(TigerWinViewTest, WithoutAHoleTheRulesStillTakeEveryBody)
{
    // The dormer rules take every solid but the last, the hole's. A dormer
    // whose hole cannot be formed (no width to open) answers 0 and ends its
    // bodies with an empty slot, so none of them is left out.
    Rows rows = Dormer("200");
    for (auto& [name, value] : rows)
        if (name == "a") value = "0";
    Placed p = View(rows, 60601, RoofBag({0, -1, 1}));
    EXPECT_EQ(p.Build(), 0);
    const std::vector<AcDbEntity*> solids = p.view->GetSolidEntity();
    ASSERT_GE(solids.size(), 2u);
    EXPECT_EQ(solids.back(), nullptr);
    for (size_t i = 0; i + 1 < solids.size(); ++i) EXPECT_NE(solids[i], nullptr) << i;
    EXPECT_EQ(sftest::DisplayRun(*p.view).size(), solids.size() - 1);
}

TEST_F(TigerWinViewTest, DisplayShowsTheBodiesAndNotTheHole)
{
    CEntityCreateModeCtl scope(1);
    Placed p = View(Dormer("200"), 60601, RoofBag({0, -1, 1}));
    ASSERT_EQ(Measured(sftest::Copies(*p.view)).size(), 5u);
    const std::vector<AcDbEntity*> solids = p.view->GetSolidEntity();
    double holeVolume = 0, area = 0;
    CEntityFactory::Instance()->getMassProp(solids.back(), holeVolume, area);
    const std::vector<double> shown = sftest::DisplayRun(*p.view);
    ASSERT_EQ(shown.size(), 4u);
    for (double volume : shown) EXPECT_GT(std::fabs(volume - holeVolume), 1);
    p.view->SetModelViewColorByBlock(1);  // nothing left to colour
}

}  // namespace
}  // namespace tigerwinview_test
