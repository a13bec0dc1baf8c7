// A parent window that records a data-set grid's notifications, and a small
// data set to bind.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PanelCore/GridCtrlForDataSet.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/QNError.h"
#include "Ui/Ui.h"

struct GridEvent {
    int code;
    int col;
    int row;
    std::string text;
    int tabStop;
};

class CGridParent : public CWnd {
public:
    std::vector<GridEvent> events;
    // Called for GN_BEFORESTORE; answers the reply (2 vetoes) and may change the text.
    std::function<LRESULT(GridNotifyInfo&)> beforeStore;

    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* info = reinterpret_cast<GridNotifyInfo*>(lParam);
        int code = static_cast<int>(info->hdr.code);
        events.push_back({code, info->nCol, info->nRow, info->strText, info->nTabStop});
        *result = code == GN_BEFORESTORE && beforeStore ? beforeStore(*info) : 0;
        return TRUE;
    }
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const GridEvent& e : events) codes.push_back(e.code);
        return codes;
    }
};

class GridTestBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        QNERROR::SetPrintToStderr(false);
        QNERROR::SetLogSink([this](const std::string& text, int code) { errors.push_back(std::to_string(code) + ":" + text); });
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
    }
    void TearDown() override
    {
        qnui::DestroyAllWindows();
        QNERROR::SetLogSink(nullptr);
        QNERROR::SetPrintToStderr(true);
    }
    // Fields name (text), qty (integer), datatype (integer); one row per name.
    static void Fill(NDataModelDataSet& set, const std::vector<std::string>& names)
    {
        set.AddField("name", 15);
        set.AddField("qty", 3);
        set.AddField("datatype", 3);
        for (size_t i = 0; i < names.size(); ++i) {
            int row = set.InsertRow(0);
            set.SetAsString("name", row, names[i]);
            set.SetAsInteger("qty", row, static_cast<int>(i + 1) * 10);
        }
    }

    CGridParent parent;
    std::vector<std::string> errors;
};
