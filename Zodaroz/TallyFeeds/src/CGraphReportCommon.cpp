#include "TallyFeeds/CGraphReportCommon.h"

#include "FloorPanel/SL_UIFunction.h"
#include "GradeInfo/GradeInfo.h"
#include "RuleBook/CGJ_GJType_ListArray.h"
#include "SharedPanels/CQnCommonUIInterface.h"
#include "TableCache/NDataModelDataSet.h"

#include <fmt/format.h>

namespace {

// The name of a code no list knows.
constexpr const char* kUnknownType = "未知类型";

}  // namespace

CGraphReportCommon* CGraphReportCommon::s_instance = nullptr;

CGraphReportCommon* CGraphReportCommon::Instance()
{
    if (!s_instance) s_instance = new CGraphReportCommon();
    return s_instance;
}

void CGraphReportCommon::Release()
{
    delete s_instance;
    s_instance = nullptr;
}

CGraphReportCommon::CGraphReportCommon()
    : m_arrJointTypes{"绑扎", "单面焊接", "双面焊接", "电渣压力焊", "锥螺纹连接", "直螺纹连接", "闪光对焊", "套管冷挤压"},
      m_arrSteelGrades{"一级钢", "二级钢", "三级钢", "四级钢", "五级钢", "冷轧抗扭", "冷轧带肋"},
      m_arrComGroups{"梁", "柱", "墙", "板", "基础", "楼梯", "零星构件"}
{
}

CGraphReportCommon::~CGraphReportCommon() = default;

int CGraphReportCommon::GetComTypeGroup(int comType) const
{
    if (comType >= 601 && comType <= 608) return 61;
    return comType / 100;
}

std::string CGraphReportCommon::GetComTypeGroupName(int group) const
{
    if (group >= 1 && group <= 7) return m_arrComGroups[group - 1];
    switch (group) {
    case 8: return "零星";
    case 9: return "其他";
    case 11: return "板筋";
    case 12: return "筏板筋";
    case 61: return "门窗";
    default: break;
    }
    SL_UIFunction::sendErrorMsg(fmt::format("{} comtype : {} ", kUnknownType, group), 5);
    return kUnknownType;
}

std::string CGraphReportCommon::GetComTypeName(int comType) const
{
    switch (comType) {
    case 302:
    case 303:
    case 308: return "剪力墙";
    case 304:
    case 305: return "砌体墙";
    case 312: return "砌体加筋";
    case 599: return "基础梁";
    default: break;
    }
    std::string name = kUnknownType;
    CGJ_GJType_ListArray::Instance()->GetComTypeName(comType, name);
    return name;
}

int CGraphReportCommon::MergeWallType(int comType) const
{
    if (comType == 302 || comType == 303 || comType == 308) return 302;
    if (comType == 304 || comType == 305) return 304;
    return comType;
}

std::string CGraphReportCommon::GetAssortName(int code) const
{
    switch (code) {
    case 10: return "梁";
    case 11: return "框架梁";
    case 12: return "非框架梁";
    case 13: return "基础梁";
    case 14: return "梁其他";
    case 19: return "梁自定义构件";
    case 20: return "柱";
    case 21: return "框架柱";
    case 22: return "构造柱";
    case 23: return "暗柱";
    case 24: return "柱其他";
    case 29: return "柱自定义构件";
    case 30: return "墙";
    case 31: return "剪力墙";
    case 32: return "剪力墙其他";
    case 39: return "墙自定义构件";
    case 41: return "现浇板";
    case 49: return "板自定义构件";
    case 50: return "基础";
    case 51: return "条形基础";
    case 52: return "独立基础";
    case 53: return "承台";
    case 54: return "现浇桩";
    case 55: return "预制桩";
    case 56: return "筏形基础";
    case 57: return "满堂基础";
    case 58: return "基础其他";
    case 59: return "基础梁";
    case 60: return "楼梯";
    case 61: return "现浇板式楼梯";
    case 62: return "普通楼梯";
    case 69: return "楼梯自定义构件";
    case 70:
    case 71: return "零星构件";
    case 79: return "零星自定义构件";
    default: return "";
    }
}

std::string CGraphReportCommon::GetJointTypeName(int code) const
{
    const int index = code == 0 ? 0 : code - 1;
    if (index < 0 || index >= static_cast<int>(m_arrJointTypes.size())) return kUnknownType;
    return m_arrJointTypes[index];
}

std::string CGraphReportCommon::GetGradeShowName(const std::string& grade) const
{
    CQnCommonUIInterface* ui = CQnCommonUIInterface::Instance();
    return ui->GetJbShowName(ui->ConvertSteelJb(grade));
}

std::string CGraphReportCommon::GetGradeRankText(const std::string& grade) const
{
    return qnregopr::GetGjRankShow(CQnCommonUIInterface::Instance()->ConvertSteelJb(grade));
}

void CGraphReportCommon::SetGradeShowName(NDataModelDataSet* set, int row) const
{
    const std::string show = GetGradeRankText(set->GetAsString("gjjb", row));
    set->SetAsString("gjjb", row, show);
    set->SetAsString("gjjb1", row, show);
}

std::string CGraphReportCommon::GetListDataText(const std::string& listData, const std::string& value) const
{
    std::size_t start = 0;
    while (start <= listData.size()) {
        std::size_t end = listData.find(';', start);
        if (end == std::string::npos) end = listData.size();
        const std::string item = listData.substr(start, end - start);
        if (!item.empty()) {
            // An entry without its value matches nothing.
            const std::size_t slash = item.find('\\');
            if (slash != std::string::npos && item.compare(slash + 1, std::string::npos, value) == 0)
                return item.substr(0, slash);
        }
        start = end + 1;
    }
    return "";
}

void CGraphReportCommon::InsertSorted(const std::string& text, std::vector<std::string>& sorted) const
{
    for (auto it = sorted.begin(); it != sorted.end(); ++it) {
        const int c = it->compare(text);
        if (c == 0) return;
        if (c > 0) {
            sorted.insert(it, text);
            return;
        }
    }
    sorted.push_back(text);
}
