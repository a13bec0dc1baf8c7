// The queries the calculation-rule and physical-quantity rule tables share:
// both tables have the rule layout (type rows T, rule rows T followed by two
// digits, parameter rows the rule id followed by two digits) with ids
// T * 100 + k, and their sets publish the same column indices.
#pragma once

#include <string>
#include <vector>

class NDataModelDataSet;

namespace rulebook {

// Whether the ids of type `number` (number * 100 + 1 to number * 100 + 99)
// fit an int.
bool TypeHundredFits(int number);

struct RuleColumns {
    int id, parmId, parmName, value, defValue, listData, iniType, desc;
};

// The override text: pieces "id\value" ended by ';'. Names and values in text
// order; a piece without a backslash has an empty value.
void ParseOverrides(const std::string& text, std::vector<std::string>& names,
                    std::vector<std::string>& values);

// Whether `id` extends `prefix` (starts with it and is longer).
bool ExtendsPrefix(const std::string& id, const std::string& prefix);

// The 1-based row whose "id" is `id` (or -1); sorts the table by "id" only
// when it is not in that order already.
int FindSortedIdRow(NDataModelDataSet* table, int id);

// Fills `out` with the parameter rows of `ruleId`; the first override naming a
// parameter wins. "output" is not copied. 1 on success.
int GetRuleInfo(NDataModelDataSet* table, const RuleColumns& cols, int ruleId,
                const std::string& overrides, NDataModelDataSet* out);

// Appends to `result` the five-character rule rows of type `type`, every
// field copied as text; answers `result`.
NDataModelDataSet* GetTypeRules(NDataModelDataSet* table, int type, NDataModelDataSet* result);

// "parmid\value;" for every row. 0 (text untouched) for a null set.
int GetRuleString(NDataModelDataSet* set, std::string& text);

// The "initype" (allowed units, '\'-separated) of the row of parameter id
// `id`, looked up from its type's first row; the text stays as it was when
// the type has no such parameter.
int GetAllowUnit(NDataModelDataSet* table, int id, std::string& text);

}  // namespace rulebook
