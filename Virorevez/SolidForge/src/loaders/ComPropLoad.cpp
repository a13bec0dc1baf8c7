#include "SolidForge/ComPropLoad.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ClassLib/StrUtil.h"
#include "CmdCore/CDataTransportManager.h"
#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ProjectCal.h"

namespace ComPropLoad {

namespace {

struct Needed {
    const char* key;
    const char* label;
    bool size;  // a size, which must be above 0; else an elevation
};

constexpr Needed kTop{"dingbg", "顶标高", false};
constexpr Needed kBottom{"dibg", "底标高", false};
constexpr Needed kWallThickness{"qh", "墙厚", true};
constexpr Needed kSlabThickness{"Width", "板厚", true};
constexpr Needed kSectionWidth{"Width", "截面宽", true};
constexpr Needed kSectionHeight{"Length", "截面高", true};

bool IsOneOf(int type, std::initializer_list<int> types)
{
    for (int t : types)
        if (t == type) return true;
    return false;
}

// The parameters whose absence leaves a component's solid without size: a
// wall's thickness, top and bottom; a column's top, bottom and section; a
// beam's section; a slab's thickness. A section is given by the component's
// shape or by Width and Length.
std::vector<Needed> NeededParms(int comType, bool hasShape)
{
    std::vector<Needed> needed;
    if (IsOneOf(comType, {302, 303, 304, 305, 306, 308}))
        needed = {kWallThickness, kTop, kBottom};
    else if (IsOneOf(comType, {201, 202, 205}))
        needed = {kTop, kBottom};
    else if (comType == 401)
        needed = {kSlabThickness};
    if (!hasShape && IsOneOf(comType, {101, 102, 201, 202, 205})) {
        needed.push_back(kSectionWidth);
        needed.push_back(kSectionHeight);
    }
    return needed;
}

// The sizes whose value is checked when they are given, even where a shape
// gives the section.
std::vector<Needed> CheckedParms(int comType, bool hasShape)
{
    std::vector<Needed> checked = NeededParms(comType, hasShape);
    if (hasShape && IsOneOf(comType, {101, 102, 201, 202, 205})) {
        checked.push_back(kSectionWidth);
        checked.push_back(kSectionHeight);
    }
    return checked;
}

// The number a parameter's text stands for: the whole text (blanks around
// it aside) must be one finite number.
std::optional<double> NumberOf(const std::string& text)
{
    const std::string t = qnstr::Trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The bad values among the given parameters: not one finite number, a size
// not above 0, or a top not above the bottom ("" when all are sound).
std::string BadValues(CPropVariants& bag, const std::vector<Needed>& checked)
{
    std::string bad;
    auto add = [&](const std::string& text) { bad += (bad.empty() ? "" : ",") + text; };
    std::optional<double> top, bottom;
    CPropVariant* v = nullptr;
    for (const Needed& n : checked) {
        if (!bag.GetValue(n.key, v) || !v || v->GetAsString().empty()) continue;
        const std::string text = v->GetAsString();
        const std::optional<double> number = NumberOf(text);
        if (!number || (n.size && *number <= 0)) {
            add(fmt::format("{}({})={}", n.key, n.label, text));
            continue;
        }
        if (std::string_view(n.key) == kTop.key) top = number;
        if (std::string_view(n.key) == kBottom.key) bottom = number;
    }
    if (top && bottom && *top <= *bottom)
        add(fmt::format("{}({})={}不高于{}({})={}", kTop.key, kTop.label, *top, kBottom.key, kBottom.label, *bottom));
    return bad;
}

// Names each needed parameter that the component's parameters lack, and
// each given size or elevation whose value is bad, in an error line and
// marks the bag, so that the component writes no rows of 0 or of a solid
// built from a bad value.
void CheckNeededParms(CComProp& prop, int comId, int comType)
{
    CPropVariants& bag = *prop.GetProps();
    CPropVariant* v = nullptr;
    const bool hasShape = CSLComponentManager::Instance()->GetVectorID(comId) > 0;
    std::string missing;
    for (const Needed& n : NeededParms(comType, hasShape)) {
        if (bag.GetValue(n.key, v) && v && !v->GetAsString().empty()) continue;
        if (!missing.empty()) missing += ",";
        missing += fmt::format("{}({})", n.key, n.label);
    }
    const std::string bad = BadValues(bag, CheckedParms(comType, hasShape));
    if (missing.empty() && bad.empty()) return;
    std::string what;
    if (!missing.empty()) what += " 缺少参数:" + missing;
    if (!bad.empty()) what += " 参数值无效:" + bad;
    const std::string name = CSLComponentManager::Instance()->GetComName(comId);
    const std::string msg = fmt::format("构件ID:{} 构件名称:{}{} 该构件不计算，不写结果", comId, name, what);
    SL_UIFunction::sendErrorMsg(msg, 2001);
    CProjectCal::Instance()->AddErrorIogInfo(msg);
    bag.AddValue(kMissingParmsKey, CPropVariant(missing.empty() ? bad : missing));
}

}  // namespace

int LoadParmsAndTransport(CComProp& prop, int module, const AcDbObjectId& id, int comId, int comType)
{
    prop.CComProp::InitProp(id, comId, comType);
    CheckNeededParms(prop, comId, comType);
    return CDataTransportManager::Instance()->GetComProp(module, id, *prop.GetProps());
}

}  // namespace ComPropLoad
