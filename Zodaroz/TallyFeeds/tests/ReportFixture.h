// Test surroundings of the report library: a fresh project of its own for
// each test, rows written through the sample writer, and every singleton of
// the library dropped after the test.
#pragma once

#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/ProjectDb.h"
#include "ReportProject.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphDataSource.h"
#include "TallyFeeds/CManageGraphReportSource.h"
#include "TallyFeeds/CSteel_Common.h"
#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto folder = qntest::MakeDir("project");
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1);
        SL_UIFunction::ClearSentErrorMsgs();
        qnui::CommandLine::Instance().Clear();
    }
    void TearDown() override
    {
        CManageGraphReportSource::DestroyAll();
        CGrahpProvideDataSet::SetCursorOpener(nullptr);
        CSteel_Common::SetCursorOpener(nullptr);
        CClockMsg::SetTickSource(nullptr);
        CSLComponentManager::Release();
        CConnectManager::Release();
    }
    static void Rows(const CAccessProject_Table& table, const std::vector<Cells>& rows)
    {
        samplewriter::WriteRows(table, rows, table.GetTableName());
    }
    // How many message boxes with this text were shown since the test began.
    static int Boxes(const std::string& text)
    {
        const std::string& log = qnui::CommandLine::Instance().Text();
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    static CGrahpProvideDataSet* Provider() { return CGrahpProvideDataSet::Instance(); }
    // The texts of one field of every row, top to bottom.
    static std::vector<std::string> Values(NDataModelDataSet* set, const std::string& field)
    {
        std::vector<std::string> out;
        for (int r = 1; set && r <= set->GetRowCount(); ++r) out.push_back(set->GetAsString(field, r));
        return out;
    }
    // The texts of the fields of one row.
    static std::vector<std::string> RowTexts(NDataModelDataSet* set, int row)
    {
        std::vector<std::string> out;
        for (int f = 0; set && f < set->GetFieldCount(); ++f) out.push_back(set->GetAsString(f, row));
        return out;
    }
    // The field names of a set.
    static std::vector<std::string> FieldNames(NDataModelDataSet* set)
    {
        std::vector<std::string> out;
        for (int f = 0; set && f < set->GetFieldCount(); ++f) out.push_back(set->GetFieldName(f));
        return out;
    }
    static NDataModelDataSet* Report(const std::string& report, const std::string& set)
    {
        return CManageGraphReportSource::Instance()->GetSource(report, set);
    }
    // Floors (id, name, display number) in place of the fixture's.
    static void Floors(const std::vector<std::vector<std::string>>& floors)
    {
        std::vector<Cells> rows;
        int sort = 1;
        for (const auto& f : floors)
            rows.push_back({{"id", f[0]}, {"lcmc", f[1]}, {"showid", f[2]}, {"sortid", std::to_string(sort++)}});
        samplewriter::WriteRows(CAccessProject_FloorTable(), rows, "floors");
    }
    // Drawn components of the graphics method: id, type, floor, display number.
    static void DrawnComponents(const std::vector<std::vector<int>>& components)
    {
        std::vector<Cells> rows;
        for (const auto& c : components)
            rows.push_back({{"id", std::to_string(c[0])},
                            {"comtype", std::to_string(c[1])},
                            {"comname", "G" + std::to_string(c[0])},
                            {"floorid", std::to_string(c[2])},
                            {"showid", std::to_string(c[3])},
                            {"volume", "1"}});
        samplewriter::WriteRows(CAccessProject_ComponentsTable(), rows, "graphics-method components");
    }
    // Building-area results: an area component (type 812) per floor with
    // one bill line of the area. Component ids from 900.
    static void FloorAreas(const std::vector<std::pair<int, double>>& areas)
    {
        std::vector<Cells> coms, lines;
        int id = 900;
        for (const auto& [floor, area] : areas) {
            coms.push_back({{"id", std::to_string(id)}, {"comtype", "812"}, {"comname", "JZMJ"}, {"floorid", std::to_string(floor)}});
            lines.push_back({{"id", std::to_string(id)}, {"comid", std::to_string(id)}, {"mainmode", "1"},
                             {"quantity", std::to_string(area)}});
            ++id;
        }
        samplewriter::WriteRows(CAccessProject_ComponentsTable(), coms, "area components");
        samplewriter::WriteRows(CAccessProject_ResultTable(), lines, "area lines");
    }
    static CManageGraphReportSource* Manager() { return CManageGraphReportSource::Instance(); }
    // The next read of the graphics-method result table fails; the reads
    // after it, and those of the other methods, go on as usual.
    static void FailGraphicsResultsOnce()
    {
        static int failures;
        failures = 0;
        CGrahpProvideDataSet::SetCursorOpener([](int method, const std::string& floors,
                                                 const std::string& types) -> CQNSQLTableCtrl* {
            if (method == 1 && failures++ == 0) throw std::runtime_error("the database went away");
            CQNSQLTableCtrl* cursor = nullptr;
            if (method == 0) CAccessProject_ComponentResultTable().GetTableCtrl(floors, types, cursor);
            if (method == 1) CAccessProject_GraphicsResultTable().GetTableCtrl(floors, types, cursor);
            if (method == 2) CAccessProject_CustomSteelResultTable().GetTableCtrl(floors, types, cursor);
            return cursor;
        });
    }
};

