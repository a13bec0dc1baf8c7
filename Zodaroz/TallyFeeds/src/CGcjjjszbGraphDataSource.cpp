#include "TallyFeeds/CGcjjjszbGraphDataSource.h"

#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "ProjectDb/CQnComParamsOpr.h"
#include "ProjectDb/ParmNames.h"
#include "ProjectDb/ProjectTables.h"
#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "ToolChest/QnCommon.h"
#include "ToolChest/QnMfcFun.h"

#include <array>

namespace {

enum class InfoKind { Plain, List, Height };

struct InfoItem {
    const char* field;
    const char* name;  // the item's shown name
    InfoKind kind;
};

// The information fields of "jszb" in field order; the totals come between
// "yg" and "bzr".
const std::array<InfoItem, 14> kInfoItems = {{
    {"gcmc", "工程名称", InfoKind::Plain},
    {"gcdz", "工程地址", InfoKind::Plain},
    {"xmdh", "项目代号", InfoKind::Plain},
    {"sjdw", "设计单位", InfoKind::Plain},
    {"jsdw", "建设单位", InfoKind::Plain},
    {"sgdw", "施工单位", InfoKind::Plain},
    {"bzdw", "编制单位", InfoKind::Plain},
    {"jglx", "结构类型", InfoKind::List},
    {"kzdj", "抗震等级", InfoKind::List},
    {"sfld", "设防烈度", InfoKind::List},
    {"yg", "檐高(m)", InfoKind::Height},
    {"bzr", "编制人", InfoKind::Plain},
    {"shr", "审核人", InfoKind::Plain},
    {"riqi", "编制日期", InfoKind::Plain},
}};

}  // namespace

CGcjjjszbGraphDataSource::CGcjjjszbGraphDataSource()
{
    m_strReportName = "工程经济技术指标";
}

void CGcjjjszbGraphDataSource::CreateDataSets()
{
    using qnreport::FieldDef;
    auto* set = qnreport::NewSet({});
    for (const char* f : {"gcmc", "gcdz", "xmdh", "sjdw", "jsdw", "sgdw", "bzdw", "jglx", "kzdj", "sfld", "yg", "gjzz",
                          "shzl", "zmj", "dfhl", "bzr", "shr", "riqi"})
        set->AddField(f, NFT_Text, 0);
    set->AddField(CReportDataField::RowID, NFT_Integer, 0);
    AddDataSet("jszb", set);
}

void CGcjjjszbGraphDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* out = GetDataSet("jszb");
    CGrahpProvideDataSet* provider = CGrahpProvideDataSet::Instance();
    CManageDataSource* sheet = CManageDataSource::Instance();

    NDataModelDataSet* bars = provider->GetAllSteelSet();
    double weight = 0;
    for (int r = 1; r <= bars->GetRowCount(); ++r) weight += bars->GetAsFloat("gjzz", r);

    std::array<std::string, kInfoItems.size()> info;
    CAccessProject_ProjectInfoTable access;
    if (CSQLDataSet* rows = access.GetDataSet()) {
        using F = CProject_ProjectInfoTable::CFieldInfo;
        for (int r = 1; r <= rows->GetRowCount(); ++r) {
            const std::string name = rows->GetAsString(F::disparmname, r);
            for (std::size_t i = 0; i < kInfoItems.size(); ++i) {
                if (name != kInfoItems[i].name) continue;
                const std::string value = rows->GetAsString(F::parmvalue, r);
                switch (kInfoItems[i].kind) {
                case InfoKind::Plain: info[i] = value; break;
                case InfoKind::List:
                    info[i] = CGraphReportCommon::Instance()->GetListDataText(rows->GetAsString(F::listdata, r), value);
                    break;
                case InfoKind::Height: info[i] = qnreport::Cut(qnreport::Num(value), "m"); break;
                }
            }
        }
    }

    CProject_FloorTable* floors = provider->GetFloorSet();
    double area = 0;
    for (int r = 1; r <= floors->GetRowCount(); ++r) area += sheet->GetTotalArea(floors->GetAsInteger("id", r));
    const std::string areaText = qncommon::SimpleStr(area, 3);

    std::string lossText, list;
    CQnComParamsOpr::GetComParms_TotalTable_ParmValueList(CComParmsSet_ParmName::loss_coefficient, lossText, list);
    const double loss = qnreport::Num(lossText);
    const double lossWeight = weight * loss / 100 / 1000;
    const double total = (weight + weight * loss / 100) / 1000;
    const double perArea = areaText != "0" ? total * 1000 / qnreport::Num(areaText) : 0;

    const int row = out->InsertRow(0);
    out->SetAsInteger(CReportDataField::RowID, row, row);
    for (std::size_t i = 0; i < kInfoItems.size(); ++i) out->SetAsString(kInfoItems[i].field, row, info[i]);
    out->SetAsString("gjzz", row, QnMfc::Fun::DoubleToString(total, 3));
    out->SetAsString("shzl", row, qnreport::Cut(lossWeight, "m"));
    out->SetAsString("zmj", row, areaText);
    out->SetAsString("dfhl", row, qnreport::Cut(perArea, "m"));
}
