// Dialog bases on the headless window system.
#include <gtest/gtest.h>

#include "PartOps/CQnDialogBase.h"
#include "Ui/DialogTemplate.h"
#include "Ui/WinApi.h"

namespace {

struct ToCmd : CQnDialogToCmd {
  using CQnDialogToCmd::KillCmd;
};

qnui::DialogTemplate Small() { return qnui::DialogTemplate(0, "宽度", WS_POPUP | WS_CAPTION, 0, 0, 120, 60); }

}  // namespace

TEST(DialogBaseTest, PlacedBottomRightAndKeepsFocusWhileTheMouseIsInside) {
  CQnDialogBase dlg;
  ASSERT_TRUE(dlg.CreateIndirect(Small(), acedGetAcadFrame()));
  RECT frame{}, own{};
  acedGetAcadFrame()->GetWindowRect(&frame);
  dlg.GetWindowRect(&own);
  EXPECT_EQ(own.right, frame.right);
  EXPECT_EQ(own.bottom, frame.bottom);
  EXPECT_GT(own.right - own.left, 0);

  RECT client{};
  dlg.GetClientRect(&client);
  dlg.ClientToScreen(&client);
  SetCursorPos(client.left + 5, client.top + 5);
  EXPECT_EQ(dlg.OnKeepFocue(0, 0), 1);
  SetCursorPos(client.left - 50, client.top - 50);
  EXPECT_EQ(dlg.OnKeepFocue(0, 0), 1);  // the flag from before the call
  EXPECT_EQ(dlg.OnKeepFocue(0, 0), 0);
  EXPECT_EQ(qnui::AskKeepFocus(&dlg), 0);
  dlg.DestroyWindow();
}

TEST(DialogBaseTest, KillCmdMarksTheDialog) {
  ToCmd dlg;
  EXPECT_EQ(dlg.IsKillCmdByDlg(), 0);
  dlg.KillCmd();
  EXPECT_EQ(dlg.IsKillCmdByDlg(), 1);
  dlg.ResetDlgState();
  EXPECT_EQ(dlg.IsKillCmdByDlg(), 0);
}
