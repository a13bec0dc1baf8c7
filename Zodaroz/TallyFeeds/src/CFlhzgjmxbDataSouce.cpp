#include "TallyFeeds/CFlhzgjmxbDataSouce.h"

#include "BarOrder.h"
#include "ProjectDb/ProjectTables.h"
#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "TallyFeeds/CMxGraphDataSource.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// What the two methods read differently.
struct AssortMethod {
    // The bar rows and the component rows, read where they are and never
    // changed.
    const NDataModelDataSet* bars;
    const NDataModelDataSet* components;
    // The class key of a component type, and its class name.
    std::function<int(int)> classOf;
    std::function<std::string(int)> className;
    // The field that ties a bar row to its component row; the component
    // rows are taken in "floorid", "comtype", this field order.
    const char* componentKey;
    // A component's count.
    std::function<double(const NDataModelDataSet&, int)> volume;
    // A bar row's weight, read from the field given by index.
    std::function<double(const NDataModelDataSet&, int field, int row)> weight;
};

// A component as the bar rows name it: class key, floor and component key
// text.
using ComponentKey = std::tuple<int, int, std::string>;

void FillAssort(NDataModelDataSet& floorComponent, NDataModelDataSet& assort, const AssortMethod& m)
{
    CGraphReportCommon* common = CGraphReportCommon::Instance();
    const NDataModelDataSet& bars = *m.bars;
    const NDataModelDataSet& comps = *m.components;
    // The component rows in order (equal keys in set order), as a sort of
    // the set would leave them, without copying or sorting the set
    // (BarOrder orders the rows of any set; these rows have no grade).
    qnreport::BarOrder order(comps, false);
    order.SortBy({qnreport::BarOrder::Field("floorid"), qnreport::BarOrder::Field("comtype"),
                  qnreport::BarOrder::Field(m.componentKey)});
    const std::vector<int>& comRows = order.Rows();
    const int comType = comps.GetFieldIndex("comtype");
    const int comFloor = comps.GetFieldIndex("floorid");
    // Groups: runs of component rows of one floor and class (positions in
    // comRows).
    struct Group {
        int classKey, floor;
        std::size_t first, last;
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < comRows.size(); ++i) {
        const int key = m.classOf(comps.GetAsInteger(comType, comRows[i]));
        const int floor = comps.GetAsInteger(comFloor, comRows[i]);
        if (groups.empty() || groups.back().classKey != key || groups.back().floor != floor)
            groups.push_back({key, floor, i, i});
        else
            groups.back().last = i;
    }

    const int comWeight = comps.GetFieldIndex("zz");
    for (const Group& g : groups) {
        double sum = 0;
        for (std::size_t i = g.first; i <= g.last; ++i) sum += qnreport::Num(comps.GetAsString(comWeight, comRows[i]));
        const int row = floorComponent.InsertRow(0);
        floorComponent.SetAsString("comtype", row, m.className(g.classKey));
        floorComponent.SetAsInteger("floorid", row, g.floor);
        floorComponent.SetAsInteger("comid", row, g.classKey);
        floorComponent.SetAsFloat("hj", row, sum);
    }
    qnreport::SortBy(floorComponent, {"floorid", "comid"});

    // Without component rows there is no grade list and no grade field.
    if (groups.empty()) {
        assort.AddField(CReportDataField::RowID, NFT_Integer, 0);
        return;
    }

    // One weight sum per component key of the component rows and grade;
    // component rows of one key share their sums.
    std::map<ComponentKey, std::size_t> slotOf;
    std::vector<std::size_t> slotAt(comRows.size(), 0);
    const int comKey = comps.GetFieldIndex(m.componentKey);
    for (const Group& g : groups)
        for (std::size_t i = g.first; i <= g.last; ++i) {
            const std::size_t next = slotOf.size();
            slotAt[i] = slotOf.emplace(ComponentKey{g.classKey, g.floor, comps.GetAsString(comKey, comRows[i])}, next)
                            .first->second;
        }

    // One pass over the bar rows. Each row's display grade (worked out once
    // per stored grade text) joins the grades, and its weight is added, in
    // row order, to the sum of its component and grade; a bar row whose
    // component row is missing is counted nowhere and takes nothing from the
    // components after it. The bars of one component mostly follow each
    // other: a component key is looked up once per run of it, and so is a
    // stored grade text.
    std::vector<std::string> shown;                        // display grades, first seen first
    std::unordered_map<std::string, std::size_t> shownOf;  // stored grade text -> index into shown
    std::unordered_map<std::string, std::size_t> shownAt;  // display grade -> index into shown
    std::vector<std::vector<double>> sums;                 // per display grade, per component key
    const int type = bars.GetFieldIndex("comtype");
    const int cc = bars.GetFieldIndex("cc");
    const int barKey = bars.GetFieldIndex(m.componentKey);
    const int stored = bars.GetFieldIndex("gjjb");
    const int weight = bars.GetFieldIndex("gjzz");
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    ComponentKey lastKey;
    std::string lastGrade;
    std::size_t slot = kNone;
    std::size_t grade = 0;
    for (int r = 1; r <= bars.GetRowCount(); ++r) {
        std::string text = bars.GetAsString(stored, r);
        if (r == 1 || text != lastGrade) {
            auto it = shownOf.find(text);
            if (it == shownOf.end()) {
                std::string name = common->GetGradeRankText(text);
                const auto added = shownAt.emplace(name, shown.size());
                if (added.second) {
                    shown.push_back(std::move(name));
                    sums.emplace_back(slotOf.size(), 0.0);
                }
                it = shownOf.emplace(text, added.first->second).first;
            }
            grade = it->second;
            lastGrade = std::move(text);
        }
        ComponentKey key{m.classOf(bars.GetAsInteger(type, r)), bars.GetAsInteger(cc, r), bars.GetAsString(barKey, r)};
        if (r == 1 || key != lastKey) {
            const auto it = slotOf.find(key);
            slot = it == slotOf.end() ? kNone : it->second;
            lastKey = std::move(key);
        }
        if (slot != kNone) sums[grade][slot] += m.weight(bars, weight, r);
    }

    // The grade list: the display grades in ascending order of their texts,
    // one field each (a second field where two grades show alike).
    std::vector<std::size_t> byText(shown.size());
    std::iota(byText.begin(), byText.end(), std::size_t{0});
    std::sort(byText.begin(), byText.end(), [&shown](std::size_t x, std::size_t y) { return shown[x] < shown[y]; });
    for (std::size_t g : byText) assort.AddRepeatedField(common->GetGradeShowName(shown[g]), NFT_Double, 0);
    assort.AddField(CReportDataField::RowID, NFT_Integer, 0);

    const int comName = comps.GetFieldIndex("comname");
    const int outName = assort.GetFieldIndex("comname");
    const int outFloor = assort.GetFieldIndex("floorid");
    const int outClass = assort.GetFieldIndex("comid");
    const int outVolume = assort.GetFieldIndex("volume");
    for (const Group& g : groups)
        for (std::size_t i = g.first; i <= g.last; ++i) {
            const int r = comRows[i];
            const int row = assort.InsertRow(0);
            assort.SetAsString(outName, row, comps.GetAsString(comName, r));
            assort.SetAsInteger(outFloor, row, g.floor);
            assort.SetAsInteger(outClass, row, g.classKey);
            assort.SetAsFloat(outVolume, row, m.volume(comps, r));
            for (std::size_t k = 0; k < byText.size(); ++k)
                assort.SetAsFloat(4 + static_cast<int>(k), row, sums[byText[k]][slotAt[i]]);
        }
    qnreport::SortBy(assort, {"floorid", "comid", "comname"});
}

}  // namespace

CFlhzgjmxbDataSouce::CFlhzgjmxbDataSouce()
{
    m_strReportName = "分类汇总构件明细表(构件法)";
}

void CFlhzgjmxbDataSouce::CreateDataSets()
{
    NDataModelDataSet* floor = AddDataSet("floor", CGrahpProvideDataSet::Instance()->GetFloorSet()->Clone());
    qnreport::SortBy(*floor, {"showid"});
    AddDataSet("floor_component", qnreport::NewSet({{"floorid", NFT_Integer},
                                                    {"comid", NFT_Integer},
                                                    {"comtype", NFT_Text},
                                                    {"hj", NFT_Double},
                                                    {CReportDataField::RowID, NFT_Integer}}));
    AddDataSet("assort", qnreport::NewSet({{"floorid", NFT_Integer},
                                           {"comid", NFT_Integer},
                                           {"comname", NFT_Text},
                                           {"volume", NFT_Double}}));
}

void CFlhzgjmxbDataSouce::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    CGrahpProvideDataSet* p = CGrahpProvideDataSet::Instance();
    CGraphReportCommon* common = CGraphReportCommon::Instance();
    // The bar rows are read where they are: their classes and display grades
    // are worked out on reading.
    const NDataModelDataSet* bars = p->GetComponentSteelSet();
    FillAssort(*GetDataSet("floor_component"), *GetDataSet("assort"),
               {bars, p->GetComponentSet(), [](int type) { return type / 10; },
                [common](int code) { return common->GetAssortName(code); }, "comid",
                [](const NDataModelDataSet& s, int r) { return qnreport::Num(s.GetAsString("volume", r)); },
                [](const NDataModelDataSet& s, int f, int r) { return s.GetAsFloat(f, r); }});
    for (const char* name : {"floor", "floor_component", "assort"}) qnreport::Number(*GetDataSet(name));
}

CFlhzgjmxbDataSource_tx::CFlhzgjmxbDataSource_tx()
{
    m_strReportName = "分类汇总构件明细表(图形法)";
}

void CFlhzgjmxbDataSource_tx::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    CGraphReportCommon* common = CGraphReportCommon::Instance();
    CMxGraphDataSource_tx* list = CMxGraphDataSource_tx::Instance();
    NDataModelDataSet* calresult = list->FindDataSet("calresult");
    NDataModelDataSet* components = list->FindDataSet("Components");
    // A detail list that could not be built fails this summary too (built
    // again on the next request, not kept empty).
    if (!calresult || !components) throw std::runtime_error("the graphics-method detail list is not built");
    // Both sets are only read: the detail list keeps its own order.
    FillAssort(*GetDataSet("floor_component"), *GetDataSet("assort"),
               {calresult, components, [](int type) { return type; },
                [common](int type) { return common->GetComTypeName(type); }, "com_linkid",
                [](const NDataModelDataSet& s, int r) { return static_cast<double>(s.GetAsInteger("volume", r)); },
                [](const NDataModelDataSet& s, int f, int r) { return qnreport::Num(s.GetAsString(f, r)); }});
    for (const char* name : {"floor", "floor_component", "assort"}) qnreport::Number(*GetDataSet(name));
}
