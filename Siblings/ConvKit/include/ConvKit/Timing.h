// CTiming: a scope timer. A named scope measures the time from its
// construction to its destruction and adds it to the totals kept per name;
// the totals of the whole process are reported on request.
//
//   {
//       CTiming t("CCalUnitManager::CalUnitInfo", 1, "CCalUnitManager", 0);
//       ...
//   }   // the run is added to the totals of "CCalUnitManager::CalUnitInfo"
//
// The two flags:
//  - enabled: when false the scope measures and records nothing;
//  - printOnExit: when true the scope also writes its own time to the print
//    sink (standard error unless replaced) when it ends.
//
// Totals are kept per name; the category (the "detail" text) of the first
// scope of a name is the one reported. Nested scopes of one name (recursion)
// each count, so their times overlap in the total. All of it is thread-safe.
#pragma once

#include <concepts>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CTiming {
public:
    // The totals of one name.
    struct Total {
        std::string name;
        std::string category;
        std::uint64_t count = 0;   // finished scopes
        double totalMs = 0.0;      // their summed time
        double maxMs = 0.0;        // the longest one
    };

    // (name, enabled, category, printOnExit). The flags take bool or int
    // (callers pass 1 and 0); a text in a flag's place does not compile.
    template <std::integral Enabled, std::integral Print = bool>
    CTiming(std::string_view name, Enabled enabled, std::string_view category,
            Print printOnExit = false)
        : CTiming(name, category, enabled != 0, printOnExit != 0, Tag{})
    {
    }
    // (name, category): enabled, not printed.
    CTiming(std::string_view name, std::string_view category)
        : CTiming(name, category, true, false, Tag{})
    {
    }
    explicit CTiming(std::string_view name) : CTiming(name, {}, true, false, Tag{}) {}

    ~CTiming();
    CTiming(const CTiming&) = delete;
    CTiming& operator=(const CTiming&) = delete;

    // Milliseconds since the scope began (0 for a disabled scope).
    double ElapsedMs() const;

    // The totals of `name` (count 0 when no scope of it has ended).
    static Total GetTotal(std::string_view name);
    // Every name, the largest total first.
    static std::vector<Total> GetTotals();
    // The totals as a text table: one line per name, the largest total
    // first: "total ms  max ms  count  name [category]".
    static std::string Report();
    static void ResetTotals();

    // Where printOnExit scopes write their line "[timing] name (category):
    // 1.234 ms". An empty function restores standard error. Answers the
    // previous sink.
    using PrintSink = std::function<void(const std::string& line)>;
    static PrintSink SetPrintSink(PrintSink sink);

private:
    struct Tag {};
    CTiming(std::string_view name, std::string_view category, bool enabled, bool printOnExit, Tag);

    std::string m_name;
    std::string m_category;
    bool m_enabled;
    bool m_print;
    std::chrono::steady_clock::time_point m_start;
};
