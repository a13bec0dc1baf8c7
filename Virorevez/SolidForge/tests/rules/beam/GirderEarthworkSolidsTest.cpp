// The earthwork quantities of a foundation beam through the beam rules: the
// cushion and its formwork, the excavation and its ground-water split, the
// shoring, the brick mould and the tamping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Host/AcDbExtents.h"
#include "QuantCore/CalItem.h"
#include "GirderFixture.h"

namespace girderearthworksolidstest {
namespace {

using sfvalues::Bag;

CPropVariant Text(const std::string& text) { return CPropVariant(text); }

Bag Cushion(double extend, double thick)
{
    // A single layer at position 0, so its thickness is the whole cushion depth.
    return {{"垫层相对位置", Text("0")},
            {"垫层外伸宽度(mm)", Text(std::to_string(extend))},
            {"垫层厚度(mm)", Text(std::to_string(thick))}};
}

class GirderEarthworkSolidsTest : public sfgirderfixture::GirderTest {
protected:
    // A foundation beam (104) 400 wide and 600 high standing on z 0 along
    // the x axis from 0 to 6000, its left side at y 200.
    CCalEntity* Beam()
    {
        // The expected figures below are built from these values: 400 for the width, 600 for the
        // height and 6000 for the length. The side points at y 200 and -200 have to agree with
        // JMWidth and the section, and both directions with the path.
        return Add(104, {{"HasNewPolyLine", CPropVariant(0)},
                         {"path", sfgirderfixture::Path(0, 0, 6000, 0)},
                         {"startpoint", CPropVariant(AcGePoint3d(0, 0, 0))},
                         {"endpoint", CPropVariant(AcGePoint3d(6000, 0, 0))},
                         {"JMLeftPoint", CPropVariant(AcGePoint2d(0, 200))},
                         {"JMRightPoint", CPropVariant(AcGePoint2d(0, -200))},
                         {"JMDir", CPropVariant(AcGeVector3d(1, 0, 0))},
                         {"JMDirEnd", CPropVariant(AcGeVector3d(1, 0, 0))},
                         {"JMPath", sfgirderfixture::Section(400, 0, 600)},
                         {"JMWidth", CPropVariant(400.0)},
                         {"JMHeight", CPropVariant(600.0)},
                         {"VectorID", Text("0")}});
    }
    static CCalItem* WithRule(CCalItem* item, int rule)
    {
        // The item holds the rule by its short number, while the tests call Run with the long
        // form, such as 1058 and 1001058.
        item->AddCalAlgRule(nullptr, rule);
        return item;
    }
    void ProjectInfo(const std::string& name, const std::string& value)
    {
        // The old row goes first, so that a case replaces the value of the case before it and a
        // name never has two rows.
        Sql("DELETE FROM ProjectInfo WHERE parmname = ?", {name});
        Sql("INSERT INTO ProjectInfo (parmname, disparmname, parmvalue) VALUES (?, ?, ?)", {name, name, value});
    }
    // Measures the solids left on the item, so a test can hold them against the volume the rule
    // reports.
    static double ItemVolume(CCalItem* item) { return TotalVolume(item->GetCalSolid()); }
};

TEST_F(GirderEarthworkSolidsTest, CushionIsItsSectionWidenedBy003ASideAlongThePath)
{
    // The width is 400 + 2 x (100 + 0.03) = 600.06. The formula is in metres and does not show the
    // 0.03: 0.6 x 0.1 = 0.06 for the section, times 6 for the length.
    struct Case {
        const char* what;
        double thick;
        int result;
        double volume;
        const char* formula;
    } cases[] = {
        {"600.06 x 100 x 6000", 100, 1, 600.06 * 100 * 6000, "0.06*6"},
        {"too thin for a section", 0.02, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* beam = Beam();
        CCalItem* item = WithRule(Item(beam, 10403, "m3", Cushion(100, c.thick)), 1058);
        const auto v = Run(beam, item, 1001058);
        EXPECT_EQ(v.result, c.result);
        // The extra 0.06 of width is worth 0.06 x 100 x 6000 = 36000, so a tolerance of 1 still
        // notices when it is lost.
        EXPECT_NEAR(v.volume, c.volume, 1);
        EXPECT_NEAR(ItemVolume(item), c.volume, 1);
        EXPECT_EQ(v.formula, c.formula);
    }
}

TEST_F(GirderEarthworkSolidsTest, CushionFormworkIsBothSideFacesUnited)
{
    CCalEntity* beam = Beam();
    CCalItem* item = WithRule(Item(beam, 10404, "m2", Cushion(100, 100)), 1058);
    const auto v = Run(beam, item, 1001058);
    ASSERT_EQ(v.result, 1);
    // Two faces 100 high and 6000 long, each counted on both sides.
    EXPECT_NEAR(v.area, 2 * 2 * 100 * 6000, 1);
    // The formula counts each face once, 0.1 x 2 x 6 = 1.2 square metres, half of the measured
    // area.
    EXPECT_EQ(v.formula, "0.1*2*6");
    // The two faces lie apart, yet they must end up as one entry on the item.
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
}

TEST_F(GirderEarthworkSolidsTest, ExcavationIsSplitAtTheGroundWaterOnlyWhenTheModeAsks)
{
    // The trench of the beam's width from its bottom (z 0) up to the
    // natural ground at 1000: 400 x 1000 x 6000.
    const double whole = 400.0 * 1000 * 6000;
    // The water level is in metres and the ground in millimetres: 0.4 lies at z 400, which leaves
    // 600 of the 1000 for the dry part and 400 for the wet one. A part that comes out empty is
    // still a result of 1 with no volume; only the missing level in mode 1 gives 0.
    struct Case {
        const char* what;
        const char* mode;
        const char* water;  // metres; null: the project has none
        const char* soil;
        int result;
        double volume;
    } cases[] = {
        {"mode 0 without a water level: whole", "0", nullptr, "0", 1, whole},
        {"mode 1 without a water level: no excavation", "1", nullptr, "0", 0, 0},
        {"dry, water between bottom and ground: the part above", "1", "0.4", "0", 1, whole * 0.6},
        {"wet, water between bottom and ground: the part below", "1", "0.4", "1", 1, whole * 0.4},
        {"dry, water above the ground: nothing", "1", "1.2", "0", 1, 0},
        {"wet, water below the bottom: nothing", "1", "-0.1", "1", 1, 0},
        {"dry, water below the bottom: whole", "1", "-0.1", "0", 1, whole},
    };
    ProjectInfo("ZRDPG", "1000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectInfo("DXSWMode", c.mode);
        // Removed before each case, so that a case without water does not find the level of
        // another one.
        Sql("DELETE FROM ProjectInfo WHERE parmname = 'DXSW'");
        if (c.water) ProjectInfo("DXSW", c.water);
        CCalEntity* beam = Beam();
        CCalItem* item = WithRule(Item(beam, 10405, "m3", {{"土壤性质", Text(c.soil)}}), 1021);
        const auto v = Run(beam, item, 1001021);
        EXPECT_EQ(v.result, c.result);
        EXPECT_NEAR(v.volume, c.volume, 10);
        EXPECT_NEAR(ItemVolume(item), c.volume, 10);
    }
}

TEST_F(GirderEarthworkSolidsTest, ShoringAddsTheCushionWidthWhateverTheMethod)
{
    // The shell stands beyond cushion width + work face: a 100 cushion with
    // a 300 work face stands where a 400 work face without cushion width
    // does, by either method, and 100 further out than the 300 work face
    // alone (its volume, walls of one height, does not show the width).
    ProjectInfo("ZRDPG", "1000");
    // The first three cases all come to 400 beyond the beam's side (100 + 300 twice, then 0 +
    // 400), the last to 300. The first two differ only in the method.
    struct Case {
        double cushionWidth, workFace;
        int method;
    } cases[] = {{100, 300, 0}, {100, 300, 1}, {0, 400, 0}, {0, 300, 1}};
    double outside[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        CCalEntity* beam = Beam();
        // Every case gets a cushion 100 thick, even with width 0, so the depth stays the same and
        // only the width can move the shell.
        WithRule(Item(beam, 10403, "m3", Cushion(c.cushionWidth, 100)), 1058);
        CCalItem* item = WithRule(Item(beam, 10406, "m3",
                                       {{"土方工作面宽度(mm)", Text(std::to_string(c.workFace))},
                                        {"工作面计算方法", Text(std::to_string(c.method))},
                                        {"厚度(mm)", Text("50")}}),
                                  1028);
        const auto v = Run(beam, item, 1001028);
        ASSERT_EQ(v.result, 1) << i;
        EXPECT_GT(v.volume, 0) << i;
        ASSERT_EQ(item->GetCalSolid().size(), 1u) << i;
        AcDbExtents box;
        ASSERT_EQ(item->GetCalSolid()[0]->getGeomExtents(box), Acad::eOk) << i;
        // The largest y is the outer face of the shell on the beam's left side.
        outside[i] = box.maxPoint().y;
    }
    // Cases are compared with each other and not with a fixed y, so the shell's own thickness
    // cancels out.
    EXPECT_NEAR(outside[0], outside[2], 0.01);
    EXPECT_NEAR(outside[1], outside[2], 0.01);
    EXPECT_NEAR(outside[2] - outside[3], 100, 0.01);
}

TEST_F(GirderEarthworkSolidsTest, BrickMouldPlatesTakeTheirThicknessByUnit)
{
    // A height of -1 gives the beam's full 600, a given one is used as it is. In m3 the plate is
    // 240 - 0.03 = 239.97 thick, while the formula shows the full 0.24. In m2 the formula has no
    // thickness at all: height x length x 2 sides.
    struct Case {
        const char* what;
        const char* unit;
        Bag attrs;
        double thick, height;
        const char* formula;
    } cases[] = {
        {"m2: 0.03 whatever the thickness", "m2",
         {{"砖胎膜高度(mm)", Text("-1")}, {"砖胎膜厚度(mm)", Text("240")}}, 0.03, 600, "0.6*6*2"},
        {"m3: the thickness less 0.03, second spelling", "m3",
         {{"砖胎模高度(mm)", Text("500")}, {"砖胎模厚度(mm)", Text("240")}}, 239.97, 500, "(0.5*0.24)*6*2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* beam = Beam();
        CCalItem* item = WithRule(Item(beam, 10407, c.unit, c.attrs), 1029);
        const auto v = Run(beam, item, 1001029);
        ASSERT_EQ(v.result, 1);
        // Two plates, one on each side: for m2 that is 2 x 0.03 x 600 x 6000 = 216000.
        EXPECT_NEAR(v.volume, 2 * c.thick * c.height * 6000, 1);
        EXPECT_NEAR(ItemVolume(item), 2 * c.thick * c.height * 6000, 1);
        EXPECT_EQ(v.formula, c.formula);
    }
}

TEST_F(GirderEarthworkSolidsTest, TampingUsesTheWorkFaceAloneByMethod0AndItsFormulaCountsTheCushion)
{
    CCalEntity* beam = Beam();
    // This cushion supplies both the 0.1 in the formula and the 100 by which the face lies below
    // the beam.
    WithRule(Item(beam, 10403, "m3", Cushion(100, 100)), 1058);
    CCalItem* item =
        WithRule(Item(beam, 10408, "m2", {{"土方工作面宽度(mm)", Text("300")}, {"工作面计算方法", Text("0")}}), 1030);
    const auto v = Run(beam, item, 1001030);
    ASSERT_EQ(v.result, 1);
    // 400 + 2 x 300 wide, both sides of the face.
    EXPECT_NEAR(v.area, 2 * 1000.0 * 6000, 1);
    // The formula's width is 0.4 + 0.8 = 1.2 metres, whereas the face measured above is 1.0 metre
    // wide, so area and formula have to be checked separately.
    EXPECT_EQ(v.formula, "(0.4+(0.1+0.3)*2)*6");
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    AcDbExtents box;
    CEntityFactory::Instance()->GetExtents(item->GetCalSolid()[0], box);
    EXPECT_NEAR(box.minPoint().z, -100, 1e-6);  // under the cushion
}

}  // namespace
}  // namespace girderearthworksolidstest
