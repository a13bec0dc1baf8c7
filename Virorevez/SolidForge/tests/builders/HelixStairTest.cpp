// The helix stair: treads winding clockwise about the axis, their slabs,
// rails, baluster pairs and landing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "SolidMaker/EntityFactory.h"

#include "SolidMeasure.h"

template <>
struct CCreate3DEntityTestAccess<6> {
    static AcDbEntity* Helix(AcGePoint3d p, double angle, CStairData d)
    {
        return CCreate3DEntity::CreateHelixStair(p, angle, d);
    }
};

namespace sfhelix_test {
namespace {

using Solid = std::unique_ptr<AcDbEntity>;

CStairData Stair(int steps, double jd = 270)
{
    CStairData d;
    d.R = 1000;
    d.D1 = 1000;
    d.tbk1 = 300;
    d.tbg1 = 150;
    d.tbh1 = 100;
    d.N1 = steps;
    d.JD = jd;
    d.fsjb = 50;
    d.lhg = 900;
    return d;
}

Solid Build(const CStairData& d, AcGePoint3d p = AcGePoint3d(0, 0, 0))
{
    return Solid(CCreate3DEntityTestAccess<6>::Helix(p, 0, d));
}

// For JD 270 the axis C lies R west of P = origin and u = +X; the step angle
// is tbk1 / (R + D1/2) = 0.2. The point at radius r and step angle a (in
// steps, clockwise) at height z.
AcGePoint3d At(double r, double steps, double z)
{
    const AcGePoint3d C(-1000, 0, 0);
    AcGePoint3d p = C + AcGeVector3d(r, 0, 0);
    p.rotateBy(-0.2 * steps, AcGeVector3d(0, 0, 1), C);
    p.z = z;
    return p;
}

TEST(HelixStair, SlabIsOneThicknessUnderTheTread)
{
    const Solid stair = Build(Stair(2));
    ASSERT_NE(stair, nullptr);
    // The outer slab piece's normal has z −0.93555 (of the triangle P, T1,
    // T2 + h): one tbh1 of 100 puts the lowest point 93.56 below P.
    EXPECT_NEAR(sftest::MeasuredInPlace(stair.get()).ext.minPoint().z, -93.555, 0.01);
}

TEST(HelixStair, StartAngleCountsInWholeTurns)
{
    const sftest::Body ref = sftest::MeasuredInPlace(Build(Stair(4, 90)).get());
    for (double jd : {450.0, -270.0}) {
        SCOPED_TRACE(jd);
        const sftest::Body m = sftest::MeasuredInPlace(Build(Stair(4, jd)).get());
        EXPECT_NEAR(m.volume, ref.volume, 1e-6 * ref.volume);
        EXPECT_NEAR(m.ext.minPoint().x, ref.ext.minPoint().x, 1e-6);
        EXPECT_NEAR(m.ext.maxPoint().y, ref.ext.maxPoint().y, 1e-6);
    }
    // JD 0 puts the axis R due south of P: the tread runs north from P over
    // D1 and turns clockwise towards +x.
    const Solid south = Build(Stair(2, 0));
    EXPECT_NEAR(sftest::MeasuredInPlace(south.get()).ext.maxPoint().y, 1000, 1e-6);
    // The tread's middle at radius 1500 about C (0, −1000), 0.1 rad past north.
    const double x = 1500 * std::sin(0.1), y = -1000 + 1500 * std::cos(0.1);
    EXPECT_EQ(sftest::Touches(south.get(), AcGePoint3d(x, y, 75)), 1);
    EXPECT_EQ(sftest::Touches(south.get(), AcGePoint3d(-x, y, 75)), 0);
}

TEST(HelixStair, TreadsRiseOneRiserEachAndBalustersStandOnTheSecondAndLast)
{
    const Solid stair = Build(Stair(5));
    ASSERT_NE(stair, nullptr);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const double top = (k + 1) * 150.0;
        EXPECT_EQ(sftest::Touches(stair.get(), At(1500, k + 0.5, top - 3)), 1);
        EXPECT_EQ(sftest::Touches(stair.get(), At(1500, k + 0.5, top + 2)), 0);
        // The inner baluster at the start of tread k, between tread and rail.
        const int baluster = k == 1 || k == 3;
        EXPECT_EQ(sftest::Touches(stair.get(), At(1062, k + 0.01, top + 300)), baluster);
        // Its outer twin D1 − 2·fsjb further out.
        EXPECT_EQ(sftest::Touches(stair.get(), At(1962, k + 0.01, top + 300)), baluster);
    }
    const Solid one = Build(Stair(2));
    EXPECT_EQ(sftest::Touches(one.get(), At(1062, 0.01, 450)), 1);  // both pairs on the only tread
}

TEST(HelixStair, LandingNeedsAWidthAndAThickness)
{
    CStairData d = Stair(3);
    d.tl1b = 800;
    d.H1 = 450;
    d.tl1h = 0.0000005;
    const double bare = sftest::MeasuredInPlace(Build(Stair(3)).get()).volume;
    EXPECT_NEAR(sftest::MeasuredInPlace(Build(d).get()).volume, bare, 1e-6 * bare);
    d.tl1h = 100;
    const Solid landed = Build(d);
    // The landing box from the axis point, y from C.y + R − gzcd2.
    EXPECT_EQ(sftest::Touches(landed.get(), AcGePoint3d(-1000 + 400, 1500, 400)), 1);
    EXPECT_GT(sftest::MeasuredInPlace(landed.get()).volume, bare);
}

TEST(HelixStair, TooFewStepsOrNoRadiusBuildNothing)
{
    for (int steps : {1, 0, -3}) EXPECT_EQ(Build(Stair(steps)), nullptr) << steps;
    CStairData d = Stair(3);
    d.R = 0;
    EXPECT_EQ(Build(d), nullptr);
}

}  // namespace
}  // namespace sfhelix_test
