#pragma once
// The least kernel work a deduction needs, for the benches' "limit" column:
// per solid, only the cuts its result proves necessary (the tools that
// really interfere with it, found by an untimed first pass), made in the
// cheaper of one multi-tool call or one call per tool (both are made, each
// timed on its own copy), then one mass-property call. For several rules
// on one solid (CutByRules), the tools of every order of the rules that
// still interfere when their rule's turn comes, in the cheapest grouping
// any of those orders allows. And the process CPU time, which a machine
// shared with other work disturbs less than the wall clock.
#include <algorithm>
#include <ctime>
#include <numeric>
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

// The limit of several rules' cuts on one solid, each rule with its tools
// (in the rules' order). Untimed, on a copy, for every order of the rules:
// each rule's tools that interfere with the solid as the cuts before left
// it, cut one after another; a rule whose tools an earlier rule's cuts took
// away needs no cut (the rules as the engine orders them may make more).
// Each distinct set of needed tools is then cut from its own copy in one
// call, in one call per rule and in one call per tool, each timed; the
// cheapest of all these becomes the solid, measured once, and the volume
// and area it lost are added to `volume` and `area` (`before...` as for
// Cut). Answers the CPU seconds of the cheapest cut and the measure. With
// `givenOrder` only the rules' own order is tried: the least work of the
// rules as they stand.
inline double CutByRules(AcDbEntity*& solid, const std::vector<std::vector<AcDbEntity*>>& rules, double& volume,
                         double& area, double beforeVolume, double beforeArea, bool givenOrder = false)
{
    CEntityFactory* f = CEntityFactory::Instance();
    AcDbExtents box;
    if (!solid || !f->GetExtents(solid, box)) return 0.0;
    const auto interferes = [&](const AcDbEntity* s, AcDbEntity* t) {
        AcDbExtents sb, tb;
        return s && t && f->GetExtents(s, sb) && f->GetExtents(t, tb) &&
               BoxesOverlap(sb, tb, CEntityFactory::kDefaultTol) && f->checkInterference(s, t);
    };
    // The tools each rule needs in one order, by rule.
    using Needed = std::vector<std::vector<AcDbEntity*>>;
    std::vector<Needed> candidates;
    std::vector<std::size_t> order(rules.size());
    std::iota(order.begin(), order.end(), 0);
    do {
        AcDbEntity* copy = f->clone(solid);
        Needed needed;
        for (std::size_t r : order) {
            std::vector<AcDbEntity*> cut;
            for (AcDbEntity* t : rules[r])
                if (interferes(copy, t)) {
                    cut.push_back(t);
                    AcDbEntity* tool = t;
                    f->booleanOper(CEntityFactory::kSubtract, copy, tool, 1);
                }
            if (!cut.empty()) needed.push_back(cut);
        }
        delete copy;
        // The same tools in the same calls, whichever order they came in.
        const auto canonical = [](Needed n) {
            for (auto& g : n) std::sort(g.begin(), g.end());
            std::sort(n.begin(), n.end());
            return n;
        };
        const Needed mine = canonical(needed);
        if (std::none_of(candidates.begin(), candidates.end(), [&](const Needed& c) { return canonical(c) == mine; }))
            candidates.push_back(needed);
    } while (!givenOrder && std::next_permutation(order.begin(), order.end()));

    double best = -1.0;
    AcDbEntity* kept = nullptr;
    const auto consider = [&](const Needed& calls) {
        AcDbEntity* copy = f->clone(solid);
        const double t0 = CpuNow();
        for (const std::vector<AcDbEntity*>& call : calls) {
            std::vector<AcDbEntity*> tools = call;
            if (tools.size() == 1)
                f->booleanOper(CEntityFactory::kSubtract, copy, tools.front(), 1);
            else
                f->booleanOperMany(CEntityFactory::kSubtract, copy, tools, 1);
        }
        const double t = CpuNow() - t0;
        if (best < 0.0 || t < best) {
            best = t;
            delete kept;
            kept = copy;
        } else {
            delete copy;
        }
    };
    for (const Needed& byRule : candidates) {
        if (byRule.empty()) continue;
        Needed all(1), each;
        for (const auto& g : byRule)
            for (AcDbEntity* t : g) {
                all.front().push_back(t);
                each.push_back({t});
            }
        consider(all);
        if (byRule.size() > 1 && byRule.size() < each.size()) consider(byRule);
        if (each.size() > 1) consider(each);
    }
    if (!kept) return 0.0;
    delete solid;
    solid = kept;
    const double t0 = CpuNow();
    double v = 0.0, a = 0.0;
    if (solid) f->getMassProp(solid, v, a);
    const double measureSeconds = CpuNow() - t0;
    volume += beforeVolume - v;
    area += beforeArea - a;
    return best + measureSeconds;
}

}  // namespace benchlimit
