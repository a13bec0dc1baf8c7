#include "TallyFeeds/CGjlxtjhzbSource_Modify.h"

#include "GradeInfo/GradeInfo.h"
#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "ToolChest/QnMfcFun.h"

#include <memory>
#include <numeric>

namespace {
constexpr double kStatIncrement = 0.000000001;
}  // namespace

CGjlxtjhzbSource_Modify::CGjlxtjhzbSource_Modify()
{
    m_strReportName = "构件类型统计汇总表";
}

CLcgjlxzjhzbDataSource_Modify::CLcgjlxzjhzbDataSource_Modify()
{
    m_strReportName = "楼层构件类型直径汇总表";
    m_bByFloor = true;
}

void CGjlxtjhzbSource_Modify::CreateDataSets()
{
    NDataModelDataSet* set = qnreport::NewSet({{CReportDataField::RowID, NFT_Integer}, {"index", NFT_Integer}});
    // The floor form names the floor and carries its display id.
    if (m_bByFloor) qnreport::AddFields(*set, {{"lcmc", NFT_Text}, {"floorshowid", NFT_Integer}});
    qnreport::AddFields(*set, {{"gjlx", NFT_Text},
                               {"gjjb", NFT_Text},
                               {"zj", NFT_Text},
                               {"zc", NFT_Text},
                               {"zz", NFT_Text},
                               {"gujin", NFT_Text},
                               {"zhijin", NFT_Text},
                               {"chajin", NFT_Text}});
    AddDataSet(m_bByFloor ? "lcgjlxzjhzb" : "gjlxtjhzb", set);
}

int CGjlxtjhzbSource_Modify::SumWeights(std::string& zz, std::string& zhijin, std::string& gujin, std::string& chajin,
                                        NDataModelDataSet* bars, const std::vector<int>& rows, double increment)
{
    double total = 0, straight = 0, stirrups = 0, dowels = 0;
    for (int r : rows) {
        const double w = bars->GetAsFloat("gjzz", r);
        total += w + increment;
        AddToSteelKind(bars->GetAsInteger("comtype", r), bars->GetAsString("gjlb", r), dowels, w, stirrups, straight);
    }
    zz = QnMfc::Fun::DoubleToString(total / 1000, 3);
    gujin = QnMfc::Fun::DoubleToString(stirrups / 1000, 3);
    zhijin = QnMfc::Fun::DoubleToString(straight / 1000, 3);
    chajin = QnMfc::Fun::DoubleToString(dowels / 1000, 3);
    return 1;
}

int CGjlxtjhzbSource_Modify::SumWeightsAndLength(std::string& zc, std::string& zz, std::string& zhijin,
                                                 std::string& gujin, std::string& chajin, NDataModelDataSet* bars,
                                                 const std::vector<int>& rows)
{
    double length = 0;
    for (int r : rows) length += bars->GetAsFloat("zcd", r) + kStatIncrement;
    zc = QnMfc::Fun::DoubleToString(length, 3);
    return SumWeights(zz, zhijin, gujin, chajin, bars, rows, kStatIncrement);
}

void CGjlxtjhzbSource_Modify::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    const bool byFloor = m_bByFloor;
    NDataModelDataSet* out = GetDataSet(byFloor ? "lcgjlxzjhzb" : "gjlxtjhzb");
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    std::unique_ptr<NDataModelDataSet> copy(CGrahpProvideDataSet::Instance()->GetAllSteelSet()->Clone());
    NDataModelDataSet& b = *copy;
    const int n = b.GetRowCount();
    for (int r = 1; r <= n; ++r) {
        b.SetAsInteger("id", r, names->GetComTypeGroup(b.GetAsInteger("comtype", r)));
        names->SetGradeShowName(&b, r);
    }
    if (byFloor)
        qnreport::SortBy(b, {"cc", "id", "gjjb", "sortzj"});
    else
        qnreport::SortBy(b, {"id", "gjjb", "sortzj"});

    std::vector<qnreport::SameRows> same;
    if (byFloor) same.push_back([&b](int x, int y) { return b.GetAsInteger("cc", x) == b.GetAsInteger("cc", y); });
    same.push_back([&b](int x, int y) { return b.GetAsInteger("id", x) == b.GetAsInteger("id", y); });
    same.push_back([&b](int x, int y) {
        return qnregopr::GetGjRank(b.GetAsString("gjjb", x)) == qnregopr::GetGjRank(b.GetAsString("gjjb", y));
    });
    same.push_back([&b](int x, int y) { return b.GetAsString("zj", x) == b.GetAsString("zj", y); });
    const std::size_t diameterLevel = same.size() - 1;
    int floorShowId = 0;
    qnreport::Runs(1, n, same, [&](std::size_t level, int first, int last) {
        std::vector<int> rows(static_cast<std::size_t>(last - first + 1));
        std::iota(rows.begin(), rows.end(), first);
        const int row = out->InsertRow(0);
        out->SetAsInteger("index", row, row);
        for (const char* f : {"gjlx", "gjjb", "zj", "zc"}) out->SetAsString(f, row, "");
        if (byFloor) out->SetAsString("lcmc", row, "");
        std::string zc, zz, zhijin, gujin, chajin;
        if (level == diameterLevel) {
            SumWeightsAndLength(zc, zz, zhijin, gujin, chajin, &b, rows);
            out->SetAsString("zj", row, b.GetAsString("zj", first));
            out->SetAsString("zc", row, zc);
        } else {
            // The floor form sums its floor, group and grade rows plainly.
            SumWeights(zz, zhijin, gujin, chajin, &b, rows, byFloor ? 0.0 : kStatIncrement);
        }
        const std::size_t groupLevel = byFloor ? 1 : 0;
        if (byFloor && level == 0) {
            const int floor = b.GetAsInteger("cc", first);
            out->SetAsString("lcmc", row, CManageDataSource::Instance()->GetFloorName(floor));
            floorShowId = CManageDataSource::Instance()->GetFloorShowID(floor);
        } else if (level == groupLevel) {
            out->SetAsString("gjlx", row, names->GetComTypeGroupName(b.GetAsInteger("id", first)));
        } else if (level == groupLevel + 1) {
            out->SetAsString("gjjb", row, names->GetGradeShowName(b.GetAsString("gjjb", first)));
        }
        if (byFloor) out->SetAsInteger("floorshowid", row, floorShowId);
        out->SetAsString("zz", row, zz);
        out->SetAsString("gujin", row, gujin);
        out->SetAsString("zhijin", row, zhijin);
        out->SetAsString("chajin", row, chajin);
    });
    copy.reset();
    qnreport::Number(*out);
}
