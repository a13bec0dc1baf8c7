// Block records (model space among them) and the walk over their entities.
#include <cstring>

#include "DbInternal.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbSymbolTable.h"

using qndb::objectOf;

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        BLOCK_RECORD, ObjectDBX Classes)

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* ent) {
  AcDbObjectId id;
  return appendAcDbEntity(id, ent);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent) {
  if (!ent) return Acad::eNullObjectPointer;
  if (!database()) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (ent->database()) return Acad::eAlreadyInDb;
  AcDbEntity::EntityInternal::resolveLayer(ent, database());
  AcDbObjectId newId;
  Acad::ErrorStatus es = database()->impl().addObject(ent, newId);
  if (es != Acad::eOk) return es;
  AcDbObject::Internal::setOwner(ent, objectId());
  m_entities.push_back(newId);
  assertWriteEnabled();
  id = newId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning,
                                                    bool skipDeleted) const {
  return qndb::newIdListIterator(it, objectId(), atBeginning, skipDeleted);
}

bool AcDbBlockTableRecord::hasEntities() const {
  for (AcDbObjectId id : m_entities) {
    if (qndb::liveObjectOf(id)) return true;
  }
  return false;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& pt) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_origin = pt;
  return es;
}

bool AcDbBlockTableRecord::isLayout() const {
  return qndb::iequals(name(), ACDB_MODEL_SPACE) || qndb::iequals(name(), ACDB_PAPER_SPACE);
}

Acad::ErrorStatus AcDbBlockTableRecord::subErase(bool erasing) {
  for (AcDbObjectId id : m_entities) {
    if (AcDbObject* o = objectOf(id)) AcDbObject::Internal::setErasedDeep(o, erasing);
  }
  return AcDbSymbolTableRecord::subErase(erasing);
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writePoint3d(m_origin);
  qndb::writeOwnedIds(filer, m_entities);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  AcGePoint3d origin;
  filer->readPoint3d(&origin);
  std::vector<AcDbObjectId> ids;
  if (!qndb::readOwnedIds(filer, ids, es)) return es;
  m_origin = origin;
  m_entities = std::move(ids);
  return filer->filerStatus();
}

// ---------------------------------------------------------------- iterator

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(AcDbObjectId blockId) : m_block(blockId) {}

const std::vector<AcDbObjectId>* AcDbBlockTableRecordIterator::ids() const {
  auto* block = AcDbBlockTableRecord::cast(objectOf(m_block));
  return block ? &block->entityIds() : nullptr;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& ent, AcDb::OpenMode mode,
                                                          bool openErasedEntity) const {
  return openCurrent(ent, mode, openErasedEntity);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(const AcDbEntity* ent) {
  return ent ? seek(ent->objectId()) : Acad::eNullObjectPointer;
}
