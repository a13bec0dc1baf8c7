/*
 * Measures scopes with the steady clock and adds each finished one to a process-wide table keyed
 * by name. The destructor is the only writer of times; the queries copy out of the table, and
 * Report formats what GetTotals has sorted. One mutex guards both the table and the print sink,
 * and is held only for short table work, never while sorting, formatting or printing.
 */
#include "ConvKit/Timing.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

#include <fmt/format.h>

namespace {

struct Registry {
    std::mutex mutex;
    // The transparent comparator lets GetTotal look up a string_view without building a string.
    std::map<std::string, CTiming::Total, std::less<>> totals;
    CTiming::PrintSink sink;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;  // outlives scopes in static destructors
    return *registry;
}

void PrintToStderr(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

// A disabled scope copies no text and does not read the clock, so it costs next to nothing.
CTiming::CTiming(std::string_view name, std::string_view category, bool enabled, bool printOnExit,
                 Tag)
    : m_name(enabled ? name : std::string_view{}),
      m_category(enabled ? category : std::string_view{}),
      m_enabled(enabled),
      m_print(printOnExit),
      m_start(enabled ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{})
{
}

double CTiming::ElapsedMs() const
{
    if (!m_enabled) return 0.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start)
        .count();
}

CTiming::~CTiming()
{
    if (!m_enabled) return;
    const double ms = ElapsedMs();
    // The sink is copied under the lock and called after its release. Called inside, a sink that
    // itself used a CTiming would lock the same mutex again and hang.
    PrintSink sink;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto it = r.totals.find(m_name);
        // Only the first finished scope of a name sets the category; later ones add to the numbers
        // alone.
        if (it == r.totals.end()) {
            it = r.totals.emplace(m_name, Total{}).first;
            it->second.name = m_name;
            it->second.category = m_category;
        }
        Total& t = it->second;
        ++t.count;
        t.totalMs += ms;
        t.maxMs = std::max(t.maxMs, ms);
        if (m_print) sink = r.sink;
    }
    if (m_print) {
        const std::string line = fmt::format("[timing] {} ({}): {:.3f} ms", m_name, m_category, ms);
        if (sink)
            sink(line);
        else
            PrintToStderr(line);
    }
}

CTiming::Total CTiming::GetTotal(std::string_view name)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.totals.find(name);
    if (it == r.totals.end()) {
        Total t;
        t.name = name;
        return t;
    }
    return it->second;
}

std::vector<CTiming::Total> CTiming::GetTotals()
{
    std::vector<Total> all;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        for (const auto& [name, total] : r.totals) all.push_back(total);
    }
    // A stable sort leaves names with equal totals in the map's alphabetical order.
    std::stable_sort(all.begin(), all.end(),
                     [](const Total& a, const Total& b) { return a.totalMs > b.totalMs; });
    return all;
}

std::string CTiming::Report()
{
    // Texts go last, so that Chinese names need no padding to line up.
    std::string out = fmt::format("{:>12}  {:>12}  {:>8}  {}\n", "total ms", "max ms", "count",
                                  "name [category]");
    for (const Total& t : GetTotals())
        out += fmt::format("{:>12.3f}  {:>12.3f}  {:>8}  {} [{}]\n", t.totalMs, t.maxMs, t.count,
                           t.name, t.category);
    return out;
}

void CTiming::ResetTotals()
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Clears the times only; a sink that was set stays in place.
    r.totals.clear();
}

CTiming::PrintSink CTiming::SetPrintSink(PrintSink sink)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // After the swap the parameter holds the previous sink, which is what the caller gets back.
    std::swap(r.sink, sink);
    return sink;
}
