#include "ProjectDb/CComponentsContainer.h"

#include "ClassLib/StrUtil.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "ToolChest/QnCommon.h"
#include "ToolChest/QnMfcFun.h"

#include <cctype>
#include <optional>

namespace {

CConnect_sqlite* Project()
{
    return CConnectManager::Instance()->GetConnectCtrl(CQnDataBase::ProjectDataBase);
}

// A column of the first parameter row of that name and kind.
bool ParmField(int comId, int parmType, const std::string& name, const char* column, std::string& value)
{
    CConnect_sqlite* c = Project();
    if (!c) return false;
    // The column is one of the layout's constants.
    return c->QueryText(std::string("SELECT coalesce(\"") + column +
                            "\", '') FROM \"ComParms\" WHERE \"comid\" = ? AND \"parmtype\" = ? AND "
                            "\"parmname\" = ? ORDER BY \"id\" LIMIT 1",
                        {static_cast<long long>(comId), static_cast<long long>(parmType), name}, value) == 1;
}

// The number a variable stands for, for the component.
std::optional<double> VariableValue(int comId, const std::string& name)
{
    const int floor = CSLComponentManager::Instance()->GetFloorId(comId);
    if (floor == CSLComponentManager::NoFloor) return std::nullopt;
    CAccessProject_FloorTable floors;
    double v = 0;
    if (name == "cg" || name == "qzbwdingbg") {
        if (floors.GetFloorCg(floor, v)) return v;
    } else if (name == "ldmbg") {
        if (floors.GetFloorLDMBG(floor, v)) return v;
    } else if (name == "qzbwdibg") {
        return 0.0;
    }
    return std::nullopt;
}

}  // namespace

int CComponentsContainer::CheckComType_CanCalInSL(int comType)
{
    if (comType < 101 || comType > 1099) return 0;
    return comType == 301 || comType == 315 || comType == 316 ? 0 : 1;
}

std::string CComponentsContainer::TransComParms_ParmValue(int comId, const std::string& value)
{
    if (value.find('$') == std::string::npos) return value;
    std::string out;
    std::size_t i = 0;
    while (i < value.size()) {
        if (value[i] != '$') {
            out += value[i++];
            continue;
        }
        std::size_t j = i + 1;
        while (j < value.size() && (std::isalnum(static_cast<unsigned char>(value[j])) || value[j] == '_')) ++j;
        const std::optional<double> v = VariableValue(comId, value.substr(i + 1, j - i - 1));
        // A variable that cannot be given leaves the whole value as stored.
        if (!v) return value;
        const std::string number = QnMfc::Fun::DoubleToString(*v, 6);
        out += *v < 0 ? "(" + number + ")" : number;
        i = j;
    }
    double result = 0;
    if (qncommon::CalcString(out, result)) return QnMfc::Fun::DoubleToString(result, 6);
    return out;
}

int CComponentsContainer::GetComAttribute_NotTrans(int comId, int parmType, const std::string& name,
                                                   std::string& value)
{
    std::string v;
    if (!ParmField(comId, parmType, name, "parmvalue", v)) return 0;
    value = v;
    return 1;
}

int CComponentsContainer::GetComAttribute(int comId, int parmType, const std::string& name, std::string& value)
{
    std::string v;
    if (!ParmField(comId, parmType, name, "parmvalue", v)) return 0;
    value = TransComParms_ParmValue(comId, v);
    return 1;
}

int CComponentsContainer::GetComAttribute(int comId, const std::string& name, std::string& value)
{
    return GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, name, value);
}

int CComponentsContainer::GetComAttrDisParmName(int comId, const std::string& name, std::string& displayName)
{
    std::string v;
    if (!ParmField(comId, CComParmsSet_ParmName::SL_ParmType, name, "parmdisname", v)) return 0;
    displayName = v;
    return 1;
}

int CComponentsContainer::ComParmNeedTranslate(int comId, const std::string& name, int& flag)
{
    std::string v;
    if (!ParmField(comId, CComParmsSet_ParmName::SL_ParmType, name, "parmvalue", v)) return 0;
    flag = v.find('$') != std::string::npos ? 1 : 0;
    return 1;
}

int CComponentsContainer::GetComParms_VectorID(int comId)
{
    return CSLComponentManager::Instance()->GetVectorID(comId);
}

int CComponentsContainer::CheckVectorMode(int comId, int& mode)
{
    CSLComponentManager* m = CSLComponentManager::Instance();
    if (!m->IsComponent(comId)) return 0;
    mode = m->GetVectorID(comId) != 0 ? 2 : 0;
    return 1;
}

int CComponentsContainer::CheckVectorMode_Zhu(int comId, int& mode)
{
    return CheckVectorMode(comId, mode);
}

int CComponentsContainer::GetOQComID(int& comId)
{
    CConnect_sqlite* c = Project();
    long long id = 0;
    if (!c || !c->QueryInt("SELECT min(\"id\") FROM \"Components\" WHERE \"comtype\" = 301", {}, id)) return 0;
    comId = static_cast<int>(id);
    return 1;
}
