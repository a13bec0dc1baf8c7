#pragma once
// The drawing database: every object of one drawing, reached by id, with its
// symbol tables, named-object dictionary, handles and drawing file.
//
// A default drawing holds the block table with "*Model_Space" and
// "*Paper_Space", layer "0", linetypes "ByBlock", "ByLayer" and "Continuous",
// text style "Standard", dimension style "Standard", viewport "*Active",
// regapp "ACAD", and an empty named-object dictionary. Handles are given in
// creation order from the handle seed.
//
// The database owns its resident objects and deletes them when it goes; ids
// of its objects then answer "no object" (isValid() false, open
// ePermanentlyErased). When it was the working database, there is none
// afterwards.
//
// Drawing files are our own JSON document (see saveAs). Reading builds the
// drawing aside and takes it over only when the whole file was read, so a
// refused file leaves the database as it was; the reason is the text of
// acdbLastDrawingError().
#include <cstdint>
#include <memory>
#include <string>

#include "Host/AcDbDefs.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcadStatus.h"
#include "Host/AdsDef.h"

class AcDbObject;
class AcDbDictionary;
class AcDbSymbolTable;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbTextStyleTable;
class AcDbLinetypeTable;
class AcDbViewTable;
class AcDbUCSTable;
class AcDbViewportTable;
class AcDbRegAppTable;
class AcDbDimStyleTable;

#define ACDB_MODEL_SPACE "*Model_Space"
#define ACDB_PAPER_SPACE "*Paper_Space"

class AcDbDatabase {
 public:
  // buildDefaultDrawing = false gives an empty database, to be filled by
  // readDwgFile. noDocument is accepted for the host's signature.
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase();
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  // Symbol tables, opened for the caller (who closes them). eNullObjectId in
  // a database without tables.
  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getUCSTable(AcDbUCSTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);

  // The same by the table's class (the nine kinds above).
  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getBlockTable(t, mode); }
  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getLayerTable(t, mode); }
  Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getTextStyleTable(t, mode); }
  Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getLinetypeTable(t, mode); }
  Acad::ErrorStatus getSymbolTable(AcDbViewTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getViewTable(t, mode); }
  Acad::ErrorStatus getSymbolTable(AcDbUCSTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getUCSTable(t, mode); }
  Acad::ErrorStatus getSymbolTable(AcDbViewportTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getViewportTable(t, mode); }
  Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getRegAppTable(t, mode); }
  Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& t, AcDb::OpenMode mode = AcDb::kForRead) { return getDimStyleTable(t, mode); }

  AcDbObjectId blockTableId() const;
  AcDbObjectId layerTableId() const;
  AcDbObjectId textStyleTableId() const;
  AcDbObjectId linetypeTableId() const;
  AcDbObjectId viewTableId() const;
  AcDbObjectId UCSTableId() const;
  AcDbObjectId viewportTableId() const;
  AcDbObjectId regAppTableId() const;
  AcDbObjectId dimStyleTableId() const;

  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
  AcDbObjectId namedObjectsDictionaryId() const;

  // The model space block record (the current space: there is no paper
  // space editing here).
  AcDbObjectId currentSpaceId() const;
  AcDbObjectId modelSpaceId() const { return currentSpaceId(); }
  AcDbObjectId paperSpaceId() const;

  // Standard records.
  AcDbObjectId layerZero() const;
  AcDbObjectId byLayerLinetype() const;
  AcDbObjectId byBlockLinetype() const;
  AcDbObjectId continuousLinetype() const;
  AcDbObjectId textstyle() const;  // current text style ("Standard")

  // Current layer (layer "0" in a new drawing). setClayer takes a layer
  // record of this database that is not erased (eWrongObjectType /
  // eWrongDatabase / eWasErased otherwise).
  AcDbObjectId clayer() const;
  Acad::ErrorStatus setClayer(AcDbObjectId layerId);

  // Makes a new object resident without an owner: gives it its id and the
  // next handle; it stays open for write until the caller closes it.
  // eNullObjectPointer, eAlreadyInDb for an object of some database,
  // eHandleExhausted when the handle seed has reached the largest handle.
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* obj);
  Acad::ErrorStatus addAcDbObject(AcDbObject* obj);

  // The id of a handle of this database. Without an object of that handle:
  // eUnknownHandle, or with createIfNotFound a new id reserved for the
  // handle (it names no object; the handle seed moves past it;
  // eHandleExhausted for a handle the seed could not move past).
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                    std::uint32_t xRefId = 0);

  // The handle the next new object gets.
  AcDbHandle handseed() const;
  // Resident objects that are not erased.
  std::size_t approxNumObjects() const;

  // A number that changes whenever an object of the database may change:
  // an object opened for write (and again when that open ends), made
  // resident, erased or unerased, deleted, or the contents replaced by a
  // drawing read. While it stays the same, what was read from the database
  // still holds (an object open for write meanwhile cannot be read for it).
  // No two databases ever have the same number, so it also tells one that
  // took the place of another. For caches of what the drawing holds.
  std::uint64_t editStamp() const;

  // Undo recording: only a flag here (there is no undo).
  void disableUndoRecording(bool disable);
  bool undoRecording() const;

  // The drawing file read or last saved ("" for a new drawing).
  Acad::ErrorStatus getFilename(const ACHAR*& path) const;
  const ACHAR* filename() const;

  // Drawing files. saveAs writes every object that is not erased (nor owned
  // by an erased one) to `path`, replacing the file atomically:
  //   { "format": "qn-drawing", "version": 1, "handseed": "<hex>",
  //     "header": { "blockTable": "<hex>", ... , "clayer": "<hex>" },
  //     "classes": [ { "name", "parent", "dxfName", "appName" } ... ],
  //     "objects": [ { "class", "handle", "owner", "fields": [[kind, value]...],
  //                    "xdata": [[code, value]...], "extDict", "reactors" } ... ] }
  // The fields are what the object's dwgOutFields wrote, ids as handles
  // ("0" for an object that is not saved). Paths are taken the Windows way
  // (qnwin::ResolvePath). The written file is read back before it replaces
  // the old one (Host/DrawingPath.h tells the temporaries): a drawing the
  // reader would refuse is never written. eCantOpenFile (a path that is no
  // drawing file, a file that cannot be written) / eFilerError (an object
  // that cannot file out, a drawing that would not read back) with a message.
  Acad::ErrorStatus saveAs(const ACHAR* path);
  // Saves to filename() (eNotApplicable for a drawing never saved or read).
  Acad::ErrorStatus save();
  // Reads a drawing file into this database, replacing what it held, and
  // makes it the filename. Refused without change: eFileNotFound /
  // eCantOpenFile (also a path that is no drawing file), eBadDwgHeader (not
  // ours, or another version), eBadDwgFile (truncated, malformed, a missing
  // handle, a field that its class does not read, an integer outside the
  // range of its kind or xdata group code, an owner cycle, a handle or seed
  // that leaves the seed no room to grow), eInvalidOpenState (an object of
  // this database is still open).
  Acad::ErrorStatus readDwgFile(const ACHAR* path);

  // The inner state, for the database's own sources.
  struct Impl;
  Impl& impl() const { return *m_impl; }

 private:
  std::unique_ptr<Impl> m_impl;
};

// Why the last saveAs / readDwgFile of this thread failed ("" after one that
// succeeded).
const char* acdbLastDrawingError();
