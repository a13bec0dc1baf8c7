// Symbol tables, their iterators and the records other than blocks.
#include "Host/AcDbSymbolTable.h"

#include <cstring>

#include "DbInternal.h"

using qndb::objectOf;

// ---------------------------------------------------------------- names

namespace {

// Blocks ("*Model_Space") and viewports ("*Active") may have names that
// start with '*'.
bool allowsStarName(const AcDbObject* tableOrRecord) {
  return AcDbBlockTable::cast(tableOrRecord) || AcDbViewportTable::cast(tableOrRecord) ||
         AcDbBlockTableRecord::cast(tableOrRecord) || AcDbViewportTableRecord::cast(tableOrRecord);
}

Acad::ErrorStatus checkName(const ACHAR* name, const AcDbObject* kind) {
  if (name && *name == '*' && allowsStarName(kind)) ++name;
  return acdbSNValid(name);
}

}  // namespace

Acad::ErrorStatus acdbSNValid(const ACHAR* name, bool pipeAllowed) {
  if (!name || !*name) return Acad::eInvalidSymbolTableName;
  std::size_t codePoints = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    if ((*p & 0xC0) != 0x80) ++codePoints;
    if (*p < 0x20 || *p == 0x7F) return Acad::eInvalidSymbolTableName;
    if (*p == '|' && pipeAllowed) continue;
    if (std::strchr("<>/\\\":;?*|,=`", *p)) return Acad::eInvalidSymbolTableName;
  }
  return codePoints <= 255 ? Acad::eOk : Acad::eInvalidSymbolTableName;
}

// ---------------------------------------------------------------- tables

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)

AcDbSymbolTableRecord* AcDbSymbolTable::recordNamed(const ACHAR* name, bool erasedToo) const {
  if (!name) return nullptr;
  AcDbSymbolTableRecord* erasedMatch = nullptr;
  for (AcDbObjectId id : m_records) {
    auto* rec = AcDbSymbolTableRecord::cast(objectOf(id));
    if (!rec || !qndb::iequals(rec->name(), name)) continue;
    if (!rec->isErased()) return rec;
    if (erasedToo && !erasedMatch) erasedMatch = rec;
  }
  return erasedMatch;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                         bool openErasedRecord) const {
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(name, id, openErasedRecord);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(rec, id, mode, openErasedRecord);
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& recordId, bool getErasedRecord) const {
  AcDbSymbolTableRecord* rec = recordNamed(name, getErasedRecord);
  if (!rec) return Acad::eKeyNotFound;
  recordId = rec->objectId();
  return Acad::eOk;
}

bool AcDbSymbolTable::has(const ACHAR* name) const { return recordNamed(name, false) != nullptr; }

bool AcDbSymbolTable::has(AcDbObjectId id) const {
  if (!qndb::liveObjectOf(id)) return false;
  for (AcDbObjectId r : m_records) {
    if (r == id) return true;
  }
  return false;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* rec) {
  AcDbObjectId id;
  return add(id, rec);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& recordId, AcDbSymbolTableRecord* rec) {
  if (!rec) return Acad::eNullObjectPointer;
  if (!database()) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (rec->database()) return Acad::eAlreadyInDb;
  AcRxClass* rc = recordClass();
  if (rc && !rec->isKindOf(rc)) return Acad::eWrongObjectType;
  Acad::ErrorStatus es = checkName(rec->name().c_str(), this);
  if (es != Acad::eOk) return es;
  if (recordNamed(rec->name().c_str(), false)) return Acad::eDuplicateRecordName;
  AcDbObjectId id;
  es = database()->impl().addObject(rec, id);
  if (es != Acad::eOk) return es;
  AcDbObject::Internal::setOwner(rec, objectId());
  m_records.push_back(id);
  assertWriteEnabled();
  recordId = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& it, bool atBeginning,
                                               bool skipDeleted) const {
  return qndb::newIdListIterator(it, objectId(), atBeginning, skipDeleted);
}

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  qndb::writeOwnedIds(filer, m_records);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  std::vector<AcDbObjectId> ids;
  if (!qndb::readOwnedIds(filer, ids, es)) return es;
  m_records = std::move(ids);
  return filer->filerStatus();
}

// ---------------------------------------------------------------- iterators

AcDbSymbolTableIterator::AcDbSymbolTableIterator(AcDbObjectId tableId) : m_table(tableId) {}

const std::vector<AcDbObjectId>* AcDbSymbolTableIterator::ids() const {
  auto* table = AcDbSymbolTable::cast(objectOf(m_table));
  return table ? &table->recordIds() : nullptr;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                                     bool openErasedRecord) const {
  return openCurrent(rec, mode, openErasedRecord);
}

// ---------------------------------------------------------------- the nine kinds

#define QN_DEFINE_SYMBOL_TABLE(PREFIX, DXF)                                                            \
  ACRX_DXF_DEFINE_MEMBERS(PREFIX##Table, AcDbSymbolTable, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, \
                          DXF, ObjectDBX Classes)                                                       \
  Acad::ErrorStatus PREFIX##Table::getAt(const ACHAR* name, PREFIX##TableRecord*& rec, AcDb::OpenMode mode, \
                                         bool openErasedRecord) const {                                 \
    AcDbObjectId id;                                                                                   \
    Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErasedRecord);                         \
    if (es != Acad::eOk) return es;                                                                    \
    return acdbOpenObject(rec, id, mode, openErasedRecord);                                            \
  }                                                                                                    \
  Acad::ErrorStatus PREFIX##Table::newIterator(PREFIX##TableIterator*& it, bool atBeginning,           \
                                               bool skipDeleted) const {                               \
    return qndb::newIdListIterator(it, objectId(), atBeginning, skipDeleted);                          \
  }                                                                                                    \
  AcRxClass* PREFIX##Table::recordClass() const { return PREFIX##TableRecord::desc(); }                \
  Acad::ErrorStatus PREFIX##TableIterator::getRecord(PREFIX##TableRecord*& rec, AcDb::OpenMode mode,   \
                                                     bool openErasedRecord) const {                    \
    return openCurrent(rec, mode, openErasedRecord);                                                   \
  }

QN_DEFINE_SYMBOL_TABLE(AcDbBlock, BLOCK_RECORD_TABLE)
QN_DEFINE_SYMBOL_TABLE(AcDbLayer, LAYER_TABLE)
QN_DEFINE_SYMBOL_TABLE(AcDbTextStyle, STYLE_TABLE)
QN_DEFINE_SYMBOL_TABLE(AcDbLinetype, LTYPE_TABLE)
QN_DEFINE_SYMBOL_TABLE(AcDbView, VIEW_TABLE)
QN_DEFINE_SYMBOL_TABLE(AcDbUCS, UCS_TABLE)
QN_DEFINE_SYMBOL_TABLE(AcDbViewport, VPORT_TABLE)
QN_DEFINE_SYMBOL_TABLE(AcDbRegApp, APPID_TABLE)
QN_DEFINE_SYMBOL_TABLE(AcDbDimStyle, DIMSTYLE_TABLE)

// ---------------------------------------------------------------- records

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
  name = m_name.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const {
  return acutNewString(m_name.c_str(), name) == RTNORM ? Acad::eOk : Acad::eOutOfMemory;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(std::string& name) const {
  name = m_name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
  Acad::ErrorStatus es = checkName(name, this);
  if (es != Acad::eOk) return es;
  if (auto* table = AcDbSymbolTable::cast(objectOf(ownerId()))) {
    AcDbObjectId other;
    if (table->getAt(name, other) == Acad::eOk && other != objectId()) return Acad::eDuplicateRecordName;
  }
  es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  m_name = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(m_name);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  std::string name;
  if (filer->readString(&name) != Acad::eOk) return filer->filerStatus();
  m_name = name;
  return Acad::eOk;
}

#define QN_DEFINE_RECORD(CLASS, DXF) \
  ACRX_DXF_DEFINE_MEMBERS(CLASS, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DXF, \
                          ObjectDBX Classes)

QN_DEFINE_RECORD(AcDbLayerTableRecord, LAYER)
QN_DEFINE_RECORD(AcDbTextStyleTableRecord, STYLE)
QN_DEFINE_RECORD(AcDbLinetypeTableRecord, LTYPE)
QN_DEFINE_RECORD(AcDbViewTableRecord, VIEW)
QN_DEFINE_RECORD(AcDbUCSTableRecord, UCS)
QN_DEFINE_RECORD(AcDbViewportTableRecord, VPORT)
QN_DEFINE_RECORD(AcDbRegAppTableRecord, APPID)
QN_DEFINE_RECORD(AcDbDimStyleTableRecord, DIMSTYLE)

// Layers.

AcDbLayerTableRecord::AcDbLayerTableRecord() { m_color.setColorIndex(7); }

Acad::ErrorStatus AcDbLayerTableRecord::setColor(const AcCmColor& color) {
  if (color.isByLayer() || color.isByBlock()) return Acad::eInvalidInput;
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_color = color;
  return es;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsOff(bool off) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_off = off;
  return es;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_frozen = frozen;
  return es;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsLocked(bool locked) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_locked = locked;
  return es;
}

AcDbObjectId AcDbLayerTableRecord::linetypeObjectId() const {
  if (m_linetype.isNull() && database()) return database()->continuousLinetype();
  return m_linetype;
}

Acad::ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id) {
  if (!id.isNull() && !AcDbLinetypeTableRecord::cast(objectOf(id))) return Acad::eWrongObjectType;
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_linetype = id;
  return es;
}

Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_lineWeight = weight;
  return es;
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeUInt8(static_cast<std::uint8_t>(m_color.colorMethod()));
  filer->writeInt16(m_color.colorIndex());
  filer->writeUInt32(m_color.rgb());
  filer->writeBool(m_off);
  filer->writeBool(m_frozen);
  filer->writeBool(m_locked);
  filer->writeHardPointerId(m_linetype);
  filer->writeInt16(static_cast<std::int16_t>(m_lineWeight));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  std::uint8_t method = 0;
  std::int16_t index = 7, weight = 0;
  std::uint32_t rgb = 0;
  bool off = false, frozen = false, locked = false;
  AcDbObjectId lt;
  filer->readUInt8(&method);
  filer->readInt16(&index);
  filer->readUInt32(&rgb);
  filer->readBool(&off);
  filer->readBool(&frozen);
  filer->readBool(&locked);
  filer->readHardPointerId(&lt);
  filer->readInt16(&weight);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  AcCmColor color;
  if (method == AcDb::kByColor) {
    color.setColor(rgb & 0xFFFFFF);  // a true colour whatever the top byte
  } else if (color.setColorIndex(index) != Acad::eOk) {
    return Acad::eFilerError;
  }
  m_color = color;
  m_off = off;
  m_frozen = frozen;
  m_locked = locked;
  m_linetype = lt;
  m_lineWeight = static_cast<AcDb::LineWeight>(weight);
  return Acad::eOk;
}

// Text styles.

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
  if (!(size >= 0.0)) return Acad::eInvalidInput;
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_textSize = size;
  return es;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double scale) {
  if (!(scale > 0.0)) return Acad::eInvalidInput;
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_xScale = scale;
  return es;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double angle) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_oblique = angle;
  return es;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* name) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_fileName = name ? name : "";
  return es;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* name) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_bigFont = name ? name : "";
  return es;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeDouble(m_textSize);
  filer->writeDouble(m_xScale);
  filer->writeDouble(m_oblique);
  filer->writeString(m_fileName);
  filer->writeString(m_bigFont);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  filer->readDouble(&m_textSize);
  filer->readDouble(&m_xScale);
  filer->readDouble(&m_oblique);
  filer->readString(&m_fileName);
  filer->readString(&m_bigFont);
  return filer->filerStatus();
}

// Linetypes.

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* text) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_comments = text ? text : "";
  return es;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double length) {
  if (!(length >= 0.0)) return Acad::eInvalidInput;
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_patternLength = length;
  return es;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(m_comments);
  filer->writeDouble(m_patternLength);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  filer->readString(&m_comments);
  filer->readDouble(&m_patternLength);
  return filer->filerStatus();
}
