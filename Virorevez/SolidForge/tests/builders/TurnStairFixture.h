#pragma once
// The stairs that turn at landings, reached through the builder class's test
// access, and the measures their tests take: volumes, extents and the volume
// a solid has inside a probe box.
#include <gtest/gtest.h>

#include <memory>

#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "SolidMaker/EntityFactory.h"

template <int N>
struct CCreate3DEntityTestAccess;

template <>
struct CCreate3DEntityTestAccess<3> {
    static AcDbEntity* ZJSP(AcGePoint3d p, double a, CStairData d) { return CCreate3DEntity::CreateZJSPStair(p, a, d); }
    static AcDbEntity* ZJSanP(AcGePoint3d p, double a, CStairData d)
    {
        return CCreate3DEntity::CreateZJSanPStair(p, a, d);
    }
    static AcDbEntity* SFZJ(AcGePoint3d p, double a, CStairData d) { return CCreate3DEntity::CreateSFZJStair(p, a, d); }
    static AcDbEntity* SPSF(AcGePoint3d p, double a, CStairData d) { return CCreate3DEntity::CreateSPSFStair(p, a, d); }
};

namespace turn_stair_test {

using Stairs = CCreate3DEntityTestAccess<3>;
using Body = std::unique_ptr<AcDbEntity>;

inline double Volume(const AcDbEntity* body)
{
    double volume = 0, area = 0;
    CEntityFactory::Instance()->getMassProp(body, volume, area);
    return volume;
}

inline AcDbExtents Extents(const AcDbEntity* body)
{
    AcDbExtents ext;
    EXPECT_TRUE(CEntityFactory::Instance()->GetExtents(body, ext));
    return ext;
}

// The volume of the part of the body inside the box from lo to hi.
inline double VolumeIn(const AcDbEntity* body, const AcGePoint3d& lo, const AcGePoint3d& hi)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* part = factory->clone(body);
    AcDbEntity* probe = factory->createBox(lo, hi.x - lo.x, hi.y - lo.y, hi.z - lo.z);
    EXPECT_TRUE(factory->booleanOper(CEntityFactory::kIntersect, part, probe, 0, 0.01));
    const double volume = Volume(part);
    delete part;
    return volume;
}

inline void ExpectExtents(const AcDbEntity* body, const AcGePoint3d& lo, const AcGePoint3d& hi)
{
    const AcDbExtents ext = Extents(body);
    EXPECT_NEAR(ext.minPoint().x, lo.x, 0.01);
    EXPECT_NEAR(ext.minPoint().y, lo.y, 0.01);
    EXPECT_NEAR(ext.minPoint().z, lo.z, 0.01);
    EXPECT_NEAR(ext.maxPoint().x, hi.x, 0.01);
    EXPECT_NEAR(ext.maxPoint().y, hi.y, 0.01);
    EXPECT_NEAR(ext.maxPoint().z, hi.z, 0.01);
}

}  // namespace turn_stair_test
