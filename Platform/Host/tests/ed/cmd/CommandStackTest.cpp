/*
 * Checks the registry of command groups: adding, looking up, reordering and removing commands,
 * mostly without running them. The handlers come from two modules, this program and the editor
 * library, so that removal by group can be told from removal by module. The fixture resets the
 * session around each test, so a test starts with no plug-in groups.
 */
#include <dlfcn.h>

#include "CmdSessionFixture.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDictionary.h"

namespace cmdtest {
namespace {

// One counter for all handlers: the steps of 1 and 100 keep their runs apart.
int g_runs = 0;
void CountRun() { ++g_runs; }
void OtherRun() { g_runs += 100; }

// Removes its own group while it runs.
void RemoveOwnGroup() {
  acedRegCmds->removeGroup("SELF");
  ++g_runs;
}

// The load address identifies the module a function lives in, so two handlers of one module give
// the same value. It is null when dladdr finds no module for the address.
const void* BaseOf(void (*f)()) {
  Dl_info info{};
  return dladdr(reinterpret_cast<void*>(f), &info) ? info.dli_fbase : nullptr;
}

class CommandStack : public CmdSession {
 protected:
  void SetUp() override {
    CmdSession::SetUp();
    g_runs = 0;
  }
  AcEdCommandStack* stack = acedRegCmds;
};

TEST_F(CommandStack, RegistryHoldsTheStackAndTheLinker) {
  EXPECT_EQ(AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK)), stack);
  EXPECT_NE(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER), nullptr);
  EXPECT_EQ(AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER)), nullptr);
}

// The second argument of lookupCmd picks the name that is compared: QIANGTI is found as a local
// name but not as a global one. The whole name must match, so QtWal finds nothing. The two flags
// combine to 3.
TEST_F(CommandStack, LookupByGlobalOrLocalNameIgnoresCase) {
  ASSERT_EQ(stack->addCommand("G1", "QtWall", "QiangTi", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, &CountRun),
            Acad::eOk);
  struct Case {
    const char* name;
    bool global;
    bool found;
  } cases[] = {{"QTWALL", true, true},  {"qtwall", true, true},  {"QIANGTI", false, true},
               {"qiangti", true, false}, {"QtWall", false, false}, {"QtWal", true, false}};
  for (const auto& c : cases) {
    AcEdCommand* cmd = stack->lookupCmd(c.name, c.global);
    EXPECT_EQ(cmd != nullptr, c.found) << c.name;
    if (cmd) {
      EXPECT_STREQ(cmd->groupName(), "G1");
      EXPECT_EQ(cmd->commandFlags(), 3);
      EXPECT_EQ(cmd->functionCode(), -1);
    }
  }
}

// The cases run in order against the group that ONE/UNO opened. Either name being taken is enough
// for a refusal, and the check covers one group at a time, so G2 may have its own ONE.
TEST_F(CommandStack, RefusesBadAndDuplicateNames) {
  ASSERT_EQ(stack->addCommand("G1", "ONE", "UNO", 0, &CountRun), Acad::eOk);
  struct Case {
    const char* group;
    const char* global;
    const char* local;
    AcRxFunctionPtr func;
    Acad::ErrorStatus want;
  } cases[] = {
      {"G1", "ONE", "OTHER", &CountRun, Acad::eDuplicateKey},  // global name taken in the group
      {"g1", "TWO", "uno", &CountRun, Acad::eDuplicateKey},    // local name taken, group ignoring case
      {"G2", "ONE", "ONE", &OtherRun, Acad::eOk},              // another group may reuse it
      {nullptr, "X", "X", &CountRun, Acad::eInvalidInput},
      {"", "X", "X", &CountRun, Acad::eInvalidInput},
      {"G1", "", "X", &CountRun, Acad::eInvalidInput},
      {"G1", "TWO WORDS", "X", &CountRun, Acad::eInvalidInput},
      {"G1", "X", "A B", &CountRun, Acad::eInvalidInput},
      {"G1", "X", "X", nullptr, Acad::eInvalidInput},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stack->addCommand(c.group, c.global, c.local, 0, c.func), c.want) << (c.global ? c.global : "");
}

// Groups are listed and searched newest first, so NEW hides OLD's command of the same name until
// OLD is moved to the top.
TEST_F(CommandStack, NewestGroupWinsUntilAnotherIsPoppedToTop) {
  ASSERT_EQ(stack->addCommand("OLD", "SAME", "SAME", 0, &CountRun), Acad::eOk);
  ASSERT_EQ(stack->addCommand("NEW", "SAME", "SAME", 0, &OtherRun), Acad::eOk);
  EXPECT_EQ(stack->groupNames(), (std::vector<std::string>{"NEW", "OLD"}));
  EXPECT_STREQ(stack->lookupGlobalCmd("SAME")->groupName(), "NEW");
  EXPECT_EQ(stack->lookupCmd("SAME", true, false)->groupName(), std::string("NEW"));
  ASSERT_EQ(stack->popGroupToTop("old"), Acad::eOk);
  EXPECT_STREQ(stack->lookupGlobalCmd("SAME")->groupName(), "OLD");
  EXPECT_EQ(stack->popGroupToTop("NONE"), Acad::eKeyNotFound);
}

TEST_F(CommandStack, RemoveGroupTakesEveryModulesCommands) {
  // One handler from this program, one from the editor library.
  ASSERT_NE(BaseOf(&CountRun), BaseOf(&qned::RouteOutputToCommandLine));
  ASSERT_EQ(stack->addCommand("JXW", "MINE", "MINE", 0, &CountRun), Acad::eOk);
  ASSERT_EQ(stack->addCommand("JXW", "THEIRS", "THEIRS", 0, &qned::RouteOutputToCommandLine), Acad::eOk);
  ASSERT_EQ(stack->addCommand("KLQ", "KEEP", "KEEP", 0, &OtherRun), Acad::eOk);

  EXPECT_EQ(stack->removeGroup("jxw"), Acad::eOk);
  EXPECT_EQ(stack->lookupGlobalCmd("MINE"), nullptr);
  EXPECT_EQ(stack->lookupGlobalCmd("THEIRS"), nullptr);
  EXPECT_FALSE(stack->hasGroup("JXW"));
  EXPECT_NE(stack->lookupGlobalCmd("KEEP"), nullptr);
  EXPECT_EQ(stack->removeGroup("JXW"), Acad::eKeyNotFound);
}

// MINE and ALSOMINE come from this program, which gives the count of 2, although they sit in
// different groups. G survives because THEIRS is still in it.
TEST_F(CommandStack, ModuleCleanupTakesOnlyThatModulesHandlers) {
  ASSERT_EQ(stack->addCommand("G", "MINE", "MINE", 0, &CountRun), Acad::eOk);
  ASSERT_EQ(stack->addCommand("G", "THEIRS", "THEIRS", 0, &qned::RouteOutputToCommandLine), Acad::eOk);
  ASSERT_EQ(stack->addCommand("H", "ALSOMINE", "ALSOMINE", 0, &OtherRun), Acad::eOk);
  EXPECT_EQ(stack->removeCommandsOfModule(BaseOf(&CountRun)), 2u);
  EXPECT_NE(stack->lookupGlobalCmd("THEIRS"), nullptr);
  EXPECT_FALSE(stack->hasGroup("H"));  // emptied groups go
}

TEST_F(CommandStack, RemoveCmdDropsTheGroupWithItsLastCommand) {
  ASSERT_EQ(stack->addCommand("G", "A", "A", 0, &CountRun), Acad::eOk);
  ASSERT_EQ(stack->addCommand("G", "B", "B", 0, &CountRun), Acad::eOk);
  EXPECT_EQ(stack->removeCmd("G", "a"), Acad::eOk);
  EXPECT_EQ(stack->removeCmd("G", "A"), Acad::eKeyNotFound);
  EXPECT_TRUE(stack->hasGroup("G"));
  EXPECT_EQ(stack->removeCmd("G", "B"), Acad::eOk);
  EXPECT_FALSE(stack->hasGroup("G"));
  EXPECT_EQ(stack->removeCmd("NOGROUP", "B"), Acad::eKeyNotFound);
}

// The handler removes its own registration, so the runner must keep the command usable until the
// handler returns. The run still ends as done; the second attempt finds no such name and g_runs
// stays at 1.
TEST_F(CommandStack, ACommandRemovedWhileItRunsFinishes) {
  NewDoc();
  ASSERT_EQ(stack->addCommand("SELF", "SELFREMOVE", "SELFREMOVE", 0, &RemoveOwnGroup), Acad::eOk);
  EXPECT_EQ(qned::RunCommand("SELFREMOVE"), qned::CommandResult::kDone);
  EXPECT_EQ(g_runs, 1);
  EXPECT_EQ(qned::RunCommand("SELFREMOVE"), qned::CommandResult::kUnknown);
}

}  // namespace
}  // namespace cmdtest
