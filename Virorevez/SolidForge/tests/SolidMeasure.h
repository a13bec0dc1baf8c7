#pragma once
// What the builder tests read off a body: built or not, volume, area and
// extents; the body is freed. (The solid service's own test helpers pull in
// the modeller's headers, whose global names clash with those of the unity
// batches here.)
#include <gtest/gtest.h>

#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcGePoint3d.h"
#include "SolidMaker/EntityFactory.h"

namespace sftest {

// An axis-aligned box from its lowest corner and its sizes.
inline AcDbEntity* Box(double x, double y, double z, double dx, double dy, double dz)
{
    return CEntityFactory::Instance()->createBox(AcGePoint3d(x, y, z), dx, dy, dz);
}

// The volume of a body, which stays the caller's.
inline double Volume(const AcDbEntity* e)
{
    double v = 0.0, a = 0.0;
    CEntityFactory::Instance()->getMassProp(e, v, a);
    return v;
}

struct Body {
    bool built = false;
    double volume = 0, area = 0;
    AcDbExtents ext;
};

inline Body Measured(AcDbEntity* e)
{
    Body b;
    if (!e) return b;
    b.built = true;
    CEntityFactory::Instance()->getMassProp(e, b.volume, b.area);
    CEntityFactory::Instance()->GetExtents(e, b.ext);
    delete e;
    return b;
}

// The same measures of a body that stays the caller's.
inline Body MeasuredInPlace(const AcDbEntity* e)
{
    Body b;
    if (!e) return b;
    b.built = true;
    CEntityFactory::Instance()->getMassProp(e, b.volume, b.area);
    CEntityFactory::Instance()->GetExtents(e, b.ext);
    return b;
}

// 1 when a 1 mm cube with its lowest corner at p touches the body.
inline int Touches(const AcDbEntity* body, const AcGePoint3d& p)
{
    AcDbEntity* probe = CEntityFactory::Instance()->createBox(p, 1, 1, 1);
    const int touches = CEntityFactory::Instance()->checkInterference(body, probe);
    delete probe;
    return touches;
}

inline void ExpectExtents(const Body& b, const AcGePoint3d& lo, const AcGePoint3d& hi, double tol)
{
    const AcGePoint3d& min = b.ext.minPoint();
    const AcGePoint3d& max = b.ext.maxPoint();
    EXPECT_NEAR(min.x, lo.x, tol);
    EXPECT_NEAR(min.y, lo.y, tol);
    EXPECT_NEAR(min.z, lo.z, tol);
    EXPECT_NEAR(max.x, hi.x, tol);
    EXPECT_NEAR(max.y, hi.y, tol);
    EXPECT_NEAR(max.z, hi.z, tol);
}

}  // namespace sftest
