#pragma once
// The least kernel work a deduction needs, for the benches' "limit" column:
// one multi-tool cut of only the tools whose boxes overlap the solid, then
// one mass-property call. And the process CPU time, which a machine shared
// with other work disturbs less than the wall clock.
#include <ctime>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "SolidMaker/EntityFactory.h"

namespace benchlimit {

// CPU seconds (user + sys, all threads) of the process so far.
inline double CpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

inline bool BoxesOverlap(const AcDbExtents& a, const AcDbExtents& b, double tol)
{
    const AcGePoint3d &p = a.minPoint(), &q = a.maxPoint(), &r = b.minPoint(), &s = b.maxPoint();
    return p.x - tol <= s.x && r.x <= q.x + tol && p.y - tol <= s.y && r.y <= q.y + tol && p.z - tol <= s.z &&
           r.z <= q.z + tol;
}

// Cuts `solid` by every tool whose box overlaps its own in one operation (the
// tools stay) and returns the volume and area it lost, measured once after.
// `before` is the solid's measure taken outside the timing.
inline void Cut(AcDbEntity*& solid, const std::vector<AcDbEntity*>& tools, double& volume, double& area,
                double beforeVolume, double beforeArea)
{
    CEntityFactory* f = CEntityFactory::Instance();
    AcDbExtents box;
    if (!solid || !f->GetExtents(solid, box)) return;
    std::vector<AcDbEntity*> near;
    for (AcDbEntity* t : tools) {
        AcDbExtents tb;
        if (t && f->GetExtents(t, tb) && BoxesOverlap(box, tb, CEntityFactory::kDefaultTol)) near.push_back(t);
    }
    if (near.empty()) return;
    f->booleanOperMany(CEntityFactory::kSubtract, solid, near, 1);
    double v = 0.0, a = 0.0;
    f->getMassProp(solid, v, a);
    volume += beforeVolume - v;
    area += beforeArea - a;
}

}  // namespace benchlimit
