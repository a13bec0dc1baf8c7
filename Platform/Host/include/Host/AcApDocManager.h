#pragma once
// The documents of the session: each open drawing is a document holding its
// database; one document is current (its database is the working database)
// and one is active (the one on screen; the same unless setCurDocument was
// told not to activate).
//
// Drawings are our drawing files (AcDbDatabase::saveAs / readDwgFile), found
// by path the Windows way (qnwin::ResolvePath). Opening a drawing that is
// already open activates its document. A missing file is refused
// (eFileNotFound) unless the caller asks for a new drawing bound to that path,
// which its first save creates.
//
// Closing a document tells the reactors (documentToBeDestroyed), the plug-ins
// (kUnloadDwgMsg), cancels the document commands running in it and drops the
// command text still waiting for it; another open document becomes current.
// The database goes when no running command refers to it any more. The
// document object itself stays allocated (closed) until the session ends,
// so that a lock scope or a cache keyed by it never touches freed memory.
//
// Locks: lockDocument / unlockDocument nest; myLockMode answers the mode of
// the innermost lock (kNotLocked without one). A document command runs under
// an automatic lock of its document (see Host/HostSession.h).
//
// Command text (sendStringToExecute) waits in a queue of its document and is
// run once the current command has ended, before the next line of the
// script: it is split into input lines at line breaks and blanks (a blank is
// Enter on the host's command line), the first being a command name. Text
// that starts with Escape (27) or Ctrl+C (3) first cancels the commands that
// are running.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcadStatus.h"
#include "Host/AdsDef.h"

class AcDbDatabase;
class AcApDocument;
class AcApDocManager;
namespace qned {
struct ViewState;
}

namespace AcAp {
enum DocLockMode {
  kNone = 0x00,
  kAutoWrite = 0x01,
  kNotLocked = 0x02,
  kWrite = 0x04,
  kProtectedAutoWrite = 0x14,
  kRead = 0x20,
  kXWrite = 0x40,
};
}  // namespace AcAp

// Graphics of objects changed in a transaction would be queued and flushed to
// the screen; there is no screen, so this only counts the flushes.
class AcApTransactionManager {
 public:
  void queueForGraphicsFlush() { ++m_queued; }
  void flushGraphics() {
    if (m_enabled) { m_queued = 0; ++m_flushes; }
  }
  void enableGraphicsFlush(bool enable) { m_enabled = enable; }
  int flushCount() const { return m_flushes; }

 private:
  bool m_enabled = true;
  int m_queued = 0;
  int m_flushes = 0;
};

class AcApDocument {
 public:
  ~AcApDocument();
  AcApDocument(const AcApDocument&) = delete;
  AcApDocument& operator=(const AcApDocument&) = delete;

  // The drawing's path; "DrawingN.dwg" for a drawing that has none yet.
  const ACHAR* fileName() const { return m_fileName.c_str(); }
  // The file name without folder and extension.
  const ACHAR* docTitle() const { return m_title.c_str(); }
  // The drawing has a path to be saved to (opened, saved, or bound at creation).
  bool isNamedDrawing() const { return m_named; }
  // Null once the document is closed.
  AcDbDatabase* database() const { return m_db.get(); }
  bool isClosed() const { return m_closed; }
  bool isReadOnly() const { return false; }

  AcAp::DocLockMode myLockMode() const;
  AcAp::DocLockMode lockMode(bool bIncludeMyLocks = false) const;
  int lockCount() const { return static_cast<int>(m_locks.size()); }

  // No command is running in the document.
  bool isQuiescent() const { return m_commands.empty(); }
  bool isCommandInputInactive() const { return isQuiescent(); }
  // The global name of the innermost command running in it ("" when none).
  const ACHAR* commandInProgress() const { return m_commands.empty() ? "" : m_commands.back().c_str(); }

  AcApTransactionManager* transactionManager() { return &m_transactions; }
  qned::ViewState& viewState() { return *m_view; }

  // Undo recording of the document's database; true when it records.
  void setUndoRecording(bool on);
  bool undoRecording() const;

 private:
  friend class AcApDocManager;
  friend struct DocAccess;
  AcApDocument();

  std::string m_fileName, m_title;
  bool m_named = false;
  bool m_closed = false;
  std::unique_ptr<AcDbDatabase> m_db;
  std::vector<AcAp::DocLockMode> m_locks;
  std::vector<std::string> m_commands;  // running in it, innermost last
  AcApTransactionManager m_transactions;
  std::unique_ptr<qned::ViewState> m_view;
};

class AcApDocumentIterator {
 public:
  explicit AcApDocumentIterator(std::vector<AcApDocument*> docs) : m_docs(std::move(docs)) {}
  bool done() const { return m_pos >= m_docs.size(); }
  void step() { ++m_pos; }
  AcApDocument* document() const { return done() ? nullptr : m_docs[m_pos]; }

 private:
  std::vector<AcApDocument*> m_docs;
  std::size_t m_pos = 0;
};

// Notifications of the document manager; every one does nothing unless
// overridden. Reactors may add or remove reactors while being told.
class AcApDocManagerReactor {
 public:
  virtual ~AcApDocManagerReactor() = default;
  virtual void documentCreateStarted(AcApDocument*) {}
  virtual void documentCreated(AcApDocument*) {}
  virtual void documentToBeDestroyed(AcApDocument*) {}
  virtual void documentDestroyed(const ACHAR* /*fileName*/) {}
  virtual void documentCreateCanceled(AcApDocument*) {}
  virtual void documentLockModeWillChange(AcApDocument*, AcAp::DocLockMode /*myCurrentMode*/,
                                          AcAp::DocLockMode /*myNewMode*/,
                                          AcAp::DocLockMode /*currentMode*/,
                                          const ACHAR* /*pGlobalCmdName*/) {}
  virtual void documentLockModeChanged(AcApDocument*, AcAp::DocLockMode /*myPreviousMode*/,
                                       AcAp::DocLockMode /*myCurrentMode*/,
                                       AcAp::DocLockMode /*currentMode*/,
                                       const ACHAR* /*pGlobalCmdName*/) {}
  virtual void documentBecameCurrent(AcApDocument*) {}
  virtual void documentToBeActivated(AcApDocument*) {}
  virtual void documentToBeDeactivated(AcApDocument*) {}
  virtual void documentActivated(AcApDocument*) {}
};

class AcApDocManager {
 public:
  static AcApDocManager& instance();
  ~AcApDocManager();

  AcApDocument* curDocument() const { return m_cur; }
  AcApDocument* mdiActiveDocument() const { return m_active; }
  // The open document holding the database (null for none).
  AcApDocument* document(const AcDbDatabase* db) const;
  int documentCount() const { return static_cast<int>(m_open.size()); }
  // Open documents in the order they were opened; the caller deletes the iterator.
  AcApDocumentIterator* newAcApDocumentIterator() const { return new AcApDocumentIterator(m_open); }
  const std::vector<AcApDocument*>& documents() const { return m_open; }

  // eNoDocument for null or a closed document.
  Acad::ErrorStatus lockDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kWrite,
                                 const ACHAR* globalCmdName = nullptr,
                                 const ACHAR* localCmdName = nullptr, bool prompt = true);
  // eNotApplicable when the document holds no lock; a closed document's locks
  // may still be released.
  Acad::ErrorStatus unlockDocument(AcApDocument* doc);

  // Makes a document current (its database working); with `activate` also
  // active, and with a mode other than kNone it locks it too.
  Acad::ErrorStatus setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kNone,
                                   bool activate = false);
  Acad::ErrorStatus activateDocument(AcApDocument* doc, bool bPassScript = false);

  // Queues command text for a document (see above). eNoDocument for null or
  // a closed document.
  Acad::ErrorStatus sendStringToExecute(AcApDocument* doc, const ACHAR* text, bool activate = true,
                                        bool bWrapUpInactiveDoc = false, bool bEchoString = true);

  // New, open and close in the application context; the new or opened
  // document becomes current and active.
  Acad::ErrorStatus appContextNewDocument(const ACHAR* templateName);
  Acad::ErrorStatus appContextOpenDocument(const ACHAR* fileName);
  Acad::ErrorStatus appContextCloseDocument(AcApDocument* doc);
  Acad::ErrorStatus closeDocument(AcApDocument* doc) { return appContextCloseDocument(doc); }

  // The same with the document answered. openDocument: null and `es` set
  // when refused; with createIfMissing a missing file gives a new drawing
  // bound to the path. A path that is no drawing file (Host/DrawingPath.h:
  // a folder, FIFO, device, a link out of the project) is refused, also with
  // createIfMissing. newDocument: from a template drawing, or the default
  // drawing for null / "" / ".".
  AcApDocument* openDocument(const ACHAR* path, bool createIfMissing = false, bool activate = true,
                             Acad::ErrorStatus* es = nullptr);
  AcApDocument* newDocument(const ACHAR* templateName = nullptr, bool activate = true,
                            Acad::ErrorStatus* es = nullptr);
  // Saves to `path` (the document then takes that path) or to the
  // document's own path (eNotApplicable for a drawing without one).
  Acad::ErrorStatus saveDocument(AcApDocument* doc, const ACHAR* path = nullptr);
  // The open document of a drawing path (compared as the files they name).
  AcApDocument* findDocument(const ACHAR* path) const;
  // Closes every open document (end of a session), last opened first.
  void closeAll();

  // True while a session command (or executeInApplicationContext) runs.
  bool isApplicationContext() const;
  void executeInApplicationContext(void (*func)(void*), void* data);

  void addReactor(AcApDocManagerReactor* reactor);
  void removeReactor(AcApDocManagerReactor* reactor);

  // Resource modules are the window system's business; these do nothing.
  void pushResourceHandle(const void* /*hInstance*/) {}
  void pushAcadResourceHandle() {}
  void popResourceHandle() {}

  // Command text waiting for a document (the lines it will run as).
  std::vector<std::string> pendingInput(const AcApDocument* doc) const;
  // Moves the waiting command text of the current document (and of
  // documents it was sent to with `activate`, which then become current) to
  // the front of the script input. True when something was moved.
  bool flushPendingInput();

  // For the session's command runner: a command starts / ends in a
  // document; a session command enters / leaves the application context.
  void commandStarted(AcApDocument* doc, const std::string& globalName);
  void commandEnded(AcApDocument* doc);
  void enterApplicationContext() { ++m_appContext; }
  void leaveApplicationContext() { --m_appContext; }
  // Frees the databases of closed documents that no running command uses.
  void releaseOrphans();

 private:
  AcApDocManager() = default;
  AcApDocument* createDocument(std::unique_ptr<AcDbDatabase> db, const std::string& path, bool named);
  void makeCurrent(AcApDocument* doc, bool activate);
  template <class F>
  void notify(F&& f);

  struct Pending {
    AcApDocument* doc;
    std::string text;
    bool activate;
  };

  std::vector<AcApDocument*> m_open;
  std::vector<std::unique_ptr<AcApDocument>> m_all;  // open and closed
  AcApDocument* m_cur = nullptr;
  AcApDocument* m_active = nullptr;
  std::vector<AcApDocManagerReactor*> m_reactors;
  std::vector<Pending> m_pending;
  // Databases of closed documents still used by a running command.
  std::vector<std::pair<AcApDocument*, std::unique_ptr<AcDbDatabase>>> m_orphans;
  // The script input held this many lines below the last text moved to its
  // front; that text is used up once it holds no more.
  std::size_t m_flushFloor = 0;
  bool m_flushOutstanding = false;
  int m_untitled = 0;
  int m_appContext = 0;
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()

inline AcApDocument* curDoc() { return acDocManager->curDocument(); }

// The transaction manager of the current document.
AcApTransactionManager* acapTransactionManagerPtr();
#define actrTransactionManager acapTransactionManagerPtr()

// Data of type T per document, made on first use and destroyed when its
// document is.
template <class T>
class AcApDataManager : public AcApDocManagerReactor {
 public:
  AcApDataManager() { acDocManager->addReactor(this); }
  ~AcApDataManager() override { acDocManager->removeReactor(this); }
  AcApDataManager(const AcApDataManager&) = delete;
  AcApDataManager& operator=(const AcApDataManager&) = delete;

  void documentToBeDestroyed(AcApDocument* doc) override { m_data.erase(doc); }
  T& docData(AcApDocument* doc) { return m_data[doc]; }
  T& docData() { return docData(acDocManager->curDocument()); }
  bool hasData(AcApDocument* doc) const { return m_data.count(doc) != 0; }

 private:
  std::map<AcApDocument*, T> m_data;
};
