#pragma once
// Symbol tables and their records: block, layer, text style, linetype, view,
// UCS, viewport, regapp and dimension style.
//
// A table keeps its records in the order they were added and finds them by
// name without regard to ASCII case ("standard" finds "Standard"); a record
// keeps its name as given. Erased records are passed over by getAt, has and
// the iterators (unless asked for), so a name can be used again after its
// record was erased.
//
// Names follow the host's rule (acdbSNValid): not empty, at most 255
// characters, no control characters and none of  < > / \ " : ; ? * | , = `
// (a block name may start with '*', as "*Model_Space").
#include <string>
#include <vector>

#include "Host/AcCmColor.h"
#include "Host/AcDbObject.h"
#include "Host/AcGePoint3d.h"

class AcDbEntity;
class AcDbSymbolTableRecord;
class AcDbSymbolTableIterator;
class AcDbBlockTableRecordIterator;

// Whether a symbol name is valid (eOk) or not (eInvalidSymbolTableName).
Acad::ErrorStatus acdbSNValid(const ACHAR* name, bool pipeAllowed = false);

class AcDbSymbolTable : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

 public:
  // By name; eKeyNotFound when no (non-erased) record has it.
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErasedRecord = false) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& recordId, bool getErasedRecord = false) const;
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;

  // Adds a new record: the table must be resident and open for write
  // (eNotInDatabase / eNotOpenForWrite); the record new (eAlreadyInDb), of
  // the table's record class (eWrongObjectType), validly (eInvalidSymbolTableName)
  // and newly named (eDuplicateRecordName). The record stays open for write.
  Acad::ErrorStatus add(AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbSymbolTableRecord* rec);

  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;

  // The class of the records this table holds.
  virtual AcRxClass* recordClass() const { return nullptr; }

  // Record ids in order (erased ones included).
  const std::vector<AcDbObjectId>& recordIds() const { return m_records; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  // The record of that name (ASCII case ignored): a live one first, else an
  // erased one when asked.
  AcDbSymbolTableRecord* recordNamed(const ACHAR* name, bool erasedToo) const;

  std::vector<AcDbObjectId> m_records;
};

class AcDbSymbolTableRecord : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

 public:
  // The name: a pointer valid while the record is open and unchanged, a
  // new copy the caller frees with acutDelString, or a std::string.
  Acad::ErrorStatus getName(const ACHAR*& name) const;
  Acad::ErrorStatus getName(ACHAR*& name) const;
  Acad::ErrorStatus getName(std::string& name) const;
  const std::string& name() const { return m_name; }
  // Checks the name (eInvalidSymbolTableName) and, for a resident record,
  // that no other record of its table has it (eDuplicateRecordName).
  Acad::ErrorStatus setName(const ACHAR* name);

  bool isDependent() const { return false; }
  bool isResolved() const { return true; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  std::string m_name;
};

// The walk shared by the table and block iterators: a position in an owner's
// list of ids, optionally passing over erased objects.
class AcDbIdListIterator {
 public:
  virtual ~AcDbIdListIterator() = default;

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  // Positions the iterator on an id of the list (eKeyNotFound).
  Acad::ErrorStatus seek(AcDbObjectId id);

 protected:
  // The owner's ids, null when the owner is gone.
  virtual const std::vector<AcDbObjectId>* ids() const = 0;
  Acad::ErrorStatus currentId(AcDbObjectId& id) const;
  // Opens the object at the current position as a T.
  template <class T>
  Acad::ErrorStatus openCurrent(T*& obj, AcDb::OpenMode mode, bool openErased) const {
    AcDbObjectId id;
    Acad::ErrorStatus es = currentId(id);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(obj, id, mode, openErased);
  }

 private:
  void skipErased(bool forward);
  long m_pos = 0;
};

// Walks a table's records in order; the table must stay alive while the
// iterator is used (it is looked up by id at every step).
class AcDbSymbolTableIterator : public AcDbIdListIterator {
 public:
  explicit AcDbSymbolTableIterator(AcDbObjectId tableId);

  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const { return currentId(id); }
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode = AcDb::kForRead,
                              bool openErasedRecord = false) const;

 protected:
  const std::vector<AcDbObjectId>* ids() const override;

  AcDbObjectId m_table;
};

// A typed table, record and iterator of one kind.
#define QN_DECLARE_SYMBOL_TABLE(PREFIX)                                                        \
  class PREFIX##TableRecord;                                                                   \
  class PREFIX##TableIterator : public AcDbSymbolTableIterator {                               \
   public:                                                                                     \
    using AcDbSymbolTableIterator::AcDbSymbolTableIterator;                                    \
    using AcDbSymbolTableIterator::getRecord;                                                  \
    Acad::ErrorStatus getRecord(PREFIX##TableRecord*& rec, AcDb::OpenMode mode = AcDb::kForRead, \
                                bool openErasedRecord = false) const;                          \
  };                                                                                           \
  class PREFIX##Table : public AcDbSymbolTable {                                               \
    ACRX_DECLARE_MEMBERS(PREFIX##Table);                                                       \
                                                                                               \
   public:                                                                                     \
    using AcDbSymbolTable::getAt;                                                              \
    using AcDbSymbolTable::newIterator;                                                        \
    Acad::ErrorStatus getAt(const ACHAR* name, PREFIX##TableRecord*& rec, AcDb::OpenMode mode, \
                            bool openErasedRecord = false) const;                              \
    Acad::ErrorStatus newIterator(PREFIX##TableIterator*& it, bool atBeginning = true,         \
                                  bool skipDeleted = true) const;                              \
    AcRxClass* recordClass() const override;                                                   \
  }

QN_DECLARE_SYMBOL_TABLE(AcDbBlock);
QN_DECLARE_SYMBOL_TABLE(AcDbLayer);
QN_DECLARE_SYMBOL_TABLE(AcDbTextStyle);
QN_DECLARE_SYMBOL_TABLE(AcDbLinetype);
QN_DECLARE_SYMBOL_TABLE(AcDbView);
QN_DECLARE_SYMBOL_TABLE(AcDbUCS);
QN_DECLARE_SYMBOL_TABLE(AcDbViewport);
QN_DECLARE_SYMBOL_TABLE(AcDbRegApp);
QN_DECLARE_SYMBOL_TABLE(AcDbDimStyle);

// A block: its entities in the order they were appended.
class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);

 public:
  // Makes a new entity resident, owned by this record: the record must be
  // resident and open for write (eNotInDatabase / eNotOpenForWrite), the
  // entity new (eAlreadyInDb). The entity stays open for write.
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* ent);
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent);

  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;
  // Entity ids in order (erased ones included).
  const std::vector<AcDbObjectId>& entityIds() const { return m_entities; }
  bool hasEntities() const;

  AcGePoint3d origin() const { return m_origin; }
  Acad::ErrorStatus setOrigin(const AcGePoint3d& pt);
  bool isLayout() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  Acad::ErrorStatus subErase(bool erasing) override;

 private:
  std::vector<AcDbObjectId> m_entities;
  AcGePoint3d m_origin;
};

// Walks a block's entities in the order they were appended (entities
// appended during the walk come last). The record must stay alive while the
// iterator is used.
class AcDbBlockTableRecordIterator : public AcDbIdListIterator {
 public:
  explicit AcDbBlockTableRecordIterator(AcDbObjectId blockId);

  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const { return currentId(id); }
  Acad::ErrorStatus getEntity(AcDbEntity*& ent, AcDb::OpenMode mode = AcDb::kForRead,
                              bool openErasedEntity = false) const;
  using AcDbIdListIterator::seek;
  Acad::ErrorStatus seek(const AcDbEntity* ent);

 private:
  const std::vector<AcDbObjectId>* ids() const override;

  AcDbObjectId m_block;
};

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);

 public:
  AcDbLayerTableRecord();

  AcCmColor color() const { return m_color; }
  Acad::ErrorStatus setColor(const AcCmColor& color);
  bool isOff() const { return m_off; }
  Acad::ErrorStatus setIsOff(bool off);
  bool isFrozen() const { return m_frozen; }
  Acad::ErrorStatus setIsFrozen(bool frozen);
  bool isLocked() const { return m_locked; }
  Acad::ErrorStatus setIsLocked(bool locked);
  bool isHidden() const { return false; }
  // Null until set: the drawing's "Continuous" then.
  AcDbObjectId linetypeObjectId() const;
  Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id);
  AcDb::LineWeight lineWeight() const { return m_lineWeight; }
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  AcCmColor m_color;
  bool m_off = false, m_frozen = false, m_locked = false;
  AcDbObjectId m_linetype;
  AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLwDefault;
};

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);

 public:
  double textSize() const { return m_textSize; }
  Acad::ErrorStatus setTextSize(double size);
  double xScale() const { return m_xScale; }
  Acad::ErrorStatus setXScale(double scale);
  double obliquingAngle() const { return m_oblique; }
  Acad::ErrorStatus setObliquingAngle(double angle);
  Acad::ErrorStatus fileName(const ACHAR*& name) const { name = m_fileName.c_str(); return Acad::eOk; }
  Acad::ErrorStatus setFileName(const ACHAR* name);
  Acad::ErrorStatus bigFontFileName(const ACHAR*& name) const { name = m_bigFont.c_str(); return Acad::eOk; }
  Acad::ErrorStatus setBigFontFileName(const ACHAR* name);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  double m_textSize = 0.0, m_xScale = 1.0, m_oblique = 0.0;
  std::string m_fileName = "txt", m_bigFont;
};

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);

 public:
  Acad::ErrorStatus comments(const ACHAR*& text) const { text = m_comments.c_str(); return Acad::eOk; }
  Acad::ErrorStatus setComments(const ACHAR* text);
  double patternLength() const { return m_patternLength; }
  Acad::ErrorStatus setPatternLength(double length);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  std::string m_comments;
  double m_patternLength = 0.0;
};

// Records with nothing of their own beyond the name here.
#define QN_DECLARE_PLAIN_RECORD(CLASS)              \
  class CLASS : public AcDbSymbolTableRecord {      \
    ACRX_DECLARE_MEMBERS(CLASS);                    \
  }

QN_DECLARE_PLAIN_RECORD(AcDbViewTableRecord);
QN_DECLARE_PLAIN_RECORD(AcDbUCSTableRecord);
QN_DECLARE_PLAIN_RECORD(AcDbViewportTableRecord);
QN_DECLARE_PLAIN_RECORD(AcDbRegAppTableRecord);
QN_DECLARE_PLAIN_RECORD(AcDbDimStyleTableRecord);
