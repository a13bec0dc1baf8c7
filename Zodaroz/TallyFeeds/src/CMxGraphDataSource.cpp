/*
 * Builds the data sets of the rebar detail lists: floors with their weights, components, and the
 * bars of each component. The variants by component, by parameter and with columns not split clone
 * ready-made sets from the shared provider, sort them and sum weights by floor. The
 * graphics-method variant starts from a raw result table, groups its rows into drawn objects,
 * merges equal objects within a component and then multiplies out the totals. The back-lookup
 * source flattens that finished list into floor rows followed by their component rows, with a
 * level for each row.
 */
#include "TallyFeeds/CMxGraphDataSource.h"

#include "ClassLib/StrUtil.h"
#include "ProjectDb/RebarTables.h"
#include "ProjectDb/ProjectTables.h"
#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CSteel_Common.h"
#include "ToolChest/QnMfcFun.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

// The caller chooses the type of the weight column because the variants differ: plain text with
// width 0, or fixed text with width 50.
NDataModelDataSet* NewFloorData(int weightType, int weightWidth)
{
    return qnreport::NewSet({{CReportDataField::RowID, NFT_Integer},
                             {"id", NFT_Integer},
                             {"showid", NFT_Double},
                             {"lcmc", NFT_Text},
                             {"weight", weightType, weightWidth}});
}

// One "floordata" row per floor of the floor set, with its weight from the
// map (0 for a floor the map lacks), in display order and numbered.
void FillFloorData(NDataModelDataSet& floordata, const std::map<int, double>& weights)
{
    // Rows count from 1 here, as in the other data set loops of this file. Walking the floor set
    // rather than the map gives a floor without components its row too, while a weight whose floor
    // id is not in the set is left out.
    CProject_FloorTable* floors = CGrahpProvideDataSet::Instance()->GetFloorSet();
    for (int f = 1; f <= floors->GetRowCount(); ++f) {
        const int id = floors->GetAsInteger("id", f);
        const auto it = weights.find(id);
        const int row = floordata.InsertRow(0);
        floordata.SetAsInteger("id", row, id);
        floordata.SetAsFloat("showid", row, floors->GetAsFloat("showid", f));
        floordata.SetAsString("lcmc", row, floors->GetAsString("lcmc", f));
        floordata.SetAsString("weight", row, qnreport::Cut(it == weights.end() ? 0.0 : it->second, "kg"));
    }
    // Sorting comes last here, so callers run Number afterwards and the numbers follow the order
    // by showid.
    qnreport::SortBy(floordata, {"showid"});
}

std::string Text3(double v)
{
    return QnMfc::Fun::DoubleToString(v, 3);
}

}  // namespace

// --- by component, by parameter, columns not split ------------------------------------

CMxGraphDataSource::CMxGraphDataSource()
{
    m_strReportName = "钢筋明细表(构件法)";
}

// Works on clones, so that sorting here and numbering in FillDataSets leave the provider's shared
// sets as they were. Variants differ in the sets and sort keys they pass in.
void CMxGraphDataSource::CreateListSets(NDataModelDataSet* bars, std::initializer_list<const char*> barKeys,
                                        NDataModelDataSet* components,
                                        std::initializer_list<const char*> componentKeys)
{
    AddDataSet("floordata", NewFloorData(NFT_Text, 0));
    NDataModelDataSet* calresult = AddDataSet("calresult", bars->Clone());
    qnreport::SortBy(*calresult, barKeys);
    NDataModelDataSet* list = AddDataSet("Components", components->Clone());
    qnreport::SortBy(*list, componentKeys);
}

void CMxGraphDataSource::CreateDataSets()
{
    CGrahpProvideDataSet* p = CGrahpProvideDataSet::Instance();
    CreateListSets(p->GetComponentSteelSet(), {"cc", "comid", "comname", "id"}, p->GetComponentSet(),
                   {"floorid", "sort_comtype", "showid"});
}

void CMxGraphDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* components = GetDataSet("Components");
    NDataModelDataSet* floordata = GetDataSet("floordata");
    // Summed by floor id: a component row of a floor the floor set lacks
    // takes nothing from the other floors.
    std::map<int, double> weights;
    // A floor id met for the first time starts at 0 in the map, so no set-up is needed. The
    // weights are stored as text and are parsed before adding.
    for (int r = 1; r <= components->GetRowCount(); ++r)
        weights[components->GetAsInteger("floorid", r)] += qnreport::Num(components->GetAsString("zz", r));
    FillFloorData(*floordata, weights);
    qnreport::Number(*floordata);
    // The clones were sorted when they were created, so these numbers follow the sorted order.
    qnreport::Number(*components);
    qnreport::Number(*GetDataSet("calresult"));
}

CMxGraphDataSource_Parm::CMxGraphDataSource_Parm()
{
    m_strReportName = "钢筋明细表(参数法)";
}

// Sorts components by "comtype" where the two other cloning variants use "sort_comtype".
void CMxGraphDataSource_Parm::CreateDataSets()
{
    CGrahpProvideDataSet* p = CGrahpProvideDataSet::Instance();
    CreateListSets(p->GetCustomSteelSet(), {"cc", "comid", "id"}, p->GetCustomComponentSet(),
                   {"floorid", "comtype", "showid"});
}

CMxGraphDataSource_Zhu::CMxGraphDataSource_Zhu()
{
    m_strReportName = "构件法的明细表 对柱 不分楼层 拆分";
}

void CMxGraphDataSource_Zhu::CreateDataSets()
{
    CGrahpProvideDataSet* p = CGrahpProvideDataSet::Instance();
    CreateListSets(p->GetComponentSteelSet_Zhu(), {"cc", "comid", "id"}, p->GetComponentSet_Zhu(),
                   {"floorid", "sort_comtype", "showid"});
}

// --- by graphics method ---------------------------------------------------------------

namespace {

// The index of the second "id" of "calresult": the row's own number.
constexpr int kCalresultOwnId = 18;

// The grouping and merging of one fill.
class GraphicsListBuilder {
public:
    // Keeps references to both sets, which must outlive the builder. The sets stay the caller's.
    GraphicsListBuilder(NDataModelDataSet& calresult, NDataModelDataSet& components)
        : m_calresult(calresult), m_components(components)
    {
    }

    // Turns the sorted table into bar rows and component rows in one pass. Rows of one object must
    // be adjacent, because an object ends as soon as the handle or the component id changes. Bar
    // rows are added at once, but whether the object is new or a repeat is known only when it
    // closes.
    void Run(const NDataModelDataSet& table)
    {
        for (int r = 1; r <= table.GetRowCount(); ++r) {
            const int comid = table.GetAsInteger("comid", r);
            // Worked out before m_lastComId is overwritten. A changed component ends the object
            // even if the handle text is the same.
            const bool changed = comid != m_lastComId;
            m_lastComId = comid;
            const std::string handle = table.GetAsString("cadhandle", r);
            if (!m_open || handle != m_handle || changed) {
                // No object is open before the first row (a flag, not a
                // handle text that a drawing could also hold).
                if (m_open) {
                    // Must run before m_handle and m_pending take values from the new row, since
                    // Close writes out the object that has just ended.
                    Close(changed);
                    m_signature.clear();
                    m_rows.clear();
                }
                m_open = true;
                m_handle = handle;
            }
            // The six fields of the object's bars, in row order, form the key by which objects are
            // compared. Two bars give twelve values, each ended by "$". The table must therefore
            // be sorted by these fields within a handle, or equal objects would give different
            // keys. Other fields, such as weight and joints, do not take part, so a merged object
            // is represented by the values of the first one.
            for (const char* f : {"gjlb", "gjjb", "gjlx", "zj", "gs", "cd"}) m_signature += table.GetAsString(f, r) + "$";
            m_rows.push_back(AppendBar(table, r));
            // Overwritten by each row, so at closing time it describes the object's last row. The
            // name joins component and positions, as in "A(B)".
            m_pending = {m_counter,
                         comid,
                         table.GetAsInteger("cc", r),
                         table.GetAsInteger("comtype", r),
                         table.GetAsInteger("ccamount", r),
                         table.GetAsString("comname", r) + "(" + table.GetAsString("positions", r) + ")"};
        }
        // The last object has no following row to close it. The test keeps an empty table from
        // producing a blank component row.
        if (table.GetRowCount() > 0) Close(false);
    }

private:
    struct Pending {
        int linkId = 0, comid = 0, floor = 0, comtype = 0, ccamount = 0;
        std::string name;
    };

    // Copies one table row into "calresult" and returns its row number, which Close needs either
    // to list the bar or to delete it.
    int AppendBar(const NDataModelDataSet& table, int r)
    {
        NDataModelDataSet& c = m_calresult;
        const int row = c.InsertRow(0);
        c.SetAsString("id", row, table.GetAsString("id", r));
        c.SetAsInteger(CReportDataField::RowID, row, row);
        // Provisional link to the component row: it holds if the object turns out to be new, and
        // the bar row is deleted if it does not.
        c.SetAsInteger("com_linkid", row, m_counter);
        c.SetAsString("comid", row, table.GetAsString("comid", r));
        c.SetAsString("cc", row, table.GetAsString("cc", r));
        c.SetAsString("gjlb", row, table.GetAsString("gjlb", r));
        // Joins two table fields into one column, whereas the signature uses them separately.
        c.SetAsString("gjjb", row, table.GetAsString("gjjb", r) + table.GetAsString("gjlx", r));
        const std::string zj = Text3(table.GetAsFloat("zj", r));
        c.SetAsString("zj", row, zj);
        // Parsed back from the formatted text rather than taken from the table, so that the sort
        // value agrees with the text shown.
        c.SetAsFloat("zj_sort", row, qnreport::Num(zj));
        for (const char* f : {"jt", "jtparms", "jsgs"}) c.SetAsString(f, row, table.GetAsString(f, r));
        const char* buffer = CProject_GraphicsResultTable::CFieldInfo::jtdrawbuffer;
        const unsigned char* data = nullptr;
        const int length = table.GetBlob(buffer, r, data);
        // A row without a drawing leaves the field unset instead of storing an empty blob.
        if (length > 0) c.SetBlob(buffer, row, data, length);
        c.SetAsInteger("gs", row, table.GetAsInteger("gs", r));
        c.SetAsString("cd", row, Text3(table.GetAsFloat("cd", r)));
        c.SetAsString("gjzz", row, Text3(table.GetAsFloat("zz", r)));
        c.SetAsString("comtype", row, table.GetAsString("comtype", r));
        // This column shares the name "id" with the first one, which received the table's id
        // above, so it is addressed by index.
        c.SetAsInteger(kCalresultOwnId, row, row);
        c.SetAsInteger("jtgs", row, table.GetAsInteger("jtgs", r));
        return row;
    }

    // Closes the current object: a new component row, or one more instance
    // of an equal object of the same component met before (whose just-added
    // bar rows are removed again).
    void Close(bool componentChanged)
    {
        // The map is emptied when the component changes, so a match always belongs to the same
        // component.
        const auto it = m_bySignature.find(m_signature);
        if (it == m_bySignature.end()) {
            NDataModelDataSet& k = m_components;
            const int row = k.InsertRow(0);
            k.SetAsInteger(CReportDataField::RowID, row, row);
            k.SetAsInteger("comid", row, m_pending.comid);
            k.SetAsString("comname", row, m_pending.name);
            k.SetAsInteger("floorid", row, m_pending.floor);
            k.SetAsInteger("com_linkid", row, m_pending.linkId);
            k.SetAsInteger("comtype", row, m_pending.comtype);
            k.SetAsInteger("ccamount", row, m_pending.ccamount);
            // The count of equal objects, starting with this one. Each later match adds 1 and
            // appends its handle: three equal objects end with volume 3 and handles "a;b;c".
            k.SetAsInteger("volume", row, 1);
            std::string rows;
            // Stores row numbers of "calresult" in the form "5;6;7;". FillDataSets splits this
            // text to find the bars, so the rows must not move before then.
            for (int n : m_rows) rows = fmt::format("{}{};", rows, n);
            k.SetAsString("resultrows", row, rows);
            k.SetAsString("cadhandles", row, m_handle);
            m_bySignature.emplace(m_signature, row);
            // Advances for new component rows only. If objects A, B and C come in turn and B
            // equals A, A has link 0, B's bars get 1 and are deleted, and C then uses 1.
            ++m_counter;
        } else {
            NDataModelDataSet& k = m_components;
            k.SetAsInteger("volume", it->second, k.GetAsInteger("volume", it->second) + 1);
            k.SetAsString("cadhandles", it->second, k.GetAsString("cadhandles", it->second) + ";" + m_handle);
            // The same number is deleted again and again because the following rows move up. For
            // rows 5, 6 and 7, row 5 is deleted three times. These are the last rows of the set,
            // so numbers already stored in "resultrows" stay valid.
            for (std::size_t i = 0; i < m_rows.size(); ++i) m_calresult.DeleteRow(m_rows.front());
        }
        // Equal objects of different components must stay apart. The step comes after the lookup,
        // because the object being closed still belongs to the old component.
        if (componentChanged) m_bySignature.clear();
    }

    // Bars and components are linked in two ways: by "com_linkid" on both sides and by the row
    // list in "resultrows".
    NDataModelDataSet& m_calresult;
    NDataModelDataSet& m_components;
    bool m_open = false;
    std::string m_handle;
    int m_lastComId = -1;
    std::string m_signature;
    // Row numbers in "calresult" of the open object's bars, in the order they were added.
    std::vector<int> m_rows;
    Pending m_pending;
    // Signature to row number in "Components". It relies on that set not being sorted while the
    // builder runs.
    std::map<std::string, int> m_bySignature;
    int m_counter = 0;
};

}  // namespace

CMxGraphDataSource_tx::CMxGraphDataSource_tx()
{
    m_strReportName = "钢筋明细表(图形法)";
}

void CMxGraphDataSource_tx::CreateDataSets()
{
    const char* buffer = CProject_GraphicsResultTable::CFieldInfo::jtdrawbuffer;
    // The column order matters: kCalresultOwnId counts from 0 to the second "id", so a column
    // added or removed before it requires a new index.
    NDataModelDataSet* calresult = qnreport::NewSet({{"id", NFT_Integer},
                                                     {"comid", NFT_Integer},
                                                     {"cc", NFT_Integer},
                                                     {"gjlb", NFT_FixedText, 50},
                                                     {"gjjb", NFT_FixedText, 10},
                                                     {"zj", NFT_Text},
                                                     {"jt", NFT_Integer},
                                                     {"jtparms", NFT_Text},
                                                     {buffer, NFT_Text},
                                                     {"jsgs", NFT_Text},
                                                     {"gs", NFT_Integer},
                                                     {"zgs", NFT_Integer},
                                                     {"cd", NFT_Text},
                                                     {"zcd", NFT_Text},
                                                     {"gjzz", NFT_Text},
                                                     {"com_linkid", NFT_Integer},
                                                     {"jtgs", NFT_Integer},
                                                     {"comtype", NFT_Integer},
                                                     {"id", NFT_Integer},
                                                     {CReportDataField::RowID, NFT_Integer},
                                                     {"zj_sort", NFT_Double}});
    // The drawing buffer is declared as a text column but receives bytes through SetBlob, hence
    // this extra marking.
    calresult->SetUpdateAsBlobFiled(buffer, 1);
    AddDataSet("calresult", calresult);
    AddDataSet("Components", qnreport::NewSet({{"comid", NFT_Integer},
                                               {"floorid", NFT_Integer},
                                               {"comname", NFT_FixedText, 50},
                                               {"volume", NFT_Integer},
                                               {"zz", NFT_FixedText, 50},
                                               {"com_linkid", NFT_Integer},
                                               {"cadhandles", NFT_Text},
                                               {"comtype", NFT_Integer},
                                               {"dz", NFT_FixedText, 50},
                                               {"jtgs", NFT_Integer},
                                               {"resultrows", NFT_Text},
                                               {"ccamount", NFT_Integer},
                                               {CReportDataField::RowID, NFT_Integer},
                                               {"sort_comtype", NFT_Integer}}));
    AddDataSet("floordata", NewFloorData(NFT_FixedText, 50));
}

// Works in three steps whose order matters: the builder groups the sorted copy, the totals are
// computed through the row numbers it stored, and the result sets are sorted last.
void CMxGraphDataSource_tx::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* calresult = GetDataSet("calresult");
    NDataModelDataSet* components = GetDataSet("Components");
    NDataModelDataSet* floordata = GetDataSet("floordata");
    // The shared result table keeps its order: the list sorts a copy.
    std::unique_ptr<NDataModelDataSet> table(CGrahpProvideDataSet::Instance()->GetGraphicsResultTable()->Clone());
    // The handle right after the component keys brings the rows of one object together. The six
    // bar fields come last, in the order the signature uses, so equal objects spell the same
    // signature.
    qnreport::SortBy(*table, {"cc", "comtype", "showid", "cadhandle", "gjlb", "gjjb", "gjlx", "zj", "gs", "cd"});
    GraphicsListBuilder(*calresult, *components).Run(*table);
    table.reset();

    std::map<int, double> weights;
    std::vector<std::string> rows;
    for (int k = 1; k <= components->GetRowCount(); ++k) {
        // Total number of instances: equal objects times the component's multiplier. The cast
        // comes before the multiplication, so the product is formed in the wider type and not in
        // int.
        const long long n =
            static_cast<long long>(components->GetAsInteger("volume", k)) * components->GetAsInteger("ccamount", k);
        double weight = 0;
        long long joints = 0;
        QnMfc::Fun::SplitCString(components->GetAsString("resultrows", k), ";", rows);
        for (const std::string& part : rows) {
            const int r = qnstr::Atoi(part);
            // With volume 2 and ccamount 3, n is 6. A bar row with gs 4, cd 1500 and gjzz 2.5 then
            // gives count 24, total length 1500 * 24 / 1000 = 36 and weight 2.5 * 6 = 15. The
            // weight is multiplied by n and not by count, so gjzz already covers the whole bar
            // row.
            const long long count = static_cast<long long>(calresult->GetAsInteger("gs", r)) * n;
            const double length = qnreport::Num(calresult->GetAsString("cd", r)) * static_cast<double>(count) / 1000;
            const double w = qnreport::Num(calresult->GetAsString("gjzz", r)) * static_cast<double>(n);
            calresult->SetAsString("zgs", r, std::to_string(count));
            calresult->SetAsString("zcd", r, Text3(length));
            // Replaces the weight of one instance by the total, so a row may pass here only once.
            // That holds because each bar row is listed by a single component row.
            calresult->SetAsString("gjzz", r, Text3(w));
            // Adds the unrounded product, so formatting the single rows does not build up an error
            // in the component and floor sums.
            weight += w;
            joints += calresult->GetAsInteger("jtgs", r) * count;
        }
        components->SetAsString("zz", k, Text3(weight));
        components->SetAsString("jtgs", k, std::to_string(joints));
        // No instance counted (a multiplier 0): no weight per instance.
        components->SetAsString("dz", k, Text3(n != 0 ? weight / static_cast<double>(n) : 0.0));
        // Collected per floor while looping, for the "floordata" rows written after the loop.
        weights[components->GetAsInteger("floorid", k)] += weight;
        components->SetAsInteger("sort_comtype", k, CSteel_Common::GetSortComType(components->GetAsInteger("comtype", k)));
    }
    FillFloorData(*floordata, weights);
    qnreport::Number(*floordata);
    // Kept until the row numbers in "resultrows" have been used. After these sorts such a number
    // still matches a bar's RowID, but no longer necessarily its position.
    qnreport::SortBy(*components, {"floorid", "sort_comtype", "com_linkid"});
    qnreport::SortBy(*calresult, {"cc", "com_linkid", "id"});
}

// --- back-lookup ----------------------------------------------------------------------

CMxGraphDataSource_tx_fc::CMxGraphDataSource_tx_fc()
{
    m_strReportName = "钢筋明细表(图形法)-反查";
}

void CMxGraphDataSource_tx_fc::CreateDataSets()
{
    // The number, count and weight columns are text as well, because one set holds both floor rows
    // and component rows, with entries such as "1.2" or an empty count.
    auto* set = qnreport::NewSet({{"xh", NFT_FixedText, 50},
                                  {"gjmc", NFT_FixedText, 50},
                                  {"gjsl", NFT_FixedText, 50},
                                  {"gjzz", NFT_FixedText, 50},
                                  {"floorid", NFT_Text},
                                  {"handles", NFT_Text},
                                  {"comname", NFT_Text},
                                  {"comtype", NFT_Text},
                                  {"height", NFT_Text}});
    AddDataSet("pData", set);
}

void CMxGraphDataSource_tx_fc::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    // Emptied first, so that a fill that throws leaves no levels from an earlier list behind.
    m_arrLevels.clear();
    NDataModelDataSet* out = GetDataSet("pData");
    // Reads the sets of the one shared graphics-method source, so this list shows the same merged
    // components and totals as that report, in the same order.
    CMxGraphDataSource_tx* list = CMxGraphDataSource_tx::Instance();
    NDataModelDataSet* floordata = list->FindDataSet("floordata");
    NDataModelDataSet* components = list->FindDataSet("Components");
    // A detail list that could not be built fails this list too, so that it
    // is built again on the next request rather than kept empty.
    if (!floordata || !components) throw std::runtime_error("the graphics-method detail list is not built");
    // The levels are kept only with a whole list.
    std::vector<unsigned> levels;
    // Two floors with two components and one component give the numbers 1, 1.1, 1.2, 2, 2.1 and
    // the levels 1, 2, 2, 1, 2. The first number is the floor's position in the list, not its id.
    for (int k = 1; k <= floordata->GetRowCount(); ++k) {
        const int id = floordata->GetAsInteger("id", k);
        int row = out->InsertRow(0);
        out->SetAsString("xh", row, std::to_string(k));
        out->SetAsString("gjmc", row, floordata->GetAsString("lcmc", k));
        out->SetAsString("gjsl", row, "");
        out->SetAsString("gjzz", row, floordata->GetAsString("weight", k));
        // A floor row stands for no single component, so these columns get a fixed filler text
        // that readers must not take for data.
        for (const char* f : {"floorid", "handles", "comname", "comtype"}) out->SetAsString(f, row, "Error");
        out->SetAsString("height", row, "20");
        // One entry is pushed for every row inserted, here and in the inner loop, so entry i
        // belongs to row i + 1. A new kind of row needs its own entry.
        levels.push_back(1);
        int m = 1;
        // Scans the whole component set for every floor and keeps its sorted order. A component
        // whose floor id is not in "floordata" gets no row.
        for (int c = 1; c <= components->GetRowCount(); ++c) {
            if (components->GetAsInteger("floorid", c) != id) continue;
            row = out->InsertRow(0);
            out->SetAsString("xh", row, fmt::format("{}.{}", k, m));
            out->SetAsString("gjmc", row, components->GetAsString("comname", c));
            out->SetAsString("gjsl", row, components->GetAsString("volume", c));
            out->SetAsString("gjzz", row, components->GetAsString("zz", c));
            out->SetAsString("floorid", row, components->GetAsString("floorid", c));
            // The handles of all merged instances, joined by ";", so one row can lead back to
            // several drawn objects.
            out->SetAsString("handles", row, components->GetAsString("cadhandles", c));
            out->SetAsString("comname", row, components->GetAsString("comname", c));
            out->SetAsString("comtype", row, components->GetAsString("comtype", c));
            out->SetAsString("height", row, "20");
            levels.push_back(2);
            ++m;
        }
    }
    m_arrLevels = std::move(levels);
}
