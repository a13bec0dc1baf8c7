#pragma once
// Filers: the streams through which objects file their own data in and out.
// The drawing file, cloning and undo go through the DWG filer; the DXF filer
// carries (group code, value) items.
#include <cstdint>
#include <string>

#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector2d.h"
#include "Host/AcGeVector3d.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcadStatus.h"
#include "Host/AdsDef.h"

class AcDbDatabase;

namespace AcDb {
enum FilerType {
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kBagFiler = 3,
  kIdXlateFiler = 4,
  kPageFiler = 5,
  kDeepCloneFiler = 6,
  kIdFiler = 7,
  kPurgeFiler = 8,
  kWblockCloneFiler = 9,
};
}  // namespace AcDb

class AcDbDwgFiler {
 public:
  virtual ~AcDbDwgFiler() = default;

  virtual Acad::ErrorStatus filerStatus() const = 0;
  virtual AcDb::FilerType filerType() const = 0;
  virtual void setFilerStatus(Acad::ErrorStatus es) = 0;
  virtual void resetFilerStatus() = 0;
  // The database the data comes from or goes to (may be null).
  virtual AcDbDatabase* database() const { return nullptr; }

  virtual Acad::ErrorStatus readBool(bool* v) = 0;
  virtual Acad::ErrorStatus readInt8(std::int8_t* v) = 0;
  virtual Acad::ErrorStatus readInt16(std::int16_t* v) = 0;
  virtual Acad::ErrorStatus readInt32(std::int32_t* v) = 0;
  virtual Acad::ErrorStatus readInt64(std::int64_t* v) = 0;
  virtual Acad::ErrorStatus readUInt8(std::uint8_t* v) = 0;
  virtual Acad::ErrorStatus readUInt16(std::uint16_t* v) = 0;
  virtual Acad::ErrorStatus readUInt32(std::uint32_t* v) = 0;
  virtual Acad::ErrorStatus readUInt64(std::uint64_t* v) = 0;
  virtual Acad::ErrorStatus readDouble(double* v) = 0;
  virtual Acad::ErrorStatus readString(std::string* v) = 0;
  // A text into a new malloc'd buffer the caller frees.
  virtual Acad::ErrorStatus readString(ACHAR** v);
  virtual Acad::ErrorStatus readBytes(void* buf, std::size_t len) = 0;
  virtual Acad::ErrorStatus readBinaryChunk(std::string* bytes) = 0;
  virtual Acad::ErrorStatus readPoint2d(AcGePoint2d* v) = 0;
  virtual Acad::ErrorStatus readPoint3d(AcGePoint3d* v) = 0;
  virtual Acad::ErrorStatus readVector2d(AcGeVector2d* v) = 0;
  virtual Acad::ErrorStatus readVector3d(AcGeVector3d* v) = 0;
  virtual Acad::ErrorStatus readAcDbHandle(AcDbHandle* v) = 0;
  virtual Acad::ErrorStatus readHardOwnershipId(AcDbObjectId* v) = 0;
  virtual Acad::ErrorStatus readSoftOwnershipId(AcDbObjectId* v) = 0;
  virtual Acad::ErrorStatus readHardPointerId(AcDbObjectId* v) = 0;
  virtual Acad::ErrorStatus readSoftPointerId(AcDbObjectId* v) = 0;

  virtual Acad::ErrorStatus writeBool(bool v) = 0;
  virtual Acad::ErrorStatus writeInt8(std::int8_t v) = 0;
  virtual Acad::ErrorStatus writeInt16(std::int16_t v) = 0;
  virtual Acad::ErrorStatus writeInt32(std::int32_t v) = 0;
  virtual Acad::ErrorStatus writeInt64(std::int64_t v) = 0;
  virtual Acad::ErrorStatus writeUInt8(std::uint8_t v) = 0;
  virtual Acad::ErrorStatus writeUInt16(std::uint16_t v) = 0;
  virtual Acad::ErrorStatus writeUInt32(std::uint32_t v) = 0;
  virtual Acad::ErrorStatus writeUInt64(std::uint64_t v) = 0;
  virtual Acad::ErrorStatus writeDouble(double v) = 0;
  virtual Acad::ErrorStatus writeString(const std::string& v) = 0;
  virtual Acad::ErrorStatus writeString(const ACHAR* v) { return writeString(std::string(v ? v : "")); }
  virtual Acad::ErrorStatus writeBytes(const void* buf, std::size_t len) = 0;
  virtual Acad::ErrorStatus writeBinaryChunk(const void* buf, std::size_t len) = 0;
  virtual Acad::ErrorStatus writePoint2d(const AcGePoint2d& v) = 0;
  virtual Acad::ErrorStatus writePoint3d(const AcGePoint3d& v) = 0;
  virtual Acad::ErrorStatus writeVector2d(const AcGeVector2d& v) = 0;
  virtual Acad::ErrorStatus writeVector3d(const AcGeVector3d& v) = 0;
  virtual Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& v) = 0;
  virtual Acad::ErrorStatus writeHardOwnershipId(const AcDbObjectId& v) = 0;
  virtual Acad::ErrorStatus writeSoftOwnershipId(const AcDbObjectId& v) = 0;
  virtual Acad::ErrorStatus writeHardPointerId(const AcDbObjectId& v) = 0;
  virtual Acad::ErrorStatus writeSoftPointerId(const AcDbObjectId& v) = 0;
};

class AcDbDxfFiler {
 public:
  virtual ~AcDbDxfFiler() = default;

  virtual Acad::ErrorStatus filerStatus() const = 0;
  virtual AcDb::FilerType filerType() const = 0;
  virtual void setFilerStatus(Acad::ErrorStatus es) = 0;
  virtual void resetFilerStatus() = 0;
  virtual AcDbDatabase* database() const { return nullptr; }

  // Reads the next item into `item` (its text stays the filer's until the
  // next read). eEndOfFile at the end.
  virtual Acad::ErrorStatus readItem(resbuf* item) = 0;
  // Puts back the item just read, so the next read gives it again.
  virtual Acad::ErrorStatus pushBackItem() = 0;
  virtual bool atEOF() = 0;
  // True, consuming it, when the next item is the subclass marker (100)
  // with this text; false, consuming nothing, otherwise.
  virtual bool atSubclassData(const ACHAR* subClassName) = 0;

  virtual Acad::ErrorStatus writeItem(const resbuf& item) = 0;
  Acad::ErrorStatus writeInt16(int code, std::int16_t v);
  Acad::ErrorStatus writeInt32(int code, std::int32_t v);
  Acad::ErrorStatus writeDouble(int code, double v);
  Acad::ErrorStatus writeString(int code, const ACHAR* v);
  Acad::ErrorStatus writeString(int code, const std::string& v) { return writeString(code, v.c_str()); }
  Acad::ErrorStatus writePoint3d(int code, const AcGePoint3d& v);
  Acad::ErrorStatus writeVector3d(int code, const AcGeVector3d& v);
  Acad::ErrorStatus writeObjectId(int code, const AcDbObjectId& v);
  Acad::ErrorStatus writeBool(int code, bool v) { return writeInt16(code, v ? 1 : 0); }
};
