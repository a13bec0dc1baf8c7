// Command objects over lists of operation objects, and the interactive
// creation base: its component id, colour, name and layer.
#include <vector>

#include "CadGlue/QnLayer.h"
#include "OpsFixture.h"
#include "PartOps/CCmdAbs.h"
#include "PartOps/CGjInteract.h"

namespace {

// Runs command objects over lists of operation objects, then checks the state kept by the
// interactive creation base. In the command tests, entity ids go into a command or a CmdHelpFun
// call, scripted TestKindOp objects decide which ids they accept, and the ids and operations that
// come out are compared. The later tests drive CGjInteract through StepInteract, whose overrides
// return 2 and 3 so that a passed-on result can be told from a plain 1. Many out parameters start
// with stale values, which shows whether a call clears, overwrites or keeps them.
class CmdTest : public OpsTest {
 protected:
  // An operation kind accepting the given ids, reading component id 100 + i
  // for the i-th of them.
  static void Accept(TestKindOp& op, const AcDbObjectIdArray& ids) {
    // Numbering restarts at 100 on every call while earlier accepted ids stay. An id accepted
    // alone reads 100, and after a second call that lists it in second place it reads 101.
    int i = 0;
    for (const AcDbObjectId& id : ids) {
      op.accepted.insert(id);
      op.comIds[id] = 100 + i++;
    }
  }
};

TEST_F(CmdTest, ForAllOverRefusingKindsRunsButRecordsNobody) {
  const AcDbObjectIdArray ids{AddLine(0), AddLine(5)};
  TestKindOp a, b;
  std::vector<CGjOp*> ops{&a, nullptr, &b};

  CCmdFilter filter(ids);
  // The 1 says that the command ran over the list, not that an operation accepted an id.
  EXPECT_EQ(CmdHelpFun::ExcuteCmd(ops, filter, 1), 1);
  // Preloaded so that the empty result below proves the getter clears its output even when it
  // returns 0.
  std::vector<CGjOp*> done{&a};
  EXPECT_EQ(filter.GetGjOpTypeWhenSuccessOp(done), 0);
  EXPECT_TRUE(done.empty());
  AcDbObjectIdArray out{ids[0]};
  EXPECT_EQ(filter.GetOutPut(out), 0);
  EXPECT_TRUE(out.empty());

  AcDbObjectIdArray picked = ids;
  std::vector<CGjOp*> succeeded{&a};
  // Returns 1 although nothing is kept, so a caller has to look at the list itself to learn
  // whether any id survived.
  EXPECT_EQ(CmdHelpFun::ExCuteFilterCmdForAll(ops, picked, succeeded), 1);
  EXPECT_TRUE(picked.empty());
  EXPECT_TRUE(succeeded.empty());
}

TEST_F(CmdTest, EmptyOrNullOnlyListsGiveZeroAndChangeNothing) {
  const AcDbObjectIdArray ids{AddLine()};
  // A list holding only nulls must behave like an empty one, whatever its length.
  for (const std::vector<CGjOp*>& ops : {std::vector<CGjOp*>{}, std::vector<CGjOp*>{nullptr, nullptr}}) {
    for (int forAll : {0, 1}) {
      CCmdHighLight cmd(ids);
      EXPECT_EQ(CmdHelpFun::ExcuteCmd(ops, cmd, forAll), 0) << ops.size() << " " << forAll;
    }
    AcDbObjectIdArray picked = ids;
    std::vector<CGjOp*> succeeded;
    EXPECT_EQ(CmdHelpFun::ExCuteFilterCmdForAll(ops, picked, succeeded), 0);
    EXPECT_EQ(picked, ids);
    CGjOp* op = nullptr;
    EXPECT_EQ(CmdHelpFun::ExCuteFilterCmdForOnlyOne(ops, picked, op), 0);
    EXPECT_EQ(picked, ids);
    EXPECT_EQ(op, nullptr);
    int comId = 7;
    EXPECT_EQ(CmdHelpFun::ExcuteGetComIdForOnlyOne(ops, ids, comId, op), 0);
    // The 7 survives here, whereas GetComId on a command that found nothing overwrites its output
    // with -1.
    EXPECT_EQ(comId, 7);
    EXPECT_EQ(op, nullptr);
  }
  // A null operation object refuses every command.
  CCmdFilter f(ids);
  CCmdGetComId g(ids);
  CCmdHighLight h(ids);
  CCmdUnHighLight u(ids);
  CCmdErase e(ids);
  for (CCmdAbs* c : std::vector<CCmdAbs*>{&f, &g, &h, &u, &e}) EXPECT_EQ(c->DoCmd(nullptr), 0);
  // A null success entry is dropped, so the list read back stays empty.
  f.AddSuccessGjOPType(nullptr);
  std::vector<CGjOp*> done;
  EXPECT_EQ(f.GetGjOpTypeWhenSuccessOp(done), 0);
}

TEST_F(CmdTest, FilterForAllConcatenatesInListOrder) {
  const AcDbObjectIdArray ids{AddLine(0), AddLine(5), AddLine(10), AddLine(15)};
  TestKindOp a, b, c;
  Accept(a, {ids[2]});
  Accept(c, {ids[0], ids[3]});
  AcDbObjectIdArray picked = ids;
  std::vector<CGjOp*> succeeded;
  EXPECT_EQ(CmdHelpFun::ExCuteFilterCmdForAll({&a, &b, &c}, picked, succeeded), 1);
  // Order follows the operations, not the input: a gives ids[2] first, then c gives ids[0] and
  // ids[3]. That c still finds its ids shows that a's filtering does not narrow what later
  // operations see.
  EXPECT_EQ(picked, (AcDbObjectIdArray{ids[2], ids[0], ids[3]}));
  EXPECT_EQ(succeeded, (std::vector<CGjOp*>{&a, &c}));
}

TEST_F(CmdTest, FilterForOnlyOneTakesTheFirstThatKeepsAny) {
  const AcDbObjectIdArray ids{AddLine(0), AddLine(5), AddLine(10)};
  TestKindOp none, a, b;
  Accept(a, {ids[1]});
  Accept(b, ids);
  AcDbObjectIdArray picked = ids;
  CGjOp* op = nullptr;
  EXPECT_EQ(CmdHelpFun::ExCuteFilterCmdForOnlyOne({&none, &a, &b}, picked, op), 1);
  EXPECT_EQ(op, &a);
  EXPECT_EQ(picked, AcDbObjectIdArray{ids[1]});

  // Both accept everything: the first in list order wins.
  Accept(a, ids);
  // Reset is needed because the previous call cut the list down to ids[1].
  picked = ids;
  EXPECT_EQ(CmdHelpFun::ExCuteFilterCmdForOnlyOne({&b, &a}, picked, op), 1);
  EXPECT_EQ(op, &b);
  EXPECT_EQ(picked, ids);
}

TEST_F(CmdTest, GetComIdReadsTheFirstAcceptedId) {
  const AcDbObjectIdArray ids{AddLine(0), AddLine(5), AddLine(10)};
  TestKindOp a;
  a.accepted.insert(ids[1]);
  a.comIds[ids[1]] = 42;
  a.comIds[ids[0]] = 41;  // readable but not accepted
  CCmdGetComId cmd(ids);
  int comId = 0;
  EXPECT_EQ(cmd.GetComId(comId), 0);
  EXPECT_EQ(comId, -1);
  EXPECT_EQ(cmd.DoCmd(&a), 1);
  EXPECT_EQ(cmd.GetComId(comId), 1);
  EXPECT_EQ(comId, 42);

  // Accepted but without a component id: the next kind supplies it.
  TestKindOp mute, b;
  mute.accepted.insert(ids[0]);
  b.accepted.insert(ids[2]);
  b.comIds[ids[2]] = 9;
  CGjOp* op = nullptr;
  EXPECT_EQ(CmdHelpFun::ExcuteGetComIdForOnlyOne({nullptr, &mute, &b}, ids, comId, op), 1);
  EXPECT_EQ(comId, 9);
  EXPECT_EQ(op, &b);
}

TEST_F(CmdTest, EraseGivesTheKindsOwnResult) {
  const AcDbObjectIdArray ids{AddLine(0), AddLine(5)};
  TestKindOp a;
  a.custom = 0;
  Accept(a, {ids[1]});
  CCmdErase cmd(ids);
  // The kind's erase gives 7: passed on, and in first-success mode not a success.
  EXPECT_EQ(cmd.DoCmd(&a), 7);
  ASSERT_FALSE(a.calls.empty());
  EXPECT_EQ(a.calls.back(), "EraseImp:1");
  // DoCmd hands the 7 through, but the list run turns it into 0, so the operation's own code is
  // lost to the caller.
  EXPECT_EQ(CmdHelpFun::ExcuteCmd({&a}, cmd, 0), 0);
}

// A creation command whose steps record what the base hands them.
class StepInteract : public CGjInteract {
 public:
  using CGjInteract::IsNeedFilterInvalide;
  using CGjInteract::SetNeedClear;
  int clears = 0;
  AcDbObjectIdArray toAdd;
  AcDbObjectIdArray handed;
  int DoWhenOneOkImp(const AcDbObjectIdArray& cur) override {
    handed = cur;
    return 3;
  }
  int DoInteractImp() override {
    AddToCur(toAdd);
    return 2;
  }
  void ClearForInteract() override { ++clears; }
};

TEST_F(OpsTest, InteractKeepsCurrentAndTotalIds) {
  StepInteract s;
  s.toAdd = {AddLine(0), AddLine(5)};
  EXPECT_EQ(s.DoInteract(), 2);
  EXPECT_EQ(s.clears, 1);
  s.SetNeedClear(0);
  const AcDbObjectId third = AddLine(10);
  s.toAdd = {};
  EXPECT_EQ(s.DoInteract(), 2);
  EXPECT_EQ(s.clears, 1);
  s.AddToCur(third);
  EXPECT_EQ(s.DoWhenOneOk(), 3);
  // Only the third id is current, because the second DoInteract started a new current list. The
  // total keeps 2 + 0 + 1 = 3 ids.
  EXPECT_EQ(s.handed, AcDbObjectIdArray{third});
  AcDbObjectIdArray total;
  EXPECT_EQ(s.GetTotal(total), 1);
  EXPECT_EQ(total.size(), 3u);
  EXPECT_EQ(s.IsLoopInteract(), 1);
  EXPECT_EQ(s.IsNeedFilterInvalide(), 1);
  EXPECT_EQ(s.IsClose(), 0);
  EXPECT_EQ(s.IsFreedomDraw(), 0);
}

TEST_F(OpsTest, InteractComIdColourAndName) {
  StepInteract s;
  int color = 0;
  EXPECT_EQ(s.GetColor(color), 0);
  // The call reports 0 yet still writes 256, so the output changes even when no colour was set.
  EXPECT_EQ(color, 256);
  EXPECT_EQ(s.SetColor(3), 1);
  EXPECT_EQ(s.GetColor(color), 1);
  EXPECT_EQ(color, 3);

  EXPECT_EQ(s.SetComId(-2), 1);
  // A refused id leaves the stored one alone: -2 is still read back below.
  EXPECT_EQ(s.SetComId(-1), 0);
  int comId = 0;
  EXPECT_EQ(s.GetComId(comId), 1);
  EXPECT_EQ(comId, -2);
  std::string name = "old";
  EXPECT_EQ(s.GetGjName(name), 1);
  EXPECT_EQ(name, "");
}

TEST_F(OpsTest, InteractLayerOfComponentsWithoutProjectComponent) {
  StepInteract s;
  s.SetComId(-2);
  SLPubCls::GjLayerParam_T got;
  EXPECT_EQ(s.GetLayerName(got), 0);

  SLPubCls::GjLayerParam_T empty;
  // An empty layer parameter is refused and not stored, so the next read fails as before.
  EXPECT_EQ(s.SetLayerName(empty), 0);
  EXPECT_EQ(s.GetLayerName(got), 0);

  SLPubCls::GjLayerParam_T own;
  own.m_strLayerName = "新构件";
  own.m_LayerParam.m_color.setColorIndex(2);
  // The layer must be absent at the start, or the last check could not show that setting and
  // reading the parameter brought it into the drawing.
  EXPECT_EQ(QnLayer::HasLayer(own.m_strLayerName), 0);
  EXPECT_EQ(s.SetLayerName(own), 1);
  EXPECT_EQ(s.GetLayerName(got), 1);
  EXPECT_EQ(got.m_strLayerName, "新构件");
  EXPECT_EQ(got.m_LayerParam.m_color.colorIndex(), 2);
  EXPECT_EQ(QnLayer::HasLayer(own.m_strLayerName), 1);
}

TEST_F(OpsTest, InteractLayerOfUnknownComponentReportsFailure) {
  OpenFreshProject();
  StepInteract s;
  s.SetComId(987654);
  SLPubCls::GjLayerParam_T got;
  // Takes away earlier output so that the message searched for below can only come from
  // GetLayerName.
  TakeOut();
  EXPECT_EQ(s.GetLayerName(got), 0);
  EXPECT_NE(TakeOut().find("取得图层参数失败!,<file:GjInteract>"), std::string::npos);
}

}  // namespace
