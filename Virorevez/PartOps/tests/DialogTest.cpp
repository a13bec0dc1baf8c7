// Dialog bases on the headless window system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Host/AcApDocManager.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcEdInput.h"
#include "Host/HostSession.h"
#include "PartOps/CQnDialogBase.h"
#include "Ui/DialogTemplate.h"
#include "Ui/ScriptInput.h"
#include "Ui/WinApi.h"

namespace {

// Exercises dialogs on a window system without a screen by calling their handlers directly, which
// small derived structs make reachable. The command test registers a function that prompts twice;
// script input answers it, and the results come back through globals that the test clears before
// each run. The result-list test fills a dialog with failed entities, then has to select a row and
// click it before stepping, because the position counts within the clicked group. The last test
// covers the functions that manage one shared dialog.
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
  // An empty window placed at the frame's corner would pass the two checks above, so the width is
  // checked too.
  EXPECT_GT(own.right - own.left, 0);

  RECT client{};
  dlg.GetClientRect(&client);
  // The cursor is set in screen coordinates, so the client rectangle has to be converted first.
  dlg.ClientToScreen(&client);
  SetCursorPos(client.left + 5, client.top + 5);
  EXPECT_EQ(dlg.OnKeepFocue(0, 0), 1);
  // Leaving the window shows one call late: the next call still answers 1, the one after it 0.
  SetCursorPos(client.left - 50, client.top - 50);
  EXPECT_EQ(dlg.OnKeepFocue(0, 0), 1);  // the flag from before the call
  EXPECT_EQ(dlg.OnKeepFocue(0, 0), 0);
  EXPECT_EQ(qnui::AskKeepFocus(&dlg), 0);
  dlg.DestroyWindow();
}

namespace {

// A command that prompts, has the dialog kill it (as a click on the dialog
// would while it waits) and prompts again.
ToCmd* g_killingDlg = nullptr;
// Holds the first prompt's result, the second prompt's result and the number left in `value`, in
// that order.
std::vector<int> g_killedPrompts;

// `value` is not reset between the prompts, so its last entry tells whether the second one wrote
// to it: 7 stays after a cancel, while 6 replaces 5 in the undisturbed run.
void PromptKilledInBetween() {
  int value = 0;
  g_killedPrompts.push_back(acedGetInt("\n第一个:", &value));
  if (g_killingDlg) g_killingDlg->KillCmd();
  g_killedPrompts.push_back(acedGetInt("\n第二个:", &value));
  g_killedPrompts.push_back(value);
}

}  // namespace

TEST(DialogBaseTest, KillCmdStopsTheRunningCommand) {
  // A session or script lines left by an earlier test would change what the prompts receive.
  qned::EndSession();
  qnui::ScriptInput::Instance().Clear();
  ASSERT_NE(acDocManager->newDocument(), nullptr);
  acedRegCmds->addCommand("QNOPSKILL", "QNOPSKILL", "QNOPSKILL", ACRX_CMD_MODAL, &PromptKilledInBetween);
  ToCmd dlg;
  EXPECT_EQ(dlg.IsKillCmdByDlg(), 0);
  g_killingDlg = &dlg;
  g_killedPrompts.clear();
  qnui::ScriptInput::Instance().Push(std::vector<std::string>{"7", "8"});
  // The command counts as cancelled although its function returns normally.
  EXPECT_EQ(qned::RunCommand("QNOPSKILL"), qned::CommandResult::kCancelled);
  // The prompt after the kill answers cancel although input waits.
  EXPECT_EQ(g_killedPrompts, (std::vector<int>{RTNORM, RTCAN, 7}));
  // The cancelled prompt took no input, so the 8 is still queued. Taking it here also keeps it out
  // of the second run.
  const auto waiting = qnui::ScriptInput::Instance().Next();
  ASSERT_TRUE(waiting.has_value());
  EXPECT_EQ(*waiting, "8");
  // The kill mark outlives the command and stays until ResetDlgState clears it.
  EXPECT_EQ(dlg.IsKillCmdByDlg(), 1);
  dlg.ResetDlgState();
  EXPECT_EQ(dlg.IsKillCmdByDlg(), 0);

  // The next command runs undisturbed.
  g_killingDlg = nullptr;
  g_killedPrompts.clear();
  qnui::ScriptInput::Instance().Push(std::vector<std::string>{"5", "6"});
  EXPECT_EQ(qned::RunCommand("QNOPSKILL"), qned::CommandResult::kDone);
  EXPECT_EQ(g_killedPrompts, (std::vector<int>{RTNORM, RTNORM, 6}));
  // The command was registered under a group of the same name, and removing the group removes it.
  acedRegCmds->removeGroup("QNOPSKILL");
  qned::EndSession();
}

// --- batch-result dialog ---------------------------------------------------

#include "OpsFixture.h"
#include "PartOps/CCusOpBases.h"
#include "PartOps/CDlgShowGj.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

struct AnyLineKind : CCusLinetypeOpBase {
  int CheckComType(int) override { return 1; }
  int GetFilter(resbuf*& f) override { f = nullptr; return 0; }
};

// OnListClick gets null arguments, so the row must come from the list's own selection state.
struct SteppedDlg : CDlgShowGj {
  void Click() { OnListClick(nullptr, nullptr); }
  void Next() { OnNext(); }
  void Prev() { OnPrev(); }
};

using ShowGjTest = OpsTest;

}  // namespace

TEST_F(ShowGjTest, FailuresGroupedByComponentAndSteppedThrough) {
  OpenFreshProject();
  const int a = NewComponent(804, "SS1"), b = NewComponent(804, "SS2");
  AcDbObjectIdArray failed;
  // The two components alternate, so the rows SS1 with 3 and SS2 with 2 come out only if failures
  // are grouped by component rather than by neighbours.
  for (int com : {a, b, a, b, a}) {
    auto* ent = new CQnDbSS;
    ent->addVertexAt(0, AcGePoint2d(0, 0));
    ent->addVertexAt(1, AcGePoint2d(1000, 0));
    ent->SetComId(com);
    failed.push_back(Append(ent));
  }
  failed.push_back(AddLine());
  AnyLineKind kind;
  SteppedDlg dlg;
  ASSERT_TRUE(dlg.CreateFromPartOps(acedGetAcadFrame()));
  // With no kinds to recognise the entities the call answers 0 and fills no rows.
  EXPECT_EQ(dlg.SetResultData({failed[0]}, failed, {}), 0);
  EXPECT_EQ(dlg.m_list.GetItemCount(), 0);
  ASSERT_EQ(dlg.SetResultData({failed[0]}, failed, {&kind}), 1);
  // The whole output is compared: the plain line is reported once, nothing else is printed, and
  // the line is left out of the rows, which count 3 + 2 of the six failures.
  EXPECT_EQ(TakeOut(), "\n 发现非构件类实体id!,<file:DlgShowGj>,<Line:366>");
  ASSERT_EQ(dlg.m_list.GetItemCount(), 2);
  EXPECT_EQ(dlg.m_list.GetItemText(0, 1), "SS1");
  EXPECT_EQ(dlg.m_list.GetItemText(0, 2), "3");
  EXPECT_EQ(dlg.m_list.GetItemText(1, 1), "SS2");
  EXPECT_EQ(dlg.m_list.GetItemText(1, 2), "2");
  EXPECT_EQ(dlg.m_nCount, 1u);

  // Without a selected row: position 0 of no group, the buttons do nothing.
  dlg.Click();
  EXPECT_EQ(dlg.m_strPos, "第1个/共0个");
  dlg.Next();
  dlg.Prev();
  EXPECT_EQ(dlg.m_strPos, "第1个/共0个");

  dlg.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  dlg.Click();
  EXPECT_EQ(dlg.m_strPos, "第1个/共3个");
  // Stepping stops at both ends of the group instead of wrapping round: Prev stays at 1, and the
  // last Next stays at 3.
  dlg.Prev();
  EXPECT_EQ(dlg.m_strPos, "第1个/共3个");
  dlg.Next();
  EXPECT_EQ(dlg.m_strPos, "第2个/共3个");
  dlg.Next();
  EXPECT_EQ(dlg.m_strPos, "第3个/共3个");
  dlg.Next();
  EXPECT_EQ(dlg.m_strPos, "第3个/共3个");
  dlg.DestroyWindow();
}

TEST_F(ShowGjTest, ModuleFunctions) {
  // The answer is whether the dialog was visible before the call, as with ShowWindow: 0 when first
  // shown, 1 when then hidden.
  EXPECT_EQ(ShowShowGjDlg(1), 0);
  ASSERT_NE(GetShowGjDlg(), nullptr);
  EXPECT_EQ(ShowShowGjDlg(0), 1);
  EXPECT_EQ(DestroyShowGjDlg(), 1);
  // Destroying it again still answers 1, and the next show starts over with a dialog that was not
  // visible.
  EXPECT_EQ(DestroyShowGjDlg(), 1);
  EXPECT_EQ(ShowShowGjDlg(1), 0);
}
