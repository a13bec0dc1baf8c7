// Top and bottom elevations of foundations, slabs, beams, pits and walls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Host/AcDbPolyline.h"
#include "SolidForge/EntityModeBase.h"
#include "SolidForge/EntityModeBoard.h"
#include "SolidForge/EntityModeGrider.h"
#include "SolidForge/EntityModeSTJSJ.h"
#include "SolidForge/EntityModeWall.h"
#include "ValuesFixture.h"

namespace sfvalues {
namespace {

struct ElevationCase {
    const char* what;
    std::function<CEntityMode*()> make;
    int type;
    Bag props;
    std::vector<ItemCase> items;
    int rc;
    double top, bottom;
    bool hasBag = true;
    int floor = 1;
};

class ElevationTest : public ValuesTest {};

template <class T>
std::function<CEntityMode*()> ModeOf()
{
    return [] { return new T(); };
}

TEST_F(ElevationTest, EachKindAnswersItsTopAndBottom)
{
    const ElevationCase cases[] = {
        {"raft mode 0", ModeOf<CEntityModeBase>(), 507, {{"i_MTJMode", 0}, {"d_jdbg", -1500.0}, {"hd", "400"}}, {},
         1, -1100, -2300},
        {"raft by its points", ModeOf<CEntityModeBase>(), 507,
         {{"i_MTJMode", 1}, {"hd", "400"}, {"Pt_top", AcGePoint3d(0, 0, -500)}, {"Pt_Bottom", AcGePoint3d(0, 0, -900)}},
         {}, 1, -100, -1700},
        {"footing dug 1800 from its bottom", ModeOf<CEntityModeBase>(), 501, {{"d_jdbg", -1750.0}, {"JMHeight", 250.0}},
         {{50105, {{"挖土深度(mm)", "1800"}}}}, 1, -200, -2000},
        {"footing dug to natural ground", ModeOf<CEntityModeBase>(), 501, {{"d_jdbg", -1750.0}, {"JMHeight", 250.0}},
         {{50105, {{"挖土深度(mm)", "至自然地坪标高"}}}}, 1, -1500, -2000},
        {"footing: the first cushion item counts", ModeOf<CEntityModeBase>(), 501,
         {{"d_jdbg", -1750.0}, {"JMHeight", 250.0}},
         {{50103, {{"垫层厚度(mm)", "100"}}}, {50202, {{"垫层厚度(mm)", "300"}}}}, 1, -1500, -2100},
        {"footing: the thicker cushion set counts", ModeOf<CEntityModeBase>(), 501,
         {{"d_jdbg", -1750.0}, {"JMHeight", 250.0}},
         {{50104, {{"垫层厚度(mm)", "150"}}}, {50103, {{"垫层厚度(mm)", "100"}}}, {50203, {{"垫层厚度(mm)", "400"}}}}, 1,
         -1500, -2150},
        // A body "H" high on its bottom; a pile "H" long down from its top.
        {"505 without a height", ModeOf<CEntityModeBase>(), 505, {{"d_jdbg", -1500.0}}, {}, 1, -1500, -1500},
        {"508 on its bottom", ModeOf<CEntityModeBase>(), 508, {{"d_jdbg", -1500.0}, {"H", "600"}}, {}, 1, -900, -1500},
        {"509 footing with cushion and excavation", ModeOf<CEntityModeBase>(), 509,
         {{"d_jdbg", -1800.0}, {"H", "500"}},
         {{50903, {{"垫层厚度(mm)", "100"}}}, {50905, {{"挖土深度(mm)", "1600"}}}}, 1, -200, -1900},
        {"512 pier", ModeOf<CEntityModeBase>(), 512, {{"d_jdbg", -2500.0}, {"H", "800"}}, {}, 1, -1700, -2500},
        {"pile from its top", ModeOf<CEntityModeBase>(), 506,
         {{"d_jdbg", -13500.0}, {"d_dDingbg", -1500.0}, {"H", "12000"}}, {}, 1, -1500, -13500},
        {"pile reaching below its length", ModeOf<CEntityModeBase>(), 506,
         {{"d_jdbg", -14000.0}, {"d_dDingbg", -1500.0}, {"H", "12000"}}, {}, 1, -1500, -14000},
        {"pile topped by d_jdbg", ModeOf<CEntityModeBase>(), 506, {{"d_jdbg", -1500.0}, {"H", "12000"}}, {}, 1, -1500,
         -13500},
        {"pile by its top alone", ModeOf<CEntityModeBase>(), 506, {{"d_dDingbg", -1000.0}, {"H", "9000"}}, {}, 1, -1000,
         -10000},
        {"509 without an elevation", ModeOf<CEntityModeBase>(), 509, {{"H", "500"}}, {}, 0, 0, 0},
        {"512 without an elevation", ModeOf<CEntityModeBase>(), 512, {{"H", "800"}}, {}, 0, 0, 0},
        {"pile without an elevation", ModeOf<CEntityModeBase>(), 506, {{"H", "12000"}}, {}, 0, 0, 0},
        {"foundation without a bag", ModeOf<CEntityModeBase>(), 501, {}, {}, 0, 0, 0, false},
        {"foundation on a floor without ground elevation", ModeOf<CEntityModeBase>(), 501, {{"d_jdbg", -1500.0}}, {}, 0,
         0, 0, true, 99},
        {"corner elevations", ModeOf<CEntityModeBoard>(), 401,
         {{"BANTYPE", 6}, {"BG1", 100.0}, {"BG2", 300.0}, {"BG3", 200.0}, {"BG4", -50.0}, {"Width", "120"}}, {}, 1, 420,
         -170},
        {"flat slab", ModeOf<CEntityModeBoard>(), 401, {{"BANTYPE", 0}, {"TOPBG", 3000.0}, {"Width", "120"}}, {}, 1, 3000,
         2880},
        {"sloped slab", ModeOf<CEntityModeBoard>(), 401,
         {{"BANTYPE", 1}, {"PTTOPMOST", AcGePoint3d(0, 0, 3300)}, {"PTBOTTOMMOST", AcGePoint3d(5, 0, 2900)}}, {}, 1,
         3300, 2900},
        {"arched slab keeps bottom 0", ModeOf<CEntityModeBoard>(), 404,
         {{"BANTYPE", 2}, {"GBAN_PTBEGIN", AcGePoint3d(0, 0, 3000)}, {"GBAN_GG", 500.0}}, {}, 1, 3500, 0},
        {"spiral slab", ModeOf<CEntityModeBoard>(), 406,
         {{"BANTYPE", 4}, {"TOPBG", 3000.0}, {"DOWNBG", 0.0}, {"Width", "100"}}, {}, 1, 3100, -100},
        {"slab kind 5", ModeOf<CEntityModeBoard>(), 401, {{"BANTYPE", 5}, {"TOPBG", 3000.0}}, {}, 0, 0, 0},
        {"slab without a bag", ModeOf<CEntityModeBoard>(), 401, {}, {}, 0, 0, 0, false},
        {"beam: the last cushion item counts", ModeOf<CEntityModeGrider>(), 104,
         {{"JMHeight", 100.0}, {"MostHighBG", -1000.0}, {"MostLowBG", -1500.0}},
         {{10403, {{"垫层厚度(mm)", "100"}}}, {10703, {{"垫层厚度(mm)", "200"}}}}, 1, -900, -1800},
        {"beam: a thicker second cushion set counts", ModeOf<CEntityModeGrider>(), 104,
         {{"MostHighBG", -1000.0}, {"MostLowBG", -1500.0}},
         {{10403, {{"垫层厚度(mm)", "100"}}}, {10404, {{"垫层厚度(mm)", "250"}}}, {11304, {{"垫层厚度(mm)", "500"}}}}, 1,
         -1000, -1750},
        {"beam dug from its bottom", ModeOf<CEntityModeGrider>(), 104, {{"MostHighBG", -1000.0}, {"MostLowBG", -1500.0}},
         {{11305, {{"挖土深度(mm)", "1200"}}}}, 1, -300, -1500},
        {"pit: deepest well less cushion", ModeOf<CEntityModeSTJSJ>(), 511,
         {{"i_SingleJSJNum", 2}, {"d_Depth0", -1800.0}, {"d_Depth1", -2600.0}},
         {{51105, {{"垫层厚度(mm)", "100"}}}, {51105, {{"垫层厚度(mm)", "60"}}}}, 1, 0, -2700},
        // The lowest well, however shallow: no bottom of its own below it.
        {"pit: shallow wells", ModeOf<CEntityModeSTJSJ>(), 511,
         {{"i_SingleJSJNum", 2}, {"d_Depth0", -1500.0}, {"d_Depth1", -2000.0}}, {}, 1, 0, -2000},
        {"pit: a well without a depth is passed over", ModeOf<CEntityModeSTJSJ>(), 511,
         {{"i_SingleJSJNum", 2}, {"d_Depth1", -1200.0}}, {{51105, {{"垫层厚度(mm)", "100"}}}}, 1, 0, -1300},
        {"pit without a well's depth", ModeOf<CEntityModeSTJSJ>(), 510, {{"i_SingleJSJNum", 1}, {"KS", 800.0}}, {}, 0,
         0, 0},
        {"pit without a bag", ModeOf<CEntityModeSTJSJ>(), 511, {}, {}, 0, 0, 0, false},
        {"wall", ModeOf<CEntityModeWall>(), 302, {{"d_BgOfStartPt", 3000.0}, {"d_BgOfEndPt", 3600.0}, {"d_dStartDibg", 0.0}},
         {}, 1, 3600, 0},
        {"wall without an end top", ModeOf<CEntityModeWall>(), 302, {{"d_BgOfStartPt", 3000.0}}, {}, 0, 0, 0},
    };
    for (const ElevationCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CCalEntity> e = Entity(c.type, c.props, c.hasBag, c.floor, c.items);
        std::unique_ptr<CEntityMode> mode(c.make());
        double top = 0, bottom = 0;
        EXPECT_EQ(mode->GetEntityTop_BottomBG(e.get(), top, bottom), c.rc);
        EXPECT_DOUBLE_EQ(top, c.top);
        EXPECT_DOUBLE_EQ(bottom, c.bottom);
    }
}

TEST_F(ElevationTest, NullEntityCountsAsNoBag)
{
    double top = 0, bottom = 0;
    EXPECT_EQ(CEntityModeBase().GetEntityTop_BottomBG(nullptr, top, bottom), 0);
    EXPECT_EQ(CEntityModeWall().GetEntityTop_BottomBG(nullptr, top, bottom), 0);
    EXPECT_EQ(CEntityModeSTJSJ().GetEntityTop_BottomBG(nullptr, top, bottom), 0);
}

TEST_F(ElevationTest, BeamPathIsStraightUnlessItsFirstSegmentBends)
{
    struct Case {
        double firstBulge, secondBulge;
        int straight;
    } cases[] = {{0.02, 0.5, 1}, {-0.05, 0.0, 0}, {0.0, 1.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstBulge);
        AcDbPolyline path;
        path.addVertexAt(0, AcGePoint2d(0, 0), c.firstBulge);
        path.addVertexAt(1, AcGePoint2d(1000, 0), c.secondBulge);
        path.addVertexAt(2, AcGePoint2d(2000, 0), 0.0);
        std::unique_ptr<CCalEntity> e = Entity(104, {{"path", CPropVariant(&path)}});
        int straight = -1;
        EXPECT_EQ(CEntityModeGrider().IsStraightPath(e.get(), straight), 1);
        EXPECT_EQ(straight, c.straight);
    }
    std::unique_ptr<CCalEntity> none = Entity(104, {});
    int straight = -1;
    EXPECT_EQ(CEntityModeGrider().IsStraightPath(none.get(), straight), 0);
    EXPECT_EQ(CEntityModeSTJSJ().IsStraightPath(none.get(), straight), 1);
    EXPECT_EQ(straight, -1);
}

}  // namespace
}  // namespace sfvalues
