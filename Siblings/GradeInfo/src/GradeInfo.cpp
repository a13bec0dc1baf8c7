#include "GradeInfo/GradeInfo.h"

#include <cstring>

namespace qnregopr {

namespace {

struct Grade {
    char code;
    const char* name;
    int rank;
};

const Grade kGrades[] = {{'A', "HPB300", 1}, {'B', "HRB335", 2}, {'C', "HRB400", 3}, {'D', "HRB500", 4},
                         {'E', "HRB600", 5}, {'N', "CTB550", 6}, {'L', "CRB550", 7}};

// The grade of a text and the length of the part that names it (the rest
// is the suffix); null for an unknown text.
const Grade* Find(const std::string& text, std::size_t& named)
{
    for (const Grade& g : kGrades) {
        const std::size_t n = std::strlen(g.name);
        if (text.compare(0, n, g.name) == 0) {
            named = n;
            return &g;
        }
    }
    if (text.empty()) return nullptr;
    // A code letter is followed at most by a bar-type suffix ("CE"); a text
    // with a strength figure after its first letter is a grade name the
    // table lacks ("CRB600H"), not a code.
    if (text.find_first_of("0123456789", 1) != std::string::npos) return nullptr;
    for (const Grade& g : kGrades) {
        if (text[0] == g.code) {
            named = 1;
            return &g;
        }
    }
    return nullptr;
}

}  // namespace

int GetGjRank(const std::string& grade)
{
    std::size_t n = 0;
    const Grade* g = Find(grade, n);
    return g ? g->rank : 0;
}

std::string GetGjRankShow(const std::string& grade)
{
    std::size_t n = 0;
    const Grade* g = Find(grade, n);
    return g ? std::string(g->name) : grade;
}

std::string GetGjName(const std::string& grade)
{
    std::size_t n = 0;
    const Grade* g = Find(grade, n);
    return g ? g->name + grade.substr(n) : grade;
}

}  // namespace qnregopr
