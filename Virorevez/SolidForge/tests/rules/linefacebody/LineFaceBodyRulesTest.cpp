// The line, face and body rules: quantities from the drawn line, the drawn
// area and length, and the body view's solids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodBody.h"
#include "SolidForge/CalAlgMethodFace.h"
#include "SolidForge/CalAlgMethodLine.h"
#include "PolylineFixture.h"
#include "RuleRunFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sflinefacebodytest {
namespace {

using sfvalues::Bag;

using Values = sfrules::RuleValues;
using sfrules::RunRule;

// Checks how the line, face and body rules turn a drawn polyline, typed values or a view's solids
// into volume, area and length. Each test makes a component from a bag of properties, adds an item
// and mostly calls the rule directly through RunRule. Two tests also go the item's own way, where
// the order counts: attach the rule, run it, build the formulas, then read the converted result. A
// rule fills its quantities without regard to the unit, and the conversion picks the one that the
// item's unit names.
class LineFaceBodyTest : public sfvalues::ValuesTest {
protected:
    CCalItem* Item(CCalEntity& e, int id, const std::string& unit)
    {
        AddItem(e, id, {});
        // The item just added is the last in the list, so it must be fetched before another one is
        // added.
        CCalItem* item = e.GetCalItems()->back();
        item->SetUnit(unit);
        return item;
    }
};

TEST_F(LineFaceBodyTest, LineOf2500ShowsTwoAndAHalfInEveryUnit)
{
    CCalAlgMethodLine rule;
    const Bag bag = {{"POLY", CPropVariant(sftest::Polyline({{0, -1000, 0}, {2500, -1000, 0}}, false).get())}};
    auto line = Entity(902, bag);
    const Values v = RunRule(rule, line.get(), Item(*line, 90201, "m"), 9001094);
    EXPECT_EQ(v.result, 1);
    // The one length is scaled to suit each unit: 2500 x 1e6 as volume, 2500 x 1000 x 2 as area,
    // 2500 as length. Conversion divides by 1e9, by 1e6 and 2, or by 1000, and each way gives 2.5.
    EXPECT_DOUBLE_EQ(v.volume, 2.5e9);
    EXPECT_DOUBLE_EQ(v.area, 5e6);
    EXPECT_DOUBLE_EQ(v.length, 2500.0);
    EXPECT_EQ(v.formula, "");

    // Through the item's run and conversion, whatever its unit (a drawn
    // component: an entity without an object id runs as a union).
    line->SetAcdbID(AcDbObjectId().setFromOldId(7));
    for (const char* unit : {"m3", "m2", "m"}) {
        CCalItem* item = Item(*line, 90201, unit);
        item->AddCalAlgRule(&rule, 1094);  // the item keeps the short id
        item->SetSpecCalInfo(0, 1.0);
        ASSERT_EQ(item->CalItemRule(line.get(), 0), 1);
        item->BuildCalItemFormulas("A");
        std::string list, formula;
        double value = 0.0;
        item->GetCalItemResult(list, formula, value);
        EXPECT_NEAR(value, 2.5, 1e-9) << unit;
    }
}

TEST_F(LineFaceBodyTest, LineWithoutALengthSetsNothing)
{
    CCalAlgMethodLine rule;
    const Bag cases[] = {
        {},
        {{"POLY", CPropVariant("2500")}},  // no polyline
    };
    for (const Bag& bag : cases) {
        auto line = Entity(902, bag);
        const Values v = RunRule(rule, line.get(), Item(*line, 90201, "m"), 9001094);
        // A missing polyline and a value of the wrong kind end alike, with result 0 and no
        // quantity set.
        EXPECT_EQ(v.result, 0);
        EXPECT_EQ(v.volume, 0.0);
        EXPECT_EQ(v.area, 0.0);
        EXPECT_EQ(v.length, 0.0);
    }
}

TEST_F(LineFaceBodyTest, FaceTakesItsAreaAndALengthOnlyWhenGiven)
{
    CCalAlgMethodFace rule;
    struct Case {
        Bag bag;
        double volume, area, length;
    };
    // An area of 12.5 is given as 12.5 x 1000 for the volume and 12.5 x 2 for the area, while the
    // length passes through unchanged.
    const Case cases[] = {
        {{{"AREA", CPropVariant("12.5")}, {"LENGTH", CPropVariant("3000")}}, 12500.0, 25.0, 3000.0},
        {{{"AREA", CPropVariant("12.5")}}, 12500.0, 25.0, 0.0},
        {{}, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        auto face = Entity(903, c.bag);
        const Values v = RunRule(rule, face.get(), Item(*face, 90301, "m2"), 9001095);
        // Even the empty bag gives 1 with zeros, unlike the line rule, which answers 0 when it has
        // no length.
        EXPECT_EQ(v.result, 1);
        EXPECT_DOUBLE_EQ(v.volume, c.volume);
        EXPECT_DOUBLE_EQ(v.area, c.area);
        EXPECT_DOUBLE_EQ(v.length, c.length);
    }
}

TEST_F(LineFaceBodyTest, BodySumsCopiesOfTheViewSolidsAndReleasesThem)
{
    CCalAlgMethodBody rule;
    std::vector<Values> runs;
    // Both rule ids run on equal but separate bodies, and their quantities are compared after the
    // loop.
    for (int ruleId : {9001093, 9001096}) {
        auto body = Entity(904, {});
        auto* view = new CModelView();
        view->SetCalEntity(body.get());
        AcDbEntity* a = sftest::Box(0, 0, 0, 100, 100, 100);
        AcDbEntity* b = sftest::Box(500, 0, 0, 200, 100, 100);
        view->AddSolid(a);
        view->AddSolid(b);
        body->SetModelView(view);
        CCalItem* item = Item(*body, 90401, "m3");
        runs.push_back(RunRule(rule, body.get(), item, ruleId));

        const std::vector<AcDbEntity*> given = item->GetCalSolid();
        // Stops the test before given[1] is read if a copy is missing.
        ASSERT_EQ(given.size(), 2u);
        for (AcDbEntity* s : given) {
            EXPECT_EQ(s->colorIndex(), 1);
            // Only the addresses of a and b are compared. The run has released the view's solids,
            // so neither pointer may be followed here.
            EXPECT_NE(s, a);
            EXPECT_NE(s, b);
        }
        // The second copy has the volume of b, 200 x 100 x 100, so the copies keep the view's
        // order.
        EXPECT_NEAR(sftest::Volume(given[1]), 2e6, 1e-3);
        EXPECT_FALSE(view->IsGenViewCreate());  // released
    }
    // 1e6 + 2e6 mm³; surfaces 6e4 + 1e5 mm², doubled.
    for (const Values& v : runs) {
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, 3e6, 1e-3);
        EXPECT_EQ(v.length, 0.0);  // a body has no path
        EXPECT_NEAR(v.area, 2 * (6e4 + 1e5), 1e-3);
    }
    EXPECT_DOUBLE_EQ(runs[0].volume, runs[1].volume);
    EXPECT_DOUBLE_EQ(runs[0].area, runs[1].area);

    // A view without solids: zeros and 1.
    auto empty = Entity(904, {});
    auto* view = new CModelView();
    view->SetCalEntity(empty.get());
    empty->SetModelView(view);
    const Values v = RunRule(rule, empty.get(), Item(*empty, 90401, "m3"), 9001093);
    // An empty view counts as a successful run, so the result code alone does not tell whether
    // there was a body.
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.volume, 0.0);
    EXPECT_EQ(v.area, 0.0);
}

TEST_F(LineFaceBodyTest, BodyInMetresShowsNoLength)
{
    // Through the item's run and conversion, a body item in "m" shows 0,
    // not its volume taken as a length.
    CCalAlgMethodBody rule;
    auto body = Entity(904, {});
    // The object id keeps the component from running as a union, as with the drawn line above.
    body->SetAcdbID(AcDbObjectId().setFromOldId(8));
    auto* view = new CModelView();
    view->SetCalEntity(body.get());
    view->AddSolid(sftest::Box(0, 0, 0, 100, 100, 100));
    body->SetModelView(view);
    CCalItem* item = Item(*body, 90401, "m");
    item->AddCalAlgRule(&rule, 1093);
    item->SetSpecCalInfo(0, 1.0);
    ASSERT_EQ(item->CalItemRule(body.get(), 0), 1);
    item->BuildCalItemFormulas("A");
    std::string list, formula;
    // Starting at -1 shows that the 0 was really written and is not just the initial value.
    double value = -1.0;
    item->GetCalItemResult(list, formula, value);
    EXPECT_EQ(value, 0.0);
}

}  // namespace
}  // namespace sflinefacebodytest
