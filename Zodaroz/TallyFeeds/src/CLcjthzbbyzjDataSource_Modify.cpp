#include "TallyFeeds/CLcjthzbbyzjDataSource_Modify.h"

#include "GradeInfo/GradeInfo.h"
#include "JointSets.h"
#include "ProjectDb/ProjectTables.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "ToolChest/QnMfcFun.h"

#include <unordered_map>

CLcjthzbbyzjDataSource_Modify::CLcjthzbbyzjDataSource_Modify()
{
    m_strReportName = "楼层接头汇总表(按直径)";
}

void CLcjthzbbyzjDataSource_Modify::CreateDataSets()
{
    AddDataSet("lcjthzbbyzj", qnreport::NewSet({{CReportDataField::RowID, NFT_Integer},
                                                {"djxs", NFT_Text},
                                                {"lcmc", NFT_Text},
                                                {"gjjb", NFT_Text},
                                                {"zj", NFT_Text},
                                                {"jtgs", NFT_Text}}));
}

void CLcjthzbbyzjDataSource_Modify::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* out = GetDataSet("lcjthzbbyzj");
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    auto bars = qnreport::JointBars(CGrahpProvideDataSet::Instance()->GetAllSteelSet(), true, nullptr);
    qnreport::SortBy(*bars, {"djxs", "cc", "gjjb", "sortzj"});
    NDataModelDataSet& b = *bars;
    qnreport::JointOutline(
        b, *out,
        {[&b](int x, int y) { return b.GetAsInteger("djxs", x) == b.GetAsInteger("djxs", y); },
         [&b](int x, int y) { return b.GetAsInteger("cc", x) == b.GetAsInteger("cc", y); },
         [&b](int x, int y) { return qnregopr::GetGjRank(b.GetAsString("gjjb", x)) == qnregopr::GetGjRank(b.GetAsString("gjjb", y)); },
         [&b](int x, int y) { return b.GetAsString("zj", x) == b.GetAsString("zj", y); }},
        [&](std::size_t level, int row, int first) {
            switch (level) {
            case 0: out->SetAsString("djxs", row, names->GetJointTypeName(b.GetAsInteger("djxs", first))); break;
            case 1:
                out->SetAsString("lcmc", row, CManageDataSource::Instance()->GetFloorName(b.GetAsInteger("cc", first)));
                break;
            case 2: out->SetAsString("gjjb", row, names->GetGradeShowName(b.GetAsString("gjjb", first))); break;
            default: out->SetAsString("zj", row, b.GetAsString("zj", first)); break;
            }
        });
}

CLcjthzbbyzjfwDataSource::CLcjthzbbyzjfwDataSource()
{
    m_strReportName = "楼层接头汇总表(按直径范围)";
}

void CLcjthzbbyzjfwDataSource::CreateDataSets()
{
    AddDataSet("connecttype",
               qnreport::NewSet({{CReportDataField::RowID, NFT_Integer}, {"id", NFT_Integer}, {"djxs", NFT_Text}}));
    AddDataSet("connect", qnreport::NewSet({{"id", NFT_Integer},
                                            {"floorid", NFT_Integer},
                                            {"showid", NFT_Integer},
                                            {"name", NFT_Text},
                                            {"hj", NFT_Integer}}));
}

void CLcjthzbbyzjfwDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* types = GetDataSet("connecttype");
    NDataModelDataSet* connect = GetDataSet("connect");
    CGrahpProvideDataSet* provider = CGrahpProvideDataSet::Instance();
    // The floors of the report: a bar line counted on a floor outside them
    // (the floor filter keeps both in step) is not shown.
    CProject_FloorTable* floors = provider->GetFloorSet();
    std::unordered_map<int, int> floorRow;
    for (int r = 1; r <= floors->GetRowCount(); ++r) floorRow.emplace(floors->GetAsInteger("id", r), r);
    auto bars = qnreport::JointBars(provider->GetAllSteelSet(), false, nullptr);
    qnreport::SortBy(*bars, {"cc", "djxs", "gjjb", "sortzj"});
    qnreport::JointRanges(
        *bars, "cc", *types, *connect, {}, [&](int floor) { return floorRow.count(floor) > 0; },
        [&](int row, int floor, int code) {
            const int f = floorRow.at(floor);
            connect->SetAsInteger("id", row, code);
            connect->SetAsInteger("floorid", row, floor);
            connect->SetAsInteger("showid", row, floors->GetAsInteger("showid", f));
            connect->SetAsString("name", row, floors->GetAsString("lcmc", f));
        });
    qnreport::SortBy(*connect, {"id", "showid"});
    qnreport::Number(*connect);
    qnreport::Number(*types);
}

CJthzbbyzjDataSource::CJthzbbyzjDataSource()
{
    m_strReportName = "接头总汇总表(按直径)";
}

void CJthzbbyzjDataSource::CreateDataSets()
{
    AddDataSet("jthzbbyzj", qnreport::NewSet({{CReportDataField::RowID, NFT_Integer},
                                              {"djxs", NFT_Text},
                                              {"zj", NFT_Text},
                                              {"jtgs", NFT_Text}}));
}

void CJthzbbyzjDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* out = GetDataSet("jthzbbyzj");
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    std::unique_ptr<NDataModelDataSet> bars(CGrahpProvideDataSet::Instance()->GetAllSteelSet()->Clone());
    bars->DeleteRowsIf([&](int r) { return bars->GetAsInteger("jtgs", r) == 0; });
    qnreport::SortBy(*bars, {"djxs", "sortzj"});
    const int n = bars->GetRowCount();
    auto key = [&](int r) { return bars->GetAsString("djxs", r) + "$" + bars->GetAsString("sortzj", r); };
    for (int s = 1; s <= n;) {
        const std::string k = key(s);
        int e = s;
        while (e + 1 <= n && key(e + 1) == k) ++e;
        const int row = out->InsertRow(0);
        out->SetAsInteger(CReportDataField::RowID, row, row);
        out->SetAsString("djxs", row, names->GetJointTypeName(bars->GetAsInteger("djxs", s)));
        out->SetAsString("zj", row, QnMfc::Fun::DoubleToString(bars->GetAsFloat("sortzj", s), 2));
        out->SetAsString("jtgs", row, std::to_string(qnreport::JointCount(*bars, s, e)));
        s = e + 1;
    }
}
