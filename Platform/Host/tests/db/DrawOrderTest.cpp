// The draw order of a drawing: entities moved to the bottom, new ones on
// top, and the order kept by the drawing file (a file without one reading
// as the appended order).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/DrawOrder.h"
#include "TestKit/TestKit.h"

namespace {

AcDbObjectId AddLine(AcDbDatabase& db, double y) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  auto* line = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0));
  EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
  line->close();
  ms->close();
  return id;
}

// The y of each model-space line in draw order.
std::vector<double> Order(AcDbDatabase& db) {
  std::vector<double> ys;
  for (AcDbObjectId id : qndb::EntitiesInDrawOrder(db.modelSpaceId())) {
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    ys.push_back(line.openStatus() == Acad::eOk ? line->startPoint().y : -1);
  }
  return ys;
}

TEST(DrawOrderTest, MovedEntitiesGoUnderTheRestAndNewOnesOnTop) {
  AcDbDatabase db;
  const AcDbObjectId a = AddLine(db, 1), b = AddLine(db, 2), c = AddLine(db, 3);
  EXPECT_EQ(Order(db), (std::vector<double>{1, 2, 3}));
  ASSERT_EQ(qndb::MoveToBottom(&db, {c, b, c}), Acad::eOk);  // the first bottom-most, repeats once
  EXPECT_EQ(Order(db), (std::vector<double>{3, 2, 1}));
  ASSERT_EQ(qndb::MoveToBottom(&db, {a}), Acad::eOk);
  EXPECT_EQ(Order(db), (std::vector<double>{1, 3, 2}));
  AddLine(db, 4);
  EXPECT_EQ(Order(db), (std::vector<double>{1, 3, 2, 4}));
  EXPECT_EQ(qndb::MoveToBottom(&db, {}), Acad::eOk);

  // An id of another drawing, an erased one or a non-entity moves nothing.
  AcDbDatabase other;
  const AcDbObjectId foreign = AddLine(other, 9);
  EXPECT_EQ(qndb::MoveToBottom(&db, {b, foreign}), Acad::eInvalidInput);
  EXPECT_EQ(qndb::MoveToBottom(&db, {b, db.layerZero()}), Acad::eInvalidInput);
  EXPECT_EQ(Order(db), (std::vector<double>{1, 3, 2, 4}));
  {
    AcDbObjectPointer<AcDbLine> line(c, AcDb::kForWrite);
    ASSERT_EQ(line->erase(), Acad::eOk);
  }
  EXPECT_EQ(qndb::MoveToBottom(&db, {c}), Acad::eInvalidInput);
  EXPECT_EQ(Order(db), (std::vector<double>{1, 2, 4}));
  {
    AcDbObjectPointer<AcDbLine> line(c, AcDb::kForWrite, true);
    ASSERT_EQ(line->erase(false), Acad::eOk);
  }
  EXPECT_EQ(Order(db), (std::vector<double>{1, 3, 2, 4}));  // unerased where it was
  EXPECT_TRUE(qndb::EntitiesInDrawOrder(a).empty());         // no block
}

TEST(DrawOrderTest, TheDrawingFileKeepsIt) {
  const std::string file = (qntest::TempDir() / "order.dwg").string();
  {
    AcDbDatabase db;
    AddLine(db, 1);
    const AcDbObjectId b = AddLine(db, 2);
    AddLine(db, 3);
    ASSERT_EQ(qndb::MoveToBottom(&db, {b}), Acad::eOk);
    ASSERT_EQ(db.saveAs(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  }
  AcDbDatabase back(false, true);
  ASSERT_EQ(back.readDwgFile(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  EXPECT_EQ(Order(back), (std::vector<double>{2, 1, 3}));

  // A drawing saved before draw orders were kept: the appended order.
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  nlohmann::json doc = nlohmann::json::parse(text.str());
  ASSERT_TRUE(doc.contains("drawOrder"));
  nlohmann::json old = doc;
  old.erase("drawOrder");
  std::ofstream(file, std::ios::trunc) << old.dump();
  AcDbDatabase plain(false, true);
  ASSERT_EQ(plain.readDwgFile(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  EXPECT_EQ(Order(plain), (std::vector<double>{1, 2, 3}));

  // A malformed key makes the file malformed: an entry naming no entity, a
  // handle the drawing lacks, the null handle, an entry that is no handle
  // text, or a key that is no list (an object of entity handles included).
  const nlohmann::json line = doc["drawOrder"][0];
  const nlohmann::json bad[] = {
      nlohmann::json::array({doc["header"]["layerZero"]}),
      nlohmann::json::array({line, "FFFFF"}),
      nlohmann::json::array({"0"}),
      nlohmann::json::array({line, 5}),
      nlohmann::json::object({{"a", line}}),
      line,
  };
  for (const nlohmann::json& order : bad) {
    doc["drawOrder"] = order;
    std::ofstream(file, std::ios::trunc) << doc.dump();
    AcDbDatabase refused(false, true);
    EXPECT_EQ(refused.readDwgFile(file.c_str()), Acad::eBadDwgFile) << order.dump();
  }
  // An empty list reads as the appended order.
  doc["drawOrder"] = nlohmann::json::array();
  std::ofstream(file, std::ios::trunc) << doc.dump();
  AcDbDatabase empty(false, true);
  ASSERT_EQ(empty.readDwgFile(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  EXPECT_EQ(Order(empty), (std::vector<double>{1, 2, 3}));
}

}  // namespace
