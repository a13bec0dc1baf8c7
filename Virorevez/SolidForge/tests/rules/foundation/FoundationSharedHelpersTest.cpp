// The foundation helpers the rules and views share: arc chord points, the
// groundwater cut of an excavation, the excavation depth text and working
// face, a strip cushion's start section, the excavation heights, and the
// footing preparations (placement, the column sizes taken by a footing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "Host/AcDbEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"

namespace foundationhelpers2_test {
namespace {

using sffoundation::FoundationTest;
using sfvalues::Bag;

class FoundationSharedHelpersTest : public FoundationTest {
protected:
    void ProjectInfo(const std::string& name, const std::string& value)
    {
        Sql("DELETE FROM ProjectInfo WHERE parmname = ?", {name});
        Sql("INSERT INTO ProjectInfo (parmname, disparmname, parmvalue) VALUES (?, ?, ?)", {name, name, value});
    }
    static AcDbEntity* Box(double z0, double z1)
    {
        return CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, z0), 1000, 1000, z1 - z0);
    }
    static void ZRange(const AcDbEntity* solid, double& z0, double& z1)
    {
        AcDbExtents ext;
        ASSERT_EQ(solid->getGeomExtents(ext), Acad::eOk);
        z0 = ext.minPoint().z;
        z1 = ext.maxPoint().z;
    }
};

TEST_F(FoundationSharedHelpersTest, ArcChordPointsEveryFiveDegrees)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    for (double bulge : {1.0, -1.0}) {
        m_rule.ArcToPoints(AcGePoint3d(0, 0, 0), AcGePoint3d(2000, 0, 0), bulge, points, bulges);
        ASSERT_EQ(points.size(), 37u) << bulge;
        EXPECT_EQ(bulges, AcGeDoubleArray(37, 0.0));
        for (const AcGePoint3d& p : points) EXPECT_NEAR(p.distanceTo(AcGePoint3d(1000, 0, 0)), 1000, 1e-6);
        // Anticlockwise from (0, 0) about (1000, 0) runs below the chord.
        EXPECT_LT(points[18].y * bulge, -999.0) << bulge;
    }
    // 12 degrees: 0, 5, 10, 12; 11 degrees: 0, 5, 11 (10 lies within 0.03 rad).
    const auto angles = [&](double degrees) {
        const double w = degrees * std::numbers::pi / 180;
        const AcGePoint3d end(1000 * std::cos(w), 1000 * std::sin(w), 0);
        m_rule.ArcToPoints(AcGePoint3d(1000, 0, 0), end, std::tan(w / 4), points, bulges);
        std::vector<long> out;
        for (const AcGePoint3d& p : points) out.push_back(std::lround(std::atan2(p.y, p.x) * 180 / std::numbers::pi));
        return out;
    };
    EXPECT_EQ(angles(12), (std::vector<long>{0, 5, 10, 12}));
    EXPECT_EQ(angles(11), (std::vector<long>{0, 5, 11}));
    m_rule.ArcToPoints(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 0.00005, points, bulges);
    EXPECT_EQ(points.size(), 2u);
}

TEST_F(FoundationSharedHelpersTest, GroundwaterSplitsTheExcavationBySoil)
{
    ProjectInfo("ZRDPG", "0");
    ProjectInfo("DXSW", "-1");
    ProjectInfo("DXSWMode", "1");
    struct Case {
        const char* what;
        const char* soil;
        double cushion;
        bool kept;
        double z0, z1, bottom;
    } cases[] = {
        {"above the water", "0", 0, true, -1000, 0, -2000},
        {"below the water", "1", 0, true, -2000, -1000, -2000},
        {"a 100 cushion lowers the bottom", "1", 100, true, -2000, -1000, -2100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<sfvalues::ItemCase> items;
        CCalEntity* e = Add(503, {{"d_jdbg", CPropVariant(-2000.0)}});
        CCalItem* item = Item(e, 50305, "m3", {{"土壤性质", CPropVariant(c.soil)}});
        if (c.cushion > 0) Item(e, 50303, "m3", {{"垫层厚度(mm)", CPropVariant("100")}});
        AcDbEntity* solid = Box(-2000, 0);
        double bottom = 0.0;
        EXPECT_EQ(m_rule.CutByGroundWater(e, item, solid, bottom), 1);
        EXPECT_DOUBLE_EQ(bottom, c.bottom);
        ASSERT_TRUE(solid);
        double z0 = 0, z1 = 0;
        ZRange(solid, z0, z1);
        EXPECT_NEAR(z0, c.z0, 1e-6);
        EXPECT_NEAR(z1, c.z1, 1e-6);
        delete solid;
    }
    // The water at the natural ground: nothing lies above it.
    ProjectInfo("DXSW", "0");
    CCalEntity* e = Add(503, {{"d_jdbg", CPropVariant(-2000.0)}});
    CCalItem* item = Item(e, 50305, "m3", {{"土壤性质", CPropVariant("0")}});
    AcDbEntity* solid = Box(-2000, 0);
    double bottom = 0.0;
    EXPECT_EQ(m_rule.CutByGroundWater(e, item, solid, bottom), 1);
    EXPECT_EQ(solid, nullptr);
}

TEST_F(FoundationSharedHelpersTest, GroundwaterNotConsideredNeedsNoWaterLevel)
{
    // A project without a water level whose split is off keeps its
    // excavation whole (the bottom still lowered by the cushion).
    ProjectInfo("DXSWMode", "0");
    Sql("DELETE FROM ProjectInfo WHERE parmname = 'DXSW'");
    CCalEntity* e = Add(503, {{"d_jdbg", CPropVariant(-2000.0)}});
    CCalItem* item = Item(e, 50305, "m3", {{"土壤性质", CPropVariant("0")}});
    Item(e, 50303, "m3", {{"垫层厚度(mm)", CPropVariant("100")}});
    std::unique_ptr<AcDbEntity> solid(Box(-2000, 0));
    AcDbEntity* held = solid.get();
    double bottom = 0.0;
    EXPECT_EQ(m_rule.CutByGroundWater(e, item, held, bottom), 1);
    EXPECT_EQ(held, solid.get());
    EXPECT_DOUBLE_EQ(bottom, -2100);
    EXPECT_NEAR(sftest::Volume(solid.get()), 2e9, 1.0);
}

TEST_F(FoundationSharedHelpersTest, ExcavationDepthTextAndWorkingFace)
{
    // Natural ground 0 on floor 1 at 0, bottom -1200: 1200 deep naturally.
    CCalEntity* e = Add(501, {});
    CCalItem* first = Item(e, 50105, "m3", {{"挖土深度(mm)", CPropVariant("1000")}});
    EXPECT_EQ(m_rule.GetWTFDepthText(e, first, -1200), "至自然地坪标高");
    Item(e, 50105, "m3", {{"挖土深度(mm)", CPropVariant("1500")}});
    EXPECT_EQ(m_rule.GetWTFDepthText(e, first, -1200), "1500.000000");

    CCalItem* method = Item(e, 50106, "m3", {{"工作面计算方法", CPropVariant("1.5")}});
    EXPECT_DOUBLE_EQ(m_rule.AddWorkFaceByMethod(e, method, 300, 100), 400);
    EXPECT_DOUBLE_EQ(m_rule.AddWorkFaceByMethod(e, Item(e, 50106, "m3"), 300, 100), 300);

    double face = -1, slope = -1;
    Item(e, 50108, "m3", {{"土方工作面宽度(mm)", CPropVariant("300")}, {"土方放坡系数", CPropVariant("0.33")}});
    CCalItem* second = Item(e, 50108, "m3", {{"土方工作面宽度(mm)", CPropVariant("500")}});
    EXPECT_EQ(m_rule.GetWorkFaceAndSlope(e, second, &face, &slope), 1);
    EXPECT_DOUBLE_EQ(face, 500);
    EXPECT_DOUBLE_EQ(slope, 0.33);
}

TEST_F(FoundationSharedHelpersTest, StripCushionStartSectionAndOtherSmallHelpers)
{
    CCalEntity* s = Add(501, sffoundation::StripBag(0, 0, 10000, 0, -1500, 300));
    CCalItem* lower = Item(s, 50103, "m3",
                           {{"垫层厚度(mm)", CPropVariant("100")}, {"垫层外伸宽度(mm)", CPropVariant("100.7")}});
    CCalItem* upper = Item(s, 50103, "m3",
                           {{"垫层厚度(mm)", CPropVariant("50")}, {"垫层外伸宽度(mm)", CPropVariant("0")},
                            {"垫层相对位置", CPropVariant("1")}});
    AcGePoint3dArray corners;
    ASSERT_EQ(m_rule.GetDCStartSection(s, lower, 2, corners), 1);
    // Left (0, 300), right (0, -300), out by the whole 100 mm, 100 down.
    const AcGePoint3dArray want{{0, 400, -1500}, {0, -400, -1500}, {0, -400, -1600}, {0, 400, -1600}};
    ASSERT_EQ(corners.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(corners[i].isEqualTo(want[i])) << i;
    // The upper layer lies under the position-0 layer's 100.
    corners.clear();
    ASSERT_EQ(m_rule.GetDCStartSection(s, upper, 2, corners), 1);
    EXPECT_DOUBLE_EQ(corners[0].z, -1600);
    EXPECT_DOUBLE_EQ(corners[3].z, -1650);
    // Too thin: nothing appended.
    corners.clear();
    EXPECT_EQ(m_rule.GetDCStartSection(s, Item(s, 50103, "m3", {{"垫层厚度(mm)", CPropVariant("0.02")}}), 2, corners), 0);
    EXPECT_TRUE(corners.empty());

    EXPECT_EQ(m_rule.IsNotComponentType51202(Add(512, {})), 0);
    EXPECT_EQ(m_rule.IsNotComponentType51202(Add(512, {{"componenttype", CPropVariant("51202")}})), 0);
    EXPECT_EQ(m_rule.IsNotComponentType51202(Add(512, {{"componenttype", CPropVariant("51201")}})), 1);

    EXPECT_EQ(m_rule.SetWTFHeight(s->GetPropW(), -300, -1800, -1500), 1);
    EXPECT_EQ(m_rule.SetWTFHeight(s->GetPropW(), 0, 0, 0), 1);
    EXPECT_DOUBLE_EQ(Key(s, "WTFHeight")->GetAsDouble(), -1500);
    EXPECT_DOUBLE_EQ(Key(s, "JCHeight")->GetAsDouble(), 1200);

    CCalItem* special = Item(s, 50101, "m3");
    special->AddCalAlgRule(nullptr, 1041);
    EXPECT_EQ(m_rule.IsTTJ_SpecRule(s, special), 1);
    CCalItem* plain = Item(s, 50101, "m3");
    plain->AddCalAlgRule(nullptr, 1024);
    EXPECT_EQ(m_rule.IsTTJ_SpecRule(s, plain), 0);
    CCalEntity* footing = Add(503, {});
    EXPECT_EQ(m_rule.IsTTJ_SpecRule(footing, Item(footing, 50301, "m3")), 0);
}

TEST_F(FoundationSharedHelpersTest, APierIsPlacedByItsInsertPointBottomAndDirection)
{
    struct Case {
        AcGeVector3d dir;
        AcGePoint3d local, placed;
    } cases[] = {
        {{1, 0, 0}, {100, 0, 0}, {1100, 2000, -1500}},
        {{0, 1, 0}, {100, 0, 0}, {1000, 2100, -1500}},
        {{0, -1, 0}, {100, 0, 0}, {1000, 1900, -1500}},
        {{1, 0, 0}, {0, 0, 0}, {1000, 2000, -1500}},
    };
    for (const Case& c : cases) {
        CCalEntity* pier = Add(512, {{"Pt_InsertPt", CPropVariant(AcGePoint3d(1000, 2000, 0))},
                                     {"d_jdbg", CPropVariant(-1500.0)},
                                     {"Ver_Rote", CPropVariant(c.dir)}});
        EXPECT_EQ(m_rule.InitProp_Placement(pier), 1);
        const AcGeMatrix3d m = Key(pier, "mat_trans")->GetAsMatrix3d();
        EXPECT_TRUE((m * c.local).isEqualTo(c.placed)) << c.placed.x << " " << c.placed.y;
        // A second call keeps the first placement.
        pier->GetPropW()->GetProps()->AddValue("Pt_InsertPt", CPropVariant(AcGePoint3d(0, 0, 0)));
        EXPECT_EQ(m_rule.InitProp_Placement(pier), 1);
        EXPECT_TRUE((Key(pier, "mat_trans")->GetAsMatrix3d() * c.local).isEqualTo(c.placed));
    }
}

TEST_F(FoundationSharedHelpersTest, FootingSectionAndCushionLayerOutlines)
{
    // A 1000 x 800 section placed 2000 east by "mat_trans", its bottom at
    // -1500 on floor 1 (ground 0).
    int comId = 0;
    ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(503, "DJ1", 1, comId), 1);
    sftest::StoreRectangleSection(comId, 50301, "DJ", 1000, 800);
    CCalEntity* footing = Add(503, {{"d_jdbg", CPropVariant(-1500.0)},
                                    {"mat_trans", CPropVariant(AcGeMatrix3d::translation(AcGeVector3d(2000, 0, 0)))}},
                              comId);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    ASSERT_EQ(m_rule.GetSectionPolyline(footing, points, bulges), 1);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_TRUE(points[2].isEqualTo(AcGePoint3d(3000, 800, -1500)));
    // The second layer (position 1, 150 thick) under the first (100): its
    // bottom at -1500 - 100 - 150, widened by its 50.
    Item(footing, 50303, "m3", {{"垫层厚度(mm)", CPropVariant("100")}});
    CCalItem* second = Item(footing, 50303, "m3",
                            {{"垫层厚度(mm)", CPropVariant("150")}, {"垫层相对位置", CPropVariant("1")},
                             {"垫层外伸宽度(mm)", CPropVariant("50")}});
    ASSERT_EQ(m_rule.GetDCOutline(footing, second, points, bulges), 1);
    ASSERT_FALSE(points.empty());
    double x0 = 1e9, x1 = -1e9;
    for (const AcGePoint3d& p : points) {
        EXPECT_DOUBLE_EQ(p.z, -1750);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
    }
    EXPECT_NEAR(x0, 1950, 1e-6);
    EXPECT_NEAR(x1, 3050, 1e-6);
    // A raft gives its outline as it is, whatever its placement.
    CCalEntity* raft = Add(507, {{"JMPOLY", CPropVariant(*sftest::Polyline({{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}}, true))},
                                 {"mat_trans", CPropVariant(AcGeMatrix3d::translation(AcGeVector3d(5, 5, 5)))}});
    ASSERT_EQ(m_rule.GetSectionPolyline(raft, points, bulges), 1);
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_EQ(bulges, (AcGeDoubleArray{0, 0.5, 0}));
}

class ColumnOnFootingTest : public FoundationSharedHelpersTest {
protected:
    // A component of the type with the shape number and its size parameters.
    int Component(int type, int vectorId, const std::vector<std::pair<std::string, std::string>>& parms)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, "C" + std::to_string(++m_count), 1, comId), 1);
        const std::string id = std::to_string(comId);
        for (const auto& [name, value] : parms)
            Sql("INSERT INTO VectorParms (comid, vectorid, parmmode, parmname, parmvalue) VALUES (?, ?, 'TextParm', ?, ?)",
                {id, std::to_string(vectorId), name, value});
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) "
            "VALUES (?, 'VectorID', 'VectorID', ?, 2)",
            {id, std::to_string(vectorId)});
        CSLComponentManager::Instance()->ResetCache();
        return comId;
    }
    static std::string Parm(int comId, const std::string& name)
    {
        std::unique_ptr<CProject_VectorParmsTable> set(CSLComponentManager::Instance()->GetVectorParmDataSet(comId));
        for (int row = 1; set && row <= set->GetRowCount(); ++row)
            if (set->GetAsString("parmname", row) == name) return set->GetAsString("parmvalue", row);
        return "?";
    }
    int m_count = 0;
};

TEST_F(ColumnOnFootingTest, TheFootingTakesTheColumnSizesForTheScope)
{
    const int column = Component(201, 20101, {{"B", "400"}, {"H", "600"}});
    const int round = Component(201, 20102, {{"D", "500"}});
    const int unreadable = Component(201, 20101, {{"B", "abc"}, {"H", "600"}});
    struct Case {
        const char* what;
        int column, footingShape;
        double footingTurn, columnTurn;
        const char* kd;
        std::vector<std::pair<std::string, std::string>> during;
    } cases[] = {
        {"not turned", column, 50301, 0, 0, "50", {{"B3", "700"}, {"A3", "500"}}},
        {"a quarter turn", column, 50301, 0, 1.5707963267948966, "50", {{"B3", "500"}, {"A3", "700"}}},
        {"a half turn", column, 50301, 0, std::numbers::pi, "50", {{"B3", "700"}, {"A3", "500"}}},
        {"a diameter", round, 50309, 0, 0, "50", {{"R1", "300"}}},
        {"a diameter on a sized footing", round, 50301, 0, 0, "50", {{"B3", "1"}, {"A3", "1"}}},
        {"a fine margin", column, 50301, 0, 0, "12.34567", {{"B3", "624.691"}, {"A3", "424.691"}}},
        // A size that is no number leaves the footing's own.
        {"a size that is no number", unreadable, 50301, 0, 0, "50", {{"B3", "700"}, {"A3", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int footingId = Component(503, c.footingShape, {{"B3", "1"}, {"A3", "1"}, {"R1", "1"}});
        CCalEntity* footing = Add(503, {{"kd", CPropVariant(c.kd)},
                                        {"d_RoteAngle", CPropVariant(c.footingTurn)},
                                        {"PoleRoteAngleForDlj", CPropVariant(c.columnTurn)}},
                                  footingId);
        {
            CCalAlgMethodBase::CParmInfoSet scope(c.column, footing);
            for (const auto& [name, value] : c.during) EXPECT_EQ(Parm(footingId, name), value) << name;
        }
        for (const char* name : {"B3", "A3", "R1"}) EXPECT_EQ(Parm(footingId, name), "1") << name;
    }
}

}  // namespace
}  // namespace foundationhelpers2_test
