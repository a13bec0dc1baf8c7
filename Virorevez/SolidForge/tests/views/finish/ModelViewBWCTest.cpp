// Insulation layers: the band beside the base line between its elevations,
// its sloped top and bottom, and the related wall's trims where the layer
// follows the wall.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BuiltViewFixture.h"
#include "QuantCore/CalEntitesManager.h"
#include "SolidForge/ModelViewBWC.h"

namespace bwc_view_test {

using sfvalues::Bag;
using sftest::Body;

class InsulationViewTest : public sfbuilt::BuiltViewTest {
protected:
    void SetUp() override
    {
        BuiltViewTest::SetUp();
        Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (2, '2', '3000', 3000, '', 2)");
    }

    // A layer 1000 long on the x axis, 50 thick towards +y.
    static Bag Layer(double startTop, double endTop, double thickness = 50)
    {
        return {{"Pt_startPt", AcGePoint3d(0, 0, 0)},
                {"Pt_endPt", AcGePoint3d(1000, 0, 0)},
                {"vDir_Dir", AcGeVector3d(0, 1, 0)},
                {"d_dBugle", 0.0},
                {"hd", std::to_string(thickness)},
                {"d_dStartDingbg", startTop},
                {"d_dEndDingbg", endTop}};
    }

    // A wall entity in the floor's store whose top plane falls 100 along the
    // layer and whose bottom plane rises 100; the layer's bag names it.
    void RelateWall(Bag& layer)
    {
        auto* wall = Entity(304, {{"TopVector", AcGeVector3d(-0.1, 0, -1)}, {"DownVector", AcGeVector3d(-0.1, 0, 1)}})
                         .release();
        wall->SetAcdbID(AcDbObjectId().setFromOldId(77));
        ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(wall, 304), 1);
        layer.push_back({"id_RelateWall", wall->GetAcdbID()});
    }
};

TEST_F(InsulationViewTest, BandLiesBesideTheLineAndFollowsItsSlopedTop)
{
    const int comId = Component(712);
    ASSERT_EQ(Run<CModelViewBWC>(712, comId, Layer(3000, 3000)), 1);
    Body b = Only();
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 1000.0 * 50 * 3000, 10);
    sftest::ExpectExtents(b, {0, 0, 0}, {1000, 50, 3000}, 1e-3);

    // Built 3600 high and cut along (start, 3000) to (end, 3600).
    ASSERT_EQ(Run<CModelViewBWC>(712, comId, Layer(3000, 3600)), 1);
    b = Only();
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 1000.0 * 50 * 3300, 10);
    EXPECT_NEAR(b.ext.maxPoint().z, 3600, 1e-3);

    // A sloped bottom keeps the part above it.
    Bag bag = Layer(3000, 3000);
    bag.push_back({"d_dStartDibg", 0.0});
    bag.push_back({"d_dEndDibg", 600.0});
    ASSERT_EQ(Run<CModelViewBWC>(712, comId, bag), 1);
    b = Only();
    EXPECT_NEAR(b.volume, 1000.0 * 50 * 2700, 10);
}

TEST_F(InsulationViewTest, NoHeightOrThicknessGivesNothing)
{
    const int comId = Component(712);
    const struct Case {
        const char* what;
        Bag bag;
        int result;
    } cases[] = {
        {"no thickness", Layer(3000, 3000, 0), 0},
        {"no height", Layer(0, 0), 0},
        {"top below the bottom", Layer(-100, -100), 0},
        {"no top", {{"Pt_startPt", AcGePoint3d(0, 0, 0)}, {"Pt_endPt", AcGePoint3d(1000, 0, 0)},
                    {"vDir_Dir", AcGeVector3d(0, 1, 0)}, {"d_dBugle", 0.0}, {"hd", "50"}, {"d_dEndDingbg", 3000.0}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run<CModelViewBWC>(712, comId, c.bag), c.result);
        EXPECT_TRUE(Bodies().empty());
    }
    Bag same = Layer(3000, 3000);
    same[1].second = CPropVariant(AcGePoint3d(0, 0, 0));  // the end on the start
    EXPECT_EQ(Run<CModelViewBWC>(712, comId, same), 0);
}

TEST_F(InsulationViewTest, WallTrimsWhereTheAttributesFollowIt)
{
    const double full = 1000.0 * 50 * 3000;
    const double topTrim = 1000.0 * 100 / 2 * 50;  // the wedge under the wall's falling top
    const struct Case {
        const char* what;
        sfbuilt::Rows attrs;
        Bag flags;
        int floor;
        double volume;
    } cases[] = {
        {"top follows the wall", {{"jdbg", "$qzbwdingbg"}, {"dibg", "0"}}, {}, 2, full - topTrim},
        {"top of its own text", {{"jdbg", "3000"}, {"dibg", "0"}}, {}, 2, full},
        {"top of its own flag", {{"jdbg", "$qzbwdingbg"}, {"dibg", "0"}}, {{"b_bUseDingbgDataFromEnt", 1}}, 2, full},
        {"bottom follows the wall", {{"jdbg", "3000"}, {"dibg", "$qzbwdibg"}}, {}, 2, full - topTrim},
        {"bottom of its own flag", {{"jdbg", "3000"}, {"dibg", "$qzbwdibg"}}, {{"b_bUseDibgDataFromEnt", 1}}, 2, full},
        {"first floor: scdibg follows", {{"jdbg", "3000"}, {"scdibg", "$qzbwdibg"}}, {{"b_bUseDibgDataFromEnt", 1}}, 1,
         full - topTrim},
        {"first floor: dibg is not read", {{"jdbg", "3000"}, {"dibg", "$qzbwdibg"}}, {}, 1, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntitesManager::Release();
        Bag bag = Layer(3000, 3000);
        bag.insert(bag.end(), c.flags.begin(), c.flags.end());
        RelateWall(bag);
        const int comId = Component(712, {}, c.attrs, c.floor);
        ASSERT_EQ(Run<CModelViewBWC>(712, comId, bag), 1);
        const Body b = Only();
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 10);
    }
}

}  // namespace bwc_view_test
