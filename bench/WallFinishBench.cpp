// The wall face rules on a floor of rooms, against the solid service calls
// they rest on made directly. Rooms 4000 wide lie side by side; each has a
// wall face 4000 x 3000 with four doors through its wall, two columns
// standing out of it and a cross wall passing through it. The rules run are
// the face (1087), the openings (3037), the columns in front (3016) and the
// walls passing through (3030). Prints each rule's time, the time of the
// same builds, interference tests and subtractions made directly, and rule
// / direct.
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
#include "SolidForge/ModelViewPole.h"
#include "SolidMaker/EntityFactory.h"
#include "FinishBenchKit.h"

namespace {

using namespace finishbench;

constexpr double kRoom = 4000.0;

// A column view whose deduction solid is a fixed box.
class BoxPoleView : public CModelViewPole {
public:
    explicit BoxPoleView(const Box& b) : m_box(b) {}

protected:
    AcDbEntity* CreatePoleSubtractSolid() override { return Block(m_box, 0, 3000); }
    AcDbEntity* CreatePoleSolid() override { return Block(m_box, 0, 3000); }

private:
    Box m_box;
};

// One room's wall face along y of the room's south edge, on a wall 200
// thick behind it; four doors through the wall and two columns standing out
// of it; a cross wall passing through the face.
struct Room {
    CCalEntity* face = nullptr;
    CCalItem* item = nullptr;
    double x = 0, y = 0;
    std::vector<AcDbEntity*> openings, columns, walls;  // what the rules take, made once
};

class Floor {
public:
    explicit Floor(int count)
    {
        CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &m_outlines);
        const int perRow = 10;
        for (int i = 0; i < count; ++i) {
            Room r;
            r.x = (i % perRow) * kRoom;
            r.y = (i / perRow) * kRoom;
            r.face = Entity(704, {r.x, r.y, r.x + kRoom, r.y},
                            {{"Pt_startPt", CPropVariant(AcGePoint3d(r.x, r.y, 0))},
                             {"Pt_endPt", CPropVariant(AcGePoint3d(r.x + kRoom, r.y, 0))},
                             {"vDir_Dir", CPropVariant(AcGeVector3d(0, 1, 0))},
                             {"d_dStartDingbg", CPropVariant(3000.0)},
                             {"d_dEndDingbg", CPropVariant(3000.0)},
                             {"id_RelateWall", CPropVariant(AcDbObjectId().setFromOldId(900000 + i))}});
            auto* item = new CCalItem();
            item->SetCalItemID(70405);
            item->SetUnit("m2");
            r.face->AddCalItem(item);
            r.item = item;
            for (int k = 0; k < 4; ++k) {
                const Box door{r.x + 200 + k * 950, r.y - 200, r.x + 900 + k * 950, r.y + 50};
                Relate(r.face, Entity(601, door, {}, Block(door, 0, 2100)));
                r.openings.push_back(Block(door, 0, 2100));
            }
            for (double cx : {1000.0, 3000.0}) {
                const Box column{r.x + cx, r.y - 200, r.x + cx + 400, r.y + 300};
                Relate(r.face, Entity(201, column, {}, nullptr, new BoxPoleView(column)));
                r.columns.push_back(Block(column, 0, 3000));
            }
            const Box cross{r.x + 2000, r.y - 500, r.x + 2200, r.y + 500};
            Relate(r.face, Entity(302, cross, {}, Block(cross, 0, 3000)));
            r.walls.push_back(Block(cross, 0, 3000));
            rooms.push_back(r);
        }
    }
    ~Floor()
    {
        for (Room& r : rooms)
            for (auto* list : {&r.openings, &r.columns, &r.walls})
                for (AcDbEntity* c : *list) delete c;
        CRegistOpSingle::DeleteAllInstance();
    }
    void ClearItems()
    {
        for (Room& r : rooms) {
            for (AcDbEntity* s : r.item->GetCalSolidSlots()) delete s;
            r.item->GetCalSolidSlots().clear();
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
                       AcDbEntity* solid = nullptr, CModelView* view = nullptr)
    {
        auto e = std::make_unique<CCalEntity>();
        e->SetComType(type);
        e->SetFloorID(1);
        e->SetAcdbID(AcDbObjectId().setFromOldId(static_cast<std::int64_t>(m_entities.size()) + 1));
        auto* prop = new CComProp();
        for (const auto& [k, v] : bag) prop->GetProps()->AddValue(k, v);
        e->SetComProp(prop);
        if (!view) view = new CModelView();
        view->SetCalEntity(e.get());
        if (solid) view->AddSolid(solid);
        e->SetModelView(view);
        m_outlines.boxes[e->GetAcdbID()] = outline;
        m_entities.push_back(std::move(e));
        return m_entities.back().get();
    }
    static void Relate(CCalEntity* a, CCalEntity* b)
    {
        a->GetRelEntityMap()->emplace(b->GetAcdbID(), b);
        b->GetRelEntityMap()->emplace(a->GetAcdbID(), a);
    }

    BoxOutlines m_outlines{{704, 601, 201, 302}};
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
};

int g_reps = 1;

struct Times {
    double face = 0, openings = 0, columns = 0, walls = 0;
    double Total() const { return face + openings + columns + walls; }
};

void Keep(double& best, double t) { best = best == 0 ? t : std::min(best, t); }

Times ByRules(Floor& f, double& left)
{
    Times best;
    for (int rep = 0; rep < g_reps; ++rep) {
        f.ClearItems();
        CCalAlgMethodDecorate rule;
        double* slot[] = {&best.face, &best.openings, &best.columns, &best.walls};
        const int ids[] = {1087, 3037, 3016, 3030};
        for (int k = 0; k < 4; ++k) {
            const auto t0 = Clock::now();
            for (Room& r : f.rooms) {
                rule.InitValue();
                rule.DoCal(r.face, r.item, ids[k]);
            }
            Keep(*slot[k], Seconds(t0));
        }
        left = f.Left();
    }
    return best;
}

// The same solid service calls made directly: the face built and measured,
// the openings subtracted where they overlap, each column and wall tested
// where it stands and 21 (0.03 for the walls) either side of the face, then
// subtracted; mass properties before and after each rule.
Times Direct(Floor& f, double& left)
{
    Times best;
    auto measure = [](AcDbEntity* s) {
        double v = 0, a = 0;
        F()->getMassProp(s, v, a);
    };
    auto shifted = [](AcDbEntity* s, AcDbEntity* n, const AcGeVector3d& by) {
        s->transformBy(AcGeMatrix3d::translation(by));
        const int hit = F()->checkInterference(s, n, 0.01);
        s->transformBy(AcGeMatrix3d::translation(-by));
        return hit;
    };
    for (int rep = 0; rep < g_reps; ++rep) {
        f.ClearItems();
        auto t0 = Clock::now();
        for (Room& r : f.rooms) {
            AcDbEntity* s = CCreate3DEntity::CreateWall(0.0, AcGePoint3d(r.x, r.y, 0), AcGePoint3d(r.x + kRoom, r.y, 0),
                                                      3000, 3000, 0.03, 3000);
            measure(s);
            r.item->AddCalSolid(s);
        }
        Keep(best.face, Seconds(t0));
        t0 = Clock::now();
        for (Room& r : f.rooms) {
            AcDbEntity*& s = r.item->GetCalSolidSlots()[0];
            measure(s);
            for (AcDbEntity* o : r.openings) {
                AcDbEntity* kept = o;
                F()->checkInterference_booleanOper(CEntityFactory::kSubtract, s, kept, 1, 1.0);
            }
            measure(s);
        }
        Keep(best.openings, Seconds(t0));
        t0 = Clock::now();
        for (Room& r : f.rooms) {
            AcDbEntity*& s = r.item->GetCalSolidSlots()[0];
            measure(s);
            for (AcDbEntity* c : r.columns) {
                if (!F()->checkInterference(s, c, 0.01)) continue;
                if (!shifted(s, c, AcGeVector3d(0, 21, 0))) continue;
                shifted(s, c, AcGeVector3d(0, -21, 0));
                AcDbEntity* kept = c;
                F()->booleanOper(CEntityFactory::kSubtract, s, kept, 1, 0.01);
            }
            measure(s);
        }
        Keep(best.columns, Seconds(t0));
        t0 = Clock::now();
        for (Room& r : f.rooms) {
            AcDbEntity*& s = r.item->GetCalSolidSlots()[0];
            measure(s);
            for (AcDbEntity* w : r.walls) {
                if (!F()->checkInterference(s, w, 0.01)) continue;
                if (!shifted(s, w, AcGeVector3d(0, 0.03, 0)) || !shifted(s, w, AcGeVector3d(0, -0.03, 0))) continue;
                AcDbEntity* kept = w;
                F()->booleanOper(CEntityFactory::kSubtract, s, kept, 1, 0.01);
            }
            measure(s);
        }
        Keep(best.walls, Seconds(t0));
        left = f.Left();
    }
    return best;
}

}  // namespace

// An optional argument: the number of runs of each measurement (1).
int main(int argc, char** argv)
{
    if (argc > 1) g_reps = std::max(1, std::atoi(argv[1]));
    // Rule descriptions of their own: doors (601) for rule 3037, columns (201)
    // for 3016, walls (302) for 3030.
    UseOwnRules("qn_bench_wallfaces", "TYPE37=扣门窗洞口\r\nComType37=601\r\nTYPE16=扣柱\r\nComType16=201\r\n"
                            "TYPE30=扣墙\r\nComType30=302\r\n");
    const auto t0 = Clock::now();
    Floor floor(100);
    const double built = Seconds(t0);
    double leftRules = 0, leftDirect = 0;
    const Times rules = ByRules(floor, leftRules);
    const Times direct = Direct(floor, leftDirect);
    std::printf("%zu rooms, 4 openings and 2 columns each (built %.1f ms)\n", floor.rooms.size(), built * 1e3);
    const struct {
        const char* name;
        double Times::*field;
    } rows[] = {{"face 1087", &Times::face}, {"openings 3037", &Times::openings}, {"columns 3016", &Times::columns},
                {"walls 3030", &Times::walls}};
    for (const auto& row : rows)
        std::printf("  %-14s rules %9.1f ms  direct %9.1f ms  ratio %.3f\n", row.name, rules.*row.field * 1e3,
                    direct.*row.field * 1e3, rules.*row.field / direct.*row.field);
    std::printf("  %-14s rules %9.1f ms  direct %9.1f ms  ratio %.3f  (left %.10g / %.10g)\n", "all", rules.Total() * 1e3,
                direct.Total() * 1e3, rules.Total() / direct.Total(), leftRules, leftDirect);
    return 0;
}
