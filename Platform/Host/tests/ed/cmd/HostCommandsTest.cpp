/*
 * Drives the host's view, file and post commands both from script lines and through acedCommand,
 * then checks the document's view state, the command line log and the result codes. The fixture
 * gives each test a new drawing with one diagonal line, so the extents are a known 20 by 10 box
 * and expected centres and sizes can be worked out by hand. Where code has to run inside a
 * command, a test stores a lambda in g_body and starts it with a BODY line. Tables of cases share
 * one document, so their loops reset the view state or rely on the order of the rows.
 */
#include <cmath>
#include <filesystem>
#include <functional>

#include "CmdSessionFixture.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdCommand.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcEdInput.h"
#include "Host/HostView.h"
#include "TestKit/TestKit.h"

namespace fs = std::filesystem;

namespace cmdtest {
namespace {


// Once appended, the line belongs to the database, so it is closed here and not deleted. Both
// objects have to be closed, or the commands that open them later would find them still open for
// write.
AcDbObjectId AddLine(AcDbDatabase* db, const AcGePoint3d& a, const AcGePoint3d& b) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(a, b);
  AcDbObjectId id;
  EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
  line->close();
  ms->close();
  return id;
}

class HostCommands : public CmdSession {
 protected:
  void SetUp() override {
    CmdSession::SetUp();
    // g_body is global and outlives a test; a lambda left from an earlier one would refer to
    // locals that are gone.
    g_body = nullptr;
    doc = NewDoc();
    // A drawing 20 wide and 10 high, from (0,0) to (20,10).
    AddLine(doc->database(), AcGePoint3d(0, 0, 0), AcGePoint3d(20, 10, 0));
    acedRegCmds->addCommand("T", "BODY", "BODY", 0, &Body);
  }
  qned::HostView& View() { return doc->viewState().view; }
  // Set anew for each test and never deleted here. After a CLOSE or closeAll, a test has to ask
  // acDocManager for the current document instead of using this pointer.
  AcApDocument* doc = nullptr;
};

void ExpectNear(const AcGePoint3d& p, double x, double y, double z, const char* what) {
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
  EXPECT_NEAR(p.z, z, 1e-9) << what;
}

// The extents run from (0,0) to (20,10), so the centre is (10,5). The last call carries two
// commands in one list: "plan" is read at the Command prompt after -view has ended, which the log
// line proves.
TEST_F(HostCommands, ZoomExtentsThenPlanAsTheDisplayCommandSendsThem) {
  EXPECT_TRUE(View().isFit());
  EXPECT_EQ(acedCommand(RTSTR, "Zoom", RTSTR, "e", 0), RTNORM);
  ExpectNear(View().target, 10, 5, 0, "target");
  EXPECT_NEAR(View().width, 20, 1e-9);
  EXPECT_NEAR(View().height, 10, 1e-9);
  EXPECT_EQ(acedCommand(RTSTR, "-view", RTSTR, "_seiso", RTSTR, "plan", RTSTR, "c", 0), RTNORM);
  EXPECT_TRUE(View().isPlan());
  EXPECT_NE(Log().find("\nCommand: plan"), std::string::npos);
}

// A line may hold a whole command with its answers, split at blanks, or one answer only. Corners
// 2,2 and 6,4 give the centre (4,3) and a size of 4 by 2. "2x" halves the current view, 20 by 10
// to 10 by 5. After C the number is the height: 4 high at 2:1 is 8 wide.
TEST_F(HostCommands, ZoomOptions) {
  struct Case {
    std::vector<std::string> lines;
    double cx, cy, w, h;
  } cases[] = {
      {{"ZOOM", "W", "2,2", "6,4"}, 4, 3, 4, 2},
      {{"ZOOM", "2,2", "6,4"}, 4, 3, 4, 2},  // corners without the option
      {{"ZOOM E", "ZOOM 2x"}, 10, 5, 10, 5},
      {{"ZOOM W 0,0 4,2", "ZOOM 2"}, 10, 5, 10, 5},  // a plain factor is of the whole drawing
      {{"ZOOM", "C", "1,1", "4"}, 1, 1, 8, 4},  // keeps the shape of the view (the drawing's 2:1)
      {{"ZOOM W 0,0 4,2", "ZOOM E", "ZOOM P"}, 2, 1, 4, 2},
      {{"ZOOM", "nonsense", "A"}, 10, 5, 20, 10},  // asked again after a refused answer
  };
  for (const auto& c : cases) {
    // The ZOOM C row takes its shape from the view it finds, so no row may inherit the view of the
    // row before.
    doc->viewState() = qned::ViewState();
    Run(c.lines);
    const qned::HostView& v = View();
    std::string what = c.lines[0] + " " + (c.lines.size() > 1 ? c.lines[1] : "");
    ExpectNear(v.target, c.cx, c.cy, 0, what.c_str());
    EXPECT_NEAR(v.width, c.w, 1e-9) << what;
    EXPECT_NEAR(v.height, c.h, 1e-9) << what;
  }
}

// Directions are compared as stored, without scaling to unit length: the south-east view is
// (1,-1,1). The empty answer after PLAN accepts its default and brings the direction back to
// (0,0,1).
TEST_F(HostCommands, ViewDirectionsAndVisualStyles) {
  struct Case {
    std::vector<std::string> lines;
    double dx, dy, dz;
    const char* style;
  } cases[] = {
      {{"-VIEW", "_seiso"}, 1, -1, 1, "2dWireframe"},
      {{"-view seiso"}, 1, -1, 1, "2dWireframe"},
      {{"-VIEW", "O", "front"}, 0, -1, 0, "2dWireframe"},
      {{"-view _seiso", "PLAN", ""}, 0, 0, 1, "2dWireframe"},
      {{"shademode r"}, 0, 0, 1, "Realistic"},
      {{"vscurrent", "r"}, 0, 0, 1, "Realistic"},
      {{"shademode r", "SHADEMODE 2D"}, 0, 0, 1, "2dWireframe"},
      {{"SHADE"}, 0, 0, 1, "Shaded"},
      {{"VSCURRENT", "SK"}, 0, 0, 1, "Sketchy"},
      {{"SHADEMODE", "O", "MyStyle"}, 0, 0, 1, "MyStyle"},
  };
  for (const auto& c : cases) {
    // Rows that set only a style expect the plan direction, and rows that set only a direction
    // expect the wireframe style, so both start from the defaults.
    doc->viewState() = qned::ViewState();
    Run(c.lines);
    AcGeVector3d d = View().direction;
    EXPECT_NEAR(d.x, c.dx, 1e-9) << c.lines[0];
    EXPECT_NEAR(d.y, c.dy, 1e-9) << c.lines[0];
    EXPECT_NEAR(d.z, c.dz, 1e-9) << c.lines[0];
    EXPECT_EQ(View().visualStyle, c.style) << c.lines[0];
  }
}

TEST_F(HostCommands, IsoViewIsFittedInItsOwnPlane) {
  Run({"-VIEW _seiso"});
  const qned::HostView& v = View();
  // Screen right is (1,1,0)/sqrt2: the line's ends lie 30/sqrt2 apart across.
  EXPECT_NEAR(v.width, 30 / std::sqrt(2.0), 1e-9);
  // toView measures from the centre of the view, so in a centred drawing the two ends are equal
  // and opposite across and their sum is zero.
  AcGePoint2d a = v.toView(AcGePoint3d(0, 0, 0)), b = v.toView(AcGePoint3d(20, 10, 0));
  EXPECT_NEAR(a.x + b.x, 0, 1e-9);  // centred
  EXPECT_GT(b.x, a.x);
}

TEST_F(HostCommands, NamedViewsAndCounters) {
  // The window 0,0 to 4,2 has its centre at (2,1). ZOOM E moves away from it before the restore,
  // so the check cannot pass by the view simply having stayed where it was.
  Run({"ZOOM W 0,0 4,2", "-VIEW S corner", "ZOOM E", "-VIEW R corner", "REGEN", "3DORBIT", "REGEN"});
  ExpectNear(View().target, 2, 1, 0, "restored");
  EXPECT_EQ(doc->viewState().regenCount, 2);
  EXPECT_EQ(doc->viewState().orbitCount, 1);
  Run({"-VIEW", "R", "nowhere"});
  EXPECT_NE(Log().find("Cannot find view \"nowhere\""), std::string::npos);
}

TEST_F(HostCommands, FileCommandsActOnDocuments) {
  fs::path dir = qntest::MakeDir("files");
  std::string first = (dir / "first.dwg").string();
  // The drawing has no name yet, so QSAVE asks for one and takes the next line. In the same way
  // NEW takes the "." as its answer.
  auto outcome = Run({"QSAVE", first, "NEW", ".", "OPEN", first});
  EXPECT_TRUE(outcome.ok());
  ASSERT_TRUE(fs::exists(first));
  EXPECT_EQ(acDocManager->documentCount(), 2);  // the first is open already: OPEN activates it
  EXPECT_EQ(acDocManager->curDocument(), doc);
  EXPECT_TRUE(doc->isNamedDrawing());

  AddLine(doc->database(), AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  // Closing first makes OPEN read the file again, so the count of two, the fixture's line and the
  // one just added, shows what was really saved.
  Run({"QSAVE", "CLOSE", "OPEN", first});  // a named drawing saves without asking
  ASSERT_NE(acDocManager->curDocument(), nullptr);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, acDocManager->curDocument()->database()->modelSpaceId(), AcDb::kForRead),
            Acad::eOk);
  EXPECT_EQ(ms->entityIds().size(), 2u);
  ms->close();

  // A host command that prints its failure ends as failed.
  EXPECT_EQ(Run({"OPEN", (dir / "missing.dwg").string()}).failed, 1);
  EXPECT_NE(Log().find("Cannot find drawing"), std::string::npos);
  // The folder "no" was never made, so the file cannot be written.
  EXPECT_EQ(Run({"SAVEAS", (dir / "no" / "such.dwg").string()}).failed, 1);
  EXPECT_NE(Log().find("Cannot save"), std::string::npos);
}

// Each call sits in a lambda so that it runs inside the loop, in row order, and not while the
// table is being built.
TEST_F(HostCommands, AcedCommandResults) {
  struct Case {
    const char* what;
    std::function<int()> call;
    int want;
  } cases[] = {
      {"empty list", [] { return acedCommand(RTNONE); }, RTNORM},
      {"unknown", [] { return acedCommand(RTSTR, "NOSUCH", RTSTR, "E", 0); }, RTERROR},
      {"cancelled", [] { return acedCommand(RTSTR, "ZOOM", RTSTR, "W", RTSTR, "^C", 0); }, RTCAN},
      {"a point and a real", [] {
         ads_point c = {3, 4, 0};
         return acedCommand(RTSTR, "ZOOM", RTSTR, "C", RTPOINT, c, RTREAL, 6.0, 0);
       }, RTNORM},
      {"a type no command takes", [] { return acedCommand(RTSTR, "ZOOM", RTPICKS, nullptr, 0); }, RTERROR},
      {"a save that fails", [] { return acedCommand(RTSTR, "SAVEAS", RTSTR, "/no/such/folder/x.dwg", 0); }, RTERROR},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.call(), c.want) << c.what;
    // A line left in the queue would be read as input by the next row's command.
    EXPECT_TRUE(qnui::ScriptInput::Instance().Empty()) << c.what;  // nothing of the call is left over
  }
  // Set by the row with a point and a real: centre 3,4 and height 6. The two rows after it fail
  // and must leave the view alone.
  ExpectNear(View().target, 3, 4, 0, "zoom centre");
  EXPECT_NEAR(View().height, 6, 1e-9);
}

TEST_F(HostCommands, AcedCommandFromACommandTakesPausesFromTheScript) {
  int rc = 0;
  // The single backslash is a pause: the first corner comes from the script line after BODY, 0,0,
  // and the second from the list, 4,2. The window's centre is therefore (2,1).
  g_body = [&] { rc = acedCommand(RTSTR, "ZOOM", RTSTR, "W", RTSTR, "\\", RTSTR, "4,2", 0); };
  Run({"BODY", "0,0", "REGEN"});
  EXPECT_EQ(rc, RTNORM);
  ExpectNear(View().target, 2, 1, 0, "window");
  EXPECT_EQ(doc->viewState().regenCount, 1);  // the script went on after the paused input
}

TEST_F(HostCommands, AcedCmdTakesAResbufChainWithEntities) {
  // This line lies far from the fixture's one, so a zoom to the whole drawing would give another
  // centre than (102,101). The empty string in the list ends the object selection.
  AcDbObjectId id = AddLine(doc->database(), AcGePoint3d(100, 100, 0), AcGePoint3d(104, 102, 0));
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  resbuf* rb = acutBuildList(RTSTR, "ZOOM", RTSTR, "O", RTENAME, name, RTSTR, "", 0);
  EXPECT_EQ(acedCmd(rb), RTNORM);
  // The chain stays the caller's: acedCmd only reads it, and it is released after the call.
  acutRelRb(rb);
  ExpectNear(View().target, 102, 101, 0, "object");
  std::vector<std::string> inputs;
  std::string error;
  ads_point p3 = {1, 2, 3};
  // CommandInputs turns each list item into the text a user would type: the angle pi/2 is in
  // radians and becomes 90 degrees, and a point becomes its coordinates joined by commas.
  rb = acutBuildList(RTSTR, "X", RTANG, M_PI / 2, RTSHORT, 3, RT3DPOINT, p3, 0);
  ASSERT_TRUE(qned::CommandInputs(rb, inputs, error));
  acutRelRb(rb);
  EXPECT_EQ(inputs, (std::vector<std::string>{"X", "90", "3", "1,2,3"}));
}

// BODY runs twice. The first run posts REGEN, which waits until that command has ended, so the
// count is still 0 inside it and 1 at the end. The second posts CANCELCMD, which is not queued but
// marks the running command as cancelled at once.
TEST_F(HostCommands, PostCommandRunsLaterOrCancels) {
  bool cancelled = false;
  int stage = 0;
  g_body = [&] {
    if (stage++ == 0) {
      EXPECT_EQ(acedPostCommand("REGEN\n"), RTNORM);
      EXPECT_EQ(doc->viewState().regenCount, 0);  // not yet
    } else {
      acedPostCommand("CANCELCMD");
      cancelled = qned::CommandCancelled();
    }
  };
  Run({"BODY", "BODY"});
  EXPECT_EQ(doc->viewState().regenCount, 1);
  EXPECT_TRUE(cancelled);
}

TEST_F(HostCommands, ViewSystemVariables) {
  Run({"ZOOM W 0,0 4,2"});
  resbuf rb{};
  ASSERT_EQ(acedGetVar("VIEWCTR", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RT3DPOINT);
  EXPECT_NEAR(rb.resval.rpoint[0], 2, 1e-9);
  EXPECT_NEAR(rb.resval.rpoint[1], 1, 1e-9);
  // VIEWSIZE is the height of the view, so the window of 4 by 2 gives 2. The lower case name shows
  // that case does not matter.
  ASSERT_EQ(acedGetVar("viewsize", &rb), RTNORM);
  EXPECT_NEAR(rb.resval.rreal, 2, 1e-9);
  resbuf twist{};
  twist.restype = RTREAL;
  twist.resval.rreal = 0.25;
  ASSERT_EQ(acedSetVar("VIEWTWIST", &twist), RTNORM);
  EXPECT_DOUBLE_EQ(View().twist, 0.25);
  // The direction is still straight down; the twist alone is enough for the view not to count as
  // plan.
  EXPECT_FALSE(View().isPlan());
  // Has to come last, as the view variables need a current document and View() would go through
  // the closed one.
  acDocManager->closeAll();
  EXPECT_EQ(acedGetVar("VIEWDIR", &rb), RTERROR);
}

}  // namespace
}  // namespace cmdtest
