// Small helpers of the report sources: set layouts, sorting, row numbers
// and the number texts of the reports.
#pragma once

#include <cstddef>
#include <cstdint>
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
// text, summed in 64 bits so that a large count never turns negative.
std::int64_t JointCount(const NDataModelDataSet& set, const std::vector<int>& rows);
std::int64_t JointCount(const NDataModelDataSet& set, int first, int last);
// The joints of one row (fields by index), and a sum of them held to 64 bits.
__int128 RowJoints(const NDataModelDataSet& set, int jtgs, int zgs, int row);
std::int64_t ClampJoints(__int128 sum);
// A count for a 32-bit integer field: held at the field's bounds, not wrapped.
int IntCell(std::int64_t value);

// The diameter ranges of break texts b1..bn: n + 1 ranges named "d<=" b1,
// b(i-1) "<d<=" bi, ..., "d>" bn, bounded by the texts' leading numbers.
struct ZjRanges {
    std::vector<double> bounds;
    std::vector<std::string> names;
    // The ranges of the texts as they stand; no text is an invalid argument.
    static ZjRanges FromTexts(const std::vector<std::string>& breaks);
    std::size_t Count() const { return names.size(); }
    // The range of a diameter: the first whose test it passes.
    std::size_t Of(double d) const;
};
// The ranges of a break list read as numbers: ascending, without repeats,
// written with up to 3 decimals ("10,22,28" when the list holds none).
ZjRanges ReadZjRanges(const std::string& breaks);

// Cuts the rows first..last into runs of rows that `same[level]` finds
// equal to the run's first row, level by level: `emit` sees each run
// (level, first, last) before the runs inside it.
using SameRows = std::function<bool(int a, int b)>;
void Runs(int first, int last, const std::vector<SameRows>& same,
          const std::function<void(std::size_t level, int first, int last)>& emit, std::size_t level = 0);

}  // namespace qnreport
