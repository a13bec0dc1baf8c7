/*
 * Drives the command runner through token lookup, script input, transparent calls, failure,
 * cancellation and the pick-first selection. The commands the fixture registers either append
 * their global name to g_ran or run the lambda a test puts in g_body. Commands and their prompt
 * answers share one script queue, so answers must be pushed before the command that takes them
 * runs.
 */
#include <functional>
#include <stdexcept>

#include "CmdSessionFixture.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdCommand.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcEdInput.h"
#include "Host/AcEdSelectionSet.h"
#include "Ui/Dialog.h"
#include "Ui/DialogTemplate.h"

namespace cmdtest {
namespace {

std::vector<std::string> g_ran;
// Asks the session which command is running, so one handler serves several registrations. It notes
// the global name even when the local one was typed: LOCALNAME is logged as GLOBALNAME.
void Named() { g_ran.push_back(qned::ActiveCommand()->globalName()); }

// The next script line (what a prompt would take), "<none>" when empty.
std::string TakeAnswer() {
  auto line = qnui::ScriptInput::Instance().Next();
  return line ? *line : "<none>";
}

class Runner : public CmdSession {
 protected:
  void SetUp() override {
    CmdSession::SetUp();
    // g_body outlives a test and may still hold a lambda whose captured references point to locals
    // of a finished one, so it is cleared before a command can call it.
    g_body = nullptr;
    g_ran.clear();
    NewDoc();
    acedRegCmds->addCommand("T", "BODY", "BODY", 0, &Body);
    acedRegCmds->addCommand("T", "GLOBALNAME", "LOCALNAME", 0, &Named);
    acedRegCmds->addCommand("T", "TRANSP", "TRANSP", ACRX_CMD_TRANSPARENT, &Named);
    acedRegCmds->addCommand("T", "MODAL", "MODAL", 0, &Named);
  }
};

// An underscore asks for the global name, so _GLOBALNAME is found and _LOCALNAME is not. The
// transparent flag comes from the token alone: a lone apostrophe finds no command yet reports
// true. A leading hyphen belongs to the name, which keeps -VIEW and VIEW apart.
TEST_F(Runner, NameRules) {
  struct Case {
    const char* token;
    const char* command;  // null: not found
    bool transparent;
  } cases[] = {
      {"globalname", "GLOBALNAME", false}, {"  LocalName ", "GLOBALNAME", false}, {"_GLOBALNAME", "GLOBALNAME", false},
      {"_LOCALNAME", nullptr, false},      {"._globalname", "GLOBALNAME", false}, {"'transp", "TRANSP", true},
      {"'_.zoom", "ZOOM", true},           {"-view", "-VIEW", false},             {"view", "VIEW", false},
      {"_", nullptr, false},               {"'", nullptr, true},                 {"NOSUCH", nullptr, false},
  };
  for (const auto& c : cases) {
    bool transparent = false;
    auto cmd = qned::FindCommand(c.token, &transparent);
    if (!c.command) {
      EXPECT_EQ(cmd, nullptr) << c.token;
    } else {
      ASSERT_NE(cmd, nullptr) << c.token;
      EXPECT_STREQ(cmd->globalName(), c.command) << c.token;
    }
    EXPECT_EQ(transparent, c.transparent) << c.token;
  }
}

TEST_F(Runner, HostCommandsComeBeforePluginOnes) {
  acedRegCmds->addCommand("T", "ZOOM", "ZOOM", 0, &Named);
  EXPECT_STREQ(qned::FindCommand("zoom")->groupName(), "ACAD_MAIN");
  EXPECT_STREQ(qned::FindCommand(".zoom")->groupName(), "ACAD_MAIN");
}

TEST_F(Runner, ScriptLinesAreCommandsAndTheirAnswers) {
  std::vector<std::string> answers;
  g_body = [&] {
    answers.push_back(TakeAnswer());
    answers.push_back(TakeAnswer());
  };
  // BODY takes "first" from its own line and "second" from the next. The comment, blank and ^C
  // lines start nothing, so eight lines make three commands.
  auto outcome = Run({"; a comment", "", "   ", "BODY first", "second", "^C", "modal", "LOCALNAME"});
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.commands, 3);
  EXPECT_EQ(answers, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(g_ran, (std::vector<std::string>{"MODAL", "GLOBALNAME"}));
  EXPECT_NE(Log().find("\nCommand: BODY first"), std::string::npos);
}

TEST_F(Runner, UnknownCommandIsCountedAndItsLineDropped) {
  auto outcome = Run({"frobnicate now please", "modal"});
  EXPECT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.unknown, 1);
  EXPECT_EQ(g_ran, (std::vector<std::string>{"MODAL"}));  // "now please" did not become commands
  EXPECT_NE(Log().find("Unknown command \"FROBNICATE\"."), std::string::npos);
}

// A dialog action between commands goes to the open modeless dialog; with
// none open it fails, and it never runs as a command.
TEST_F(Runner, DialogActionsGoToTheModelessDialog) {
  struct CFloating : CDialog {
    int applied = 0;
    void OnOK() override { ++applied; }
  } dlg;
  qnui::DialogTemplate t{100, "结果", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 120, 40};
  t.Add(qnui::DefPushButton("确定", IDOK, 10, 10, 50, 14));
  ASSERT_TRUE(dlg.CreateIndirect(t));
  auto outcome = Run({"dlg:ok", "modal"});
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.commands, 2);
  EXPECT_EQ(dlg.applied, 1);
  dlg.DestroyWindow();
  outcome = Run({"dlg:ok"});
  EXPECT_EQ(outcome.failed, 1);
  EXPECT_EQ(outcome.unknown, 0);
  EXPECT_EQ(dlg.applied, 1);
}

// A run of spaces counts as one break, but each newline counts by itself: "a\n\nb\n" keeps an
// empty line between a and b. A space before a newline adds no line, and neither does the final
// newline.
TEST_F(Runner, SplitCommandText) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"ZEV_GCLJS\n", {"ZEV_GCLJS"}},
      {"shademode r", {"shademode", "r"}},
      {"vscurrent\nr", {"vscurrent", "r"}},
      {"-view  _seiso \n", {"-view", "_seiso"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"\n", {""}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(qned::SplitCommandText(c.text), c.lines) << c.text;
}

// The inner calls run while BODY is still active. The apostrophe alone is not enough: MODAL lacks
// the transparent flag, so it is refused without running, and BODY still ends as done.
TEST_F(Runner, TransparentRunsOnlyForTransparentCommands) {
  qned::CommandResult inner[2];
  g_body = [&] {
    inner[0] = qned::RunTransparent("'transp");
    inner[1] = qned::RunTransparent("'modal");
  };
  EXPECT_EQ(qned::RunCommand("BODY"), qned::CommandResult::kDone);
  EXPECT_EQ(inner[0], qned::CommandResult::kDone);
  EXPECT_EQ(inner[1], qned::CommandResult::kRefused);
  EXPECT_EQ(g_ran, (std::vector<std::string>{"TRANSP"}));
  EXPECT_NE(Log().find("may not be invoked transparently"), std::string::npos);
}

// The runner must catch the exception and still undo what starting the command set up: the running
// list, the busy state and the document lock. The script path counts the same failure in its
// outcome.
TEST_F(Runner, AnEscapingExceptionFailsTheCommandAndLeavesNoTrace) {
  AcApDocument* doc = acDocManager->curDocument();
  g_body = [] { throw std::runtime_error("boom"); };
  EXPECT_EQ(qned::RunCommand("BODY"), qned::CommandResult::kFailed);
  EXPECT_NE(Log().find("; error: boom"), std::string::npos);
  EXPECT_TRUE(qned::RunningCommands().empty());
  EXPECT_TRUE(doc->isQuiescent());
  EXPECT_EQ(doc->myLockMode(), AcAp::kNotLocked);
  EXPECT_EQ(Run({"BODY"}).failed, 1);
}

// The posted escape stays in force until the command ends. The first prompt takes 7; the two after
// it return RTCAN without reading a line, so value keeps 7 and 8 stays first in the queue.
TEST_F(Runner, EscapePostedDuringACommandCancelsItsLaterPrompts) {
  int results[3] = {0, 0, 0}, value = 0;
  ads_point pt{};
  g_body = [&] {
    results[0] = acedGetInt("\nfirst:", &value);
    acedPostCommand("\x1b");
    results[1] = acedGetInt("\nsecond:", &value);
    results[2] = acedGetPoint(nullptr, "\npoint:", pt);
  };
  qnui::ScriptInput::Instance().Push(std::vector<std::string>{"7", "8", "1,1"});
  EXPECT_EQ(qned::RunCommand("BODY"), qned::CommandResult::kCancelled);
  EXPECT_EQ(results[0], RTNORM);
  EXPECT_EQ(results[1], RTCAN);
  EXPECT_EQ(results[2], RTCAN);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(TakeAnswer(), "8");  // left for what comes next
}

TEST_F(Runner, DocumentCommandNeedsADocument) {
  acDocManager->closeAll();
  EXPECT_EQ(qned::RunCommand("MODAL"), qned::CommandResult::kRefused);
  EXPECT_TRUE(g_ran.empty());
  qnui::ScriptInput::Instance().Push(".");
  EXPECT_EQ(qned::RunCommand("NEW"), qned::CommandResult::kDone);  // a session command needs none
  EXPECT_EQ(acDocManager->documentCount(), 1);
}

TEST_F(Runner, ListenersHearStartAndEnd) {
  std::vector<std::string> heard;
  int id = qned::AddCommandListener(
      {[&](const AcEdCommand& c) { heard.push_back(std::string("start ") + c.globalName()); },
       [&](const AcEdCommand& c, qned::CommandResult r) {
         heard.push_back(std::string("end ") + c.globalName() + (r == qned::CommandResult::kDone ? " done" : " other"));
       }});
  qned::RunCommand("MODAL");
  qned::RemoveCommandListener(id);
  qned::RunCommand("MODAL");
  EXPECT_EQ(heard, (std::vector<std::string>{"start MODAL", "end MODAL done"}));
}

TEST_F(Runner, OnlyPickSetCommandsKeepThePickFirstSelection) {
  acedRegCmds->addCommand("T", "USESET", "USESET", ACRX_CMD_USEPICKSET, &Named);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, acDocManager->curDocument()->database()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
  line->close();
  ms->close();
  // Frees the selection set before the resbuf, because the set's name is stored in the resbuf.
  auto pickFirstSize = [] {
    resbuf* pset = nullptr;
    acedSSGetFirst(nullptr, &pset);
    Adesk::Int32 n = 0;
    if (pset) {
      acedSSLength(pset->resval.rlname, &n);
      acedSSFree(pset->resval.rlname);
      acutRelRb(pset);
    }
    return n;
  };
  // The set is made afresh for each command, since running one may clear it. USESET and ZOOM leave
  // the one line selected; MODAL, registered with flags 0, leaves none.
  for (const char* command : {"USESET", "ZOOM", "MODAL"}) {
    ads_name ent, ss;
    acdbGetAdsName(ent, id);
    ASSERT_EQ(acedSSAdd(ent, nullptr, ss), RTNORM);
    acedSSSetFirst(ss, nullptr);
    acedSSFree(ss);
    qnui::ScriptInput::Instance().Push("");  // ZOOM's answer
    qned::RunCommand(command);
    EXPECT_EQ(pickFirstSize(), std::string(command) == "MODAL" ? 0 : 1) << command;
  }
}

TEST(ScriptLines, DecodesAndDropsComments) {
  // The byte order mark is dropped and \r\n ends a line. The comment line vanishes, whereas the
  // empty line stays as an empty answer, and "last" counts though no newline follows it.
  EXPECT_EQ(qned::ScriptLines("\xEF\xBB\xBFZOOM\r\n  ; note\r\nE\r\n\r\nlast"),
            (std::vector<std::string>{"ZOOM", "E", "", "last"}));
  EXPECT_EQ(qned::ScriptLines("\xD6\xD0\n"), (std::vector<std::string>{"\xE4\xB8\xAD"}));  // GBK text
}

}  // namespace
}  // namespace cmdtest
