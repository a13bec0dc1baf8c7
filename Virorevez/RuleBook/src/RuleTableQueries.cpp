/*
 * Searches rule tables whose ids encode type, rule and parameter as leading digits. A query
 * computes the id of the type's first row, finds that row and walks forward, comparing parmid
 * texts. GetRuleInfo also merges caller overrides, in the "id\value;" form that GetRuleString
 * writes. Rows count from 1, so a found row below 1 means a miss, and a null table is treated the
 * same way.
 */
#include "RuleTableQueries.h"

#include <limits>
#include <string>

#include "ClassLib/StrUtil.h"
#include "PanelCore/UIFunction.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/QnMfcFun.h"

namespace rulebook {

namespace {

void ReportMissingRule(int firstId)
{
    UIFunction::QNMessageBox(qnstr::Format("获取计算规则出错!%d", firstId), "", 0);
}

}  // namespace

bool TypeHundredFits(int number)
{
    // The largest int divided by 100 is 21474836, and 21474836 * 100 + 99 would overflow; one less
    // gives 2147483599, which fits.
    constexpr int largest = std::numeric_limits<int>::max() / 100 - 1;
    return number <= largest && number >= -largest;
}

// The two lists stay parallel, one entry per piece: "3010102\5;3010103" gives the names 3010102
// and 3010103 with the values "5" and "".
void ParseOverrides(const std::string& text, std::vector<std::string>& names,
                    std::vector<std::string>& values)
{
    names.clear();
    values.clear();
    std::vector<std::string> pieces;
    QnMfc::Fun::SplitCString(text, ";", pieces);
    for (const std::string& piece : pieces) {
        std::vector<std::string> parts;
        QnMfc::Fun::SplitCString(piece, "\\", parts);
        names.push_back(parts.empty() ? std::string() : parts[0]);
        values.push_back(parts.size() > 1 ? parts[1] : std::string());
    }
}

// Being longer is required so that rule row "30101" is not taken for one of its own parameters,
// while "3010102" is.
bool ExtendsPrefix(const std::string& id, const std::string& prefix)
{
    return id.size() > prefix.size() && id.compare(0, prefix.size(), prefix) == 0;
}

int FindSortedIdRow(NDataModelDataSet* table, int id)
{
    if (table->CheckIsNeedSort({"id"}, {1}, 1))
        return UIFunction::FindInt_DataSet(table, "id", id);
    return UIFunction::FindInt_DataSet(table, "id", id, 0);
}

int GetRuleInfo(NDataModelDataSet* table, const RuleColumns& cols, int ruleId,
                const std::string& overrides, NDataModelDataSet* out)
{
    if (ruleId < 10000 || out == nullptr)
        return 0;
    // Emptied only after the argument check: a bad argument leaves `out` as it was, a missing rule
    // leaves it empty.
    out->Reset();
    // The first row of the type, not of the rule: 30102 gives 30101.
    const int first = ruleId / 100 * 100 + 1;
    const int found = table ? FindSortedIdRow(table, first) : -1;
    if (found < 1) {
        ReportMissingRule(first);
        return 0;
    }
    std::vector<std::string> names, values;
    ParseOverrides(overrides, names, values);

    const std::string prefix = std::to_string(ruleId);
    int position = 1;
    bool matched = false;
    for (int row = found; row <= table->GetRowCount(); ++row) {
        const std::string parmId = table->GetAsString(cols.parmId, row);
        // Rows ahead of the rule's parameters are skipped, and the first other row after them ends
        // the walk. A rule's parameters must therefore stand together in the table.
        if (!ExtendsPrefix(parmId, prefix)) {
            if (matched)
                break;
            continue;
        }
        matched = true;
        std::string value = table->GetAsString(cols.value, row);
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == parmId) {
                value = values[i];
                break;
            }
        }
        const int at = out->InsertRow(position);
        // The id is renumbered to the row in `out`; the source table's id is not carried over.
        out->SetAsInteger(cols.id, at, at);
        out->SetAsString(cols.parmId, at, parmId);
        out->SetAsString(cols.parmName, at, table->GetAsString(cols.parmName, row));
        out->SetAsString(cols.value, at, value);
        out->SetAsString(cols.defValue, at, table->GetAsString(cols.defValue, row));
        out->SetAsString(cols.listData, at, table->GetAsString(cols.listData, row));
        out->SetAsString(cols.iniType, at, table->GetAsString(cols.iniType, row));
        out->SetAsString(cols.desc, at, table->GetAsString(cols.desc, row));
        position = at + 1;
    }
    return 1;
}

NDataModelDataSet* GetTypeRules(NDataModelDataSet* table, int type, NDataModelDataSet* result)
{
    // Checked before the multiplication below, which could otherwise overflow.
    if (!TypeHundredFits(type))
        return result;
    const int found = table ? UIFunction::FindInt_DataSet(table, "id", type * 100 + 1) : -1;
    if (found < 1)
        return result;
    const int parmIdField = table->GetFieldIndex("parmid");
    for (int row = found; row <= table->GetRowCount(); ++row) {
        // Only five-character ids are rules: for type 301, "30101" is copied and "3010102"
        // skipped. A rule whose first three digits name another type ends the walk.
        const std::string parmId = table->GetAsString(parmIdField, row);
        if (qnstr::CodePointCount(parmId) != 5)
            continue;
        if (qnstr::Atoi(parmId.substr(0, 3)) != type)
            break;
        const int at = result->InsertRow(0);
        // Fields are matched by position, and the shorter of the two sets limits the copy.
        for (int f = 0; f < result->GetFieldCount() && f < table->GetFieldCount(); ++f)
            result->SetAsString(f, at, table->GetAsString(f, row));
    }
    return result;
}

int GetRuleString(NDataModelDataSet* set, std::string& text)
{
    if (set == nullptr)
        return 0;
    text.clear();
    for (int row = 1; row <= set->GetRowCount(); ++row)
        text += set->GetAsString("parmid", row) + "\\" + set->GetAsString("value", row) + ";";
    return 1;
}

int GetAllowUnit(NDataModelDataSet* table, int id, std::string& text)
{
    // Smaller ids have fewer than the seven digits of type, rule and parameter; 3010102 splits
    // into 301, 01 and 02.
    if (id < 1000000)
        return 0;
    // A parameter id is its rule id followed by two digits, the rule id its
    // type followed by two more: the type's rows start at type * 100 + 1.
    const int first = id / 10000 * 100 + 1;
    const int found = table ? FindSortedIdRow(table, first) : -1;
    if (found < 1) {
        ReportMissingRule(first);
        return 0;
    }
    // Rows of a type past 99 run into the next hundred, so the walk goes on
    // to the table's end rather than stopping at another type.
    const std::string parmId = std::to_string(id);
    const int parmIdField = table->GetFieldIndex("parmid");
    for (int row = found; row <= table->GetRowCount(); ++row) {
        if (table->GetAsString(parmIdField, row) == parmId) {
            text = table->GetAsString("initype", row);
            break;
        }
    }
    return 1;
}

}  // namespace rulebook
