// Where a floor's calculation spends its CPU time: each stage's own time (a
// stage entered inside another pauses it), the kernel's booleans counted
// apart from the stage they run in, the rest as "other". When the variable
// QN_RUN_STAGES names a file, the split of each floor whose drawing opened
// is appended to it as one line of tab-separated CPU seconds (the floor run
// bench reads it): floor, open and scan, transport and loaders, model views,
// rules, result writing, other, booleans, total.
#pragma once

#include <string>

namespace runstages {

enum class Stage { Scan, Transport, Views, Rules, Writing, Other, Count };

// The floor's split starts; stages before it are not counted.
void BeginFloor();
// The floor's split ends; it is written when asked for and `write`.
void EndFloor(const std::string& floor, bool write);

// Counts the time from its construction to its destruction (less the
// stages and booleans inside it) to `stage`, while a floor is under way.
class Scope {
public:
    explicit Scope(Stage stage);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Stage m_outer;
};

}  // namespace runstages
