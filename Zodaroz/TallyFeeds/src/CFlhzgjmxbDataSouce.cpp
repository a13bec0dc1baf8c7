#include "TallyFeeds/CFlhzgjmxbDataSouce.h"

#include "ProjectDb/ProjectTables.h"
#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "TallyFeeds/CMxGraphDataSource.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace {

// What the two methods read differently.
struct AssortMethod {
    // The bar rows (a copy the fill owns) and the component rows (a copy).
    NDataModelDataSet* bars;
    NDataModelDataSet* components;
    // The class key of a component type, and its class name.
    std::function<int(int)> classOf;
    std::function<std::string(int)> className;
    // The field that ties a bar row to its component row.
    const char* componentKey;
    // A component's count.
    std::function<double(const NDataModelDataSet&, int)> volume;
    // A bar row's weight.
    std::function<double(const NDataModelDataSet&, int)> weight;
};

void FillAssort(NDataModelDataSet& floorComponent, NDataModelDataSet& assort, const AssortMethod& m)
{
    CGraphReportCommon* common = CGraphReportCommon::Instance();
    NDataModelDataSet& bars = *m.bars;
    NDataModelDataSet& comps = *m.components;
    // Groups: runs of component rows of one floor and class.
    struct Group {
        int classKey, floor, first, last;
    };
    std::vector<Group> groups;
    for (int r = 1; r <= comps.GetRowCount(); ++r) {
        const int key = m.classOf(comps.GetAsInteger("comtype", r));
        const int floor = comps.GetAsInteger("floorid", r);
        if (groups.empty() || groups.back().classKey != key || groups.back().floor != floor)
            groups.push_back({key, floor, r, r});
        else
            groups.back().last = r;
    }
    std::vector<std::string> grades;
    if (!groups.empty())
        for (int r = 1; r <= bars.GetRowCount(); ++r) common->InsertSorted(bars.GetAsString("gjjb", r), grades);

    for (const Group& g : groups) {
        double sum = 0;
        for (int r = g.first; r <= g.last; ++r) sum += qnreport::Num(comps.GetAsString("zz", r));
        const int row = floorComponent.InsertRow(0);
        floorComponent.SetAsString("comtype", row, m.className(g.classKey));
        floorComponent.SetAsInteger("floorid", row, g.floor);
        floorComponent.SetAsInteger("comid", row, g.classKey);
        floorComponent.SetAsFloat("hj", row, sum);
    }
    qnreport::SortBy(floorComponent, {"floorid", "comid"});

    // One field per grade (a second field where two grades show alike).
    for (const std::string& t : grades) assort.AddRepeatedField(common->GetGradeShowName(t), NFT_Double, 0);
    assort.AddField(CReportDataField::RowID, NFT_Integer, 0);

    // Bar weights by (class, floor, component, grade): a bar row whose
    // component row is missing is counted nowhere and takes nothing from
    // the components after it.
    std::map<std::tuple<int, int, std::string, std::string>, double> weights;
    for (int r = 1; r <= bars.GetRowCount(); ++r)
        weights[{bars.GetAsInteger("id", r), bars.GetAsInteger("cc", r), bars.GetAsString(m.componentKey, r),
                 bars.GetAsString("gjjb", r)}] += m.weight(bars, r);
    for (const Group& g : groups)
        for (int r = g.first; r <= g.last; ++r) {
            const int row = assort.InsertRow(0);
            assort.SetAsString("comname", row, comps.GetAsString("comname", r));
            assort.SetAsInteger("floorid", row, g.floor);
            assort.SetAsInteger("comid", row, g.classKey);
            assort.SetAsFloat("volume", row, m.volume(comps, r));
            const std::string key = comps.GetAsString(m.componentKey, r);
            for (std::size_t i = 0; i < grades.size(); ++i) {
                const auto it = weights.find({g.classKey, g.floor, key, grades[i]});
                assort.SetAsFloat(4 + static_cast<int>(i), row, it == weights.end() ? 0.0 : it->second);
            }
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
    std::unique_ptr<NDataModelDataSet> bars(p->GetComponentSteelSet()->Clone());
    for (int r = 1; r <= bars->GetRowCount(); ++r) {
        bars->SetAsInteger("id", r, bars->GetAsInteger("comtype", r) / 10);
        common->SetGradeShowName(bars.get(), r);
    }
    std::unique_ptr<NDataModelDataSet> comps(p->GetComponentSet()->Clone());
    qnreport::SortBy(*comps, {"floorid", "comtype", "comid"});
    FillAssort(*GetDataSet("floor_component"), *GetDataSet("assort"),
               {bars.get(), comps.get(), [](int type) { return type / 10; },
                [common](int code) { return common->GetAssortName(code); }, "comid",
                [](const NDataModelDataSet& s, int r) { return qnreport::Num(s.GetAsString("volume", r)); },
                [](const NDataModelDataSet& s, int r) { return s.GetAsFloat("gjzz", r); }});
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
    // Copies: the detail list keeps its own order.
    std::unique_ptr<NDataModelDataSet> bars(calresult->Clone());
    for (int r = 1; r <= bars->GetRowCount(); ++r) {
        bars->SetAsInteger("id", r, bars->GetAsInteger("comtype", r));
        common->SetGradeShowName(bars.get(), r);
    }
    std::unique_ptr<NDataModelDataSet> comps(components->Clone());
    qnreport::SortBy(*comps, {"floorid", "comtype", "com_linkid"});
    FillAssort(*GetDataSet("floor_component"), *GetDataSet("assort"),
               {bars.get(), comps.get(), [](int type) { return type; },
                [common](int type) { return common->GetComTypeName(type); }, "com_linkid",
                [](const NDataModelDataSet& s, int r) { return static_cast<double>(s.GetAsInteger("volume", r)); },
                [](const NDataModelDataSet& s, int r) { return qnreport::Num(s.GetAsString("gjzz", r)); }});
    for (const char* name : {"floor", "floor_component", "assort"}) qnreport::Number(*GetDataSet(name));
}
