// Temporary flight, rail and post builders for the corner and split stairs
// while the stair flight builders are written elsewhere; drop at merge.
#include <cmath>

#include "Host/AcGeMatrix3d.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"

namespace temp_stand_in_sf5_corner {

// Sweeps a straight-edged profile by width along +X. The profile must not be empty, since
// points[0] is read.
AcDbEntity* ExtrudeAcross(const AcGePoint3dArray& points, double width)
{
    return CEntityFactory::Instance()->extrude(points, AcGeDoubleArray(points.size(), 0.0), points[0],
                                               AcGeVector3d(1, 0, 0), AcGeVector3d(width, 0, 0), 1.0, 0.0);
}

AcGePoint3dArray StepPoints(int n, double t, double h, double b, const AcGePoint3d& q)
{
    // Turns the slab thickness, measured square to the slope, into a vertical depth: t 100, h 150,
    // b 200 gives 100 * 250 / 200 = 125. b must not be 0.
    const double s = t * std::sqrt(h * h + b * b) / b;
    AcGePoint3dArray points{AcGePoint3d(q.x, q.y, q.z - s)};
    for (int i = 0; i < n; ++i) {
        points.emplace_back(q.x, q.y + i * b, q.z + (i + 1) * h);
        points.emplace_back(q.x, q.y + (i + 1) * b, q.z + (i + 1) * h);
    }
    // Together with the first point this makes the closing edge the slab's underside, parallel to
    // the slope; n steps give 2n + 2 points.
    points.emplace_back(q.x, q.y + n * b, q.z + n * h - s);
    return points;
}

}  // namespace temp_stand_in_sf5_corner

AcDbEntity* CCreate3DEntity::CreatePTTD(int n, double t, double h, double b, double w, const AcGePoint3d& q)
{
    return temp_stand_in_sf5_corner::ExtrudeAcross(temp_stand_in_sf5_corner::StepPoints(n, t, h, b, q), w);
}

AcDbEntity* CCreate3DEntity::CreateTSTD(int n, double t, double h, double b, double w, double e,
                                        const AcGePoint3d& q)
{
    AcGePoint3dArray points = temp_stand_in_sf5_corner::StepPoints(n, t, h, b, q);
    // The start goes down only to e below q, and the point added next is where the sloping
    // underside reaches that level. With t 100, h 150, b 200 and e 50 it lies (25000 - 10000) /
    // 150 = 100 along y. h must not be 0.
    points[0].z = q.z - e;
    points.emplace_back(q.x, q.y + (t * std::sqrt(h * h + b * b) - e * b) / h, q.z - e);
    return temp_stand_in_sf5_corner::ExtrudeAcross(points, w);
}

AcDbEntity* CCreate3DEntity::CreateFS(double H, double L, double g, double h, double b, const AcGePoint3d& q)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* rail = temp_stand_in_sf5_corner::ExtrudeAcross(
        {AcGePoint3d(q.x, q.y, q.z), AcGePoint3d(q.x, q.y, q.z + 100), AcGePoint3d(q.x, q.y + L + b, q.z + H + 100),
         AcGePoint3d(q.x, q.y + L + b, q.z + H)},
        50);
    // This base puts the top of the post's near side at q.z + h, which is the rail's underside at
    // y + b when the rail climbs at h / b.
    AcDbEntity* first = CreateLG(g, h, b, AcGePoint3d(q.x, q.y + b, q.z - g + 100 + h));
    // Cloned before the unions, because booleanOper consumes its second solid.
    AcDbEntity* second = first ? factory->clone(first) : nullptr;
    if (second) second->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, L - b, H - 2 * h)));
    factory->booleanOper(0, rail, first, 0, 0.01);
    factory->booleanOper(0, rail, second, 0, 0.01);
    return rail;
}

// A 25 by 25 post whose top follows the slope: g 1000, h 150, b 250 gives 900 on the near side and
// 915 on the far side.
AcDbEntity* CCreate3DEntity::CreateLG(double g, double h, double b, const AcGePoint3d& q)
{
    return temp_stand_in_sf5_corner::ExtrudeAcross(
        {AcGePoint3d(q.x, q.y, q.z), AcGePoint3d(q.x, q.y + 25, q.z),
         AcGePoint3d(q.x, q.y + 25, q.z + g - 100 + (h / b) * 25), AcGePoint3d(q.x, q.y, q.z + g - 100)},
        25);
}
