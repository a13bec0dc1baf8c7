/*
 * Defines the object classes the database tests file, watch and clone, with helpers that put marks
 * into a drawing and read them back. The record files a value of many filer kinds and the mark
 * adds one point to an entity, so a round trip shows a field lost or out of order. The watcher
 * counts the notifications it receives. registerDbTestClasses() must run before a test looks the
 * classes up by name, and appendMark() and modelSpaceMarks() work on the database's current space.
 */
#include "DbTestTypes.h"

#include "Host/AcDbSymbolTable.h"

// The macro supplies the members that desc(), cast() and rxInit() rest on. DBTESTRECORD is the DXF
// name and DbTests the application.
ACRX_DXF_DEFINE_MEMBERS(DbTestRecord, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DBTESTRECORD,
                        DbTests)
ACRX_DXF_DEFINE_MEMBERS(DbTestMark, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DBTESTMARK, DbTests)
ACRX_DXF_DEFINE_MEMBERS(DbTestWatcher, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DBTESTWATCHER,
                        DbTests)

Acad::ErrorStatus DbTestRecord::dwgOutFields(AcDbDwgFiler* f) const {
  Acad::ErrorStatus es = assertReadEnabled();
  if (es != Acad::eOk) return es;
  // Base data comes first, and dwgInFields must read in this same order. Errors gather in the
  // filer, whose status is returned at the end.
  AcDbObject::dwgOutFields(f);
  f->writeBool(flag);
  f->writeInt8(i8);
  f->writeInt16(i16);
  f->writeInt32(i32);
  f->writeInt64(i64);
  f->writeUInt8(u8);
  f->writeUInt16(u16);
  f->writeUInt32(u32);
  f->writeUInt64(u64);
  f->writeDouble(real);
  f->writeString(text);
  // writeBytes stores no length, so the count goes ahead of it; the binary chunk is read back
  // without one.
  f->writeUInt32(static_cast<std::uint32_t>(bytes.size()));
  f->writeBytes(bytes.data(), bytes.size());
  f->writeBinaryChunk(chunk.data(), chunk.size());
  f->writePoint2d(p2);
  f->writePoint3d(p3);
  f->writeVector2d(v2);
  f->writeVector3d(v3);
  f->writeAcDbHandle(handle);
  f->writeHardOwnershipId(hardOwner);
  f->writeSoftOwnershipId(softOwner);
  f->writeHardPointerId(hardPointer);
  f->writeSoftPointerId(softPointer);
  return f->filerStatus();
}

Acad::ErrorStatus DbTestRecord::dwgInFields(AcDbDwgFiler* f) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  AcDbObject::dwgInFields(f);
  f->readBool(&flag);
  f->readInt8(&i8);
  f->readInt16(&i16);
  f->readInt32(&i32);
  f->readInt64(&i64);
  f->readUInt8(&u8);
  f->readUInt16(&u16);
  f->readUInt32(&u32);
  f->readUInt64(&u64);
  f->readDouble(&real);
  f->readString(&text);
  std::uint32_t n = 0;
  f->readUInt32(&n);
  // The buffer must have its full size before readBytes fills it.
  bytes.assign(n, '\0');
  f->readBytes(bytes.data(), n);
  f->readBinaryChunk(&chunk);
  f->readPoint2d(&p2);
  f->readPoint3d(&p3);
  f->readVector2d(&v2);
  f->readVector3d(&v3);
  f->readAcDbHandle(&handle);
  f->readHardOwnershipId(&hardOwner);
  f->readSoftOwnershipId(&softOwner);
  f->readHardPointerId(&hardPointer);
  f->readSoftPointerId(&softPointer);
  return f->filerStatus();
}

Acad::ErrorStatus DbTestMark::dwgOutFields(AcDbDwgFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(f);
  // If the base part fails, the position isn't filed.
  if (es != Acad::eOk) return es;
  f->writePoint3d(position);
  return f->filerStatus();
}

Acad::ErrorStatus DbTestMark::dwgInFields(AcDbDwgFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(f);
  if (es != Acad::eOk) return es;
  f->readPoint3d(&position);
  return f->filerStatus();
}

void DbTestWatcher::modified(const AcDbObject* obj) {
  ++modifiedCount;
  // Overwritten by each call, so it tells about the latest notification.
  openForNotifyDuringCall = isNotifyEnabled();
  seen.push_back(obj->objectId());
}

// A net count: an erase followed by an unerase brings it back to 0.
void DbTestWatcher::erased(const AcDbObject*, bool erasing) { erasedCount += erasing ? 1 : -1; }

void registerDbTestClasses() {
  DbTestRecord::rxInit();
  DbTestMark::rxInit();
  DbTestWatcher::rxInit();
}

AcDbObjectId appendMark(AcDbDatabase& db, double x) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
  auto* mark = new DbTestMark;
  mark->position = AcGePoint3d(x, 0, 0);
  AcDbObjectId id;
  // A refused mark still belongs to this function; an accepted one belongs to the database and is
  // closed.
  if (ms->appendAcDbEntity(id, mark) != Acad::eOk) delete mark;
  else mark->close();
  ms->close();
  return id;
}

std::vector<double> modelSpaceMarks(AcDbDatabase& db) {
  std::vector<double> xs;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.currentSpaceId(), AcDb::kForRead) != Acad::eOk) return xs;
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
    // Entities of other classes are left out but still closed.
    if (auto* m = DbTestMark::cast(ent)) xs.push_back(m->position.x);
    ent->close();
  }
  delete it;
  ms->close();
  return xs;
}
