#pragma once
// The base of every drawing-database object.
//
// Ownership: an object built with `new` belongs to its creator and is open
// for write until it is added to a database (addAcDbObject, a block record's
// appendAcDbEntity, a dictionary's setAt, a symbol table's add) and closed;
// from then on the database owns it and deletes it when the database goes.
// A resident object is reached by opening its id (acdbOpenObject) and must be
// closed again.
//
// Open rules: any number of readers (up to 256, then eAtMaxReaders); a read
// open is refused while the object is open for write (eWasOpenForWrite); a
// write open only when the object is not open at all (eWasOpenForRead /
// eWasOpenForWrite / eWasOpenForNotify); a notify open whenever it is not
// already open for notify. An erased object opens only with openErased
// (eWasErased). A null id gives eNullObjectId; an id without an object (its
// database is gone, or the handle was only reserved) ePermanentlyErased.
// Closing after a write open in which the object was changed (a setter called
// assertWriteEnabled) sends `modified` to the objects that hold a persistent
// reactor on it, each opened for notify around the call.
//
// A new object that is not in a database yet is always readable and
// writable; close() on it does nothing (it is not deleted).
//
// Erasing an object also erases what it owns: its extension dictionary, a
// dictionary's entries, a block record's entities (and unerasing brings them
// back). Walks (iterators, counts, saving) pass over erased objects.
#include <string>
#include <vector>

#include "Host/AcDbDefs.h"
#include "Host/AcDbFiler.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcRxObject.h"
#include "Host/AcadStatus.h"
#include "Host/AdsDef.h"

class AcDbDatabase;

class AcDbObject : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcDbObject);

 public:
  AcDbObject();
  ~AcDbObject() override;
  AcDbObject(const AcDbObject&) = delete;
  AcDbObject& operator=(const AcDbObject&) = delete;

  AcDbObjectId objectId() const { return m_id; }
  AcDbObjectId ownerId() const { return m_ownerId; }
  virtual Acad::ErrorStatus setOwnerId(AcDbObjectId owner);
  AcDbHandle getDbHandle() const;  // null for an object not in a database
  void getAcDbHandle(AcDbHandle& h) const { h = getDbHandle(); }
  AcDbDatabase* database() const { return m_db; }

  // Open state.
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  bool isNewObject() const { return m_id.isNull(); }
  // Throw-free checks: return eOk or the status of the refused access
  // (eNotOpenForWrite, ...). Subclasses call them at the top of setters.
  Acad::ErrorStatus assertReadEnabled() const;
  Acad::ErrorStatus assertWriteEnabled();
  Acad::ErrorStatus assertNotifyEnabled() const;
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();
  Acad::ErrorStatus close();
  // Ends a write open, undoing nothing (kept for callers that cancel).
  Acad::ErrorStatus cancel();

  Acad::ErrorStatus erase(bool erasing = true);
  bool isErased() const { return m_erased; }

  // Extended data. xData(app) gives a new chain (caller frees it with
  // acutRelRb) starting with the application's 1001 node, or null; xData()
  // gives every application's data in order. Application names are compared
  // without regard to ASCII case; the 1001 node carries the name as it was
  // first set.
  // setXData replaces only the applications named in the chain (an
  // application keeps its place among the others; a new one goes last); a
  // chain holding only an application's name removes that application's
  // data. It is refused as a whole, changing nothing, when:
  //  - the object is resident and not open for write (eNotOpenForWrite);
  //  - a node does not fit its code, the chain does not start with a 1001
  //    node (a leading -3 node is passed over), a code is outside 1000-1071,
  //    a 1002 node holds anything but "{" or "}", or the braces of an
  //    application do not balance (eInvalidResBuf);
  //  - a resident object names an application missing from its database's
  //    regapp table (eRegappIdNotFound); a new object is not checked;
  //  - the object's xdata would pass 16383 bytes (eXdataSizeExceeded).
  virtual resbuf* xData(const ACHAR* regappName = nullptr) const;
  virtual Acad::ErrorStatus setXData(const resbuf* xdata);
  // The names of the applications with xdata on this object, in order.
  std::vector<std::string> xDataAppNames() const;

  // Extension dictionary (a hard-owned AcDbDictionary). Creating needs a
  // resident object open for write (eNotInDatabase / eNotOpenForWrite) and
  // gives eAlreadyInDb when it has one. Releasing erases an empty dictionary
  // (eContainerNotEmpty when it holds entries).
  AcDbObjectId extensionDictionary() const { return m_extDict; }
  Acad::ErrorStatus createExtensionDictionary();
  Acad::ErrorStatus releaseExtensionDictionary();

  // Persistent reactors: objects told when this one is modified. Adding an
  // id twice keeps one.
  void addPersistentReactor(AcDbObjectId reactorId);
  Acad::ErrorStatus removePersistentReactor(AcDbObjectId reactorId);
  const std::vector<AcDbObjectId>& persistentReactors() const { return m_reactors; }
  // Notification sent to a persistent reactor when an object it watches is
  // closed after a write open.
  virtual void modified(const AcDbObject* dbObj);
  virtual void erased(const AcDbObject* dbObj, bool erasing);

  // Filing. The base class files nothing of its own: handle, owner, xdata,
  // extension dictionary and reactors are filed by the database itself.
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  // A new, non-resident object of the same class with a copy of the filed
  // data and the xdata (made through a copy filer).
  AcRxObject* clone() const override;

  // Called by the database; not for suite code.
  struct Internal;

 protected:
  // Called by erase() before the object's erased flag changes; a status
  // other than eOk refuses the erase. The base erases (or unerases) the
  // extension dictionary; owners of other objects do the same for them.
  virtual Acad::ErrorStatus subErase(bool erasing);

 private:
  friend struct Internal;
  AcDbObjectId m_id, m_ownerId, m_extDict;
  AcDbDatabase* m_db = nullptr;
  int m_readers = 0;
  bool m_writeOpen = true;   // a new object is open for write
  bool m_notifyOpen = false;
  bool m_erased = false;
  bool m_modified = false;   // changed during the present write open
  resbuf* m_xdata = nullptr;  // every application's xdata, 1001-led groups
  std::vector<AcDbObjectId> m_reactors;
};

// Opening objects by id. The out pointer is set only on eOk.
Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);

template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false) {
  AcDbObject* p = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(p, id, mode, openErased);
  if (es != Acad::eOk) return es;
  T* t = T::cast(p);
  if (!t) {
    p->close();
    return Acad::eNotThatKindOfClass;
  }
  obj = t;
  return Acad::eOk;
}

// Entity names (ads_name) and ids.
Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id);
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);

// Scoped open: closes on every path.
template <class T>
class AcDbObjectPointer {
 public:
  AcDbObjectPointer() = default;
  AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    m_status = acdbOpenObject(m_p, id, mode, openErased);
  }
  ~AcDbObjectPointer() { close(); }
  AcDbObjectPointer(const AcDbObjectPointer&) = delete;
  AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;

  Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    close();
    m_status = acdbOpenObject(m_p, id, mode, openErased);
    return m_status;
  }
  Acad::ErrorStatus openStatus() const { return m_status; }
  Acad::ErrorStatus close() {
    Acad::ErrorStatus es = Acad::eOk;
    if (m_p) es = m_p->close();
    m_p = nullptr;
    return es;
  }
  T* object() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p = nullptr;
  Acad::ErrorStatus m_status = Acad::eNullObjectId;
};
