// Small stateless helpers of the diagram tool.
#pragma once

#include <string>
#include <vector>

class NDataModelDataSet;

namespace bendviewer {

// Globel_Function::CheckRegex_RegName of the two texts, in that order.
int CheckName(const std::string& name, const std::string& expression);
// One item per text: the run of the digits 1 to 8 right after the first
// occurrence of `key` ("0", "9" and every other character end it); an empty
// item when the key is not there.
void CollectDigitsAfterKey(const std::vector<std::string>& texts, const std::string& key,
                           std::vector<std::string>& out);
// Each row as "name=value," for every field (texts as texts, the others as
// integers), cut to 511 bytes when it reaches 512; answers the row count.
int DumpDataSetRows(const NDataModelDataSet& set, std::vector<std::string>* rows = nullptr);
// The set sorted by the field alone, then the 1-based row of the value, or -1.
int FindRowByInt(NDataModelDataSet& set, const std::string& field, int value);
int FindRowByText(NDataModelDataSet& set, const std::string& field, const std::string& value);

}  // namespace bendviewer
