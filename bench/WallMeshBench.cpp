// The wire mesh of one brick wall among its neighbours: a wall of type 304
// (240 thick, 3000 high) with concrete walls abutting its first face (each
// an internal corner) and columns straddling its second face (two flat
// joints each), 10 and 50 neighbours, half walls and half columns. Times
// rule 1050 whole and, beside it, the region analysis of the neighbour
// walls that its wall-joint pass runs once per face (the same polylines
// analysed directly), with the strips and area it laid.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "CadGlue/PropVariant.h"
#include "CmdCore/AreaOprFast.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "../Virorevez/QuantCore/tests/PlanBoxOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidMaker/EntityFactory.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

int g_reps = 3;

// Returns a heap object that the caller owns; the constructor puts both of its lines in
// unique_ptrs.
AcDbPolyline* Line(double x0, double y0, double x1, double y1)
{
    auto* p = new AcDbPolyline();
    p->addVertexAt(0, AcGePoint2d(x0, y0));
    p->addVertexAt(1, AcGePoint2d(x1, y1));
    return p;
}

using Bag = std::vector<std::pair<std::string, CPropVariant>>;

Bag Levels(double x0, double x1)
{
    return {{"d_dStartDibg", 0.0},
            {"d_dEndDibg", 0.0},
            {"d_BgOfStartPt", 3000.0},
            {"d_BgOfEndPt", 3000.0},
            {"Pt_StartPtOfZx", AcGePoint3d(x0, 0, 0)},
            {"Pt_EndPtOfZx", AcGePoint3d(x1, 0, 0)},
            {"TSWNUMBER", 0}};
}

class Scene {
public:
    // Neighbours come in pairs, one abutting wall and one column, so an odd count is rounded down.
    // Ten give 5 pairs, a wall 6000 long and neighbours starting at x = 1000, 2000 up to 5000.
    explicit Scene(int neighbours)
    {
        // The registry gets the address of a member, so this scene has to outlive its
        // registration; the destructor ends it.
        CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &m_outlines);
        const int pairs = neighbours / 2;
        const double length = 1000.0 * (pairs + 1);
        std::unique_ptr<AcDbPolyline> left(Line(0, 120, length, 120)), right(Line(0, -120, length, -120));
        Bag bag = Levels(0, length);
        bag.emplace_back("LeftBxOfWall", CPropVariant(left.get()));
        bag.emplace_back("RightBxOfWall", CPropVariant(right.get()));
        wall = Entity(304, {0, -120, length, 120}, bag);
        for (int i = 0; i < pairs; ++i) {
            const double x = 1000.0 * (i + 1);
            // Starts exactly at y = 120, the first face, and runs 2000 away from it, so it touches
            // the brick wall without overlapping it.
            Entity(302, {x, 120, x + 200, 2120}, Levels(x + 100, x + 100));
            // Spans y = -300 to -50 across the second face at -120: 70 lies inside the brick wall
            // and 180 stands out.
            Entity(201, {x, -300, x + 400, -50}, {{"d_dDibg", 0.0}, {"d_dDingbg", 3000.0}});
        }
        // Runs only once every entity exists, since each map takes all of them, its own entity
        // included: 11 entities make 11 entries in each map.
        for (auto& a : m_entities)
            for (auto& b : m_entities) a->GetRelEntityMap()->emplace(b->GetAcdbID(), b.get());
        item = new CCalItem();
        item->SetCalItemID(30405);
        item->SetUnit("m2");
        CPropVariants attrs;
        attrs.AddValue("钢丝网片宽度(mm)", CPropVariant("300"));
        attrs.AddValue("形成阴角短边宽度(mm)>", CPropVariant("50"));
        attrs.AddValue("计算阴角钢丝网片", CPropVariant("1"));
        item->SetAccesProp(attrs);
        // The three rule ids share one rule object, held by address; Run calls only 3001050
        // directly.
        for (int id : {3001050, 3002052, 3002054}) item->AddCalAlgRule(&rule, id);
        wall->AddCalItem(item);
    }
    // The entities go first, while the rule and the registered outlines they were set up with
    // still exist. The registry is emptied before m_outlines itself is destroyed.
    ~Scene()
    {
        m_entities.clear();
        CRegistOpSingle::DeleteAllInstance();
    }
    // Deletes the solids and then empties the slots, so no dangling pointers stay behind and the
    // next repetition doesn't start with the strips of the last.
    void ClearItem()
    {
        for (AcDbEntity* s : item->GetCalSolidSlots()) delete s;
        item->GetCalSolidSlots().clear();
    }
    // The polylines the wall-joint pass analyses: the neighbour walls'
    // outlines.
    std::vector<AcDbPolyline*> WallOutlines()
    {
        std::vector<AcDbPolyline*> out;
        for (auto& e : m_entities)
            if (e->GetComType() == 302) out.push_back(e->GetBoundPoly());
        return out;
    }

    // Borrowed from m_entities. The entities are separate heap objects, so the pointer stays valid
    // while that vector grows.
    CCalEntity* wall = nullptr;
    CCalItem* item = nullptr;
    CCalAlgMethodWall rule;

private:
    CCalEntity* Entity(int type, const std::array<double, 4>& box, const Bag& bag)
    {
        auto e = std::make_unique<CCalEntity>();
        e->SetComType(type);
        e->SetFloorID(1);
        // Taken before the push_back, so ids run from 1: the brick wall is 1, the first abutting
        // wall 2, the first column 3.
        e->SetAcdbID(AcDbObjectId().setFromOldId(static_cast<std::int64_t>(m_entities.size()) + 1));
        auto* prop = new CComProp();
        for (const auto& [k, v] : bag) prop->GetProps()->AddValue(k, v);
        e->SetComProp(prop);
        auto* view = new CModelView();
        view->SetCalEntity(e.get());
        // The entity and its view are given the same property object, not two copies.
        view->SetComProp(prop);
        e->SetModelView(view);
        // The box is filed under the entity's id, so the id must be set before this.
        m_outlines.boxes[e->GetAcdbID()] = box;
        m_entities.push_back(std::move(e));
        return m_entities.back().get();
    }
    PlanBoxOp m_outlines{{201, 302, 304}};
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
};

void Run(int neighbours)
{
    Scene scene(neighbours);
    double whole = 0.0, regions = 0.0, area = 0.0;
    std::size_t strips = 0;
    for (int rep = 0; rep < g_reps; ++rep) {
        // Clearing and resetting come before the clock starts, so their cost stays out of the
        // rule's time.
        scene.ClearItem();
        scene.rule.InitValue();
        auto t0 = Clock::now();
        scene.rule.DoCal(scene.wall, scene.item, 3001050);
        whole += Seconds(t0);
        // Area and strip count are overwritten on each pass; the line printed shows those of the
        // last one, while the times are averaged.
        area = scene.rule.GetArea();
        strips = scene.item->GetCalSolid().size();
        const std::vector<AcDbPolyline*> lines = scene.WallOutlines();
        t0 = Clock::now();
        for (int face = 0; face < 2; ++face) {
            std::vector<CGeArea> areas;
            CAreaOprFast().AnalyseAreas_Large(lines, areas, 0);
        }
        regions += Seconds(t0);
    }
    std::printf("%2d neighbours: rule 1050 %8.1f ms  region analysis %7.2f ms (%.1f%%)  %zu strips, %.0f mm2\n",
                neighbours, whole / g_reps * 1e3, regions / g_reps * 1e3, 100.0 * regions / whole, strips, area);
}

}  // namespace

int main(int argc, char** argv)
{
    // Text that isn't a number yields 0 and is raised to 1, which keeps the averages from dividing
    // by zero.
    if (argc > 1) g_reps = std::max(1, std::atoi(argv[1]));
    for (int n : {10, 50}) Run(n);
    return 0;
}
