#pragma once
// Stair test kit: the private stair builders, and measures of the solids
// they return (volume, extents, the part inside a box).
#include <gtest/gtest.h>

#include <memory>

#include "Host/AcDbExtents.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "SolidForge/TBData.h"
#include "SolidMaker/EntityFactory.h"

template <>
struct CCreate3DEntityTestAccess<2> {
    using C = CCreate3DEntity;
    static AcDbEntity* PTTD(int n, double t, double h, double b, double w, const AcGePoint3d& q)
    {
        return C::CreatePTTD(n, t, h, b, w, q);
    }
    static AcDbEntity* TSTD(int n, double t, double h, double b, double w, double e, const AcGePoint3d& q)
    {
        return C::CreateTSTD(n, t, h, b, w, e, q);
    }
    static AcDbEntity* FS(double H, double L, double g, double h, double b, const AcGePoint3d& q)
    {
        return C::CreateFS(H, L, g, h, b, q);
    }
    static AcDbEntity* LG(double g, double h, double b, const AcGePoint3d& q) { return C::CreateLG(g, h, b, q); }

    using Kind = AcDbEntity* (*)(AcGePoint3d, double, CStairData);
    static constexpr Kind ZXDP = &C::CreateZXDPStair;
    static constexpr Kind ZXSP = &C::CreateZXSPStair;
    static constexpr Kind ZXSanP = &C::CreateZXSanPStair;
    static constexpr Kind YB = &C::CreateYBStair;
    static constexpr Kind BZSP = &C::CreateBZSPStair;
    static constexpr Kind PX = &C::CreatePXStair;
    static constexpr Kind ZJSP = &C::CreateZJSPStair;
    static constexpr Kind ZJSanP = &C::CreateZJSanPStair;
    static constexpr Kind SFZJ = &C::CreateSFZJStair;
    static constexpr Kind SPSF = &C::CreateSPSFStair;
    static constexpr Kind Helix = &C::CreateHelixStair;
    static constexpr Kind Arc = &C::CreateArcStair;
};

namespace stairtest {

using Access = CCreate3DEntityTestAccess<2>;
using Body = std::unique_ptr<AcDbEntity>;

inline CEntityFactory* F() { return CEntityFactory::Instance(); }

inline double Volume(const AcDbEntity* e)
{
    double v = 0, a = 0;
    F()->getMassProp(e, v, a);
    return v;
}

struct Box3 {
    double x0, y0, z0, x1, y1, z1;
};

inline Box3 Extents(const AcDbEntity* e)
{
    AcDbExtents ext;
    EXPECT_EQ(F()->GetExtents(e, ext), 1);
    const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
    return {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
}

inline void ExpectExtents(const AcDbEntity* e, const Box3& want, double tol = 1e-3)
{
    ASSERT_NE(e, nullptr);
    const Box3 got = Extents(e);
    EXPECT_NEAR(got.x0, want.x0, tol);
    EXPECT_NEAR(got.y0, want.y0, tol);
    EXPECT_NEAR(got.z0, want.z0, tol);
    EXPECT_NEAR(got.x1, want.x1, tol);
    EXPECT_NEAR(got.y1, want.y1, tol);
    EXPECT_NEAR(got.z1, want.z1, tol);
}

// A record of the kind whose flights 1 to 3 each have two steps of riser
// 300 and tread 400 under a slab 120 thick (800 long, 600 high). Such a
// flight's section is 150 * 800 + 2 * 400 * 300 / 2 = 240000 mm2, its slab
// reaching 120 * 500 / 400 = 150 below the steps' inner corners.
constexpr double kTwoStepSection = 240000;
inline CStairData TwoStepFlights(int vectorId)
{
    CStairData d;
    d.VectorID = vectorId;
    d.N1 = d.N2 = d.N3 = 2;
    d.tbh1 = d.tbh2 = d.tbh3 = 120;
    d.tbg1 = d.tbg2 = d.tbg3 = 300;
    d.tbk1 = d.tbk2 = d.tbk3 = 400;
    d.K1 = d.K2 = d.K3 = 800;
    d.H1 = d.H2 = d.H3 = 600;
    return d;
}

// The part of the body inside the box (null when none).
inline Body Clip(const AcDbEntity* e, const Box3& box)
{
    AcDbEntity* part = F()->clone(e);
    AcDbEntity* window =
        F()->createBox(AcGePoint3d(box.x0, box.y0, box.z0), box.x1 - box.x0, box.y1 - box.y0, box.z1 - box.z0);
    EXPECT_EQ(F()->booleanOper(CEntityFactory::kIntersect, part, window, 0, 0.01), 1);
    return Body(part);
}

// What a has beyond b (null when nothing).
inline Body Beyond(const AcDbEntity* a, const AcDbEntity* b)
{
    AcDbEntity* rest = F()->clone(a);
    AcDbEntity* cut = F()->clone(b);
    EXPECT_EQ(F()->booleanOper(CEntityFactory::kSubtract, rest, cut, 0, 0.01), 1);
    return Body(rest);
}

}  // namespace stairtest
