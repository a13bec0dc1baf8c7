/*
 * Loads the calculation results of three methods (component, graphics, custom) and derives from
 * them the component and bar sets that reports read, all cached in one shared instance.
 * SetFloorComType stores the filters and has to come before the first getter, because an item once
 * built is kept until ReleaseAll or Release. Each getter goes through Item, which runs a builder
 * on first request; builders call other getters, so a bar set pulls in its result table by itself.
 * Rows travel from a cursor through ReadRows into a result table, and from there through
 * BuildComponentSet or AppendBars into the derived sets.
 */
#include "TallyFeeds/CGrahpProvideDataSet.h"

#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/RebarTables.h"
#include "SheetFeed/CManageDataSource.h"
#include "TallyFeeds/CSteel_Common.h"
#include "ReportSets.h"
#include "ToolChest/QnMfcFun.h"


#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

CGrahpProvideDataSet* CGrahpProvideDataSet::s_instance = nullptr;

namespace {

// When set, it supplies the cursors of all three methods in place of the project database.
// ReadRows takes over and deletes the cursor it returns.
CGrahpProvideDataSet::CursorOpener g_opener;

// A project without a result table of the method has no results of it; a
// table that is there but cannot be read fails the build, so the report says
// so instead of showing no bars.
template <class Access>
CQNSQLTableCtrl* OpenResults(const std::string& floors, const std::string& types)
{
    const Access access;
    CQNSQLTableCtrl* cursor = nullptr;
    // A cursor that was handed out is passed on even if the call reported failure. The caller owns
    // it.
    if (access.GetTableCtrl(floors, types, cursor) || cursor) return cursor;
    CConnect_sqlite* connect = access.GetConnect();
    if (connect && connect->HasTable(access.GetTableName()))
        throw std::runtime_error("the result table " + access.GetTableName() + " cannot be read");
    return nullptr;
}

// Method 0 is the component method, 1 the graphics method, and any other number falls to the
// custom one.
CQNSQLTableCtrl* OpenCursor(int method, const std::string& floors, const std::string& types)
{
    if (g_opener) return g_opener(method, floors, types);
    if (method == 0) return OpenResults<CAccessProject_ComponentResultTable>(floors, types);
    if (method == 1) return OpenResults<CAccessProject_GraphicsResultTable>(floors, types);
    return OpenResults<CAccessProject_CustomSteelResultTable>(floors, types);
}

// The shortest fixed-point text that reads back as the value: rounding it
// to six decimals first would round the display text twice.
std::string Fixed(double v)
{
    // A double in shortest fixed notation stays below 400 characters, both for the largest values
    // (309 digits) and for the tiniest, so the buffer cannot run out and the error code needs no
    // test.
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string Cut(double v, const char* unit)
{
    return CManageDataSource::Instance()->CutZero(Fixed(v), unit);
}

std::string Dec3(double v)
{
    return QnMfc::Fun::DoubleToString(v, 3);
}

}  // namespace

// The opener lives outside the instance and so survives Release. Setting an empty one brings back
// the database.
void CGrahpProvideDataSet::SetCursorOpener(CursorOpener opener)
{
    g_opener = std::move(opener);
}

CGrahpProvideDataSet* CGrahpProvideDataSet::Instance()
{
    if (!s_instance) s_instance = new CGrahpProvideDataSet();
    return s_instance;
}

// Deletes the instance together with everything it cached, so pointers from earlier getters become
// invalid. The next Instance call starts without filters, and SetFloorComType is needed again.
void CGrahpProvideDataSet::Release()
{
    delete s_instance;
    s_instance = nullptr;
}

CGrahpProvideDataSet::CGrahpProvideDataSet() = default;

CGrahpProvideDataSet::~CGrahpProvideDataSet()
{
    ReleaseAll();
}

// Makes the comma list for the cursor filters; no ids give an empty text. The ids are written as
// signed numbers, so 1, 2 and 4294967295 become "1,2,-1".
std::string CGrahpProvideDataSet::JoinIds(const std::vector<unsigned>& ids)
{
    std::string out;
    for (unsigned id : ids) {
        if (!out.empty()) out += ",";
        out += std::to_string(static_cast<int>(id));
    }
    return out;
}

// An empty type list switches its method off: the result table is still created with its columns
// but gets no rows. An empty floor list, in contrast, lets BuildFloorSet keep every floor. Items
// already built are not touched and keep the filters they were built with.
void CGrahpProvideDataSet::SetFloorComType(const std::vector<unsigned>& floors, const std::vector<unsigned>& comTypes,
                                           const std::vector<unsigned>& graphTypes,
                                           const std::vector<unsigned>& parmTypes)
{
    m_arrFloors = floors;
    m_arrComTypes = comTypes;
    m_arrGraphTypes = graphTypes;
    m_arrParmTypes = parmTypes;
    m_bComponent = comTypes.empty() ? 0 : 1;
    m_bGraphics = graphTypes.empty() ? 0 : 1;
    m_bCustom = parmTypes.empty() ? 0 : 1;
}

// Returns the cached item, building it first when the slot is empty. The builder has to assign the
// slot itself, and does so before filling it, so that an exception on the way leaves the partial
// item where it can be deleted here. Other items that the builder requested and that were
// completed stay cached.
template <class T, class Build>
T* CGrahpProvideDataSet::Item(T*& slot, Build build)
{
    if (!slot) {
        try {
            build();
        } catch (...) {
            // A half-built item is not kept: the next request builds it anew.
            delete slot;
            slot = nullptr;
            throw;
        }
    }
    return slot;
}

// Invalidates every set and table handed out so far; later getters build them again with the
// filters then in force. The pointers are cleared because the destructor runs this too, possibly
// after an earlier call.
void CGrahpProvideDataSet::ReleaseAll()
{
    auto drop = [](auto*& p) {
        delete p;
        p = nullptr;
    };
    drop(m_pCustomComponentSet);
    drop(m_pCustomSteelResult);
    drop(m_pCustomSteelSet);
    drop(m_pComponentSet_Zhu);
    drop(m_pComponentSet);
    drop(m_pComponentResult);
    drop(m_pGraphicsResult);
    drop(m_pFloorSet);
    drop(m_pGraphicsSteelSet);
    drop(m_pComponentSteelSet);
    drop(m_pComponentSteelSet_Zhu);
    drop(m_pAllSteelSet);
    drop(m_pSteelSet_Zhuan);
    drop(m_pSteelSet_Qtjj);
    drop(m_pComponentResult_All);
    drop(m_pGraphicsResult_Text);
}

// --- layouts ------------------------------------------------------------------------

NDataModelDataSet* NewComponentSet()
{
    // The caller owns the new set. Volume and the weights are text columns because
    // BuildComponentSet stores them already formatted for display.
    auto* set = new NDataModelDataSet();
    static const QnFieldDef fields[] = {
        {"id", NFT_Integer},     {"comid", NFT_Integer},  {"comname", NFT_Text}, {"floorid", NFT_Integer},
        {"folderid", NFT_Integer}, {"comtype", NFT_Integer}, {"volume", NFT_Text}, {"zz", NFT_Text},
        {"dz", NFT_Text},        {"showid", NFT_Integer}, {"jtgs", NFT_Integer}, {CReportDataField::RowID, NFT_Integer},
        {"sort_comtype", NFT_Integer}};
    QnAddFields(*set, fields);
    return set;
}

NDataModelDataSet* NewSteelSet()
{
    auto* set = new NDataModelDataSet();
    // Several values appear twice: zj, zcd1 and gjzz1 hold display text with three decimals, while
    // sortzj, zcd and gjzz hold the unrounded numbers for sorting and summing. As text, "10" would
    // sort before "8".
    static const QnFieldDef fields[] = {
        {"id", NFT_Integer},      {"comid", NFT_Integer},     {"floorid", NFT_Integer},
        {"comname", NFT_Text},    {"comtype", NFT_Integer},   {"folderid", NFT_Integer},
        {"showid", NFT_Integer},  {"gjlb", NFT_Text},         {"gjjb", NFT_Text},
        {"gjjb1", NFT_Text},      {"zj", NFT_Text},           {"jt", NFT_Integer},
        {"jtparms", NFT_Text},    {CProject_GraphicsResultTable::CFieldInfo::jtdrawbuffer, NFT_Text, true},
        {"jsgs", NFT_Text},       {"gs", NFT_Integer},        {"zgs", NFT_Text},
        {"cd", NFT_Text},         {"zcd1", NFT_Text},         {"gjzz1", NFT_Text},
        {"cc", NFT_Integer},      {"gjlb1", NFT_Text},        {"jtgs", NFT_Integer},
        {"djxs", NFT_Integer},    {"zcd", NFT_Double},        {"gjzz", NFT_Double},
        {"sortzj", NFT_Double},   {"sort_comtype", NFT_Integer}, {CReportDataField::RowID, NFT_Integer}};
    QnAddFields(*set, fields);
    return set;
}

// --- floors -------------------------------------------------------------------------

void CGrahpProvideDataSet::BuildFloorSet()
{
    using F = CProject_FloorTable::CFieldInfo;
    m_pFloorSet = new CProject_FloorTable();
    m_pFloorSet->InitFieldStr();
    m_pFloorSet->AddField(CReportDataField::RowID, NFT_Integer);
    std::unique_ptr<CSQLDataSet> floors(CProjectFloorOpr::GetSortDataSet());
    // Without a floor list the set stays empty but keeps its columns.
    if (floors) {
        // Columns are copied by position, not by name, so both tables have to list their fields in
        // the same order. The smaller count keeps the index valid in both; RowID, added at the end
        // here, is filled below.
        const int fields = std::min(floors->GetFieldCount(), m_pFloorSet->GetFieldCount());
        for (int r = 1; r <= floors->GetRowCount(); ++r) {
            const unsigned id = static_cast<unsigned>(floors->GetAsInteger(F::id, r));
            if (!m_arrFloors.empty() && std::find(m_arrFloors.begin(), m_arrFloors.end(), id) == m_arrFloors.end())
                continue;
            const int row = m_pFloorSet->InsertRow(0);
            for (int f = 0; f < fields; ++f) m_pFloorSet->SetAsString(f, row, floors->GetAsString(f, r));
        }
    }
    for (int k = 1; k <= m_pFloorSet->GetRowCount(); ++k) {
        // The suffix is added in place, which is right only because a build runs once per new
        // table; a second pass would append it twice.
        m_pFloorSet->SetAsString(F::lcmc, k, m_pFloorSet->GetAsString(F::lcmc, k) + "层");
        m_pFloorSet->SetAsInteger(CReportDataField::RowID, k, k);
    }
}

// The table is shared, so it is sorted by id on every call, whatever order an earlier user left it
// in.
CProject_FloorTable* CGrahpProvideDataSet::GetFloorSet()
{
    Item(m_pFloorSet, [this] { BuildFloorSet(); });
    m_pFloorSet->ResetSortField();
    m_pFloorSet->AddSortField("id", 1);
    m_pFloorSet->Sort();
    return m_pFloorSet;
}

// --- result tables ------------------------------------------------------------------

namespace {

// Copies the cursor's rows into the table: each column the table has, as
// text (a blob column as bytes when `blobs`), then the added columns from the
// component record, fetched once per run of rows of one component.
template <class Table, class Record, class Write>
void ReadRows(Table& table, CQNSQLTableCtrl* raw, bool blobs, Record record, Write write)
{
    // Owning the cursor from here on frees it on every way out, also when a read throws. A null
    // cursor means no results, and the table stays empty.
    std::unique_ptr<CQNSQLTableCtrl> cursor(raw);
    if (!cursor) return;
    const int columns = cursor->GetColumnCount();
    // -1 stands for no component: leading rows whose id cannot be read match it and take the blank
    // record without a lookup.
    int lastId = -1;
    decltype(record(0)) component{};
    while (cursor->TableNextRow()) {
        int comid = -1;
        cursor->GetAsInterger(Table::CFieldInfo::comid, comid);
        // Only a change of id triggers a lookup, so the ids 7, 7, 9, 7 cost three. Rows need not
        // be ordered for a correct result, just for fewer lookups.
        if (comid != lastId) {
            component = record(comid);
            lastId = comid;
        }
        const int row = table.InsertRow(0);
        for (int i = 0; i < columns; ++i) {
            std::string name;
            cursor->GetFieldName(i, name);
            const int col = table.GetColNum(name);
            // The cursor may deliver more columns than the table has; the extra ones are skipped.
            if (col < 0) continue;
            const NDataField* field = table.GetField(col);
            // Without `blobs` such a column is read as text like any other, so the drawing bytes
            // are not to be relied on in that table.
            if (blobs && field->IsUpdateAsBlobFiled()) {
                const unsigned char* data = nullptr;
                int length = 0;
                cursor->GetAsBlob(name, data, length);
                table.SetBlob(col, row, data, length);
            } else {
                std::string text;
                if (cursor->GetAsString(i, text)) table.SetAsString(col, row, text);
            }
        }
        // Runs after the column copy, so the component's values win over cursor columns of the
        // same name.
        write(table, row, component);
    }
}

// Drops the rows without weight (|zz| < 1e-8), and those whose weight or
// length is no number ("nan", "inf"), and maps the types `map` says.
template <class Map>
void DropEmptyRows(NDataModelDataSet& table, Map map)
{
    // Rows go before types are mapped, so the mapping loop only visits rows that stay. A negative
    // weight beyond the threshold is kept: -0.5 stays, 1e-9 goes.
    table.DeleteRowsIf([&](int row) {
        const double zz = table.GetAsFloat("zz", row);
        return (zz > -1e-8 && zz < 1e-8) || !std::isfinite(zz) || !std::isfinite(table.GetAsFloat("cd", row));
    });
    for (int row = table.GetRowCount(); row >= 1; --row) {
        const int type = table.GetAsInteger("comtype", row);
        const int mapped = map(type);
        if (mapped != type) table.SetAsInteger("comtype", row, mapped);
    }
}

}  // namespace

// The slot is filled first so that Item can delete the table if reading fails. With the method
// switched off, the result is a table with all columns and no rows, which callers can loop over as
// usual.
void CGrahpProvideDataSet::LoadComponentResultTable(CProject_ComponentResultTable*& slot, bool byType)
{
    slot = new CProject_ComponentResultTable();
    CProject_ComponentResultTable& table = *slot;
    table.InitFieldStr();
    table.AddField("comname", NFT_Text);
    table.AddField("folderid", NFT_Integer);
    table.AddField("comtype", NFT_Integer);
    table.AddField("showid", NFT_Integer);
    table.AddField("volume", NFT_Double);
    if (!m_bComponent) return;
    // Every table follows the chosen floors. The whole-project table of the
    // piles ignores the type list: the filter dialog offers only the drawn
    // component types, never the component method's pile types.
    CQNSQLTableCtrl* cursor = OpenCursor(0, JoinIds(m_arrFloors), byType ? JoinIds(m_arrComTypes) : std::string());
    ReadRows(
        table, cursor, false, [](int id) { return CSteel_Common::Instance()->GetSteelComponent(id); },
        [](NDataModelDataSet& t, int row, const CGjComponent& c) {
            t.SetAsString("comname", row, c.comname);
            t.SetAsInteger("folderid", row, c.folderid);
            t.SetAsInteger("comtype", row, c.comtype);
            t.SetAsInteger("showid", row, c.showid);
            t.SetAsFloat("volume", row, c.sumvolume);
        });
    // The component method files the types 130-139 under the foundation beams.
    DropEmptyRows(table, [](int type) { return type / 10 == 13 ? 599 : type; });
}

// Builds both versions of the graphics results, which differ in whether blob columns are read as
// bytes. The bar set that carries drawings needs `blobs`; the sets for special types do without.
void CGrahpProvideDataSet::LoadGraphicsResultTable(CProject_GraphicsResultTable*& slot, bool blobs)
{
    slot = new CProject_GraphicsResultTable();
    CProject_GraphicsResultTable& table = *slot;
    table.InitFieldStr();
    table.AddField("comname", NFT_Text);
    table.AddField("comtype", NFT_Integer);
    table.AddField("showid", NFT_Integer);
    table.AddField("volume", NFT_Integer);
    if (!m_bGraphics) return;
    ReadRows(
        table, OpenCursor(1, JoinIds(m_arrFloors), JoinIds(m_arrGraphTypes)), blobs,
        [](int id) { return CSteel_Common::Instance()->GetGraphicsComponent(id); },
        [](NDataModelDataSet& t, int row, const CGraphComponent& c) {
            t.SetAsString("comname", row, c.comname);
            t.SetAsInteger("comtype", row, c.comtype);
            t.SetAsInteger("showid", row, c.showid);
            t.SetAsInteger("volume", row, c.volume);
        });
    // The graphics method files the type 104 under the foundation beams.
    DropEmptyRows(table, [](int type) { return type == 104 ? 599 : type; });
}

// Unlike the other two loaders, this one neither drops rows without weight nor maps component
// types.
void CGrahpProvideDataSet::LoadCustomSteelResultTable()
{
    m_pCustomSteelResult = new CProject_CustomSteelResultTable();
    CProject_CustomSteelResultTable& table = *m_pCustomSteelResult;
    table.InitFieldStr();
    table.AddField("comtype", NFT_Integer);
    table.AddField("comname", NFT_Text);
    table.AddField("volume", NFT_Integer);
    if (!m_bCustom) return;
    ReadRows(
        table, OpenCursor(2, JoinIds(m_arrFloors), JoinIds(m_arrParmTypes)), false,
        [](int id) { return CSteel_Common::Instance()->GetCustomComponent(id); },
        [](NDataModelDataSet& t, int row, const CParmComponent& c) {
            t.SetAsInteger("comtype", row, c.comtype);
            t.SetAsString("comname", row, c.comname);
            t.SetAsInteger("volume", row, c.sumvolume);
        });
}

CProject_ComponentResultTable* CGrahpProvideDataSet::GetComponentResultTable()
{
    return Item(m_pComponentResult, [this] { LoadComponentResultTable(m_pComponentResult, true); });
}

// Kept in a slot of its own, because its rows are not limited to the chosen component types and
// must not mix with the filtered table.
CProject_ComponentResultTable* CGrahpProvideDataSet::GetComponentResultTable_All()
{
    return Item(m_pComponentResult_All, [this] { LoadComponentResultTable(m_pComponentResult_All, false); });
}

CProject_GraphicsResultTable* CGrahpProvideDataSet::GetGraphicsResultTable()
{
    return Item(m_pGraphicsResult, [this] { LoadGraphicsResultTable(m_pGraphicsResult, true); });
}

CProject_GraphicsResultTable* CGrahpProvideDataSet::GetGraphicsResultTable_Text()
{
    return Item(m_pGraphicsResult_Text, [this] { LoadGraphicsResultTable(m_pGraphicsResult_Text, false); });
}

CProject_CustomSteelResultTable* CGrahpProvideDataSet::GetCustomSteelResultTable()
{
    return Item(m_pCustomSteelResult, [this] { LoadCustomSteelResultTable(); });
}

// --- per-component sets -------------------------------------------------------------

void CGrahpProvideDataSet::BuildComponentSet(NDataModelDataSet*& slot, NDataModelDataSet* table, const char* floorKey,
                                             bool component)
{
    slot = NewComponentSet();
    NDataModelDataSet& set = *slot;
    // The cached result table itself is sorted, not a copy, so bar sets built from it afterwards
    // take their rows in this order. Floor and component come first because the loop below finds
    // its groups as runs of neighbours.
    table->ResetSortField();
    table->AddSortField(floorKey, 1);
    table->AddSortField("comid", 1);
    table->AddSortField("index", 1);
    table->Sort();
    const int n = table->GetRowCount();
    // Each round handles one run from s to e and then jumps behind it. Components 7, 7, 7, 9 on
    // one floor give the runs 1-3 and 4-4. The same component on two floors gives two rows.
    for (int s = 1; s <= n;) {
        const int comid = table->GetAsInteger("comid", s);
        const int floor = table->GetAsInteger(floorKey, s);
        int e = s;
        while (e + 1 <= n && table->GetAsInteger("comid", e + 1) == comid &&
               table->GetAsInteger(floorKey, e + 1) == floor)
            ++e;
        const int comtype = table->GetAsInteger("comtype", s);
        // The volume comes from the component record and was written alike to each row of the
        // component, so the first row of the run is enough. The custom method counts each
        // component once.
        const double count = component ? table->GetAsFloat("volume", s) : 1.0;
        const int row = set.InsertRow(0);
        set.SetAsInteger("id", row, row);
        set.SetAsInteger("comid", row, comid);
        set.SetAsInteger("floorid", row, floor);
        set.SetAsString("comname", row, table->GetAsString("comname", s));
        set.SetAsInteger("comtype", row, comtype);
        set.SetAsString("volume", row, component ? Cut(count, "m") : std::string("1"));
        set.SetAsString("showid", row, table->GetAsString("showid", s));
        set.SetAsString("folderid", row, table->GetAsString("folderid", s));
        // Only the component method fills this sort key; custom sets leave it unset.
        if (component) set.SetAsInteger("sort_comtype", row, CSteel_Common::GetComponentSortComType(comtype));
        double weight = 0;
        std::int64_t joints = 0;
        for (int r = s; r <= e; ++r) {
            const int ccamount = table->GetAsInteger("ccamount", r);
            // The weight of one component is summed here and multiplied by the count afterwards.
            // Lines of 2.5 and 1.5 with a ccamount of 2 give dz = 8, and a volume of 3 then gives
            // zz = 24.
            weight += table->GetAsFloat("zz", r) * ccamount;
            // The first factor is widened before multiplying, so the whole product is formed in 64
            // bits. With jtgs 2, gs 10, volume 3 and ccamount 2 the line adds 120.
            joints += static_cast<std::int64_t>(table->GetAsInteger("jtgs", r)) * table->GetAsInteger("gs", r) *
                      table->GetAsInteger("volume", r) * ccamount;
        }
        set.SetAsString("dz", row, Cut(weight, "kg"));
        set.SetAsString("zz", row, Cut(weight * count, "kg"));
        // The joint count column is 32 bits wide: a larger count is held at its bound.
        set.SetAsInteger("jtgs", row, qnreport::IntCell(joints));
        s = e + 1;
    }
}

// Groups by "cc", so the floorid column of this set holds the cc value of the results. The set is
// put back into floor and component order on every call.
NDataModelDataSet* CGrahpProvideDataSet::GetComponentSet()
{
    Item(m_pComponentSet, [this] { BuildComponentSet(m_pComponentSet, GetComponentResultTable(), "cc", true); });
    m_pComponentSet->ResetSortField();
    m_pComponentSet->AddSortField("floorid", 1);
    m_pComponentSet->AddSortField("comid", 1);
    m_pComponentSet->Sort();
    return m_pComponentSet;
}

// Same content as GetComponentSet but grouped by the results' own floorid. It is not sorted again
// on later calls, so a caller that reorders it changes it for the others.
NDataModelDataSet* CGrahpProvideDataSet::GetComponentSet_Zhu()
{
    return Item(m_pComponentSet_Zhu,
                [this] { BuildComponentSet(m_pComponentSet_Zhu, GetComponentResultTable(), "floorid", true); });
}

// Here the volume is "1" and the total weight equals the unit weight, since the custom method has
// no component count.
NDataModelDataSet* CGrahpProvideDataSet::GetCustomComponentSet()
{
    return Item(m_pCustomComponentSet,
                [this] { BuildComponentSet(m_pCustomComponentSet, GetCustomSteelResultTable(), "cc", false); });
}

// --- per-bar sets -------------------------------------------------------------------

namespace {

// kComponent and kComponentZhu multiply by the component count and differ only in the source of
// the "cc" column. kGraphics adds the sort type and the drawing, which kGraphicsPlain leaves out.
// kCustom fills folderid and showid with a fixed 1.
enum BarMode { kComponent, kComponentZhu, kGraphics, kCustom, kGraphicsPlain };

// Appends the bar row of result row r. The component method multiplies by
// the component count ("volume"); the other methods count each line once.
void AppendBar(NDataModelDataSet& set, const NDataModelDataSet& t, int r, BarMode mode)
{
    const bool counted = mode == kComponent || mode == kComponentZhu;
    const int gs = t.GetAsInteger("gs", r);
    const int ccamount = t.GetAsInteger("ccamount", r);
    const double cd = t.GetAsFloat("cd", r);
    const double zz = t.GetAsFloat("zz", r);
    const double zj = t.GetAsFloat("zj", r);
    std::string zgs;
    double bars = 0, weight = 0;
    if (counted) {
        const double c = t.GetAsFloat("volume", r);
        bars = gs * c * ccamount;
        // The weight is not multiplied by gs, unlike the bar count: zz has to cover all gs bars of
        // the line already.
        weight = zz * c * ccamount;
        zgs = Dec3(bars);
    } else {
        // Counted in 64 bits: the product of two 32-bit counts may not fit in one.
        const long long n = static_cast<long long>(gs) * ccamount;
        bars = static_cast<double>(n);
        weight = zz * ccamount;
        zgs = std::to_string(n);
    }
    // A line with gs 4 and ccamount 3 has 12 bars; at a cd of 2500 this gives 2500 * 12 / 1000 =
    // 30.
    const double length = cd * bars / 1000;
    const int row = set.InsertRow(0);
    set.SetAsString("id", row, t.GetAsString("id", r));
    set.SetAsString("comid", row, t.GetAsString("comid", r));
    set.SetAsString("comname", row, t.GetAsString("comname", r));
    if (counted)
        set.SetAsString("folderid", row, t.GetAsString("folderid", r));
    else if (mode == kCustom)
        set.SetAsInteger("folderid", row, 1);
    set.SetAsString("comtype", row, t.GetAsString("comtype", r));
    if (mode == kCustom)
        set.SetAsInteger("showid", row, 1);
    else
        set.SetAsString("showid", row, t.GetAsString("showid", r));
    const std::string grade = t.GetAsString("gjjb", r);
    set.SetAsString("gjlb", row, t.GetAsString("gjlb", r));
    set.SetAsString("gjjb1", row, grade);
    // From here on gjjb is the grade joined with the gjlx text, while gjjb1 keeps the bare grade.
    // Code that groups by gjjb therefore separates both at once.
    set.SetAsString("gjjb", row, grade + t.GetAsString("gjlx", r));
    set.SetAsString("zj", row, Dec3(zj));
    set.SetAsString("jt", row, t.GetAsString("jt", r));
    set.SetAsString("jtparms", row, t.GetAsString("jtparms", r));
    set.SetAsString("jsgs", row, t.GetAsString("jsgs", r));
    set.SetAsInteger("gs", row, gs);
    set.SetAsString("zgs", row, zgs);
    set.SetAsString("cd", row, Dec3(cd));
    set.SetAsString("zcd1", row, Dec3(length));
    set.SetAsString("gjzz1", row, Dec3(weight));
    // The Zhu variant puts the floorid into "cc", which matches the grouping of
    // GetComponentSet_Zhu.
    set.SetAsInteger("cc", row, t.GetAsInteger(mode == kComponentZhu ? "floorid" : "cc", r));
    set.SetAsString("gjlb1", row, "");
    set.SetAsInteger("jtgs", row, t.GetAsInteger(CProject_GraphicsResultTable::CFieldInfo::jtgs, r));
    set.SetAsInteger("djxs", row, t.GetAsInteger("djxs", r));
    set.SetAsFloat("sortzj", row, zj);
    set.SetAsString("floorid", row, t.GetAsString("floorid", r));
    set.SetAsFloat("zcd", row, length);
    set.SetAsFloat("gjzz", row, weight);
    // Only this mode reads the table loaded with blobs, so only here can a drawing be copied. A
    // row without one leaves the cell unset.
    if (mode == kGraphics) {
        const int type = t.GetAsInteger("comtype", r);
        set.SetAsInteger("sort_comtype", row, CSteel_Common::GetSortComType(type));
        const char* buffer = CProject_GraphicsResultTable::CFieldInfo::jtdrawbuffer;
        const unsigned char* data = nullptr;
        const int length = t.GetBlob(buffer, r, data);
        if (length > 0) set.SetBlob(buffer, row, data, length);
    }
}

// A bar set of the rows of `t` that `take` accepts.
template <class Take>
void AppendBars(NDataModelDataSet& set, const NDataModelDataSet& t, BarMode mode, Take take)
{
    // The filter sees the type after the mapping done on loading. A graphics row filed as 104
    // arrives as 599, so a test for 104 would find nothing.
    for (int r = 1; r <= t.GetRowCount(); ++r)
        if (take(t.GetAsInteger("comtype", r))) AppendBar(set, t, r, mode);
}

bool Any(int)
{
    return true;
}

}  // namespace

NDataModelDataSet* CGrahpProvideDataSet::GetComponentSteelSet()
{
    return Item(m_pComponentSteelSet, [this] {
        // The slot is set before the result table is requested, so Item cleans up the empty set if
        // loading that table throws. The other bar set getters follow the same order.
        m_pComponentSteelSet = NewSteelSet();
        AppendBars(*m_pComponentSteelSet, *GetComponentResultTable(), kComponent, Any);
    });
}

NDataModelDataSet* CGrahpProvideDataSet::GetComponentSteelSet_Zhu()
{
    return Item(m_pComponentSteelSet_Zhu, [this] {
        m_pComponentSteelSet_Zhu = NewSteelSet();
        AppendBars(*m_pComponentSteelSet_Zhu, *GetComponentResultTable(), kComponentZhu, Any);
    });
}

NDataModelDataSet* CGrahpProvideDataSet::GetGraphicsSteelSet()
{
    return Item(m_pGraphicsSteelSet, [this] {
        m_pGraphicsSteelSet = NewSteelSet();
        // Takes the table with blobs, since the merging of drawn shapes compares the drawing bytes
        // carried by this set.
        AppendBars(*m_pGraphicsSteelSet, *GetGraphicsResultTable(), kGraphics, Any);
    });
}

NDataModelDataSet* CGrahpProvideDataSet::GetCustomSteelSet()
{
    return Item(m_pCustomSteelSet, [this] {
        m_pCustomSteelSet = NewSteelSet();
        AppendBars(*m_pCustomSteelSet, *GetCustomSteelResultTable(), kCustom, Any);
    });
}

// Draws on two sources: five types from the component results, read without the type filter, and
// two from the graphics results. The latter come from a table limited to the chosen graphics
// types, so 505 and 506 appear only if they were chosen.
void CGrahpProvideDataSet::BuildSteelSet_Zhuan()
{
    m_pSteelSet_Zhuan = NewSteelSet();
    AppendBars(*m_pSteelSet_Zhuan, *GetComponentResultTable_All(), kComponent, [](int type) {
        return type == 540 || type == 541 || type == 542 || type == 551 || type == 552;
    });
    AppendBars(*m_pSteelSet_Zhuan, *GetGraphicsResultTable_Text(), kGraphicsPlain,
               [](int type) { return type == 505 || type == 506; });
}

// Type 312 is likewise found only if it is among the chosen graphics types.
void CGrahpProvideDataSet::BuildSteelSet_Qtjj()
{
    m_pSteelSet_Qtjj = NewSteelSet();
    AppendBars(*m_pSteelSet_Qtjj, *GetGraphicsResultTable_Text(), kGraphicsPlain, [](int type) { return type == 312; });
}

NDataModelDataSet* CGrahpProvideDataSet::GetSteelSet_Zhuan()
{
    return Item(m_pSteelSet_Zhuan, [this] { BuildSteelSet_Zhuan(); });
}

NDataModelDataSet* CGrahpProvideDataSet::GetSteelSet_Qtjj()
{
    return Item(m_pSteelSet_Qtjj, [this] { BuildSteelSet_Qtjj(); });
}

void CGrahpProvideDataSet::BuildAllSteelSet()
{
    m_pAllSteelSet = NewSteelSet();
    // All three sources are requested before any row is copied. If one fails, the exception drops
    // this set, while the sources already built stay cached for the next try.
    NDataModelDataSet* graphics = GetGraphicsSteelSet();
    NDataModelDataSet* component = GetComponentSteelSet();
    NDataModelDataSet* custom = GetCustomSteelSet();
    // The three sets share the layout of NewSteelSet. Graphics rows come first, then component,
    // then custom rows.
    CQnSpecialDataSetOpr::RowsCopy(*m_pAllSteelSet, *graphics);
    CQnSpecialDataSetOpr::RowsCopy(*m_pAllSteelSet, *component);
    CQnSpecialDataSetOpr::RowsCopy(*m_pAllSteelSet, *custom);
}

// The set is shared and owned by this instance. A user that needs another order sorts a clone, as
// the shape statistics do.
NDataModelDataSet* CGrahpProvideDataSet::GetAllSteelSet()
{
    return Item(m_pAllSteelSet, [this] { BuildAllSteelSet(); });
}
