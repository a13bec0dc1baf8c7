#pragma once
// Small classes of our own for the database tests: a plain object that files
// one value of every filer kind, an entity with a position, and an object
// that counts the notifications it gets as a persistent reactor.
#include <string>
#include <vector>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbObject.h"

class DbTestRecord : public AcDbObject {
  ACRX_DECLARE_MEMBERS(DbTestRecord);

 public:
  bool flag = false;
  std::int8_t i8 = 0;
  std::int16_t i16 = 0;
  std::int32_t i32 = 0;
  std::int64_t i64 = 0;
  std::uint8_t u8 = 0;
  std::uint16_t u16 = 0;
  std::uint32_t u32 = 0;
  std::uint64_t u64 = 0;
  double real = 0.0;
  std::string text;
  std::string bytes;  // filed with writeBytes (length first)
  std::string chunk;  // filed as a binary chunk
  AcGePoint2d p2;
  AcGePoint3d p3;
  AcGeVector2d v2;
  AcGeVector3d v3;
  AcDbHandle handle;
  AcDbObjectId hardOwner, softOwner, hardPointer, softPointer;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};

class DbTestMark : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(DbTestMark);

 public:
  AcGePoint3d position;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};

class DbTestWatcher : public AcDbObject {
  ACRX_DECLARE_MEMBERS(DbTestWatcher);

 public:
  int modifiedCount = 0;
  int erasedCount = 0;
  bool openForNotifyDuringCall = false;
  std::vector<AcDbObjectId> seen;
  void modified(const AcDbObject* obj) override;
  void erased(const AcDbObject* obj, bool erasing) override;
};

// Registers the three classes (once; safe to call again).
void registerDbTestClasses();

// Appends a mark at (x, 0, 0) to model space; returns its id.
AcDbObjectId appendMark(AcDbDatabase& db, double x);
// The x of every mark model space walks over, in order.
std::vector<double> modelSpaceMarks(AcDbDatabase& db);
