// Stand-ins for the rail and post builders until they land.
#include "Host/AcDbEntity.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"

// A sloping rail 100 deep and 50 wide along +X, rising by a over a run of b + e. The third
// argument and d do not affect it.
AcDbEntity* CCreate3DEntity::CreateFS(double a, double b, double, double d, double e, const AcGePoint3d& p)
{
    const AcGePoint3dArray pts = {p, p + AcGeVector3d(0, 0, 100), p + AcGeVector3d(0, b + e, a + 100),
                                  p + AcGeVector3d(0, b + e, a)};
    (void)d;
    return CEntityFactory::Instance()->extrude(pts, AcGeDoubleArray(4, 0.0), p, AcGeVector3d(1, 0, 0),
                                               AcGeVector3d(50, 0, 0), 1, 0);
}

// The top slopes by b / c across the 25 depth: a 1000, b 150, c 250 gives heights of 900 and 915.
// c must not be 0.
AcDbEntity* CCreate3DEntity::CreateLG(double a, double b, double c, const AcGePoint3d& p)
{
    const AcGePoint3dArray pts = {p, p + AcGeVector3d(0, 25, 0), p + AcGeVector3d(0, 25, a - 100 + 25 * b / c),
                                  p + AcGeVector3d(0, 0, a - 100)};
    return CEntityFactory::Instance()->extrude(pts, AcGeDoubleArray(4, 0.0), p, AcGeVector3d(1, 0, 0),
                                               AcGeVector3d(25, 0, 0), 1, 0);
}
