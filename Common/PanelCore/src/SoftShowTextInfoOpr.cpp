#include "PanelCore/SoftShowTextInfoOpr.h"

#include "ToolChest/QnMfcFun.h"

namespace {

std::string ReadConfig(const char* section, const char* key)
{
    std::string value;
    QnMfc::Fun::ReadIniFileInfo(section, key, value, CSoftShowTextInfoOpr::GetConfigFilePath());
    return value;
}

}  // namespace

std::string CSoftShowTextInfoOpr::GetConfigFilePath()
{
    return QnMfc::Fun::GetSysDataPath() + "\\config\\config.ini";
}

void CSoftShowTextInfoOpr::GetProjectVer(std::string& mainVer, std::string& subVer)
{
    const std::string file = GetConfigFilePath();
    QnMfc::Fun::ReadIniFileInfo("SoftInfo", "MainVer", mainVer, file);
    QnMfc::Fun::ReadIniFileInfo("SoftInfo", "SubVer", subVer, file);
}

std::string CSoftShowTextInfoOpr::GetFullSoftName() { return ReadConfig("SoftInfo", "FullSoftName"); }
std::string CSoftShowTextInfoOpr::GetSimSoftName() { return ReadConfig("SoftInfo", "SimSoftName"); }
std::string CSoftShowTextInfoOpr::GetCompanyLogName() { return ReadConfig("SoftInfo", "LogName"); }
std::string CSoftShowTextInfoOpr::GetCompanyName() { return ReadConfig("CompanyInfo", "CompanyName"); }
std::string CSoftShowTextInfoOpr::GetCompanyTel() { return ReadConfig("CompanyInfo", "CompanyTel"); }
std::string CSoftShowTextInfoOpr::GetCompanyTelInfo() { return ReadConfig("CompanyInfo", "CompanyTelInfo"); }
std::string CSoftShowTextInfoOpr::GetCompanyURL() { return ReadConfig("CompanyInfo", "CompanyURL"); }
std::string CSoftShowTextInfoOpr::GetProjectFileDialog_Filter() { return ReadConfig("ProjectFileDialog", "Filter"); }
std::string CSoftShowTextInfoOpr::GetProjectFileDialog_Ext() { return ReadConfig("ProjectFileDialog", "Ext"); }
std::string CSoftShowTextInfoOpr::GetProjectFileDialog_SoftTxt() { return ReadConfig("ProjectFileDialog", "Txt"); }
std::string CSoftShowTextInfoOpr::GetProjectZip_Filter() { return ReadConfig("ProjectZip", "Filter"); }
