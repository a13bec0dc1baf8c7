// The column rule object's dispatch: which rule ids measure, the body, the
// faces and the over-height part of a 400 x 400 column, the united view and
// the rule-table deductions on the item's own solids.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodPole.h"
#include "SolidForge/ModelViewBoard.h"
#include "SolidMaker/EntityFactory.h"
#include "BagEdit.h"
#include "PoleFixture.h"
#include "RuleRunFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfpoledispatchtest {
namespace {

using sfvalues::Bag;
using sftest::Box;

// The square section of side `side` centred on (cx, cy).
AcGePoint3dArray Square(double side, double cx = 0, double cy = 0)
{
    // Corners run counter-clockwise from the lower left, so edge i goes from point i to the next
    // one. Square(400) gives corners at +-200 and a perimeter of 1600, which the expected face
    // areas below build on.
    const double h = side / 2;
    return {{cx - h, cy - h, 0}, {cx + h, cy - h, 0}, {cx + h, cy + h, 0}, {cx - h, cy + h, 0}};
}

// A column of kind 20101 with the section from 0 to 3000.
Bag ColumnBag(const AcGePoint3dArray& points = Square(400), const std::string& kind = "20101")
{
    // One zero bulge is stored for each section point, which makes all edges straight. The value
    // "d_dArea" is fixed at 400 x 400 = 160000 whatever points are passed in, so a test that needs
    // another section area has to overwrite it.
    return {{"PtArr_PtArrOfJm", CPropVariant(points)},
            {"dArr_dBugleArrOfJm", CPropVariant(AcGeDoubleArray(points.size(), 0.0))},
            {"VectorID", CPropVariant(kind)},
            {"d_dDingbg", CPropVariant(3000.0)},
            {"d_dDibg", CPropVariant(0.0)},
            {"d_dArea", CPropVariant(160000.0)},
            {"Pt_InsertPt", CPropVariant(AcGePoint3d(0, 0, 0))}};
}

// A bag with one text value. The tests pass it as the attributes of an item, where even millimetre
// heights are written as text.
Bag Text(const std::string& name, const std::string& value) { return {{name, CPropVariant(value)}}; }

using Values = sfrules::RuleValues;

// Each test builds a column, gives it an item and runs one rule id on the pair through Run.
// Result, volume, area, length and formula come back as Values, while the solids are read from the
// item itself.
class PoleDispatchTest : public sftest::PoleFixtureTest {
protected:
    // m_column moves on to the newest column with each call, so a test that needs an earlier one
    // must hold on to the returned pointer.
    CCalEntity* Column(const Bag& props = ColumnBag(), int type = 201, int floor = 1)
    {
        m_column = Keep(Entity(type, props, true, floor));
        return m_column;
    }
    Values Run(CCalEntity* e, CCalItem* item, int ruleId) { return sfrules::RunRule(m_rule, e, item, ruleId); }
    static void ExpectZeros(const Values& v, const std::string& what) { sfrules::ExpectNoValues(v, what); }

    CCalAlgMethodPole m_rule;
};

// A result of 1 does not mean that something was measured: ids without a measuring branch answer 1
// with all values at zero. A measuring rule whose input is missing answers 0, and its values stay
// at zero too.
TEST_F(PoleDispatchTest, RulesWithoutMeasureAndMissingValues)
{
    struct Case {
        const char* what;
        int ruleId;
        const char* dropped;  // a property the bag goes without, or null
        int expected;
    };
    // A long id is the short one with 200 written in front: 2002002 stands for 2002, and 2001007
    // further down for 1007. Both forms must lead to the same branch.
    const Case cases[] = {
        {"the addition", 2002, nullptr, 1},
        {"the addition, long id", 2002002, nullptr, 1},
        {"no branch", 1005, nullptr, 1},
        {"no branch among deductions", 3001, nullptr, 1},
        {"no column rule", 9999, nullptr, 1},
        {"body without bottom", 1007, "d_dDibg", 0},
        {"faces without bottom", 1008, "d_dDibg", 0},
        {"over-height without bottom", 1104, "d_dDibg", 0},
        {"body without section points", 1007, "PtArr_PtArrOfJm", 0},
        {"body without bulges", 1007, "dArr_dBugleArrOfJm", 0},
        {"over-height without section points", 1104, "PtArr_PtArrOfJm", 0},
    };
    for (const Case& c : cases) {
        Bag bag = ColumnBag();
        // The ids that measure nothing get the complete bag, so their zeros cannot be put down to
        // a missing property.
        if (c.dropped) sftest::DropValue(bag, c.dropped);
        CCalEntity* column = Column(bag);
        CCalItem* item = Item(column, 20101, "m3");
        const Values v = Run(column, item, c.ruleId);
        EXPECT_EQ(v.result, c.expected) << c.what;
        ExpectZeros(v, c.what);
        // A rule that fails must not leave a half-built solid behind, since later rules work on
        // whatever the item holds.
        EXPECT_TRUE(item->GetCalSolid().empty()) << c.what;
    }
}

// The formula is written in metres, and its product equals the volume. With "d_dArea" at 100000
// the second factor becomes 4.8e8 / 100000 = 4800, so the text reads 0.1*4.8 although the measured
// length stays 3000.
TEST_F(PoleDispatchTest, BodyVolumeLengthAndFormula)
{
    struct Case {
        const char* what;
        int ruleId;
        std::string unit;
        std::string kind;
        // The value written to "d_dArea", not the area of the drawn section, which is 160000 in
        // all cases. Letting the two differ shows which of them the formula uses.
        double sectionArea;
        double length;
        std::string formula;
    };
    const Case cases[] = {
        {"plain", 1007, "m3", "20101", 160000.0, 3000.0, "0.16*3"},
        {"long id", 2001007, "m3", "20101", 160000.0, 3000.0, "0.16*3"},
        {"unit m: no formula", 1007, "m", "20101", 160000.0, 3000.0, ""},
        // The wall-set kind takes its area term from the solid, not from
        // "d_dArea".
        {"kind 20201", 1007, "m3", "20201", 100000.0, 3000.0, "0.16*3"},
        {"other kind with that area", 1007, "m3", "20101", 100000.0, 3000.0, "0.1*4.8"},
        {"no section area: no formula", 1007, "m3", "20101", 0.0, 3000.0, ""},
    };
    for (const Case& c : cases) {
        Bag bag = ColumnBag(Square(400), c.kind);
        sftest::SetValue(bag, "d_dArea", CPropVariant(c.sectionArea));
        CCalEntity* column = Column(bag);
        CCalItem* item = Item(column, 20101, c.unit);
        const Values v = Run(column, item, c.ruleId);
        EXPECT_EQ(v.result, 1) << c.what;
        // 400 x 400 x 3000 = 4.8e8, taken from the solid and so independent of the "d_dArea" of
        // the case.
        EXPECT_NEAR(v.volume, 4.8e8, 1.0) << c.what;
        // Four sides of 400 x 3000 and two ends of 160000 give 5.12e6. A closed body counts each
        // surface once, unlike the face sheets, which count both sides.
        EXPECT_NEAR(v.area, 4 * 400.0 * 3000 + 2 * 160000.0, 1.0) << c.what;
        EXPECT_NEAR(v.length, c.length, 1e-6) << c.what;
        EXPECT_EQ(v.formula, c.formula) << c.what;
        ASSERT_EQ(item->GetCalSolid().size(), 1u) << c.what;
        EXPECT_NEAR(sftest::Volume(item->GetCalSolid()[0]), 4.8e8, 1.0) << c.what;
    }

    // The over-height part without a section area: measured, no formula.
    Bag noArea = ColumnBag();
    // An area of 0 cannot serve as a factor of the formula, but volume and area come from the
    // solid and are still expected.
    sftest::SetValue(noArea, "d_dArea", CPropVariant(0.0));
    CCalEntity* bare = Column(noArea);
    // The part runs from 2400 to the top at 3000, so 160000 x 600 = 9.6e7 is expected.
    const Values part = Run(bare, Item(bare, 20101, "m3", Text("超高模板起算高度(mm)", "2400")), 1104);
    EXPECT_EQ(part.result, 1);
    EXPECT_NEAR(part.volume, 9.6e7, 1.0);
    EXPECT_EQ(part.formula, "");

    // A body whose volume times height stays below 1: volume and area only.
    Bag tiny = ColumnBag(Square(1));
    // The body is 1 x 1 x 0.5, so volume times height is 0.5 x 0.5 = 0.25. "d_dArea" still holds
    // 160000 here, which means the empty formula is not caused by a missing section area.
    sftest::SetValue(tiny, "d_dDingbg", CPropVariant(0.5));
    CCalEntity* column = Column(tiny);
    const Values v = Run(column, Item(column, 20101, "m3"), 1007);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 0.5, 1e-6);
    EXPECT_GT(v.area, 0.0);
    EXPECT_EQ(v.length, 0.0);
    EXPECT_EQ(v.formula, "");
}

// The area counts both sides of each sheet, 1600 x 3000 x 2 = 9.6e6, while the formula gives one
// side only: 1.6*3 is 4.8 square metres.
TEST_F(PoleDispatchTest, FacesAreaFormulaAndSolids)
{
    struct Case {
        const char* what;
        int ruleId;
        double area;
        std::string formula;
    };
    const Case cases[] = {
        {"formwork", 1008, 9.6e6, "1.6*3"},
        {"formwork, long id", 2001008, 9.6e6, "1.6*3"},
        {"plaster", 1010, 9.6e6, "1.6*3"},
        // The fixed 3600 perimeter on top of the faces.
        {"with the fixed perimeter", 1098, 9.6e6 + 3600.0 * 3000 * 2, "1.6*3+3.6*3"},
    };
    for (const Case& c : cases) {
        CCalEntity* column = Column();
        CCalItem* item = Item(column, 20102, "m2");
        const Values v = Run(column, item, c.ruleId);
        EXPECT_EQ(v.result, 1) << c.what;
        EXPECT_NEAR(v.volume, 0.0, 1e-6) << c.what;
        EXPECT_NEAR(v.area, c.area, 1.0) << c.what;
        EXPECT_EQ(v.length, 0.0) << c.what;
        EXPECT_EQ(v.formula, c.formula) << c.what;
        const std::vector<AcDbEntity*> faces = item->GetCalSolid();
        // The fixed perimeter of rule 1098 raises the area by 3600 x 3000 x 2 = 2.16e7 but adds no
        // solid, so four faces are expected there as well.
        ASSERT_EQ(faces.size(), 4u) << c.what;
        for (AcDbEntity* face : faces) {
            EXPECT_NEAR(sftest::MeasuredInPlace(face).area, 400.0 * 3000 * 2, 1.0) << c.what;
            EXPECT_EQ(face->colorIndex(), 1) << c.what;
        }
    }

    // A perimeter below 0.03 writes no face term: the formula starts with
    // the fixed perimeter. Here no edge carries the item's plaster code, so
    // no face is built at all.
    SetUpColumn({});
    // The parameter holds one code per edge, here 1 for all four. The item below asks for code 2,
    // so no edge matches.
    Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, 'JMBian', 'JMBian', ?, 2)",
        {std::to_string(m_comId), "1|1|1|1"});
    // The row was written straight to the database, so the manager's cache is dropped before the
    // column's parameters are looked up.
    CSLComponentManager::Instance()->ResetCache();
    CCalEntity* bare = Column();
    // Ties the column to the component that the row was inserted for; without the id its edge
    // codes would not be found.
    bare->SetComID(m_comId);
    const Values v = Run(bare, Item(bare, 20102, "m2", Text("粉刷做法", "2")), 1098);
    EXPECT_EQ(v.result, 1);
    // The plus sign belongs to the fixed term and stays in place even when no face term comes
    // before it.
    EXPECT_EQ(v.formula, "+3.6*3");

    // No face over a height of 0 (the over-height start above the top): no
    // perimeter to write either.
    const Bag aboveTop = {{"粉刷做法", CPropVariant(std::string("2"))},
                          {"超高模板起算高度(mm)", CPropVariant(std::string("3500"))}};
    // The start at 3500 lies above the top at 3000. For this type the rule still answers 1,
    // whereas a column of type 202 fails in the same situation, as the next test shows.
    const Values none = Run(bare, Item(bare, 20102, "m2", aboveTop), 1009);
    EXPECT_EQ(none.result, 1);
    ExpectZeros(none, "no height");
}

// Two attributes move the lower end of what is measured. The floor's bottom at -500 makes the
// height 3500, but only on floor 1 and not for the body rule. The over-height start at 2400 leaves
// 3000 - 2400 = 600. The top stays at 3000 throughout.
TEST_F(PoleDispatchTest, FloorBottomAndOverHeightStart)
{
    const Bag lowest = Text("底层底标高(mm)", "-500");
    struct Case {
        const char* what;
        int ruleId;
        int floor;
        Bag attrs;
        std::string unit;
        int result;
        double volume, area, length;
        std::string formula;
        // Compared only against solids that exist. The case starting above the top has none, so
        // its 0 is just a filler.
        double low;  // lowest z of the item's solids
    };
    // The unit shapes the result as well. An item in m gets the height as its length and a formula
    // of the height alone, such as 600 and "0.6", and rule 1098 then leaves out its fixed
    // perimeter: the area stays at 9.6e6.
    const Case cases[] = {
        {"faces from the floor's bottom", 1008, 1, lowest, "m2", 1, 0, 1600.0 * 3500 * 2, 0, "1.6*3.5", -500},
        {"body keeps its own bottom", 1007, 1, lowest, "m3", 1, 4.8e8, 4 * 400.0 * 3000 + 2 * 160000.0, 3000,
         "0.16*3", 0},
        {"over-height part from the floor's bottom", 1104, 1, lowest, "m3", 1, 5.6e8,
         4 * 400.0 * 3500 + 2 * 160000.0, 0, "0.16*3.5", -500},
        {"other floors keep the column's bottom", 1008, 2, lowest, "m2", 1, 0, 9.6e6, 0, "1.6*3", 0},
        {"over-height formwork", 1009, 1, Text("超高模板起算高度(mm)", "2400"), "m2", 1, 0, 1600.0 * 600 * 2, 0,
         "1.6*0.6", 2400},
        {"over-height plaster", 1011, 2, Text("超高模板起算高度(mm)", "2400"), "m2", 1, 0, 1600.0 * 600 * 2, 0,
         "1.6*0.6", 2400},
        {"over-height formwork in m", 1009, 1, Text("超高模板起算高度(mm)", "2400"), "m", 1, 0, 1600.0 * 600 * 2,
         600, "0.6", 2400},
        {"over-height part", 1104, 1, Text("超高模板起算高度(mm)", "2400"), "m3", 1, 9.6e7,
         4 * 400.0 * 600 + 2 * 160000.0, 0, "0.16*0.6", 2400},
        {"faces in m", 1008, 1, {}, "m", 1, 0, 9.6e6, 3000, "3", 0},
        {"fixed perimeter not in m", 1098, 1, {}, "m", 1, 0, 9.6e6, 3000, "3", 0},
        {"start above the top: over-height part", 1104, 1, Text("超高模板起算高度(mm)", "3500"), "m3", 1, 0, 0, 0,
         "", 0},
    };
    for (const Case& c : cases) {
        CCalEntity* column = Column(ColumnBag(), 201, c.floor);
        CCalItem* item = Item(column, 20103, c.unit, c.attrs);
        const Values v = Run(column, item, c.ruleId);
        EXPECT_EQ(v.result, c.result) << c.what;
        EXPECT_NEAR(v.volume, c.volume, 1.0) << c.what;
        EXPECT_NEAR(v.area, c.area, 1.0) << c.what;
        EXPECT_NEAR(v.length, c.length, 1e-6) << c.what;
        EXPECT_EQ(v.formula, c.formula) << c.what;
        for (AcDbEntity* solid : item->GetCalSolid()) {
            const sftest::Body b = sftest::MeasuredInPlace(solid);
            EXPECT_NEAR(b.ext.minPoint().z, c.low, 1e-6) << c.what;
            // The upper end is checked too, so a part moved down as a whole would not pass for one
            // that was lengthened.
            EXPECT_NEAR(b.ext.maxPoint().z, 3000.0, 1e-6) << c.what;
        }
    }

    // A column set into walls whose over-height start lies above its top
    // gets no faces: the rule fails and hands nothing to the item.
    CCalEntity* set = Column(ColumnBag(), 202);
    // The same attribute and rule gave a result of 1 for type 201 above; only the column's type
    // differs here.
    CCalItem* item = Item(set, 20202, "m2", Text("超高模板起算高度(mm)", "3500"));
    const Values v = Run(set, item, 1009);
    EXPECT_EQ(v.result, 0);
    ExpectZeros(v, "above the top");
    EXPECT_TRUE(item->GetCalSolid().empty());
}

TEST_F(PoleDispatchTest, UnitedView)
{
    // The sides together are 4.8e6. One end is 160000, so a closed body has two of them and a body
    // without its top has one.
    const double sides = 4 * 400.0 * 3000, ends = 160000.0;
    struct Case {
        const char* what;
        int itemId;
        int ruleId;
        std::string unit;
        std::string kind;
        double volume, area;
    };
    // For the plain faces, 1600 x 2999.97 + 160000 = 4959952 is doubled to 9919904. The cap kind
    // keeps both ends and the full sides: 2 x (4.8e6 + 320000) = 1.024e7. The cases in m3 count
    // each surface once.
    const Case cases[] = {
        {"volume", 20101, 1113, "m3", "20101", 4.8e8, sides + 2 * ends},
        // Faces count both sides; the top and 0.03 of every side go.
        {"faces", 20102, 1113, "m2", "20101", 0, 2 * (sides * (3000 - 0.03) / 3000 + ends)},
        {"faces of a cap kind keep the top", 20502, 1113, "m2", "20501", 0, 2 * (sides + 2 * ends)},
        {"1114 on an item ending in 2", 20502, 1114, "m3", "20503", 4.8e8, sides + 2 * ends},
    };
    for (const Case& c : cases) {
        CCalEntity* column = Column(ColumnBag(Square(400), c.kind), 205);
        auto* view = new CModelView();
        // Two halves that unite into the 400 x 400 x 3000 body.
        view->AddSolid(Box(-200, -200, 0, 400, 400, 1500));
        // The halves touch at z = 1500. Measured separately, they would count that section twice
        // and give 5.44e6 instead of 5.12e6, so the area shows whether they were really united.
        view->AddSolid(Box(-200, -200, 1500, 400, 400, 1500));
        column->SetModelView(view);
        CCalItem* item = Item(column, c.itemId, c.unit);
        const Values v = Run(column, item, c.ruleId);
        EXPECT_EQ(v.result, 1) << c.what;
        EXPECT_NEAR(v.volume, c.volume, 1.0) << c.what;
        EXPECT_NEAR(v.area, c.area, 1.0) << c.what;
        EXPECT_EQ(v.formula, "") << c.what;
        ASSERT_EQ(item->GetCalSolid().size(), 1u) << c.what;
        // The item gets a single united solid, yet both halves must still be in the view: uniting
        // has to work on copies, or other users of the view would find it emptied.
        EXPECT_EQ(view->GetSolidEntity().size(), 2u) << c.what;  // the view keeps its own solids
    }

    // No solids: no values; 1114 on another item is the cap plaster.
    CCalEntity* empty = Column(ColumnBag(), 205);
    // The view exists but holds nothing, which is a different case from a column without a view.
    empty->SetModelView(new CModelView());
    ExpectZeros(Run(empty, Item(empty, 20102, "m2"), 1113), "no solids");
    CCalEntity* cap = Column(ColumnBag(), 205);
    auto* view = new CModelView();
    view->AddSolid(Box(-200, -200, 0, 400, 400, 3000));
    cap->SetModelView(view);
    CCalItem* item = Item(cap, 20501, "m3");
    const Values v = Run(cap, item, 1114);
    EXPECT_EQ(v.result, 1);
    // The whole body would give 400 x 400 x 3000 = 4.8e8, as rule 1114 does for the item ending in
    // 2. A different volume shows that this item took the other branch.
    EXPECT_NE(v.volume, 4.8e8);
}

// A slab whose cut prism is everything above 2000 for either side asked.
class LevelSlabView : public CModelViewBoard {
public:
    // Both getters return the same prism, so one table of expected values serves the sloped and
    // the spiral slab. The lower level and the last argument have no influence.
    AcDbEntity* GetPrismCutByTopFace(double low, double high, int) override { return Above(low, high); }
    AcDbEntity* GetPrismCutBySpiralBoard(double low, double high, int) override { return Above(low, high); }

private:
    // The box starts at z = 2000 and is high - 2000 tall, so high must lie above 2000. Asked up to
    // 3000 it is 1000 tall, and at 2000 x 2000 in plan it covers the whole section.
    static AcDbEntity* Above(double, double high) { return Box(-1000, -1000, 2000, 2000, 2000, high - 2000); }
};

TEST_F(PoleDispatchTest, SlabsCutAfterTheUncutMeasure)
{
    struct Case {
        const char* what;
        int kind;
        const char* choice;
    };
    const Case slabs[] = {{"sloped slab", 1, "与斜现浇板相交时计算部位"}, {"spiral slab", 4, "与螺旋板相交时计算部位"}};
    struct Rule {
        int ruleId;
        std::string unit;
        double volume, area, length;
        std::string formula;
    };
    // The length and the face term come from the uncut column: 2000 of its
    // 3000 are left.
    const Rule rules[] = {
        {1007, "m3", 3.2e8, 4 * 400.0 * 2000 + 2 * 160000.0, 2000, "0.16*2"},
        {1008, "m2", 0, 1600.0 * 2000 * 2, 0, "1.6*2"},
        {1008, "m", 0, 1600.0 * 2000 * 2, 2000, "2"},
    };
    for (const Case& c : slabs) {
        for (const Rule& r : rules) {
            const std::string what = std::string(c.what) + " " + std::to_string(r.ruleId) + " " + r.unit;
            Bag bag = ColumnBag();
            // The column's range of 0 to 3000 encloses the slab's 2000 to 2100, so the two meet in
            // height.
            bag.emplace_back("MostHighBG", CPropVariant(3000.0));
            bag.emplace_back("MostLowBG", CPropVariant(0.0));
            CCalEntity* column = Column(bag);
            CCalEntity* slab = Keep(Entity(401, {{"BANTYPE", CPropVariant(c.kind)},
                                                 {"MostHighBG", CPropVariant(2100.0)},
                                                 {"MostLowBG", CPropVariant(2000.0)},
                                                 {"TOPBG", CPropVariant(2100.0)},
                                                 {"DOWNBG", CPropVariant(2000.0)}}));
            slab->SetModelView(new LevelSlabView());
            // The slab is entered among the column's related entities under its own id, which
            // links it to the column for the rule.
            column->GetRelEntityMap()->emplace(slab->GetAcdbID(), slab);
            // Only the attribute that belongs to the slab's kind is set. The item id stays 20101
            // for the face rules too; the rule id decides what is measured.
            CCalItem* item = Item(column, 20101, r.unit, Text(c.choice, "1"));
            const Values v = Run(column, item, r.ruleId);
            EXPECT_EQ(v.result, 1) << what;
            EXPECT_NEAR(v.volume, r.volume, 1.0) << what;
            EXPECT_NEAR(v.area, r.area, 1.0) << what;
            EXPECT_NEAR(v.length, r.length, 1e-6) << what;
            EXPECT_EQ(v.formula, r.formula) << what;
        }
    }
}

// The rule-table deductions against a wall through the column.
class PoleTableDeductionTest : public PoleDispatchTest {
protected:
    // Entry 4 of the table serves rule 3004 and lists type 302, the wall. There is no entry 5,
    // which leaves rule 3005 undescribed for the last test.
    void SetUp() override
    {
        PoleDispatchTest::SetUp();
        m_rules.emplace("[KouJ]\r\nTYPE4=扣墙\r\nComType4=302\r\n");
    }
    void TearDown() override
    {
        // The rule text is released before the base fixture is taken down, the reverse of the
        // order in SetUp.
        m_rules.reset();
        PoleDispatchTest::TearDown();
    }
    // The column with a wall y -100..100 along x through it.
    CCalEntity* WalledColumn(int type)
    {
        // The column comes first because Neighbour takes no column argument and relies on the
        // fixture's current state.
        CCalEntity* column = Column(ColumnBag(), type);
        Neighbour(302, {}, {Box(-1000, -100, 0, 2000, 200, 3000)});
        return column;
    }

    // Optional, so that the scope can begin after the base SetUp and end before the base TearDown
    // instead of living as long as the fixture.
    std::optional<sfrules::RuleDescScope> m_rules;
};

TEST_F(PoleTableDeductionTest, FacesLoseTheWall)
{
    // The faces x = -200 and x = 200 lose 200 x 3000 each (both sides).
    const double removed = 2 * 200.0 * 3000 * 2;
    for (int type : {201, 205}) {
        CCalEntity* column = WalledColumn(type);
        CCalItem* item = Item(column, type * 100 + 2, "m2");
        // Rule 1008 has to run first: it puts the four faces into the item, and rule 3004 cuts
        // those same solids.
        ASSERT_EQ(Run(column, item, 1008).result, 1);
        const Values v = Run(column, item, 3004);
        EXPECT_EQ(v.result, 1) << type;
        EXPECT_NEAR(v.area, removed, 1.0) << type;
        EXPECT_EQ(v.length, 0.0) << type;
        double left = 0;
        for (AcDbEntity* face : item->GetCalSolid()) left += sftest::MeasuredInPlace(face).area;
        // 9.6e6 - 2.4e6 = 7.2e6 must remain, so the reported area and the faces actually cut
        // agree.
        EXPECT_NEAR(left, 9.6e6 - removed, 1.0) << type;
    }
}

// The removed length is the first result's length times the share of its area that goes. The wall
// takes 2.4e6 counted on both sides, which is 1.2e6 on one side; 1.2e6 / 4.8e6 x 3000 = 750.
TEST_F(PoleTableDeductionTest, LengthInMetreItemsFollowsTheFirstResult)
{
    struct Case {
        const char* what;
        double volume, area, length;  // the first result, its area as the item keeps it
        double expected;
    };
    const Case cases[] = {
        // Faces 4.8 m2 kept over 3000: a quarter of their area goes.
        {"after a face rule", 0, 4.8e6, 3000, 750},
        {"after a body rule", 4.8e8, 0, 3000, 0},  // no volume removed from faces
        {"after a result without area", 0, 0, 3000, 0},
    };
    for (const Case& c : cases) {
        CCalEntity* column = WalledColumn(201);
        CCalItem* item = Item(column, 20102, "m");
        ASSERT_EQ(Run(column, item, 1008).result, 1);
        // Run hands its values back without adding them to the item's results, so the first result
        // is entered by hand. That also lets each case choose values that differ from what rule
        // 1008 measured.
        auto* first = new CCalItem::CCalItemResult();
        first->m_nRuleID = 1008;
        first->m_dVolume = c.volume;
        first->m_dArea = c.area;
        first->m_dLength = c.length;
        item->GetCalItemResultArr()->push_back(first);
        const Values v = Run(column, item, 3004);
        EXPECT_EQ(v.result, 1) << c.what;
        // The same in all cases: the earlier result affects only the length, not what is cut from
        // the faces.
        EXPECT_NEAR(v.area, 2.4e6, 1.0) << c.what;
        EXPECT_NEAR(v.length, c.expected, 1e-6) << c.what;
        EXPECT_EQ(v.formula, "") << c.what;
    }
    // No earlier result: no length.
    CCalEntity* column = WalledColumn(201);
    CCalItem* item = Item(column, 20102, "m");
    ASSERT_EQ(Run(column, item, 1008).result, 1);
    EXPECT_EQ(Run(column, item, 3004).length, 0.0);
}

TEST_F(PoleTableDeductionTest, EmptySlotIsPassedOverAndUndescribedRuleStops)
{
    CCalEntity* column = WalledColumn(201);
    CCalItem* item = Item(column, 20102, "m2");
    ASSERT_EQ(Run(column, item, 1008).result, 1);
    // The failed rule must leave the faces untouched, since the run of rule 3004 below still
    // expects to remove the full area from them.
    EXPECT_EQ(Run(column, item, 3005).result, 0);  // no types for the rule
    // A face an earlier rule emptied: the faces after it still lose the
    // wall, 200 x 3000 of each of x = -200 and x = 200, both sides.
    item->GetCalSolidSlots().insert(item->GetCalSolidSlots().begin(), nullptr);
    const Values v = Run(column, item, 3004);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2 * 200.0 * 3000 * 2, 1.0);
    ASSERT_EQ(item->GetCalSolid().size(), 5u);  // the empty slot keeps its place
    EXPECT_EQ(item->GetCalSolid()[0], nullptr);
}

}  // namespace
}  // namespace sfpoledispatchtest
