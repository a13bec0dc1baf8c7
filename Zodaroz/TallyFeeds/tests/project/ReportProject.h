// The small report project of the report library's tests, written through
// the sample writer into the open project.
#pragma once

#include "ProjectDb/ProjectDb.h"
#include "SampleWriter.h"

#include <string>

using samplewriter::Cells;

// Floors 1 and 2 (display numbers 2 and 1), components and bar lines of the
// three methods; the figures are listed in ReportProject.cpp.
void WriteReportFixture();

// A result row of bar lines: the fields every test names, then the rest
// (which replace the defaults of the same name).
inline Cells Bar(int id, int comid, int floor, int cc, const char* name, const char* grade, double zj, int gs,
                 double cd, double zz, Cells more = {})
{
    Cells c = {{"id", std::to_string(id)},      {"comid", std::to_string(comid)}, {"floorid", std::to_string(floor)},
               {"cc", std::to_string(cc)},      {"ccamount", "1"},                {"index", std::to_string(id)},
               {"gjlb", name},                  {"gjjb", grade},                  {"zj", std::to_string(zj)},
               {"gs", std::to_string(gs)},      {"cd", std::to_string(cd)},       {"zz", std::to_string(zz)},
               {"jtgs", "0"}};
    for (auto& kv : more) {
        bool replaced = false;
        for (auto& old : c)
            if (old.first == kv.first) {
                old.second = kv.second;
                replaced = true;
            }
        if (!replaced) c.push_back(kv);
    }
    return c;
}
