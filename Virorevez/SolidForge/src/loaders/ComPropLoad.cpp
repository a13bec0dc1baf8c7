#include "SolidForge/ComPropLoad.h"

#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <vector>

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
};

constexpr Needed kTop{"dingbg", "顶标高"};
constexpr Needed kBottom{"dibg", "底标高"};
constexpr Needed kWallThickness{"qh", "墙厚"};
constexpr Needed kSlabThickness{"Width", "板厚"};
constexpr Needed kSectionWidth{"Width", "截面宽"};
constexpr Needed kSectionHeight{"Length", "截面高"};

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

// Names each needed parameter that the component's parameters lack in an
// error line and marks the bag, so that the component writes no rows of 0.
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
    if (missing.empty()) return;
    const std::string name = CSLComponentManager::Instance()->GetComName(comId);
    const std::string msg =
        fmt::format("构件ID:{} 构件名称:{} 缺少参数:{} 该构件不计算，不写结果", comId, name, missing);
    SL_UIFunction::sendErrorMsg(msg, 2001);
    CProjectCal::Instance()->AddErrorIogInfo(msg);
    bag.AddValue(kMissingParmsKey, CPropVariant(missing));
}

}  // namespace

int LoadParmsAndTransport(CComProp& prop, int module, const AcDbObjectId& id, int comId, int comType)
{
    prop.CComProp::InitProp(id, comId, comType);
    CheckNeededParms(prop, comId, comType);
    return CDataTransportManager::Instance()->GetComProp(module, id, *prop.GetProps());
}

}  // namespace ComPropLoad
