// The foundation-beam earthwork parameters of the beam rules: the cushion's
// width and depth, a cushion layer's start section, the excavation
// parameters over the items of one id, the working face and the excavation
// heights written into the bag.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GirderFixture.h"

namespace girderearthworkhelperstest {
namespace {

using sfvalues::Bag;

// Widths, depths and slopes are handed over as text too, so the tests below also cover reading a
// number out of an attribute string.
CPropVariant Text(const std::string& text) { return CPropVariant(text); }

class GirderEarthworkHelpersTest : public sfgirderfixture::GirderTest {
protected:
    // A foundation beam whose cushion and cushion formwork families start at
    // z -500, 300 wide across the x axis (left side at +y).
    CCalEntity* Beam()
    {
        // The two families differ in x, z and width (sides at 150 against 100), so the corners a
        // test gets back show which family was read.
        return Add(104, {{"ExtendDCStartpoint", CPropVariant(AcGePoint3d(0, 0, -500))},
                         {"ExtendDCJMLeftPoint", CPropVariant(AcGePoint2d(0, 150))},
                         {"ExtendDCJMRightPoint", CPropVariant(AcGePoint2d(0, -150))},
                         {"ExtendDCMoBanStartpoint", CPropVariant(AcGePoint3d(1000, 0, -200))},
                         {"ExtendDCMoBanJMLeftPoint", CPropVariant(AcGePoint2d(1000, 100))},
                         {"ExtendDCMoBanJMRightPoint", CPropVariant(AcGePoint2d(1000, -100))}});
    }
    static Bag Layer(int position, double extend, double thick)
    {
        // std::to_string writes a double with six decimals, so 100 arrives as "100.000000" and the
        // thin layer's 0.02 as "0.020000".
        return {{"垫层相对位置", Text(std::to_string(position))},
                {"垫层外伸宽度(mm)", Text(std::to_string(extend))},
                {"垫层厚度(mm)", Text(std::to_string(thick))}};
    }
};

TEST_F(GirderEarthworkHelpersTest, CushionWidthAndDepthComeFromTheLastCushionItemsId)
{
    // In the second case position 0 gives 100 and position 1 the larger of 150 and 120, so the
    // depth is 100 + 150 = 250, while the width is the largest of 100, 80 and 60. In the third the
    // last cushion item is 10703, so the 10403 layer adds nothing to 40 and 50.
    struct Case {
        const char* what;
        std::vector<sfvalues::ItemCase> items;
        int result;
        double width, depth;
    } cases[] = {
        {"no cushion item", {{10405, Layer(0, 100, 100)}}, 0, 0, 0},
        {"layers at 0 and 1: widest, thickest per position summed",
         {{10403, Layer(0, 100, 100)}, {10403, Layer(1, 80, 150)}, {10403, Layer(1, 60, 120)}},
         1,
         100,
         250},
        {"the last cushion item's id counts", {{10403, Layer(0, 100, 100)}, {10703, Layer(0, 40, 50)}}, 1, 40, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new beam for each case, since the items of an earlier case would otherwise count in
        // the maximum and the sum.
        CCalEntity* beam = Beam();
        for (const auto& item : c.items) AddItem(*beam, item.id, item.attrs);
        // Starting at -1 proves that both outputs are set to 0 even when the result is 0.
        double width = -1, depth = -1;
        EXPECT_EQ(m_rule.GetDCWidthDepth(beam, width, depth), c.result);
        EXPECT_DOUBLE_EQ(width, c.width);
        EXPECT_DOUBLE_EQ(depth, c.depth);
    }
}

TEST_F(GirderEarthworkHelpersTest, StartSectionIsTheLayerWidenedBy003BeyondItsOutwardWidth)
{
    // The cushion half width is 150 + 100 + 0.03 = 250.03, that of the formwork 100 + 20 + 0.03 =
    // 120.03. The upper layer starts at -500 - 100 = -600, below the layer at position 0, and ends
    // 150 lower at -750.
    CCalEntity* beam = Beam();
    CCalItem* lower = Item(beam, 10403, "m3", Layer(0, 100, 100));
    CCalItem* upper = Item(beam, 10403, "m3", Layer(1, 100, 150));
    CCalItem* formwork = Item(beam, 10404, "m2", Layer(0, 20, 100));
    struct Case {
        const char* what;
        CCalItem* item;
        std::vector<AcGePoint3d> corners;
    } cases[] = {
        {"first layer from the start point down",
         lower,
         {{0, 250.03, -500}, {0, -250.03, -500}, {0, -250.03, -600}, {0, 250.03, -600}}},
        {"second layer under the first",
         upper,
         {{0, 250.03, -600}, {0, -250.03, -600}, {0, -250.03, -750}, {0, 250.03, -750}}},
        // The formwork family, widened by its own item; the layer below it
        // is that of its own id (none).
        {"cushion formwork",
         formwork,
         {{1000, 120.03, -200}, {1000, -120.03, -200}, {1000, -120.03, -300}, {1000, 120.03, -300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The array goes in with one foreign point, because the section is appended and not
        // assigned: four corners make five entries, and corner i is found at i + 1.
        AcGePoint3dArray corners{AcGePoint3d(9, 9, 9)};
        ASSERT_EQ(m_rule.GetDCStartSection(beam, c.item, corners), 1);
        ASSERT_EQ(corners.size(), 5u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i + 1].x, c.corners[i].x, 1e-9) << i;
            EXPECT_NEAR(corners[i + 1].y, c.corners[i].y, 1e-9) << i;
            EXPECT_NEAR(corners[i + 1].z, c.corners[i].z, 1e-9) << i;
        }
    }
}

TEST_F(GirderEarthworkHelpersTest, NoStartSectionForAThinLayerOrWithoutFloorElevation)
{
    CCalEntity* thin = Beam();
    // Only the thickness differs from a layer that works; 0.02 leaves no section, and the array
    // must then stay empty.
    CCalItem* item = Item(thin, 10403, "m3", Layer(0, 100, 0.02));
    AcGePoint3dArray corners;
    EXPECT_EQ(m_rule.GetDCStartSection(thin, item, corners), 0);
    EXPECT_TRUE(corners.empty());

    CCalEntity* elsewhere = Beam();
    // Floor 7 has no elevation to be found. The layer itself is a valid one, so the floor alone
    // causes the 0.
    elsewhere->SetFloorID(7);
    item = Item(elsewhere, 10403, "m3", Layer(0, 100, 100));
    EXPECT_EQ(m_rule.GetDCStartSection(elsewhere, item, corners), 0);
    EXPECT_TRUE(corners.empty());
}

TEST_F(GirderEarthworkHelpersTest, ExcavationParametersAreTheLargestOverTheItemsOfOneId)
{
    // Each parameter is gathered on its own, so one result can mix items: in the second case the
    // width 300 and the depth come from the first item, the slope 0.5 from the second. Depths
    // compare as numbers, since as strings "900" would beat "1200". Only a depth above 0 replaces
    // the natural ground text.
    struct Case {
        const char* what;
        std::vector<Bag> sameId;
        double workFace, slope;
        std::string depth;
        int pitTop;
    } cases[] = {
        {"nothing given", {{}}, 0, 0, "至自然地坪标高", 1},
        {"largest width and slope; a depth beats the natural ground",
         {{{"土方工作面宽度(mm)", Text("300")}, {"土方放坡系数", Text("0.33")}, {"挖土深度(mm)", Text("1500")}},
          {{"土方工作面宽度(mm)", Text("200")},
           {"土方放坡系数", Text("0.5")},
           {"挖土深度(mm)", Text("至自然地坪标高")}}},
         300,
         0.5,
         "1500",
         1},
        {"the deepest text wins; one pit top form 1 turns the cut off",
         {{{"挖土深度(mm)", Text("800")}, {"坑顶形式", Text("0")}},
          {{"挖土深度(mm)", Text("1200")}, {"坑顶形式", Text("1")}},
          {{"挖土深度(mm)", Text("900")}}},
         0,
         0,
         "1200",
         0},
        {"a depth of 0 or less is no depth",
         {{{"挖土深度(mm)", Text("0")}}, {{"挖土深度(mm)", Text("-5")}}},
         0,
         0,
         "至自然地坪标高",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* beam = Beam();
        CCalItem* first = nullptr;
        for (const Bag& attrs : c.sameId) {
            CCalItem* item = Item(beam, 10405, "m3", attrs);
            // Only the first item is passed in, yet the third case expects 1200 from the second
            // one, so the method has to look through the beam's items of the same id.
            if (!first) first = item;
        }
        // An item of another id is not consulted.
        Item(beam, 10406, "m3",
             {{"土方工作面宽度(mm)", Text("900")}, {"挖土深度(mm)", Text("5000")}, {"坑顶形式", Text("1")}});
        double workFace = -1, slope = -1;
        std::string depth;
        int pitTop = -1;
        EXPECT_EQ(m_rule.GetWTFParams(beam, first, workFace, slope, depth, pitTop), 1);
        EXPECT_DOUBLE_EQ(workFace, c.workFace);
        EXPECT_DOUBLE_EQ(slope, c.slope);
        EXPECT_EQ(depth, c.depth);
        EXPECT_EQ(pitTop, c.pitTop);
    }
}

TEST_F(GirderEarthworkHelpersTest, WorkingFaceTakesTheCushionWidthOnlyByMethod)
{
    // An absent method counts as "0" and leaves the work face at 300; "1" and "2" both add the
    // cushion width, 300 + 100 = 400.
    struct Case {
        const char* method;  // null: absent
        double expected;
    } cases[] = {{nullptr, 300}, {"0", 300}, {"1", 400}, {"2", 400}};
    CCalEntity* beam = Beam();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method ? c.method : "absent");
        Bag attrs;
        if (c.method) attrs.emplace_back("工作面计算方法", Text(c.method));
        CCalItem* item = Item(beam, 10408, "m2", attrs);
        EXPECT_DOUBLE_EQ(m_rule.AddWorkFaceByMethod(beam, item, 300, 100), c.expected);
    }
}

TEST_F(GirderEarthworkHelpersTest, OptionFlagIs0OnlyWhen1026ComesBeforeAny1027)
{
    // The rules are looked at in the order they were added: 1021 is passed over, then whichever of
    // 1026 and 1027 comes first decides. With neither of them the flag is 1.
    struct Case {
        std::vector<int> rules;
        int flag;
    } cases[] = {{{1021, 1026, 1027}, 0}, {{1027, 1026}, 1}, {{1021}, 1}, {{}, 1}};
    // The cases share one beam. The last two expect 1 although the first case's item with 1026 is
    // still there, so the flag depends on the passed item alone.
    CCalEntity* beam = Beam();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules.size());
        CCalItem* item = Item(beam, 10405, "m3");
        for (int rule : c.rules) item->AddCalAlgRule(nullptr, rule);
        EXPECT_EQ(m_rule.GetWTFOptionFlag(beam, item), c.flag);
    }
}

TEST_F(GirderEarthworkHelpersTest, ExcavationHeightsAreWrittenOnce)
{
    CComProp bag;
    // WTFHeight becomes -200 - 300 = -500, and JCHeight the distance from there up to -100, which
    // is 400.
    EXPECT_EQ(m_rule.SetWTFHeight(&bag, 300, -200, -100), 1);
    // This call would give 50 and 10. It still returns 1, but the values already in the bag stay.
    EXPECT_EQ(m_rule.SetWTFHeight(&bag, 0, 50, 60), 1);
    CPropVariant* v = nullptr;
    ASSERT_TRUE(bag.GetPropW("WTFHeight", v));
    EXPECT_DOUBLE_EQ(v->GetAsDouble(), -500);
    ASSERT_TRUE(bag.GetPropW("JCHeight", v));
    EXPECT_DOUBLE_EQ(v->GetAsDouble(), 400);
    // Without a bag there is nowhere to write, which is the case that returns 0.
    EXPECT_EQ(m_rule.SetWTFHeight(nullptr, 0, 1, 2), 0);
}

}  // namespace
}  // namespace girderearthworkhelperstest
