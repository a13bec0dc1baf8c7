// Tagged-record reads of objects that do not open for write.
#include <gtest/gtest.h>

#include "DrawingStore/CDataOP.h"
#include "StoreFixture.h"

using QNData_Im::CDataOP;

namespace {

using StoreFaults = StoreFixture;

TEST_F(StoreFaults, ReadingAnObjectThatDoesNotOpenForWrite) {
  const AcDbObjectId line = AddLine();
  CDataOP writer("QNTESTAPP");
  writer.SetInt(1, 5);
  ASSERT_EQ(writer.SetDataToObj(line), 0);

  // Held open for read elsewhere: the record is still read.
  AcDbObject* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, line, AcDb::kForRead), Acad::eOk);
  CDataOP reader("QNTESTAPP");
  EXPECT_EQ(reader.GetDataFromObj(line), 1);
  int v = 0;
  EXPECT_TRUE(reader.GetInt(1, v));
  EXPECT_EQ(v, 5);
  held->close();

  // Erased: nothing loads, and what the record held is no answer.
  AcDbObject* gone = nullptr;
  ASSERT_EQ(acdbOpenObject(gone, line, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(gone->erase(), Acad::eOk);
  gone->close();
  CDataOP stale("QNTESTAPP");
  stale.SetInt(1, 9);
  EXPECT_EQ(stale.GetDataFromObj(line), 0);
}

}  // namespace
