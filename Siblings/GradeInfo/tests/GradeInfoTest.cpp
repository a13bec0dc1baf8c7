/*
 * Runs each text of a table through the three grade lookups, covering bare codes, full names,
 * suffixed forms and unknown texts, for which the rank must be 0 and both name functions must give
 * the text back unchanged.
 */
#include "GradeInfo/GradeInfo.h"

#include <gtest/gtest.h>

TEST(GradeInfo, CodesNamesAndSuffixesShareOneTable)
{
    struct Case {
        const char* text;
        int rank;
        const char* show;
        const char* name;
    } cases[] = {
        {"A", 1, "HPB300", "HPB300"},      {"C", 3, "HRB400", "HRB400"},   {"CE", 3, "HRB400", "HRB400E"},
        {"HRB400", 3, "HRB400", "HRB400"}, {"HRB400E", 3, "HRB400", "HRB400E"},
        {"L", 7, "CRB550", "CRB550"},      {"x", 0, "x", "x"},             {"", 0, "", ""},
        // A grade name the table lacks is no code with a suffix: it keeps its text.
        {"CRB600H", 0, "CRB600H", "CRB600H"}, {"HRB400E", 3, "HRB400", "HRB400E"},
    };
    for (const Case& c : cases) {
        // The streamed text tells which row failed.
        EXPECT_EQ(qnregopr::GetGjRank(c.text), c.rank) << c.text;
        EXPECT_EQ(qnregopr::GetGjRankShow(c.text), c.show) << c.text;
        EXPECT_EQ(qnregopr::GetGjName(c.text), c.name) << c.text;
    }
}
