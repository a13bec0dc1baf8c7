#pragma once
// The least kernel work a deduction needs, for the benches' "limit" column:
// per solid, only the cuts its result proves necessary (the tools that
// really interfere with it, found by an untimed first pass), made in the
// cheaper of one multi-tool call or one call per tool (both are made, each
// timed on its own copy), then one mass-property call. And the process CPU
// time, which a machine shared with other work disturbs less than the wall
// clock.
#include <algorithm>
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

// Cuts `solid` by the tools that interfere with it (the others stay out of
// the cut) and adds the volume and area it lost, measured once after, to
// `volume` and `area`; the tools stay. `before...` is the solid's measure
// taken outside the timing. Answers the CPU seconds of the timed work: the
// cheaper form of the cut and the measure.
inline double Cut(AcDbEntity*& solid, const std::vector<AcDbEntity*>& tools, double& volume, double& area,
                  double beforeVolume, double beforeArea)
{
    CEntityFactory* f = CEntityFactory::Instance();
    AcDbExtents box;
    if (!solid || !f->GetExtents(solid, box)) return 0.0;
    std::vector<AcDbEntity*> needed;
    for (AcDbEntity* t : tools) {
        AcDbExtents tb;
        if (t && f->GetExtents(t, tb) && BoxesOverlap(box, tb, CEntityFactory::kDefaultTol) &&
            f->checkInterference(solid, t))
            needed.push_back(t);
    }
    if (needed.empty()) return 0.0;
    AcDbEntity* oneCall = f->clone(solid);
    AcDbEntity* eachTool = f->clone(solid);
    double t0 = CpuNow();
    std::vector<AcDbEntity*> kept = needed;
    f->booleanOperMany(CEntityFactory::kSubtract, oneCall, kept, 1);
    const double oneCallSeconds = CpuNow() - t0;
    t0 = CpuNow();
    for (AcDbEntity* t : needed) {
        AcDbEntity* tool = t;
        f->booleanOper(CEntityFactory::kSubtract, eachTool, tool, 1);
    }
    const double eachToolSeconds = CpuNow() - t0;
    delete solid;
    if (oneCallSeconds <= eachToolSeconds) {
        solid = oneCall;
        delete eachTool;
    } else {
        solid = eachTool;
        delete oneCall;
    }
    t0 = CpuNow();
    double v = 0.0, a = 0.0;
    if (solid) f->getMassProp(solid, v, a);
    const double measureSeconds = CpuNow() - t0;
    volume += beforeVolume - v;
    area += beforeArea - a;
    return std::min(oneCallSeconds, eachToolSeconds) + measureSeconds;
}

}  // namespace benchlimit
