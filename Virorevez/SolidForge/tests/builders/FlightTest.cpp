// Stair flights: the side section of each kind and the one-side handrail.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>

#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/TBData.h"
#include "SolidMaker/EntityFactory.h"

#include "SolidMeasure.h"

template <>
struct CCreate3DEntityTestAccess<5> {
    static AcDbEntity* CreateFS_TB(CTBData d, AcGePoint3d p) { return CCreate3DEntity::CreateFS_TB(d, p); }
};

namespace sfflight_test {
namespace {

using Access = CCreate3DEntityTestAccess<5>;

CTBData Flight(int kind, int m = 3)
{
    CTBData d;
    d.VectorID = kind;
    d.m = m;
    d.bs = 300;
    d.hs = 150;
    d.tbh = 100;
    d.Ln = 600;
    d.TBGD = 450;
    return d;
}

// Shoelace area of the section in its (y, z) plane.
double SectionArea(const AcGePoint3dArray& pts)
{
    double twice = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const AcGePoint3d& a = pts[i];
        const AcGePoint3d& b = pts[(i + 1) % pts.size()];
        twice += a.y * b.z - b.y * a.z;
    }
    return std::fabs(twice) / 2;
}

TEST(FlightSection, PlainFlightRunsUpItsTreadsAboveTheSlopedUnderside)
{
    AcGePoint3dArray pts;
    CCreate3DEntity::GetTBJM_Points(Flight(40801), AcGePoint3d(10, 20, 30), pts);
    const double v = std::sqrt(150.0 * 150 + 300 * 300) * 100 / 300;  // 111.80
    const double expected[][2] = {{0, -v}, {0, 150}, {300, 150}, {300, 300}, {600, 300}, {600, 300 - v}};
    ASSERT_EQ(pts.size(), 6u);
    for (size_t i = 0; i < pts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pts[i].x, 10);
        EXPECT_NEAR(pts[i].y, 20 + expected[i][0], 1e-9);
        EXPECT_NEAR(pts[i].z, 30 + expected[i][1], 1e-9);
    }
    // Top 150·300 + 300·300 less the sloped underside's integral
    // (−v·600 + 0.5·600²/2) over the run.
    EXPECT_NEAR(SectionArea(pts), 135000 - (-v * 600 + 90000), 1e-6);
    EXPECT_NEAR(SectionArea(pts), 112082, 0.5);
}

TEST(FlightSection, EachKindDrawsItsTreadsAndLandings)
{
    struct Case {
        int kind, m, mh;
        size_t points;
    } cases[] = {
        {40801, 3, 0, 6},   {40801, 1, 0, 2},   {40802, 3, 0, 9},  {40803, 3, 0, 10},
        {40804, 3, 0, 13},  {40805, 2, 1, 9},   {40805, 2, 3, 13}, {0, 3, 0, 0},
        {40806, 3, 0, 0},
        // Counts so low that the last step index would wrap give no steps.
        {40801, INT_MIN, 0, 2}, {40805, 2, INT_MIN, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CTBData d = Flight(c.kind, c.m);
        d.mh = c.mh;
        d.Lln = d.Lhn = d.Lmn = d.Lhsn = 500;
        AcGePoint3dArray pts;
        CCreate3DEntity::GetTBJM_Points(d, AcGePoint3d(0, 0, 0), pts);
        EXPECT_EQ(pts.size(), c.points);
        for (const AcGePoint3d& p : pts) EXPECT_TRUE(std::isfinite(p.y) && std::isfinite(p.z));
    }
    // A flight with landings at both ends: the knees lie tbh below the
    // landings, k = tbh·(L − bs)/hs beyond their edges.
    CTBData d = Flight(40804);
    d.Lln = 400;
    d.Lhn = 800;
    AcGePoint3dArray pts;
    CCreate3DEntity::GetTBJM_Points(d, AcGePoint3d(0, 0, 0), pts);
    const double k = 100 * (std::sqrt(150.0 * 150 + 300 * 300) - 300) / 150;
    EXPECT_NEAR(pts[pts.size() - 2].y, 400 + 600 + 300 + k, 1e-9);
    EXPECT_NEAR(pts[pts.size() - 2].z, 450 - 100, 1e-9);
    EXPECT_NEAR(pts.back().y, 400 + k, 1e-9);
    EXPECT_NEAR(pts.back().z, -100, 1e-9);
}

TEST(FlightSection, NoTreadOrRiserGivesNoSection)
{
    for (double CTBData::*field : {&CTBData::bs, &CTBData::hs}) {
        CTBData d = Flight(40801);
        d.*field = 0;
        AcGePoint3dArray pts;
        CCreate3DEntity::GetTBJM_Points(d, AcGePoint3d(0, 0, 0), pts);
        EXPECT_TRUE(pts.empty());
    }
}

// The treads of a run lie within its plan length: Ln 600 of treads 300 holds
// m - 1 = 2 treads (half a tread of slack for rounded figures). A count past
// that folds the section back over its own end, and a count like INT_MAX
// would ask for 4.3e9 points: no section.
TEST(FlightSection, AStepCountPastThePlanLengthGivesNoSection)
{
    struct Case {
        int kind, m, mh;
        bool built;
    } cases[] = {
        {40801, 3, 0, true},        {40801, 4, 0, false},       {40801, INT_MAX, 0, false},
        {40803, 3, 0, true},        {40803, 4, 0, false},       {40804, INT_MAX, 0, false},
        // The upper run of 40805 fits its own length Lhsn 600.
        {40805, 3, 3, true},        {40805, 3, 4, false},       {40805, 3, INT_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " m " << c.m << " mh " << c.mh);
        CTBData d = Flight(c.kind, c.m);
        d.mh = c.mh;
        d.Lln = d.Lhn = d.Lmn = d.Lhsn = 600;
        AcGePoint3dArray pts;
        CCreate3DEntity::GetTBJM_Points(d, AcGePoint3d(0, 0, 0), pts);
        EXPECT_EQ(!pts.empty(), c.built);
    }
    // A plan length that is not a number holds no count either.
    CTBData d = Flight(40801);
    d.Ln = std::numeric_limits<double>::infinity();
    AcGePoint3dArray pts;
    CCreate3DEntity::GetTBJM_Points(d, AcGePoint3d(0, 0, 0), pts);
    EXPECT_TRUE(pts.empty());
}

TEST(FlightHandrail, RailStandsFsjbInsideTheFlightsFarSide)
{
    const AcGePoint3d P(1000, 2000, 500);
    for (int kind : {40801, 40802, 40803, 40804, 40805}) {
        SCOPED_TRACE(kind);
        CTBData d = Flight(kind);
        d.ltk = 1200;
        d.fsjb = 60;
        d.lhg = 900;
        d.m = 2;
        d.mh = 2;
        d.Lln = d.Lhn = d.Lmn = d.Lhsn = 600;
        std::unique_ptr<AcDbEntity> rail(Access::CreateFS_TB(d, P));
        ASSERT_NE(rail, nullptr);
        AcDbExtents ext;
        ASSERT_TRUE(CEntityFactory::Instance()->GetExtents(rail.get(), ext));
        EXPECT_NEAR(ext.minPoint().x, P.x + 1115, 1e-6);
        EXPECT_NEAR(ext.maxPoint().x, P.x + 1165, 1e-6);
    }
    EXPECT_EQ(Access::CreateFS_TB(Flight(40806), P), nullptr);
    EXPECT_EQ(Access::CreateFS_TB(Flight(0), P), nullptr);
}

TEST(FlightHandrail, TopLandingPostsStandWhereTheLandingBegins)
{
    const AcGePoint3d P(0, 0, 0);
    CTBData d = Flight(40803);
    d.ltk = 1200;
    d.fsjb = 60;
    d.lhg = 900;
    d.Lhn = 1000;
    std::unique_ptr<AcDbEntity> rail(Access::CreateFS_TB(d, P));
    ASSERT_NE(rail, nullptr);
    // Below the rail (which starts at TBGD + lhg − 100) only the posts stand:
    // from y 150 and from y 1000 − 150 − 25 = 825, each 25 deep.
    const double x = 1115 + 5, z = 450 + 100;
    for (double y : {150.5, 173.5, 825.5, 848.5}) EXPECT_EQ(sftest::Touches(rail.get(), AcGePoint3d(x, y, z)), 1) << y;
    for (double y : {140.0, 185.0, 815.0, 860.0}) EXPECT_EQ(sftest::Touches(rail.get(), AcGePoint3d(x, y, z)), 0) << y;
}

}  // namespace
}  // namespace sfflight_test
