#include "DrawingStore/CConArxDbg.h"

#include <strings.h>

#include "ClassLib/StructuredException.h"
#include "DrawingStore/ArxDbgChain.h"
#include "DrawingStore/StoreStatus.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbDictionary.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbXrecord.h"

namespace QnData {

// Runs a container operation; any exception gives 20050.
template <class F>
static int guarded(F&& f) {
  try {
    return f();
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    return kStoreFailed;
  }
}

int CConArxDbgOnObject::getData(const std::string& name, resbuf*& chain) const {
  chain = nullptr;
  return guarded([&]() -> int {
    return m_obj ? getDataByObjPtr(name, chain) : getDataByObjId(name, chain);
  });
}

// --- xrecords in the extension dictionary ------------------------------------------

namespace {

// The id of the extension dictionary of the object (null when it has none).
Acad::ErrorStatus extensionDictionaryOf(AcDbObjectId id, AcDbObjectId& dictId) {
  AcDbObject* obj = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(obj, id, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  dictId = obj->extensionDictionary();
  obj->close();
  return Acad::eOk;
}

}  // namespace

int CConArxDbgXrecond::setData(const std::string& name, const resbuf* chain) const {
  return guarded([&]() -> int {
    if (!m_id.isValid() || !chain) return kStoreFailed;
    AcDbObject* obj = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(obj, m_id, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbObjectId dictId = obj->extensionDictionary();
    if (dictId.isNull()) {
      es = obj->upgradeOpen();
      if (es == Acad::eOk) es = obj->createExtensionDictionary();
      dictId = obj->extensionDictionary();
    }
    obj->close();
    if (dictId.isNull()) return es != Acad::eOk ? es : kStoreFailed;

    AcDbDictionary* dict = nullptr;
    es = acdbOpenObject(dict, dictId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcDbXrecord* xrec = nullptr;
    if (dict->has(name.c_str())) {
      es = dict->getAt(name.c_str(), xrec, AcDb::kForWrite);
      if (es != Acad::eOk) {
        dict->close();
        return es;
      }
    } else {
      // A new entry gets its data before it joins the dictionary, so a
      // refused chain leaves no empty entry behind.
      xrec = new AcDbXrecord();
      es = xrec->setFromRbChain(*chain);
      AcDbObjectId xrecId;
      if (es == Acad::eOk) es = dict->setAt(name.c_str(), xrec, xrecId);
      if (es != Acad::eOk) delete xrec;
      else xrec->close();
      dict->close();
      return es;
    }
    dict->close();
    es = xrec->setFromRbChain(*chain);
    xrec->close();
    return es;
  });
}

namespace {

int readEntry(AcDbObjectId dictId, const std::string& name, resbuf*& chain) {
  if (dictId.isNull()) return kNoXrecord;
  AcDbDictionary* dict = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(dict, dictId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  if (!dict->has(name.c_str())) {
    dict->close();
    return kNoXrecord;
  }
  AcDbXrecord* xrec = nullptr;
  es = dict->getAt(name.c_str(), xrec, AcDb::kForRead);
  dict->close();
  if (es != Acad::eOk) return es;
  es = xrec->rbChain(&chain);
  xrec->close();
  return es;
}

}  // namespace

int CConArxDbgXrecond::getDataByObjId(const std::string& name, resbuf*& chain) const {
  if (!m_id.isValid()) return kStoreFailed;
  AcDbObjectId dictId;
  const Acad::ErrorStatus es = extensionDictionaryOf(m_id, dictId);
  if (es != Acad::eOk) return es;
  return readEntry(dictId, name, chain);
}

int CConArxDbgXrecond::getDataByObjPtr(const std::string& name, resbuf*& chain) const {
  return readEntry(m_obj->extensionDictionary(), name, chain);
}

int CConArxDbgXrecond::eraseData(const std::string& name) const {
  return eraseData(std::vector<std::string>{name});
}

int CConArxDbgXrecond::eraseData(const std::vector<std::string>& names) const {
  return guarded([&]() -> int {
    if (!m_id.isValid()) return kStoreFailed;
    AcDbObjectId dictId;
    Acad::ErrorStatus es = extensionDictionaryOf(m_id, dictId);
    if (es != Acad::eOk) return es;
    if (dictId.isNull()) return Acad::eOk;
    AcDbDictionary* dict = nullptr;
    es = acdbOpenObject(dict, dictId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    // Every name is tried; the answer is the first failure, if any.
    int result = Acad::eOk;
    for (const std::string& name : names) {
      if (!dict->has(name.c_str())) continue;
      // The entry's object is opened first: an entry that is held open
      // elsewhere stays in the dictionary rather than leaving an ownerless
      // object in the drawing.
      AcDbObject* entry = nullptr;
      es = dict->getAt(name.c_str(), entry, AcDb::kForWrite);
      if (es == Acad::eOk) {
        AcDbObjectId entryId;
        es = dict->remove(name.c_str(), entryId);
        if (es == Acad::eOk) es = entry->erase();
        entry->close();
      }
      if (es != Acad::eOk && result == Acad::eOk) result = es;
    }
    dict->close();
    return result;
  });
}

// --- xdata of the application named by the chain -------------------------------------

namespace {

// Extended data of one application: the chain starts with [1001 name] and
// holds no further 1001 item, which the host would take for the start of
// another application's data (a table header's row items would wipe the
// rows' own data).
bool oneApplication(const std::string& name, const resbuf* chain) {
  if (chain->restype != 1001 || !chain->resval.rstring || strcasecmp(chain->resval.rstring, name.c_str()) != 0)
    return false;
  for (const resbuf* rb = chain->rbnext; rb; rb = rb->rbnext)
    if (rb->restype == 1001) return false;
  return true;
}

}  // namespace

int CConArxDbgXData::setData(const std::string& name, const resbuf* chain) const {
  return guarded([&]() -> int {
    if (!m_id.isValid() || !chain || !oneApplication(name, chain)) return kStoreFailed;
    AcDbObject* obj = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(obj, m_id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    resbuf* present = obj->xData(name.c_str());
    if (present) {
      acutRelRb(present);
    } else {
      int rc = RTERROR;
      AcDbRegAppTable* table = nullptr;
      if (obj->database() && obj->database()->getRegAppTable(table, AcDb::kForWrite) == Acad::eOk) {
        rc = RTNORM;
        if (!table->has(name.c_str())) {
          auto* rec = new AcDbRegAppTableRecord();
          if (rec->setName(name.c_str()) == Acad::eOk && table->add(rec) == Acad::eOk) {
            rec->close();
          } else {
            delete rec;
            rc = RTERROR;
          }
        }
        table->close();
      }
      if (rc != RTNORM) {
        acutPrintf("Can't register XDATA for %s.", name.c_str());
        obj->close();
        return kStoreFailed;
      }
    }
    es = obj->setXData(chain);
    obj->close();
    return es;
  });
}

int CConArxDbgXData::getDataByObjId(const std::string& name, resbuf*& chain) const {
  if (!m_id.isValid()) return kStoreFailed;
  AcDbObject* obj = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(obj, m_id, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  chain = obj->xData(name.c_str());
  obj->close();
  return Acad::eOk;
}

int CConArxDbgXData::getDataByObjPtr(const std::string& name, resbuf*& chain) const {
  chain = m_obj->xData(name.c_str());
  return Acad::eOk;
}

int CConArxDbgXData::eraseData(const std::string& name) const {
  return guarded([&]() -> int {
    resbuf* lone = newTextNode(1001, name);
    if (!lone) return kStoreFailed;
    const int es = setData(name, lone);
    acutRelRb(lone);
    return es;
  });
}

int CConArxDbgXData::eraseData(const std::vector<std::string>& names) const {
  if (names.empty()) return kStoreFailed;
  // Every name is tried; the answer is the first failure, if any.
  int result = Acad::eOk;
  for (const std::string& name : names) {
    const int es = eraseData(name);
    if (es != Acad::eOk && result == Acad::eOk) result = es;
  }
  return result;
}

}  // namespace QnData
