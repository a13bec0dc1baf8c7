// The entity base: common properties, their filing and the geometry
// defaults of entities that have no geometry of their own.
#include "Host/AcDbEntity.h"

#include <memory>

#include "DbInternal.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"

// Two fields describe the layer: m_layerId, which wins while it resolves, and m_layer, the name
// used when it does not. m_layerSet records whether a layer was ever chosen. Code that changes one
// of them must keep the others in step, because layer(), layerId() and resolveLayer read them
// together.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbEntity, AcDbObject)

namespace {

// A null database gives a null table, so layerNamed can be called for an entity that is in no
// database.
AcDbLayerTable* layerTableOf(AcDbDatabase* db) {
  return db ? AcDbLayerTable::cast(qndb::objectOf(db->layerTableId())) : nullptr;
}

// The layer record of a name in a database (not erased), or null.
AcDbLayerTableRecord* layerNamed(AcDbDatabase* db, const char* name) {
  AcDbLayerTable* table = layerTableOf(db);
  if (!table || !name) return nullptr;
  AcDbObjectId id;
  if (table->getAt(name, id) != Acad::eOk) return nullptr;
  return AcDbLayerTableRecord::cast(qndb::objectOf(id));
}

}  // namespace

AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity() = default;

// The record's own name comes first, so a renamed layer shows its new name even though m_layer
// still holds the old one.
std::string AcDbEntity::layer() const {
  if (auto* rec = AcDbLayerTableRecord::cast(qndb::objectOf(m_layerId))) return rec->name();
  return m_layer;
}

// Falls back to a lookup by name in the entity's own database when the stored id is null or finds
// no object. The id found is returned but not stored, and kNull means that neither way led to a
// record.
AcDbObjectId AcDbEntity::layerId() const {
  if (!m_layerId.isNull() && qndb::objectOf(m_layerId)) return m_layerId;
  if (AcDbLayerTableRecord* rec = layerNamed(database(), m_layer.c_str())) return rec->objectId();
  return AcDbObjectId::kNull;
}

// An entity outside a database is checked against the working database. The name must exist there,
// or eKeyNotFound is returned and the layer stays as it was.
Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* newVal, bool, bool) {
  if (!newVal || !*newVal) return Acad::eInvalidInput;
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  AcDbDatabase* db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  if (db) {
    AcDbLayerTableRecord* rec = layerNamed(db, newVal);
    if (!rec) return Acad::eKeyNotFound;
    m_layerId = rec->objectId();
    // Takes the name from the record, not from newVal, so that m_layer has the table's own
    // spelling.
    m_layer = rec->name();
  } else {
    // With no database to search, only the name is kept. The id is cleared because layer() would
    // otherwise go on reporting the previous record; resolveLayer can find the id later.
    m_layerId.setNull();
    m_layer = newVal;
  }
  // Without this mark resolveLayer would replace the chosen layer with the database's current one.
  m_layerSet = true;
  return Acad::eOk;
}

// Returns eNullObjectId for a null id and eWrongObjectType for an id that gives no layer record.
// An entity that is in no database accepts a record of any database; resolveLayer later matches it
// by name if the databases differ.
Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId newVal, bool, bool) {
  auto* rec = AcDbLayerTableRecord::cast(qndb::objectOf(newVal));
  if (!rec) return newVal.isNull() ? Acad::eNullObjectId : Acad::eWrongObjectType;
  if (database() && rec->database() != database()) return Acad::eWrongDatabase;
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  m_layerId = newVal;
  m_layer = rec->name();
  m_layerSet = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  m_color = color;
  return Acad::eOk;
}

// The index is tried on a local colour first, so a refused index leaves m_color as it was.
Acad::ErrorStatus AcDbEntity::setColorIndex(std::int16_t color, bool) {
  AcCmColor c;
  Acad::ErrorStatus es = c.setColorIndex(color);
  if (es != Acad::eOk) return es;
  return setColor(c);
}

// The linetype is held by name alone, with no id beside it. An unknown name is refused only when a
// database and its linetype table are at hand; otherwise the name is stored unchecked.
Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* newVal, bool) {
  if (!newVal || !*newVal) return Acad::eInvalidInput;
  AcDbDatabase* db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  if (db) {
    auto* table = AcDbLinetypeTable::cast(qndb::objectOf(db->linetypeTableId()));
    if (table && !table->has(newVal)) return Acad::eKeyNotFound;
  }
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  m_linetype = newVal;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale, bool) {
  // Written as a negated test so that NaN is refused along with zero and negative scales; scale <=
  // 0.0 would let NaN through.
  if (!(scale > 0.0)) return Acad::eInvalidInput;
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  m_linetypeScale = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility v, bool) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  m_visibility = v;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight w, bool) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  m_lineWeight = w;
  return Acad::eOk;
}

// Copies the common properties, with special care for the layer, since an id means something only
// in its own database. Between databases the id is dropped and the name looked up here: an entity
// on "Walls" gets this database's "Walls" record, or keeps the name with a null id if there is
// none.
Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* other, bool) {
  if (!other) return Acad::eNullObjectPointer;
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  m_layer = other->layer();
  m_layerId = (other->database() == database()) ? other->m_layerId : AcDbObjectId::kNull;
  if (database() && m_layerId.isNull()) {
    if (AcDbLayerTableRecord* rec = layerNamed(database(), m_layer.c_str())) m_layerId = rec->objectId();
  }
  m_layerSet = true;
  m_color = other->m_color;
  m_linetype = other->m_linetype;
  m_linetypeScale = other->m_linetypeScale;
  m_lineWeight = other->m_lineWeight;
  m_visibility = other->m_visibility;
  return Acad::eOk;
}

// Resets the common properties: the layer becomes the database's current layer, the others
// ByLayer, scale 1.0 and visible. A null db means the entity's own database, then the working one.
void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
  if (!db) db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  // There is no status to return, so an entity not open for write is left unchanged without
  // notice.
  if (!isWriteEnabled()) return;
  // Layer "0" with a null id stands when there is no database or its current layer has no live
  // record.
  m_layer = "0";
  m_layerId.setNull();
  if (db) {
    if (auto* rec = AcDbLayerTableRecord::cast(qndb::liveObjectOf(db->clayer()))) {
      m_layer = rec->name();
      m_layerId = rec->objectId();
    }
  }
  m_layerSet = true;
  m_color.setByLayer();
  m_linetype = "ByLayer";
  m_linetypeScale = 1.0;
  m_lineWeight = AcDb::kLnWtByLayer;
  m_visibility = AcDb::kVisible;
  assertWriteEnabled();
}

// Ties the entity's layer to a record of db, which must not be null. An entity with no chosen
// layer gets the current layer; one whose id is live in db keeps it; any other is matched by name.
// Layer "0" is the last resort in both searches, and if even that is missing the id stays null.
void AcDbEntity::EntityInternal::resolveLayer(AcDbEntity* e, AcDbDatabase* db) {
  if (!e->m_layerSet) {
    // Only the layer was left to the database; the other properties stay.
    auto* rec = AcDbLayerTableRecord::cast(qndb::liveObjectOf(db->clayer()));
    if (!rec) rec = layerNamed(db, "0");
    e->m_layerId = rec ? rec->objectId() : AcDbObjectId::kNull;
    e->m_layer = rec ? rec->name() : std::string("0");
    e->m_layerSet = true;
    return;
  }
  if (!e->m_layerId.isNull() && e->m_layerId.database() == db && qndb::liveObjectOf(e->m_layerId)) return;
  // The id is null, dead or from another database, so only the name can be carried over. An entity
  // on "Walls" moves to db's own "Walls"; if db has none, both id and name change to "0".
  AcDbLayerTableRecord* rec = layerNamed(db, e->m_layer.c_str());
  if (!rec) rec = layerNamed(db, "0");
  e->m_layerId = rec ? rec->objectId() : AcDbObjectId::kNull;
  e->m_layer = rec ? rec->name() : std::string("0");
}

// ---------------------------------------------------------------- geometry defaults

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

// Transforms a clone, so this entity is not changed. A class that does not override transformBy
// yields eNotApplicable here. On success the caller owns ent; on failure ent is not assigned and
// the unique_ptr deletes the clone.
Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const {
  std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(clone()));
  if (!copy) return Acad::eNotApplicable;
  Acad::ErrorStatus es = copy->transformBy(xform);
  if (es != Acad::eOk) return es;
  ent = copy.release();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const { return Acad::eNotApplicable; }

// Both overloads leave the point array untouched, so the status is what tells "not supported" from
// "no intersections".
Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&,
                                            Adesk::GsMarker, Adesk::GsMarker) const {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity*, AcDb::Intersect, const AcGePlane&,
                                            AcGePoint3dArray&, Adesk::GsMarker, Adesk::GsMarker) const {
  return Acad::eNotApplicable;
}

// ---------------------------------------------------------------- filing

Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  // The items below must keep the order and types of the reads in dwgInFields, as the stream has
  // no field names. Single write results are not tested; the filer's status at the end stands for
  // them all.
  Acad::ErrorStatus es = assertReadEnabled();
  if (es != Acad::eOk) return es;
  es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // Uses layer() instead of m_layer so that a renamed layer is filed under its present name.
  filer->writeString(layer());
  filer->writeHardPointerId(m_layerId);
  // Method, index and rgb are written whatever the method is, which keeps the item count fixed;
  // the reader picks the one it needs.
  filer->writeUInt8(static_cast<std::uint8_t>(m_color.colorMethod()));
  filer->writeInt16(m_color.colorIndex());
  filer->writeUInt32(m_color.rgb());
  filer->writeString(m_linetype);
  filer->writeDouble(m_linetypeScale);
  filer->writeInt16(static_cast<std::int16_t>(m_visibility));
  filer->writeInt16(static_cast<std::int16_t>(m_lineWeight));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  // Everything is read into locals first, so a failed read leaves this class's own fields as they
  // were.
  std::string layerName, linetype;
  AcDbObjectId layerId;
  std::uint8_t method = 0;
  std::int16_t index = 256, vis = 0, weight = 0;
  std::uint32_t rgb = 0;
  double ltScale = 1.0;
  filer->readString(&layerName);
  filer->readHardPointerId(&layerId);
  filer->readUInt8(&method);
  filer->readInt16(&index);
  filer->readUInt32(&rgb);
  filer->readString(&linetype);
  filer->readDouble(&ltScale);
  filer->readInt16(&vis);
  filer->readInt16(&weight);
  // One test covers all nine reads. It relies on the filer remembering a failure, as AcDbMemFiler
  // does by leaving m_status set.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  m_layer = layerName;
  m_layerId = layerId;
  m_layerSet = true;  // filed data keeps its layer wherever it goes
  AcCmColor color;
  switch (static_cast<AcDb::ColorMethod>(method)) {
    case AcDb::kByColor:
      // The mask keeps the low 24 bits: 0xC2102030 becomes 0x102030.
      color.setColor(rgb & 0xFFFFFF);  // a true colour whatever the top byte
      break;
    case AcDb::kByBlock: color.setByBlock(); break;
    case AcDb::kByLayer: color.setByLayer(); break;
    // Any other method is read as an indexed colour, and an index that AcCmColor refuses makes the
    // data invalid.
    default:
      if (color.setColorIndex(index) != Acad::eOk) return Acad::eFilerError;
      break;
  }
  m_color = color;
  m_linetype = linetype;
  m_linetypeScale = ltScale;
  // Only the exact kInvisible value hides the entity; an unknown number reads as visible.
  m_visibility = vis == AcDb::kInvisible ? AcDb::kInvisible : AcDb::kVisible;
  m_lineWeight = static_cast<AcDb::LineWeight>(weight);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = assertReadEnabled();
  if (es != Acad::eOk) return es;
  es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // This marker opens the class's section, and dxfInFields refuses data in which it is not the
  // next item after the base class's.
  filer->writeString(100, "AcDbEntity");
  filer->writeString(8, layer());
  filer->writeString(6, m_linetype);
  filer->writeInt16(62, m_color.colorIndex());
  filer->writeDouble(48, m_linetypeScale);
  filer->writeInt16(60, static_cast<std::int16_t>(m_visibility));
  filer->writeInt16(370, static_cast<std::int16_t>(m_lineWeight));
  return filer->filerStatus();
}

// Reads group codes in any order until one appears that is not handled here. Codes that are absent
// leave their fields unchanged.
Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  if (!filer->atSubclassData("AcDbEntity")) return Acad::eBadDxfSequence;
  resbuf rb;
  while (filer->readItem(&rb) == Acad::eOk) {
    switch (rb.restype) {
      case 8:
        m_layer = rb.resval.rstring ? rb.resval.rstring : "0";
        // Cleared before the lookup: if the name is not found, an old id would still win in
        // layer() and hide the name just read.
        m_layerId = AcDbObjectId::kNull;
        if (AcDbLayerTableRecord* rec = layerNamed(database(), m_layer.c_str())) m_layerId = rec->objectId();
        m_layerSet = true;
        break;
      case 6: m_linetype = rb.resval.rstring ? rb.resval.rstring : "ByLayer"; break;
      case 62:
        if (m_color.setColorIndex(rb.resval.rint) != Acad::eOk) return Acad::eInvalidDxfCode;
        break;
      case 48: m_linetypeScale = rb.resval.rreal; break;
      // Any non-zero value hides the entity, unlike dwgInFields, which accepts kInvisible alone.
      case 60: m_visibility = rb.resval.rint ? AcDb::kInvisible : AcDb::kVisible; break;
      case 370: m_lineWeight = static_cast<AcDb::LineWeight>(rb.resval.rint); break;
      // The item has already been consumed by readItem. A derived class can match its own marker
      // with atSubclassData only if that item is next again.
      default:
        // The next subclass's data begins.
        filer->pushBackItem();
        return filer->filerStatus();
    }
  }
  // Reached when readItem has nothing more to give, which is a normal end: AcDbDxfMemFiler returns
  // eEndOfFile there without recording it in m_status.
  return filer->filerStatus();
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(ent, id, mode, openErased);
}

Adesk::Boolean AcDbEntity::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }
