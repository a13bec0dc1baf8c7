#pragma once
// What the database's own sources share: the process-wide id table, the
// database's inner state and access to the private state of objects.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbFiler.h"
#include "Host/AcDbObject.h"

namespace qndb {

// One id: the database it belongs to, its handle there and the object (null
// for a reserved handle).
struct Slot {
  AcDbDatabase* db = nullptr;
  AcDbObject* obj = nullptr;
  std::uint64_t handle = 0;
};

Slot* slotOf(AcDbObjectId id);
AcDbObjectId newId(AcDbDatabase* db, std::uint64_t handle);
void dropId(AcDbObjectId id);
// The resident object of an id, or null.
AcDbObject* objectOf(AcDbObjectId id);
// The object when it is there and not erased.
AcDbObject* liveObjectOf(AcDbObjectId id);

// ASCII case-insensitive comparison (other bytes compare as they are).
int icompare(std::string_view a, std::string_view b);
inline bool iequals(std::string_view a, std::string_view b) { return icompare(a, b) == 0; }

// Value storage of a group code: which member of the resbuf union it uses.
enum class Storage { kUnknown, kNone, kReal, kPoint, kShort, kLong, kInt64, kText, kName, kBinary };
Storage storageOf(int code);

// Remembers why a drawing could not be read or saved.
void setDrawingError(std::string text);

// The bytes of a drawing file, read without blocking on a special file that
// took its place. False with `why` (and `missing` for no file).
bool readDrawingBytes(const std::string& path, std::string& bytes, std::string& why, bool& missing);
// Writes `bytes` to a temporary beside `target` (see Host/DrawingPath.h),
// flushes it, lets `verify` check the written file, and renames it over
// `target`. Otherwise `why`, the temporary removed, `target` untouched and
// eCantOpenFile (the file system refused) or eFilerError (`verify` refused).
Acad::ErrorStatus writeDrawingFile(const std::string& target, const std::string& bytes,
                                   const std::function<bool(const std::string& temp, std::string& why)>& verify,
                                   std::string& why);

// A new iterator of an owner's id list, placed at its start or end.
template <class It>
Acad::ErrorStatus newIdListIterator(It*& it, AcDbObjectId owner, bool atBeginning, bool skipDeleted) {
  it = new It(owner);
  it->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

// Files the live ids an object owns: their count, then each as a hard
// ownership id.
inline void writeOwnedIds(AcDbDwgFiler* filer, const std::vector<AcDbObjectId>& owned) {
  std::vector<AcDbObjectId> live;
  for (AcDbObjectId id : owned) {
    if (liveObjectOf(id)) live.push_back(id);
  }
  filer->writeInt32(static_cast<std::int32_t>(live.size()));
  for (AcDbObjectId id : live) filer->writeHardOwnershipId(id);
}

// Reads what writeOwnedIds wrote into `owned`, leaving null ids out. False
// when the reading failed, with the status to give in `es` (eFilerError for
// a bad count).
inline bool readOwnedIds(AcDbDwgFiler* filer, std::vector<AcDbObjectId>& owned, Acad::ErrorStatus& es) {
  std::int32_t n = 0;
  if (filer->readInt32(&n) != Acad::eOk || n < 0) {
    es = Acad::eFilerError;
    return false;
  }
  std::vector<AcDbObjectId> ids;
  for (std::int32_t i = 0; i < n; ++i) {
    AcDbObjectId id;
    if (filer->readHardOwnershipId(&id) != Acad::eOk) {
      es = filer->filerStatus();
      return false;
    }
    if (!id.isNull()) ids.push_back(id);
  }
  owned = std::move(ids);
  return true;
}

}  // namespace qndb

namespace qndb {
// The largest handle an object may have. The seed (one past the largest
// handle in use) can then always be written and read back, and always
// still grow by one: a seed of 2^64 - 1 or more never arises, and a drawing
// file holding one is refused.
constexpr std::uint64_t kLastHandle = UINT64_MAX - 2;
}  // namespace qndb

struct AcDbDatabase::Impl {
  AcDbDatabase* self = nullptr;
  std::map<std::uint64_t, AcDbObjectId> byHandle;  // every id of this database
  std::uint64_t handseed = 1;
  AcDbObjectId blockTable, layerTable, textStyleTable, linetypeTable, viewTable, ucsTable,
      viewportTable, regAppTable, dimStyleTable, nod;
  AcDbObjectId modelSpace, paperSpace, layerZero, ltByLayer, ltByBlock, ltContinuous, textStyle,
      clayer;
  bool undoDisabled = false;
  std::string filename;
  bool destroying = false;
  // Entities a draw-order change placed, bottom-most first (Host/DrawOrder.h).
  std::vector<AcDbObjectId> drawOrder;
  // See AcDbDatabase::editStamp; moved on by touch().
  std::uint64_t editStamp = 0;

  // Gives the database a new edit stamp, one no database has had.
  void touch();

  // Makes `obj` resident under `handle` (0: the next one), without owner.
  // eHandleExhausted when the handle is past kLastHandle (no seed would
  // follow it).
  Acad::ErrorStatus addObject(AcDbObject* obj, AcDbObjectId& id, std::uint64_t handle = 0);
  // A resident object deleted by hand: its id keeps no pointer to it.
  void forget(AcDbObject* obj);
  // Deletes every object and drops every id.
  void destroyAll();
  void buildDefault();
  // Points every id and object at `db` (after a swap of contents).
  void adopt(AcDbDatabase* db);
  bool anyObjectOpen() const;
};

struct AcDbObject::Internal {
  static void makeResident(AcDbObject* o, AcDbDatabase* db, AcDbObjectId id) {
    o->m_db = db;
    o->m_id = id;
  }
  static void setDatabase(AcDbObject* o, AcDbDatabase* db) { o->m_db = db; }
  static void setOwner(AcDbObject* o, AcDbObjectId owner) { o->m_ownerId = owner; }
  static void setExtDict(AcDbObject* o, AcDbObjectId dict) { o->m_extDict = dict; }
  static std::vector<AcDbObjectId>& reactors(AcDbObject* o) { return o->m_reactors; }
  static resbuf*& xdata(AcDbObject* o) { return o->m_xdata; }
  static const resbuf* xdata(const AcDbObject* o) { return o->m_xdata; }
  // Ends every open without notifications (objects read from a file).
  static void closeQuietly(AcDbObject* o) {
    if (o->m_db) o->m_db->impl().touch();
    o->m_readers = 0;
    o->m_writeOpen = false;
    o->m_notifyOpen = false;
    o->m_modified = false;
  }
  static void beginRead(AcDbObject* o) { ++o->m_readers; }
  static void endRead(AcDbObject* o) { if (o->m_readers > 0) --o->m_readers; }
  static bool isOpen(const AcDbObject* o) { return o->m_readers > 0 || o->m_writeOpen || o->m_notifyOpen; }
  // Erases or unerases an owned object whatever its open state, with what it
  // owns in turn, and tells its reactors.
  static void setErasedDeep(AcDbObject* o, bool erasing);
  // Opens by the open rules (the checks of acdbOpenObject after erased).
  static Acad::ErrorStatus open(AcDbObject* o, AcDb::OpenMode mode);
  static void notifyModified(AcDbObject* o);
};

struct AcDbEntity::EntityInternal {
  // Gives a newly appended entity its layer in the database it joins.
  static void resolveLayer(AcDbEntity* e, AcDbDatabase* db);
};
