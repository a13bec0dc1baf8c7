// Small helpers of the report sources: set layouts, sorting, row numbers
// and the number texts of the reports.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class NDataModelDataSet;

namespace qnreport {

struct FieldDef {
    const char* name;
    int type;
    int width = 0;
};

// Appends the fields in order; a name listed twice gets a second field.
void AddFields(NDataModelDataSet& set, std::initializer_list<FieldDef> fields);
NDataModelDataSet* NewSet(std::initializer_list<FieldDef> fields);
// Clears the sort keys and sorts ascending by the fields, the first primary.
void SortBy(NDataModelDataSet& set, std::initializer_list<const char*> keys);
// Writes every row's number into the row-number field.
void Number(NDataModelDataSet& set);
// The value written "%f" and cut as the reports show numbers.
std::string Cut(double value, const char* unit);
// The leading number of a text (0 when it has none).
double Num(const std::string& text);

// The joint count of bar rows: "jtgs" times the integer part of the "zgs"
// text, summed in 32-bit arithmetic (wrapping, as the report's integers do).
int JointCount(const NDataModelDataSet& set, const std::vector<int>& rows);
int JointCount(const NDataModelDataSet& set, int first, int last);

// The diameter ranges of a break list: the numbers of the list in ascending
// order without repeats ("10,22,28" when the list holds none), each range
// named as the reports show it ("d<=10", "10<d<=22", ..., "d>28").
struct ZjRanges {
    std::vector<double> bounds;
    std::vector<std::string> names;
    std::size_t Count() const { return names.size(); }
    // The range of a diameter.
    std::size_t Of(double d) const;
};
ZjRanges ReadZjRanges(const std::string& breaks);

// Cuts the rows first..last into runs of rows that `same[level]` finds
// equal to the run's first row, level by level: `emit` sees each run
// (level, first, last) before the runs inside it.
using SameRows = std::function<bool(int a, int b)>;
void Runs(int first, int last, const std::vector<SameRows>& same,
          const std::function<void(std::size_t level, int first, int last)>& emit, std::size_t level = 0);

}  // namespace qnreport
