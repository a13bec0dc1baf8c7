// Section outlines of the sample project's components, placed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CSLComponentManager.h"
#include "TestKit/TestKit.h"

namespace {

using namespace CreateEntityPubFun;
constexpr int kColumn = 104, kSlab = 106, kStrip = 109;

void ExpectPt(const AcGePoint3d& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

// The stepped strip section: base 1200 x 300, upper step 600 x 300.
const double kStripSection[8][2] = {{-600, 0}, {600, 0}, {600, 300}, {300, 300},
                                    {300, 600}, {-300, 600}, {-300, 300}, {-600, 300}};

class SectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto dir = qntest::MakeDir("house");
        std::filesystem::copy_file(QN_HOUSE_DB, dir / CConnectManager::ProjectFileName);
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(dir.string()), 1);
    }
    void TearDown() override
    {
        CSLComponentManager::Release();
        CConnectManager::Release();
    }
};

TEST_F(SectionTest, SectionAsDrawnAndAsAPolyline)
{
    std::vector<CSectioninfo> sections;
    ASSERT_EQ(GetSectionPolyLine(kStrip, AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, sections), 1);
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].m_ptArr.size(), 8u);
    for (int i = 0; i < 8; ++i) ExpectPt(sections[0].m_ptArr[i], kStripSection[i][0], kStripSection[i][1], 0);
    EXPECT_EQ(sections[0].m_bulgeArr, std::vector<double>(8, 0.0));

    AcDbPolyline pl;
    ASSERT_EQ(GetSectionPolyLine(kStrip, &pl), 1);
    double area = 0.0;
    pl.getArea(area);
    EXPECT_NEAR(area, 1200.0 * 300.0 + 600.0 * 300.0, 1e-6);
    EXPECT_TRUE(pl.isClosed());

    // The column's centred square.
    sections.clear();
    ASSERT_EQ(GetSectionPolyLine(kColumn, AcGePoint3d(10, 20, 30), AcGeVector3d::kZAxis, sections), 1);
    ExpectPt(sections[0].m_ptArr[0], -190, -180, 30);
}

TEST_F(SectionTest, SectionPlacedAtAPointFacingADirection)
{
    // Facing along +X (a strip footing's start): the section stands upright,
    // its y up and its x along Z x N = +Y.
    const AcGePoint3d o(1000, 2000, -1500);
    std::vector<CSectioninfo> sections;
    ASSERT_EQ(GetSectionPolyLine(kStrip, o, AcGeVector3d(2, 0, 0), sections), 1);
    ExpectPt(sections[0].m_ptArr[2], 1000, 2600, -1200);
    // The outline lies in the plane of the direction: a polyline of it there
    // has the section's area.
    std::unique_ptr<AcDbPolyline> pl(
        CQn3DOpr::Instance()->CreatePolyline(sections[0].m_ptArr, sections[0].m_bulgeArr, AcGeVector3d::kXAxis, 1));
    ASSERT_TRUE(pl);
    double area = 0.0;
    pl->getArea(area);
    EXPECT_NEAR(area, 540000.0, 1e-6);

    // With an up vector: facing +Y, up +Z, x runs along -X (right, seen
    // from the tip of +Y).
    sections.clear();
    ASSERT_EQ(GetSectionPolyLine(kStrip, AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, AcGeVector3d(0, 0.5, 3), sections), 1);
    ExpectPt(sections[0].m_ptArr[2], -600, 0, 300);

    EXPECT_EQ(GetSectionPolyLine(kStrip, o, AcGeVector3d(0, 0, 0), sections), 0);
}

TEST_F(SectionTest, ComponentsWithoutSections)
{
    std::vector<CSectioninfo> sections;
    EXPECT_EQ(GetSectionPolyLine(kSlab, AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, sections), 0);
    EXPECT_EQ(GetSectionPolyLine(101, AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, sections), 0);
    EXPECT_TRUE(sections.empty());
    AcDbPolyline pl;
    EXPECT_EQ(GetSectionPolyLine(kSlab, &pl), 0);
}

TEST_F(SectionTest, ShapeParameters)
{
    CParms parms;
    ASSERT_EQ(GetGraphInfo(kStrip, parms), 1);
    EXPECT_EQ(parms.GetValue("B1"), "1200");
    EXPECT_EQ(parms.GetValue("H2"), "300");
    CParms none;
    EXPECT_EQ(GetGraphInfo(kSlab, none), 1);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(GetGraphInfo(101, none), 0);
}

TEST(SectionInfo, EdgeListsArcsCirclesAndRepetitions)
{
    using B = CQNVectorEntityInfo_Bian;
    using Pt = CQNVectorEntityInfo_Pt;
    AcGePoint3dArray pts{AcGePoint3d(9, 9, 9)};
    std::vector<double> bulges;
    AcGeVector3d normal;

    // A D shape: a straight edge and a half circle back.
    const CQNVectorBianArray d{B(B::Line, Pt("0", "0", "0")), B(B::Arc, Pt("200", "0", "0"), "1")};
    ASSERT_EQ(GetSectionInfo(d, 1, pts, bulges, normal), 1);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(bulges, (std::vector<double>{0.0, 1.0}));
    ExpectPt(AcGePoint3d::kOrigin + normal, 0, 0, 1);

    // A circle on the diameter from the first point to the second.
    const CQNVectorBianArray circle{B(B::Circle, Pt("-50", "0", "0")), B(B::Circle, Pt("50", "0", "0"))};
    ASSERT_EQ(GetSectionInfo(circle, 1, pts, bulges, normal), 1);
    EXPECT_EQ(bulges, (std::vector<double>{1.0, 1.0}));
    ExpectPt(pts[1], 50, 0, 0);

    // Repetition marks of the first of three: "<N" = 3, ">N" = 1.
    const CQNVectorBianArray rep{B(B::Line, Pt("0", "0", "0")), B(B::Line, Pt("10*<N", "0", "0")),
                                 B(B::Line, Pt("0", ">N*10", "0"))};
    ASSERT_EQ(GetSectionInfo(rep, 3, pts, bulges, normal), 1);
    ExpectPt(pts[1], 30, 0, 0);
    ExpectPt(pts[2], 0, 10, 0);

    // Upright sections have their own normal; bad formulas and short lists fail.
    const CQNVectorBianArray upright{B(B::Line, Pt("0", "0", "0")), B(B::Line, Pt("100", "0", "0")),
                                     B(B::Line, Pt("100", "0", "50"))};
    ASSERT_EQ(GetSectionInfo(upright, 1, pts, bulges, normal), 1);
    EXPECT_NEAR(std::fabs(normal.y), 1.0, 1e-12);
    const AcGePoint3dArray before = pts;
    EXPECT_EQ(GetSectionInfo({B(B::Line, Pt("B", "0", "0")), B(B::Line, Pt("1", "0", "0"))}, 1, pts, bulges, normal), 0);
    EXPECT_EQ(GetSectionInfo({B(B::Line, Pt("0", "0", "0"))}, 1, pts, bulges, normal), 0);
    EXPECT_EQ(pts.size(), before.size());

    AcGePoint3d p;
    ASSERT_EQ(GetPoint3d_PtInfo(Pt("1+1", "2*3", "-4"), p), 1);
    ExpectPt(p, 2, 6, -4);
    EXPECT_EQ(GetPoint3d_PtInfo(Pt("H", "0", "0"), p), 0);
}

TEST(EntityInfo, NamedValuesInTheOrderSet)
{
    CEntityinfo info;
    info.SetValue("Volume", 2.5);
    info.SetValue("Area", 7.0);
    info.SetValue("Volume", 3.0);
    ASSERT_EQ(info.GetCount(), 2);
    EXPECT_EQ(info.GetName(0), "Volume");
    EXPECT_DOUBLE_EQ(info.GetValueAt(0), 3.0);
    double v = -1.0;
    EXPECT_EQ(info.GetValue("Length", v), 0);
    EXPECT_DOUBLE_EQ(v, -1.0);
    EXPECT_DOUBLE_EQ(info.GetValue("Area"), 7.0);
}

}  // namespace
