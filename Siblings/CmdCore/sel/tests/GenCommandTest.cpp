// The generic command base: its steps reach the derived command's work,
// clones keep class and object, and the framework hands out the current
// command's arguments.
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "CadGlue/QnFun.h"
#include "CmdCore/CDataTransportManager.h"
#include "CmdCore/CGenCommand.h"
#include "CmdCore/CGenCommandKinds.h"
#include "OpsFixture.h"

namespace {

class CountingCommand : public CGenCommand {
    DECLARE_DYNCREATE(CountingCommand)
public:
    int Execute() override { return ++runs; }
    int runs = 0;
};
IMPLEMENT_DYNCREATE(CountingCommand, CGenCommand)

class GenCommandTest : public OpsTest {
protected:
    void TearDown() override
    {
        CGenCommandManager::Release();
        OpsTest::TearDown();
    }
};

}  // namespace

TEST_F(GenCommandTest, StepsRunTheCommandsWorkAndClonesKeepClassAndObject)
{
    CGenCommand base;
    EXPECT_EQ(base.DoFirstOP(), 0);  // the base has no work
    CountingCommand cmd;
    const AcDbObjectId line = AddLine(0), gone = AddLine(10);
    ASSERT_EQ(QnFun::ent::Erase(gone, true), 1);
    EXPECT_EQ(cmd.InitCommand(gone), 0);
    EXPECT_TRUE(cmd.GetObjectId().isNull());
    ASSERT_EQ(cmd.InitCommand(line), 1);
    EXPECT_EQ(cmd.DoFirstOP(), 1);
    EXPECT_EQ(cmd.DoOP(), 2);
    EXPECT_EQ(cmd.IsSameGJ(line), 1);
    EXPECT_EQ(cmd.IsSameGJ(gone), 0);
    EXPECT_EQ(cmd.CheckValid(gone), 0);
    EXPECT_EQ(cmd.HighLight(), 1);
    cmd.GetContext().SetValue("Width", 240.0);

    std::unique_ptr<CGenCommand> copy(cmd.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CountingCommand));
    EXPECT_EQ(copy->GetObjectId(), line);
    double width = 0;
    EXPECT_EQ(copy->GetContext().GetValue("Width", width), 1);
    EXPECT_EQ(width, 240.0);
    EXPECT_EQ(copy->DoFirstOP(), 1);  // its own count

    EXPECT_EQ(cmd.UnInitCommand(), 1);
    EXPECT_EQ(cmd.HighLight(), 0);
    EXPECT_EQ(cmd.GetContext().GetValue("Width", width), 0);
}

TEST_F(GenCommandTest, CurrentArgumentsAreCopiedOut)
{
    std::vector<std::string> args{"stale"};
    EXPECT_EQ(CGenCommandManager::Instance()->GetArgs(args), 1);
    EXPECT_TRUE(args.empty());
    CGenCommandManager::Instance()->SetArgs({"1", "全部"});
    EXPECT_EQ(CGenCommandManager::Instance()->GetArgs(args), 1);
    EXPECT_EQ(args, (std::vector<std::string>{"1", "全部"}));
}

// The families keep their members in a clone, and the edge family's base
// step needs one width per boundary line.
TEST(GenCommandKindsTest, FamiliesCloneTheirMembersAndCheckTheirLists) {
  CGenCommandGDTZ gdtz;
  gdtz.m_Names = {"底标高", "顶标高"};
  gdtz.m_Values = {0, 3000};
  gdtz.m_nFollow = 0;
  std::unique_ptr<CGenCommand> copy(gdtz.Clone());
  auto* g = dynamic_cast<CGenCommandGDTZ*>(copy.get());
  ASSERT_TRUE(g);
  EXPECT_EQ(g->m_Names, gdtz.m_Names);
  EXPECT_EQ(g->m_Values, gdtz.m_Values);
  EXPECT_EQ(g->m_nFollow, 0);

  CGenCommandSBTG sbtg;
  EXPECT_EQ(sbtg.IsSingleGJSBTG(), 0);
  sbtg.m_BanIds.push_back(AcDbObjectId());
  EXPECT_EQ(sbtg.IsSingleGJSBTG(), 1);
  std::unique_ptr<CGenCommand> slab(sbtg.Clone());
  EXPECT_EQ(dynamic_cast<CGenCommandSBTG*>(slab.get())->m_BanIds.size(), 1u);

  CGenCommandGetEdge edge;
  EXPECT_EQ(edge.Execute(), 0);
  edge.m_BoundaryIds.push_back(AcDbObjectId());
  EXPECT_EQ(edge.Execute(), 0);
  edge.m_Widths.push_back(240);
  EXPECT_EQ(edge.Execute(), 1);
}

// The retype parameters are found by the names the operation objects read,
// each name its own (a set filled under one name is never read under
// another).
TEST(GenCommandKindsTest, RetypeParametersGoUnderTheSharedNames) {
  const std::pair<const std::string&, const char*> names[] = {
      {CGenCommandChangeType::PARM_COMID, "PARM_COMID"},
      {CGenCommandChangeType::PARM_OBJECTID, "PARM_OBJECTID"},
      {CGenCommandChangeType::PARM_LINE_EDGE, "PARM_LINE_EDGE"},
      {CGenCommandChangeType::PARM_LINE_STARTBG, "PARM_LINE_STARTBG"},
      {CGenCommandChangeType::PARM_LINE_ENDBG, "PARM_LINE_ENDBG"},
      {CGenCommandChangeType::PARM_LINE_TYPE, "PARM_LINE_TYPE"}};
  CGenCommandChangeType cmd;
  double value = 0;
  for (const auto& [name, text] : names) cmd.m_Params.AddValue(name, CPropVariant(value += 1));
  value = 0;
  for (const auto& [name, text] : names) {
    double read = 0;
    EXPECT_EQ(VF::GetValueFromVariants(cmd.m_Params, text, read), 1) << text;
    EXPECT_EQ(read, value += 1) << text;
  }
}

// What a wall selection publishes stays apart from the generic component id
// and from each other: the text and the width under their own names.
TEST(GenCommandKindsTest, WallSelectionValuesKeepTheirOwnNames) {
  CGenCommandContext context;
  context.SetValue(CMD_PARAM::PARAM_COMID, std::string("9"));
  context.SetValue(CMD_PARAM::Qiang::PARAM_COMID, std::string("7"));
  context.SetValue(CMD_PARAM::Qiang::WIDTH, 240.0);
  std::string text;
  double width = 0;
  ASSERT_EQ(context.GetValue(CMD_PARAM::Qiang::PARAM_COMID, text), 1);
  EXPECT_EQ(text, "7");
  ASSERT_EQ(context.GetValue(CMD_PARAM::PARAM_COMID, text), 1);
  EXPECT_EQ(text, "9");
  ASSERT_EQ(context.GetValue(CMD_PARAM::Qiang::WIDTH, width), 1);
  EXPECT_EQ(width, 240.0);
  EXPECT_EQ(context.GetValue(CMD_PARAM::Qiang::WIDTH, text), 0);
}
