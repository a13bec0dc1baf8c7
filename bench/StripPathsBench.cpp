// The path keys of the strip foundations of one floor: a square grid of
// nodes 6000 apart joined by strips along x and y (about 1,000 and 4,000
// strips), all of one 600 x 400 component. Each strip is related to itself
// and to the strips that share one of its nodes, as the neighbour search
// relates touching components. Times one pass of the path step over every
// strip (the mark reset between runs, outside the timing) and prints
// t(4n)/t(n) beside 4, the ratio of a pass that meets each strip's related
// strips only.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/PropVariant.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/ProjectDb.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Floor {
    std::vector<std::unique_ptr<CCalEntity>> strips;
};

CCalEntity* MakeStrip(Floor& f, int comId, const AcGePoint3d& s, const AcGePoint3d& e)
{
    std::unique_ptr<AcDbPolyline> path(CQn3DOpr::Instance()->CreatePolyline({s, e}, {0.0}, AcGeVector3d::kZAxis, 0));
    auto* prop = new CComProp();
    CPropVariants* bag = prop->GetProps();
    bag->AddValue("HasNewPolyLine", CPropVariant(0));
    bag->AddValue("Pl_Path", CPropVariant(path.get()));
    bag->AddValue("Pt_StartPtOfZx", CPropVariant(s));
    bag->AddValue("Pt_EndPtOfZx", CPropVariant(e));
    bag->AddValue("v_startDir", CPropVariant((e - s).normal()));
    bag->AddValue("d_jdbg", CPropVariant(-1500.0));
    auto strip = std::make_unique<CCalEntity>();
    strip->SetComType(501);
    strip->SetComID(comId);
    strip->SetFloorID(1);
    strip->SetComProp(prop);
    strip->SetAcdbID(AcDbObjectId().setFromOldId(static_cast<std::int64_t>(f.strips.size()) + 1));
    f.strips.push_back(std::move(strip));
    return f.strips.back().get();
}

// A g x g grid of nodes with strips between neighbouring nodes: 2g(g - 1).
void MakeFloor(Floor& f, int comId, int g)
{
    const double s = 6000.0;
    std::map<std::pair<int, int>, std::vector<CCalEntity*>> atNode;
    for (int i = 0; i < g; ++i)
        for (int j = 0; j < g; ++j) {
            const AcGePoint3d p(i * s, j * s, 0.0);
            if (i + 1 < g) {
                CCalEntity* t = MakeStrip(f, comId, p, AcGePoint3d((i + 1) * s, j * s, 0.0));
                atNode[{i, j}].push_back(t);
                atNode[{i + 1, j}].push_back(t);
            }
            if (j + 1 < g) {
                CCalEntity* t = MakeStrip(f, comId, p, AcGePoint3d(i * s, (j + 1) * s, 0.0));
                atNode[{i, j}].push_back(t);
                atNode[{i, j + 1}].push_back(t);
            }
        }
    for (auto& [node, strips] : atNode)
        for (CCalEntity* a : strips)
            for (CCalEntity* b : strips) a->GetRelEntityMap()->emplace(b->GetAcdbID(), b);
}

double TimePaths(Floor& f, int reps)
{
    CCalAlgMethodBase rule;
    double best = 1e30;
    for (int r = 0; r < reps; ++r) {
        for (auto& t : f.strips) {
            CPropVariant* v = nullptr;
            if (t->GetPropW()->GetPropW("HasNewPolyLine", v)) v->SetAsInteger(0);
        }
        const auto t0 = Clock::now();
        for (auto& t : f.strips) rule.CreateNewPathPolyLine(t.get());
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

// A strip component with the 600 x 400 section standing on its insertion
// point and its Width and Height.
int StripComponent()
{
    auto* db = CConnectManager::Instance()->GetConnectCtrl();
    db->ExecuteSQL("INSERT INTO \"Floor\" (\"id\", \"lcmc\", \"cg\", \"ldmbg\", \"dwgname\", \"sortid\") "
                   "VALUES (1, '1', '3000', 0, '', 1)",
                   {});
    int comId = 0;
    CSLComponentManager::Instance()->CreateComponent(501, "TJ1", 1, comId);
    using Pt = CQNVectorEntityInfo_Pt;
    using Bian = CQNVectorEntityInfo_Bian;
    CQNVectorEntityInfo shape;
    shape.AddSimEnt(std::make_unique<CQNVectorEntityInfo_JM>(
        CQNVectorBianArray{Bian(Bian::Line, Pt("-300", "0", "0")), Bian(Bian::Line, Pt("300", "0", "0")),
                           Bian(Bian::Line, Pt("300", "400", "0")), Bian(Bian::Line, Pt("-300", "400", "0"))}));
    unsigned char* bytes = nullptr;
    int length = 0;
    shape.WriteToBuffer(bytes, length);
    const std::string blob(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    CQNVectorEntityInfo::FreeBuffer(bytes);
    const long long id = comId;
    db->ExecuteSQL("INSERT INTO \"VectorGraph\" (\"VectorIndex\", \"name\", \"VectorInfo\") VALUES (?, ?, ?)",
                   {50101LL, std::string("TJ"), CDbBlob{blob}});
    for (const auto& [name, value] : {std::pair<std::string, std::string>{"VectorID", "50101"},
                                      {"Width", "600"}, {"Height", "400"}})
        db->ExecuteSQL("INSERT INTO \"ComParms\" (\"comid\", \"parmname\", \"parmvalue\", \"parmtype\") VALUES (?, ?, ?, ?)",
                       {id, name, value, 2LL});
    CSLComponentManager::Instance()->ResetCache();
    return comId;
}

}  // namespace

int main()
{
    const auto folder = std::filesystem::temp_directory_path() / "qn_bench_strips";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (CConnectManager::Instance()->OpenProject(folder.string()) != 1) {
        std::printf("bench_strips: the project could not be opened\n");
        return 1;
    }
    const int comId = StripComponent();
    {
        Floor probe;
        MakeFloor(probe, comId, 2);
        CCalAlgMethodBase rule;
        if (rule.CreateNewPathPolyLine(probe.strips[0].get()) != 1) {
            std::printf("bench_strips: the strip's section could not be had (component %d)\n", comId);
            return 1;
        }
    }
    Floor small, large;
    MakeFloor(small, comId, 23);  // 1,012 strips
    MakeFloor(large, comId, 45);  // 3,960 strips
    const double t1 = TimePaths(small, 3), t4 = TimePaths(large, 3);
    // An inner strip meets 3 others at each end.
    CPropVariant* v = nullptr;
    CCalEntity* inner = small.strips[small.strips.size() / 2].get();
    const int inter = inner->GetPropW()->GetPropW("iStartInter", v) ? v->GetAsInteger() : 0;
    std::printf("strip paths: %zu strips %.4f s, %zu strips %.4f s (inner strip meets %d at its start)\n",
                small.strips.size(), t1, large.strips.size(), t4, inter - 1);
    std::printf("t(4n)/t(n) = %.2f beside 4 (strips %.2f times as many)\n", t4 / t1,
                static_cast<double>(large.strips.size()) / static_cast<double>(small.strips.size()));
    return 0;
}
