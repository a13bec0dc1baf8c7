// One arc stair built from its record, timed beside the unions it makes:
// the quarter turn of the stair tests (inner radius 3000, width 1000,
// treads 300 by 150) with 5 and with 12 division points. Prints the build
// time (wall and CPU: the machine may be shared), the time of its unions
// (the stair builders' union scope) and their ratio (goal: a small
// multiple), and the stair's volume and area.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "ConvKit/Timing.h"
#include "Host/AcDbEntity.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "../Virorevez/SolidForge/tests/builders/ArcStairRecord.h"

template <>
struct CCreate3DEntityTestAccess<8> {
    static AcDbEntity* Arc(AcGePoint3d p, double angle, CStairData d)
    {
        return CCreate3DEntity::CreateArcStair(p, angle, d);
    }
};

namespace {

using Clock = std::chrono::steady_clock;

void Run(int n, int repeats)
{
    double build = 0, cpu = 0, volume = 0, area = 0;
    CTiming::ResetTotals();
    for (int r = 0; r < repeats; ++r) {
        const Clock::time_point t0 = Clock::now();
        const std::clock_t c0 = std::clock();
        std::unique_ptr<AcDbEntity> stair(CCreate3DEntityTestAccess<8>::Arc(AcGePoint3d(0, 0, 0), 0, sftest::ArcStairRecord(n)));
        build += std::chrono::duration<double>(Clock::now() - t0).count();
        cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        if (r == 0) CEntityFactory::Instance()->getMassProp(stair.get(), volume, area);
    }
    const CTiming::Total unions = CTiming::GetTotal("stairparts::UniteInto");
    const double unionSeconds = unions.totalMs / 1000;
    std::printf("arc stair N1 %2d: build %8.3f s (CPU %7.3f s)  unions %8.3f s (%3llu)  build / unions %.2f  "
                "volume %.12g mm3  area %.12g mm2\n",
                n, build / repeats, cpu / repeats, unionSeconds / repeats,
                static_cast<unsigned long long>(unions.count / repeats), unionSeconds > 0 ? build / unionSeconds : 0.0,
                volume, area);
}

}  // namespace

int main()
{
    Run(5, 3);
    Run(12, 1);
    return 0;
}
