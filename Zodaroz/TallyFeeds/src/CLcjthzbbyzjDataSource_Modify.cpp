#include "TallyFeeds/CLcjthzbbyzjDataSource_Modify.h"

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
    qnreport::BarOrder bars(*CGrahpProvideDataSet::Instance()->GetAllSteelSet(), true);
    using Key = qnreport::BarOrder;
    bars.SortBy({Key::Field("djxs"), Key::Field("cc"), Key::Grade(), Key::Field("sortzj")});
    const NDataModelDataSet& b = bars.Set();
    const int djxs = b.GetFieldIndex("djxs");
    const int cc = b.GetFieldIndex("cc");
    const int zj = b.GetFieldIndex("zj");
    const std::vector<int> codes = bars.Ints("djxs"), floors = bars.Ints("cc"), ranks = qnreport::GradeRanks(bars),
                           diameters = bars.TextIds("zj");
    qnreport::JointOutline(
        bars, *out,
        {qnreport::SameIn(codes), qnreport::SameIn(floors), qnreport::SameIn(ranks), qnreport::SameIn(diameters)},
        [&](std::size_t level, int row, int first) {
            const int r = bars.Row(first);
            switch (level) {
            case 0: out->SetAsString("djxs", row, names->GetJointTypeName(b.GetAsInteger(djxs, r))); break;
            case 1: out->SetAsString("lcmc", row, CManageDataSource::Instance()->GetFloorName(b.GetAsInteger(cc, r))); break;
            case 2: out->SetAsString("gjjb", row, names->GetGradeShowName(bars.Grade(first))); break;
            default: out->SetAsString("zj", row, b.GetAsString(zj, r)); break;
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
    qnreport::BarOrder bars(*provider->GetAllSteelSet(), false);
    using Key = qnreport::BarOrder;
    bars.SortBy({Key::Field("cc"), Key::Field("djxs"), Key::Grade(), Key::Field("sortzj")});
    const int cc = bars.Set().GetFieldIndex("cc");
    qnreport::JointRanges(
        bars, [&](int r) { return bars.Set().GetAsInteger(cc, r); }, *types, *connect, {},
        [&](int floor) { return floorRow.count(floor) > 0; },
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
    qnreport::BarOrder bars(*CGrahpProvideDataSet::Instance()->GetAllSteelSet(), true);
    bars.SortBy({qnreport::BarOrder::Field("djxs"), qnreport::BarOrder::Field("sortzj")});
    const NDataModelDataSet& b = bars.Set();
    const int djxs = b.GetFieldIndex("djxs");
    const int sortzj = b.GetFieldIndex("sortzj");
    const int n = bars.Count();
    // A run: the same code and diameter texts.
    const std::vector<int> codes = bars.TextIds("djxs"), diameters = bars.TextIds("sortzj");
    const auto same = [&](int x, int y) { return qnreport::SameIn(codes)(x, y) && qnreport::SameIn(diameters)(x, y); };
    for (int s = 1; s <= n;) {
        int e = s;
        while (e + 1 <= n && same(s, e + 1)) ++e;
        const int row = out->InsertRow(0);
        out->SetAsInteger(CReportDataField::RowID, row, row);
        out->SetAsString("djxs", row, names->GetJointTypeName(b.GetAsInteger(djxs, bars.Row(s))));
        out->SetAsString("zj", row, QnMfc::Fun::DoubleToString(b.GetAsFloat(sortzj, bars.Row(s)), 2));
        out->SetAsString("jtgs", row, std::to_string(qnreport::JointCount(bars, s, e)));
        s = e + 1;
    }
}
