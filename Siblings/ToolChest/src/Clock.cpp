// qncommon: numbered stopwatches.
#include "ToolChest/QnCommon.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>

namespace qncommon {

namespace {

struct Watch {
    std::optional<std::chrono::steady_clock::time_point> start;
    double total = 0.0;
};

std::mutex g_mutex;
std::map<int, Watch> g_watches;

}  // namespace

void BeginClock(int id)
{
    std::lock_guard lock(g_mutex);
    g_watches[id].start = std::chrono::steady_clock::now();
}

double EndClock(int id)
{
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(g_mutex);
    auto it = g_watches.find(id);
    if (it == g_watches.end() || !it->second.start) return 0.0;
    const double seconds = std::chrono::duration<double>(now - *it->second.start).count();
    it->second.start.reset();
    it->second.total += seconds;
    return seconds;
}

double GetClockTotal(int id)
{
    std::lock_guard lock(g_mutex);
    auto it = g_watches.find(id);
    return it == g_watches.end() ? 0.0 : it->second.total;
}

void ResetClocks()
{
    std::lock_guard lock(g_mutex);
    g_watches.clear();
}

}  // namespace qncommon
