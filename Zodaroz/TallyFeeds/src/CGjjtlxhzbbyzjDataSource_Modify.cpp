/*
 * Counts bar joints for two kinds of sheet: a nested breakdown by joint type, component, grade and
 * diameter, and a table by diameter range spread over two sets. Both exist in a component and a
 * graphics form that run the same code; m_bGraphics, set in the constructor, picks the bar set,
 * the component key and the names. FillDataSets first orders the bars, then hands them to a
 * qnreport helper that calls back to label each output row. CreateDataSets must have run before,
 * as the sets are fetched by name.
 */
#include "TallyFeeds/CGjjtlxhzbbyzjDataSource_Modify.h"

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

// The flag is what switches FillDataSets to the graphics bar set and to merged wall types.
CGjjtlxhzbbyzjDataSource_tx_Modify::CGjjtlxhzbbyzjDataSource_tx_Modify()
{
    m_strReportName = "构件接头类型汇总表(按直径)(图形法)";
    m_bGraphics = true;
}

// The count is returned as text, like the jtgs field, which is a text field too. The row numbers
// in rows refer to set.
std::string CGjjtlxhzbbyzjDataSource_Modify::GetJointCount(NDataModelDataSet* set, const std::vector<int>& rows)
{
    return std::to_string(qnreport::JointCount(*set, rows));
}

void CGjjtlxhzbbyzjDataSource_Modify::CreateDataSets()
{
    // The callback in FillDataSets writes only the first four fields, the labels; it does not
    // touch jtgs or the row id.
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
    qnreport::BarOrder bars(*(graphics ? provider->GetGraphicsSteelSet() : provider->GetComponentSteelSet()), true);
    const NDataModelDataSet& b = bars.Set();
    // The field positions are looked up once here, so the reads per bar need no search by name.
    const int comtype = b.GetFieldIndex("comtype");
    const int djxs = b.GetFieldIndex("djxs");
    const int zj = b.GetFieldIndex("zj");
    // The component class, or for graphics the type with the wall types
    // merged, which sort by the merged type: each gives one component row
    // (308 walls with the 302 ones).
    auto classOf = [&](int r) {
        const int type = b.GetAsInteger(comtype, r);
        // The integer division drops the last digit, so the component form puts types 300 to 309
        // into class 30. The graphics form keeps the type itself, apart from the merged walls.
        return graphics ? names->MergeWallType(type) : type / 10;
    };
    using Key = qnreport::BarOrder;
    // The sort keys follow the order of the outline levels, which keeps bars with equal keys next
    // to each other. The graphics form sorts by the rank of the type first; the type as the next
    // key keeps two types apart if they share a rank.
    if (graphics)
        bars.SortBy({Key::Field("djxs"), Key::Computed([&](int r) { return CSteel_Common::GetSortComType(classOf(r)); }),
                     Key::Computed(classOf), Key::Grade(), Key::Field("sortzj")});
    else
        bars.SortBy({Key::Field("djxs"), Key::Computed(classOf), Key::Grade(), Key::Field("sortzj")});
    // These vectors are in bar order, so they must be built after SortBy. Diameter texts become
    // integer ids, which lets the four levels be compared in the same way.
    const std::vector<int> codes = bars.Ints("djxs"), classes = bars.Ints(classOf), ranks = qnreport::GradeRanks(bars),
                           diameters = bars.TextIds("zj");
    qnreport::JointOutline(
        bars, *out,
        {qnreport::SameIn(codes), qnreport::SameIn(classes), qnreport::SameIn(ranks), qnreport::SameIn(diameters)},
        [&](std::size_t level, int row, int first) {
            // first is a position in the sorted order, and Row turns it into a row of the bar set.
            // Grade below takes the position itself, so the two must not be mixed up.
            const int r = bars.Row(first);
            switch (level) {
            case 0: out->SetAsString("djxs", row, names->GetJointTypeName(b.GetAsInteger(djxs, r))); break;
            case 1: {
                const int key = classOf(r);
                out->SetAsString("gjlx", row, graphics ? names->GetComTypeName(key) : names->GetAssortName(key));
                break;
            }
            case 2: out->SetAsString("gjjb", row, names->GetGradeShowName(bars.Grade(first))); break;
            default: out->SetAsString("zj", row, b.GetAsString(zj, r)); break;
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

// "connecttype" holds the joint types and "connect" the components under them; the callback in
// FillDataSets stores the joint code in the id of "connect".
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
    qnreport::BarOrder bars(*(graphics ? provider->GetGraphicsSteelSet() : provider->GetComponentSteelSet()), false);
    const int comtype = bars.Set().GetFieldIndex("comtype");
    auto classOf = [&](int r) {
        const int type = bars.Set().GetAsInteger(comtype, r);
        return graphics ? names->MergeWallType(type) : type / 10;
    };
    using Key = qnreport::BarOrder;
    // The component class leads here and the joint type comes second, the other way round from the
    // outline sheet.
    bars.SortBy({Key::Computed(classOf), Key::Field("djxs"), Key::Grade(), Key::Field("sortzj")});
    std::vector<const char*> extra;
    // CreateDataSets does not declare this field. It is named here for the graphics form only, and
    // the callback writes it under the same condition.
    if (graphics) extra.push_back("sort_comtype");
    // The predicate accepts every value it is given, so it filters nothing out.
    qnreport::JointRanges(
        bars, classOf, *types, *connect, extra, [](int) { return true; },
        [&](int row, int key, int code) {
            connect->SetAsInteger("id", row, code);
            // key is what classOf returned: a class such as 30 in the component form, a full type
            // in the graphics form. The name lookup below has to match that choice.
            connect->SetAsInteger("comid", row, key);
            connect->SetAsString("name", row, graphics ? names->GetComTypeName(key) : names->GetAssortName(key));
            if (graphics) connect->SetAsInteger("sort_comtype", row, CSteel_Common::GetSortComType(key));
        });
    // The bars were ordered by class first, while the sheet goes by joint code first, hence this
    // second sort. The graphics form then follows the sort rank instead of the type number.
    if (graphics)
        qnreport::SortBy(*connect, {"id", "sort_comtype"});
    else
        qnreport::SortBy(*connect, {"id", "comid"});
    qnreport::Number(*connect);
    qnreport::Number(*types);
}
