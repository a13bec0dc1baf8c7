// Temporary bodies of two members that other branches provide; dropped when
// those land.
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"

void CCalAlg_Common::SplitArcSegment(const AcGePoint3d& start, const AcGePoint3d& end, double /*bulge*/,
                                     std::vector<AcGePoint3d>& points, std::vector<double>& bulges)
{
    points.push_back(start);
    points.push_back(end);
    bulges.push_back(0.0);
    bulges.push_back(0.0);
}

void CCreate3DEntity::GetMidpoint(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& mid)
{
    mid.set(first.x + (second.x - first.x) / 2, first.y + (second.y - first.y) / 2,
            first.z + (second.z - first.z) / 2);
}
