// Project data access and the installation's folders.
#include <cstdlib>

#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "ToolChest/QnMfcFun.h"

namespace SLPubFun {

namespace {
constexpr const char* kPubUnit = ".\\SLPubFun";
}

namespace Data {

int GetCurComId(int& comId)
{
    comId = CSLComponentManager::Instance()->GetCurComID();
    return comId == -1 ? 0 : 1;
}

int GetGjName(int comId, std::string& name)
{
    return partops::Guard("\n FILE:SLPubFun 6/3/2008 13:46", [&] {
        name.clear();
        return CSLComponentManager::Instance()->GetComName(comId, name);
    });
}

int GetDataFromDataServe(int comId, const std::string& parm, std::string& value)
{
    return partops::Guard("\n FILE:SLPubFun 6/3/2008 13:16", [&] {
        value.clear();
        if (parm.empty()) {
            partops::PrintLocated("严重错误:数据库索引字段为空!!", kPubUnit, 1320);
            return 0;
        }
        return CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, parm, value);
    });
}

int GetDataFromDataServe(int comId, const std::string& parm, int& value)
{
    return partops::Guard("\n FILE:SLPubFun 6/3/2008 13:31", [&] {
        value = 0;
        std::string text;
        if (GetDataFromDataServe(comId, parm, text) != 1) return 0;
        value = std::atoi(text.c_str());
        return 1;
    });
}

int GetDataFromDataServe(int comId, const std::string& parm, double& value)
{
    return partops::Guard("\n FILE:SLPubFun 6/3/2008 13:31", [&] {
        value = 0.0;
        std::string text;
        if (GetDataFromDataServe(comId, parm, text) != 1) return 0;
        value = std::atof(text.c_str());
        return 1;
    });
}

int HasBeTrans(int comId, const std::string& parm)
{
    return partops::Guard("\n FILE:SLPubFun 30/5/2008 15:37", [&] {
        int flag = 0;
        if (CComponentsContainer::ComParmNeedTranslate(comId, parm, flag) != 1) {
            partops::PrintLocated("SLPubFun::Data::HasBeTrans 判断是否转翻译时发生失败!", kPubUnit, 1391);
            return 0;
        }
        return flag;
    });
}

}  // namespace Data

int GetSoftPath(std::string& folder)
{
    // Every module lives in the one installation data folder.
    const std::string path = QnMfc::Fun::GetSysDataPath();
    if (path.empty()) return 0;
    folder = path;
    return 1;
}

int GetSysDataPath(std::string& folder)
{
    return partops::Guard("\n FILE:SLPubFun 6/3/2008 13:50", [&] {
        std::string soft;
        if (!GetSoftPath(soft)) return 0;
        folder = soft + "\\sysdata";
        return 1;
    });
}

}  // namespace SLPubFun
