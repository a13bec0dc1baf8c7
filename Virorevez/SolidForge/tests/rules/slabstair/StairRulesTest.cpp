// Stair rules: stairs by the item codes of their parameter description, and
// stair runs measured on the section rebuilt from their run record, with the
// stair-well strip between two runs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "SolidForge/CalAlgMethodStair.h"
#include "SolidMaker/EntityFactory.h"
#include "BagEdit.h"
#include "PlacedViewFixture.h"
#include "SolidMeasure.h"
#include "StairRunBag.h"
#include "ValuesFixture.h"

namespace sfstairrules_test {
namespace {

using sfvalues::Bag;
using sftest::SetValue;

// The run of the examples (StairRunBag.h): its section and its soffit.
constexpr double kC = sftest::kRunSlabDepth;
// Nine treads of 260 at levels 150 to 1350 cover 1,755,000 above z 0. The last 260 of plan slopes
// from 1350 down to the soffit's end at 1234.551 and adds about 335,992. Taking off 1,454,833
// under the soffit line (-115.449 to 1234.551 over 2600) leaves 636,158.
constexpr double kSection = 636158.2893762692;  // the section's area, mm2
// The rise 1350 is nine risers of 150, the same as the soffit's from -115.449 to 1234.551, so this
// is the soffit's sloping length and also the K of the skirting formulas.
constexpr double kSlope = 2929.5904150580504;   // sqrt(2600^2 + 1350^2)

// The kinds 40801 to 40805 share their numbers with item codes but mean something else: the kind
// selects the run's shape, the item what is measured on it. The bag comes back by value, so a test
// may change its own copy freely.
Bag Flight(int kind = 40801) { return sftest::StairRun(kind); }

// A view whose solid is a 10 mm cube, built on first use.
class CubeView : public CModelView {
public:
    // The cube's volume of 1000 is far from any run solid's, so ExpectViewHandedOver can tell the
    // view's solids from ones the rule built itself.
    int DoGenModelView(AcDbObjectId, int, int) override
    {
        AddSolid(sftest::Box(0, 0, 0, 10, 10, 10));
        return 1;
    }
};

// Stored puts entities into the shared floor store, Calc runs the rule on an entity's item, and
// the Expect helpers read the values left in the rule and the solids left on the item.
class StairRulesTest : public sfvalues::ValuesTest {
protected:
    // An entity of the floor store with a cube view and one item.
    CCalEntity* Stored(int type, const Bag& props, int itemId = 40801, const std::string& unit = "m2",
                       const Bag& attrs = {}, int comId = 0)
    {
        auto e = Entity(type, props, true, 1, {{itemId, attrs}});
        e->SetComID(comId);
        // Counting up from 1 gives the entities of one test distinct ids.
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        e->GetCalItems()->front()->SetUnit(unit);
        auto* view = new CubeView();
        view->SetCalEntity(e.get());
        e->SetModelView(view);
        // The plain pointer is taken before release() empties the smart pointer in the next
        // statement; the caller gets it without owning the entity.
        CCalEntity* raw = e.get();
        EXPECT_EQ(CCalEntitesManager::Instance()->AddCalEntity(e.release(), type), 1);
        return raw;
    }

    // Runs the rule for the entity's item; values stay in the rule.
    int Calc(CCalEntity* e, int rule = 1037)
    {
        // One rule object serves all cases of a test, so it is reset first; otherwise a case that
        // expects zeros could read the previous case's values.
        m_rule.InitValue();
        return m_rule.DoCal(e, Item(e), rule);
    }

    // One run item measured: the rule's result.
    int Measure(const Bag& props, int itemId, const std::string& unit = "m2", const Bag& attrs = {})
    {
        // Each call stores one more run and leaves the earlier ones in the store. That matters
        // once an item asks for the stair-well strip, which depends on the other runs, so
        // WellStripBetweenRunsOneLevelApart empties the store before each case.
        m_last = Stored(408, props, itemId, unit, attrs);
        return Calc(m_last);
    }

    static CCalItem* Item(CCalEntity* e) { return e->GetCalItems()->front(); }

    // The solids handed to the item, measured.
    std::vector<sftest::Body> Solids(CCalEntity* e)
    {
        std::vector<sftest::Body> out;
        for (AcDbEntity* s : Item(e)->GetCalSolid()) out.push_back(sftest::MeasuredInPlace(s));
        return out;
    }

    // Values are in mm, mm2 and mm3. A tolerance of 0 demands exact equality, which the tests of
    // unmeasured runs use to show that nothing was set.
    void ExpectValues(double volume, double area, double length, double tol = 1.0)
    {
        EXPECT_NEAR(m_rule.GetVolume(), volume, tol);
        EXPECT_NEAR(m_rule.GetArea(), area, tol);
        EXPECT_NEAR(m_rule.GetLength(), length, tol);
    }

    // The item got a copy of the view's cube (in colour 1 or as it was) and
    // the view was released.
    void ExpectViewHandedOver(CCalEntity* e, bool coloured)
    {
        const std::vector<AcDbEntity*> solids = Item(e)->GetCalSolid();
        // A failed ASSERT leaves just this helper, not the calling test; it is needed because
        // solids[0] is read next.
        ASSERT_EQ(solids.size(), 1u);
        EXPECT_NEAR(sftest::Volume(solids[0]), 1000.0, 1e-6);
        // The comparison works both ways: with `coloured` false the copy must not have colour 1.
        EXPECT_EQ(solids[0]->colorIndex() == 1, coloured);
        EXPECT_EQ(e->GetModelView()->IsGenViewCreate(), 0);
    }

    // A stair component whose parameter description is the text.
    int Stair(const std::string& description)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(403, "LT1", 1, comId), 1);
        // The description travels in the InvalidMsg column of the component's VectorID row, not in
        // the parameter's value.
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype, InvalidMsg) "
            "VALUES (?, 'VectorID', 'VectorID', '40301', 1, ?)",
            {std::to_string(comId), description});
        // The row was written by SQL behind the manager's back, so its cache is dropped to make
        // the next read see the description.
        CSLComponentManager::Instance()->ResetCache();
        return comId;
    }

    // Holds the volume, area, length and formula of the last Calc until the next one resets them.
    CCalAlgMethodStair m_rule;
    // The run of the latest Measure call, kept so that a test can look at its item's solids; not
    // owned here.
    CCalEntity* m_last = nullptr;
    std::int64_t m_lastId = 0;
};

// ---------------------------------------------------------------- stairs

TEST_F(StairRulesTest, StairTakesTheValueOfItsItemCode)
{
    // "TJ" comes twice: the later row counts; "XX" is no quantity code.
    const int comId = Stair("楼梯#面积&TYM&3.5&|体积&TJ&9&|体积&TJ&1.25&|模板&MB&4&|面层&MC&5&|踢脚线&TJX&6&|"
                            "踢脚&TJM&7&|底面&DMMJ&8&|侧面&CMFS&2.5&|栏杆&LGFS&3&|栏板&LB&1.5&|扶手&KQFS&4.5&|"
                            "防滑条&FHT&1.2&|其它&XX&99&");
    // Description rows are name&code&value& joined by |, in metres. Lengths and volumes are
    // converted to mm and mm3 (TJ 1.25 gives 1.25e9), while areas are also doubled because both
    // faces count: TYM 3.5 gives 2 x 3.5e6 = 7e6.
    struct Case {
        int item;
        // The unit can choose the code: 40304 takes TJX 6 as 6000 in metres but TJM 7 as 14e6 in
        // m2, and 40307 likewise takes LGFS or LB.
        const char* unit;
        // The strip count multiplies the FHT length, 3 x 1.2 m = 3600; without the attribute the
        // count is 0 and so is the length.
        Bag attrs;
        double volume, area, length;
    } cases[] = {
        {40301, "m2", {}, 1.25e9, 7e6, 0},
        {40310, "m3", {}, 1.25e9, 7e6, 0},
        {40302, "m2", {}, 0, 8e6, 0},
        {40303, "m2", {}, 0, 10e6, 0},
        {40304, "m", {}, 0, 0, 6000},
        {40304, "m2", {}, 0, 14e6, 0},
        {40305, "m2", {}, 0, 16e6, 0},
        {40306, "m2", {}, 0, 5e6, 0},
        {40307, "m", {}, 0, 0, 3000},
        {40307, "m2", {}, 0, 3e6, 0},
        {40308, "m", {}, 0, 0, 4500},
        {40309, "m", {{"防滑条设置道数", "3"}}, 0, 0, 3600},
        {40309, "m", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " " + c.unit);
        CCalEntity* e = Stored(403, {}, c.item, c.unit, c.attrs, comId);
        EXPECT_EQ(Calc(e), 1);
        ExpectValues(c.volume, c.area, c.length, 1e-3);
        EXPECT_EQ(m_rule.GetCalFormula(), "");
        ExpectViewHandedOver(e, true);
    }
}

// For a stair (type 403) the rule number makes no difference, unlike for a run, where
// OtherRuleNumbersOfARunSetNothing shows some numbers leaving the values at zero.
TEST_F(StairRulesTest, EveryStairRuleTakesTheSameRoute)
{
    // This text has no # part, so the heading before # is optional. TJ 0.5 gives 0.5e9 and TYM 2
    // gives 2 x 2e6 = 4e6.
    const int comId = Stair("TYM&TYM&2&|TJ&TJ&0.5&");
    for (int rule : {1037, 1113, 2059, 2060, 1001}) {
        SCOPED_TRACE(rule);
        CCalEntity* e = Stored(403, {}, 40301, "m3", {}, comId);
        EXPECT_EQ(Calc(e, rule), 1);
        ExpectValues(0.5e9, 4e6, 0, 1e-3);
        ExpectViewHandedOver(e, true);
    }
    // A type of neither kind measures nothing.
    CCalEntity* other = Stored(401, {}, 40101, "m3");
    // Result 0 means not measured, and the item must not receive the view's cube either.
    EXPECT_EQ(Calc(other), 0);
    EXPECT_TRUE(Item(other)->GetCalSolid().empty());
}

TEST_F(StairRulesTest, MalformedStairDescriptionIsReportedAndThrown)
{
    // The first text has two # signs where one is the limit. In the second the last row lacks its
    // closing &, and that one bad row rejects the description although the row before it is well
    // formed.
    struct Case {
        const char* text;
        std::string message;
    } cases[] = {
        {"a#b#TJ&TJ&1&", "信息#分段过多：a#b#TJ&TJ&1&"},
        {"TJ&TJ&1&|TYM&TYM&2", "TYM&TYM&2&个数不对格式出错."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Messages pile up across cases, so the list is cleared to let the count of 1 below refer
        // to this case alone.
        SL_UIFunction::ClearSentErrorMsgs();
        CCalEntity* e = Stored(403, {}, 40301, "m3", {}, Stair(c.text));
        try {
            Calc(e);
            ADD_FAILURE() << "no exception";
        } catch (const CPropException& ex) {
            std::string text;
            ex.GetErrorMessage(text);
            EXPECT_EQ(text, c.message);
        }
        // The failure is reported twice over with the same text: once as a sent message with code
        // 1000 and once through the exception.
        const auto& sent = SL_UIFunction::GetSentErrorMsgs();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].text, c.message);
        EXPECT_EQ(sent[0].code, 1000);
    }
}

// ---------------------------------------------------------------- stair runs

TEST_F(StairRulesTest, ProjectionAreaAndVolumeOfTheRunSolid)
{
    // The area 6.24e6 is the plan 1200 x 2600 counted twice. The turned case swaps the plan
    // extents about the base point (0, 6000): the width now runs along y from 6000 to 7200 and the
    // run's length along x from 0 to 2600.
    struct Case {
        const char* what;
        int item;
        const char* unit;
        double angle;
        AcGePoint3d lo, hi;  // the placed run solid
    } cases[] = {
        {"m2", 40801, "m2", 0, {0, 3400, -kC}, {1200, 6000, 1350}},
        {"m3", 40810, "m3", 0, {0, 3400, -kC}, {1200, 6000, 1350}},
        // Turned by 90 degrees about the base point; in metres.
        {"turned", 40801, "m", std::numbers::pi / 2, {0, 6000, -kC}, {2600, 7200, 1350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag run = Flight();
        // The angle is in radians.
        SetValue(run, "rotateAngle", c.angle);
        EXPECT_EQ(Measure(run, c.item, c.unit), 1);
        // The plan area comes straight from the run's dimensions, hence the tight tolerance; the
        // volume is measured on the solid and gets a wider one.
        EXPECT_NEAR(m_rule.GetArea(), 6.24e6, 1e-6);
        EXPECT_NEAR(m_rule.GetVolume(), kSection * 1200, 1.0);
        EXPECT_EQ(m_rule.GetCalFormula(), "");
        const std::vector<sftest::Body> solids = Solids(m_last);
        ASSERT_EQ(solids.size(), 1u);
        // The run solid's surface stands as the length; an item in metres
        // takes the run's plan length, 2600 (not the 9.7e6 of the surface).
        EXPECT_NEAR(m_rule.GetLength(), c.unit == std::string("m") ? 2600.0 : solids[0].area, 1.0);
        sftest::ExpectExtents(solids[0], c.lo, c.hi, 0.01);
        EXPECT_EQ(Item(m_last)->GetCalSolid()[0]->colorIndex(), 1);
    }
}

TEST_F(StairRulesTest, MirroredRunSolidLiesAcrossItsMirrorPlane)
{
    // Mirrored about the plane x = 0 through the base point.
    Bag run = Flight();
    // Both properties are needed: the flag turns mirroring on and the vector is the plane's
    // normal. With normal x the width 0 to 1200 becomes -1200 to 0, while y and z stay as they
    // were.
    SetValue(run, "bMirror", 1);
    SetValue(run, "vctPerpY", AcGeVector3d(1, 0, 0));
    EXPECT_EQ(Measure(run, 40801), 1);
    const std::vector<sftest::Body> solids = Solids(m_last);
    ASSERT_EQ(solids.size(), 1u);
    sftest::ExpectExtents(solids[0], {-1200, 3400, -kC}, {0, 6000, 1350}, 0.01);
}

// The base point and the angle place the run, so without either one nothing is measured. This
// holds even for the anti-skid strips (40809), whose solids would otherwise come from the view.
TEST_F(StairRulesTest, RunWithoutBaseOrAngleMeasuresNothing)
{
    for (const char* missing : {"BASEPT", "rotateAngle"}) {
        for (int item : {40801, 40802, 40809}) {
            SCOPED_TRACE(std::string(missing) + " " + std::to_string(item));
            EXPECT_EQ(Measure(sftest::Without(Flight(), missing), item), 0);
            ExpectValues(0, 0, 0, 0);
            EXPECT_TRUE(Item(m_last)->GetCalSolid().empty());
        }
    }
}

TEST_F(StairRulesTest, WellStripBetweenRunsOneLevelApart)
{
    // A second run, turned round, whose high edge lies by this run's low
    // edge `gap` to its side (right, or left when negative).
    auto partner = [](double gap, double z, double angle = std::numbers::pi) {
        Bag run = Flight();
        // Turned by 180 degrees, the partner spreads from its base towards smaller x. Gap 200 puts
        // the base at 2600 and the run at 1400 to 2600, 200 right of this run's edge at 1200; gap
        // -300 puts it at -1500 to -300. From y 3400 it climbs back to 6000, beside this run's low
        // edge.
        const double x = gap >= 0 ? 2400 + gap : gap;
        // Levels meet when z differs by the full rise of ten risers, 1500, not by the 1350 that
        // the run's solid reaches; the case with 1000 finds no partner.
        SetValue(run, "BASEPT", AcGePoint3d(x, 3400, z));
        SetValue(run, "rotateAngle", angle);
        return run;
    };
    auto withPerp = [](Bag run) {
        SetValue(run, "vctPerpY", AcGeVector3d(1, 0, 0));
        return run;
    };
    // The attribute has to be the text 1; the table shows that 1.0 does not ask for the strip.
    const Bag asked{{"计算梯井投影面积", "1"}};
    struct Case {
        const char* what;
        std::vector<Bag> others;
        const char* unit;
        Bag attrs;
        // Gap 200 gives 200 x 2600 = 520,000. This run's half is 260,000, and since areas count
        // twice the whole 520,000 is added to the area.
        double strip;  // mm2; each run takes half of it
        // The formula shows single areas in m2: 1.2 x 2.6 = 3.12 and the half strip, rounded to
        // three places, so gap 999 gives 1.2987 and prints 1.299. It stays empty when no strip is
        // added.
        const char* formula;
    } cases[] = {
        {"one level up", {partner(200, 1500)}, "m2", asked, 200 * 2600, "3.12+梯井投影面积0.26"},
        {"one level down", {partner(200, -1500)}, "m2", asked, 200 * 2600, "3.12+梯井投影面积0.26"},
        {"both sides", {partner(200, 1500), partner(-300, -1500)}, "m2", asked, (200 + 300) * 2600,
         "3.12+梯井投影面积0.65"},
        {"the narrower on a side", {partner(500, 1500), partner(200, -1500)}, "m2", asked, 200 * 2600,
         "3.12+梯井投影面积0.26"},
        // A run that is not mirrored runs down its placement, whatever
        // "vctPerpY" it carries.
        {"unmirrored run with a mirror normal", {withPerp(partner(200, 1500))}, "m2", asked, 200 * 2600,
         "3.12+梯井投影面积0.26"},
        {"gap just under 1000", {partner(999, 1500)}, "m2", asked, 999 * 2600, "3.12+梯井投影面积1.299"},
        {"gap of 1000", {partner(1000, 1500)}, "m2", asked, 0, ""},
        {"same direction", {partner(200, 1500, 0)}, "m2", asked, 0, ""},
        {"levels do not meet", {partner(200, 1000)}, "m2", asked, 0, ""},
        {"unit m3", {partner(200, 1500)}, "m3", asked, 0, ""},
        {"attribute 0", {partner(200, 1500)}, "m2", {{"计算梯井投影面积", "0"}}, 0, ""},
        {"attribute 1.0", {partner(200, 1500)}, "m2", {{"计算梯井投影面积", "1.0"}}, 0, ""},
        {"no attribute", {partner(200, 1500)}, "m2", {}, 0, ""},
        {"no other run", {}, "m2", asked, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Partners from the previous case would still be found and add their strips, so the store
        // is emptied first.
        CCalEntitesManager::Release();
        // The partners must be in the store before the run is measured, because the rule looks
        // them up during Measure.
        for (const Bag& other : c.others) Stored(408, other);
        EXPECT_EQ(Measure(Flight(), 40801, c.unit, c.attrs), 1);
        EXPECT_NEAR(m_rule.GetArea(), 6.24e6 + c.strip, 1e-3);
        EXPECT_NEAR(m_rule.GetVolume(), kSection * 1200, 1.0);
        EXPECT_EQ(m_rule.GetCalFormula(), c.formula);
    }
}

TEST_F(StairRulesTest, FormworkFacesBySideSetting)
{
    // Soffit 2929.59 long; the low end face 265.449 and eight risers of 150;
    // faces count both sides.
    const double strips = 2 * 1200 * (kSlope + kC + 150 + 8 * 150);
    // For the faces kqsz 1 adds one side, 3 both and 2 none. One side is the section counted
    // twice, 2 x 636,158 = 1,272,317, on top of strips of about 10,548,094. The skirting reads 2
    // and 3 the other way round.
    struct Case {
        const char* kqsz;
        double area;
    } cases[] = {{"1", strips + 2 * kSection}, {"3", strips + 4 * kSection}, {"2", strips}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kqsz);
        Bag run = Flight();
        SetValue(run, "kqsz", c.kqsz);
        EXPECT_EQ(Measure(run, 40802), 1);
        EXPECT_NEAR(m_rule.GetArea(), c.area, 1.0);
        // Formwork is made of surfaces without thickness, so the volume is exactly 0 although a
        // solid is handed over.
        EXPECT_EQ(m_rule.GetVolume(), 0.0);
        const std::vector<sftest::Body> solids = Solids(m_last);
        ASSERT_EQ(solids.size(), 1u);
        EXPECT_NEAR(solids[0].area, c.area, 1.0);
        sftest::ExpectExtents(solids[0], {0, 3400, -kC}, {1200, 6000, 1350}, 0.01);
    }
}

TEST_F(StairRulesTest, SoffitAndSideFaces)
{
    // The soffit alone: 2 x 1200 x 2929.59, about 7,031,017.
    EXPECT_EQ(Measure(Flight(), 40805), 1);
    EXPECT_NEAR(m_rule.GetArea(), 2 * 1200 * kSlope, 1.0);
    ASSERT_EQ(Solids(m_last).size(), 1u);

    // With kqsz 2 no side is to be measured: the rule still returns 1, but with area 0 and no
    // solid.
    struct Case {
        const char* kqsz;
        double area;
        size_t solids;
    } cases[] = {{"1", 2 * kSection, 1}, {"3", 4 * kSection, 1}, {"2", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kqsz);
        Bag run = Flight();
        SetValue(run, "kqsz", c.kqsz);
        EXPECT_EQ(Measure(run, 40806), 1);
        EXPECT_NEAR(m_rule.GetArea(), c.area, 1.0);
        EXPECT_EQ(Solids(m_last).size(), c.solids);
    }
}

TEST_F(StairRulesTest, FinishSurfaceKeepsTheLowEndFaceOfInclinedLowEnds)
{
    struct Case {
        int kind;
        const char* lengths;  // the flat parts
        // Tells whether the low end face is part of the finish: a run that slopes from its start
        // reaches down to -115.449, while a flat part at the low end (Lln) leaves the face out and
        // the finish ends at 0.
        double lowest;        // the finish's lowest point
    } cases[] = {
        {40801, "", -kC}, {40802, "Lln", 0}, {40803, "Lhn", -kC}, {40804, "both", 0}, {40805, "middle", -kC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Bag run = Flight(c.kind);
        const std::string flats = c.lengths;
        if (flats == "Lln" || flats == "both") SetValue(run, "Lln", 600.0);
        if (flats == "Lhn" || flats == "both") SetValue(run, "Lhn", 600.0);
        // The kind with a middle flat has two flights, so the run is split into 1300 with 5 steps
        // (Ln, m), a flat of 800 (Lmn) and again 1300 with 5 steps (Lhsn, mh).
        if (flats == "middle") {
            SetValue(run, "Ln", 1300.0), SetValue(run, "m", 5), SetValue(run, "mh", 5);
            SetValue(run, "Lmn", 800.0), SetValue(run, "Lhsn", 1300.0);
        }
        EXPECT_EQ(Measure(run, 40803), 1);
        const std::vector<sftest::Body> solids = Solids(m_last);
        ASSERT_EQ(solids.size(), 1u);
        EXPECT_NEAR(solids[0].ext.minPoint().z, c.lowest, 0.01);
        EXPECT_NEAR(m_rule.GetArea(), solids[0].area, 1.0);
        EXPECT_NEAR(m_rule.GetVolume(), 0.0, 1e-6);
    }
    // 40801: the low end face 265.449, nine treads, eight risers.
    EXPECT_EQ(Measure(Flight(), 40803), 1);
    // 115.449 + 150 + 2340 + 1200 = 3805.449 of outline, by 1200 wide and two faces: about
    // 9,133,077.
    EXPECT_NEAR(m_rule.GetArea(), 2 * 1200 * (kC + 150 + 9 * 260 + 8 * 150), 1.0);
}

TEST_F(StairRulesTest, SkirtingBySideSetting)
{
    // K = sqrt(2600^2 + (9 * 150)^2); area (K * H + Ln * hs / 2) * 2 for H 150.
    const double area = (kSlope * 150 + 2600 * 150 / 2.0) * 2;
    const Bag height{{"踢脚高度(mm)", "150"}};
    // Here kqsz 1 means one side, 2 both and 3 none, unlike the faces and the railing, where 3
    // means both. In metres the item gets the length alone and its area stays 0.
    struct Case {
        const char* kqsz;
        const char* unit;
        double area, length;
    } cases[] = {
        {"1", "m2", area, kSlope}, {"2", "m2", 2 * area, 2 * kSlope}, {"1", "m", 0, kSlope},
        {"2", "m", 0, 2 * kSlope}, {"3", "m2", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kqsz) + " " + c.unit);
        Bag run = Flight();
        SetValue(run, "kqsz", c.kqsz);
        EXPECT_EQ(Measure(run, 40804, c.unit, height), 1);
        ExpectValues(0, c.area, c.length, 1e-3);
        // Without a side to measure the view's solids are not handed over; otherwise they go to
        // the item in their own colour.
        if (c.length == 0)
            EXPECT_TRUE(Item(m_last)->GetCalSolid().empty());
        else
            ExpectViewHandedOver(m_last, false);
    }
}

TEST_F(StairRulesTest, SkirtingOfEveryKind)
{
    // Hand-worked for H 150, hs 150, bs 260 and flat parts of 600; X = K / Ln * H
    // and T(u) = u^2 * bs / (2 * hs).
    const double K = kSlope, X = K / 2600 * 150;
    // With K 2929.59, X is 169.015: T(X) is about 24,757 and T(X - 150) about 313. T(X) is added
    // where a flat part meets the low end of a flight, T(X - 150) taken off where one meets the
    // high end.
    auto T = [](double u) { return u * u * 260 / 300; };
    // Nine of the ten steps of the full slope over 2600 and 1500, 0.9 x 3001.67 = 2701.5.
    const double flight = std::hypot(2600.0, 1500.0) * 0.9;
    // A flight of 5 steps rises 4 x 150 = 600 here, one riser less than its steps, just as 1350
    // stands for ten.
    const double K5 = std::hypot(1300.0, 600.0), X5 = K5 / 1300 * 150;
    struct Case {
        int kind;
        double length, area;
    } cases[] = {
        {40802, K + 600, (K * 150 + 195000 + T(X) + 600 * 150) * 2},
        {40803, flight + 600, (K * 150 + 195000 - T(X - 150) + 600 * 150) * 2},
        {40804, flight + 1200, (K * 150 + 195000 + T(X) - T(X - 150) + 1200 * 150) * 2},
        {40805, std::hypot(1300.0, 750.0) * 0.8 + 800 + K5,
         (K5 * 150 + 1300 * 75 - T(X5 - 150) + 800 * 150) * 2 + (K5 * 150 + 1300 * 75 + T(X5)) * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Bag run = Flight(c.kind);
        if (c.kind == 40805) {
            SetValue(run, "Ln", 1300.0), SetValue(run, "m", 5), SetValue(run, "mh", 5);
            SetValue(run, "Lmn", 800.0), SetValue(run, "Lhsn", 1300.0);
        } else {
            SetValue(run, "Lln", c.kind == 40803 ? 0.0 : 600.0);
            SetValue(run, "Lhn", c.kind == 40802 ? 0.0 : 600.0);
        }
        EXPECT_EQ(Measure(run, 40804, "m2", {{"踢脚高度(mm)", "150"}}), 1);
        ExpectValues(0, c.area, c.length, 1e-3);
    }
}

TEST_F(StairRulesTest, SkirtingThatWouldDivideByZeroMeasuresNothing)
{
    // Which zero stops the measurement depends on the kind and the unit: 40803 and 40805 divide by
    // m, while 40802 does not, and 40801 does without dividing by Ln.
    struct Case {
        const char* what;
        int kind;
        const char* name;
        CPropVariant value;
        const char* unit;
        int result;
    } cases[] = {
        {"no steps", 40803, "m", CPropVariant(0), "m", 0},
        {"no steps", 40805, "m", CPropVariant(0), "m2", 0},
        {"no plan length", 40802, "Ln", CPropVariant(0.0), "m2", 0},
        {"no plan length", 40804, "Ln", CPropVariant(0.0), "m2", 0},
        {"no second plan length", 40805, "Lhsn", CPropVariant(0.0), "m2", 0},
        {"no riser", 40803, "hs", CPropVariant(0.0), "m2", 0},
        // Formulas without that divisor still measure.
        {"no plan length, no division", 40801, "Ln", CPropVariant(0.0), "m2", 1},
        {"no steps, no division", 40802, "m", CPropVariant(0), "m", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.kind));
        Bag run = Flight(c.kind);
        // Set before the case's own value, so that the case with Lhsn 0 overwrites it and the
        // other 40805 case fails on its step count alone.
        SetValue(run, "Lhsn", 1300.0);
        SetValue(run, c.name, c.value);
        CProjectCal::Instance()->ClearErrorIogInfo();
        // The log line is expected to name rule 1037, which is set here in the run information
        // besides being passed to Calc. It goes back to 0 before the ASSERT below can leave the
        // test.
        CProjectCal::Instance()->GetCalRunInfo().m_nAlgRuleID = 1037;
        EXPECT_EQ(Measure(run, 40804, c.unit, {{"踢脚高度(mm)", "150"}}), c.result);
        CProjectCal::Instance()->GetCalRunInfo().m_nAlgRuleID = 0;
        // A run left unmeasured says so, naming its item and rule.
        const std::vector<std::string> lines = CProjectCal::Instance()->GetErrorIogInfo();
        ASSERT_EQ(lines.size(), c.result == 0 ? 1u : 0u);
        if (c.result == 0) {
            EXPECT_TRUE(lines[0].starts_with("构件ID:0 ")) << lines[0];
            EXPECT_NE(lines[0].find("CalItemID:40804 AlgRuleID:1037 Bz:"), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("踢脚线"), std::string::npos) << lines[0];
            ExpectValues(0, 0, 0, 0);
            EXPECT_TRUE(Item(m_last)->GetCalSolid().empty());
        } else {
            EXPECT_TRUE(std::isfinite(m_rule.GetArea()));
            EXPECT_GT(m_rule.GetLength(), 0.0);
        }
    }
    CProjectCal::Instance()->ClearErrorIogInfo();
}

TEST_F(StairRulesTest, RailingBySideSetting)
{
    // L = sqrt((2600 + 260)^2 + 1500^2); railing height 900; elbow 100.
    const double L = 3229.489123685045;
    const Bag elbow{{"扶手弯头附加长度(mm)", "100"}};
    // The elbow is added once per side to the length but not to the area: one side is 3229.49 +
    // 100 long, with area 3229.49 x 900 x 2, about 5,813,080.
    struct Case {
        const char* kqsz;
        int item;
        double area, length;
    } cases[] = {
        {"1", 40807, L * 900 * 2, L + 100},
        {"3", 40808, 2 * L * 900 * 2, 2 * (L + 100)},
        {"2", 40807, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kqsz);
        Bag run = Flight();
        SetValue(run, "kqsz", c.kqsz);
        EXPECT_EQ(Measure(run, c.item, "m", elbow), 1);
        ExpectValues(0, c.area, c.length, 1e-3);
        EXPECT_EQ(Item(m_last)->GetCalSolid().size(), c.length > 0 ? 1u : 0u);
    }
}

TEST_F(StairRulesTest, AntiSkidStripsHandTheViewsSolidsOver)
{
    EXPECT_EQ(Measure(Flight(), 40809, "m", {{"防滑条设置道数", "2"}}), 1);
    // Two strips on each of ten steps, each 1200 wide: 2 x 10 x 1200 = 24000.
    ExpectValues(0, 0, 24000, 1e-9);
    ExpectViewHandedOver(m_last, false);
}

// For an unknown kind the outcome depends on the item: plan area, formwork, side faces and
// anti-skid strips return 1 and fall back on the view's solids, while finish, soffit, skirting and
// railing return 0 with nothing handed over.
TEST_F(StairRulesTest, KindOutsideTheRunKinds)
{
    struct Case {
        int item;
        int result;
        double area;
        bool viewSolids;
    } cases[] = {
        {40801, 1, 6.24e6, true},  // the formula area stays
        {40802, 1, 0, true},       {40806, 1, 0, true}, {40809, 1, 0, true},
        {40803, 0, 0, false},      {40805, 0, 0, false}, {40804, 0, 0, false}, {40807, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CProjectCal::Instance()->ClearErrorIogInfo();
        EXPECT_EQ(Measure(Flight(40899), c.item), c.result);
        // Unlike a zero divisor in the skirting, an unknown kind leaves no line in the error log.
        EXPECT_TRUE(CProjectCal::Instance()->GetErrorIogInfo().empty());
        EXPECT_NEAR(m_rule.GetArea(), c.area, 1e-6);
        EXPECT_EQ(m_rule.GetVolume(), 0.0);
        if (c.viewSolids)
            ExpectViewHandedOver(m_last, false);
        else
            EXPECT_TRUE(Item(m_last)->GetCalSolid().empty());
    }
}

TEST_F(StairRulesTest, OtherRuleNumbersOfARunSetNothing)
{
    for (int rule : {1001, 2005, 3011}) {
        SCOPED_TRACE(rule);
        m_last = Stored(408, Flight(), 40801);
        // The result is still 1, so a caller cannot tell from it that no value was set.
        EXPECT_EQ(Calc(m_last, rule), 1);
        ExpectValues(0, 0, 0, 0);
        EXPECT_TRUE(Item(m_last)->GetCalSolid().empty());
    }
    // The rule's long form reaches the same route.
    m_last = Stored(408, Flight(), 40801);
    EXPECT_EQ(Calc(m_last, 4001037), 1);
    EXPECT_NEAR(m_rule.GetArea(), 6.24e6, 1e-6);
}

}  // namespace
}  // namespace sfstairrules_test
