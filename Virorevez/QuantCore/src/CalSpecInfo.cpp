/*
 * Swaps the variables in a quantity formula for numbers taken from an entity and its items.
 * Finding and replacing share one whole-name search, so a short name never hits inside a longer
 * one. Sizes are read in millimetres and enter the formula in metres. The functions change the
 * caller's text in place and keep no state between calls.
 */
#include "QuantCore/CalSpecInfo.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "EntityProps.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ProjectCal.h"
#include "SharedPanels/CVariables.h"
#include "ToolChest/QnMfcFun.h"

namespace {

// Letters, digits, '_' and the bytes of non-ASCII characters make up names.
bool IsNameChar(char c)
{
    // Plain char may be signed; without the cast a byte such as 0xE7 would be negative and fail
    // the test against 0x80.
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}

// The position of the next whole-name occurrence from `from`, or npos.
std::size_t FindName(const std::string& text, const std::string& name, std::size_t from)
{
    // find() matches an empty name at every position, and ReplaceVariable would then never move
    // forward.
    if (name.empty()) return std::string::npos;
    // A rejected hit moves the search on by one character: for L in ZL+L, position 1 fails because
    // Z stands before it, and position 3 is returned.
    for (std::size_t pos = text.find(name, from); pos != std::string::npos; pos = text.find(name, pos + 1)) {
        const bool startOk = pos == 0 || !IsNameChar(text[pos - 1]);
        const std::size_t end = pos + name.size();
        const bool endOk = end == text.size() || !IsNameChar(text[end]);
        if (startOk && endOk) return pos;
    }
    return std::string::npos;
}

constexpr int kMouldTypes[] = {104, 107, 113, 501, 503, 504, 507, 509, 511};
constexpr int kMouldItems[] = {10407, 10707, 11307, 50107, 50307, 50407, 50708, 50907, 51104};

template <std::size_t N>
bool Contains(const int (&list)[N], int value)
{
    for (int v : list)
        if (v == value) return true;
    return false;
}

}  // namespace

bool CCalSpecInfo::HasVariable(const std::string& formula, const std::string& name)
{
    return FindName(formula, name, 0) != std::string::npos;
}

void CCalSpecInfo::ReplaceVariable(std::string& formula, const std::string& name, const std::string& value)
{
    // The search stays on the untouched formula, so a value that itself holds the name is not
    // replaced again. With L as 3.5, L*2+L becomes 3.5*2+3.5.
    std::string out;
    std::size_t from = 0;
    for (std::size_t pos = FindName(formula, name, 0); pos != std::string::npos; pos = FindName(formula, name, from)) {
        out.append(formula, from, pos - from);
        out += value;
        from = pos + name.size();
    }
    out.append(formula, from, std::string::npos);
    formula = out;
}

std::string CCalSpecInfo::MillimetresToMetres(const std::string& text)
{
    // The whole size: cutting it to whole millimetres (250.7 to 250) would
    // change the quantity. A text that is no finite number counts as 0.
    const double mm = std::strtod(text.c_str(), nullptr);
    return QnMfc::Fun::DoubleToString(std::isfinite(mm) ? mm / 1000.0 : 0.0, 3);
}

int CCalSpecInfo::GetSectionSize(CCalEntity* e, std::string& length, std::string& width, std::string& height)
{
    // The hundreds of the type choose the source: 104 gives family 1, read from the entity's
    // properties with `length` left alone; families 2 and 6 read attributes by component id. Other
    // types return 0 with the texts unchanged.
    const int family = e->GetComType() / 100;
    if (family == 1) {
        width = QnMfc::Fun::DoubleToString(qnprops::Double(e, "JMWidth"), 3);
        height = QnMfc::Fun::DoubleToString(qnprops::Double(e, "JMHeight"), 3);
        return 1;
    }
    if (family == 2 || family == 6) {
        using PN = CComParmsSet_ParmName;
        auto fill = [e](std::string& text, const char* name) {
            if (text.find("NULL") == std::string::npos) qnprops::Attribute(e->GetComID(), name, text);
        };
        fill(length, PN::Length);
        fill(width, PN::Width);
        fill(height, PN::Height);
        return 1;
    }
    return 0;
}

int CCalSpecInfo::GetZTMLength(CCalEntity* e, CCalItem* item, double& value)
{
    // Without an item the result is 0 and `value` stays as it was; the other exits return 1, with
    // 0.0 where no length can be worked out.
    if (!item) return 0;
    value = 0.0;
    if (!Contains(kMouldTypes, e->GetComType()) || !Contains(kMouldItems, item->GetCalItemID())) return 1;
    auto attribute = [item](const char* name, double& out) {
        CPropVariant* v = nullptr;
        if (!item->GetAccesProp()->GetValue(name, v) || !v || v->IsEmpty()) return false;
        out = std::atof(v->GetAsString().c_str());
        return true;
    };
    double h = 0.0;
    attribute("砖胎膜高度(mm)", h);
    if (h <= 0.0001) return 1;
    // An area item measures the mould by its face (its solid is only a skin,
    // whatever thickness the item names): length = face area / height. A
    // volume item: length = volume / height / thickness (1 for other units).
    if (item->GetUnit() == "m2") {
        // A height of 1200 and an area of 6000000 give 5000 / 1000 = 5.
        double area = 0.0;
        item->BuildCalItemAreaResult(area);
        value = area / h / 1000.0;
        return 1;
    }
    // A missing thickness leaves 1, as the lambda writes `out` on success alone; a thickness of 0
    // ends with length 0 instead of a division by zero.
    double t = 1.0;
    if (item->GetUnit() == "m3") attribute("砖胎膜厚度(mm)", t);
    if (t < 0.0001) return 1;
    double volume = 0.0;
    item->BuildCalItemVolumeResult(volume);
    value = volume / h / t / 1000.0;
    return 1;
}

int CCalSpecInfo::ReplaceZTMLen(CCalEntity* e, CCalItem* item, std::string& formula)
{
    if (!HasVariable(formula, CVariables::ZTMLen)) return 1;
    double value = 0.0;
    if (GetZTMLength(e, item, value))
        ReplaceVariable(formula, CVariables::ZTMLen, QnMfc::Fun::DoubleToString(value, 2));
    return 1;
}

int CCalSpecInfo::ReplaceLWD(CCalEntity* e, std::string& formula)
{
    if (HasVariable(formula, CVariables::L))
        ReplaceVariable(formula, CVariables::L,
                        fmt::format("{:.3f}", CProjectCal::Instance()->GetSumLength(e) / 1000.0));
    if (HasVariable(formula, CVariables::W) || HasVariable(formula, CVariables::D)) {
        // NULL keeps GetSectionSize from reading the length. Where it knows no size, the empty
        // texts become 0 in MillimetresToMetres.
        std::string length = "NULL", width, height;
        if (!GetSectionSize(e, length, width, height)) width.clear(), height.clear();
        ReplaceVariable(formula, CVariables::W, MillimetresToMetres(width));
        ReplaceVariable(formula, CVariables::D, MillimetresToMetres(height));
    }
    return 1;
}

int CCalSpecInfo::ReplaceL(CCalEntity* e, std::string& formula)
{
    if (HasVariable(formula, CVariables::L))
        ReplaceVariable(formula, CVariables::L,
                        QnMfc::Fun::DoubleToString(CProjectCal::Instance()->GetSumLength(e) / 1000.0, 3));
    return 1;
}
