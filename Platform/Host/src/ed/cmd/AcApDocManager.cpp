#include "Host/AcApDocManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ClassLib/StrUtil.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/DrawingPath.h"
#include "Host/HostSession.h"
#include "Host/HostView.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"
#include "Win/Paths.h"

namespace fs = std::filesystem;

namespace {

using qnui::Say;

std::string TitleOf(const std::string& path) { return fs::path(path).stem().string(); }

bool SamePath(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

}  // namespace

// Access to the document's private parts for the manager's helpers.
struct DocAccess {
  static std::vector<AcAp::DocLockMode>& locks(AcApDocument* d) { return d->m_locks; }
};

AcApDocManager& AcApDocManager::instance() {
  static AcApDocManager manager;
  return manager;
}

AcApDocManager* acDocManagerPtr() { return &AcApDocManager::instance(); }

AcApTransactionManager* acapTransactionManagerPtr() {
  static AcApTransactionManager none;  // answered when no document is open
  AcApDocument* doc = acDocManager->curDocument();
  return doc ? doc->transactionManager() : &none;
}

AcApDocManager::~AcApDocManager() {
  // The end of the process: the databases go with their documents.
  m_reactors.clear();
  if (acdbHostApplicationServices()) acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

template <class F>
void AcApDocManager::notify(F&& f) {
  // A copy: reactors may come and go while being told; one removed meanwhile
  // is not told.
  const std::vector<AcApDocManagerReactor*> reactors = m_reactors;
  for (AcApDocManagerReactor* r : reactors)
    if (std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end()) f(r);
}

void AcApDocManager::addReactor(AcApDocManagerReactor* reactor) {
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void AcApDocManager::removeReactor(AcApDocManagerReactor* reactor) {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

AcApDocument* AcApDocManager::document(const AcDbDatabase* db) const {
  if (!db) return nullptr;
  for (AcApDocument* d : m_open)
    if (d->database() == db) return d;
  return nullptr;
}

AcApDocument* AcApDocManager::findDocument(const ACHAR* path) const {
  if (!path || !*path) return nullptr;
  std::string resolved = qnwin::ResolvePath(path);
  for (AcApDocument* d : m_open)
    if (d->isNamedDrawing() && SamePath(d->m_fileName, resolved)) return d;
  return nullptr;
}

Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* doc, AcAp::DocLockMode mode,
                                               const ACHAR* globalCmdName, const ACHAR* /*localCmdName*/,
                                               bool /*prompt*/) {
  if (!doc || doc->isClosed()) return Acad::eNoDocument;
  AcAp::DocLockMode before = doc->myLockMode();
  notify([&](AcApDocManagerReactor* r) { r->documentLockModeWillChange(doc, before, mode, before, globalCmdName); });
  DocAccess::locks(doc).push_back(mode == AcAp::kNone ? AcAp::kAutoWrite : mode);
  AcAp::DocLockMode after = doc->myLockMode();
  notify([&](AcApDocManagerReactor* r) { r->documentLockModeChanged(doc, before, after, after, globalCmdName); });
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* doc) {
  if (!doc) return Acad::eNoDocument;
  auto& locks = DocAccess::locks(doc);
  if (locks.empty()) return Acad::eNotApplicable;
  AcAp::DocLockMode before = doc->myLockMode();
  locks.pop_back();
  if (!doc->isClosed()) {
    AcAp::DocLockMode after = doc->myLockMode();
    notify([&](AcApDocManagerReactor* r) { r->documentLockModeChanged(doc, before, after, after, nullptr); });
  }
  return Acad::eOk;
}

void AcApDocManager::makeCurrent(AcApDocument* doc, bool activate) {
  AcApDocument* wasActive = m_active;
  bool activating = activate && doc != m_active;
  if (activating && wasActive)
    notify([&](AcApDocManagerReactor* r) { r->documentToBeDeactivated(wasActive); });
  if (activating && doc) notify([&](AcApDocManagerReactor* r) { r->documentToBeActivated(doc); });
  bool changed = doc != m_cur;
  m_cur = doc;
  acdbHostApplicationServices()->setWorkingDatabase(doc ? doc->database() : nullptr);
  if (changed && doc) notify([&](AcApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
  if (activate) {
    m_active = doc;
    if (activating && doc) notify([&](AcApDocManagerReactor* r) { r->documentActivated(doc); });
  }
}

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode, bool activate) {
  if (!doc || doc->isClosed()) return Acad::eNoDocument;
  makeCurrent(doc, activate);
  if (mode != AcAp::kNone) return lockDocument(doc, mode);
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::activateDocument(AcApDocument* doc, bool /*bPassScript*/) {
  if (!doc || doc->isClosed()) return Acad::eNoDocument;
  makeCurrent(doc, true);
  return Acad::eOk;
}

AcApDocument* AcApDocManager::createDocument(std::unique_ptr<AcDbDatabase> db, const std::string& path,
                                             bool named) {
  std::unique_ptr<AcApDocument> doc(new AcApDocument());
  doc->m_db = std::move(db);
  doc->m_named = named;
  doc->m_fileName = named ? path : "Drawing" + std::to_string(++m_untitled) + ".dwg";
  doc->m_title = TitleOf(doc->m_fileName);
  AcApDocument* d = doc.get();
  m_all.push_back(std::move(doc));
  m_open.push_back(d);
  return d;
}

AcApDocument* AcApDocManager::openDocument(const ACHAR* path, bool createIfMissing, bool activate,
                                           Acad::ErrorStatus* es) {
  auto fail = [&](Acad::ErrorStatus s) -> AcApDocument* {
    if (es) *es = s;
    return nullptr;
  };
  if (es) *es = Acad::eOk;
  if (!path || !*path) return fail(Acad::eInvalidInput);
  std::string resolved = qnwin::ResolvePath(path);
  std::error_code ec;
  if (!resolved.empty() && resolved[0] != '/') resolved = fs::absolute(resolved, ec).string();

  if (AcApDocument* open = findDocument(resolved.c_str())) {
    if (activate || !m_cur) makeCurrent(open, true);
    return open;
  }

  std::unique_ptr<AcDbDatabase> db;
  std::string why;
  qndb::DrawingPathKind kind = qndb::CheckDrawingPath(resolved, why);
  if (kind == qndb::DrawingPathKind::kRefused) {
    // A folder, FIFO, device or a link out of the project: neither read nor
    // later replaced by a save.
    Say("Cannot open drawing " + resolved + ": " + why + ".");
    return fail(Acad::eCantOpenFile);
  }
  if (kind == qndb::DrawingPathKind::kFile) {
    db = std::make_unique<AcDbDatabase>(false);
    Acad::ErrorStatus s = db->readDwgFile(resolved.c_str());
    if (s != Acad::eOk) {
      Say("Cannot open drawing " + resolved + ": " + acdbLastDrawingError());
      return fail(s);
    }
  } else if (createIfMissing) {
    db = std::make_unique<AcDbDatabase>(true);
  } else {
    Say("Cannot find drawing " + resolved + ".");
    return fail(Acad::eFileNotFound);
  }

  AcApDocument* doc = createDocument(nullptr, resolved, true);
  notify([&](AcApDocManagerReactor* r) { r->documentCreateStarted(doc); });
  doc->m_db = std::move(db);
  makeCurrent(doc, activate || !m_active);
  notify([&](AcApDocManagerReactor* r) { r->documentCreated(doc); });
  acrxDynamicLinker->sendToAll(AcRx::kLoadDwgMsg);
  return doc;
}

AcApDocument* AcApDocManager::newDocument(const ACHAR* templateName, bool activate, Acad::ErrorStatus* es) {
  if (es) *es = Acad::eOk;
  std::unique_ptr<AcDbDatabase> db;
  std::string tmpl = templateName ? qnstr::Trim(templateName) : "";
  if (tmpl.empty() || tmpl == ".") {
    db = std::make_unique<AcDbDatabase>(true);
  } else {
    std::string resolved = qnwin::ResolvePath(tmpl);
    std::error_code ec;
    if (!fs::is_regular_file(resolved, ec)) {
      Say("Cannot find template " + resolved + ".");
      if (es) *es = Acad::eFileNotFound;
      return nullptr;
    }
    // Read from a copy, so that saving the database's own file name never
    // writes over the template.
    fs::path tempDir = fs::path(qnwin::DataFolder()) / "temp";
    fs::create_directories(tempDir, ec);
    fs::path copy = tempDir / ("template-" + std::to_string(++m_untitled) + "-" + fs::path(resolved).filename().string());
    fs::copy_file(resolved, copy, fs::copy_options::overwrite_existing, ec);
    db = std::make_unique<AcDbDatabase>(false);
    Acad::ErrorStatus s = ec ? Acad::eCantOpenFile : db->readDwgFile(copy.c_str());
    fs::remove(copy, ec);
    if (s != Acad::eOk) {
      Say("Cannot read template " + resolved + ": " + acdbLastDrawingError());
      if (es) *es = s;
      return nullptr;
    }
  }
  AcApDocument* doc = createDocument(nullptr, {}, false);
  notify([&](AcApDocManagerReactor* r) { r->documentCreateStarted(doc); });
  doc->m_db = std::move(db);
  makeCurrent(doc, activate || !m_active);
  notify([&](AcApDocManagerReactor* r) { r->documentCreated(doc); });
  acrxDynamicLinker->sendToAll(AcRx::kLoadDwgMsg);
  return doc;
}

Acad::ErrorStatus AcApDocManager::appContextNewDocument(const ACHAR* templateName) {
  Acad::ErrorStatus es;
  newDocument(templateName, true, &es);
  return es;
}

Acad::ErrorStatus AcApDocManager::appContextOpenDocument(const ACHAR* fileName) {
  Acad::ErrorStatus es;
  openDocument(fileName, false, true, &es);
  return es;
}

Acad::ErrorStatus AcApDocManager::saveDocument(AcApDocument* doc, const ACHAR* path) {
  if (!doc || doc->isClosed()) return Acad::eNoDocument;
  std::string target;
  if (path && *path) {
    target = qnwin::ResolvePath(path);
    std::error_code ec;
    if (!target.empty() && target[0] != '/') target = fs::absolute(target, ec).string();
  } else if (doc->isNamedDrawing()) {
    target = doc->m_fileName;
  } else {
    return Acad::eNotApplicable;
  }
  Acad::ErrorStatus es = doc->database()->saveAs(target.c_str());
  if (es != Acad::eOk) {
    Say("Cannot save " + target + ": " + acdbLastDrawingError());
    return es;
  }
  doc->m_fileName = target;
  doc->m_title = TitleOf(target);
  doc->m_named = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::appContextCloseDocument(AcApDocument* doc) {
  if (!doc || doc->isClosed()) return Acad::eNoDocument;

  notify([&](AcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
  {
    // The plug-ins hear of it with the closing document current.
    AcApDocument* was = m_cur;
    m_cur = doc;
    acdbHostApplicationServices()->setWorkingDatabase(doc->database());
    acrxDynamicLinker->sendToAll(AcRx::kUnloadDwgMsg);
    if (was && !was->isClosed()) {
      m_cur = was;
      acdbHostApplicationServices()->setWorkingDatabase(was->database());
    }
  }
  qned::CancelCommandsOf(doc);
  m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.doc == doc; }),
                  m_pending.end());
  m_open.erase(std::remove(m_open.begin(), m_open.end(), doc), m_open.end());
  doc->m_closed = true;

  AcApDocument* next = m_open.empty() ? nullptr : m_open.back();
  if (m_active == doc) {
    if (next) {
      m_active = nullptr;
      makeCurrent(next, true);
    } else {
      m_active = nullptr;
      m_cur = nullptr;
      acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
  } else if (m_cur == doc) {
    makeCurrent(m_active ? m_active : next, false);
  }
  if (m_cur == doc) {  // no replacement was found
    m_cur = nullptr;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  bool inUse = false;
  for (const auto& running : qned::RunningCommands())
    if (running.document == doc) inUse = true;
  if (acdbHostApplicationServices()->workingDatabase() == doc->database())
    acdbHostApplicationServices()->setWorkingDatabase(m_cur ? m_cur->database() : nullptr);
  if (inUse)
    m_orphans.emplace_back(doc, std::move(doc->m_db));
  else
    doc->m_db.reset();

  std::string name = doc->m_fileName;
  notify([&](AcApDocManagerReactor* r) { r->documentDestroyed(name.c_str()); });
  return Acad::eOk;
}

void AcApDocManager::closeAll() {
  while (!m_open.empty()) appContextCloseDocument(m_open.back());
  releaseOrphans();
}

void AcApDocManager::releaseOrphans() {
  const auto& running = qned::RunningCommands();
  m_orphans.erase(std::remove_if(m_orphans.begin(), m_orphans.end(),
                                 [&](const auto& orphan) {
                                   return std::none_of(running.begin(), running.end(), [&](const auto& r) {
                                     return r.document == orphan.first;
                                   });
                                 }),
                  m_orphans.end());
}

bool AcApDocManager::isApplicationContext() const {
  if (m_appContext > 0) return true;
  const auto& running = qned::RunningCommands();
  return !running.empty() && running.back().document == nullptr;
}

void AcApDocManager::executeInApplicationContext(void (*func)(void*), void* data) {
  if (!func) return;
  struct Scope {
    int& n;
    explicit Scope(int& c) : n(c) { ++n; }
    ~Scope() { --n; }
  } scope(m_appContext);
  func(data);
}

void AcApDocManager::commandStarted(AcApDocument* doc, const std::string& globalName) {
  if (doc) doc->m_commands.push_back(globalName);
}

void AcApDocManager::commandEnded(AcApDocument* doc) {
  if (doc && !doc->m_commands.empty()) doc->m_commands.pop_back();
}

Acad::ErrorStatus AcApDocManager::sendStringToExecute(AcApDocument* doc, const ACHAR* text, bool activate,
                                                      bool /*bWrapUpInactiveDoc*/, bool /*bEchoString*/) {
  if (!doc || doc->isClosed()) return Acad::eNoDocument;
  std::string s = text ? text : "";
  std::size_t start = 0;
  while (start < s.size() && (s[start] == 27 || s[start] == 3)) ++start;
  if (start > 0) qned::CancelRunningCommands();
  s.erase(0, start);
  if (!s.empty()) m_pending.push_back(Pending{doc, s, activate});
  return Acad::eOk;
}

std::vector<std::string> AcApDocManager::pendingInput(const AcApDocument* doc) const {
  std::vector<std::string> lines;
  for (const auto& p : m_pending)
    if (p.doc == doc)
      for (auto& l : qned::SplitCommandText(p.text)) lines.push_back(l);
  return lines;
}

bool AcApDocManager::flushPendingInput() {
  auto& input = qnui::ScriptInput::Instance();
  // Text moved before runs first, and text sent meanwhile after it.
  if (m_flushOutstanding && input.Size() > m_flushFloor) return false;
  m_flushOutstanding = false;

  std::vector<std::string> lines;
  AcApDocument* target = m_cur;
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    if (it->doc->isClosed()) {
      it = m_pending.erase(it);
      continue;
    }
    if (it->doc != target) {
      if (!it->activate) {  // waits until its document is current
        ++it;
        continue;
      }
      if (!lines.empty()) break;  // runs once the text taken so far has
      makeCurrent(it->doc, true);
      target = it->doc;
    }
    for (auto& l : qned::SplitCommandText(it->text)) lines.push_back(std::move(l));
    it = m_pending.erase(it);
  }
  if (lines.empty()) return false;
  m_flushFloor = input.Size();
  m_flushOutstanding = true;
  input.PushFront(lines);
  return true;
}
