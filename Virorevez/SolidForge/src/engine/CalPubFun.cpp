#include "SolidForge/CalPubFun.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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

// The value rounded once, half away from zero, to `digits` decimals, with
// that many decimals. The rounding works on the shortest decimal text that
// reads back as the value, so 2.675 (stored a little below itself) rounds
// to 2.68 as written; "-0" never comes out.
std::string RoundedDecimal(double value, int digits)
{
    if (!std::isfinite(value)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", digits, value);
        return buf;
    }
    // Shortest round-trip digits and the decimal exponent: value = 0.d1d2... × 10^exp.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string sci(buf, r.ptr);
    const auto e = sci.find('e');
    std::string mantissa;
    for (char c : sci.substr(0, e))
        if (c != '.') mantissa += c;
    int exp = std::stoi(sci.substr(e + 1)) + 1;
    // Digits before the point: exp of them (padded), the rest after it.
    std::string whole, frac;
    if (exp <= 0) {
        whole = "0";
        frac = std::string(static_cast<std::size_t>(-exp), '0') + mantissa;
    } else if (static_cast<std::size_t>(exp) >= mantissa.size()) {
        whole = mantissa + std::string(static_cast<std::size_t>(exp) - mantissa.size(), '0');
    } else {
        whole = mantissa.substr(0, static_cast<std::size_t>(exp));
        frac = mantissa.substr(static_cast<std::size_t>(exp));
    }
    const bool up = frac.size() > static_cast<std::size_t>(digits) && frac[static_cast<std::size_t>(digits)] >= '5';
    frac.resize(static_cast<std::size_t>(digits), '0');
    std::string all = whole + frac;
    if (up) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<std::size_t>(i)];
    }
    std::string text = all.substr(0, all.size() - static_cast<std::size_t>(digits));
    if (digits > 0) text += "." + all.substr(all.size() - static_cast<std::size_t>(digits));
    const bool zero = all.find_first_not_of('0') == std::string::npos;
    return value < 0 && !zero ? "-" + text : text;
}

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
    // 0 to 3 decimals as asked, any other count as many as "%f" gives.
    const int digits = decimals >= 0 && decimals <= 3 ? decimals : 6;
    std::string text = sfpubfun::RoundedDecimal(value, digits);
    const auto point = text.find('.');
    if (point == std::string::npos) return text;
    const auto size = text.size();
    while (text.size() > point + 1 && text.back() == '0') text.pop_back();
    if (text.size() < size && text.size() == point + 1) text.pop_back();
    return text;
}

std::string CalPubFun::FactorText(double factor, const std::string& times)
{
    const double by = std::strtod(times.c_str(), nullptr);
    const std::string product = FormatDouble(factor * by, 3);
    std::string text = FormatDouble(factor, 3);
    for (int digits = 4; digits <= 6 && FormatDouble(std::strtod(text.c_str(), nullptr) * by, 3) != product; ++digits) {
        text = sfpubfun::RoundedDecimal(factor, digits);
        while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) text.pop_back();
    }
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
