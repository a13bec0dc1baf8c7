// The base database object: open state, erasing, xdata, extension
// dictionary, persistent reactors, filing defaults and clone.
#include "Host/AcDbObject.h"

#include <cstring>
#include <string>
#include <vector>

#include "DbInternal.h"
#include "Host/AcDbDictionary.h"
#include "Host/AcDbMemFiler.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/XDataApps.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObject, AcRxObject)

namespace {

constexpr int kMaxReaders = 256;
constexpr std::size_t kMaxXdataBytes = 16383;

// One application's stretch of an xdata chain: its 1001 node through the
// node before the next 1001 node.
struct XGroup {
  resbuf* first;
  resbuf* last;
  const char* name() const { return first->resval.rstring ? first->resval.rstring : ""; }
  bool nameOnly() const { return first == last; }
};

std::vector<XGroup> groupsOf(resbuf* chain) {
  std::vector<XGroup> out;
  for (resbuf* p = chain; p; p = p->rbnext) {
    if (p->restype == 1001 || out.empty()) {
      out.push_back({p, p});
    } else {
      out.back().last = p;
    }
  }
  return out;
}

std::size_t xdataBytes(const resbuf* chain) {
  std::size_t n = 0;
  for (const resbuf* p = chain; p; p = p->rbnext) {
    n += 1;
    switch (qndb::storageOf(p->restype)) {
      case qndb::Storage::kText:
        n += (p->restype == 1001 || p->restype == 1002) ? 2
             : p->restype == 1005 ? 8
             : std::strlen(p->resval.rstring) + 2;
        break;
      case qndb::Storage::kBinary: n += static_cast<std::size_t>(p->resval.rbinary.clen) + 1; break;
      case qndb::Storage::kPoint: n += 24; break;
      case qndb::Storage::kReal: n += 8; break;
      case qndb::Storage::kShort: n += 2; break;
      case qndb::Storage::kLong: n += 4; break;
      default: break;
    }
  }
  return n;
}

bool regappRegistered(AcDbDatabase* db, const char* name) {
  auto* table = AcDbRegAppTable::cast(qndb::objectOf(db->regAppTableId()));
  return table && table->has(name);
}

// Checks one application's stretch of an incoming chain.
bool groupWellFormed(const resbuf* first, const resbuf* end) {
  if (!first->resval.rstring || !*first->resval.rstring) return false;
  int depth = 0;
  for (const resbuf* p = first->rbnext; p != end; p = p->rbnext) {
    if (p->restype == 1002) {
      const char* t = p->resval.rstring;
      if (std::strcmp(t, "{") == 0) ++depth;
      else if (std::strcmp(t, "}") == 0) { if (--depth < 0) return false; }
      else return false;
    }
  }
  return depth == 0;
}

}  // namespace

// ---------------------------------------------------------------- life

AcDbObject::AcDbObject() = default;

AcDbObject::~AcDbObject() {
  acutRelRb(m_xdata);
  m_xdata = nullptr;
  if (m_db && !m_db->impl().destroying) m_db->impl().forget(this);
}

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId owner) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  m_ownerId = owner;
  return Acad::eOk;
}

AcDbHandle AcDbObject::getDbHandle() const { return m_db ? m_id.handle() : AcDbHandle(); }

// ---------------------------------------------------------------- open state

bool AcDbObject::isReadEnabled() const { return !m_db || m_readers > 0 || m_writeOpen || m_notifyOpen; }
bool AcDbObject::isWriteEnabled() const { return !m_db || m_writeOpen; }
bool AcDbObject::isNotifyEnabled() const { return m_notifyOpen; }

Acad::ErrorStatus AcDbObject::assertReadEnabled() const {
  return isReadEnabled() ? Acad::eOk : Acad::eNotOpenForRead;
}

Acad::ErrorStatus AcDbObject::assertWriteEnabled() {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_modified = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::assertNotifyEnabled() const {
  return isNotifyEnabled() ? Acad::eOk : Acad::eNotOpenForNotify;
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (!m_db || m_writeOpen) return Acad::eOk;
  if (m_notifyOpen) return Acad::eWasOpenForNotify;
  if (m_readers == 0) return Acad::eNotOpenForRead;
  if (m_readers > 1) return Acad::eWasOpenForRead;
  m_readers = 0;
  m_writeOpen = true;
  m_modified = false;
  m_db->impl().touch();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (!m_db) return Acad::eOk;
  if (!m_writeOpen) return Acad::eNotOpenForWrite;
  m_writeOpen = false;
  m_readers = 1;
  m_db->impl().touch();
  bool changed = m_modified;
  m_modified = false;
  if (changed && !m_erased) Internal::notifyModified(this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::close() {
  if (!m_db) return Acad::eOk;
  if (m_writeOpen) {
    m_writeOpen = false;
    m_db->impl().touch();
    bool changed = m_modified;
    m_modified = false;
    if (changed && !m_erased) Internal::notifyModified(this);
    return Acad::eOk;
  }
  if (m_notifyOpen) {
    m_notifyOpen = false;
    return Acad::eOk;
  }
  if (m_readers > 0) {
    --m_readers;
    return Acad::eOk;
  }
  return Acad::eNotOpenForRead;
}

Acad::ErrorStatus AcDbObject::cancel() {
  if (!m_db) return Acad::eOk;
  if (!m_writeOpen) return Acad::eNotOpenForWrite;
  m_writeOpen = false;
  m_modified = false;
  m_db->impl().touch();  // what the open changed stays
  return Acad::eOk;
}

void AcDbObject::Internal::notifyModified(AcDbObject* o) {
  std::vector<AcDbObjectId> ids = o->m_reactors;  // a reactor may change the list
  for (AcDbObjectId id : ids) {
    AcDbObject* r = qndb::liveObjectOf(id);
    if (!r || r == o) continue;
    bool opened = !r->m_notifyOpen;
    r->m_notifyOpen = true;
    r->modified(o);
    if (opened) r->m_notifyOpen = false;
  }
}

// ---------------------------------------------------------------- erase

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
  if (!m_db) return Acad::eNotInDatabase;
  if (!m_writeOpen) return Acad::eNotOpenForWrite;
  if (erasing == m_erased) return erasing ? Acad::eWasErased : Acad::eWasNotErased;
  Acad::ErrorStatus es = subErase(erasing);
  if (es != Acad::eOk) return es;
  m_modified = true;
  m_erased = erasing;
  std::vector<AcDbObjectId> ids = m_reactors;
  for (AcDbObjectId id : ids) {
    if (AcDbObject* r = qndb::liveObjectOf(id); r && r != this) r->erased(this, erasing);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::subErase(bool erasing) {
  if (AcDbObject* dict = qndb::objectOf(m_extDict)) Internal::setErasedDeep(dict, erasing);
  return Acad::eOk;
}

void AcDbObject::Internal::setErasedDeep(AcDbObject* o, bool erasing) {
  if (!o || o->m_erased == erasing) return;
  if (o->m_db) o->m_db->impl().touch();
  // The flag first, so that an ownership loop ends here.
  o->m_erased = erasing;
  o->subErase(erasing);
  std::vector<AcDbObjectId> ids = o->m_reactors;
  for (AcDbObjectId id : ids) {
    if (AcDbObject* r = qndb::liveObjectOf(id); r && r != o) r->erased(o, erasing);
  }
}

// ---------------------------------------------------------------- xdata

resbuf* AcDbObject::xData(const ACHAR* regappName) const {
  if (!regappName || !*regappName) return acutCopyChain(m_xdata);
  for (const XGroup& g : groupsOf(m_xdata)) {
    if (g.first->restype == 1001 && qndb::iequals(g.name(), regappName)) {
      resbuf* stop = g.last->rbnext;
      g.last->rbnext = nullptr;
      resbuf* copy = acutCopyChain(g.first);
      g.last->rbnext = stop;
      return copy;
    }
  }
  return nullptr;
}

std::vector<std::string> AcDbObject::xDataAppNames() const {
  std::vector<std::string> out;
  for (const XGroup& g : groupsOf(m_xdata)) out.emplace_back(g.name());
  return out;
}

bool qndb::AnyXDataApp(const AcDbObject* obj, const std::function<bool(std::string_view)>& visit) {
  if (!obj) return false;
  for (const resbuf* p = AcDbObject::Internal::xdata(obj); p; p = p->rbnext) {
    if (p->restype == 1001 && visit(p->resval.rstring ? p->resval.rstring : "")) return true;
  }
  return false;
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!xdata) return Acad::eInvalidResBuf;
  if (!acutCheckChain(xdata)) return Acad::eInvalidResBuf;
  if (xdata->restype == -3) xdata = xdata->rbnext;
  if (!xdata || xdata->restype != 1001) return Acad::eInvalidResBuf;
  for (const resbuf* p = xdata; p; p = p->rbnext) {
    if (p->restype < 1000 || p->restype > 1071) return Acad::eInvalidResBuf;
  }
  // The incoming applications, each well formed and registered.
  std::vector<std::pair<const resbuf*, const resbuf*>> incoming;  // first, end (exclusive)
  for (const resbuf* p = xdata; p;) {
    const resbuf* end = p->rbnext;
    while (end && end->restype != 1001) end = end->rbnext;
    if (!groupWellFormed(p, end)) return Acad::eInvalidResBuf;
    if (m_db && !regappRegistered(m_db, p->resval.rstring)) return Acad::eRegappIdNotFound;
    incoming.emplace_back(p, end);
    p = end;
  }
  // The new xdata: the present applications in order, each replaced,
  // removed or kept; new applications last.
  struct Part { std::string name; resbuf* chain; };
  std::vector<Part> parts;
  bool failed = false;
  for (XGroup& g : groupsOf(m_xdata)) {
    resbuf* stop = g.last->rbnext;
    g.last->rbnext = nullptr;
    resbuf* copy = acutCopyChain(g.first);
    g.last->rbnext = stop;
    if (!copy) failed = true;
    parts.push_back({g.name(), copy});
  }
  for (auto [first, end] : incoming) {
    const char* name = first->resval.rstring;
    resbuf* copy = nullptr;
    if (first->rbnext != end) {
      resbuf* head = nullptr;
      resbuf** tail = &head;
      for (const resbuf* p = first; p != end && !failed; p = p->rbnext) {
        resbuf* c = acutCopyRb(p);
        if (!c) { failed = true; break; }
        *tail = c;
        tail = &c->rbnext;
      }
      copy = head;
    }
    bool placed = false;
    for (Part& part : parts) {
      if (part.chain && qndb::iequals(part.name, name)) {
        if (copy) {
          // The stored name is kept as first set.
          std::free(copy->resval.rstring);
          copy->resval.rstring = nullptr;
          if (acutNewString(part.name.c_str(), copy->resval.rstring) != RTNORM) failed = true;
        }
        acutRelRb(part.chain);
        part.chain = copy;
        placed = true;
        break;
      }
    }
    if (!placed && copy) parts.push_back({name, copy});
  }
  resbuf* result = nullptr;
  resbuf** tail = &result;
  for (Part& part : parts) {
    if (!part.chain) continue;
    *tail = part.chain;
    while (*tail) tail = &(*tail)->rbnext;
  }
  if (failed) {
    acutRelRb(result);
    return Acad::eOutOfMemory;
  }
  if (xdataBytes(result) > kMaxXdataBytes) {
    acutRelRb(result);
    return Acad::eXdataSizeExceeded;
  }
  acutRelRb(m_xdata);
  m_xdata = result;
  m_modified = true;
  return Acad::eOk;
}

// ---------------------------------------------------------------- extension dictionary

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
  if (!m_db) return Acad::eNotInDatabase;
  if (!m_writeOpen) return Acad::eNotOpenForWrite;
  if (qndb::liveObjectOf(m_extDict)) return Acad::eAlreadyInDb;
  auto* dict = new AcDbDictionary;
  AcDbObjectId id;
  Acad::ErrorStatus es = m_db->impl().addObject(dict, id);
  if (es != Acad::eOk) {
    delete dict;
    return es;
  }
  Internal::setOwner(dict, m_id);
  dict->close();
  m_extDict = id;
  m_modified = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary() {
  if (m_db && !m_writeOpen) return Acad::eNotOpenForWrite;
  AcDbObject* obj = qndb::liveObjectOf(m_extDict);
  if (!obj) {
    m_extDict.setNull();
    return Acad::eOk;
  }
  auto* dict = AcDbDictionary::cast(obj);
  if (dict && dict->numEntries() > 0) return Acad::eContainerNotEmpty;
  Internal::setErasedDeep(obj, true);
  m_extDict.setNull();
  m_modified = true;
  return Acad::eOk;
}

// ---------------------------------------------------------------- reactors

void AcDbObject::addPersistentReactor(AcDbObjectId reactorId) {
  if (reactorId.isNull()) return;
  for (AcDbObjectId id : m_reactors) {
    if (id == reactorId) return;
  }
  m_reactors.push_back(reactorId);
  m_modified = true;
}

Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId reactorId) {
  for (auto it = m_reactors.begin(); it != m_reactors.end(); ++it) {
    if (*it == reactorId) {
      m_reactors.erase(it);
      m_modified = true;
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

void AcDbObject::modified(const AcDbObject*) {}
void AcDbObject::erased(const AcDbObject*, bool) {}

// ---------------------------------------------------------------- filing

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* filer) {
  return filer ? filer->filerStatus() : Acad::eNullObjectPointer;
}

Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* filer) const {
  return filer ? filer->filerStatus() : Acad::eNullObjectPointer;
}

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* filer) {
  return filer ? filer->filerStatus() : Acad::eNullObjectPointer;
}

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const {
  return filer ? filer->filerStatus() : Acad::eNullObjectPointer;
}

AcRxObject* AcDbObject::clone() const {
  AcRxClass* cls = isA();
  if (!cls) return nullptr;
  AcRxObject* raw = cls->create();
  auto* copy = dynamic_cast<AcDbObject*>(raw);
  if (!copy) {
    delete raw;
    return nullptr;
  }
  AcDbMemFiler filer(AcDb::kCopyFiler, m_db);
  // A closed resident object is read for the copy as if opened for read.
  auto* self = const_cast<AcDbObject*>(this);
  bool borrowed = !isReadEnabled();
  if (borrowed) Internal::beginRead(self);
  Acad::ErrorStatus es = dwgOutFields(&filer);
  if (borrowed) Internal::endRead(self);
  if (es == Acad::eOk) es = filer.filerStatus();
  if (es == Acad::eOk) {
    filer.rewind();
    es = copy->dwgInFields(&filer);
    if (es == Acad::eOk) es = filer.filerStatus();
  }
  if (es != Acad::eOk) {
    delete copy;
    return nullptr;
  }
  copy->m_xdata = acutCopyChain(m_xdata);
  return copy;
}

// ---------------------------------------------------------------- opening

Acad::ErrorStatus AcDbObject::Internal::open(AcDbObject* o, AcDb::OpenMode mode) {
  switch (mode) {
    case AcDb::kForRead:
      if (o->m_writeOpen) return Acad::eWasOpenForWrite;
      if (o->m_readers >= kMaxReaders) return Acad::eAtMaxReaders;
      ++o->m_readers;
      return Acad::eOk;
    case AcDb::kForWrite:
      if (o->m_writeOpen) return Acad::eWasOpenForWrite;
      if (o->m_readers > 0) return Acad::eWasOpenForRead;
      if (o->m_notifyOpen) return Acad::eWasOpenForNotify;
      o->m_writeOpen = true;
      o->m_modified = false;
      if (o->m_db) o->m_db->impl().touch();
      return Acad::eOk;
    case AcDb::kForNotify:
      if (o->m_notifyOpen) return Acad::eWasOpenForNotify;
      o->m_notifyOpen = true;
      return Acad::eOk;
  }
  return Acad::eInvalidOpenState;
}

namespace {

Acad::ErrorStatus openById(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  if (id.isNull()) return Acad::eNullObjectId;
  AcDbObject* o = qndb::objectOf(id);
  if (!o) return Acad::ePermanentlyErased;
  if (o->isErased() && !openErased) return Acad::eWasErased;
  Acad::ErrorStatus es = AcDbObject::Internal::open(o, mode);
  if (es == Acad::eOk) obj = o;
  return es;
}

}  // namespace

Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return openById(obj, id, mode, openErased);
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
  return openById(obj, id, mode, openErased);
}
