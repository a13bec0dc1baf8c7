// The door and window rule object on openings in walls: its dispatch, the
// per-rule formulas and the frame and threshold deduction of rule 3042.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DoorRuleFixture.h"
#include "Host/AcDbExtents.h"
#include "PartOps/CPropException.h"
#include "QuantCore/CalItem.h"
#include "SolidMaker/EntityFactory.h"

namespace sfdoorrulestest {
namespace {

using namespace sfdoortest;

class DoorRulesTest : public DoorRuleTest {
protected:
    // A door 900 x 2100 whose bottom edge is the first.
    int Door() { return Opening(601, 900, 2100, "2|1|1|1"); }
    static Bag With(Bag bag, const std::string& key, const CPropVariant& value)
    {
        bag.emplace_back(key, value);
        return bag;
    }
    static Bag Polyline(double height)
    {
        (void)height;
        return {{"DWHTYPE", CPropVariant(2)},
                {"PTBASE", CPropVariant(AcGePoint3d(0, 0, 0))},
                {"BOTTOMBG", CPropVariant(0.0)},
                {"POLYCENT", CPropVariant(sftest::Polyline({{0, 0, 0}, {3000, 0, 0}}, false).get())}};
    }
};

TEST_F(DoorRulesTest, DispatchAndMissingInputs)
{
    const int door = Door();
    // A sill board never reads "DWHTYPE": a rule it does not know writes
    // nothing.
    CCalEntity* sill = Make(608, Component(608, {}), {});
    EXPECT_EQ(Run(sill, Item(sill, 60801, "m3"), 3012).result, 1);
    // Without "DWHTYPE" the item is told why.
    CCalEntity* bare = Make(601, door, {{"BOTTOMBG", CPropVariant(0.0)}});
    try {
        Run(bare, Item(bare, 60101, "m2"), 1062);
        ADD_FAILURE() << "no exception";
    } catch (const CPropException& ex) {
        std::string text;
        ex.GetErrorMessage(text);
        EXPECT_EQ(text, "门窗二维属性为空,DWHTYPE");
        EXPECT_EQ(ex.GetCode(), 0u);
    }
    // Without the height attribute: 0, nothing measured.
    CCalEntity* noWidth = Make(601, Component(601, {{"Length", "900"}}), StraightBag());
    EXPECT_EQ(Run(noWidth, Item(noWidth, 60101, "m2"), 1029).result, 0);
    // 3042 over an item without bodies, by its full id: zeros, done.
    CCalEntity* e = Make(601, door, StraightBag());
    const sfrules::RuleValues none = Run(e, ItemWithRules(e, 60101, "m2", {}, {3042}), 6003042);
    EXPECT_EQ(none.result, 1);
    sfrules::ExpectNoValues(none, "no bodies");
    // An opening (607) takes the wall path: its section face, 900 x 2100
    // measured on both sides.
    CCalEntity* hole = Make(607, door, StraightBag());
    const sfrules::RuleValues face = Run(hole, Item(hole, 60701, "m2"), 1029);
    EXPECT_EQ(face.result, 1);
    EXPECT_NEAR(face.area, 2 * 900.0 * 2100, 1e-3);
    // A section direction without a horizontal part places nothing: no
    // body, rather than one squashed flat and measured as 0.
    for (const AcGeVector3d& dir : {AcGeVector3d(0, 0, 0), AcGeVector3d(0, 0, 1)}) {
        Bag bag = StraightBag();
        bag[2].second = CPropVariant(dir);
        CCalEntity* flat = Make(601, door, bag);
        CCalItem* item = ItemWithRules(flat, 60101, "m2", {}, {1029, 3042});
        EXPECT_EQ(Run(flat, item, 1029).result, 0);
        EXPECT_TRUE(item->GetCalSolid().empty());
        item->AddCalSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 10, 10, 10));
        EXPECT_EQ(Run(flat, item, 3042).result, 0);
    }
    // Without its bottom elevation the opening cannot be placed: no body.
    Bag noBottom = StraightBag();
    noBottom.pop_back();
    CCalEntity* unplaced = Make(601, door, noBottom);
    CCalItem* unplacedItem = Item(unplaced, 60101, "m2");
    EXPECT_EQ(Run(unplaced, unplacedItem, 1029).result, 0);
    EXPECT_TRUE(unplacedItem->GetCalSolid().empty());
    // A slanted wall whose tilt runs along the wall has no section plane.
    Bag along = StraightBag();
    along.push_back({"n_nIsXQiang", CPropVariant(1)});
    along.push_back({"vctDir", CPropVariant(AcGeVector3d(1, 0, 0))});
    along.push_back({"PTBEGIN", CPropVariant(AcGePoint3d(-2000, 0, 0))});
    along.push_back({"PTEND", CPropVariant(AcGePoint3d(2000, 0, 0))});
    CCalEntity* flatTilt = Make(601, door, along);
    CCalItem* flatTiltItem = Item(flatTilt, 60101, "m2");
    EXPECT_EQ(Run(flatTilt, flatTiltItem, 1029).result, 0);
    EXPECT_TRUE(flatTiltItem->GetCalSolid().empty());
    // Bay windows take their own route: a rule they do not measure leaves
    // the values as reset.
    CCalEntity* bay = Make(604, door, StraightBag());
    const sfrules::RuleValues other = Run(bay, Item(bay, 60401, "m2"), 1062);
    EXPECT_EQ(other.result, 1);
    sfrules::ExpectNoValues(other, "bay window, rule 1062");
}

TEST_F(DoorRulesTest, FormulasBySizeAndPerimeter)
{
    const int door = Door();
    const int allBottom = Opening(601, 900, 2100, "2");
    struct Case {
        const char* what;
        int comId;
        Bag bag;
        int rule;
        const char* unit;
        Bag attrs;
        double area;  // -1: the body's, not checked
        double length;
        const char* formula;
    };
    const Bag withDepth = With(With(StraightBag(), "bksd", CPropVariant("200")), "ldgd", CPropVariant("0"));
    // P = 2 x (0.9 + 2.1) = 6 m, the bottom edge 0.9 m.
    const Case cases[] = {
        {"reveal from the floor", door, withDepth, 1086, "m2", {}, 2040000, 0, "(6-0.9)*0.2"},
        {"reveal above the floor",
         door,
         With(With(StraightBag(), "bksd", CPropVariant("200")), "ldgd", CPropVariant("900")),
         1086,
         "m2",
         {},
         2400000,
         0,
         "6*0.2"},
        {"reveal without depth", door, StraightBag(), 1086, "m2", {}, 0, 0, "(6-0.9)*0"},
        {"frame length", door, StraightBag(), 1061, "m", {}, -1, 5100, "6-0.9"},
        {"one kind for every edge: B = P", allBottom, StraightBag(), 1063, "m2",
         {{"门窗内侧计算粉刷宽度(mm)", CPropVariant("100")}}, 0, 0, "(6-6)*0.1"},
        {"outer plaster with the bottom", door, StraightBag(), 1069, "m2",
         {{"门窗外侧计算粉刷宽度(mm)", CPropVariant("50")}}, 600000, 0, "6*0.05"},
        // 2 x (2100 + 3000) - 3000.
        {"polyline frame length", door, Polyline(2100), 1061, "m", {}, -1, 7200, "10.2-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Make(601, c.comId, c.bag);
        const sfrules::RuleValues v = Run(e, Item(e, 60103, c.unit, c.attrs), c.rule);
        EXPECT_EQ(v.result, 1);
        if (c.area >= 0) {
            EXPECT_NEAR(v.area, c.area, 1e-3);
        }
        EXPECT_NEAR(v.length, c.length, 1e-6);
        EXPECT_EQ(v.formula, c.formula);
    }
}

TEST_F(DoorRulesTest, SectionPerimeterByEdgeKinds)
{
    // A 900 x 2100 section: P 6000; kinds and multipliers past the int
    // range are refused like a list that does not split.
    struct Case {
        const char* what;
        const char* kinds;
        const char* multiplier;
        int result;
        double perimeter, bottom;
    } cases[] = {
        {"bottom edge first", "2|1|1|1", "", 1, 6000, 900},
        {"blank list", " ", "", 0, 0, 0},
        {"kind past the int range", "4294967298|1|1|1", "", 0, 0, 0},
        {"multiplier past the int range", "2|1|1|1", "3e9", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<CQNVectorEntityInfo_JM>> s;
        s.push_back(Rectangle(-450, 450, 2100));
        s.back()->SetDTBL(c.multiplier);
        const int comId =
            Component(601, {{"Length", "900"}, {"Width", "2100"}, {"JMBian", c.kinds}}, std::move(s));
        double P = -1, B = -1;
        EXPECT_EQ(m_rule.GetSectionPerimeter(comId, P, B), c.result);
        EXPECT_NEAR(P, c.perimeter, 1e-6);
        EXPECT_NEAR(B, c.bottom, 1e-6);
    }
}

TEST_F(DoorRulesTest, SillAndAttachmentBodies)
{
    const int door = Door();
    CCalEntity* e = Make(601, door, StraightBag());
    const Bag sill = {{"窗台计算长度(mm)", CPropVariant("1500")},
                      {"窗台计算宽度(mm)", CPropVariant("200")},
                      {"窗台计算厚度(mm)", CPropVariant("50")}};
    const sfrules::RuleValues box = Run(e, Item(e, 60203, "m3", sill), 1070);
    EXPECT_NEAR(box.volume, 1.5e7, 1);
    EXPECT_EQ(box.formula, "1.5*0.2*0.05");
    // "m2": the face 1500 x 200, both sides measured.
    const sfrules::RuleValues face = Run(e, Item(e, 60204, "m2", sill), 1070);
    EXPECT_NEAR(face.area, 2 * 1500.0 * 200, 1e-3);
    EXPECT_EQ(face.formula, "1.5*0.2");
    // 1062 of a straight opening needs the attachment height.
    CCalItem* bare = Item(e, 60101, "m2");
    EXPECT_EQ(Run(e, bare, 1062).result, 0);
    EXPECT_TRUE(bare->GetCalSolid().empty());
}

// The attachment face (1062), the sill (1070) and the clear box of the
// frame deduction lie over the opening's section, whether its section is
// drawn about the base point or from it (as the sample catalogue's are).
TEST_F(DoorRulesTest, AttachmentFaceSillAndClearBoxLieOverTheSection)
{
    const auto along = [](AcDbEntity* body, double& lo, double& hi) {
        AcDbExtents box;
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->getGeomExtents(box), Acad::eOk);
        lo = box.minPoint().x;
        hi = box.maxPoint().x;
    };
    for (const double from : {-500.0, 0.0}) {
        SCOPED_TRACE(from);
        std::vector<std::unique_ptr<CQNVectorEntityInfo_JM>> s;
        s.push_back(Rectangle(from, from + 1000, 2000));
        const int door = Component(601, {{"Length", "1000"}, {"Width", "2000"}, {"JMBian", "2|1|1|1"}}, std::move(s));
        CCalEntity* e = Make(601, door, StraightBag());
        CCalItem* section = Item(e, 60103, "m2");
        ASSERT_EQ(Run(e, section, 1029).result, 1);
        double lo = 0, hi = 0;
        along(section->GetCalSolid().at(0), lo, hi);
        EXPECT_NEAR(hi - lo, 1000, 1e-6);
        const Bag attrs = {{"附件高度(mm)", CPropVariant("0")},
                           {"门窗框扣减宽度(mm)", CPropVariant("50")},
                           {"窗台计算长度(mm)", CPropVariant("1000")},
                           {"窗台计算宽度(mm)", CPropVariant("200")},
                           {"窗台计算厚度(mm)", CPropVariant("50")}};
        for (const int rule : {1062, 1070}) {
            SCOPED_TRACE(rule);
            CCalItem* item = ItemWithRules(e, 60101, "m3", attrs, {rule});
            ASSERT_EQ(Run(e, item, rule).result, 1);
            double l = 0, h = 0;
            along(item->GetCalSolid().at(0), l, h);
            EXPECT_NEAR(l, lo, 1e-6);
            EXPECT_NEAR(h, hi, 1e-6);
        }
        // The clear box keeps the face but the frame's 50 at either end (no
        // threshold gap; the box reaches above the head).
        CCalItem* framed = ItemWithRules(e, 60101, "m2", attrs, {1062, 3042});
        ASSERT_EQ(Run(e, framed, 1062).result, 1);
        const sfrules::RuleValues v = Run(e, framed, 3042);
        EXPECT_EQ(v.result, 1);
        // 2e6 - 900 x 2000, doubled.
        EXPECT_NEAR(v.area, 2 * (2e6 - 900.0 * 2000), 1.0);
    }
}

TEST_F(DoorRulesTest, FrameAndThresholdLeaveTheClearPart)
{
    const int door = Opening(601, 1000, 2000, "2|1|1|1");
    const int window = Opening(602, 1000, 2000, "1|1|1|1");
    struct Case {
        const char* what;
        int type, comId;
        const char* frame;
        const char* gap;
        const char* attachment;  // null: measured by the section (1029)
        double area, length;
    };
    // The 1062 face 1000 x (2000 + A); the clear box keeps x within 450 and
    // z from s to 2000 + 300 - f.
    const Case cases[] = {
        // 2e6 - 900 x 1980 = 218,000, doubled.
        {"door, box", 601, door, "50", "20", "0", 436000, 900},
        // 2.4e6 - 900 x 2230 = 393,000: the top beyond 2250 counts as removed.
        {"door, box, attachment 400", 601, door, "50", "20", "400", 786000, 900},
        // 2e6 - 900 x 1900 = 290,000; perimeters 6000 - 5600 - 2 x 50.
        {"window, section", 602, window, "50", "20", nullptr, 580000, 300},
        {"no frame", 601, door, "0", "0", nullptr, 0, 0},
        // A frame as wide as the opening: nothing is clear.
        {"frame takes the width", 601, door, "500", "0", "0", 4000000, 0},
        // Wider than half the opening: still no clear width, not a negative
        // one.
        {"frame wider than the box", 601, door, "600", "0", "0", 4000000, 0},
        // The moved outline vanishes: the whole face 1000 x 2000 goes, and
        // the clear outline has no length: 6000 - 0 - 2 x 500.
        {"frame takes the section", 601, door, "500", "0", nullptr, 4000000, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Make(c.type, c.comId, StraightBag());
        Bag attrs = {{"门窗框扣减宽度(mm)", CPropVariant(c.frame)}, {"门槛缝扣减高度(mm)", CPropVariant(c.gap)}};
        if (c.attachment) attrs.emplace_back("附件高度(mm)", CPropVariant(c.attachment));
        const int base = c.attachment ? 1062 : 1029;
        CCalItem* item = ItemWithRules(e, 60101, "m2", attrs, {base, 3042});
        ASSERT_EQ(Run(e, item, base).result, 1);
        const sfrules::RuleValues v = Run(e, item, 3042);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, c.area, 1.0);
        EXPECT_NEAR(v.length, c.length, 1e-6);
        // A body the frame empties leaves its slot empty; a second run
        // passes it by.
        EXPECT_EQ(Run(e, item, 3042).result, 1);
    }
    // Every body of the item loses its frame, not only the last one.
    CCalEntity* e = Make(602, window, StraightBag());
    CCalItem* item = ItemWithRules(e, 60101, "m2", {{"门窗框扣减宽度(mm)", CPropVariant("50")}}, {1029, 3042});
    ASSERT_EQ(Run(e, item, 1029).result, 1);
    ASSERT_EQ(Run(e, item, 1029).result, 1);
    const sfrules::RuleValues both = Run(e, item, 3042);
    EXPECT_NEAR(both.area, 2 * 580000.0, 2.0);
    EXPECT_NEAR(both.length, 2 * 300.0, 1e-6);
    // A door's kinds must reach every section edge (the item catches the
    // error); a window's frame reads none.
    for (const int type : {601, 602}) {
        SCOPED_TRACE(type);
        CCalEntity* one = Make(type, Opening(type, 1000, 2000, "1"), StraightBag());
        CCalItem* frame = ItemWithRules(one, 60101, "m2", {{"门窗框扣减宽度(mm)", CPropVariant("50")}}, {1029, 3042});
        ASSERT_EQ(Run(one, frame, 1029).result, 1);
        if (type == 601) {
            EXPECT_THROW(Run(one, frame, 3042), std::out_of_range);
        } else {
            EXPECT_EQ(Run(one, frame, 3042).result, 1);
        }
    }
}

TEST_F(DoorRulesTest, PolylineOpeningIsDeductedAlongItsPath)
{
    // Measured by its section rule, not 1062: the frame still follows the
    // polyline. The face 3000 x 2100 along x, from the base 0 up.
    const int door = Component(601, {{"Width", "2100"}});
    CCalEntity* e = Make(601, door, Polyline(2100));
    struct Case {
        const char* what;
        const char* frame;
        const char* gap;
        double area, length;
    };
    const Case cases[] = {
        // The clear face 2900 long from z 20 to 2050: 6.3e6 - 2900 x 2030 =
        // 413,000, doubled; length 4f + 2s.
        {"frame and gap", "50", "20", 826000, 240},
        // Frame and gap take the whole height (2100 - 1000 - 1100 = 0): no
        // clear face, the face goes whole; length 4 x 1100 + 2 x 1000.
        {"no height left", "1100", "1000", 2 * 3000.0 * 2100, 6400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalItem* item = ItemWithRules(
            e, 60101, "m2", {{"门窗框扣减宽度(mm)", CPropVariant(c.frame)}, {"门槛缝扣减高度(mm)", CPropVariant(c.gap)}},
            {1029, 3042});
        ASSERT_EQ(Run(e, item, 1029).result, 1);
        const sfrules::RuleValues v = Run(e, item, 3042);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, c.area, 1.0);
        EXPECT_NEAR(v.length, c.length, 1e-6);
    }
    // Along an arc the frame follows the arc: the clear face is the arc
    // shortened by 50 at each end, from 20 up to 2050.
    {
        const double theta = 4 * std::atan(0.5), radius = 1500 / std::sin(theta / 2), arc = radius * theta;
        Bag bag = Polyline(2100);
        bag[3].second = CPropVariant(sftest::Polyline({{0, 0, 0.5}, {3000, 0, 0}}, false).get());
        CCalEntity* curved = Make(601, door, bag);
        CCalItem* item = ItemWithRules(
            curved, 60101, "m2", {{"门窗框扣减宽度(mm)", CPropVariant("50")}, {"门槛缝扣减高度(mm)", CPropVariant("20")}},
            {1029, 3042});
        ASSERT_EQ(Run(curved, item, 1029).result, 1);
        EXPECT_NEAR(Run(curved, item, 3042).area, (arc * 2100 - (arc - 100) * 2030) * 2, 50.0);
    }
    // The face of 1062 reaches 400 above the opening; the clear face keeps
    // it up to 2500 - 50 whichever placement kind and wherever 1062 stands
    // in the item's list: 7.5e6 - 2900 x 2430 = 453,000, doubled.
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        Bag bag = Polyline(2100);
        bag[0].second = CPropVariant(kind);
        CCalEntity* raised = Make(601, door, bag);
        CCalItem* item = ItemWithRules(raised, 60101, "m2",
                                       {{"门窗框扣减宽度(mm)", CPropVariant("50")},
                                        {"门槛缝扣减高度(mm)", CPropVariant("20")},
                                        {"附件高度(mm)", CPropVariant("400")}},
                                       {1071, 1062, 3042});
        ASSERT_EQ(Run(raised, item, 1062).result, 1);
        EXPECT_NEAR(Run(raised, item, 3042).area, 906000, 1.0);
    }
}

}  // namespace
}  // namespace sfdoorrulestest
