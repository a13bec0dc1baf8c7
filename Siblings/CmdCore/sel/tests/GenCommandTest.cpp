// The generic command base: its steps reach the derived command's work,
// clones keep class and object, and the framework hands out the current
// command's arguments.
#include <string>
#include <vector>

#include "CadGlue/QnFun.h"
#include "CmdCore/CGenCommand.h"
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
