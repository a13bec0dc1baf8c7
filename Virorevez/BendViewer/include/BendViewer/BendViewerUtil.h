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
// The whole file as text (bytes read "as ANSI": UTF-8 stays, other bytes are
// GBK). 0 when it cannot be opened; a read that fails shows "不存在文件" and
// the path and gives 0.
int ReadTextFile(const std::string& path, std::string& text);
// Ends the command in progress and puts the text and a new line on the
// current document's command line (the document is not activated). 0 for an
// empty text; 1 when the host takes it.
int SendCommandString(const std::string& text);

}  // namespace bendviewer
