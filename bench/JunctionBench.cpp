// The junction flags of the beams of one floor: a square grid of nodes
// 6000 apart joined by level beams along x and y (about 1,000 and 4,000
// beams). Each beam is related to itself and to the beams that share one of
// its nodes, found through a node index, as the neighbour search relates
// touching components. Times one pass of the junction step over every beam
// (the mark reset between runs, outside the timing) and prints t(4n)/t(n)
// beside 4, the ratio of a pass that scans each beam against its
// neighbours only.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/PropVariant.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodGirder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Floor {
    std::vector<std::unique_ptr<CCalEntity>> beams;
};

CCalEntity* MakeBeam(Floor& f, const AcGePoint3d& s, const AcGePoint3d& e, double width)
{
    std::unique_ptr<AcDbPolyline> path(CQn3DOpr::Instance()->CreatePolyline({s, e}, {0.0}, AcGeVector3d::kZAxis, 0));
    auto* prop = new CComProp();
    CPropVariants* bag = prop->GetProps();
    bag->AddValue("HasNewPolyLine", CPropVariant(0));
    bag->AddValue("path", CPropVariant(path.get()));
    bag->AddValue("startpoint", CPropVariant(s));
    bag->AddValue("JMWidth", CPropVariant(width));
    bag->AddValue("JMHeight", CPropVariant(500.0));
    bag->AddValue("VectorID", CPropVariant("0"));
    auto e2 = std::make_unique<CCalEntity>();
    e2->SetComType(101);
    e2->SetFloorID(1);
    e2->SetComProp(prop);
    e2->SetAcdbID(AcDbObjectId().setFromOldId(static_cast<std::int64_t>(f.beams.size()) + 1));
    f.beams.push_back(std::move(e2));
    return f.beams.back().get();
}

// A g x g grid of nodes with beams between neighbouring nodes: 2g(g - 1)
// beams, those along x wider than those along y.
void MakeFloor(Floor& f, int g)
{
    const double s = 6000.0;
    std::map<std::pair<int, int>, std::vector<CCalEntity*>> atNode;
    for (int i = 0; i < g; ++i)
        for (int j = 0; j < g; ++j) {
            const AcGePoint3d p(i * s, j * s, 3000.0);
            if (i + 1 < g) {
                CCalEntity* b = MakeBeam(f, p, AcGePoint3d((i + 1) * s, j * s, 3000.0), 300.0);
                atNode[{i, j}].push_back(b);
                atNode[{i + 1, j}].push_back(b);
            }
            if (j + 1 < g) {
                CCalEntity* b = MakeBeam(f, p, AcGePoint3d(i * s, (j + 1) * s, 3000.0), 250.0);
                atNode[{i, j}].push_back(b);
                atNode[{i, j + 1}].push_back(b);
            }
        }
    for (auto& [node, beams] : atNode)
        for (CCalEntity* a : beams)
            for (CCalEntity* b : beams) a->GetRelEntityMap()->emplace(b->GetAcdbID(), b);
}

void ResetMarks(Floor& f)
{
    for (auto& b : f.beams) {
        CPropVariant* v = nullptr;
        if (b->GetPropW()->GetPropW("HasNewPolyLine", v)) v->SetAsInteger(0);
    }
}

double TimeFlags(Floor& f, int reps)
{
    CCalAlgMethodGirder rule;
    double best = 1e30;
    for (int r = 0; r < reps; ++r) {
        ResetMarks(f);
        const auto t0 = Clock::now();
        for (auto& b : f.beams) rule.CreateNewPathPolyLine(b.get());
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

}  // namespace

int main()
{
    Floor small, large;
    MakeFloor(small, 23);  // 1,012 beams
    MakeFloor(large, 45);  // 3,960 beams
    const double t1 = TimeFlags(small, 5), t4 = TimeFlags(large, 5);
    // Every inner beam meets 6 others: 3 at each end.
    CPropVariant* v = nullptr;
    CCalEntity* inner = small.beams[small.beams.size() / 2].get();
    const int inter = inner->GetPropW()->GetPropW("iStartInter", v) ? v->GetAsInteger() : 0;
    std::printf("junction flags: %zu beams %.4f s, %zu beams %.4f s (inner beam meets %d at its start)\n",
                small.beams.size(), t1, large.beams.size(), t4, inter - 1);
    std::printf("t(4n)/t(n) = %.2f beside 4 (beams %.2f times as many)\n", t4 / t1,
                static_cast<double>(large.beams.size()) / static_cast<double>(small.beams.size()));
    return 0;
}
