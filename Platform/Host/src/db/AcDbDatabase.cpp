// The drawing database: residency, handles, the default drawing and the
// access to its tables and standard records.
#include "Host/AcDbDatabase.h"

#include <vector>

#include "DbInternal.h"
#include "Host/AcDbDictionary.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"

using qndb::objectOf;

// ---------------------------------------------------------------- inner state

void AcDbDatabase::Impl::touch() {
  static std::uint64_t last = 0;  // the command thread's, as the id table is
  editStamp = ++last;
}

Acad::ErrorStatus AcDbDatabase::Impl::addObject(AcDbObject* obj, AcDbObjectId& id, std::uint64_t handle) {
  if (!obj) return Acad::eNullObjectPointer;
  if (obj->database()) return Acad::eAlreadyInDb;
  std::uint64_t h = handle ? handle : handseed;
  if (h == 0 || h > qndb::kLastHandle) return Acad::eHandleExhausted;
  AcDbObjectId newId;
  auto it = byHandle.find(h);
  if (it != byHandle.end()) {
    qndb::Slot* s = qndb::slotOf(it->second);
    if (!s || s->obj) return Acad::eHandleInUse;
    newId = it->second;
    s->obj = obj;
  } else {
    newId = qndb::newId(self, h);
    byHandle.emplace(h, newId);
    qndb::slotOf(newId)->obj = obj;
  }
  if (h >= handseed) handseed = h + 1;
  touch();
  AcDbObject::Internal::makeResident(obj, self, newId);
  id = newId;
  return Acad::eOk;
}

void AcDbDatabase::Impl::forget(AcDbObject* obj) {
  qndb::Slot* s = qndb::slotOf(obj->objectId());
  if (s && s->obj == obj) s->obj = nullptr;
  touch();
}

void AcDbDatabase::Impl::destroyAll() {
  touch();
  destroying = true;
  std::vector<AcDbObject*> objects;
  objects.reserve(byHandle.size());
  for (auto& [h, id] : byHandle) {
    if (AcDbObject* o = objectOf(id)) objects.push_back(o);
    qndb::dropId(id);
  }
  byHandle.clear();
  drawOrder.clear();
  for (AcDbObject* o : objects) delete o;
  destroying = false;
}

void AcDbDatabase::Impl::adopt(AcDbDatabase* db) {
  touch();
  self = db;
  for (auto& [h, id] : byHandle) {
    qndb::Slot* s = qndb::slotOf(id);
    if (!s) continue;
    s->db = db;
    if (s->obj) AcDbObject::Internal::setDatabase(s->obj, db);
  }
}

bool AcDbDatabase::Impl::anyObjectOpen() const {
  for (auto& [h, id] : byHandle) {
    AcDbObject* o = objectOf(id);
    if (o && AcDbObject::Internal::isOpen(o)) return true;
  }
  return false;
}

namespace {

AcDbObjectId addOwned(AcDbDatabase::Impl& impl, AcDbObject* obj, AcDbObjectId owner) {
  AcDbObjectId id;
  impl.addObject(obj, id);
  AcDbObject::Internal::setOwner(obj, owner);
  return id;
}

template <class Record>
AcDbObjectId addRecord(AcDbObjectId tableId, const char* name, Record* rec = nullptr) {
  if (!rec) rec = new Record;
  rec->setName(name);
  AcDbObjectId id;
  AcDbSymbolTable::cast(objectOf(tableId))->add(id, rec);
  return id;
}

}  // namespace

void AcDbDatabase::Impl::buildDefault() {
  AcDbObjectId none;
  blockTable = addOwned(*this, new AcDbBlockTable, none);
  layerTable = addOwned(*this, new AcDbLayerTable, none);
  textStyleTable = addOwned(*this, new AcDbTextStyleTable, none);
  linetypeTable = addOwned(*this, new AcDbLinetypeTable, none);
  viewTable = addOwned(*this, new AcDbViewTable, none);
  ucsTable = addOwned(*this, new AcDbUCSTable, none);
  viewportTable = addOwned(*this, new AcDbViewportTable, none);
  regAppTable = addOwned(*this, new AcDbRegAppTable, none);
  dimStyleTable = addOwned(*this, new AcDbDimStyleTable, none);
  nod = addOwned(*this, new AcDbDictionary, none);

  modelSpace = addRecord<AcDbBlockTableRecord>(blockTable, ACDB_MODEL_SPACE);
  paperSpace = addRecord<AcDbBlockTableRecord>(blockTable, ACDB_PAPER_SPACE);

  ltByBlock = addRecord<AcDbLinetypeTableRecord>(linetypeTable, "ByBlock");
  ltByLayer = addRecord<AcDbLinetypeTableRecord>(linetypeTable, "ByLayer");
  auto* continuous = new AcDbLinetypeTableRecord;
  continuous->setComments("Solid line");
  ltContinuous = addRecord<AcDbLinetypeTableRecord>(linetypeTable, "Continuous", continuous);

  auto* zero = new AcDbLayerTableRecord;
  AcCmColor white;
  white.setColorIndex(7);
  zero->setColor(white);
  zero->setLinetypeObjectId(ltContinuous);
  layerZero = addRecord<AcDbLayerTableRecord>(layerTable, "0", zero);
  clayer = layerZero;

  textStyle = addRecord<AcDbTextStyleTableRecord>(textStyleTable, "Standard");
  addRecord<AcDbDimStyleTableRecord>(dimStyleTable, "Standard");
  addRecord<AcDbViewportTableRecord>(viewportTable, "*Active");
  addRecord<AcDbRegAppTableRecord>(regAppTable, "ACAD");

  for (auto& [h, id] : byHandle) {
    if (AcDbObject* o = objectOf(id)) AcDbObject::Internal::closeQuietly(o);
  }
}

// ---------------------------------------------------------------- the database

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool) : m_impl(std::make_unique<Impl>()) {
  m_impl->self = this;
  m_impl->touch();
  if (buildDefaultDrawing) m_impl->buildDefault();
}

AcDbDatabase::~AcDbDatabase() {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  if (services->workingDatabase() == this) services->setWorkingDatabase(nullptr);
  m_impl->destroyAll();
}

namespace {

template <class T>
Acad::ErrorStatus openTable(T*& table, AcDbObjectId id, AcDb::OpenMode mode) {
  if (id.isNull()) return Acad::eNullObjectId;
  return acdbOpenObject(table, id, mode);
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& t, AcDb::OpenMode mode) {
  return openTable(t, m_impl->blockTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& t, AcDb::OpenMode mode) {
  return openTable(t, m_impl->layerTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& t, AcDb::OpenMode mode) {
  return openTable(t, m_impl->textStyleTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& t, AcDb::OpenMode mode) {
  return openTable(t, m_impl->linetypeTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getViewTable(AcDbViewTable*& t, AcDb::OpenMode mode) {
  return openTable(t, m_impl->viewTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getUCSTable(AcDbUCSTable*& t, AcDb::OpenMode mode) {
  return openTable(t, m_impl->ucsTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getViewportTable(AcDbViewportTable*& t, AcDb::OpenMode mode) {
  return openTable(t, m_impl->viewportTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& t, AcDb::OpenMode mode) {
  return openTable(t, m_impl->regAppTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getDimStyleTable(AcDbDimStyleTable*& t, AcDb::OpenMode mode) {
  return openTable(t, m_impl->dimStyleTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& d, AcDb::OpenMode mode) {
  return openTable(d, m_impl->nod, mode);
}

AcDbObjectId AcDbDatabase::blockTableId() const { return m_impl->blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return m_impl->layerTable; }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return m_impl->textStyleTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return m_impl->linetypeTable; }
AcDbObjectId AcDbDatabase::viewTableId() const { return m_impl->viewTable; }
AcDbObjectId AcDbDatabase::UCSTableId() const { return m_impl->ucsTable; }
AcDbObjectId AcDbDatabase::viewportTableId() const { return m_impl->viewportTable; }
AcDbObjectId AcDbDatabase::regAppTableId() const { return m_impl->regAppTable; }
AcDbObjectId AcDbDatabase::dimStyleTableId() const { return m_impl->dimStyleTable; }
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return m_impl->nod; }
AcDbObjectId AcDbDatabase::currentSpaceId() const { return m_impl->modelSpace; }
AcDbObjectId AcDbDatabase::paperSpaceId() const { return m_impl->paperSpace; }
AcDbObjectId AcDbDatabase::layerZero() const { return m_impl->layerZero; }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return m_impl->ltByLayer; }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return m_impl->ltByBlock; }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return m_impl->ltContinuous; }
AcDbObjectId AcDbDatabase::textstyle() const { return m_impl->textStyle; }
AcDbObjectId AcDbDatabase::clayer() const { return m_impl->clayer; }

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layerId) {
  AcDbObject* o = objectOf(layerId);
  if (!AcDbLayerTableRecord::cast(o)) return layerId.isNull() ? Acad::eNullObjectId : Acad::eWrongObjectType;
  if (o->database() != this) return Acad::eWrongDatabase;
  if (o->isErased()) return Acad::eWasErased;
  m_impl->clayer = layerId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* obj) {
  return m_impl->addObject(obj, id);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* obj) {
  AcDbObjectId id;
  return m_impl->addObject(obj, id);
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                                std::uint32_t) {
  if (handle.isNull()) return Acad::eInvalidInput;
  auto it = m_impl->byHandle.find(handle.value());
  if (it != m_impl->byHandle.end()) {
    id = it->second;
    return Acad::eOk;
  }
  if (!createIfNotFound) return Acad::eUnknownHandle;
  if (handle.value() > qndb::kLastHandle) return Acad::eHandleExhausted;
  AcDbObjectId reserved = qndb::newId(this, handle.value());
  m_impl->byHandle.emplace(handle.value(), reserved);
  if (handle.value() >= m_impl->handseed) m_impl->handseed = handle.value() + 1;
  id = reserved;
  return Acad::eOk;
}

AcDbHandle AcDbDatabase::handseed() const { return AcDbHandle(m_impl->handseed); }

std::uint64_t AcDbDatabase::editStamp() const { return m_impl->editStamp; }

std::size_t AcDbDatabase::approxNumObjects() const {
  std::size_t n = 0;
  for (auto& [h, id] : m_impl->byHandle) {
    if (qndb::liveObjectOf(id)) ++n;
  }
  return n;
}

void AcDbDatabase::disableUndoRecording(bool disable) { m_impl->undoDisabled = disable; }
bool AcDbDatabase::undoRecording() const { return !m_impl->undoDisabled; }

Acad::ErrorStatus AcDbDatabase::getFilename(const ACHAR*& path) const {
  path = m_impl->filename.c_str();
  return Acad::eOk;
}

const ACHAR* AcDbDatabase::filename() const { return m_impl->filename.c_str(); }
