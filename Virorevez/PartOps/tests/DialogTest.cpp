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
  EXPECT_EQ(dlg.SetResultData({failed[0]}, failed, {}), 0);
  EXPECT_EQ(dlg.m_list.GetItemCount(), 0);
  ASSERT_EQ(dlg.SetResultData({failed[0]}, failed, {&kind}), 1);
  EXPECT_EQ(TakeOut(), "\n 发现非构件类实体id!,<file:DlgShowGj>,<Line:366>");
  ASSERT_EQ(dlg.m_list.GetItemCount(), 2);
  EXPECT_EQ(dlg.m_list.GetItemText(0, 1), "SS1");
  EXPECT_EQ(dlg.m_list.GetItemText(0, 2), "3");
  EXPECT_EQ(dlg.m_list.GetItemText(1, 1), "SS2");
  EXPECT_EQ(dlg.m_list.GetItemText(1, 2), "2");
  EXPECT_EQ(dlg.m_nCount, 1u);

  dlg.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  dlg.Click();
  EXPECT_EQ(dlg.m_strPos, "第1个/共3个");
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
  EXPECT_EQ(ShowShowGjDlg(1), 0);
  ASSERT_NE(GetShowGjDlg(), nullptr);
  EXPECT_EQ(ShowShowGjDlg(0), 1);
  EXPECT_EQ(DestroyShowGjDlg(), 1);
  EXPECT_EQ(DestroyShowGjDlg(), 1);
  EXPECT_EQ(ShowShowGjDlg(1), 0);
}
