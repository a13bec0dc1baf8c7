// The database's tables, model space, dictionaries, xrecords, entity
// properties, filers and clone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DbTestTypes.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbDictionary.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbMemFiler.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbXrecord.h"
#include "TestKit/TestKit.h"

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with its own default
// drawing and can't see another's edits. The member db is constructed before SetUp registers the
// test classes.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { registerDbTestClasses(); }
  AcDbDatabase db;
};

// Names of a table's records in the order its iterator gives them. The table's type picks the
// getSymbolTable overload. A table that doesn't open yields an empty list, and a record that
// doesn't open is passed over. Each opened record is closed before the step, and the iterator is
// deleted before its table is closed.
template <class Table>
std::vector<std::string> recordNames(AcDbDatabase& db) {
  Table* table = nullptr;
  std::vector<std::string> names;
  if (db.getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return names;
  AcDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbSymbolTableRecord* rec = nullptr;
    if (it->getRecord(rec) != Acad::eOk) continue;
    names.push_back(rec->name());
    rec->close();
  }
  delete it;
  table->close();
  return names;
}

TEST_F(DatabaseTest, DefaultDrawingHoldsTheStandardRecords) {
  using V = std::vector<std::string>;
  EXPECT_EQ(recordNames<AcDbBlockTable>(db), (V{"*Model_Space", "*Paper_Space"}));
  EXPECT_EQ(recordNames<AcDbLayerTable>(db), (V{"0"}));
  EXPECT_EQ(recordNames<AcDbLinetypeTable>(db), (V{"ByBlock", "ByLayer", "Continuous"}));
  EXPECT_EQ(recordNames<AcDbTextStyleTable>(db), (V{"Standard"}));
  EXPECT_EQ(recordNames<AcDbRegAppTable>(db), (V{"ACAD"}));
  EXPECT_EQ(recordNames<AcDbDimStyleTable>(db), (V{"Standard"}));
  EXPECT_EQ(recordNames<AcDbViewportTable>(db), (V{"*Active"}));
  EXPECT_TRUE(recordNames<AcDbViewTable>(db).empty());
  EXPECT_TRUE(recordNames<AcDbUCSTable>(db).empty());
  // A new drawing's current layer is layer 0, which the entity tests below rely on until they set
  // another.
  EXPECT_EQ(db.clayer(), db.layerZero());
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(nod), Acad::eOk);
  EXPECT_EQ(nod->numEntries(), 0u);
  nod->close();
  AcDbLayerTableRecord* zero = nullptr;
  ASSERT_EQ(acdbOpenObject(zero, db.layerZero(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(zero->color().colorIndex(), 7);
  EXPECT_EQ(zero->linetypeObjectId(), db.continuousLinetype());
  zero->close();
  EXPECT_TRUE(db.undoRecording());
  // The argument means disable, so true turns recording off.
  db.disableUndoRecording(true);
  EXPECT_FALSE(db.undoRecording());
}

TEST_F(DatabaseTest, ModelSpaceWalksInInsertionOrderSkippingErased) {
  std::vector<AcDbObjectId> ids;
  for (double x : {5.0, 1.0, 4.0, 2.0, 3.0}) ids.push_back(appendMark(db, x));
  // Positions 1 and 3 of the ids hold the marks at 1.0 and 2.0. Erasing them leaves 5, 4, 3, which
  // is neither sorted nor renumbered.
  for (int i : {1, 3}) {
    AcDbObjectPointer<AcDbEntity> ent(ids[static_cast<std::size_t>(i)], AcDb::kForWrite);
    ASSERT_EQ(ent->erase(), Acad::eOk);
  }
  EXPECT_EQ(modelSpaceMarks(db), (std::vector<double>{5.0, 4.0, 3.0}));

  // Backwards, and with the erased ones.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.currentSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  // The two flags are start at the beginning and skip erased. Both are false here, and step() must
  // be given the same pair, because its own defaults go forward and skip erased entities.
  ms->newIterator(it, false, false);
  std::vector<AcDbObjectId> seen;
  for (; !it->done(); it->step(false, false)) {
    AcDbObjectId id;
    it->getEntityId(id);
    seen.push_back(id);
  }
  delete it;
  ms->close();
  EXPECT_EQ(seen, (std::vector<AcDbObjectId>{ids[4], ids[3], ids[2], ids[1], ids[0]}));
}

TEST_F(DatabaseTest, AppendRules) {
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.currentSpaceId(), AcDb::kForRead), Acad::eOk);
  // The unique_ptr owns the mark until an append succeeds. The refused append on a space open for
  // read leaves the mark with the caller, so the same object can be tried again after
  // upgradeOpen().
  auto mark = std::make_unique<DbTestMark>();
  EXPECT_EQ(ms->appendAcDbEntity(mark.get()), Acad::eNotOpenForWrite);
  ASSERT_EQ(ms->upgradeOpen(), Acad::eOk);
  ASSERT_EQ(ms->appendAcDbEntity(mark.get()), Acad::eOk);
  // The database owns the mark from here on, so the pointer is released and the object is closed,
  // not deleted.
  DbTestMark* resident = mark.release();
  EXPECT_EQ(ms->appendAcDbEntity(resident), Acad::eAlreadyInDb);
  EXPECT_EQ(resident->ownerId(), db.currentSpaceId());
  // Appending leaves the entity open for write; without the close below it would stay open.
  EXPECT_TRUE(resident->isWriteEnabled());
  resident->close();
  ms->close();
}

TEST_F(DatabaseTest, SymbolTableNamesAndDuplicates) {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  // Tries to add a layer of the given name and returns the first error. A record refused by
  // setName or by the table is deleted by the unique_ptr; an accepted one belongs to the table and
  // is closed. The lambda holds layers by reference, so it works on the reopened table at the end
  // of the test too.
  auto add = [&](const char* name) {
    auto rec = std::make_unique<AcDbLayerTableRecord>();
    Acad::ErrorStatus es = rec->setName(name);
    if (es != Acad::eOk) return es;
    es = layers->add(rec.get());
    if (es == Acad::eOk) rec.release()->close();
    return es;
  };
  EXPECT_EQ(add("墙体"), Acad::eOk);
  EXPECT_EQ(add("Walls"), Acad::eOk);
  // Names are compared without regard to case, so WALLS collides with Walls.
  EXPECT_EQ(add("WALLS"), Acad::eDuplicateRecordName);
  for (const char* bad : {"", "a<b", "a/b", "a*b", "a|b", "a=b", "tab\there"}) {
    EXPECT_EQ(add(bad), Acad::eInvalidSymbolTableName) << bad;
  }
  // The longest name allowed has 255 characters: 256 is refused and 255 passes.
  EXPECT_EQ(add(std::string(256, 'x').c_str()), Acad::eInvalidSymbolTableName);
  EXPECT_EQ(add(std::string(255, 'x').c_str()), Acad::eOk);

  AcDbObjectId walls;
  ASSERT_EQ(layers->getAt("walls", walls), Acad::eOk);
  EXPECT_TRUE(layers->has("WaLlS"));
  EXPECT_TRUE(layers->has(walls));
  // A record of another kind does not belong in the layer table.
  auto style = std::make_unique<AcDbTextStyleTableRecord>();
  style->setName("S");
  // The refused style record still belongs to its unique_ptr.
  EXPECT_EQ(layers->add(style.get()), Acad::eWrongObjectType);
  layers->close();

  // Renaming onto another record's name is refused; an erased record's name
  // can be taken again.
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, walls, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(rec->setName("墙体"), Acad::eDuplicateRecordName);
  // A record doesn't collide with itself, so changing the case of its own name is allowed.
  EXPECT_EQ(rec->setName("walls"), Acad::eOk);
  ASSERT_EQ(rec->erase(), Acad::eOk);
  rec->close();
  ASSERT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  EXPECT_FALSE(layers->has("Walls"));
  AcDbObjectId erased;
  // The third argument asks for erased records too. has() above misses the name, while this lookup
  // still finds the old id.
  EXPECT_EQ(layers->getAt("Walls", erased, true), Acad::eOk);
  EXPECT_EQ(erased, walls);
  EXPECT_EQ(add("Walls"), Acad::eOk);
  layers->close();
}

TEST_F(DatabaseTest, EntityLayerFollowsTheTableAndTheCurrentLayer) {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbLayerTableRecord;
  rec->setName("Beams");
  AcDbObjectId beams;
  ASSERT_EQ(layers->add(beams, rec), Acad::eOk);
  rec->close();
  layers->close();
  ASSERT_EQ(db.setClayer(beams), Acad::eOk);
  // The current layer must be a layer: the id of a linetype record is refused and Beams stays
  // current.
  EXPECT_EQ(db.setClayer(db.continuousLinetype()), Acad::eWrongObjectType);

  // A layer never set takes the current layer; the colour set stays.
  AcDbObjectId id;
  {
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db.currentSpaceId(), AcDb::kForWrite);
    auto* mark = new DbTestMark;
    // The colour is set and the layer is not, so appending has one property to keep and one to
    // fill in from the current layer.
    mark->setColorIndex(5);
    ASSERT_EQ(ms->appendAcDbEntity(id, mark), Acad::eOk);
    mark->close();
  }
  AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
  EXPECT_EQ(ent->layer(), "Beams");
  EXPECT_EQ(ent->colorIndex(), 5);
  EXPECT_EQ(ent->layerId(), beams);
  EXPECT_EQ(ent->setLayer("NoSuchLayer"), Acad::eKeyNotFound);
  EXPECT_EQ(ent->setLayer("0"), Acad::eOk);
  EXPECT_EQ(ent->layerId(), db.layerZero());
  // Index 300 lies beyond 256, the by-layer index, and is refused.
  EXPECT_EQ(ent->setColorIndex(300), Acad::eInvalidIndex);
  EXPECT_EQ(ent->setColorIndex(1), Acad::eOk);
  EXPECT_EQ(ent->color().rgb(), 0xFF0000u);
  // Closed by hand because the pointer lives to the end of the test, and an entity still open for
  // write could not be opened for read below.
  ent.close();

  // Renaming the layer renames it for its entities.
  AcDbObjectPointer<AcDbLayerTableRecord> zero(db.layerZero(), AcDb::kForWrite);
  ASSERT_EQ(zero->setName("Zero"), Acad::eOk);
  zero.close();
  // The entity was not touched between the two reads. The new name shows that it keeps the layer's
  // id and looks the name up when asked.
  AcDbObjectPointer<AcDbEntity> again(id, AcDb::kForRead);
  EXPECT_EQ(again->layer(), "Zero");
}

TEST_F(DatabaseTest, DictionaryKeysIgnoreCaseAndKeepTheirSpelling) {
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId row1, row0, other;
  // Stores a new xrecord under key. On success the dictionary owns it and it is just closed; on
  // failure it is still the caller's and is deleted.
  auto put = [&](const char* key, AcDbObjectId& id) {
    auto* x = new AcDbXrecord;
    Acad::ErrorStatus es = nod->setAt(key, x, id);
    if (es == Acad::eOk) x->close();
    else delete x;
    return es;
  };
  ASSERT_EQ(put("TableRow1", row1), Acad::eOk);
  ASSERT_EQ(put("TableRow0", row0), Acad::eOk);
  ASSERT_EQ(put("alpha", other), Acad::eOk);
  // The refused call is given other, which already holds alpha's id. That id must survive, since
  // it is checked after the removal below.
  EXPECT_EQ(put("", other), Acad::eInvalidKey);
  EXPECT_EQ(nod->numEntries(), 3u);
  AcDbObjectId found;
  ASSERT_EQ(nod->getAt("TABLEROW0", found), Acad::eOk);
  EXPECT_EQ(found, row0);
  std::string key;
  ASSERT_EQ(nod->nameAt(row0, key), Acad::eOk);
  EXPECT_EQ(key, "TableRow0");

  // Walks go in key order; the same key again replaces (and erases) the entry.
  std::vector<std::string> keys;
  std::unique_ptr<AcDbDictionaryIterator> it(nod->newIterator());
  for (; !it->done(); it->next()) keys.emplace_back(it->name());
  // The order ignores case as the lookup does. By plain character codes T (0x54) would come before
  // a (0x61), and alpha would be last.
  EXPECT_EQ(keys, (std::vector<std::string>{"alpha", "TableRow0", "TableRow1"}));
  AcDbObjectId replacement;
  // The key differs from TableRow1 in case alone, so it takes over that entry: row1 is erased and
  // the count stays at 3.
  ASSERT_EQ(put("tablerow1", replacement), Acad::eOk);
  EXPECT_TRUE(row1.isErased());
  EXPECT_EQ(nod->numEntries(), 3u);

  // Removing leaves the object, without owner; an erased entry is not found.
  ASSERT_EQ(nod->remove("ALPHA"), Acad::eOk);
  EXPECT_EQ(nod->remove("alpha"), Acad::eKeyNotFound);
  EXPECT_TRUE(other.isValid());
  {
    AcDbObjectPointer<AcDbObject> x(row0, AcDb::kForWrite);
    ASSERT_EQ(x->erase(), Acad::eOk);
  }
  EXPECT_FALSE(nod->has("TableRow0"));
  // Of three entries, alpha was removed and TableRow0's object erased, which leaves the replaced
  // TableRow1.
  EXPECT_EQ(nod->numEntries(), 1u);
  nod->close();

  // A typed open of an entry of another class.
  ASSERT_EQ(db.getNamedObjectsDictionary(nod), Acad::eOk);
  AcDbDictionary* notADict = nullptr;
  // The entry exists but holds an xrecord, so the error concerns the class and not the key.
  EXPECT_EQ(nod->getAt("tablerow1", notADict, AcDb::kForRead), Acad::eNotThatKindOfClass);
  nod->close();
}

TEST_F(DatabaseTest, XrecordKeepsAnyGroupCodesAndRefusesBadNodes) {
  // The first byte is zero, so the data can't be handled as a C string; group 1004 takes a length,
  // here 3, before the pointer.
  const char bytes[] = {'\x00', '\x7F', '\x80'};
  ads_name ename = {db.layerZero().asOldId(), 0};
  resbuf* chain = acutBuildList(1001, "Table", 1070, 1, 1000, "名", 1002, "{", 1004, 3, bytes, 1002, "}", 10,
                                nullptr, 0);
  EXPECT_EQ(chain, nullptr);  // a point code needs its point
  ads_point pt = {1, 2, 3};
  chain = acutBuildList(1001, "Table", 1070, 1, 1000, "名", 1004, 3, bytes, 10, pt, 40, 0.5, 90, 123456, 330, ename,
                        300, "text", 0);
  ASSERT_NE(chain, nullptr);
  AcDbXrecord x;
  ASSERT_EQ(x.setFromRbChain(*chain), Acad::eOk);
  resbuf* back = nullptr;
  ASSERT_EQ(x.rbChain(&back), Acad::eOk);
  int n = 0;
  for (resbuf* p = back; p; p = p->rbnext) ++n;
  // The nine items are the codes 1001, 1070, 1000, 1004, 10, 40, 90, 330 and 300. The point under
  // 10 is one node, not three.
  EXPECT_EQ(n, 9);
  EXPECT_STREQ(back->rbnext->rbnext->resval.rstring, "名");
  acutRelRb(back);

  // A node that does not fit keeps the old items.
  std::free(chain->resval.rstring);
  chain->resval.rstring = nullptr;
  EXPECT_EQ(x.setFromRbChain(*chain), Acad::eInvalidResBuf);
  // RTSTR is a type code for values passed between functions, not a DXF group code, so an xrecord
  // has no place for it.
  resbuf* bad = acutBuildList(RTSTR, "prompt result", 0);
  EXPECT_EQ(x.setFromRbChain(*bad), Acad::eInvalidResBuf);
  acutRelRb(bad);
  // After two refusals the record still has to give its first set of items, starting with Table.
  ASSERT_EQ(x.rbChain(&back), Acad::eOk);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->resval.rstring, "Table");
  acutRelRb(back);
  acutRelRb(chain);
}

// Whatever may change an object moves the edit stamp; reading does not. A
// stamp is never given twice, not even to another database.
TEST_F(DatabaseTest, EditStampMovesWithEveryChangeAndOnlyWithOne) {
  const AcDbObjectId mark = appendMark(db, 1.0);
  const AcDbObjectId other = appendMark(db, 2.0);
  // Collects the stamps met so far. An insert that finds its value already there means a stamp was
  // given twice.
  std::set<std::uint64_t> seen{db.editStamp()};
  // Shared by the steps below: one step leaves an object open here and a later one closes it, so
  // their order matters.
  AcDbEntity* ent = nullptr;
  const auto open = [&](AcDbObjectId id, AcDb::OpenMode mode) {
    ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, mode), Acad::eOk);
  };
  // One action and whether it should move the stamp. Opening for write and closing a write both
  // count, even if nothing changes. Assigning a field in between goes past the database and
  // doesn't count by itself.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool moves;
  } steps[] = {
      {"open for read", [&] { open(mark, AcDb::kForRead); }, false},
      {"a second reader", [&] { AcDbEntity* again = nullptr;
                                ASSERT_EQ(acdbOpenObject(again, mark, AcDb::kForRead), Acad::eOk);
                                again->close(); }, false},
      {"close a read", [&] { ent->close(); }, false},
      {"open for write", [&] { open(mark, AcDb::kForWrite); }, true},
      {"a change while open", [&] { DbTestMark::cast(ent)->position.x = 5.0; }, false},
      {"close the write", [&] { ent->close(); }, true},
      {"upgrade a read", [&] { open(mark, AcDb::kForRead); ASSERT_EQ(ent->upgradeOpen(), Acad::eOk); }, true},
      {"downgrade it", [&] { ASSERT_EQ(ent->downgradeOpen(), Acad::eOk); ent->close(); }, true},
      {"cancel a write", [&] { open(mark, AcDb::kForWrite); AcDbEntity* w = ent; open(other, AcDb::kForRead);
                               // Opening other has replaced ent, so w keeps hold of the mark open
                               // for write. The reader is closed first, and the cancel then ends
                               // the write.
                               ent->close(); ASSERT_EQ(w->cancel(), Acad::eOk); }, true},
      {"append", [&] { appendMark(db, 3.0); }, true},
      {"erase", [&] { AcDbObjectPointer<AcDbEntity> e(other, AcDb::kForWrite); ASSERT_EQ(e->erase(), Acad::eOk); }, true},
      {"open an erased one for read", [&] { ASSERT_EQ(acdbOpenObject(ent, other, AcDb::kForRead, true), Acad::eOk);
                                             ent->close(); }, false},
  };
  for (const Step& step : steps) {
    // The stamp is taken right before the action, so a step is judged by its own effect and not by
    // that of the steps before it.
    const std::uint64_t before = db.editStamp();
    step.act();
    EXPECT_EQ(db.editStamp() != before, step.moves) << step.what;
    if (step.moves) {
      EXPECT_TRUE(seen.insert(db.editStamp()).second) << step.what << ": a stamp given twice";
    }
  }

  // A drawing read in, and a new database, have stamps of their own.
  const std::string file = (qntest::TempDir() / "stamp.dwg").string();
  ASSERT_EQ(db.saveAs(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  // The flags ask for no default drawing and no document: readDwgFile is to fill an empty
  // database. Its stamp is recorded while empty and again after the read, and both must be new.
  AcDbDatabase back(false, true);
  const std::uint64_t empty = back.editStamp();
  EXPECT_TRUE(seen.insert(empty).second);
  ASSERT_EQ(back.readDwgFile(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  EXPECT_TRUE(seen.insert(back.editStamp()).second);
  // Creating another database must draw a new stamp without moving this one's.
  const std::uint64_t saved = db.editStamp();
  AcDbDatabase fresh;
  EXPECT_TRUE(seen.insert(fresh.editStamp()).second);
  EXPECT_EQ(db.editStamp(), saved);
}

// The filer remembers the kind of each item. A read of the wrong kind leaves the caller's variable
// and the read position alone, and the error stays until resetFilerStatus(). That is why the int16
// can still be read afterwards.
TEST(MemFilerTest, ReadsMustMirrorWrites) {
  AcDbMemFiler f;
  f.writeInt16(5);
  f.writeString("s");
  f.rewind();
  std::int32_t wrongKind = 99;
  EXPECT_EQ(f.readInt32(&wrongKind), Acad::eFilerError);
  EXPECT_EQ(wrongKind, 99);
  EXPECT_EQ(f.filerStatus(), Acad::eFilerError);
  f.resetFilerStatus();
  std::int16_t v = 0;
  std::string s;
  EXPECT_EQ(f.readInt16(&v), Acad::eOk);
  EXPECT_EQ(f.readString(&s), Acad::eOk);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(s, "s");
  // Both items have been read, so a further read reports the end and not a wrong kind.
  EXPECT_EQ(f.readInt16(&v), Acad::eEndOfFile);
}

TEST_F(DatabaseTest, CloneCopiesFiledDataAndXdata) {
  auto* rec = new DbTestRecord;
  rec->i32 = -12;
  rec->text = "copy me";
  rec->hardPointer = db.layerZero();
  // Xdata opens with the application's name under 1001. ACAD is in a default drawing's table of
  // registered applications, so nothing has to be added first.
  resbuf* x = acutBuildList(1001, "ACAD", 1040, 1.25, 0);
  ASSERT_EQ(rec->setXData(x), Acad::eOk);
  acutRelRb(x);
  AcDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, rec), Acad::eOk);
  rec->close();
  AcDbObjectPointer<DbTestRecord> obj(id, AcDb::kForRead);
  // The clone isn't in the database, so the test owns it and deletes it through the unique_ptr.
  std::unique_ptr<DbTestRecord> copy(DbTestRecord::cast(obj->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isNewObject());
  EXPECT_EQ(copy->i32, -12);
  EXPECT_EQ(copy->text, "copy me");
  EXPECT_EQ(copy->hardPointer, db.layerZero());
  // xData() gives a chain for the caller to free. Its first node is the application name, so the
  // real number is in the second.
  resbuf* cx = copy->xData("ACAD");
  ASSERT_NE(cx, nullptr);
  EXPECT_DOUBLE_EQ(cx->rbnext->resval.rreal, 1.25);
  acutRelRb(cx);
}

TEST(ColorTest, PaletteMatchesTheHostsStandardColours) {
  // From 10 on, each ten turns the hue by 15 degrees: 90 is (90 - 10) / 10 * 15 = 120, pure green.
  // Within a ten, even indices get darker and an odd one is the half tint of the even one before
  // it: 18 is 4C0000, and 19 raises the other two channels to 26, half of 4C.
  const std::pair<int, std::uint32_t> cases[] = {
      {1, 0xFF0000}, {2, 0xFFFF00}, {5, 0x0000FF}, {7, 0xFFFFFF}, {8, 0x808080},  {9, 0xC0C0C0},
      {10, 0xFF0000}, {11, 0xFF7F7F}, {12, 0xCC0000}, {14, 0x990000}, {16, 0x7F0000}, {18, 0x4C0000},
      {19, 0x4C2626}, {20, 0xFF3F00}, {21, 0xFF9F7F}, {30, 0xFF7F00}, {40, 0xFFBF00}, {50, 0xFFFF00},
      {80, 0x3FFF00}, {90, 0x00FF00}, {130, 0x00FFFF}, {170, 0x0000FF}, {250, 0x333333}, {251, 0x5B5B5B}, {255, 0xFFFFFF},
  };
  for (auto [index, rgb] : cases) EXPECT_EQ(acdbPaletteRgb(index), rgb) << "index " << index;
  AcCmColor c;
  EXPECT_TRUE(c.isByLayer());
  // A true colour keeps its exact value, 250, 5, 5 being FA0505, while colorIndex() answers with
  // the nearest palette entry, here 1 for red.
  c.setRGB(250, 5, 5);
  EXPECT_TRUE(c.isByColor());
  EXPECT_EQ(c.colorIndex(), 1);
  EXPECT_EQ(c.rgb(), 0xFA0505u);
  EXPECT_EQ(c.setColorIndex(-1), Acad::eInvalidIndex);
  EXPECT_TRUE(c.isByColor());
  // Index 0 is no palette colour: it switches the method to by block.
  c.setColorIndex(0);
  EXPECT_TRUE(c.isByBlock());
}

// A stored colour word: 0x00RRGGBB is a true colour (red in bits 16-23,
// as rgb() answers it); a method in the top byte gives by layer, by block or
// the palette index of the low 16 bits.
TEST(ColorTest, ColourWordsReadAsTheHostStoresThem) {
  // The expected reading of a word. By layer and by block have the indices 256 and 0 and an rgb of
  // 0. For 0xC2804000 the top byte C2 also means true colour, and the index comes from the palette
  // search because 804000 needn't be a palette entry.
  const struct {
    std::uint32_t word;
    AcDb::ColorMethod method;
    int index;
    std::uint32_t rgb;
  } cases[] = {
      {0x00FF0000, AcDb::kByColor, 1, 0xFF0000},       {0x000000FF, AcDb::kByColor, 5, 0x0000FF},
      {0x00FFFFFF, AcDb::kByColor, 7, 0xFFFFFF},       {0xC2804000, AcDb::kByColor, acdbNearestPaletteIndex(0x80, 0x40, 0), 0x804000},
      {0xC0000000, AcDb::kByLayer, 256, 0},            {0xC1000000, AcDb::kByBlock, 0, 0},
      {0xC3000008, AcDb::kByACI, 8, 0x808080},
  };
  for (const auto& c : cases) {
    AcCmColor colour;
    EXPECT_EQ(colour.setColor(c.word), Acad::eOk) << std::hex << c.word;
    EXPECT_EQ(colour.colorMethod(), c.method) << std::hex << c.word;
    EXPECT_EQ(colour.colorIndex(), c.index) << std::hex << c.word;
    EXPECT_EQ(colour.rgb(), c.rgb) << std::hex << c.word;
  }
  AcCmColor kept;
  kept.setColorIndex(3);
  // The method byte is valid but palette index 300 is not, so the whole word is refused and index
  // 3 stays.
  EXPECT_EQ(kept.setColor(0xC3000000u | 300u), Acad::eInvalidIndex);
  EXPECT_EQ(kept.colorIndex(), 3);
}

TEST(ColorTest, ChangingTheMethodKeepsTheShownColourWhereItCan) {
  AcCmColor layer, red, teal;
  red.setColorIndex(1);
  teal.setRGB(0, 128, 128);
  // method is an int so that a row can hold a number that is no ColorMethod, such as 0x10. The 192
  // in the first row is 0xC0, the by-layer method byte.
  struct Case {
    const char* what;
    AcCmColor from;
    int method;
    Acad::ErrorStatus status;
    AcDb::ColorMethod method_after;
    int index;
    std::uint32_t rgb;
  };
  // A palette colour turned into a true colour keeps its rgb. Teal turned into a palette colour
  // moves to its nearest entry, so the expected rgb is looked up there. A refused method leaves
  // method, index and rgb as they were.
  const Case cases[] = {
      {"palette to by layer", red, 192, Acad::eOk, AcDb::kByLayer, 256, 0},
      {"palette to by block", red, AcDb::kByBlock, Acad::eOk, AcDb::kByBlock, 0, 0},
      {"palette to true colour", red, AcDb::kByColor, Acad::eOk, AcDb::kByColor, 1, 0xFF0000},
      {"true colour to palette", teal, AcDb::kByACI, Acad::eOk, AcDb::kByACI, teal.colorIndex(),
       acdbPaletteRgb(teal.colorIndex())},
      {"true colour stays", teal, AcDb::kByColor, Acad::eOk, AcDb::kByColor, teal.colorIndex(), 0x008080},
      {"by layer to none", layer, AcDb::kNone, Acad::eOk, AcDb::kNone, 256, 0},
      {"no method", teal, 0x10, Acad::eInvalidInput, AcDb::kByColor, teal.colorIndex(), 0x008080},
  };
  for (const Case& c : cases) {
    // Works on a copy, so the row's starting colour isn't changed.
    AcCmColor colour = c.from;
    EXPECT_EQ(colour.setColorMethod(static_cast<AcDb::ColorMethod>(c.method)), c.status) << c.what;
    EXPECT_EQ(colour.colorMethod(), c.method_after) << c.what;
    EXPECT_EQ(colour.colorIndex(), c.index) << c.what;
    EXPECT_EQ(colour.rgb(), c.rgb) << c.what;
  }
}

}  // namespace
