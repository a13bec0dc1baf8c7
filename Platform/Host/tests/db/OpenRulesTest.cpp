// Opening, closing and erasing objects, ids that outlive their database, and
// notifications to persistent reactors.
#include <gtest/gtest.h>

#include <memory>

#include "DbTestTypes.h"
#include "Host/AcDbDictionary.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"

namespace {

class OpenRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerDbTestClasses();
    auto* obj = new DbTestRecord;
    ASSERT_EQ(db.addAcDbObject(id, obj), Acad::eOk);
    ASSERT_EQ(obj->close(), Acad::eOk);
  }
  AcDbDatabase db;
  AcDbObjectId id;
};

TEST_F(OpenRulesTest, RefusalsByOpenState) {
  struct Case {
    const char* what;
    AcDb::OpenMode held;  // already open this way
    AcDb::OpenMode asked;
    Acad::ErrorStatus status;
  };
  const Case cases[] = {
      {"second write open", AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite},
      {"write while read-open", AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead},
      {"read while write-open", AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite},
      {"write while notify-open", AcDb::kForNotify, AcDb::kForWrite, Acad::eWasOpenForNotify},
      {"second reader", AcDb::kForRead, AcDb::kForRead, Acad::eOk},
      {"notify while write-open", AcDb::kForWrite, AcDb::kForNotify, Acad::eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObject* first = nullptr;
    ASSERT_EQ(acdbOpenObject(first, id, c.held), Acad::eOk);
    AcDbObject* second = nullptr;
    EXPECT_EQ(acdbOpenObject(second, id, c.asked), c.status);
    if (c.status == Acad::eOk) {
      EXPECT_EQ(second, first);
      EXPECT_EQ(second->close(), Acad::eOk);
    } else {
      EXPECT_EQ(second, nullptr);
    }
    EXPECT_EQ(first->close(), Acad::eOk);
    // Everything is closed again: a write open succeeds.
    AcDbObjectPointer<AcDbObject> again(id, AcDb::kForWrite);
    EXPECT_EQ(again.openStatus(), Acad::eOk);
  }
}

TEST_F(OpenRulesTest, ErasedObjectOpensOnlyWhenAskedAndComesBackWhenUnerased) {
  {
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite);
    ASSERT_EQ(obj->erase(), Acad::eOk);
    EXPECT_EQ(obj->erase(), Acad::eWasErased);
  }
  EXPECT_TRUE(id.isErased());
  AcDbObject* p = nullptr;
  EXPECT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eWasErased);
  EXPECT_EQ(p, nullptr);
  ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_EQ(p->erase(false), Acad::eOk);
  EXPECT_EQ(p->erase(false), Acad::eWasNotErased);
  p->close();
  EXPECT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
  p->close();
}

TEST_F(OpenRulesTest, SettersNeedAWriteOpenAndCloseNeedsAnOpen) {
  AcDbObject* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(p->erase(), Acad::eNotOpenForWrite);
  EXPECT_EQ(p->assertWriteEnabled(), Acad::eNotOpenForWrite);
  EXPECT_EQ(p->upgradeOpen(), Acad::eOk);
  EXPECT_TRUE(p->isWriteEnabled());
  EXPECT_EQ(p->close(), Acad::eOk);
  EXPECT_EQ(p->close(), Acad::eNotOpenForRead);
  EXPECT_FALSE(p->isReadEnabled());
}

TEST_F(OpenRulesTest, WrongClassAndNullIds) {
  AcDbDictionary* dict = nullptr;
  EXPECT_EQ(acdbOpenObject(dict, id, AcDb::kForRead), Acad::eNotThatKindOfClass);
  EXPECT_EQ(dict, nullptr);
  // Nothing was left open by the refused typed open.
  AcDbObjectPointer<AcDbObject> w(id, AcDb::kForWrite);
  EXPECT_EQ(w.openStatus(), Acad::eOk);
  AcDbObject* p = nullptr;
  EXPECT_EQ(acdbOpenObject(p, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
}

TEST(ObjectIdTest, IdsOfADestroyedDatabaseAnswerNoObject) {
  registerDbTestClasses();
  AcDbObjectId kept;
  AcDbHandle handle;
  {
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    auto* obj = new DbTestRecord;
    ASSERT_EQ(db.addAcDbObject(kept, obj), Acad::eOk);
    obj->close();
    handle = kept.handle();
    EXPECT_TRUE(kept.isValid());
    EXPECT_EQ(kept.database(), &db);
    EXPECT_FALSE(handle.isNull());
    EXPECT_EQ(kept.objectClass(), DbTestRecord::desc());
  }
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
  EXPECT_FALSE(kept.isValid());
  EXPECT_EQ(kept.database(), nullptr);
  EXPECT_TRUE(kept.handle().isNull());
  EXPECT_EQ(kept.objectClass(), nullptr);
  AcDbObject* p = nullptr;
  EXPECT_EQ(acdbOpenObject(p, kept, AcDb::kForRead), Acad::ePermanentlyErased);

  // A fresh database reuses handles, never ids.
  AcDbDatabase other;
  AcDbObjectId fresh;
  auto* obj = new DbTestRecord;
  ASSERT_EQ(other.addAcDbObject(fresh, obj), Acad::eOk);
  obj->close();
  EXPECT_NE(fresh, kept);
}

TEST(ObjectIdTest, HandlesAndAdsNames) {
  EXPECT_EQ(AcDbHandle(0x1F2Au).text(), "1F2A");
  EXPECT_EQ(AcDbHandle("1f2a").value(), 0x1F2Au);
  EXPECT_TRUE(AcDbHandle("12G").isNull());
  EXPECT_TRUE(AcDbHandle("").isNull());
  EXPECT_EQ(AcDbHandle().text(), "0");

  AcDbDatabase db;
  AcDbObjectId layer0 = db.layerZero();
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, layer0), Acad::eOk);
  AcDbObjectId back;
  ASSERT_EQ(acdbGetObjectId(back, name), Acad::eOk);
  EXPECT_EQ(back, layer0);

  // A handle reserved before its object exists names no object yet.
  AcDbObjectId reserved;
  EXPECT_EQ(db.getAcDbObjectId(reserved, false, AcDbHandle(0x5000u)), Acad::eUnknownHandle);
  ASSERT_EQ(db.getAcDbObjectId(reserved, true, AcDbHandle(0x5000u)), Acad::eOk);
  EXPECT_FALSE(reserved.isValid());
  EXPECT_GT(db.handseed().value(), 0x5000u);
  AcDbObjectId found;
  ASSERT_EQ(db.getAcDbObjectId(found, false, layer0.handle()), Acad::eOk);
  EXPECT_EQ(found, layer0);
}

TEST(ObjectLifeTest, NewObjectIsWritableAndCloseLeavesItToItsOwner) {
  auto obj = std::make_unique<DbTestRecord>();
  EXPECT_TRUE(obj->isNewObject());
  EXPECT_TRUE(obj->isWriteEnabled());
  EXPECT_EQ(obj->close(), Acad::eOk);
  EXPECT_TRUE(obj->isWriteEnabled());
  EXPECT_EQ(obj->erase(), Acad::eNotInDatabase);
  EXPECT_TRUE(obj->getDbHandle().isNull());
}

TEST(ObjectLifeTest, DeletingAResidentObjectByHandLeavesNoDanglingId) {
  registerDbTestClasses();
  AcDbDatabase db;
  AcDbObjectId id;
  auto* obj = new DbTestRecord;
  ASSERT_EQ(db.addAcDbObject(id, obj), Acad::eOk);
  obj->close();
  delete obj;  // a caller's fault; the database must not touch it again
  AcDbObject* p = nullptr;
  EXPECT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::ePermanentlyErased);
}

class ReactorTest : public OpenRulesTest {
 protected:
  void SetUp() override {
    OpenRulesTest::SetUp();
    auto* w = new DbTestWatcher;
    ASSERT_EQ(db.addAcDbObject(watcherId, w), Acad::eOk);
    w->close();
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite);
    obj->addPersistentReactor(watcherId);
    obj->addPersistentReactor(watcherId);  // kept once
  }
  // The watcher as it is now (opened and closed again to reach it).
  DbTestWatcher* watcher() {
    DbTestWatcher* w = nullptr;
    if (acdbOpenObject(w, watcherId, AcDb::kForRead) == Acad::eOk) w->close();
    return w;
  }
  AcDbObjectId watcherId;
};

TEST_F(ReactorTest, ModifiedReachesTheReactorOnCloseAfterAChange) {
  int before = watcher()->modifiedCount;
  {
    AcDbObjectPointer<DbTestRecord> obj(id, AcDb::kForWrite);
    ASSERT_EQ(obj->assertWriteEnabled(), Acad::eOk);
    obj->i32 = 5;
  }
  EXPECT_EQ(watcher()->modifiedCount, before + 1);
  EXPECT_TRUE(watcher()->openForNotifyDuringCall);
  EXPECT_EQ(watcher()->seen.back(), id);
  // The reactor is closed again after the call.
  AcDbObjectPointer<AcDbObject> w(watcherId, AcDb::kForWrite);
  EXPECT_EQ(w.openStatus(), Acad::eOk);
  w.close();

  // A write open without a change, and a read open, tell nothing.
  { AcDbObjectPointer<DbTestRecord> obj(id, AcDb::kForWrite); }
  { AcDbObjectPointer<DbTestRecord> obj(id, AcDb::kForRead); }
  EXPECT_EQ(watcher()->modifiedCount, before + 1);

  // Setting xdata is a change too.
  {
    AcDbObjectPointer<DbTestRecord> obj(id, AcDb::kForWrite);
    resbuf* x = acutBuildList(1001, "ACAD", 1000, "v", 0);
    ASSERT_EQ(obj->setXData(x), Acad::eOk);
    acutRelRb(x);
  }
  EXPECT_EQ(watcher()->modifiedCount, before + 2);
}

TEST_F(ReactorTest, ErasedAndRemovedReactors) {
  {
    AcDbObjectPointer<DbTestRecord> obj(id, AcDb::kForWrite);
    ASSERT_EQ(obj->erase(), Acad::eOk);
  }
  EXPECT_EQ(watcher()->erasedCount, 1);
  {
    AcDbObjectPointer<DbTestRecord> obj(id, AcDb::kForWrite, true);
    ASSERT_EQ(obj->erase(false), Acad::eOk);
    EXPECT_EQ(obj->removePersistentReactor(watcherId), Acad::eOk);
    EXPECT_EQ(obj->removePersistentReactor(watcherId), Acad::eKeyNotFound);
  }
  EXPECT_EQ(watcher()->erasedCount, 0);
  int before = watcher()->modifiedCount;
  {
    AcDbObjectPointer<DbTestRecord> obj(id, AcDb::kForWrite);
    obj->assertWriteEnabled();
  }
  EXPECT_EQ(watcher()->modifiedCount, before);
}

TEST_F(OpenRulesTest, ErasingAnOwnerErasesWhatItOwns) {
  AcDbObjectId dictId, entryId;
  {
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite);
    ASSERT_EQ(obj->createExtensionDictionary(), Acad::eOk);
    EXPECT_EQ(obj->createExtensionDictionary(), Acad::eAlreadyInDb);
    dictId = obj->extensionDictionary();
  }
  {
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
    ASSERT_EQ(dict.openStatus(), Acad::eOk);
    auto* entry = new DbTestRecord;
    ASSERT_EQ(dict->setAt("K", entry, entryId), Acad::eOk);
    entry->close();
  }
  {
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite);
    EXPECT_EQ(obj->releaseExtensionDictionary(), Acad::eContainerNotEmpty);
    ASSERT_EQ(obj->erase(), Acad::eOk);
  }
  EXPECT_TRUE(dictId.isErased());
  EXPECT_TRUE(entryId.isErased());
  {
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite, true);
    ASSERT_EQ(obj->erase(false), Acad::eOk);
  }
  EXPECT_FALSE(dictId.isErased());
  EXPECT_FALSE(entryId.isErased());
}

TEST_F(OpenRulesTest, AnOwnershipLoopErasesWithoutEndlessRecursion) {
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* a = new AcDbDictionary;
  auto* b = new AcDbDictionary;
  AcDbObjectId aId, bId, again;
  ASSERT_EQ(nod->setAt("A", a, aId), Acad::eOk);
  nod->close();
  ASSERT_EQ(a->setAt("B", b, bId), Acad::eOk);
  ASSERT_EQ(b->setAt("A", a, again), Acad::eOk);  // a moves from the named objects into b
  EXPECT_EQ(again, aId);
  b->close();
  ASSERT_EQ(a->erase(), Acad::eOk);
  a->close();
  EXPECT_TRUE(aId.isErased());
  EXPECT_TRUE(bId.isErased());
  ASSERT_EQ(db.getNamedObjectsDictionary(nod), Acad::eOk);
  EXPECT_FALSE(nod->has("A"));
  nod->close();
}

}  // namespace
