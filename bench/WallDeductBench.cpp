// The wall deductions on a grid of walls with a column at each crossing,
// against the solid service calls they rest on made directly. Walls run
// between the grid's nodes (3000 apart, 200 thick, 3000 high, each reaching
// 100 past its nodes so that walls overlap at the crossings); a 400 x 400
// column stands on each node. Each wall has a body item (overlaps between
// walls, columns, both sides) and a face item of its two faces (overlaps,
// columns found by the contact shift). Grids of 50 and 200 walls.
// Each run starts from fresh item solids, made outside the timing. Prints
// the rule time, the time of the interference tests and subtractions of
// the same solids made directly, the limit (per item solid the cuts its
// rules need in the cheapest order and grouping of the rules' neighbours
// that interfere with it, and one measure), rule / direct and rule /
// limit, the limit in the rules' own order, and the volume plus area each
// removed. Times are CPU seconds of the process, steadier than the wall
// clock on a shared machine.
// The rule time is also given for the body items alone: their volume is the
// peer's grid (each wall less its two columns, 1.56e9 mm3), the face items
// are work the peer does not do; and for the body items through the column
// rule alone, the peer's own work.
// Last, the peer's scenes: 200 walls 6000 x 240 x 3000 at 1000 apart, each
// less a door 900 x 2100 at x 1000 and a window 1500 x 1500 at x 3500 (sill
// 900), through the wall body rule and the opening deduction; then the same
// with a 400 x 400 column on each wall's west end, deducted by the column
// rule too (the floor run's walls, without the rest of the run). Prints the
// CPU ms per wall and the volume per wall (by hand 3.3264e9 and 3.1824e9 mm3).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidMaker/EntityFactory.h"

#include "LimitKit.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }
double CpuSince(double t0) { return benchlimit::CpuNow() - t0; }

CEntityFactory* F() { return CEntityFactory::Instance(); }

constexpr double kSpacing = 3000.0, kThick = 200.0, kHeight = 3000.0, kReach = 100.0, kColumn = 400.0;

// Rule descriptions of their own, so that the run does not depend on the
// installed ones: columns (201) for rules 3010 and 3030.
void UseOwnRules()
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "qn_bench_walls";
    std::filesystem::create_directories(home / "计算默认规则");
    std::ofstream(home / "计算默认规则" / "RuleDesc.ini")
        << "[KouJ]\r\nTYPE10=扣柱\r\nComType10=201\r\nTYPE30=扣柱\r\nComType30=201\r\n"
           "TYPE37=扣门窗\r\nComType37=601,602\r\n";
    setenv("QN_HOME", home.c_str(), 1);
    CRuleDesc_Manager::Release();
}

// An entity of the type holding the bag's properties and a plain model view,
// kept in `store`; object ids count on from `firstId`.
CCalEntity* KeptEntity(std::vector<std::unique_ptr<CCalEntity>>& store, std::int64_t firstId, int type,
                       const std::vector<std::pair<std::string, CPropVariant>>& bag)
{
    auto e = std::make_unique<CCalEntity>();
    e->SetComType(type);
    e->SetAcdbID(AcDbObjectId().setFromOldId(static_cast<std::int64_t>(store.size()) + firstId));
    auto* prop = new CComProp();
    for (const auto& [k, v] : bag) prop->GetProps()->AddValue(k, v);
    e->SetComProp(prop);
    auto* view = new CModelView();
    view->SetCalEntity(e.get());
    e->SetModelView(view);
    store.push_back(std::move(e));
    return store.back().get();
}

struct Wall {
    CCalEntity* entity = nullptr;
    AcGePoint3d start, end;
    CCalItem* body = nullptr;
    CCalItem* faces = nullptr;
    std::vector<AcDbEntity*> neighbourSolids;  // every neighbour's solids
    std::vector<AcDbEntity*> wallSolids, columnSolids;  // the same by the rule that takes them
    std::vector<AcDbEntity*> givenWaySolids;  // the walls the body gives way to (its rule 3001)
};

class Grid {
public:
    explicit Grid(int wallCount)
    {
        int n = 2;
        while (2 * n * (n - 1) < wallCount) ++n;
        std::map<std::pair<int, int>, CCalEntity*> columns;
        auto column = [&](int i, int j) {
            auto& c = columns[{i, j}];
            if (!c) {
                c = Entity(201, {});
                c->GetModelView()->AddSolid(F()->createBox(
                    AcGePoint3d(i * kSpacing - kColumn / 2, j * kSpacing - kColumn / 2, 0), kColumn, kColumn, kHeight));
            }
            return c;
        };
        for (int j = 0; j < n && static_cast<int>(walls.size()) < wallCount; ++j)
            for (int i = 0; i + 1 < n && static_cast<int>(walls.size()) < wallCount; ++i) {
                AddWall({i * kSpacing, j * kSpacing, 0}, {(i + 1) * kSpacing, j * kSpacing, 0});
                m_ends.push_back({column(i, j), column(i + 1, j)});
            }
        for (int i = 0; i < n && static_cast<int>(walls.size()) < wallCount; ++i)
            for (int j = 0; j + 1 < n && static_cast<int>(walls.size()) < wallCount; ++j) {
                AddWall({i * kSpacing, j * kSpacing, 0}, {i * kSpacing, (j + 1) * kSpacing, 0});
                m_ends.push_back({column(i, j), column(i, j + 1)});
            }
        Relate();
    }
    // Fresh item solids: the wall's body, and its two faces.
    void ResetItems()
    {
        for (Wall& w : walls) {
            Replace(w.body, {Body(w)});
            const AcGeVector3d along = (w.end - w.start).normal();
            const AcGeVector3d side(-along.y, along.x, 0);
            Replace(w.faces, {Face(w, side * (kThick / 2)), Face(w, side * (-kThick / 2))});
        }
    }

    std::vector<Wall> walls;

private:
    CCalEntity* Entity(int type, const std::vector<std::pair<std::string, CPropVariant>>& bag)
    {
        return KeptEntity(m_entities, 1, type, bag);
    }

    void AddWall(AcGePoint3d s, AcGePoint3d e)
    {
        Wall w;
        w.start = s;
        w.end = e;
        w.entity = Entity(302, {{"Width", CPropVariant(std::string("200"))},
                                {"d_BgOfStartPt", kHeight},
                                {"d_BgOfEndPt", kHeight},
                                {"d_dStartDibg", 0.0},
                                {"d_dEndDibg", 0.0},
                                {"Pt_StartPtOfZx", s},
                                {"Pt_EndPtOfZx", e},
                                {"d_ZxBugle", 0.0}});
        w.entity->GetModelView()->AddSolid(Body(w));
        w.body = Item(w.entity, 30201, "m3");
        w.faces = Item(w.entity, 30202, "m2");
        walls.push_back(w);
    }

    CCalItem* Item(CCalEntity* e, int id, const char* unit)
    {
        auto* item = new CCalItem();
        item->SetCalItemID(id);
        item->SetUnit(unit);
        item->AddCalAlgRule(nullptr, 1002);
        e->AddCalItem(item);  // the entity owns it
        return item;
    }

    // Walls sharing a node are related, and the columns on a wall's nodes.
    void Relate()
    {
        for (std::size_t a = 0; a < walls.size(); ++a) {
            Wall& w = walls[a];
            auto rel = [&](CCalEntity* e) { w.entity->GetRelEntityMap()->emplace(e->GetAcdbID(), e); };
            rel(w.entity);
            for (std::size_t b = 0; b < walls.size(); ++b) {
                const Wall& o = walls[b];
                const bool meet = w.start.distanceTo(o.start) < 1 || w.start.distanceTo(o.end) < 1 ||
                                  w.end.distanceTo(o.start) < 1 || w.end.distanceTo(o.end) < 1;
                if (a != b && meet) rel(o.entity);
            }
            rel(m_ends[a].first);
            rel(m_ends[a].second);
            for (const auto& [id, e] : *w.entity->GetRelEntityMap())
                if (e != w.entity)
                    for (AcDbEntity* s : e->GetModelView()->GetSolidEntity()) {
                        w.neighbourSolids.push_back(s);
                        (e->GetComType() == 201 ? w.columnSolids : w.wallSolids).push_back(s);
                    }
            std::unique_ptr<std::vector<CCalEntity*>> walls(
                CCalEntitesManager::Instance()->GetCalEntitys(w.entity, 302));
            CCalAlgMethodWall rule;
            if (walls)
                for (CCalEntity* e : *walls)
                    if (e != w.entity && rule.CheckGiveWay_ZXJ(*walls, w.entity, e, 30201))
                        for (AcDbEntity* s : e->GetModelView()->GetSolidEntity()) w.givenWaySolids.push_back(s);
        }
    }

    static AcDbEntity* Body(const Wall& w)
    {
        const double x0 = std::min(w.start.x, w.end.x), x1 = std::max(w.start.x, w.end.x);
        const double y0 = std::min(w.start.y, w.end.y), y1 = std::max(w.start.y, w.end.y);
        const bool alongX = y1 - y0 < 1;
        if (alongX)
            return F()->createBox(AcGePoint3d(x0 - kReach, y0 - kThick / 2, 0), x1 - x0 + 2 * kReach, kThick, kHeight);
        return F()->createBox(AcGePoint3d(x0 - kThick / 2, y0 - kReach, 0), kThick, y1 - y0 + 2 * kReach, kHeight);
    }
    static AcDbEntity* Face(const Wall& w, const AcGeVector3d& offset)
    {
        const AcGeVector3d along = (w.end - w.start).normal() * kReach;
        return F()->CreateFaceBody_extrude({w.start - along + offset, w.end + along + offset}, {},
                                           AcGeVector3d(0, 0, 1), kHeight);
    }
    static void Replace(CCalItem* item, std::vector<AcDbEntity*> solids)
    {
        std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
        for (AcDbEntity* s : slots) delete s;
        slots = std::move(solids);
    }

    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    std::vector<std::pair<CCalEntity*, CCalEntity*>> m_ends;
};

double LeftVolume(const Grid& g)
{
    double sum = 0.0;
    for (const Wall& w : g.walls)
        for (CCalItem* item : {w.body, w.faces})
            for (AcDbEntity* s : item->GetCalSolid()) {
                double v = 0, a = 0;
                F()->getMassProp(s, v, a);
                sum += v + a;
            }
    return sum;
}

int g_reps = 1;
std::map<int, double> g_byRule;  // CPU seconds per rule: body items by id, face items by -id

// The rules on every wall: overlaps, columns and both sides on the body,
// overlaps and columns on the faces. `bodyBest` takes the best run's time
// of the body items' rules.
double ByRules(Grid& g, double& left, double& bodyBest)
{
    double best = 1e30;
    bodyBest = 1e30;
    for (int rep = 0; rep < g_reps; ++rep) {
        g.ResetItems();
        CCalAlgMethodWall rule;
        double body = 0.0;
        const double t0 = benchlimit::CpuNow();
        for (Wall& w : g.walls) {
            for (int id : {3001, 3010, 3030}) {
                const double r0 = benchlimit::CpuNow();
                rule.InitValue();
                rule.DoCal(w.entity, w.body, id);
                const double t = CpuSince(r0);
                g_byRule[id] += t;
                body += t;
            }
            for (int id : {3001, 3010}) {
                const double r0 = benchlimit::CpuNow();
                rule.InitValue();
                rule.DoCal(w.entity, w.faces, id);
                g_byRule[-id] += CpuSince(r0);
            }
        }
        best = std::min(best, CpuSince(t0));
        bodyBest = std::min(bodyBest, body);
        left = LeftVolume(g);
    }
    return best;
}

// The peer's work alone: each body item less its columns (rule 3010 only;
// the overlaps between walls lie inside the columns).
double ColumnsAlone(Grid& g)
{
    double best = 1e30;
    for (int rep = 0; rep < g_reps; ++rep) {
        g.ResetItems();
        CCalAlgMethodWall rule;
        const double t0 = benchlimit::CpuNow();
        for (Wall& w : g.walls) {
            rule.InitValue();
            rule.DoCal(w.entity, w.body, 3010);
        }
        best = std::min(best, CpuSince(t0));
    }
    return best;
}

double BodyVolume(const Grid& g)
{
    double sum = 0.0;
    for (const Wall& w : g.walls)
        for (AcDbEntity* s : w.body->GetCalSolid()) {
            double v = 0, a = 0;
            F()->getMassProp(s, v, a);
            sum += v;
        }
    return sum;
}

// The same solids tested and subtracted directly: each item solid against
// each neighbour solid, once per rule that looks at it.
double Direct(Grid& g, double& left)
{
    double best = 1e30;
    for (int rep = 0; rep < g_reps; ++rep) {
        g.ResetItems();
        const double t0 = benchlimit::CpuNow();
        auto pass = [](CCalItem* item, const std::vector<AcDbEntity*>& cuts) {
            for (AcDbEntity*& s : item->GetCalSolidSlots())
                for (AcDbEntity* cut : cuts) {
                    AcDbEntity* kept = cut;
                    F()->checkInterference_booleanOper(CEntityFactory::kSubtract, s, kept, 1, 0.01);
                }
        };
        for (Wall& w : g.walls) {
            for (int i = 0; i < 3; ++i) pass(w.body, w.neighbourSolids);
            for (int i = 0; i < 2; ++i) pass(w.faces, w.neighbourSolids);
        }
        best = std::min(best, CpuSince(t0));
        left = LeftVolume(g);
    }
    return best;
}

// The limit: each item solid cut by the neighbours' solids its rules take
// (the body's: the walls it gives way to by 3001, columns by 3010 and
// 3030; the faces': every wall by 3001, columns by 3010) that still
// interfere when their rule's turn comes, in the cheapest order and
// grouping, then measured once (see LimitKit.h). The walls overlap inside the columns: an order that cuts
// the columns first needs no wall cut. With `givenOrder`, the rules' own
// order only (walls first).
double Limit(Grid& g, double& left, bool givenOrder = false)
{
    double best = 1e30;
    for (int rep = 0; rep < g_reps; ++rep) {
        g.ResetItems();
        std::vector<std::pair<double, double>> before;
        for (const Wall& w : g.walls)
            for (CCalItem* item : {w.body, w.faces})
                for (AcDbEntity* s : item->GetCalSolid()) {
                    double v = 0, a = 0;
                    F()->getMassProp(s, v, a);
                    before.emplace_back(v, a);
                }
        double volume = 0, area = 0, seconds = 0;
        std::size_t k = 0;
        for (Wall& w : g.walls) {
            const std::vector<std::vector<AcDbEntity*>> bodyRules{w.givenWaySolids, w.columnSolids, w.columnSolids},
                faceRules{w.wallSolids, w.columnSolids};
            for (CCalItem* item : {w.body, w.faces})
                for (AcDbEntity*& s : item->GetCalSolidSlots()) {
                    seconds += benchlimit::CutByRules(s, item == w.body ? bodyRules : faceRules, volume, area,
                                                      before[k].first, before[k].second, givenOrder);
                    ++k;
                }
        }
        best = std::min(best, seconds);
        left = LeftVolume(g);
    }
    return best;
}

// The peer's scene: walls along x, each with a door and a window neighbour,
// measured by the body rule (1002) and the opening deduction (3037); with
// `columns`, a column on each wall's west end too, deducted by the column
// rule (3010) before the openings, as the floor run's walls are.
class PeerScene {
public:
    PeerScene(int count, bool columns) : m_rules(columns ? std::vector<int>{1002, 3010, 3037} : std::vector<int>{1002, 3037})
    {
        for (int i = 0; i < count; ++i) {
            const double y = i * 1000.0;
            AcDbPolyline outline;
            const AcGePoint2d corners[] = {{0, y - 120}, {6000, y - 120}, {6000, y + 120}, {0, y + 120}};
            for (unsigned int k = 0; k < 4; ++k) outline.addVertexAt(k, corners[k], 0.0);
            outline.setClosed(true);
            CCalEntity* wall = Entity(302, {{"Pt_StartPtOfZx", AcGePoint3d(0, y, 0)},
                                            {"Pt_EndPtOfZx", AcGePoint3d(6000, y, 0)},
                                            {"d_ZxBugle", 0.0},
                                            {"Width", CPropVariant(std::string("240"))},
                                            {"d_BgOfStartPt", 3000.0},
                                            {"d_BgOfEndPt", 3000.0},
                                            {"d_dStartDibg", 0.0},
                                            {"d_dEndDibg", 0.0},
                                            {"Poly", CPropVariant(outline)}});
            auto* item = new CCalItem();
            item->SetCalItemID(30201);
            item->SetUnit("m3");
            // The rules as the engine lists them, each with its rule object.
            for (int id : m_rules) item->AddCalAlgRule(&m_rule, id);
            wall->AddCalItem(item);
            m_walls.push_back({wall, item});
            Opening(wall, 601, F()->createBox(AcGePoint3d(1000, y - 120, 0), 900, 240, 2100));
            Opening(wall, 602, F()->createBox(AcGePoint3d(3500, y - 120, 900), 1500, 240, 1500));
            if (columns) Opening(wall, 201, F()->createBox(AcGePoint3d(-200, y - 200, 0), 400, 400, 3000));
        }
    }
    // The CPU seconds of the rules on every wall, and the volume per wall.
    double Run(double& volumePerWall)
    {
        double volume = 0.0;
        const double t0 = benchlimit::CpuNow();
        for (auto& [wall, item] : m_walls) {
            for (AcDbEntity* s : item->GetCalSolidSlots()) delete s;
            item->GetCalSolidSlots().clear();
            for (int id : m_rules) {
                m_rule.InitValue();
                m_rule.DoCal(wall, item, id);
            }
        }
        const double t = CpuSince(t0);
        for (auto& [wall, item] : m_walls)
            for (AcDbEntity* s : item->GetCalSolid()) {
                double v = 0, a = 0;
                F()->getMassProp(s, v, a);
                volume += v;
            }
        volumePerWall = volume / static_cast<double>(m_walls.size());
        return t;
    }
    std::size_t Count() const { return m_walls.size(); }

private:
    CCalEntity* Entity(int type, const std::vector<std::pair<std::string, CPropVariant>>& bag)
    {
        return KeptEntity(m_entities, 100000, type, bag);
    }
    // A neighbour of the wall: an opening or a column.
    void Opening(CCalEntity* wall, int type, AcDbEntity* solid)
    {
        CCalEntity* e = Entity(type, {});
        e->GetModelView()->AddSolid(solid);
        wall->GetRelEntityMap()->emplace(e->GetAcdbID(), e);
    }

    std::vector<int> m_rules;
    CCalAlgMethodWall m_rule;
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    std::vector<std::pair<CCalEntity*, CCalItem*>> m_walls;
};

}  // namespace

// Optional arguments: the number of runs of each measurement (1), then
// "peer" for the peer's scenes alone.
int main(int argc, char** argv)
{
    if (argc > 1) g_reps = std::max(1, std::atoi(argv[1]));
    const bool peerOnly = argc > 2 && std::string(argv[2]) == "peer";
    UseOwnRules();
    for (int count : {50, 200}) {
        if (peerOnly) break;
        const auto t0 = Clock::now();
        Grid grid(count);
        const double built = Seconds(t0);
        grid.ResetItems();
        const double whole = LeftVolume(grid);
        double leftRules = 0, leftDirect = 0, leftLimit = 0, body = 0;
        g_byRule.clear();
        const double rules = ByRules(grid, leftRules, body);
        const double bodyLeft = BodyVolume(grid);
        std::printf("          rules CPU ms (all runs):");
        for (const auto& [id, t] : g_byRule) std::printf("  %s %d %.1f", id < 0 ? "faces" : "body", std::abs(id), t * 1e3);
        std::printf("\n");
        const double direct = Direct(grid, leftDirect);
        const double limit = Limit(grid, leftLimit);
        std::printf("%3zu walls (built %7.1f ms)  CPU: rules %9.1f ms  direct %9.1f ms  limit %9.1f ms  "
                    "rules/direct %.3f  rules/limit %.3f\n",
                    grid.walls.size(), built * 1e3, rules * 1e3, direct * 1e3, limit * 1e3, rules / direct,
                    rules / limit);
        std::printf("          body items alone: rules %9.1f ms, %.2f ms per wall, volume per wall %.10g mm3 "
                    "(the peer's grid, by hand 1.56e9)\n",
                    body * 1e3, body * 1e3 / static_cast<double>(grid.walls.size()),
                    bodyLeft / static_cast<double>(grid.walls.size()));
        const double columnsAlone = ColumnsAlone(grid);
        std::printf("          body items less their columns alone (3010): %.2f ms per wall, volume per wall %.10g "
                    "mm3 (the peer's work)\n",
                    columnsAlone * 1e3 / static_cast<double>(grid.walls.size()),
                    BodyVolume(grid) / static_cast<double>(grid.walls.size()));
        double leftInOrder = 0;
        const double inOrder = Limit(grid, leftInOrder, true);
        std::printf("          limit in the rules' own order (walls first): %9.1f ms  rules/that %.3f\n",
                    inOrder * 1e3, rules / inOrder);
        std::printf("          removed (volume + area)  rules %.10g  direct %.10g  limit %.10g  in order %.10g\n",
                    whole - leftRules, whole - leftDirect, whole - leftLimit, whole - leftInOrder);
    }
    for (const bool columns : {false, true}) {
        PeerScene peer(200, columns);
        double perWall = 0.0;
        double best = 1e30;
        for (int rep = 0; rep < g_reps; ++rep) best = std::min(best, peer.Run(perWall));
        std::printf("%s scene: %zu walls less a door and a window%s  CPU %.2f ms per wall  volume per wall %.10g mm3 "
                    "(by hand %s)\n",
                    columns ? "floor" : "peer", peer.Count(), columns ? " and a column" : "",
                    best * 1e3 / static_cast<double>(peer.Count()), perWall, columns ? "3.1824e9" : "3.3264e9");
    }
    return 0;
}
