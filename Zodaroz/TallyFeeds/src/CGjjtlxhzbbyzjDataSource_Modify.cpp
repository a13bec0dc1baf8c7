#include "TallyFeeds/CGjjtlxhzbbyzjDataSource_Modify.h"

#include "GradeInfo/GradeInfo.h"
#include "JointSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "TallyFeeds/CSteel_Common.h"

CGjjtlxhzbbyzjDataSource_Modify::CGjjtlxhzbbyzjDataSource_Modify()
{
    m_strReportName = "构件接头类型汇总表(按直径)(构件法)";
}

CGjjtlxhzbbyzjDataSource_tx_Modify::CGjjtlxhzbbyzjDataSource_tx_Modify()
{
    m_strReportName = "构件接头类型汇总表(按直径)(图形法)";
    m_bGraphics = true;
}

std::string CGjjtlxhzbbyzjDataSource_Modify::GetJointCount(NDataModelDataSet* set, const std::vector<int>& rows)
{
    return std::to_string(qnreport::JointCount(*set, rows));
}

void CGjjtlxhzbbyzjDataSource_Modify::CreateDataSets()
{
    AddDataSet("gjjllxhzbbyzj", qnreport::NewSet({{"djxs", NFT_Text},
                                                  {"gjlx", NFT_Text},
                                                  {"gjjb", NFT_Text},
                                                  {"zj", NFT_Text},
                                                  {"jtgs", NFT_Text},
                                                  {CReportDataField::RowID, NFT_Integer}}));
}

void CGjjtlxhzbbyzjDataSource_Modify::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* out = GetDataSet("gjjllxhzbbyzj");
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    CGrahpProvideDataSet* provider = CGrahpProvideDataSet::Instance();
    const bool graphics = m_bGraphics;
    auto bars = qnreport::JointBars(graphics ? provider->GetGraphicsSteelSet() : provider->GetComponentSteelSet(), true,
                                    [&](NDataModelDataSet& set, int r) {
                                        const int type = set.GetAsInteger("comtype", r);
                                        if (!graphics) {
                                            set.SetAsInteger("id", r, type / 10);
                                            return;
                                        }
                                        // Merged wall types sort by the merged type, so that each
                                        // gives one component row (308 walls with the 302 ones).
                                        const int merged = names->MergeWallType(type);
                                        set.SetAsInteger("id", r, merged);
                                        set.SetAsInteger("sort_comtype", r, CSteel_Common::GetSortComType(merged));
                                    });
    if (graphics)
        qnreport::SortBy(*bars, {"djxs", "sort_comtype", "id", "gjjb", "sortzj"});
    else
        qnreport::SortBy(*bars, {"djxs", "id", "gjjb", "sortzj"});
    NDataModelDataSet& b = *bars;
    auto sameInt = [&b](const char* f) {
        return [&b, f](int x, int y) { return b.GetAsInteger(f, x) == b.GetAsInteger(f, y); };
    };
    qnreport::JointOutline(
        b, *out,
        {sameInt("djxs"), sameInt("id"),
         [&b](int x, int y) { return qnregopr::GetGjRank(b.GetAsString("gjjb", x)) == qnregopr::GetGjRank(b.GetAsString("gjjb", y)); },
         [&b](int x, int y) { return b.GetAsString("zj", x) == b.GetAsString("zj", y); }},
        [&](std::size_t level, int row, int first) {
            switch (level) {
            case 0: out->SetAsString("djxs", row, names->GetJointTypeName(b.GetAsInteger("djxs", first))); break;
            case 1: {
                const int key = b.GetAsInteger("id", first);
                out->SetAsString("gjlx", row, graphics ? names->GetComTypeName(key) : names->GetAssortName(key));
                break;
            }
            case 2: out->SetAsString("gjjb", row, names->GetGradeShowName(b.GetAsString("gjjb", first))); break;
            default: out->SetAsString("zj", row, b.GetAsString("zj", first)); break;
            }
        });
}

CGjjtlxhzbbyzjfwDataSource::CGjjtlxhzbbyzjfwDataSource()
{
    m_strReportName = "构件接头类型汇总表(按直径范围)(构件法)";
}

CGjjtlxhzbbyzjfwDataSource_tx::CGjjtlxhzbbyzjfwDataSource_tx()
{
    m_strReportName = "构件接头类型汇总表(按直径范围)(图形法)";
    m_bGraphics = true;
}

void CGjjtlxhzbbyzjfwDataSource::CreateDataSets()
{
    AddDataSet("connecttype",
               qnreport::NewSet({{"id", NFT_Integer}, {"djxs", NFT_Text}, {CReportDataField::RowID, NFT_Integer}}));
    AddDataSet("connect", qnreport::NewSet({{"id", NFT_Integer}, {"comid", NFT_Integer}, {"name", NFT_Text}, {"hj", NFT_Integer}}));
}

void CGjjtlxhzbbyzjfwDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* types = GetDataSet("connecttype");
    NDataModelDataSet* connect = GetDataSet("connect");
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    CGrahpProvideDataSet* provider = CGrahpProvideDataSet::Instance();
    const bool graphics = m_bGraphics;
    auto bars = qnreport::JointBars(graphics ? provider->GetGraphicsSteelSet() : provider->GetComponentSteelSet(), false,
                                    [&](NDataModelDataSet& set, int r) {
                                        const int type = set.GetAsInteger("comtype", r);
                                        set.SetAsInteger("id", r, graphics ? names->MergeWallType(type) : type / 10);
                                    });
    qnreport::SortBy(*bars, {"id", "djxs", "gjjb", "sortzj"});
    std::vector<const char*> extra;
    if (graphics) extra.push_back("sort_comtype");
    qnreport::JointRanges(
        *bars, "id", *types, *connect, extra, [](int) { return true; },
        [&](int row, int key, int code) {
            connect->SetAsInteger("id", row, code);
            connect->SetAsInteger("comid", row, key);
            connect->SetAsString("name", row, graphics ? names->GetComTypeName(key) : names->GetAssortName(key));
            if (graphics) connect->SetAsInteger("sort_comtype", row, CSteel_Common::GetSortComType(key));
        });
    if (graphics)
        qnreport::SortBy(*connect, {"id", "sort_comtype"});
    else
        qnreport::SortBy(*connect, {"id", "comid"});
    qnreport::Number(*connect);
    qnreport::Number(*types);
}
