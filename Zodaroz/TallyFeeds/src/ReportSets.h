// Small helpers of the report sources: set layouts, sorting, row numbers
// and the number texts of the reports.
#pragma once

#include <initializer_list>
#include <string>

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

}  // namespace qnreport
