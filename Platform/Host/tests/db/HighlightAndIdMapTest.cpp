// The highlight state of entities (a session state, never filed or copied)
// and id maps.
#include <gtest/gtest.h>

#include <memory>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbIdMapping.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbMemFiler.h"
#include "Host/AcDbSymbolTable.h"

TEST(HighlightTest, StateOfTheEntityObjectOnly) {
  AcDbDatabase db;
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
  ms->close();
  line->close();

  // Highlighting needs no write open; the next opener sees it.
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(ent->isHighlighted());
  EXPECT_EQ(ent->highlight(), Acad::eOk);
  ent->close();
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(ent->isHighlighted());
  std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(ent->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->isHighlighted());
  EXPECT_EQ(ent->unhighlight(), Acad::eOk);
  EXPECT_FALSE(ent->isHighlighted());
  ent->highlight();
  ent->close();

  // Not part of the drawing file.
  std::string path = ::testing::TempDir() + "highlight.dwg";
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase other(false, true);
  ASSERT_EQ(other.readDwgFile(path.c_str()), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(ms, other.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbObjectId reread = ms->entityIds().at(0);
  ms->close();
  ASSERT_EQ(acdbOpenAcDbEntity(ent, reread, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(ent->isHighlighted());
  ent->close();
}

TEST(IdMappingTest, AssignComputeWalk) {
  AcDbDatabase a, b;
  AcDbObjectId k1 = a.modelSpaceId(), k2 = a.layerTableId();
  AcDbObjectId v1 = b.modelSpaceId(), v2 = b.layerTableId();
  AcDbIdMapping map;
  map.setDestDb(&b);
  EXPECT_EQ(map.assign(AcDbIdPair(k2, v1, true)), Acad::eOk);
  EXPECT_EQ(map.assign(AcDbIdPair(k1, v1, true, true)), Acad::eOk);
  EXPECT_EQ(map.assign(AcDbIdPair(k2, v2, false)), Acad::eOk);  // replaces
  EXPECT_EQ(map.assign(AcDbIdPair(AcDbObjectId(), v2, false)), Acad::eNullObjectId);
  EXPECT_EQ(map.count(), 2);

  AcDbIdPair p(k2, AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(p));
  EXPECT_EQ(p.value(), v2);
  EXPECT_FALSE(p.isCloned());
  AcDbIdPair missing(v1, AcDbObjectId(), false);
  EXPECT_FALSE(map.compute(missing));
  EXPECT_TRUE(missing.value().isNull());

  AcDbDatabase* dest = nullptr;
  map.destDb(dest);
  EXPECT_EQ(dest, &b);

  std::vector<AcDbObjectId> keys;
  for (AcDbIdMappingIter it(map); !it.done(); it.next()) {
    AcDbIdPair pair;
    ASSERT_TRUE(it.getMap(pair));
    keys.push_back(pair.key());
  }
  EXPECT_EQ(keys, (std::vector<AcDbObjectId>{std::min(k1, k2), std::max(k1, k2)}));
  EXPECT_TRUE(map.del(k1));
  EXPECT_FALSE(map.del(k1));
  EXPECT_EQ(map.count(), 1);
}
