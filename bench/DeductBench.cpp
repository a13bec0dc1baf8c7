// The deductions of one floor through the common engine against the same
// solid service calls made directly: 200 walls of 6000 with a door and a
// window each, a beam over each and a finish on each face (touching, so
// nothing to deduct), and 10 slabs with 50 columns each and four edge walls
// (the columns deducted by rule, as free-standing columns and as cutters);
// then 100 collinear beams united by the engine, by pairs directly and one
// by one into a growing solid.
// The views are built first and timed apart; each run starts from fresh
// copies of the measured solids, made outside the timing. Prints each time,
// the limit (per measured solid the cuts of the neighbour solids that
// interfere with it, in the cheaper of one call or one call per tool, and
// one measure: see LimitKit.h), engine / direct and engine /
// limit (goal: at most 1.3), and the volumes each removed. Times are CPU
// seconds of the process, steadier than the wall clock on a shared machine.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

#include "LimitKit.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }
double CpuSince(double t0) { return benchlimit::CpuNow() - t0; }

CEntityFactory* F() { return CEntityFactory::Instance(); }

AcDbEntity* Box(double x, double y, double z, double dx, double dy, double dz)
{
    return F()->createBox(AcGePoint3d(x, y, z), dx, dy, dz);
}

// One measured component: its entity (related to its neighbours), the
// solid it measures, and per rule the neighbour solids in the engine's order.
struct Measured {
    CCalEntity* entity = nullptr;
    AcDbEntity* solid = nullptr;
    int type = 0;
    struct Rule {
        int id;
        std::vector<AcDbEntity*> cuts;
    };
    std::vector<Rule> rules;
    std::vector<AcDbEntity*> columns, walls;  // the free-standing column deduction
};

class Floor {
public:
    ~Floor()
    {
        for (Measured& m : measured)
            delete m.solid;
    }

    // A related entity of the type whose view holds the solids.
    CCalEntity* Neighbour(CCalEntity* of, int type, std::vector<AcDbEntity*> solids)
    {
        CCalEntity* e = Entity(type);
        for (AcDbEntity* s : solids)
            e->GetModelView()->AddSolid(s);
        of->GetRelEntityMap()->emplace(e->GetAcdbID(), e);
        return e;
    }
    CCalEntity* Entity(int type)
    {
        auto e = std::make_unique<CCalEntity>();
        e->SetComType(type);
        e->SetAcdbID(AcDbObjectId().setFromOldId(static_cast<std::int64_t>(m_entities.size()) + 1));
        auto* view = new CModelView();
        view->SetCalEntity(e.get());
        e->SetModelView(view);
        m_entities.push_back(std::move(e));
        return m_entities.back().get();
    }

    std::vector<Measured> measured;

private:
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
};

void BuildWalls(Floor& f, int count)
{
    for (int i = 0; i < count; ++i) {
        const double y = i * 3000.0;
        Measured m;
        m.type = 302;
        m.entity = f.Entity(302);
        m.solid = Box(0, y, 0, 6000, 240, 3000);
        AcDbEntity* door = Box(1000, y, 0, 900, 240, 2100);
        AcDbEntity* window = Box(3500, y, 900, 1500, 240, 1500);
        AcDbEntity* beam = Box(0, y - 30, 2400, 6000, 300, 600);
        AcDbEntity* inner = Box(0, y - 20, 0, 6000, 20, 2400);
        AcDbEntity* outer = Box(0, y + 240, 0, 6000, 20, 2400);
        f.Neighbour(m.entity, 601, {door});
        f.Neighbour(m.entity, 602, {window});
        f.Neighbour(m.entity, 101, {beam});
        f.Neighbour(m.entity, 704, {inner, outer});
        m.rules = {{3037, {door, window}}, {3002, {beam}}, {3042, {inner, outer}}};
        f.measured.push_back(std::move(m));
    }
}

void BuildSlabs(Floor& f, int count)
{
    for (int k = 0; k < count; ++k) {
        const double x0 = 20000.0 + k * 7000.0;
        Measured m;
        m.type = 401;
        m.entity = f.Entity(401);
        m.solid = Box(x0, 0, 3000, 6000, 6000, 120);
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 5; ++j) {
                AcDbEntity* c = Box(x0 + 300 + i * 560, 600 + j * 1100, 0, 400, 400, 3120);
                f.Neighbour(m.entity, 201, {c});
                m.columns.push_back(c);
            }
        for (AcDbEntity* w : {Box(x0 - 240, 0, 0, 240, 6000, 3000), Box(x0 + 6000, 0, 0, 240, 6000, 3000),
                              Box(x0, -240, 0, 6000, 240, 3000), Box(x0, 6000, 0, 6000, 240, 3000)}) {
            f.Neighbour(m.entity, 305, {w});
            m.walls.push_back(w);
        }
        // The engine walks the related entities in object id order: the columns as made.
        m.rules = {{3010, m.columns}};
        f.measured.push_back(std::move(m));
    }
}

// Fresh copies of the measured solids, one per measured component.
std::vector<AcDbEntity*> Copies(const Floor& f)
{
    std::vector<AcDbEntity*> out;
    for (const Measured& m : f.measured)
        out.push_back(F()->clone(m.solid));
    return out;
}

void Free(std::vector<AcDbEntity*>& solids)
{
    for (AcDbEntity* s : solids)
        delete s;
    solids.clear();
}

// The CPU seconds of the limit's timed work in the run under way.
double g_limitSeconds = 0.0;

// The best of `g_reps` runs of `run` on fresh copies; `removed` gets its
// volume. A limit run counts only its timed work (`g_limitSeconds`).
int g_reps = 1;
double Best(const Floor& f, const std::function<void(std::vector<AcDbEntity*>&, double&)>& run, double& removed,
            bool limit = false)
{
    double best = 1e30;
    for (int rep = 0; rep < g_reps; ++rep) {
        std::vector<AcDbEntity*> solids = Copies(f);
        removed = 0.0;
        g_limitSeconds = 0.0;
        const double t0 = benchlimit::CpuNow();
        run(solids, removed);
        best = std::min(best, limit ? g_limitSeconds : CpuSince(t0));
        Free(solids);
    }
    return best;
}

// As a wall item's rules make their deductions: the rules that follow one
// another in one call on each solid.
void RuleDeductionsByEngine(const Floor& f, std::vector<AcDbEntity*>& solids, double& removed)
{
    for (std::size_t i = 0; i < f.measured.size(); ++i) {
        const Measured& m = f.measured[i];
        std::vector<int> ids;
        for (const Measured::Rule& r : m.rules) ids.push_back(r.id);
        std::vector<AcDbEntity*> one = {solids[i]};
        std::vector<double> volumes, areas;
        CCalAlg_Common::AlgRulesSubtract_Common(m.entity, one, m.type, ids, 0.01, volumes, areas);
        solids[i] = one.front();
        for (double v : volumes) removed += v;
    }
}

void RuleDeductionsDirect(const Floor& f, std::vector<AcDbEntity*>& solids, double& removed)
{
    for (std::size_t i = 0; i < f.measured.size(); ++i)
        for (const Measured::Rule& r : f.measured[i].rules) {
            double v0 = 0, a0 = 0, v1 = 0, a1 = 0;
            F()->getMassProp(solids[i], v0, a0);
            for (AcDbEntity* cut : r.cuts) {
                AcDbEntity* kept = cut;
                F()->checkInterference_booleanOper(CEntityFactory::kSubtract, solids[i], kept, 1, 0.01);
            }
            F()->getMassProp(solids[i], v1, a1);
            removed += v0 - v1;
        }
}

// The limit of one measured solid: cut once by the tools, measured once.
void LimitCut(const Measured& m, AcDbEntity*& solid, const std::vector<AcDbEntity*>& tools, double& removed)
{
    double v0 = 0, a0 = 0, area = 0;
    F()->getMassProp(m.solid, v0, a0);  // the copy's measure, known before the run
    g_limitSeconds += benchlimit::Cut(solid, tools, removed, area, v0, a0);
}

// Untimed: the solid's own measure stands for the one taken before the cut.
void RuleDeductionsLimit(const Floor& f, std::vector<AcDbEntity*>& solids, double& removed)
{
    for (std::size_t i = 0; i < f.measured.size(); ++i) {
        std::vector<AcDbEntity*> tools;
        for (const Measured::Rule& r : f.measured[i].rules)
            tools.insert(tools.end(), r.cuts.begin(), r.cuts.end());
        LimitCut(f.measured[i], solids[i], tools, removed);
    }
}

void FreeColumnsLimit(const Floor& f, std::vector<AcDbEntity*>& solids, double& removed)
{
    for (std::size_t i = 0; i < f.measured.size(); ++i)
        if (!f.measured[i].columns.empty())
            LimitCut(f.measured[i], solids[i], f.measured[i].columns, removed);
}

void FreeColumnsByEngine(const Floor& f, std::vector<AcDbEntity*>& solids, double& removed)
{
    for (std::size_t i = 0; i < f.measured.size(); ++i) {
        const Measured& m = f.measured[i];
        if (m.columns.empty())
            continue;
        std::vector<AcDbEntity*> one{solids[i]};
        double area = 0.0, length = 0.0;
        CCalAlg_Common::AlgRuleSubtract_IndPole(m.entity, one, "m3", removed, area, length);
        solids[i] = one[0];
    }
}

void FreeColumnsDirect(const Floor& f, std::vector<AcDbEntity*>& solids, double& removed)
{
    for (std::size_t i = 0; i < f.measured.size(); ++i) {
        const Measured& m = f.measured[i];
        if (m.columns.empty())
            continue;
        std::vector<AcDbEntity*> free;
        for (AcDbEntity* c : m.columns)
            if (std::none_of(m.walls.begin(), m.walls.end(),
                             [&](AcDbEntity* w) { return F()->checkInterference(c, w, 0.01) != 0; }))
                free.push_back(c);
        double v0 = 0, a0 = 0, v1 = 0, a1 = 0;
        F()->getMassProp(solids[i], v0, a0);
        for (AcDbEntity* c : free) {
            AcDbEntity* kept = c;
            F()->checkInterference_booleanOper(CEntityFactory::kSubtract, solids[i], kept, 1, 0.01);
        }
        F()->getMassProp(solids[i], v1, a1);
        removed += v0 - v1;
    }
}

// 100 beams of 6000 end to end along x, fresh for each union run; every
// other one is 50 deeper, so that the united run keeps a face per beam.
std::vector<AcDbEntity*> CollinearBeams()
{
    std::vector<AcDbEntity*> beams;
    for (int i = 0; i < 100; ++i)
        beams.push_back(Box(i * 6000.0, 0, 2400 - (i % 2) * 50.0, 6000, 300, 600 + (i % 2) * 50.0));
    return beams;
}

// Every beam united into one growing solid: each union handles the whole
// run so far, so the cost grows with the square of the count.
double UniteOneByOne(double& volume)
{
    std::vector<AcDbEntity*> beams = CollinearBeams();
    const double t0 = benchlimit::CpuNow();
    AcDbEntity* all = beams[0];
    for (std::size_t i = 1; i < beams.size(); ++i)
        F()->booleanOper(CEntityFactory::kUnion, all, beams[i], 0, 0.01);
    const double t = CpuSince(t0);
    double area = 0.0;
    F()->getMassProp(all, volume, area);
    delete all;
    return t;
}

// Unites the list by pairs in place, at most `passes` passes.
void PairPasses(std::vector<AcDbEntity*>& list, int passes)
{
    for (int pass = 0; pass < passes && list.size() > 1; ++pass) {
        std::vector<AcDbEntity*> next;
        for (std::size_t i = 0; i < list.size(); i += 2) {
            if (i + 1 < list.size())
                F()->booleanOper(CEntityFactory::kUnion, list[i], list[i + 1], 0, 0.01);
            next.push_back(list[i]);
        }
        list.swap(next);
    }
}

// United by pairs, pass after pass.
double UniteByPairs(double& volume)
{
    std::vector<AcDbEntity*> list = CollinearBeams();
    const double t0 = benchlimit::CpuNow();
    PairPasses(list, 100);
    const double t = CpuSince(t0);
    double area = 0.0;
    F()->getMassProp(list[0], volume, area);
    delete list[0];
    return t;
}

// Copies of the columns of every slab, the cutters of one run.
std::vector<std::vector<AcDbEntity*>> ColumnCopies(const Floor& f)
{
    std::vector<std::vector<AcDbEntity*>> out;
    for (const Measured& m : f.measured) {
        out.emplace_back();
        for (AcDbEntity* c : m.columns)
            out.back().push_back(F()->clone(c));
    }
    return out;
}

// The slabs less their columns: each slab's cutters are united by pairs in
// at most five passes, then subtracted (and consumed) one by one.
enum class SlabCut { Engine, Direct, Limit };
double CutSlabs(const Floor& f, SlabCut how, double& removed)
{
    double best = 1e30;
    for (int rep = 0; rep < g_reps; ++rep) {
        std::vector<AcDbEntity*> solids = Copies(f);
        std::vector<std::vector<AcDbEntity*>> cutters = ColumnCopies(f);
        g_limitSeconds = 0.0;
        const double t0 = benchlimit::CpuNow();
        for (std::size_t i = 0; i < solids.size(); ++i) {
            if (cutters[i].empty())
                continue;
            std::vector<AcDbEntity*> one{solids[i]};
            if (how == SlabCut::Engine) {
                CCalAlg_Common::SubtractSolids(one, cutters[i]);
            } else if (how == SlabCut::Limit) {
                double v = 0, a = 0;
                g_limitSeconds += benchlimit::Cut(one[0], cutters[i], v, a, 0, 0);
            } else {
                PairPasses(cutters[i], 5);
                for (AcDbEntity*& c : cutters[i])
                    F()->booleanOper(CEntityFactory::kSubtract, one[0], c, 0, 0.01);
            }
            solids[i] = one[0];
        }
        best = std::min(best, how == SlabCut::Limit ? g_limitSeconds : CpuSince(t0));
        removed = 0.0;
        for (std::size_t i = 0; i < solids.size(); ++i)
            if (!cutters[i].empty() || !f.measured[i].columns.empty()) {
                double v0 = 0, a0 = 0, v1 = 0, a1 = 0;
                F()->getMassProp(f.measured[i].solid, v0, a0);
                F()->getMassProp(solids[i], v1, a1);
                removed += v0 - v1;
            }
        for (auto& list : cutters)
            for (AcDbEntity* c : list)
                delete c;  // consumed cutters are null
        Free(solids);
    }
    return best;
}

// The beams united into one solid by the engine.
double UniteByEngine(double& volume)
{
    std::vector<AcDbEntity*> beams = CollinearBeams();
    const double t0 = benchlimit::CpuNow();
    AcDbEntity* all = nullptr;
    CCalAlg_Common::UnitEntity(beams, all);
    const double t = CpuSince(t0);
    double area = 0.0;
    F()->getMassProp(all, volume, area);
    delete all;
    return t;
}

void Report(const char* what, double engine, double direct, double removedEngine, double removedDirect,
            const char* measure = "removed")
{
    std::printf("%-28s engine %9.1f ms  direct %9.1f ms  ratio %.3f  (%s %.10g / %.10g mm3)\n", what, engine * 1e3,
                direct * 1e3, engine / direct, measure, removedEngine, removedDirect);
}

void Report(const char* what, double engine, double direct, double limit, double removedEngine,
            double removedDirect, double removedLimit)
{
    std::printf("%-26s CPU: engine %9.1f ms  direct %9.1f ms  limit %9.1f ms  engine/direct %.3f  "
                "engine/limit %.3f\n%-26s removed mm3: engine %.10g  direct %.10g  limit %.10g\n",
                what, engine * 1e3, direct * 1e3, limit * 1e3, engine / direct, engine / limit, "", removedEngine,
                removedDirect, removedLimit);
}

}  // namespace

// An optional argument: the number of runs of each measurement (1).
int main(int argc, char** argv)
{
    if (argc > 1)
        g_reps = std::max(1, std::atoi(argv[1]));
    Floor floor;
    const auto t0 = Clock::now();
    BuildWalls(floor, 200);
    BuildSlabs(floor, 10);
    std::printf("views built                 %9.1f ms\n", Seconds(t0) * 1e3);

    using namespace std::placeholders;
    double re = 0, rd = 0, rl = 0;
    const double e1 = Best(floor, std::bind(RuleDeductionsByEngine, std::cref(floor), _1, _2), re);
    const double d1 = Best(floor, std::bind(RuleDeductionsDirect, std::cref(floor), _1, _2), rd);
    const double l1 = Best(floor, std::bind(RuleDeductionsLimit, std::cref(floor), _1, _2), rl, true);
    Report("AlgRuleSubtract_Common", e1, d1, l1, re, rd, rl);
    double fe = 0, fd = 0, fl = 0;
    const double e2 = Best(floor, std::bind(FreeColumnsByEngine, std::cref(floor), _1, _2), fe);
    const double d2 = Best(floor, std::bind(FreeColumnsDirect, std::cref(floor), _1, _2), fd);
    const double l2 = Best(floor, std::bind(FreeColumnsLimit, std::cref(floor), _1, _2), fl, true);
    Report("AlgRuleSubtract_IndPole", e2, d2, l2, fe, fd, fl);
    double se = 0, sd = 0, sl = 0;
    const double e3 = CutSlabs(floor, SlabCut::Engine, se);
    const double d3 = CutSlabs(floor, SlabCut::Direct, sd);
    const double l3 = CutSlabs(floor, SlabCut::Limit, sl);
    Report("SubtractSolids", e3, d3, l3, se, sd, sl);
    Report("floor (all three)", e1 + e2 + e3, d1 + d2 + d3, l1 + l2 + l3, re + fe + se, rd + fd + sd, rl + fl + sl);

    double vu = 0, vp = 0, vo = 0;
    const double unit = UniteByEngine(vu);
    const double pairs = UniteByPairs(vp);
    Report("UnitEntity (100 beams)", unit, pairs, vu, vp, "volume");
    const double oneByOne = UniteOneByOne(vo);
    std::printf("100 collinear beams          by pairs %9.1f ms  one by one %9.1f ms  ratio %.3f  (volume %.10g / %.10g mm3)\n",
                pairs * 1e3, oneByOne * 1e3, pairs / oneByOne, vp, vo);
    return 0;
}
