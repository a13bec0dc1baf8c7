// The pits of isolated footings cut against their neighbours' pits: n
// footings (the 1000 square section placed by "mat_trans", bottom -1500,
// cushion 100, work face 300: pits 1600 square, 1300 deep to the ground at
// -300) on a grid 1400 apart, so that each pit overlaps those of its eight
// neighbours by 200; each footing is
// related to itself and them as the neighbour search relates them. The
// excavation item of every footing holds its own pit and runs rule 3044
// (the same-type deduction of footings); the own pits are built before the
// timing. Runs 400 and 1,600 footings and prints the CPU seconds of the rule
// runs, the volume removed and t(1600)/t(400): near 4 while each
// neighbour's pit is built once per view and mode and then reused.
// Runs on the foundation test fixtures (the test kit's main prepares the
// data folders; the fixture opens a fresh project).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "FootingViewFixture.h"
#include "RuleRunFixture.h"
#include "SolidForge/ModelViewBase.h"
#include "Host/AcDbExtents.h"
#include "SolidMaker/EntityFactory.h"

#include "LimitKit.h"

namespace {

constexpr double kSpacing = 1400.0;

struct Figures {
    int footings = 0;
    double seconds = 0.0, removed = 0.0;
    int cut = 0;  // footings whose pit lost something
};

Figures g_small;

class FootingPitsBench : public sffootingview::FootingViewTest {
protected:
    Figures Run(int side)
    {
        Ground(-300);
        const int comId = SectionComponent(503, 1000, 1000);
        std::vector<CCalEntity*> grid;
        std::vector<AcGePoint3d> points;
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) {
                const AcGePoint3d at(i * kSpacing, j * kSpacing, 0);
                CCalEntity* f = CentredFooting(at, comId);
                // The section runs from (0, 0) to (1000, 1000): centred on the point.
                f->GetPropW()->GetProps()->AddValue(
                    "mat_trans", CPropVariant(AcGeMatrix3d::translation(at - AcGePoint3d(500, 500, 0))));
                grid.push_back(f);
                points.push_back(at);
            }
        auto at = [&](int i, int j) { return grid[static_cast<size_t>(i * side + j)]; };
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) {
                std::vector<CCalEntity*> related;
                for (int di = -1; di <= 1; ++di)
                    for (int dj = -1; dj <= 1; ++dj)
                        if (i + di >= 0 && i + di < side && j + dj >= 0 && j + dj < side)
                            related.push_back(at(i + di, j + dj));
                Relate(at(i, j), related);
            }
        // Each excavation item holds its own pit, as the run measured it.
        std::vector<CCalItem*> pits;
        for (size_t k = 0; k < grid.size(); ++k) {
            CCalEntity* f = grid[k];
            CCalItem* item = f->GetCalItems()->back();
            item->AddCalAlgRule(nullptr, 1040);
            AcDbEntity* own = View(f)->GetDLJ_NormalWTFModelView(f, item, f);
            EXPECT_TRUE(own);
            AcDbExtents box;
            if (!own || !CEntityFactory::Instance()->GetExtents(own, box)) {
                pits.push_back(item);
                continue;
            }
            // Each pit about its own footing, or the grid would not overlap as described.
            const AcGePoint3d c = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
            EXPECT_NEAR(c.x, points[k].x, 1);
            EXPECT_NEAR(c.y, points[k].y, 1);
            item->AddCalSolid(CEntityFactory::Instance()->clone(own));
            pits.push_back(item);
        }
        Figures out;
        out.footings = side * side;
        const double t0 = benchlimit::CpuNow();
        for (size_t k = 0; k < grid.size(); ++k) {
            const sfrules::RuleValues v = sfrules::RunRule(m_rule, grid[k], pits[k], 3044);
            EXPECT_EQ(v.result, 1);
            out.removed += v.volume;
            if (v.volume > 0) ++out.cut;
        }
        out.seconds = benchlimit::CpuNow() - t0;
        std::printf("%5d footings: rule 3044 %.3f s CPU, %d pits cut, %.3f m3 removed\n", out.footings, out.seconds,
                    out.cut, out.removed / 1e9);
        std::fflush(stdout);
        EXPECT_GT(out.cut, 0);
        return out;
    }
};

TEST_F(FootingPitsBench, Footings400)
{
    g_small = Run(20);
}

TEST_F(FootingPitsBench, Footings1600)
{
    const Figures large = Run(40);
    if (g_small.seconds > 0)
        std::printf("t(1600)/t(400) = %.2f (near 4 when each neighbour's pit is built once)\n",
                    large.seconds / g_small.seconds);
}

}  // namespace
