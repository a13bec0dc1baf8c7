/*
 * Looks up rebar attributes of a component and the specific gravity for a grade and diameter,
 * giving both back as text. The attribute getters share RebarParm, while the gravity lookup
 * queries the project database directly.
 */
#include "ProjectDb/CProjectComponentsOpr.h"

#include "ClassLib/StrUtil.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/RebarTables.h"
#include "ToolChest/QnCommon.h"

namespace {

constexpr int kRebarParm = 3;

std::string RebarParm(int comId, const char* name)
{
    // The call's result is ignored, so when it writes nothing the caller gets an empty string.
    std::string value;
    CComponentsContainer::GetComAttribute_NotTrans(comId, kRebarParm, name, value);
    return value;
}

}  // namespace

std::string CProjectComponentsOpr::GetJxmgXs(int comId)
{
    return RebarParm(comId, JxmgXs);
}

std::string CProjectComponentsOpr::GetJxmgLen(int comId)
{
    return RebarParm(comId, JxmgLen);
}

std::string CProjectComponentsOpr::GetJxMgVectorId(int comId)
{
    return RebarParm(comId, JxMgVectorId);
}

// "0" stands for every miss: no connection, a diameter that is not numeric, no table, no matching
// row or an empty value. With several matches the lowest id wins.
std::string CProjectSpecificGravityOpr::GetSpecificGravity(const std::string& grade, const std::string& diameter)
{
    CConnect_sqlite* c = CConnectManager::Instance()->GetConnectCtrl(CQnDataBase::ProjectDataBase);
    if (!c || !qncommon::IsNumeric(diameter) || !c->HasTable(CProject_SpecificGravityTable::TableName)) return "0";
    std::string value;
    // Diameters are compared to the hundredth of a millimetre.
    if (c->QueryText("SELECT CAST(\"bz\" AS TEXT) FROM \"SpecificGravity\" WHERE \"gjjb\" = ? AND "
                     "abs(\"zj\" - ?) < 0.005 ORDER BY \"id\" LIMIT 1",
                     {grade, qnstr::Atof(diameter)}, value) != 1 ||
        value.empty())
        return "0";
    return value;
}
