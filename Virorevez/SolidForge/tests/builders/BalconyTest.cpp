// Balcony and canopy bodies: the marked edges of the outline and the slab
// with its parapets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"

#include "PolylineFixture.h"

namespace sfbalcony_test {
namespace {

using CreateEntityPubFun::CSectioninfo;
using Sections = std::vector<CSectioninfo>;

const AcGePoint3dArray kRect = {{0, 0, 0}, {3000, 0, 0}, {3000, 1500, 0}, {0, 1500, 0}};

Sections Marked(AcGePoint3dArray pts, const std::string& text, int band = 0, double width = 0,
                AcGeDoubleArray bulges = AcGeDoubleArray(4, 0.0), int* result = nullptr)
{
    Sections out = {CSectioninfo()};  // a stale entry the call must clear
    const int r = CCreate3DEntity::GetSpecialBorderInfo(pts, bulges, AcGeVector3d(0, 0, 1), text, 2, band, out, width);
    if (result) *result = r;
    return out;
}

TEST(BalconyEdges, MarkedEdgesGiveTheirSections)
{
    const Sections alternate = Marked(kRect, "0|2|0|2");
    ASSERT_EQ(alternate.size(), 2u);
    EXPECT_EQ(alternate[0].m_ptArr[0], kRect[1]);
    EXPECT_EQ(alternate[0].m_ptArr[1], kRect[2]);
    EXPECT_EQ(alternate[1].m_ptArr[0], kRect[3]);
    EXPECT_EQ(alternate[1].m_ptArr[1], kRect[0]);  // the closing edge
    EXPECT_EQ(alternate[1].m_bulgeArr.size(), 1u);

    EXPECT_EQ(Marked(kRect, "2|2|2").size(), 3u);  // no code for the closing edge
    EXPECT_EQ(Marked(kRect, "2|2|2|2|2|2").size(), 4u);  // codes beyond the vertices ignored
    EXPECT_EQ(Marked(kRect, " +2|x|2abc|").size(), 2u);  // "x" counts as kind 0

    const AcGePoint3dArray shortEdge = {{0, 0, 0}, {1, 0, 0}, {1, 1500, 0}, {0, 1500, 0}};
    EXPECT_EQ(Marked(shortEdge, "2|0|2|0").size(), 0u);  // both marked edges are 1 long

    int result = -1;
    EXPECT_TRUE(Marked(kRect, "", 0, 0, AcGeDoubleArray(4, 0.0), &result).empty());
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(Marked(kRect, "2||2", 0, 0, AcGeDoubleArray(4, 0.0), &result).empty());
    EXPECT_EQ(result, 0);
    // Fewer bulges than vertices: the edges without one are straight.
    const Sections few = Marked(kRect, "2|2|2|2", 0, 0, AcGeDoubleArray(1, 0.0));
    ASSERT_EQ(few.size(), 4u);
    EXPECT_EQ(few[3].m_bulgeArr[0], 0.0);
}

TEST(BalconyEdges, BandsAreCentredOnTheEdge)
{
    const Sections straight = Marked(kRect, "2|0|0|0", 1, 240);
    ASSERT_EQ(straight.size(), 1u);
    ASSERT_EQ(straight[0].m_ptArr.size(), 4u);
    for (const AcGePoint3d& p : straight[0].m_ptArr) EXPECT_NEAR(std::fabs(p.y), 120, 1e-9);
    // A half circle of radius 2000 about (2000, 0): the ring sector between
    // the arcs 120 inside and outside.
    const AcGePoint3dArray arc = {{0, 0, 0}, {4000, 0, 0}, {4000, -100, 0}};
    const Sections ring = Marked(arc, "2", 1, 240, AcGeDoubleArray{1.0, 0, 0});
    ASSERT_EQ(ring.size(), 1u);
    double lo = 1e9, hi = 0;
    for (const AcGePoint3d& p : ring[0].m_ptArr) {
        const double r = p.distanceTo(AcGePoint3d(2000, 0, 0));
        lo = std::min(lo, r), hi = std::max(hi, r);
    }
    EXPECT_NEAR(lo, 1880, 1e-6);
    EXPECT_NEAR(hi, 2120, 1e-6);
}

double Volume(AcDbEntity* e)
{
    double v = 0, a = 0;
    CEntityFactory::Instance()->getMassProp(e, v, a);
    delete e;
    return v;
}

CSectioninfo Wall(AcGePoint3dArray pts)
{
    CSectioninfo s;
    s.m_ptArr = pts;
    s.m_bulgeArr.assign(pts.size(), 0.0);
    return s;
}

TEST(BalconyBody, SlabWithItsParapetsUnited)
{
    auto outline = sftest::Polyline({{0, 0, 0}, {3000, 0, 0}, {3000, 1500, 0}, {0, 1500, 0}}, true);
    EXPECT_NEAR(Volume(CCreate3DEntity::CreateYT_YP(outline.get(), {}, 120, 0, 900)), 3000 * 1500 * 120.0, 1);
    // Two 240 bands astride the short edges, half outside: each adds its
    // 240·1500·900 less the 120·1500·120 it shares with the slab.
    const Sections bands = {Wall({{2880, 0, 0}, {3120, 0, 0}, {3120, 1500, 0}, {2880, 1500, 0}}),
                            Wall({{-120, 0, 0}, {120, 0, 0}, {120, 1500, 0}, {-120, 1500, 0}})};
    EXPECT_NEAR(Volume(CCreate3DEntity::CreateYT_YP(outline.get(), bands, 120, 0, 900)),
                5.4e8 + 2 * (240 * 1500 * 900.0 - 120 * 1500 * 120.0), 10);
    // Flat walls leave the slab.
    EXPECT_NEAR(Volume(CCreate3DEntity::CreateYT_YP(outline.get(), bands, 120, 0, 0)), 5.4e8, 1);
    // No outline: the first wall becomes the body.
    EXPECT_NEAR(Volume(CCreate3DEntity::CreateYT_YP(nullptr, {bands[0]}, 120, 0, 900)), 240 * 1500 * 900.0, 1);
    EXPECT_EQ(CCreate3DEntity::CreateYT_YP(nullptr, {}, 120, 0, 900), nullptr);
}

}  // namespace
}  // namespace sfbalcony_test
