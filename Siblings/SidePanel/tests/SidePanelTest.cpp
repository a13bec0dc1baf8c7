// The automatic save scope, the bar's 3D layer state and the check dialog.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Host/AcEdInput.h"
#include "Host/AdsDef.h"
#include "Host/HostSession.h"
#include "SidePanel/CDisableAutoSave_Ctrl.h"
#include "SidePanel/CUIControl_Function.h"
#include "TableCache/NDataField.h"
#include "TableCache/NDataModelDataSet.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace {

// A failed read is reported as a test failure but does not stop the test, and then yields the 0
// set by the initializer.
int SaveTime()
{
    resbuf value{};
    EXPECT_EQ(acedGetVar("SAVETIME", &value), RTNORM);
    return value.resval.rint;
}

TEST(SidePanelTest, AutoSaveIsOffInTheScopeAndRestoredOnEveryWayOut)
{
    resbuf value{};
    value.restype = RTSHORT;
    // A nonzero start value, so that "off" and "restored" can be told apart.
    value.resval.rint = 25;
    ASSERT_EQ(acedSetVar("SAVETIME", &value), RTNORM);
    {
        CDisableAutoSave_Ctrl off;
        EXPECT_EQ(SaveTime(), 0);
    }
    EXPECT_EQ(SaveTime(), 25);
    try {
        CDisableAutoSave_Ctrl off;
        // The inner guard finds 0 and restores 0; unwinding destroys it first, so the outer
        // guard's 25 is the last value written.
        CDisableAutoSave_Ctrl nested;
        EXPECT_EQ(SaveTime(), 0);
        throw std::runtime_error("fault");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(SaveTime(), 25);
}

TEST(SidePanelTest, LayerShowModeAndCheckDialog)
{
    using namespace CUIControl_Function;
    // The bar's state is static and outlives a test, so it is cleared before anything is checked.
    ReSetAll3DLayerShowMode(0);
    Set3DLayerShow({202, 301});
    EXPECT_TRUE(Is3DLayerShown(301));
    EXPECT_FALSE(Is3DLayerShown(508));
    ReSetAll3DLayerShowMode(0);
    EXPECT_FALSE(Is3DLayerShown(301));
    ReSetAll3DLayerShowMode(1);
    EXPECT_TRUE(Is3DLayerShown(508));

    qnui::CommandLine::Instance().SetSink({});
    NDataModelDataSet items;
    items.AddField("calitemname", NFT_Text);
    items.AddField("Formulas", NFT_Text);
    items.AddField("unit", NFT_Text);
    // The rows end up in the order of the names, which makes 墙长度 row 3, the row given the unit
    // below.
    for (const char* name : {"墙体积", "墙面积", "墙长度"}) items.SetAsString("calitemname", items.InsertRow(0), name);
    items.SetAsString("unit", 3, "m");
    int row = 1;
    // The text must match the line the dialog builds: name, then unit, with the empty formula
    // skipped and no double space.
    qnui::ScriptInput::Instance().Push(std::vector<std::string>{"dlg:seltext 1001 墙长度 m", "dlg:ok"});
    EXPECT_EQ(ShowZEV_DGJKSHXJ_Dialog("外墙", &items, row, {"错误"}), 1);
    // The third entry has list index 2 and comes back as row 3, replacing the 1 passed in.
    EXPECT_EQ(row, 3);
    EXPECT_EQ(ShowZEV_DGJKSHXJ_Dialog("外墙", &items, row, {}), 0);  // the script has nothing: the check ends
    // A check that ends without OK must not touch the row.
    EXPECT_EQ(row, 3);
    // A checked row shows its value and formula.
    items.AddField("NodeID", NFT_Text);
    items.AddField("EditMode", NFT_Text);
    items.SetAsString("NodeID", 1, "2.5");
    items.SetAsString("EditMode", 1, "(2.5)");
    // The stored formula already has brackets and the dialog adds its own pair, hence the double
    // ones.
    qnui::ScriptInput::Instance().Push(std::vector<std::string>{"dlg:seltext 1001 墙体积 = 2.5 ((2.5))", "dlg:ok"});
    EXPECT_EQ(ShowZEV_DGJKSHXJ_Dialog("外墙", &items, row, {}), 1);
    EXPECT_EQ(row, 1);
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("[dialog] 单构件校验 - 外墙"), std::string::npos);
    qnui::CommandLine::Instance().ResetSink();
    qned::EndSession();
}

}  // namespace
