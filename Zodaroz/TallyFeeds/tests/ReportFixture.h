// Test surroundings of the report library: a fresh project of its own for
// each test, rows written through the sample writer, and every singleton of
// the library dropped after the test.
#pragma once

#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/ProjectDb.h"
#include "SampleWriter.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphDataSource.h"
#include "TallyFeeds/CManageGraphReportSource.h"
#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using samplewriter::Cells;

// The small report project shared by the report tests: floors 1 and 2
// (display numbers 2 and 1), components and bar lines of the three methods.
// Its figures are listed in ReportFixture.cpp.
void WriteReportFixture();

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
    static CManageGraphReportSource* Manager() { return CManageGraphReportSource::Instance(); }
};

// A result row of bar lines: the fields every test names, then the rest.
inline Cells Bar(int id, int comid, int floor, int cc, const char* name, const char* grade, double zj, int gs,
                 double cd, double zz, Cells more = {})
{
    Cells c = {{"id", std::to_string(id)},      {"comid", std::to_string(comid)}, {"floorid", std::to_string(floor)},
               {"cc", std::to_string(cc)},      {"ccamount", "1"},                {"index", std::to_string(id)},
               {"gjlb", name},                  {"gjjb", grade},                  {"zj", std::to_string(zj)},
               {"gs", std::to_string(gs)},      {"cd", std::to_string(cd)},       {"zz", std::to_string(zz)},
               {"jtgs", "0"}};
    for (auto& kv : more) {
        bool replaced = false;
        for (auto& old : c)
            if (old.first == kv.first) {
                old.second = kv.second;
                replaced = true;
            }
        if (!replaced) c.push_back(kv);
    }
    return c;
}
