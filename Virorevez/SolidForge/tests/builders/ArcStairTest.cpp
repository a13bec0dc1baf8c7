// The arc stair: treads between two concentric arcs, lofted slab and rails,
// baluster pairs and landing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "SolidMaker/EntityFactory.h"

#include "ArcStairRecord.h"
#include "SolidMeasure.h"

template <>
struct CCreate3DEntityTestAccess<7> {
    static AcDbEntity* Arc(AcGePoint3d p, double angle, CStairData d)
    {
        return CCreate3DEntity::CreateArcStair(p, angle, d);
    }
    static void Sections(AcGePoint3dArray q, CStairData d, AcGePoint3dArray& s, AcGePoint3dArray& a,
                         AcGePoint3dArray& b)
    {
        CCreate3DEntity::CreateOtherEnt(q, d, s, a, b);
    }
};

namespace sfarcstair_test {
namespace {

using Access = CCreate3DEntityTestAccess<7>;
using Solid = std::unique_ptr<AcDbEntity>;

CStairData Stair(int n) { return sftest::ArcStairRecord(n); }

// The division point k of n on the arc of radius r about (3000, 0), from
// 90 degrees (the upper end) to 180 (the start).
AcGePoint3d Division(double r, int k, int n)
{
    const double a = M_PI / 2 + k * (M_PI / 2) / (n - 1);
    return AcGePoint3d(3000 + r * std::cos(a), r * std::sin(a), 0);
}

TEST(ArcStair, TreadsFillTheQuarterRingBetweenTheEdges)
{
    const Solid stair(Access::Arc(AcGePoint3d(0, 0, 0), 0, Stair(6)));
    ASSERT_NE(stair, nullptr);
    // The lowest tread reaches A, the top one B.
    EXPECT_EQ(sftest::Touches(stair.get(), AcGePoint3d(-995, 5, 100)), 1);
    EXPECT_EQ(sftest::Touches(stair.get(), AcGePoint3d(2990, 3990, 700)), 1);
    // Tread i (from the top, i = 0) stands (N1 − i − 2) risers up; its top
    // over the middle of its strip.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const double a = M_PI / 2 + (i + 0.5) * (M_PI / 2) / 5;
        AcGePoint3d mid(3000 + 3500 * std::cos(a), 3500 * std::sin(a), 0);
        const double top = (6 - i - 1) * 150.0;
        mid.z = top - 3;
        EXPECT_EQ(sftest::Touches(stair.get(), mid), 1);
        mid.z = top + 2;
        EXPECT_EQ(sftest::Touches(stair.get(), mid), 0);
    }
}

// 1 when the inner baluster of tread i stands just above its lower edge.
int HasBaluster(const AcDbEntity* stair, int i, int n)
{
    const AcGePoint3d q2 = Division(3000, i + 1, n);  // inner corner of the lower edge
    const AcGeVector3d out = (q2 - AcGePoint3d(3000, 0, 0)).normal();
    const AcGeVector3d w = AcGeVector3d(0, 0, 1).crossProduct(out) * 25;
    AcGePoint3d p = q2 + (100 - 12.5) * out - w / 2;
    p.z = (n - i - 2) * 150.0 + 150 + 200;  // above the tread, below the rail
    return sftest::Touches(stair, p);
}

TEST(ArcStair, BalustersStandOnTheSecondTreadFromEachEnd)
{
    struct Case {
        int n;
        std::vector<int> with;
    } cases[] = {{2, {}}, {4, {1}}, {6, {1, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const Solid stair(Access::Arc(AcGePoint3d(0, 0, 0), 0, Stair(c.n)));
        ASSERT_NE(stair, nullptr);
        for (int i = 0; i <= c.n - 2; ++i) {
            const int expected = std::find(c.with.begin(), c.with.end(), i) != c.with.end();
            EXPECT_EQ(HasBaluster(stair.get(), i, c.n), expected) << i;
        }
    }
}

TEST(ArcStair, SectionsOfATreadEdge)
{
    // One straight tread: upper edge at y 300, lower at y 0, x from 0 to 1000.
    const AcGePoint3dArray q = {{1000, 300, 0}, {0, 300, 0}, {0, 0, 0}, {1000, 0, 0}};
    AcGePoint3dArray s, a, b;
    Access::Sections(q, Stair(4), s, a, b);
    ASSERT_EQ(s.size(), 8u);
    ASSERT_EQ(a.size(), 8u);
    ASSERT_EQ(b.size(), 8u);
    // The lower edge's vertical section: vs = L·tbh1/tbk1 below the corners.
    const double L = std::sqrt(300.0 * 300 + 150 * 150);
    EXPECT_NEAR(s[6].z, -L * 100 / 300, 1e-9);
    // The upper edge: t = tbh1 + tbk1·tbg1/L square to the slope.
    EXPECT_NEAR(s[2].distanceTo(q[1]), 100 + 300 * 150 / L, 1e-9);
    // The inner rail fsjb in from x 0, one riser higher at the upper edge.
    EXPECT_NEAR(a[4].x, 100, 1e-9);
    EXPECT_NEAR(a[4].z, 150 + 900 - 50, 1e-9);
    EXPECT_NEAR(a[0].z, 300 + 900 - 50, 1e-9);
    EXPECT_NEAR(b[4].x, 900, 1e-9);  // and the outer one fsjb in from x 1000

    CStairData flat = Stair(4);
    flat.tbk1 = 0;
    AcGePoint3dArray none;
    Access::Sections(q, flat, none, none, none);
    EXPECT_TRUE(none.empty());
}

TEST(ArcStair, LandingPlacementAndBadRecords)
{
    const double bare = sftest::MeasuredInPlace(Solid(Access::Arc(AcGePoint3d(0, 0, 0), 0, Stair(4))).get()).volume;
    CStairData d = Stair(4);
    d.tl1h = 100;
    d.tl1b = 0;
    EXPECT_NEAR(sftest::MeasuredInPlace(Solid(Access::Arc(AcGePoint3d(0, 0, 0), 0, d)).get()).volume, bare, 1e-6 * bare);
    d.tl1b = 600;
    d.H1 = 450;
    const Solid landed(Access::Arc(AcGePoint3d(0, 0, 0), 0, d));
    EXPECT_EQ(sftest::Touches(landed.get(), AcGePoint3d(3300, 3500, 400)), 1);  // from (LW, LH) on, dEnd wide

    // Turned a quarter about the local origin, then moved to the base point.
    const Solid placed(Access::Arc(AcGePoint3d(100, 200, 300), M_PI / 2, Stair(4)));
    const sftest::Body m = sftest::MeasuredInPlace(placed.get());
    EXPECT_NEAR(m.volume, bare, 1e-6 * bare);
    // (x, y) turns to (−y, x): the start edge along y 0 comes to x 0, B
    // (3000, 4000) to x −4000 (the slab's upper section leans a little past it).
    EXPECT_NEAR(m.ext.maxPoint().x, 100, 1);
    EXPECT_LT(m.ext.minPoint().x, 100 - 3990.0);
    EXPECT_GT(m.ext.minPoint().x, 100 - 4050.0);
    EXPECT_NEAR(m.ext.minPoint().z, 300 - std::sqrt(300.0 * 300 + 150 * 150) * 100 / 300, 1);  // vs below the start

    CStairData tight = Stair(4);
    tight.R = 2000;  // below half the chord of 4243
    EXPECT_EQ(Solid(Access::Arc(AcGePoint3d(0, 0, 0), 0, tight)), nullptr);
    for (int n : {1, 0}) EXPECT_EQ(Solid(Access::Arc(AcGePoint3d(0, 0, 0), 0, Stair(n))), nullptr);
}

}  // namespace
}  // namespace sfarcstair_test
