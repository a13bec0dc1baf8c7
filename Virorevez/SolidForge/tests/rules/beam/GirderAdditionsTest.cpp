// The end additions of beams: the end formwork plates (2020), the cushion's
// end formwork (2021) and the brick-mould walls across the ends (2028).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuantCore/CalItem.h"
#include "GirderFixture.h"

namespace girderadditionstest {
namespace {

using sfgirderfixture::Bag;

// Item attributes are passed as text, even numbers such as "-1", whereas the beam's own bag holds
// typed numbers and points.
CPropVariant Text(const std::string& text) { return CPropVariant(text); }

// Supplies one straight beam whose ends can be switched on separately, so each test can derive its
// volumes from the same 400 x 600 section.
class GirderAdditionsTest : public sfgirderfixture::GirderTest {
protected:
    // A foundation beam (104) 400 x 600 standing on z 0 along x from 0 to
    // 6000, its junction flags and extended families as given.
    CCalEntity* Beam(int start, int end, int floor = 1)
    {
        // The drawn and extended keys describe the same axis and section, so no extension enters
        // the expected volumes. The two iNeedMoBan flags decide which ends get an addition.
        CCalEntity* e = Add(104, {{"HasNewPolyLine", CPropVariant(1)},
                                  {"iNeedMoBanStart", CPropVariant(start)},
                                  {"iNeedMoBanEnd", CPropVariant(end)},
                                  {"path", sfgirderfixture::Path(0, 0, 6000, 0)},
                                  {"ExtendSolidPath", sfgirderfixture::Path(0, 0, 6000, 0)},
                                  {"ExtendSolidJMPath", sfgirderfixture::Section(400, 0, 600)},
                                  {"startpoint", CPropVariant(AcGePoint3d(0, 0, 0))},
                                  {"endpoint", CPropVariant(AcGePoint3d(6000, 0, 0))},
                                  {"ExtendDCStartpoint", CPropVariant(AcGePoint3d(0, 0, 0))},
                                  {"ExtendDCEndpoint", CPropVariant(AcGePoint3d(6000, 0, 0))},
                                  {"ExtendDCMoBanStartpoint", CPropVariant(AcGePoint3d(0, 0, 0))},
                                  {"ExtendDCMoBanEndpoint", CPropVariant(AcGePoint3d(6000, 0, 0))},
                                  {"ExtendDCMoBanJMLeftPoint", CPropVariant(AcGePoint2d(0, 200))},
                                  {"ExtendDCMoBanJMRightPoint", CPropVariant(AcGePoint2d(0, -200))},
                                  {"JMLeftPoint", CPropVariant(AcGePoint2d(0, 200))},
                                  {"JMRightPoint", CPropVariant(AcGePoint2d(0, -200))},
                                  {"JMDir", CPropVariant(AcGeVector3d(1, 0, 0))},
                                  {"JMDirEnd", CPropVariant(AcGeVector3d(1, 0, 0))},
                                  {"JMHeight", CPropVariant(600.0)}});
        // The floor decides whether an elevation can be found; one test passes 7 to have none.
        e->SetFloorID(floor);
        return e;
    }
};

TEST_F(GirderAdditionsTest, EndFormworkPlatesAtTheEndsThatNeedThem)
{
    // One plate is 400 x 600 x 0.03 = 7200 mm3, so two flagged ends give 14400.
    struct Case {
        int start, end;
        double volume;
    } cases[] = {{1, 1, 2 * 400.0 * 600 * 0.03}, {1, 0, 400.0 * 600 * 0.03}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.end));
        CCalEntity* beam = Beam(c.start, c.end);
        CCalItem* item = Item(beam, 10402, "m2");
        const auto v = Run(beam, item, 1002020);
        // Having no end to cover is still a success: the case 0,0 expects result 1 with volume 0
        // and no solid.
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.volume, 1e-3);
        // The plates of both ends are one solid.
        EXPECT_EQ(item->GetCalSolid().size(), c.volume > 0 ? 1u : 0u);
        EXPECT_NEAR(TotalVolume(item->GetCalSolid()), c.volume, 1e-3);
    }
}

TEST_F(GirderAdditionsTest, AFoundationBeamsHaunchCutsTheStartPlateKeepingWhatLiesBelow)
{
    // The face through the start raised by 300 and the haunch point at the
    // section's top: the start plate keeps its lower 300.
    CCalEntity* beam = Beam(1, 0);
    // The haunch keys are added to the finished beam. Mode 1 concerns the start only, which is
    // also the only end flagged, so the cut plate is the whole result.
    CPropVariants* bag = beam->GetPropW()->GetProps();
    bag->AddValue("XTFS", CPropVariant(1));
    bag->AddValue("LeftXTheight", CPropVariant(300.0));
    bag->AddValue("LeftXTpoint", CPropVariant(AcGePoint3d(500, 0, -999)));
    CCalItem* item = Item(beam, 10402, "m2");
    const auto v = Run(beam, item, 1002020);
    EXPECT_EQ(v.result, 1);
    // The haunch face climbs from 300 to 600 over 500, so across the 0.03 plate it shifts by only
    // 0.018. That changes the 3600 mm3 by about 0.1, well within the tolerance of 1.
    EXPECT_NEAR(v.volume, 400.0 * 300 * 0.03, 1);
}

TEST_F(GirderAdditionsTest, BrickMouldEndWallsTakeHeightAndThicknessByUnit)
{
    // The unit picks the wall's shape. In m2 it is a 0.03 sheet, 400 + 0.06 wide. In m3 it has its
    // real thickness and passes the beam by that much on each side: 400 + 2 x 240 = 880.
    struct Case {
        const char* what;
        const char* unit;
        // The height and thickness keys are accepted in two spellings. A height of -1 stands for
        // the section height, but a missing height counts as 0 and builds nothing.
        Bag attrs;
        int result;
        double volume;
    } cases[] = {
        {"height -1: the section height; m2: 0.03 whatever the thickness", "m2",
         {{"砖胎膜高度(mm)", Text("-1")}, {"砖胎膜厚度(mm)", Text("240")}}, 1, 400.06 * 0.03 * 600},
        {"m3 240 thick, 500 high, second spelling", "m3",
         {{"砖胎模高度(mm)", Text("500")}, {"砖胎模厚度(mm)", Text("240")}}, 1, 880.0 * 240 * 500},
        // No wall of no height or no thickness can be built.
        {"neither height key: 0 high", "m2", {}, 0, 0},
        {"m3 without thickness: 0 thick", "m3", {{"砖胎膜高度(mm)", Text("500")}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the start is flagged, so the expected volumes are those of a single wall.
        CCalEntity* beam = Beam(1, 0);
        CCalItem* item = Item(beam, 10407, c.unit, c.attrs);
        const auto v = Run(beam, item, 1002028);
        EXPECT_EQ(v.result, c.result);
        EXPECT_NEAR(v.volume, c.volume, 1e-2);
    }
}

TEST_F(GirderAdditionsTest, WithoutFloorElevationOnlyTheCushionEndsPassWhenNothingIsNeeded)
{
    struct Case {
        int rule, start;
        int result;
    } cases[] = {{2020, 0, 0}, {2028, 0, 0}, {2021, 0, 1}, {2021, 1, 0}};
    // With no elevation, rules 2020 and 2028 give 0 even though no end is flagged. Rule 2021 gives
    // 1 in that state and fails only once the start needs formwork.
    for (const Case& c : cases) {
        // The trace number joins both inputs: rule 2021 with start 1 shows as 20211.
        SCOPED_TRACE(c.rule * 10 + c.start);
        CCalEntity* beam = Beam(c.start, 0, 7);
        CCalItem* item = Item(beam, 10404, "m2",
                              {{"垫层外伸宽度(mm)", Text("100")}, {"垫层厚度(mm)", Text("100")}});
        EXPECT_EQ(Run(beam, item, 1000000 + c.rule).result, c.result);
    }
}

TEST_F(GirderAdditionsTest, EndFormworkWithoutSectionOrPathBuildsNoPlate)
{
    for (const char* key : {"ExtendSolidJMPath", "ExtendSolidPath"}) {
        SCOPED_TRACE(key);
        // A new beam for each key keeps the removals apart, so each pass lacks exactly one input.
        // Both ends are flagged, so the result 0 comes from the missing key and not from having
        // nothing to do.
        CCalEntity* beam = Beam(1, 1);
        beam->GetPropW()->GetProps()->Remove(key);
        CCalItem* item = Item(beam, 10402, "m2");
        const auto v = Run(beam, item, 1002020);
        EXPECT_EQ(v.result, 0);
        EXPECT_EQ(v.volume, 0.0);
        EXPECT_TRUE(item->GetCalSolid().empty());
    }
}

TEST_F(GirderAdditionsTest, CushionEndFormworkIsTheCushionSectionAtBothEnds)
{
    CCalEntity* beam = Beam(1, 1);
    CCalItem* item = Item(beam, 10404, "m2", {{"垫层外伸宽度(mm)", Text("100")}, {"垫层厚度(mm)", Text("100")}});
    const auto v = Run(beam, item, 1002021);
    EXPECT_EQ(v.result, 1);
    // The cushion is 400 + 2 x 100 + 0.06 = 600.06 wide and 100 thick, so two sheets of 0.03 give
    // 3600.36 mm3.
    EXPECT_NEAR(v.volume, 2 * 600.06 * 100 * 0.03, 1e-3);
    // The sheets stay two separate solids, unlike the end plates of rule 2020, which are joined
    // into one.
    EXPECT_EQ(item->GetCalSolid().size(), 2u);
}

}  // namespace
}  // namespace girderadditionstest
