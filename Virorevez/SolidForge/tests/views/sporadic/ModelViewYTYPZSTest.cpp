// The type-815 plate: its outline extruded by the thickness under the top.
#include <gtest/gtest.h>

#include <memory>

#include "BuiltViewFixture.h"
#include "ConvKit/Timing.h"
#include "PolylineFixture.h"
#include "SolidForge/ModelViewBWC.h"
#include "SolidForge/ModelViewBody.h"
#include "SolidForge/ModelViewLinetypeCom.h"
#include "SolidForge/ModelViewYTYPZS.h"

namespace ytypzs_view_test {

using sfvalues::Bag;

class PlateViewTest : public sfbuilt::BuiltViewTest {};

TEST_F(PlateViewTest, PlateHangsUnderItsTop)
{
    const auto outline = sftest::Rect(0, 0, 1000, 2000);
    ASSERT_EQ(Run<CModelViewYTYPZS>(815, 0, {{"POLY", outline.get()}, {"TOPGB", 3000.0}, {"hd", "100"}}), 1);
    const sftest::Body b = Only();
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 1000.0 * 2000 * 100, 1);
    sftest::ExpectExtents(b, {0, 0, 2900}, {1000, 2000, 3000}, 1e-6);
}

TEST_F(PlateViewTest, NothingWithoutOutlineTopThicknessOrArea)
{
    const auto outline = sftest::Rect(0, 0, 1000, 1000);
    const auto open = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, false);
    const struct Case {
        const char* what;
        Bag bag;
    } cases[] = {
        {"no outline", {{"TOPGB", 3000.0}, {"hd", "100"}}},
        {"no top", {{"POLY", outline.get()}, {"hd", "100"}}},
        {"no thickness", {{"POLY", outline.get()}, {"TOPGB", 3000.0}}},
        {"thickness without a number", {{"POLY", outline.get()}, {"TOPGB", 3000.0}, {"hd", "thick"}}},
        {"open outline", {{"POLY", open.get()}, {"TOPGB", 3000.0}, {"hd", "100"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run<CModelViewYTYPZS>(815, 0, c.bag), 0);
        EXPECT_TRUE(Bodies().empty());
    }
}

// Every build runs in its class's timing scope, also when it gives up at
// once; the plate's opens none.
TEST_F(PlateViewTest, BuildsTimeThemselvesButThePlate)
{
    const struct Case {
        const char* name;
        std::unique_ptr<CModelView> view;
        int type;
        unsigned count;
    } cases[] = {
        {"CModelViewLinetypeCom::DoGenModelView", std::make_unique<CModelViewLinetypeCom>(), 816, 1},
        {"CModelViewBody::DoGenModelView", std::make_unique<CModelViewBody>(), 904, 1},
        {"CModelViewBWC::DoGenModelView", std::make_unique<CModelViewBWC>(), 712, 1},
        {"CModelViewYTYPZS::DoGenModelView", std::make_unique<CModelViewYTYPZS>(), 815, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTiming::ResetTotals();
        EXPECT_EQ(c.view->DoGenModelView(AcDbObjectId(), 0, c.type), 0);
        const CTiming::Total total = CTiming::GetTotal(c.name);
        EXPECT_EQ(total.count, c.count);
        if (c.count) { EXPECT_EQ(total.category, "DoModelView"); }
    }
}

}  // namespace ytypzs_view_test
