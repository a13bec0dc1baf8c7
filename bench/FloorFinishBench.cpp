// The floor finish deductions on a floor of rooms, against the solid service
// calls they rest on made directly. Rooms 4000 x 4000 lie side by side; in
// each stand a 400 x 400 column, a 1000 x 2000 stair and a 1000 x 1000
// finish of its own type at its level (the local overlap). Each room has a
// face item; its neighbours are the room's column, stair and small finish
// and the rooms beside it. The rules run are the column deduction of the
// rule table (3011), the stairs (3035) and the local deduction (3110).
// Each run starts from fresh item faces, made outside the timing. Prints
// the rule time, the time of the same interference tests and subtractions
// made directly, rule / direct and the area left (rules / direct); then the
// same per rule, from the best run of each.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "FinishBenchKit.h"

namespace {

using namespace finishbench;

constexpr double kRoom = 4000.0;

struct Room {
    CCalEntity* floor = nullptr;
    CCalItem* item = nullptr;
    Box outline{};
    std::vector<AcDbEntity*> cuts;  // what the rules take of it, made once
};

class Floor {
public:
    explicit Floor(int count)
    {
        CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &m_outlines);
        const int perRow = 20;
        for (int i = 0; i < count; ++i) {
            const double x = (i % perRow) * kRoom, y = (i / perRow) * kRoom;
            Room r;
            r.outline = {x, y, x + kRoom, y + kRoom};
            r.floor = Finish(r.outline);
            auto* item = new CCalItem();
            item->SetCalItemID(70201);
            item->SetUnit("m2");
            r.floor->AddCalItem(item);
            r.item = item;
            const Box column{x + 500, y + 500, x + 900, y + 900}, stair{x + 1500, y + 1000, x + 2500, y + 3000},
                local{x + 2800, y + 200, x + 3800, y + 1200};
            Relate(r.floor, Entity(201, column, {{}}, Block(column, -100, 3000)));
            Relate(r.floor, Entity(403, stair, {{}}, Block(stair, -100, 3000)));
            Relate(r.floor, Finish(local));
            r.cuts = {Block(column, -100, 3000), Block(stair, -1, 1), Block(local, -1, 1)};
            rooms.push_back(r);
        }
        for (std::size_t a = 0; a < rooms.size(); ++a)
            for (std::size_t b = 0; b < rooms.size(); ++b)
                if (a != b && Touch(rooms[a].outline, rooms[b].outline)) Relate(rooms[a].floor, rooms[b].floor);
    }
    ~Floor()
    {
        for (Room& r : rooms)
            for (AcDbEntity* c : r.cuts) delete c;
        CRegistOpSingle::DeleteAllInstance();
    }
    void ResetItems()
    {
        for (Room& r : rooms) {
            std::vector<AcDbEntity*>& slots = r.item->GetCalSolidSlots();
            for (AcDbEntity* s : slots) delete s;
            std::unique_ptr<AcDbPolyline> plan(Rect(r.outline));
            slots = {F()->CreateFaceBody(plan.get())};
        }
    }
    double Left() const
    {
        double sum = 0.0;
        for (const Room& r : rooms)
            for (AcDbEntity* s : r.item->GetCalSolid()) {
                double v = 0, a = 0;
                F()->getMassProp(s, v, a);
                sum += a;
            }
        return sum;
    }

    std::vector<Room> rooms;

private:
    CCalEntity* Entity(int type, const Box& outline, const std::vector<std::pair<std::string, CPropVariant>>& bag,
                       AcDbEntity* solid = nullptr)
    {
        auto e = std::make_unique<CCalEntity>();
        e->SetComType(type);
        e->SetAcdbID(AcDbObjectId().setFromOldId(static_cast<std::int64_t>(m_entities.size()) + 1));
        auto* prop = new CComProp();
        for (const auto& [k, v] : bag)
            if (!k.empty()) prop->GetProps()->AddValue(k, v);
        e->SetComProp(prop);
        auto* view = new CModelView();
        view->SetCalEntity(e.get());
        if (solid) view->AddSolid(solid);
        e->SetModelView(view);
        m_outlines.boxes[e->GetAcdbID()] = outline;
        m_entities.push_back(std::move(e));
        return m_entities.back().get();
    }
    CCalEntity* Finish(const Box& outline)
    {
        std::unique_ptr<AcDbPolyline> plan(Rect(outline));
        return Entity(702, outline, {{"Pl_Pl", CPropVariant(plan.get())}, {"d_dBgForNoXie", CPropVariant(0.0)}});
    }
    static void Relate(CCalEntity* a, CCalEntity* b)
    {
        a->GetRelEntityMap()->emplace(b->GetAcdbID(), b);
        b->GetRelEntityMap()->emplace(a->GetAcdbID(), a);
    }
    static bool Touch(const Box& a, const Box& b)
    {
        return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
    }

    BoxOutlines m_outlines{{702, 403, 201}};
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
};

int g_reps = 1;

// The three steps in the rules' order: the column (3011), the stair (3035)
// and the small finish (3110).
constexpr int kRules[] = {3011, 3035, 3110};

// A measurement's best run: its whole time and that run's time per step.
struct Times {
    double whole = 1e30;
    std::array<double, 3> step{};
    void Keep(double t, const std::array<double, 3>& steps)
    {
        if (t >= whole) return;
        whole = t;
        step = steps;
    }
};

Times ByRules(Floor& f, double& left)
{
    Times best;
    for (int rep = 0; rep < g_reps; ++rep) {
        f.ResetItems();
        CCalAlgMethodDecorate rule;
        std::array<double, 3> steps{};
        const auto t0 = Clock::now();
        for (Room& r : f.rooms)
            for (std::size_t k = 0; k < 3; ++k) {
                const auto s0 = Clock::now();
                rule.InitValue();
                rule.DoCal(r.floor, r.item, kRules[k]);
                steps[k] += Seconds(s0);
            }
        best.Keep(Seconds(t0), steps);
        left = f.Left();
    }
    return best;
}

// The same cuts made directly: the column by interference, the stair's and
// the small finish's prisms subtracted.
Times Direct(Floor& f, double& left)
{
    Times best;
    for (int rep = 0; rep < g_reps; ++rep) {
        f.ResetItems();
        std::array<double, 3> steps{};
        const auto t0 = Clock::now();
        for (Room& r : f.rooms) {
            AcDbEntity*& s = r.item->GetCalSolidSlots()[0];
            auto s0 = Clock::now();
            AcDbEntity* column = r.cuts[0];
            F()->checkInterference_booleanOper(CEntityFactory::kSubtract, s, column, 1, 0.01);
            steps[0] += Seconds(s0);
            for (std::size_t i = 1; i < r.cuts.size(); ++i) {
                s0 = Clock::now();
                AcDbEntity* prism = r.cuts[i];
                F()->booleanOper(CEntityFactory::kSubtract, s, prism, 1, 0.01);
                steps[i] += Seconds(s0);
            }
        }
        best.Keep(Seconds(t0), steps);
        left = f.Left();
    }
    return best;
}

}  // namespace

// An optional argument: the number of runs of each measurement (1).
int main(int argc, char** argv)
{
    if (argc > 1) g_reps = std::max(1, std::atoi(argv[1]));
    // Rule descriptions of their own: columns (201) for rule 3011, stairs for 3035.
    UseOwnRules("qn_bench_floors", "TYPE11=扣柱\r\nComType11=201\r\nTYPE35=扣楼梯\r\nComType35=403\r\n");
    for (int count : {50, 200}) {
        const auto t0 = Clock::now();
        Floor floor(count);
        const double built = Seconds(t0);
        double leftRules = 0, leftDirect = 0;
        const Times rules = ByRules(floor, leftRules);
        const Times direct = Direct(floor, leftDirect);
        std::printf("%3zu rooms (built %7.1f ms)  rules %9.1f ms  direct %9.1f ms  ratio %.3f  (left %.10g / %.10g)\n",
                    floor.rooms.size(), built * 1e3, rules.whole * 1e3, direct.whole * 1e3,
                    rules.whole / direct.whole, leftRules, leftDirect);
        for (std::size_t k = 0; k < 3; ++k)
            std::printf("          %d  rules %9.1f ms  direct %9.1f ms  ratio %.3f\n", kRules[k],
                        rules.step[k] * 1e3, direct.step[k] * 1e3, rules.step[k] / direct.step[k]);
    }
    return 0;
}
