/*
 * Exercises documents through the document manager: opening, saving, switching, locking, and what
 * becomes of a command whose document closes. The current document, the active one and the working
 * database are checked against each other as they move. Tests that run commands do their work in
 * g_body, which the four registered commands share, so these differ in name and flags alone.
 * Ordinary text sent to a document waits in that document's own queue until the runner reaches it.
 */
#include <filesystem>
#include <functional>

#include "CmdSessionFixture.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdCommandStack.h"
#include "TestKit/TestKit.h"
#include "Win/Paths.h"

namespace fs = std::filesystem;

namespace cmdtest {
namespace {


// A failed ASSERT leaves just this helper, and the calling test goes on. Once appended, the line
// belongs to the database, so it is closed here and not deleted.
void AddLine(AcDbDatabase* db, double x) {
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 0, 0));
  ASSERT_EQ(ms->appendAcDbEntity(line), Acad::eOk);
  line->close();
  ms->close();
}

// Gives 0 when model space cannot be opened as well as when it is empty, so a 0 alone does not
// prove an empty drawing.
std::size_t EntityCount(AcDbDatabase* db) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
  std::size_t n = ms->entityIds().size();
  ms->close();
  return n;
}

// Notes what the document manager tells, one word per event.
struct Recorder : AcApDocManagerReactor {
  std::vector<std::string> events;
  void documentCreated(AcApDocument* d) override { events.push_back(std::string("created ") + d->docTitle()); }
  void documentBecameCurrent(AcApDocument* d) override { events.push_back(std::string("current ") + d->docTitle()); }
  void documentToBeDestroyed(AcApDocument* d) override { events.push_back(std::string("closing ") + d->docTitle()); }
  // The document is no longer passed at this point, just its name, so folder and extension are cut
  // off to match the title the other events use.
  void documentDestroyed(const ACHAR* name) override { events.push_back("closed " + fs::path(name).stem().string()); }
};

class Documents : public CmdSession {
 protected:
  void SetUp() override {
    CmdSession::SetUp();
    g_body = nullptr;
    dir = qntest::MakeDir("docs");
    acedRegCmds->addCommand("T", "DOCCMD", "DOCCMD", 0, &Body);
    acedRegCmds->addCommand("T", "READCMD", "READCMD", ACRX_CMD_DOCREADLOCK, &Body);
    acedRegCmds->addCommand("T", "NOLOCK", "NOLOCK", ACRX_CMD_NOINTERNALLOCK, &Body);
    acedRegCmds->addCommand("T", "SESSCMD", "SESSCMD", ACRX_CMD_SESSION, &Body);
  }
  std::string Path(const char* name) const { return (dir / name).string(); }
  AcApDocManager* dm = acDocManager;
  fs::path dir;
};

TEST_F(Documents, OpenSaveReopenByPath) {
  std::string a = Path("a.dwg");
  Acad::ErrorStatus es;
  // With false as second argument a missing file is an error. With true it becomes a new drawing
  // under that path, and saveDocument then writes the file.
  EXPECT_EQ(dm->openDocument(a.c_str(), false, true, &es), nullptr);
  EXPECT_EQ(es, Acad::eFileNotFound);

  AcApDocument* doc = dm->openDocument(a.c_str(), true);  // a new drawing bound to the path
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->isNamedDrawing());
  EXPECT_STREQ(doc->docTitle(), "a");
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), doc->database());
  AddLine(doc->database(), 0);
  ASSERT_EQ(dm->saveDocument(doc), Acad::eOk);
  ASSERT_TRUE(fs::exists(a));
  EXPECT_EQ(dm->openDocument(a.c_str()), doc);  // already open: the same document
  EXPECT_EQ(dm->documentCount(), 1);

  ASSERT_EQ(dm->closeDocument(doc), Acad::eOk);
  EXPECT_TRUE(doc->isClosed());
  EXPECT_EQ(doc->database(), nullptr);
  EXPECT_EQ(dm->curDocument(), nullptr);
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
  EXPECT_EQ(dm->closeDocument(doc), Acad::eNoDocument);

  qnwin::AddCaseInsensitiveRoot(dir.string());  // as the host does for a project folder
  // The drawing was saved as a.dwg and is asked for as A.DWG; the registered root makes the lookup
  // ignore letter case.
  AcApDocument* again = dm->openDocument((dir / "A.DWG").c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(EntityCount(again->database()), 1u);
}

// Saving without a path is refused while the drawing has no name. Saving to a path gives it that
// name, so it can then be found by it.
TEST_F(Documents, UnnamedDrawingNeedsAPathToSave) {
  AcApDocument* doc = NewDoc();
  EXPECT_FALSE(doc->isNamedDrawing());
  EXPECT_EQ(std::string(doc->fileName()).substr(0, 7), "Drawing");
  EXPECT_EQ(dm->saveDocument(doc), Acad::eNotApplicable);
  std::string b = Path("b.dwg");
  ASSERT_EQ(dm->saveDocument(doc, b.c_str()), Acad::eOk);
  EXPECT_TRUE(doc->isNamedDrawing());
  EXPECT_EQ(dm->findDocument(b.c_str()), doc);
}

TEST_F(Documents, TemplateIsReadButNeverWritten) {
  AcApDocument* t = dm->openDocument(Path("tmpl.dwg").c_str(), true);
  AddLine(t->database(), 0);
  ASSERT_EQ(dm->saveDocument(t), Acad::eOk);
  dm->closeDocument(t);
  // Taken once the template is saved and closed, so a later change of the time would have to come
  // from the document made from it.
  auto stamp = fs::last_write_time(Path("tmpl.dwg"));

  AcApDocument* doc = dm->newDocument(Path("tmpl.dwg").c_str());
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->isNamedDrawing());
  EXPECT_EQ(EntityCount(doc->database()), 1u);
  AddLine(doc->database(), 5);
  doc->database()->save();  // the database's own file name is not the template
  EXPECT_EQ(fs::last_write_time(Path("tmpl.dwg")), stamp);
  EXPECT_EQ(dm->newDocument(Path("none.dwg").c_str()), nullptr);
}

// activateDocument moves both the current and the active document, setCurDocument the current one
// alone. The working database goes with the current document, so after setCurDocument(b) it is b's
// though a is still active.
TEST_F(Documents, SwitchingMovesTheWorkingDatabase) {
  AcApDocument* a = NewDoc();
  AcApDocument* b = NewDoc();
  EXPECT_EQ(dm->curDocument(), b);
  ASSERT_EQ(dm->activateDocument(a), Acad::eOk);
  EXPECT_EQ(acdbCurDwg(), a->database());
  ASSERT_EQ(dm->setCurDocument(b), Acad::eOk);  // current, not active
  EXPECT_EQ(dm->curDocument(), b);
  EXPECT_EQ(dm->mdiActiveDocument(), a);
  EXPECT_EQ(acdbCurDwg(), b->database());
  EXPECT_EQ(dm->document(a->database()), a);

  dm->closeDocument(a);  // the active one: another becomes current and active
  EXPECT_EQ(dm->curDocument(), b);
  EXPECT_EQ(dm->mdiActiveDocument(), b);
}

// A new document is announced as current before it is announced as created. Closing a while b is
// current adds no "current" event, and it drops a's entry in the data manager but keeps b's.
TEST_F(Documents, ReactorsAndPerDocumentData) {
  Recorder rec;
  dm->addReactor(&rec);
  auto* data = new AcApDataManager<std::vector<int>>();
  AcApDocument* a = NewDoc();
  data->docData().push_back(7);
  AcApDocument* b = NewDoc();
  EXPECT_TRUE(data->docData(b).empty());
  EXPECT_EQ(data->docData(a), std::vector<int>{7});
  std::string ta = a->docTitle(), tb = b->docTitle();
  dm->closeDocument(a);
  EXPECT_FALSE(data->hasData(a));
  EXPECT_TRUE(data->hasData(b));
  delete data;
  // The manager was given a pointer to a local, so it must be taken off before rec goes out of
  // scope.
  dm->removeReactor(&rec);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"current " + ta, "created " + ta, "current " + tb, "created " + tb,
                                                   "closing " + ta, "closed " + ta}));
}

// The mode reported is that of the newest lock still held: write, then read on top, then write
// again after one unlock. A closed document refuses new locks but accepts the one unlock still
// owed; the next has nothing to match and gets eNotApplicable.
TEST_F(Documents, LocksNest) {
  AcApDocument* doc = NewDoc();
  EXPECT_EQ(doc->myLockMode(), AcAp::kNotLocked);
  EXPECT_EQ(dm->lockDocument(doc, AcAp::kWrite), Acad::eOk);
  EXPECT_EQ(dm->lockDocument(doc, AcAp::kRead), Acad::eOk);
  EXPECT_EQ(doc->myLockMode(), AcAp::kRead);
  EXPECT_EQ(dm->unlockDocument(doc), Acad::eOk);
  EXPECT_EQ(doc->myLockMode(), AcAp::kWrite);
  // A lock scope that outlives its document still unlocks it safely.
  dm->closeDocument(doc);
  EXPECT_EQ(dm->lockDocument(doc), Acad::eNoDocument);
  EXPECT_EQ(dm->unlockDocument(doc), Acad::eOk);
  EXPECT_EQ(dm->unlockDocument(doc), Acad::eNotApplicable);
  EXPECT_EQ(dm->lockDocument(nullptr), Acad::eNoDocument);
}

// The flags choose the lock: none gives kAutoWrite, the read flag gives kRead. NOLOCK holds no
// lock yet still makes the document busy, while SESSCMD runs in the application context and leaves
// it quiescent. After each run the lock is gone again.
TEST_F(Documents, CommandsRunUnderTheirLock) {
  AcApDocument* doc = NewDoc();
  struct Case {
    const char* command;
    AcAp::DocLockMode mode;
    bool appContext;
  } cases[] = {{"DOCCMD", AcAp::kAutoWrite, false},
               {"READCMD", AcAp::kRead, false},
               {"NOLOCK", AcAp::kNotLocked, false},
               {"SESSCMD", AcAp::kNotLocked, true}};
  for (const auto& c : cases) {
    // kNone is not among the expected modes, so a body that did not run would show up.
    AcAp::DocLockMode seen = AcAp::kNone;
    bool app = false, quiet = true;
    g_body = [&] {
      seen = doc->myLockMode();
      app = dm->isApplicationContext();
      quiet = doc->isQuiescent();
    };
    EXPECT_EQ(qned::RunCommand(c.command), qned::CommandResult::kDone);
    EXPECT_EQ(seen, c.mode) << c.command;
    EXPECT_EQ(app, c.appContext) << c.command;
    EXPECT_EQ(quiet, c.appContext) << c.command;  // a document command makes it busy
    EXPECT_EQ(doc->myLockMode(), AcAp::kNotLocked);
    EXPECT_FALSE(dm->isApplicationContext());
  }
}

// db is taken beforehand because a document gives up its database pointer on closing. Closing a
// marks the running command cancelled but does not stop the body, which goes on to its end; the
// runner then reports kCancelled.
TEST_F(Documents, DocumentCommandIsCancelledWhenItsDocumentCloses) {
  AcApDocument* a = NewDoc();
  AddLine(a->database(), 0);
  AcDbDatabase* db = a->database();
  bool cancelledAfter = true, cancelledBefore = true;
  std::size_t stillReadable = 0;
  g_body = [&] {
    cancelledBefore = qned::CommandCancelled();
    NewDoc();
    dm->closeDocument(a);
    cancelledAfter = qned::CommandCancelled();
    stillReadable = EntityCount(db);  // its database stays until the command is over
  };
  EXPECT_EQ(qned::RunCommand("DOCCMD"), qned::CommandResult::kCancelled);
  EXPECT_FALSE(cancelledBefore);
  EXPECT_TRUE(cancelledAfter);
  EXPECT_EQ(stillReadable, 1u);
}

// Unlike a document command, one with ACRX_CMD_SESSION is not bound to the document it started in:
// closing a does not cancel it, and floor2 is left as the one open document.
TEST_F(Documents, SessionCommandGoesOnAcrossDocuments) {
  AcApDocument* a = NewDoc();
  std::string second;
  bool cancelled = true;
  g_body = [&] {
    AcApDocument* b = dm->openDocument(Path("floor2.dwg").c_str(), true);
    AddLine(b->database(), 0);
    dm->saveDocument(b);
    dm->closeDocument(a);  // the document it started in
    cancelled = qned::CommandCancelled();
    second = qnui::ScriptInput::Instance().Next().value_or("<none>");  // its next prompt still gets answers
  };
  qnui::ScriptInput::Instance().Push("answer");
  EXPECT_EQ(qned::RunCommand("SESSCMD"), qned::CommandResult::kDone);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(second, "answer");
  EXPECT_EQ(dm->documentCount(), 1);
  EXPECT_STREQ(dm->curDocument()->docTitle(), "floor2");
}

TEST_F(Documents, SentTextRunsAfterTheCurrentCommand) {
  AcApDocument* a = NewDoc();
  std::vector<std::string> order;
  int runs = 0;
  // Run 1 queues the text and finishes. The queued DOCCMD is run 2 and takes x as its answer.
  // SESSCMD from the script shares this body and is run 3, which makes three entries in order.
  g_body = [&] {
    ++runs;
    if (runs == 1) {
      dm->sendStringToExecute(a, "DOCCMD x\n");
      order.push_back("first ends");
    } else {
      order.push_back("second got " + qnui::ScriptInput::Instance().Next().value_or("<none>"));
    }
  };
  EXPECT_EQ(dm->pendingInput(a).size(), 0u);
  Run({"DOCCMD", "SESSCMD"});
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], "first ends");
  EXPECT_EQ(order[1], "second got x");  // before the next script line
  EXPECT_EQ(runs, 3);
}

// b is current at the start. The text for a asks for activation, so a becomes current and its
// command runs; the text for b does not, so it stays queued. Run({}) adds no script lines and
// still works off sent text.
TEST_F(Documents, SentTextFollowsItsDocument) {
  AcApDocument* a = NewDoc();
  AcApDocument* b = NewDoc();
  std::vector<std::string> where;
  g_body = [&] { where.push_back(dm->curDocument()->docTitle()); };
  dm->sendStringToExecute(a, "DOCCMD", true);   // activates a when it runs
  dm->sendStringToExecute(b, "DOCCMD", false);  // waits until b is current again
  Run({});
  EXPECT_EQ(where, (std::vector<std::string>{a->docTitle()}));
  EXPECT_EQ(dm->pendingInput(b).size(), 1u);
  dm->closeDocument(b);  // its waiting text goes with it
  EXPECT_EQ(dm->pendingInput(b).size(), 0u);
  EXPECT_EQ(dm->sendStringToExecute(b, "DOCCMD"), Acad::eNoDocument);
}

// Escapes act at once instead of waiting in the queue, so the running command already sees itself
// cancelled and nothing is left pending.
TEST_F(Documents, EscapeSentToTheCommandLineCancels) {
  AcApDocument* a = NewDoc();
  bool cancelled = false;
  g_body = [&] {
    dm->sendStringToExecute(a, "\x1b\x1b");
    cancelled = qned::CommandCancelled();
  };
  EXPECT_EQ(qned::RunCommand("DOCCMD"), qned::CommandResult::kCancelled);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(dm->pendingInput(a).empty());
}

TEST_F(Documents, UndoRecordingFollowsTheDatabase) {
  AcApDocument* doc = NewDoc();
  doc->setUndoRecording(false);
  EXPECT_FALSE(doc->database()->undoRecording());
  doc->setUndoRecording(true);
  EXPECT_TRUE(doc->undoRecording());
}

}  // namespace
}  // namespace cmdtest
