/*
 * Sets steel weight against floor area in three sheets: above and below ground, by component
 * group, and by floor and group. Each source declares its sets in CreateDataSets and then fetches
 * them by name in FillDataSets, so creation has to come first. The weights are the gjzz values of
 * a copy of the all-bar set, added up in maps or pairs before any output row is written. Areas
 * come from CManageDataSource, and the weight per area goes through one helper so that a zero area
 * is handled alike in the three sheets.
 */
#include "TallyFeeds/CGjjjzbfxGraphDataSource.h"

#include "ProjectDb/ProjectTables.h"
#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"

#include <map>
#include <memory>
#include <utility>

namespace {

// A zero area gives 0 instead of a division by zero, so a floor with steel but no area still gets
// a row. Example: 5000 over 250 gives 20, and 5000 over 0 gives 0.
double PerArea(double weight, double area)
{
    return area != 0 ? weight / area : 0;
}

// A copy of the all-bar set with the group code of each row in "id".
std::unique_ptr<NDataModelDataSet> GroupedBars()
{
    // The rows are changed below, so this works on a clone and leaves the provider's own set as it
    // was. The caller owns the result.
    std::unique_ptr<NDataModelDataSet> bars(CGrahpProvideDataSet::Instance()->GetAllSteelSet()->Clone());
    CGraphReportCommon* common = CGraphReportCommon::Instance();
    // Row numbers of a data set run from 1 to GetRowCount() inclusive. Whatever "id" held before
    // is overwritten with the group code.
    for (int r = 1; r <= bars->GetRowCount(); ++r)
        bars->SetAsInteger("id", r, common->GetComTypeGroup(bars->GetAsInteger("comtype", r)));
    return bars;
}

// Below ground: a name with "-", or the own name (without the "层" the
// floor set appends) "0".
bool BelowGround(const std::string& name)
{
    // Examples: "-1层" is below because of the "-", "0层" is cut to "0" and is below, while "10层" is
    // cut to "10" and counts as above.
    if (name.find('-') != std::string::npos) return true;
    const std::string suffix = "层";
    std::string own = name;
    // The size test has to come first: for a name shorter than the suffix the unsigned subtraction
    // would wrap round. Sizes are in bytes, so the whole character is cut off.
    if (own.size() >= suffix.size() && own.compare(own.size() - suffix.size(), suffix.size(), suffix) == 0)
        own.resize(own.size() - suffix.size());
    return own == "0";
}

}  // namespace

// --- by part -------------------------------------------------------------------------

CGjjjzbfxbbybwGraphDataSource::CGjjjzbfxbbybwGraphDataSource()
{
    m_strReportName = "钢筋经济指标分析表(按部位)";
}

void CGjjjzbfxbbybwGraphDataSource::CreateDataSets()
{
    AddDataSet("analyse", qnreport::NewSet({{CReportDataField::RowID, NFT_Integer},
                                            {"partname", NFT_Text},
                                            {"hj", NFT_Double},
                                            {"area", NFT_Double},
                                            {"dfhl", NFT_Double}}));
}

// Sorts each floor into one of two parts and adds up weight and area per part. Three rows always
// come out, even when a part has no floors; its values are then 0.
void CGjjjzbfxbbybwGraphDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* out = GetDataSet("analyse");
    CProject_FloorTable* floors = CGrahpProvideDataSet::Instance()->GetFloorSet();
    std::unique_ptr<NDataModelDataSet> bars(CGrahpProvideDataSet::Instance()->GetAllSteelSet()->Clone());
    // The weight of each counting floor (a floor the floor set lacks is
    // counted nowhere).
    std::map<int, double> byFloor;
    for (int r = 1; r <= bars->GetRowCount(); ++r) byFloor[bars->GetAsInteger("cc", r)] += bars->GetAsFloat("gjzz", r);
    double weight[2] = {0, 0}, area[2] = {0, 0};  // above, below
    for (int f = 1; f <= floors->GetRowCount(); ++f) {
        const int id = floors->GetAsInteger("id", f);
        const int part = BelowGround(floors->GetAsString("lcmc", f)) ? 1 : 0;
        // The area counts for a floor without bars too, so the ratio covers the whole part and not
        // just the floors that hold steel.
        area[part] += CManageDataSource::Instance()->GetTotalArea(id);
        const auto it = byFloor.find(id);
        if (it != byFloor.end()) weight[part] += it->second;
    }
    auto add = [&](const char* name, double w, double a) {
        const int row = out->InsertRow(0);
        out->SetAsString("partname", row, name);
        out->SetAsFloat("hj", row, w);
        out->SetAsFloat("area", row, a);
        out->SetAsFloat("dfhl", row, PerArea(w, a));
    };
    add("地上", weight[0], area[0]);
    add("地下", weight[1], area[1]);
    // The ratio of the total row is worked out from the summed weight and area, not from the two
    // ratios. Example: 4000 over 200 is 20 and 3000 over 100 is 30, but the total is 7000 over
    // 300, about 23.33.
    add("合计", weight[0] + weight[1], area[0] + area[1]);
    qnreport::Number(*out);
}

// --- by component --------------------------------------------------------------------

CGjjjzbfxbbygjGraphDataSource::CGjjjzbfxbbygjGraphDataSource()
{
    m_strReportName = "钢筋经济指标分析表(按构件)";
}

void CGjjjzbfxbbygjGraphDataSource::CreateDataSets()
{
    AddDataSet("analyse", qnreport::NewSet({{CReportDataField::RowID, NFT_Integer},
                                            {"id", NFT_Integer},
                                            {"comtype", NFT_Text},
                                            {"hj", NFT_Double},
                                            {"zmj", NFT_Double},
                                            {"dfhl", NFT_Double}}));
}

// Gives one row to each component group that occurs among the bars; a group without bars gets
// none.
void CGjjjzbfxbbygjGraphDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* out = GetDataSet("analyse");
    std::unique_ptr<NDataModelDataSet> bars = GroupedBars();
    std::map<int, double> byGroup;
    for (int r = 1; r <= bars->GetRowCount(); ++r) byGroup[bars->GetAsInteger("id", r)] += bars->GetAsFloat("gjzz", r);
    // Every row is divided by this same area, which is asked for without a floor id, so the ratios
    // of the groups add up to the overall one. Example: 6000 and 4000 over 500 give 12 and 8,
    // together 20, the same as 10000 over 500.
    const double area = CManageDataSource::Instance()->GetTotalArea();
    for (const auto& [group, weight] : byGroup) {
        const int row = out->InsertRow(0);
        out->SetAsString("comtype", row, CGraphReportCommon::Instance()->GetComTypeGroupName(group));
        out->SetAsInteger("id", row, group);
        out->SetAsFloat("zmj", row, area);
        out->SetAsFloat("hj", row, weight);
        out->SetAsFloat("dfhl", row, PerArea(weight, area));
    }
    qnreport::SortBy(*out, {"id"});
    qnreport::Number(*out);
}

// --- by floor ------------------------------------------------------------------------

CGjjjzbfxbbylcGraphDataSource::CGjjjzbfxbbylcGraphDataSource()
{
    m_strReportName = "钢筋经济指标分析表(按楼层)";
}

// Besides declaring the sets, this already fills "floor", so the provider's floor set must be
// available at this point. FillDataSets later takes the display numbers and areas from here.
void CGjjjzbfxbbylcGraphDataSource::CreateDataSets()
{
    std::unique_ptr<NDataModelDataSet> floor(qnreport::NewSet({{CReportDataField::RowID, NFT_Integer},
                                                               {"id", NFT_Integer},
                                                               {"showid", NFT_Integer},
                                                               {"lcmc", NFT_Text},
                                                               {"dmj", NFT_Double}}));
    CProject_FloorTable* floors = CGrahpProvideDataSet::Instance()->GetFloorSet();
    for (int f = 1; f <= floors->GetRowCount(); ++f) {
        const int row = floor->InsertRow(0);
        const int id = floors->GetAsInteger("id", f);
        floor->SetAsInteger("id", row, id);
        floor->SetAsString("showid", row, floors->GetAsString("showid", f));
        floor->SetAsString("lcmc", row, floors->GetAsString("lcmc", f));
        floor->SetAsFloat("dmj", row, CManageDataSource::Instance()->GetTotalArea(id));
    }
    qnreport::SortBy(*floor, {"id"});
    // release() gives up the pointer, so the local variable is null from here on and must not be
    // used again.
    AddDataSet("floor", floor.release());
    AddDataSet("analyse", qnreport::NewSet({{CReportDataField::RowID, NFT_Integer},
                                            {"floorid", NFT_Integer},
                                            {"showid", NFT_Integer},
                                            {"comid", NFT_Integer},
                                            {"comtype", NFT_Text},
                                            {"hj", NFT_Double},
                                            {"dfhl", NFT_Double}}));
}

// Adds up the bars per floor and group, then looks up each floor in "floor" for its display number
// and area. Only pairs that have bars get a row.
void CGjjjzbfxbbylcGraphDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* floor = GetDataSet("floor");
    NDataModelDataSet* out = GetDataSet("analyse");
    std::unique_ptr<NDataModelDataSet> bars = GroupedBars();
    std::map<std::pair<int, int>, double> sums;  // (floor, group)
    for (int r = 1; r <= bars->GetRowCount(); ++r)
        sums[{bars->GetAsInteger("cc", r), bars->GetAsInteger("id", r)}] += bars->GetAsFloat("gjzz", r);
    std::map<int, int> floorRows;
    // Maps a floor id to its row number in "floor". The row numbers hold only while that set keeps
    // its order. If an id occurs twice, emplace keeps the first row.
    for (int f = 1; f <= floor->GetRowCount(); ++f) floorRows.emplace(floor->GetAsInteger("id", f), f);
    for (const auto& [key, weight] : sums) {
        const int row = out->InsertRow(0);
        out->SetAsString("comtype", row, CGraphReportCommon::Instance()->GetComTypeGroupName(key.second));
        out->SetAsInteger("comid", row, key.second);
        out->SetAsInteger("floorid", row, key.first);
        out->SetAsFloat("hj", row, weight);
        // A floor the floor set lacks gives no display number and no ratio.
        const auto it = floorRows.find(key.first);
        if (it == floorRows.end()) continue;
        out->SetAsString("showid", row, floor->GetAsString("showid", it->second));
        // The divisor is the area of the whole floor, not a share for the group. Example: 6000 of
        // one group on a floor of 400 gives 15.
        out->SetAsFloat("dfhl", row, PerArea(weight, floor->GetAsFloat("dmj", it->second)));
    }
    // Sorting "floor" has to wait until the loop above is done, because floorRows points at its
    // rows by number. The numbering follows the sorts so that it matches the final order.
    qnreport::SortBy(*out, {"floorid", "comid"});
    qnreport::SortBy(*floor, {"showid"});
    qnreport::Number(*floor);
    qnreport::Number(*out);
}
