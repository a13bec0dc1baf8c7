// Ceilings and roofs: the rules measured as nothing, the flat and sloped
// finish bodies, the upturn of a roof along its outline's edges and the slab
// openings cut out of the item's solids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PartOps/CPropException.h"
#include "QuantCore/ProjectCal.h"
#include "BagEdit.h"
#include "FinishRuleFixture.h"

namespace sfceilingtest {
namespace {

using namespace sffinishfixture;

// A sloped finish over 4000 x 5000 rising along x from 2800 to 3800.
Bag Sloped()
{
    return With(Flat(0, 0, 4000, 5000), {{"b_Type", CPropVariant(1)},
                                         {"Pt_Pt1", CPropVariant(AcGePoint3d(0, 0, 2800))},
                                         {"Pt_Pt2", CPropVariant(AcGePoint3d(4000, 0, 3800))},
                                         {"Pt_Pt3", CPropVariant(AcGePoint3d(0, 5000, 2800))},
                                         {"Pt_TopMost", CPropVariant(AcGePoint3d(4000, 0, 3800))},
                                         {"Pt_BotMost", CPropVariant(AcGePoint3d(0, 0, 2800))}});
}

class CeilingRulesTest : public FinishRuleTest {
protected:
    CCalEntity* Ceiling(const Bag& bag, int type = 710) { return Add(type, bag, {0, 0, 4000, 5000}); }
};

TEST_F(CeilingRulesTest, FlatAndSlopedBodies)
{
    struct Case {
        const char* what;
        Bag bag;
        int rule;
        const char* unit;
        Bag attrs;
        double volume, area, length;
    } cases[] = {
        // A face at 2800: 4000 x 5000 both sides.
        {"a face", Flat(0, 0, 4000, 5000, 2800), 1087, "m2", {}, 0, 4e7, 0},
        {"a slab 20 thick", Flat(0, 0, 4000, 5000, 2800), 1087, "m3", Text("厚度(mm)", "20"), 4e8, 0, 0},
        {"thickness 1 is a face", Flat(0, 0, 4000, 5000, 2800), 1087, "m3", Text("厚度(mm)", "1"), 0, 4e7, 0},
        // At elevation 0 a thickness of -20 counts as 20; elsewhere a face.
        {"-20 at 0", Flat(0, 0, 4000, 5000, 0), 1087, "m3", Text("厚度(mm)", "-20"), 4e8, 0, 0},
        {"-20 at 2800", Flat(0, 0, 4000, 5000, 2800), 1087, "m3", Text("厚度(mm)", "-20"), 0, 4e7, 0},
        // The perimeter for "m".
        {"a length", Flat(0, 0, 4000, 5000, 2800), 1090, "m", {}, 0, 4e7, 18000},
        // 1089 measures a sloped finish flat at its lowest point.
        {"1089 on a sloped finish", Sloped(), 1089, "m2", {}, 0, 4e7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        const Values v =
            ExpectMeasure(Ceiling(c.bag), 71001, c.unit, c.attrs, c.rule, {c.volume, c.area, "", 1.0, 5.0});
        EXPECT_NEAR(v.length, c.length, 1e-6);
    }
    // The sloped face under 1087 lies on its plane, 5000 x 4123.1 both
    // sides, whole: no strip along its lowest edge is left out.
    Fresh();
    CCalEntity* sloped = Ceiling(Sloped());
    const double slant = std::hypot(4000.0, 1000.0);
    EXPECT_NEAR(Run(sloped, Item(sloped, 71001, "m2"), 1087).area, slant * 5000 * 2, 10.0);
}

TEST_F(CeilingRulesTest, RulesMeasuredAsNothingAndNoBody)
{
    CCalEntity* e = Ceiling(Flat(0, 0, 4000, 5000, 2800));
    CCalItem* item = Item(e, 71001, "m2");
    for (int rule : {1088, 1115, 2001, 3002}) {
        const Values v = Run(e, item, rule);
        EXPECT_EQ(v.result, 1);
        sfrules::ExpectNoValues(v, std::to_string(rule));
    }
    EXPECT_TRUE(item->GetCalSolid().empty());
    // A sloped finish without plane points, or a form other than 0 and 1.
    Bag noPlane = Sloped();
    for (const char* key : {"Pt_Pt1", "Pt_Pt2", "Pt_Pt3"}) sftest::DropValue(noPlane, key);
    Bag otherForm = Flat(0, 0, 4000, 5000, 2800);
    sftest::SetValue(otherForm, "b_Type", CPropVariant(2));
    for (const Bag& bag : {noPlane, otherForm}) {
        CCalEntity* none = Ceiling(bag);
        CCalItem* empty = Item(none, 71001, "m2");
        const Values v = Run(none, empty, 1087);
        EXPECT_EQ(v.result, 0);
        sfrules::ExpectNoValues(v, "no body");
        EXPECT_TRUE(empty->GetCalSolid().empty());
    }
}

TEST_F(CeilingRulesTest, RoofUpturnAlongItsEdges)
{
    auto heights = [](std::initializer_list<double> h) { return CPropVariant(AcGeDoubleArray(h)); };
    struct Case {
        const char* what;
        int type, itemId;
        CPropVariant heights;
        const char* unit;
        Bag attrs;
        double volume, area;
        std::string formula;
    } cases[] = {
        // Faces on the two 5000 edges, 300 high: U = 2 x 5000 x 300 x 2.
        {"heights 0, 300, 0, 300", 711, 71102, heights({0, 300, 0, 300}), "m2", {}, 0, 4.6e7, "20+起卷3"},
        // U / 2 x 20 more volume: 4e8 + 6e7.
        {"a slab 20 thick", 711, 71102, heights({0, 300, 0, 300}), "m3", Text("厚度(mm)", "20"), 4.6e8, 0,
         "0.4+起卷0.06"},
        // No thickness: a face and no upturn volume (never a negative one).
        {"m3 without a thickness", 711, 71102, heights({0, 300, 0, 300}), "m3", {}, 0, 0, "0+起卷0"},
        {"three heights", 711, 71102, heights({300, 300, 300}), "m2", {}, 0, 4e7, ""},
        {"another roof item", 711, 71101, heights({0, 300, 0, 300}), "m2", {}, 0, 4e7, ""},
        {"a ceiling", 710, 71002, heights({0, 300, 0, 300}), "m2", {}, 0, 4e7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* e = Ceiling(With(Flat(0, 0, 4000, 5000, 2800), {{"dArr_dQjArr", c.heights}}), c.type);
        CProjectCal::Instance()->ClearErrorIogInfo();
        ExpectMeasure(e, c.itemId, c.unit, c.attrs, 1087, {c.volume, c.area, c.formula, 10.0, 10.0});
        // Only the volume that cannot be known is noted.
        const std::vector<std::string>& lines = CProjectCal::Instance()->GetErrorIogInfo();
        const bool unknown = std::string(c.unit) == "m3" && c.attrs.empty();
        ASSERT_EQ(lines.size(), unknown ? 1u : 0u);
        if (unknown) {
            EXPECT_NE(lines[0].find("CalItemID:71102 AlgRuleID:1087 Bz:厚度(mm)缺失"), std::string::npos) << lines[0];
        }
    }
    CProjectCal::Instance()->ClearErrorIogInfo();
}

TEST_F(CeilingRulesTest, StairsUnderACeilingOrRoofAreCutOut)
{
    // A stair 1000 x 3000 standing from 0 up through the finish: its
    // footprint leaves a flat ceiling, a sloped one (rising 1 in 4, so
    // its share is longer) and a roof alike, both sides.
    const double flat = 1000 * 3000 * 2.0;
    struct Case {
        const char* what;
        int type;
        Bag bag;
        double area;
    } cases[] = {
        {"a flat ceiling", 710, Flat(0, 0, 4000, 5000, 2800), flat},
        {"a sloped ceiling", 710, Sloped(), flat * std::sqrt(1 + 1 / 16.0)},
        {"a roof", 711, Flat(0, 0, 4000, 5000, 2800), flat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* e = Ceiling(c.bag, c.type);
        Block(403, 1000, 1000, 2000, 4000, 0, 4000);
        CCalItem* item = Built(e, c.type * 100 + 1, "m2");
        const double before = AreaOf(item->GetCalSolid().front());
        const Values v = Run(e, item, 3035);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, c.area, 1.0);
        EXPECT_NEAR(AreaOf(item->GetCalSolid().front()), before - v.area, 1.0);
    }
}

TEST_F(CeilingRulesTest, SlabOpeningsOver300000)
{
    auto hole = [](double x0, double y0, double x1, double y1) { return Plan(x0, y0, x1, y1); };
    struct Case {
        const char* what;
        Bag holes;
        int bases;  // base runs: solids in the item
        double area;
    } cases[] = {
        // 500 x 600 = 300000 is kept; 500 x 600.00002 is cut (both sides).
        {"at and over the limit",
         {{"BDNUM", CPropVariant(2)}, {"BDPOLY0", hole(100, 100, 600, 700)},
          {"BDPOLY1", hole(1000, 1000, 1500, 1600.00002)}},
         1, 300000.01 * 2},
        // Opening 1 missing: 0 and 2 are cut, 1e6 each.
        {"a missing outline",
         {{"BDNUM", CPropVariant(3)}, {"BDPOLY0", hole(100, 100, 1100, 1100)},
          {"BDPOLY2", hole(2000, 2000, 3000, 3000)}},
         1, 4e6},
        // Both solids of the item lose the opening.
        {"two solids", {{"BDNUM", CPropVariant(1)}, {"BDPOLY0", hole(100, 100, 1100, 1100)}}, 2, 4e6},
        {"no openings", {{"BDNUM", CPropVariant(0)}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* e = Ceiling(With(Flat(0, 0, 4000, 5000, 2800), c.holes));
        CCalItem* item = Item(e, 71001, "m2");
        for (int k = 0; k < c.bases; ++k) ASSERT_EQ(Run(e, item, 1087).result, 1);
        const Values v = Run(e, item, 3036);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, c.area, 0.1);
        EXPECT_EQ(v.volume, 0.0);
    }
}

TEST_F(CeilingRulesTest, AFailedOpeningCutKeepsTheItemsSolid)
{
    // A calculation "solid" that is no body makes the opening's cut fail:
    // the rule throws and the item still holds its own solid, which it
    // frees once.
    CCalEntity* e = Ceiling(With(Flat(0, 0, 4000, 5000, 2800),
                                 {{"BDNUM", CPropVariant(1)}, {"BDPOLY0", Plan(100, 100, 1100, 1100)}}), 711);
    CCalItem* item = Item(e, 71101, "m2");
    AcDbEntity* own = sftest::Rect(0, 0, 10, 10).release();
    item->AddCalSolid(own);
    EXPECT_THROW(Run(e, item, 3036), CPropException);
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    EXPECT_EQ(item->GetCalSolid().front(), own);
    EXPECT_NE(dynamic_cast<AcDbPolyline*>(own), nullptr);
}

TEST_F(CeilingRulesTest, BeamsAlongACommonWall)
{
    // A ceiling slab 20 thick at 2800 over 4000 x 5000; a wall along its
    // edge y = 0 (plan y -120..120, up to 2800), its side y = 120 inside the
    // finish; a beam over the wall from y = -120 to `side`, 2400..2810,
    // 10 into the slab: removing it takes 4000 x side x 10.
    sfrules::RuleDescScope rules("[KouJ]\nTYPE31=扣梁\nComType31=101\nTYPE32=扣梁\nComType32=101\n");
    struct Case {
        const char* what;
        double side;         // the beam's side in the finish
        double degrees;      // the beam axis against the wall's
        double arcOffset;    // both arcs (bulge 0.1), the beam's centre moved in y
        bool common;         // the wall related to the beam
        bool by3031, by3032;
        double finishTop = 5000;  // the finish's far edge in y
        bool wallInTwo = false;   // the wall's view holds a second solid beyond the finish
    } cases[] = {
        {"a wall side 20 from the beam side", 140, 0, -1, true, false, true},
        {"40 from it", 160, 0, -1, true, true, false},
        {"at 4 degrees", 140, 4, -1, true, false, true},
        {"at 6 degrees", 140, 6, -1, true, false, false},
        {"arcs 1.5 apart", 140, 0, 1.5, true, false, true},
        {"arcs 2.5 apart", 140, 0, 2.5, true, false, false},
        {"no common wall", 140, 0, -1, false, false, false},
        // No side of the beam in the finish (y 0..130): the distance is 0;
        // 4000 x 130 x 10 taken.
        {"no beam side in the finish", 140, 0, -1, true, false, true, 130},
        {"a wall of two solids", 140, 0, -1, true, false, true, 5000, true},
    };
    for (const Case& c : cases) {
        for (int rule : {3031, 3032}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(rule));
            Fresh();
            m_drawn = true;
            CCalEntity* e = Add(710, Flat(0, 0, 4000, c.finishTop, 2800), {0, 0, 4000, c.finishTop});
            const bool arc = c.arcOffset >= 0;
            const double bulge = arc ? 0.1 : 0.0;
            CCalEntity* wall = Block(302, 0, -120, 4000, 120, 0, 2800,
                                     {{"Pt_StartPtOfZx", CPropVariant(AcGePoint3d(0, 0, 0))},
                                      {"Pt_EndPtOfZx", CPropVariant(AcGePoint3d(4000, 0, 0))},
                                      {"d_ZxBugle", CPropVariant(bulge)}});
            if (c.wallInTwo) wall->GetModelView()->AddSolid(sftest::Box(4000, -120, 0, 500, 240, 2800));
            const double a = c.degrees * M_PI / 180, dy = arc ? c.arcOffset : 0.0;
            CCalEntity* beam = Block(101, 0, -120, 4000, c.side, 2400, 2810,
                                     {{"startpoint", CPropVariant(AcGePoint3d(0, dy, 0))},
                                      {"endpoint", CPropVariant(AcGePoint3d(4000 * std::cos(a), 4000 * std::sin(a) + dy, 0))},
                                      {"Bulge", CPropVariant(bulge)}});
            if (!c.common) {
                beam->GetRelEntityMap()->erase(wall->GetAcdbID());
                wall->GetRelEntityMap()->erase(beam->GetAcdbID());
            }
            CCalItem* item = Built(e, 71003, "m3", Text("厚度(mm)", "20"));
            const bool deducted = rule == 3031 ? c.by3031 : c.by3032;
            const Values v = Run(e, item, rule);
            EXPECT_EQ(v.result, 1);
            EXPECT_NEAR(v.volume, deducted ? 4000 * std::min(c.side, c.finishTop) * 10 : 0.0, 1.0);
        }
    }
}

TEST_F(CeilingRulesTest, BeamsAlongACommonWallOnlyFromTheFirstSolid)
{
    sfrules::RuleDescScope rules("[KouJ]\nTYPE32=扣梁\nComType32=101\n");
    m_drawn = true;
    CCalEntity* e = Ceiling(Flat(0, 0, 4000, 5000, 2800));
    Block(302, 0, -120, 4000, 120, 0, 2800,
          {{"Pt_StartPtOfZx", CPropVariant(AcGePoint3d(0, 0, 0))},
           {"Pt_EndPtOfZx", CPropVariant(AcGePoint3d(4000, 0, 0))}});
    Block(101, 0, -120, 4000, 140, 2400, 2810,
          {{"startpoint", CPropVariant(AcGePoint3d(0, 0, 0))}, {"endpoint", CPropVariant(AcGePoint3d(4000, 0, 0))}});
    CCalItem* item = Built(e, 71003, "m3", Text("厚度(mm)", "20"));
    ASSERT_EQ(Run(e, item, 1087).result, 1);
    ASSERT_EQ(item->GetCalSolid().size(), 2u);
    const Values v = Run(e, item, 3032);
    EXPECT_NEAR(v.volume, 4000 * 140 * 10.0, 1.0);
    // The second solid keeps its 4000 x 5000 x 20; the first lost the beam.
    EXPECT_NEAR(sftest::Volume(item->GetCalSolid()[0]), 4e8 - 5.6e6, 1.0);
    EXPECT_NEAR(sftest::Volume(item->GetCalSolid()[1]), 4e8, 1.0);
    // Without any solid: 0 and 0, result 1.
    CCalItem* empty = Item(e, 71001, "m2");
    const Values none = Run(e, empty, 3032);
    EXPECT_EQ(none.result, 1);
    EXPECT_EQ(none.volume, 0.0);
    EXPECT_EQ(none.area, 0.0);
}

TEST(BeamSideCodesTest, WhereTheSidesLieAgainstTheWall)
{
    // A wall 240 wide; (x, y) the distances of a wall point to the beam's
    // left and right side lines.
    struct Case {
        const char* what;
        double x, y, beam;
        int left, right;
    } cases[] = {
        {"a beam of 240 on the wall", 120, 120, 240, 2, 4},
        {"a beam of 340 centred (overhangs 50)", 170, 170, 340, 3, 3},
        {"10 and 40 beyond the faces", 130, 160, 290, 3, 3},
        {"a face on the wall's, 30 beyond the other", 120, 150, 270, 2, 3},
        {"narrower, within", 50, 50, 100, 1, 5},
        // The wall point beyond the left line: the beam to its right.
        {"within, right side on the face", 20, 120, 100, 1, 4},
        {"left within, right outside", 20, 320, 300, 1, 3},
        {"beside, touching", 120, 420, 300, 1, 2},
        {"wholly beside", 150, 450, 300, 1, 1},
        // Beyond the right line: the beam to its left.
        {"left side on the face, right within", 120, 20, 100, 2, 5},
        {"left outside, right within", 320, 20, 300, 3, 5},
        {"beside on the other side, touching", 420, 120, 300, 4, 5},
        {"wholly beside on the other side", 450, 150, 300, 5, 5},
    };
    CCalAlgMethodDecorate rule;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same point as the first pair and as the second.
        int c1 = 0, c2 = 0, c3 = 0, c4 = 0;
        rule.GetLiangPosOnWall(c.x, c.y, c.x, c.y, 240, c.beam, c1, c2, c3, c4);
        EXPECT_EQ(c1, c.left);
        EXPECT_EQ(c2, c.right);
        EXPECT_EQ(c3, c.left);
        EXPECT_EQ(c4, c.right);
    }
}

}  // namespace
}  // namespace sfceilingtest
