#include "SolidForge/CalPubFun.h"

#include <cstdio>
#include <fstream>

#include "CadGlue/QnFun.h"
#include "ClassLib/StrUtil.h"
#include "Host/AcApDocManager.h"
#include "Host/AcEdCommand.h"
#include "PanelCore/UIFunction.h"
#include "TableCache/NDataModelDataSet.h"
#include "Win/Paths.h"

namespace sfpubfun {

// Sorts by the field alone; -1 when the set or the field is missing.
int SortByField(NDataModelDataSet* set, const std::string& field)
{
    if (!set) return -1;
    const int index = set->GetFieldIndex(field);
    if (index < 0) return -1;
    set->ResetSortField();
    set->AddSortField(index, 1);
    set->Sort();
    return index;
}

int RowOfPosition(int position) { return position < 0 ? -1 : position + 1; }

}  // namespace sfpubfun

void CalPubFun::SplitString(std::string text, std::vector<std::string>& result, char sep)
{
    result.clear();
    std::string::size_type start = 0;
    std::string::size_type pos = text.find(sep);
    if (pos == std::string::npos) {
        result.push_back(text);
        return;
    }
    while (pos != std::string::npos) {
        result.push_back(text.substr(start, pos - start));
        start = pos + 1;
        pos = text.find(sep, start);
    }
    if (start < text.size()) result.push_back(text.substr(start));
}

std::string CalPubFun::FormatDouble(double value, int decimals)
{
    char buf[512];
    switch (decimals) {
    case 0: std::snprintf(buf, sizeof buf, "%.0f", value + 0.05); break;
    case 1: std::snprintf(buf, sizeof buf, "%.1f", value + 0.005); break;
    case 2: std::snprintf(buf, sizeof buf, "%.2f", value + 0.0005); break;
    case 3: std::snprintf(buf, sizeof buf, "%.3f", value + 0.00005); break;
    default: std::snprintf(buf, sizeof buf, "%f", value); break;
    }
    std::string text = buf;
    const auto point = text.find('.');
    if (point == std::string::npos) return text;
    const auto size = text.size();
    while (text.size() > point + 1 && text.back() == '0') text.pop_back();
    if (text.size() < size && text.size() == point + 1) text.pop_back();
    return text;
}

int CalPubFun::FindRowByInt(NDataModelDataSet* set, std::string field, int value)
{
    const int index = sfpubfun::SortByField(set, field);
    if (index < 0) return -1;
    return sfpubfun::RowOfPosition(set->BisearchInt(value, index));
}

int CalPubFun::FindRowByString(NDataModelDataSet* set, std::string field, std::string value)
{
    const int index = sfpubfun::SortByField(set, field);
    if (index < 0) return -1;
    return sfpubfun::RowOfPosition(set->BisearchString(value, index));
}

int CalPubFun::IdToHandleString(AcDbObjectId id, std::string& handle)
{
    if (!id.isValid() || !QnFun::ent::IsObjectValid(id)) {
        handle.clear();
        return 0;
    }
    AcDbHandle h;
    if (!QnFun::cad::Id2Handle(id, h)) {
        UIFunction::QNMessageBox("实体ID获取句柄出错!", "", 0);
        return 0;
    }
    if (!QnFun::cad::Handle2Str(h, handle)) {
        UIFunction::QNMessageBox("句柄获取字符串出错!", "", 0);
        return 0;
    }
    return 1;
}

int CalPubFun::SendCommandString(const std::string& command)
{
    acedCommand(RTNONE);
    acedCommand(RTNONE);
    if (command.empty()) return 0;
    const std::string text = command + "\n";
    return acDocManager->sendStringToExecute(curDoc(), text.c_str(), false, true, true) == Acad::eOk ? 1 : 0;
}

int CalPubFun::WriteTextFile(std::string path, std::string text)
{
    std::ofstream out(qnwin::ResolvePath(path), std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    const std::string bytes = qnstr::Utf8ToUtf16LeBytes(text);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out ? 1 : 0;
}

void CalPubFun::GetDigitsAfterKey(const std::vector<std::string>& texts, std::string key,
                                  std::vector<std::string>& result)
{
    result.clear();
    for (const std::string& text : texts) {
        std::string digits;
        const auto pos = text.find(key);
        if (pos != std::string::npos) {
            for (auto i = pos + key.size(); i < text.size() && text[i] >= '1' && text[i] <= '8'; ++i)
                digits += text[i];
        }
        result.push_back(digits);
    }
}

int CalPubFun::CountDataSetRows(NDataModelDataSet* set) { return set ? set->GetRowCount() : 0; }
