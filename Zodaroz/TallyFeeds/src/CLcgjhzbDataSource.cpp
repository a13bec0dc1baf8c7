#include "TallyFeeds/CLcgjhzbDataSource.h"

#include "ProjectDb/ProjectTables.h"
#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "TallyFeeds/CMxGraphDataSource.h"

#include <memory>
#include <stdexcept>

CLcgjhzbDataSource::CLcgjhzbDataSource()
{
    m_strReportName = "楼层构件汇总表(构件法)";
}

CLcgjhzbDataSource_tx::CLcgjhzbDataSource_tx()
{
    m_strReportName = "楼层构件汇总表(图形法)";
    m_bGraphics = true;
}

void CLcgjhzbDataSource::CreateDataSets()
{
    NDataModelDataSet* floors = CGrahpProvideDataSet::Instance()->GetFloorSet()->Clone();
    AddDataSet("floor", floors);
    qnreport::SortBy(*floors, {"showid"});
    AddDataSet("floor_component", qnreport::NewSet({{CReportDataField::RowID, NFT_Integer},
                                                    {"id", NFT_Integer},
                                                    {"floorid", NFT_Integer},
                                                    {"comid", NFT_Integer},
                                                    {"comtype", NFT_Text},
                                                    {"hj", NFT_Text}}));
    AddDataSet("component", qnreport::NewSet({{CReportDataField::RowID, NFT_Integer},
                                              {"id", NFT_Integer},
                                              {"comname", NFT_Text},
                                              {"volume", NFT_Double},
                                              {"dz", NFT_Double},
                                              {"zz", NFT_Double},
                                              {"jtgs", NFT_Integer}}));
}

void CLcgjhzbDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* floors = GetDataSet("floor");
    NDataModelDataSet* classes = GetDataSet("floor_component");
    NDataModelDataSet* components = GetDataSet("component");
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    CManageDataSource* sheet = CManageDataSource::Instance();
    const bool graphics = m_bGraphics;
    // The graphics-method detail list hands out its own set: its order is
    // kept and the rows are sorted on a copy.
    std::unique_ptr<NDataModelDataSet> copy;
    NDataModelDataSet* input = nullptr;
    if (graphics) {
        NDataModelDataSet* list = CMxGraphDataSource_tx::Instance()->FindDataSet("Components");
        // A detail list that could not be built fails this summary too (built
        // again on the next request, not kept empty).
        if (!list) throw std::runtime_error("the graphics-method detail list is not built");
        copy.reset(list->Clone());
        input = copy.get();
        if (input->GetFieldIndex("showid") >= 0)
            qnreport::SortBy(*input, {"floorid", "comtype", "showid"});
        else
            qnreport::SortBy(*input, {"floorid", "comtype"});
    } else {
        input = CGrahpProvideDataSet::Instance()->GetComponentSet();
        qnreport::SortBy(*input, {"floorid", "comtype", "showid"});
    }
    auto classOf = [&](int r) {
        const int type = input->GetAsInteger("comtype", r);
        return graphics ? type : type / 10;
    };
    const int n = input->GetRowCount();
    int group = 0;
    for (int s = 1; s <= n; ++group) {
        const int floor = input->GetAsInteger("floorid", s);
        const int code = classOf(s);
        double hj = 0;
        int e = s;
        for (; e <= n && input->GetAsInteger("floorid", e) == floor && classOf(e) == code; ++e) {
            hj += qnreport::Num(input->GetAsString("zz", e));
            const int row = components->InsertRow(0);
            components->SetAsString("comname", row, input->GetAsString("comname", e));
            components->SetAsInteger("id", row, group);
            for (const char* f : {"volume", "dz", "zz"})
                components->SetAsString(f, row, sheet->CutZero(input->GetAsString(f, e), "m"));
            components->SetAsInteger("jtgs", row, input->GetAsInteger("jtgs", e));
        }
        const int row = classes->InsertRow(0);
        classes->SetAsString("comtype", row,
                             graphics ? names->GetComTypeName(code) : names->GetAssortName(code));
        classes->SetAsInteger("floorid", row, floor);
        classes->SetAsInteger("comid", row, code);
        classes->SetAsInteger("id", row, group);
        classes->SetAsString("hj", row, qnreport::Cut(hj, "m"));
        s = e;
    }
    qnreport::SortBy(*classes, {"floorid", "comid"});
    if (graphics) qnreport::SortBy(*components, {"id", "comname", "dz"});
    qnreport::Number(*floors);
    qnreport::Number(*components);
    qnreport::Number(*classes);
}
