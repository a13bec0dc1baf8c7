// Lookups in TableCache data sets and their trace files.
#include <cstdio>

#include "PanelCore/UIFunction.h"
#include "ClassLib/StrUtil.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/OutPutTextTable.h"
#include "ToolChest/QnMfcFun.h"
#include "Win/Paths.h"

namespace UIFunction {

namespace {

void SortBy(NDataModelDataSet& dataSet, int field)
{
    dataSet.ResetSortField();
    dataSet.AddSortField(field, 1);
    dataSet.Sort();
}

// The typed searches convert the key to the field's kind, so an int key is
// never read as a double (or text) of another size.
int FindInt(NDataModelDataSet* dataSet, int field, int key, int sort)
{
    if (!dataSet || field < 0 || field >= dataSet->GetFieldCount()) return -1;
    if (sort) SortBy(*dataSet, field);
    int at = dataSet->BisearchInt(key, field);
    return at == -1 ? -1 : at + 1;
}

int FindString(NDataModelDataSet* dataSet, int field, const std::string& key, int sort)
{
    if (!dataSet || field < 0 || field >= dataSet->GetFieldCount()) return -1;
    if (sort) SortBy(*dataSet, field);
    int at = dataSet->BisearchString(key, field);
    return at == -1 ? -1 : at + 1;
}

int FindNameRow(const NDataModelDataSet& dataSet, const std::string& nameField, const std::string& name)
{
    for (int row = 1; row <= dataSet.GetRowCount(); ++row)
        if (dataSet.GetAsString(nameField, row) == name) return row;
    return 0;
}

std::string HtmlTable(const std::vector<std::string>& header,
                      const std::vector<std::vector<std::string>>& rows)
{
    std::string html = "<head><title></title></head><body><table border = '1'>";
    html += "<tr>";
    for (const std::string& name : header) html += "<td align = 'center'>" + qnstr::HtmlEscape(name) + "</td>";
    html += "</tr>";
    for (const auto& row : rows) {
        html += "<tr>";
        for (const std::string& cell : row) html += "<td>" + qnstr::HtmlEscape(cell) + "</td>";
        html += "</tr>";
    }
    html += "</table></body>";
    return html;
}

}  // namespace

int FindInt_DataSet(NDataModelDataSet* dataSet, const std::string& field, int key)
{
    return FindInt_DataSet(dataSet, field, key, 1);
}

int FindInt_DataSet(NDataModelDataSet* dataSet, const std::string& field, int key, int sort)
{
    return FindInt(dataSet, dataSet ? dataSet->GetFieldIndex(field) : -1, key, sort);
}

int FindInt_DataSet(NDataModelDataSet* dataSet, int field, int key, int sort)
{
    return FindInt(dataSet, field, key, sort);
}

int FindString_DataSet(NDataModelDataSet* dataSet, const std::string& field, const std::string& key)
{
    return FindString_DataSet(dataSet, field, key, 1);
}

int FindString_DataSet(NDataModelDataSet* dataSet, const std::string& field, const std::string& key,
                       int sort)
{
    return FindString(dataSet, dataSet ? dataSet->GetFieldIndex(field) : -1, key, sort);
}

int FindString_DataSet(NDataModelDataSet* dataSet, int field, const std::string& key, int sort)
{
    return FindString(dataSet, field, key, sort);
}

int GetDataSetParmName_ParmValue(NDataModelDataSet* dataSet, const std::string& nameField,
                                 const std::string& valueField, const std::string& name,
                                 std::string& value)
{
    if (!dataSet) return 0;
    int row = FindNameRow(*dataSet, nameField, name);
    if (row == 0) return 0;
    value = dataSet->GetAsString(valueField, row);
    return 1;
}

int SetDataSetParmName_ParmValue(NDataModelDataSet* dataSet, const std::string& nameField,
                                 const std::string& valueField, const std::string& name,
                                 const std::string& value)
{
    if (!dataSet) return 0;
    int row = FindNameRow(*dataSet, nameField, name);
    if (row == 0) return 0;
    return dataSet->SetAsString(valueField, row, value);
}

int TraceDataSet_HTML(NDataModelDataSet* dataSet, const std::string& path)
{
    if (!dataSet) return 0;
    std::vector<std::string> header;
    for (int f = 0; f < dataSet->GetFieldCount(); ++f) header.push_back(dataSet->GetFieldName(f));
    std::vector<std::vector<std::string>> rows;
    for (int row = 1; row <= dataSet->GetRowCount(); ++row) {
        std::vector<std::string> cells;
        for (int f = 0; f < dataSet->GetFieldCount(); ++f) {
            // Real numbers are written as stored: read as an integer, 2.75
            // would show as 2.
            int type = dataSet->GetFieldDataType(f);
            if (type == NFT_Text || type == NFT_FixedText || type == NFT_Double)
                cells.push_back(dataSet->GetAsString(f, row));
            else
                cells.push_back(std::to_string(dataSet->GetAsInteger(f, row)));
        }
        rows.push_back(std::move(cells));
    }
    // A trace that could not be written is no trace.
    return QnMfc::Fun::SaveFileContent(path, HtmlTable(header, rows)) ? 1 : 0;
}

int TraceDataSet_HTML(NDataModelDataSet* dataSet, const std::vector<std::string>& fields,
                      const std::string& path)
{
    if (!dataSet) return 0;
    std::vector<std::vector<std::string>> rows;
    for (int row = 1; row <= dataSet->GetRowCount(); ++row) {
        std::vector<std::string> cells;
        for (const std::string& field : fields) cells.push_back(dataSet->GetAsString(field, row));
        rows.push_back(std::move(cells));
    }
    return QnMfc::Fun::SaveFileContent(path, HtmlTable(fields, rows)) ? 1 : 0;
}

int TraceDataSet_Txt(NDataModelDataSet* dataSet, const std::string& path)
{
    if (!dataSet) return 0;
    if (QnMfc::Fun::CheckFile(path)) std::remove(qnwin::ResolvePath(path).c_str());
    COutPutTextTable table;
    std::vector<std::string> names;
    for (int f = 0; f < dataSet->GetFieldCount(); ++f) {
        names.push_back(dataSet->GetFieldName(f));
        table.AddTextNode(names.back());
    }
    for (int row = 1; row <= dataSet->GetRowCount(); ++row)
        for (const std::string& name : names) {
            std::string text = dataSet->GetAsString(name, row);
            std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
            table.AddNodeValue(name, text);
        }
    return table.Print2File(path) ? 1 : 0;
}

}  // namespace UIFunction
