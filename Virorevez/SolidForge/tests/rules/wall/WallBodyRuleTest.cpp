// The body rule of walls and its builders: the body (upright, sloping,
// slanted, tapered), the centre-line face, the side faces, the part above
// the extra-height threshold and the item table that picks among them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbLine.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/ProjectCal.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/ModelViewBoard.h"
#include "SolidMaker/EntityFactory.h"
#include "BagEdit.h"
#include "PolylineFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

// Gives the tests a way to the rule's body method and its two face builders. A specialisation has
// to stand in a namespace that encloses its primary template, so it stays outside sfwallbody_test.
template <>
struct CCalAlgMethodWallTestAccess<2> {
    static int Body(CCalAlgMethodWall& r, CCalEntity* e, CCalItem* item, int floor)
    {
        return r.AlgRuleBody(e, e->GetPropW(), item, floor);
    }
    // The side faces from the bottom, or those above `start` when `above`.
    static int Faces(CCalAlgMethodWall& r, CCalEntity* e, CCalItem* item, AcGePoint3d& start,
                     std::vector<AcDbEntity*>& solids, bool above)
    {
        return above ? r.GetBxFaceSolidsAbove(e, item, e->GetPropW(), start, solids, "m2")
                     : r.GetBxFaceSolids(e, item, e->GetPropW(), start, solids, "m2");
    }
};

namespace sfwallbody_test {
namespace {

using sfvalues::Bag;
using sftest::DropValue;
using sftest::SetValue;

// The wall (0,0)-(6000,0), 200 thick, from 0 up to 3000, edge lines drawn
// from start to end.
Bag Wall()
{
    // The body is built from Poly, the side faces from the two edge lines, and the body's formula
    // needs Width. Changing one of them leaves the others at 200 thick, so a new thickness has to
    // be set in all of them; the tests use this to take away one source at a time.
    return {{"Pt_StartPtOfZx", AcGePoint3d(0, 0, 0)},
            {"Pt_EndPtOfZx", AcGePoint3d(6000, 0, 0)},
            {"d_ZxBugle", 0.0},
            {"Width", "200"},
            {"d_BgOfStartPt", 3000.0},
            {"d_BgOfEndPt", 3000.0},
            {"d_dStartDibg", 0.0},
            {"d_dEndDibg", 0.0},
            {"Poly", CPropVariant(*sftest::Rect(0, -100, 6000, 100))},
            {"LeftBxOfWall", CPropVariant(*sftest::Polyline({{0, 100, 0}, {6000, 100, 0}}, false))},
            {"RightBxOfWall", CPropVariant(*sftest::Polyline({{0, -100, 0}, {6000, -100, 0}}, false))}};
}

// Makes the wall lean 45 degrees towards +y, its top `topWidth` thick.
void Lean(Bag& bag, double topWidth)
{
    // Edits the bag in place. With (0, 1, 1) each mm of rise moves the wall 1 mm towards +y, so a
    // wall 3000 high ends 3000 over. A topWidth of 0 counts as no top width: the wall keeps its
    // full thickness.
    SetValue(bag, "n_nIsXQiang", 1);
    SetValue(bag, "vctDir", AcGeVector3d(0, 1, 1));
    SetValue(bag, "d_dTopQH", topWidth);
}

// What one run of the rule left: its return, values and the item's solids.
struct Outcome {
    // Starts at a value that neither expected answer, 0 or 1, can match.
    int result = -1;
    double volume = 0, area = 0, length = 0;
    std::string formula;
    // Measured copies, which stay valid after the wall and its item are gone.
    std::vector<sftest::Body> solids;
};

class WallBodyTest : public sfvalues::ValuesTest {
protected:
    // Runs the body rule on an item of the wall; `comId` gives the entity
    // its project component (the width the tapered forms compare with).
    Outcome Measure(const Bag& bag, int itemId, const std::string& unit, const Bag& attrs = {}, int floor = 1,
                int comId = 0)
    {
        // Wall, item and rule are built anew on each call, so no case sees the values of another.
        std::unique_ptr<CCalEntity> wall = Entity(302, bag, true, 1, {{itemId, attrs}});
        wall->SetComID(comId);
        CCalItem* item = wall->GetCalItems()->front();
        // Has to be set before the run: the same item gives a body in "m3" and a face in "m2".
        item->SetUnit(unit);
        CCalAlgMethodWall rule;
        rule.InitValue();
        Outcome run;
        run.result = CCalAlgMethodWallTestAccess<2>::Body(rule, wall.get(), item, floor);
        run.volume = rule.m_dVolume;
        run.area = rule.m_dArea;
        run.length = rule.m_dLength;
        run.formula = rule.m_strFormula;
        for (AcDbEntity* s : item->GetCalSolid()) run.solids.push_back(sftest::MeasuredCopy(s));
        return run;
    }
};

void ExpectNothing(const Outcome& run, int result)
{
    // Length and formula are not checked here. The return is passed in because an empty run
    // answers 1 for an item without a body and 0 for tops at or below the threshold.
    EXPECT_EQ(run.result, result);
    EXPECT_EQ(run.volume, 0.0);
    EXPECT_EQ(run.area, 0.0);
    EXPECT_TRUE(run.solids.empty());
}

TEST_F(WallBodyTest, BodyIsTheBoxAndTheCentreLineFaceByUnit)
{
    const Outcome box = Measure(Wall(), 30201, "m3");
    EXPECT_EQ(box.result, 1);
    ASSERT_EQ(box.solids.size(), 1u);
    EXPECT_NEAR(box.volume, 6000.0 * 200 * 3000, 1e3);
    EXPECT_NEAR(box.solids[0].volume, box.volume, 1e-6);
    sftest::ExpectExtents(box.solids[0], {0, -100, 0}, {6000, 100, 3000}, 1e-3);
    EXPECT_EQ(box.formula, "(0.2*6)*3");
    // The body leaves the length at 0; the face below sets it to the 6000 of the centre line.
    EXPECT_EQ(box.length, 0.0);

    const Outcome face = Measure(Wall(), 30201, "m2");
    ASSERT_EQ(face.solids.size(), 1u);
    // The recorded area counts both sides of the face, 2 x 18 m2, while the formula 6*3 gives one
    // side.
    EXPECT_NEAR(face.area, 2 * 6000.0 * 3000, 1e2);
    EXPECT_NEAR(face.length, 6000, 1e-9);
    EXPECT_EQ(face.formula, "6*3");
    sftest::ExpectExtents(face.solids[0], {0, 0, 0}, {6000, 0, 3000}, 1e-3);
}

TEST_F(WallBodyTest, BodyWithoutWidthHasNoFormulaButAnErrorLine)
{
    // The log belongs to a singleton that other tests write to as well, so it is emptied first, or
    // the count of lines below might not hold; it is emptied again at the end.
    CProjectCal::Instance()->ClearErrorIogInfo();
    Bag bag = Wall();
    DropValue(bag, "Width");
    const Outcome box = Measure(bag, 30201, "m3", {}, 1, 7);
    EXPECT_EQ(box.result, 1);
    EXPECT_NEAR(box.volume, 6000.0 * 200 * 3000, 1e3);  // the outline still gives the body
    EXPECT_EQ(box.formula, "");
    const std::vector<std::string> lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("构件ID:7 ")) << lines[0];
    EXPECT_NE(lines[0].find("CalItemID:30201 "), std::string::npos) << lines[0];
    EXPECT_EQ(SentTexts(1001), lines);
    CProjectCal::Instance()->ClearErrorIogInfo();
}

TEST_F(WallBodyTest, SlopingTopAndBottomCutTheBody)
{
    struct Case {
        const char* what;
        Bag set;
        const char* drop;
        // The volume follows the mean height: (3000 + 3600) / 2 = 3300, and 3000 + 300 / 2 = 3150.
        // In the last case the start bottom is gone and the z of the start point, -300, steps in.
        double volume, low, high;
    } cases[] = {
        {"tops 3000 / 3600", {{"d_BgOfEndPt", 3600.0}}, "", 6000.0 * 200 * 3300, 0, 3600},
        {"bottoms -300 / 0", {{"d_dStartDibg", -300.0}}, "", 6000.0 * 200 * 3150, -300, 3000},
        {"no start bottom: the stored z", {{"Pt_StartPtOfZx", AcGePoint3d(0, 0, -300)}}, "d_dStartDibg",
         6000.0 * 200 * 3150, -300, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag = Wall();
        for (const auto& [k, v] : c.set) SetValue(bag, k, v);
        DropValue(bag, c.drop);
        const Outcome run = Measure(bag, 30201, "m3");
        ASSERT_EQ(run.solids.size(), 1u);
        EXPECT_NEAR(run.volume, c.volume, 1e4);
        sftest::ExpectExtents(run.solids[0], {0, -100, c.low}, {6000, 100, c.high}, 1e-2);
    }
}

TEST_F(WallBodyTest, SlantedBodyLeansAndTapers)
{
    struct Case {
        const char* what;
        const char* projectWidth;
        // A lean keeps the level section, so the volume is that of the upright wall; a taper takes
        // the mean width, (200 + 100) / 2 = 150. The highest y is the lean of 3000 plus half the
        // top width, 3100 or 3050. A stored z of 500 must not lift the wall, as its bottoms are
        // given.
        double topWidth, storedZ, volume, highY;
    } cases[] = {
        {"top as wide as the wall", "200", 200.0, 0, 6000.0 * 200 * 3000, 3100},
        {"no top width", "200", 0.0, 0, 6000.0 * 200 * 3000, 3100},
        {"tapered to 100", "200", 100.0, 0, 6000.0 * 150 * 3000, 3050},
        {"tapered, centre line stored at 500", "200", 100.0, 500, 6000.0 * 150 * 3000, 3050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag = Wall();
        Lean(bag, c.topWidth);
        SetValue(bag, "Pt_StartPtOfZx", AcGePoint3d(0, 0, c.storedZ));
        SetValue(bag, "Pt_EndPtOfZx", AcGePoint3d(6000, 0, c.storedZ));
        const Outcome run = Measure(bag, 30201, "m3", {}, 1, WidthComponent(302, c.projectWidth));
        ASSERT_EQ(run.solids.size(), 1u);
        EXPECT_NEAR(run.volume, c.volume, 1e4);
        // Base and top stay level, the top leant 3000 over.
        sftest::ExpectExtents(run.solids[0], {0, -100, 0}, {6000, c.highY, 3000}, 1e-2);
    }

    // The centre-line face leans too, over the floor's bottom 500.
    Bag bag = Wall();
    Lean(bag, 0.0);
    // The lean counts from z = 0, so at the bottom of 500 the face already stands 500 over. Its
    // slant height is 2500 x 1.4142 = 3535.5, and both sides together give 4.243e7 mm2.
    SetValue(bag, "d_dStartDibg", 500.0);
    SetValue(bag, "d_dEndDibg", 500.0);
    const Outcome face = Measure(bag, 30201, "m2", {}, 1, WidthComponent(302, "200"));
    ASSERT_EQ(face.solids.size(), 1u);
    EXPECT_NEAR(face.length, 6000, 1e-9);
    EXPECT_NEAR(face.area, 2 * 6000 * 2500 * std::sqrt(2.0), 1e3);
    sftest::ExpectExtents(face.solids[0], {0, 500, 500}, {6000, 3000, 3000}, 1e-2);
}

TEST_F(WallBodyTest, SideFacesStandOnBothEdgeLines)
{
    const Outcome both = Measure(Wall(), 30202, "m2");
    EXPECT_EQ(both.result, 1);
    ASSERT_EQ(both.solids.size(), 2u);
    // Two faces with two sides each: 4 x 18 m2. The length is that of one edge line, not the sum,
    // and the formula adds the heights instead: (3 + 3) x 6.
    EXPECT_NEAR(both.area, 4 * 6000.0 * 3000, 1e2);
    EXPECT_NEAR(both.length, 6000, 1e-9);
    EXPECT_EQ(both.formula, "6*6");
    sftest::ExpectExtents(both.solids[0], {0, 100, 0}, {6000, 100, 3000}, 1e-3);
    sftest::ExpectExtents(both.solids[1], {0, -100, 0}, {6000, -100, 3000}, 1e-3);

    // The left edge line missing, or without points: the right face alone.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "no points" : "missing");
        Bag bag = Wall();
        // A line that is there but has no points must count as no line, without adding a face or a
        // share of the formula.
        if (empty)
            SetValue(bag, "LeftBxOfWall", CPropVariant(*sftest::Polyline({}, false)));
        else
            DropValue(bag, "LeftBxOfWall");
        const Outcome one = Measure(bag, 30202, "m2");
        EXPECT_EQ(one.result, 1);
        ASSERT_EQ(one.solids.size(), 1u);
        EXPECT_NEAR(one.length, 6000, 1e-9);
        EXPECT_EQ(one.formula, "3*6");
        sftest::ExpectExtents(one.solids[0], {0, -100, 0}, {6000, -100, 3000}, 1e-3);
    }

    // Side faces have no volume form: the rule still answers 1 but builds nothing.
    ExpectNothing(Measure(Wall(), 30202, "m3"), 1);
}

// With neither edge line there is nothing to measure or explain: the face
// builders answer 0, write no "0*0" formula and leave an error line naming
// the component.
TEST_F(WallBodyTest, SideFacesWithoutEdgeLinesHaveNoFormulaButAnErrorLine)
{
    Bag bag = Wall();
    DropValue(bag, "LeftBxOfWall");
    DropValue(bag, "RightBxOfWall");
    // One item for each builder: 30302 for the faces from the bottom, 30203 for those above a
    // threshold.
    const std::pair<int, Bag> cases[] = {{30302, {}}, {30203, {{"超高模板起算高度(mm)", "2000"}}}};
    for (const auto& [itemId, attrs] : cases) {
        SCOPED_TRACE(itemId);
        CProjectCal::Instance()->ClearErrorIogInfo();
        std::unique_ptr<CCalEntity> wall = Entity(302, bag, true, 1, {{itemId, attrs}});
        wall->SetComID(7);
        CCalItem* item = wall->GetCalItems()->front();
        item->SetUnit("m2");
        CCalAlgMethodWall rule;
        rule.InitValue();
        std::vector<AcDbEntity*> solids;
        AcGePoint3d start(0, 0, 2000);
        // The builder is called here and not through Measure, because the rule answers 1 for
        // missing edge lines and would hide the builder's 0.
        EXPECT_EQ(CCalAlgMethodWallTestAccess<2>::Faces(rule, wall.get(), item, start, solids, itemId == 30203), 0);
        EXPECT_TRUE(solids.empty());
        EXPECT_EQ(rule.m_strFormula, "");
        EXPECT_EQ(rule.m_dLength, 0.0);
        const std::vector<std::string> lines = CProjectCal::Instance()->GetErrorIogInfo();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("构件ID:7 ")) << lines[0];
        EXPECT_NE(lines[0].find("CalItemID:" + std::to_string(itemId) + " "), std::string::npos) << lines[0];
    }
    CProjectCal::Instance()->ClearErrorIogInfo();
}

TEST_F(WallBodyTest, SlantedSideFacesLeanWithTheWall)
{
    const double rootTwo = std::sqrt(2.0);
    struct Case {
        const char* what;
        int item;
        Bag attrs;
        double bottom, topWidth;
        // Each face is 6000 long and as high as its slant. When tapered, the left edge goes from
        // 100 to 3050 and the right from -100 to 2950, so the runs are 2950 and 3050 over a rise
        // of 3000. On a bottom of 600 the edges start at 700 and 500, still 200 apart, and the
        // rise is 2400.
        double leftLow, leftHigh, rightLow, rightHigh;  // y at the bottom and at the top
        double low;
        double area;
    } cases[] = {
        {"leaning", 30202, {}, 0, 200, 100, 3100, -100, 2900, 0, 4 * 6000 * 3000 * rootTwo},
        {"tapered", 30202, {}, 0, 100, 100, 3050, -100, 2950, 0,
         2 * 6000 * (std::hypot(2950.0, 3000) + std::hypot(3050.0, 3000))},
        {"tapered on a raised bottom", 30202, {}, 600, 100, 700, 3050, 500, 2950, 600,
         2 * 6000 * (std::hypot(2350.0, 2400) + std::hypot(2450.0, 2400))},
        {"tapered above the threshold", 30203, {{"超高模板起算高度(mm)", "600"}}, 0, 100, 700, 3050, 500, 2950, 600,
         2 * 6000 * (std::hypot(2350.0, 2400) + std::hypot(2450.0, 2400))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag = Wall();
        Lean(bag, c.topWidth);
        SetValue(bag, "d_dStartDibg", c.bottom);
        SetValue(bag, "d_dEndDibg", c.bottom);
        // All cases run on floor 2, where the threshold of 600 is used as it stands; the floor 1
        // case of the next test adds a lowest level to it.
        const Outcome run = Measure(bag, c.item, "m2", c.attrs, 2, WidthComponent(302, "200"));
        ASSERT_EQ(run.solids.size(), 2u);
        EXPECT_NEAR(run.length, 6000, 1e-9);
        EXPECT_NEAR(run.area, c.area, 1e3);
        sftest::ExpectExtents(run.solids[0], {0, c.leftLow, c.low}, {6000, c.leftHigh, 3000}, 1e-2);
        sftest::ExpectExtents(run.solids[1], {0, c.rightLow, c.low}, {6000, c.rightHigh, 3000}, 1e-2);
    }
}

TEST_F(WallBodyTest, ExtraHeightPartStartsAtTheThreshold)
{
    struct Case {
        const char* what;
        int item;
        const char* unit;
        int floor;
        Bag attrs;
        // On floor 1 the threshold counts from the given lowest level: -50 + 3600 = 3550, which
        // leaves 50 under a top of 3600. On floor 2 a threshold of 3000 leaves 3600 - 3000 = 600.
        // The stored z of 500 must not shift the faces.
        double top, storedZ;
        int result;
        size_t solids;
        double measure, low;  // volume ("m3") or rule area ("m2"); lowest z
    } cases[] = {
        {"tops at or below the threshold", 30203, "m3", 2, {{"超高模板起算高度(mm)", "3600"}}, 3300, 0, 0, 0, 0, 0},
        {"floor 2: C alone", 30203, "m3", 2, {{"超高模板起算高度(mm)", "3000"}}, 3600, 0, 1, 1,
         6000.0 * 200 * 600, 3000},
        {"floor 1: B + C", 30303, "m3", 1, {{"底层底标高(mm)", "-50"}, {"超高模板起算高度(mm)", "3600"}}, 3600, 0, 1, 1,
         6000.0 * 200 * 50, 3550},
        {"faces above, centre line stored at 500", 30203, "m2", 2, {{"超高模板起算高度(mm)", "3000"}}, 3400, 500, 1, 2,
         4 * 6000.0 * 400, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag = Wall();
        SetValue(bag, "d_BgOfStartPt", c.top);
        SetValue(bag, "d_BgOfEndPt", c.top);
        SetValue(bag, "Pt_StartPtOfZx", AcGePoint3d(0, 0, c.storedZ));
        SetValue(bag, "Pt_EndPtOfZx", AcGePoint3d(6000, 0, c.storedZ));
        const Outcome run = Measure(bag, c.item, c.unit, c.attrs, c.floor);
        EXPECT_EQ(run.result, c.result);
        ASSERT_EQ(run.solids.size(), c.solids);
        if (c.solids == 0) {
            ExpectNothing(run, 0);
            continue;
        }
        EXPECT_NEAR(std::string(c.unit) == "m3" ? run.volume : run.area, c.measure, 1e3);
        // Each solid has to run from the threshold up to the wall's top, which shows that the part
        // below is missing from the solid itself and not just from the value.
        for (const sftest::Body& b : run.solids) {
            EXPECT_NEAR(b.ext.minPoint().z, c.low, 1e-2);
            EXPECT_NEAR(b.ext.maxPoint().z, c.top, 1e-2);
        }
    }
}

TEST_F(WallBodyTest, SlopingTopCutsTheFacesAboveTheThreshold)
{
    // The threshold of 3000 equals the top at the start, so the part above it grows from 0 to 600
    // along the wall.
    Bag bag = Wall();
    SetValue(bag, "d_BgOfEndPt", 3600.0);
    // The loader's normal of the top plane through (0, 3000) and (6000, 3600),
    // pointing down into the wall.
    SetValue(bag, "TopVector", AcGeVector3d(0.1, 0, -1).normal());
    const Outcome run = Measure(bag, 30203, "m2", {{"超高模板起算高度(mm)", "3000"}}, 2);
    ASSERT_EQ(run.solids.size(), 2u);
    EXPECT_NEAR(run.area, 4 * 6000.0 * 300, 1e3);  // triangles 6000 long, 600 high
    // 0.6 x 6 = 3.6 m2 is one side of both faces; the recorded area of 7.2 m2 has both sides.
    EXPECT_EQ(run.formula, "0.6*6");  // both faces, both sides: twice the mean height
}

// The rule answers 1 here although nothing is built, so a caller cannot tell an empty result from
// the return value.
TEST_F(WallBodyTest, ItemsWithoutABodyRecordZeros)
{
    struct Case {
        const char* what;
        int item;
        const char* unit;
        const char* drop;
        Bag set;
    } cases[] = {
        {"item outside the table", 30207, "m3", "", {}},
        {"no outline", 30201, "m3", "Poly", {}},
        {"no outline, face", 30201, "m2", "Poly", {}},
        {"top on the bottom", 30201, "m3", "", {{"d_BgOfStartPt", 0.0}, {"d_BgOfEndPt", 0.0}}},
        {"top below the bottom", 30201, "m3", "", {{"d_BgOfStartPt", -500.0}, {"d_BgOfEndPt", -500.0}}},
        {"top below the bottom, face", 30201, "m2", "", {{"d_BgOfStartPt", -500.0}, {"d_BgOfEndPt", -500.0}}},
        {"side faces, top below the bottom", 30202, "m2", "", {{"d_BgOfStartPt", -500.0}, {"d_BgOfEndPt", -500.0}}},
        {"slanted without a lean", 30201, "m3", "", {{"n_nIsXQiang", 1}}},
        {"side faces without edge lines", 30302, "m2", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag = Wall();
        DropValue(bag, c.drop);
        for (const auto& [k, v] : c.set) SetValue(bag, k, v);
        // The table can drop one value a case, so the two edge lines go here.
        if (c.item == 30302) {
            DropValue(bag, "LeftBxOfWall");
            DropValue(bag, "RightBxOfWall");
        }
        ExpectNothing(Measure(bag, c.item, c.unit), 1);
    }
}

// A sloping slab whose cutting prism is no body, so the cut fails.
class UncuttableSlabView : public CModelViewBoard {
public:
    AcDbEntity* GetPrismCutByTopFace(double, double, int) override
    {
        return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    }
};

// A failed slab cut passes its exception on; the body or face being built
// when it fails is freed, not left behind.
TEST_F(WallBodyTest, AFailedSlabCutThrowsAndFreesTheSolidInHand)
{
    std::unique_ptr<CCalEntity> slab = Entity(401, {{"BANTYPE", 1}});
    // The id is the key under which the slab is entered in the wall's relation map, so it is set
    // before that.
    slab->SetAcdbID(AcDbObjectId().setFromOldId(7));
    slab->SetModelView(new UncuttableSlabView);
    // The three pairs reach three places that hold a solid during the cut: the body, the
    // centre-line face and the side faces.
    const std::pair<int, const char*> cases[] = {{30201, "m3"}, {30201, "m2"}, {30302, "m2"}};
    for (const auto& [itemId, unit] : cases) {
        SCOPED_TRACE(std::to_string(itemId) + " " + unit);
        std::unique_ptr<CCalEntity> wall = Entity(302, Wall(), true, 1, {{itemId, {{"与斜现浇板相交时计算部位", "1"}}}});
        // The map holds a plain pointer; the slab is declared outside the loop and so outlives
        // each wall.
        wall->GetRelEntityMap()->emplace(slab->GetAcdbID(), slab.get());
        CCalItem* item = wall->GetCalItems()->front();
        item->SetUnit(unit);
        CCalAlgMethodWall rule;
        rule.InitValue();
        // Taken after the wall is set up, so the difference covers the rule's run alone.
        const int before = CEntityFactory::GetEntNum();
        EXPECT_THROW(CCalAlgMethodWallTestAccess<2>::Body(rule, wall.get(), item, 1), CPropException);
        EXPECT_EQ(CEntityFactory::GetEntNum(), before);
        EXPECT_TRUE(item->GetCalSolid().empty());
    }
}

}  // namespace
}  // namespace sfwallbody_test
