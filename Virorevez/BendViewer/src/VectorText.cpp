#include "BendViewer/VectorText.h"

#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/ProjectTables.h"
#include "ToolChest/QnMfcFun.h"

namespace bendviewer {

std::string ComposeVectorText(const CVectorTextFields& f, const std::string& rowsXml, const std::string& formula)
{
    std::string text = f.length + ";" + f.width + ";" + f.height + ";" + f.nameX + ";" + f.nameY + ";" + f.side +
                       ";$" + rowsXml;
    if (!formula.empty()) text += "#" + formula;
    return text;
}

int SplitByChar(const std::string& text, std::vector<std::string>& items, char separator)
{
    items.clear();
    std::size_t found = text.find(separator);
    if (found == std::string::npos) {
        items.push_back(text);
        return 1;
    }
    std::size_t start = 0;
    while (found != std::string::npos && found > 0) {
        items.push_back(text.substr(start, found - start));
        start = found + 1;
        // A separator right after this one is part of the next item.
        found = start + 1 <= text.size() ? text.find(separator, start + 1) : std::string::npos;
    }
    if (!text.empty() && start < text.size()) items.push_back(text.substr(start));
    return static_cast<int>(items.size());
}

namespace {

// Items 1 to 5 and, when there is a sixth that is not ";", the side.
void FillFields(const std::vector<std::string>& items, CVectorTextFields& f)
{
    f.length = items[0];
    f.width = items[1];
    f.height = items[2];
    f.nameX = items[3];
    f.nameY = items[4];
    if (items.size() > 5 && items[5] != ";") f.side = items[5];
}

}  // namespace

int ParseGraphText(const std::string& text, CVectorTextParse& out)
{
    std::vector<std::string> parts;
    QnMfc::Fun::SplitCString(text, '#', parts);
    if (!text.empty() && parts.size() > 2) {
        out.message = kFormatMessage + text;
        return 0;
    }
    if (parts.size() == 2) out.formula = parts[1];
    const std::string first = parts.empty() ? std::string() : parts[0];
    std::vector<std::string> sections;
    QnMfc::Fun::SplitCString(first, '$', sections);
    const std::string sizes = sections.empty() ? std::string() : sections[0];
    std::vector<std::string> items;
    QnMfc::Fun::SplitCString(sizes, ';', items);
    if (items.size() < 5) {
        out.message = kFormatMessage + sizes;
        return 0;
    }
    FillFields(items, out.fields);
    out.hasRows = sections.size() == 2;
    if (out.hasRows) out.rowsXml = sections[1];
    return 1;
}

int ParseEditorText(const std::string& text, CVectorTextParse& out)
{
    std::vector<std::string> parts;
    SplitByChar(text, parts, '$');
    if (!text.empty() && parts.size() != 2) {
        out.message = kFormatMessage + text;
        return 0;
    }
    std::vector<std::string> items;
    SplitByChar(parts[0], items, ';');
    if (!parts[0].empty() && items.size() < 5) {
        out.message = kFormatMessage + parts[0];
        return 0;
    }
    if (parts[0].empty()) return 1;
    FillFields(items, out.fields);
    out.hasRows = parts.size() == 2;
    if (out.hasRows) out.rowsXml = parts[1];
    return 1;
}

std::string SplitOffFormula(std::string& text)
{
    // As the shape record reads it: the formula starts at the first '#'
    // after the first '$' (neither the size items nor the rows hold one) and
    // may hold anything else, ';', '>' and '$' among them.
    const std::size_t dollar = text.find('$');
    const std::size_t at = dollar == std::string::npos ? std::string::npos : text.find('#', dollar + 1);
    if (at == std::string::npos) return std::string();
    std::string formula = text.substr(at + 1);
    text.erase(at);
    return formula;
}

NDataModelDataSet* NewRowTable()
{
    auto* set = new CProject_VectorBuildInfoTable();
    set->InitFieldStr();
    return set;
}

int VectorTextToInfo(const std::string& text, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    CQNVectorEntityInfo info;
    if (!info.ReadFromDataSet(text)) return 0;
    unsigned char* data = nullptr;
    int length = 0;
    if (!info.WriteToBuffer(data, length) || !data || length <= 0) {
        CQNVectorEntityInfo::FreeBuffer(data);
        return -1;
    }
    bytes.assign(data, data + length);
    CQNVectorEntityInfo::FreeBuffer(data);
    return 1;
}

int VectorInfoToText(const unsigned char* data, int length, std::string& text)
{
    text.clear();
    CQNVectorEntityInfo info;
    if (!data || length <= 0 || !info.ReadFromBuffer(data, length)) return 0;
    return info.WriteToDataSet(text) ? 1 : 0;
}

}  // namespace bendviewer
