/*
 * Reads named project settings through a temporary table object, returning the text as stored or,
 * for two elevations, converted to a double by NumberValue.
 */
#include "ProjectDb/CProjectInfoOpr.h"

#include "ClassLib/StrUtil.h"
#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "ToolChest/QnCommon.h"

namespace {

using T = CAccessProject_ProjectInfoTable;

// Returns 1 only when the setting exists and its text is numeric; otherwise returns 0 and leaves
// value as the caller set it.
int NumberValue(const char* name, double& value)
{
    std::string text;
    if (!T().GetProjectInfo_ParmValue(name, text) || !qncommon::IsNumeric(text)) return 0;
    value = qnstr::Atof(text);
    return 1;
}

}  // namespace

int CProjectInfoOpr::GetProjectZRDPG(double& elevation)
{
    return NumberValue(T::ZRDPG, elevation);
}

int CProjectInfoOpr::GetProjectDXSW(double& elevation)
{
    return NumberValue(T::DXSW, elevation);
}

int CProjectInfoOpr::GetProjectSWSJDPBG(std::string& elevation)
{
    return T().GetProjectInfo_ParmValue(T::SWSJDPBG, elevation);
}

int CProjectInfoOpr::GetColorOfLockGj(std::string& colour)
{
    return T().GetProjectInfo_ParmValue(T::LockGjColor, colour);
}

int CProjectInfoOpr::GetProjectName(std::string& name)
{
    return T().GetProjectInfo_ParmValue(T::ProjectName, name);
}
