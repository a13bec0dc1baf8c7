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
    static CManageGraphReportSource* Manager() { return CManageGraphReportSource::Instance(); }
};

