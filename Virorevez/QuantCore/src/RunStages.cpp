#include "RunStages.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "Host/KernelBreak.h"

namespace runstages {
namespace {

constexpr std::size_t kStages = static_cast<std::size_t>(Stage::Count);

struct Floor {
    bool active = false;
    Stage current = Stage::Other;
    double start = 0.0, lastCpu = 0.0, lastKernel = 0.0, kernel = 0.0;
    std::array<double, kStages> seconds{};
};

Floor& TheFloor()
{
    static Floor floor;
    return floor;
}

// Charges the time since the last switch to the current stage, the
// booleans within it to the kernel, and makes `next` current.
void SwitchTo(Stage next)
{
    Floor& f = TheFloor();
    if (f.active) {
        const double cpu = kernelbreak::ThreadCpuSeconds(), kernel = kernelbreak::KernelCpuSeconds();
        const double booleans = kernel - f.lastKernel;
        f.seconds[static_cast<std::size_t>(f.current)] += (cpu - f.lastCpu) - booleans;
        f.kernel += booleans;
        f.lastCpu = cpu;
        f.lastKernel = kernel;
    }
    f.current = next;
}

}  // namespace

void BeginFloor()
{
    Floor& f = TheFloor();
    f = Floor{};
    f.active = true;
    f.start = f.lastCpu = kernelbreak::ThreadCpuSeconds();
    f.lastKernel = kernelbreak::KernelCpuSeconds();
}

void EndFloor(const std::string& floor, bool write)
{
    Floor& f = TheFloor();
    if (!f.active) return;
    SwitchTo(f.current);
    f.active = false;
    const char* path = std::getenv("QN_RUN_STAGES");
    if (!write || !path || !*path) return;
    std::string line = floor;
    for (double s : f.seconds) line += fmt::format("\t{:.6f}", s);
    line += fmt::format("\t{:.6f}\t{:.6f}\n", f.kernel, f.lastCpu - f.start);
    if (std::FILE* out = std::fopen(path, "a")) {
        std::fputs(line.c_str(), out);
        std::fclose(out);
    }
}

Scope::Scope(Stage stage) : m_outer(TheFloor().current) { SwitchTo(stage); }

Scope::~Scope() { SwitchTo(m_outer); }

}  // namespace runstages
