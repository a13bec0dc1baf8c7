/*
 * Reads a component's shape parameter rows and turns their texts into numbers for the shape
 * records. ForEachRow hands name and value pairs to a callback, and the Leading functions convert
 * the value texts, giving 0 for text they cannot use.
 */
#include "ShapeRecordRows.h"

#include <cctype>
#include <charconv>
#include <memory>

#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "ProjectDb/ProjectTables.h"

namespace shaperows {

namespace {

// The start of the number in `text` past leading blanks and a '+' sign, or
// null when no digit follows (so "inf", "nan" and "abc" read as none).
const char* NumberStart(const std::string& text, bool allowPoint)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    // q looks ahead past sign and point to check for a digit, while p stays at the sign so that a
    // minus is kept.
    const char* q = p;
    if (*q == '+' || *q == '-') ++q;
    if (allowPoint && *q == '.') ++q;
    if (!std::isdigit(static_cast<unsigned char>(*q))) return nullptr;
    // std::from_chars accepts a minus but no plus, so "+5" has to start at the "5".
    return *p == '+' ? p + 1 : p;
}

}  // namespace

double LeadingReal(const std::string& text)
{
    const char* p = NumberStart(text, true);
    if (!p) return 0.0;
    double v = 0.0;
    const auto r = std::from_chars(p, text.c_str() + text.size(), v, std::chars_format::general);
    // Trailing text such as a unit is no error; a value out of range is, and gives 0.
    return r.ec == std::errc() ? v : 0.0;
}

int LeadingInt(const std::string& text)
{
    const char* p = NumberStart(text, false);
    if (!p) return 0;
    int v = 0;
    const auto r = std::from_chars(p, text.c_str() + text.size(), v);
    return r.ec == std::errc() ? v : 0;
}

int ReadVectorID(int comId)
{
    // Preset so that an attribute call that leaves the text alone yields 0.
    std::string text = "0";
    CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, CComParmsSet_ParmName::VectorID,
                                          text);
    return LeadingInt(text);
}

bool ForEachRow(int comId, const std::function<void(const std::string&, const std::string&)>& row)
{
    // The table is owned here and freed on return; the callback gets strings, not the table.
    std::unique_ptr<CProject_VectorParmsTable> set(CSLComponentManager::Instance()->GetVectorParmDataSet(comId));
    if (!set) return false;
    using F = CProject_VectorParmsTable::CFieldInfo;
    for (int i = 1; i <= set->GetRowCount(); ++i)
        row(set->GetAsString(F::parmname, i, 0, 0), set->GetAsString(F::parmvalue, i, 0, 0));
    // A set without rows also returns true, though the callback never ran.
    return true;
}

double Degrees(double value) { return value / 180.0 * 3.141592653589793; }
double Percent(double value) { return value * 0.01; }
double Hundredth(double value) { return value / 100.0; }

}  // namespace shaperows
