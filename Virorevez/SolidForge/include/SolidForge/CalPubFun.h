#pragma once
// Small functions the rule classes of the calculation plug-in share: text
// splitting, number formatting for formula texts, row lookups in data sets,
// handle texts, commands for the host, a UTF-16 text file and digit runs.

#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"

class NDataModelDataSet;

namespace CalPubFun {

// Pieces of `text` between the separators, empty ones included, except that
// a separator at the very end adds no empty last piece. A text without the
// separator (even "") is the only piece.
void SplitString(std::string text, std::vector<std::string>& result, char sep);

// `value` with 0 to 3 decimals (any other count: "%f"), after adding a tenth
// of half a unit of the last kept digit; trailing zeros and a bare point go.
std::string FormatDouble(double value, int decimals);

// The text of a factor that a formula multiplies by the number `times`
// reads: 3 decimals, or up to 6 where 3 would not give the product's own
// value to 3 decimals (0.1488 by "6" is "0.1488": "0.149*6" reads 0.894, not
// the 0.893 the quantity shows).
std::string FactorText(double factor, const std::string& times);

// Sorts the set by the field (ascending; it stays so) and answers the row
// (from 1) holding the value, or -1 (also for a null set or unknown field).
int FindRowByInt(NDataModelDataSet* set, std::string field, int value);
int FindRowByString(NDataModelDataSet* set, std::string field, std::string value);

// The handle text of a live object: 1; 0 with `handle` empty otherwise (a
// handle that cannot be read is also shown in a message box).
int IdToHandleString(AcDbObjectId id, std::string& handle);

// After two empty command requests, sends the text with a line end to the
// current document's command line: 1 when the host took it; 0 for "" or
// without a document.
int SendCommandString(const std::string& command);

// Writes the text as UTF-16 little-endian (no byte-order mark, no closing
// zero) over the file: 1, or 0 when the file cannot be created or written.
int WriteTextFile(std::string path, std::string text);

// For each text, the run of digits 1 to 8 right after the first occurrence
// of `key` ("" when the key is absent or no such digit follows).
void GetDigitsAfterKey(const std::vector<std::string>& texts, std::string key, std::vector<std::string>& result);

// The row count of the set (0 for null).
int CountDataSetRows(NDataModelDataSet* set);

}  // namespace CalPubFun
