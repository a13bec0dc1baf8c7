#pragma once
// Filers that keep what is filed in memory: a DWG filer of typed items (the
// drawing file, clone and proxies go through it) and a DXF filer of
// (group code, value) items.
//
// The DWG filer is strict: each read must find an item of the kind written
// (readInt32 after writeInt16 is an error), so a class whose dwgInFields does
// not mirror its dwgOutFields is caught. A failed read sets the filer status
// (eFilerError for another kind, eEndOfFile past the end), leaves the target
// unchanged and does not advance.
#include <cstdint>
#include <string>
#include <vector>

#include "Host/AcDbFiler.h"

class AcDbMemFiler : public AcDbDwgFiler {
 public:
  enum class Kind : std::uint8_t {
    kBool, kInt8, kInt16, kInt32, kInt64, kUInt8, kUInt16, kUInt32, kUInt64,
    kDouble, kString, kBytes, kBinaryChunk, kPoint2d, kPoint3d, kVector2d, kVector3d,
    kHandle, kHardOwnershipId, kSoftOwnershipId, kHardPointerId, kSoftPointerId,
  };
  // One filed value: integers (and bool) in `i` (unsigned ones as their bit
  // pattern), reals and coordinates in `d`, texts and bytes in `s`, handles
  // in `i` (the value), ids in `id`.
  struct Item {
    Kind kind = Kind::kBool;
    std::int64_t i = 0;
    double d[3] = {0.0, 0.0, 0.0};
    std::string s;
    AcDbObjectId id;
  };
  static const char* kindName(Kind kind);  // "i16", "p3", "hp", ...
  static bool kindFromName(const std::string& name, Kind& kind);
  static bool isIdKind(Kind kind) { return kind >= Kind::kHardOwnershipId; }

  explicit AcDbMemFiler(AcDb::FilerType type = AcDb::kCopyFiler, AcDbDatabase* db = nullptr);

  Acad::ErrorStatus filerStatus() const override { return m_status; }
  AcDb::FilerType filerType() const override { return m_type; }
  void setFilerStatus(Acad::ErrorStatus es) override { m_status = es; }
  void resetFilerStatus() override { m_status = Acad::eOk; }
  AcDbDatabase* database() const override { return m_db; }
  void setDatabase(AcDbDatabase* db) { m_db = db; }

  // The items, the read position and what is left to read.
  const std::vector<Item>& items() const { return m_items; }
  std::vector<Item>& items() { return m_items; }
  std::size_t position() const { return m_pos; }
  void seek(std::size_t pos) { m_pos = pos; }
  void rewind() { m_pos = 0; }
  bool atEnd() const { return m_pos >= m_items.size(); }
  void clear() { m_items.clear(); m_pos = 0; m_status = Acad::eOk; }
  // The unread items, moving the read position to the end.
  std::vector<Item> takeRemaining();
  // Appends items as written.
  void writeItems(const std::vector<Item>& items);

  using AcDbDwgFiler::readString;
  using AcDbDwgFiler::writeString;

  Acad::ErrorStatus readBool(bool* v) override;
  Acad::ErrorStatus readInt8(std::int8_t* v) override;
  Acad::ErrorStatus readInt16(std::int16_t* v) override;
  Acad::ErrorStatus readInt32(std::int32_t* v) override;
  Acad::ErrorStatus readInt64(std::int64_t* v) override;
  Acad::ErrorStatus readUInt8(std::uint8_t* v) override;
  Acad::ErrorStatus readUInt16(std::uint16_t* v) override;
  Acad::ErrorStatus readUInt32(std::uint32_t* v) override;
  Acad::ErrorStatus readUInt64(std::uint64_t* v) override;
  Acad::ErrorStatus readDouble(double* v) override;
  Acad::ErrorStatus readString(std::string* v) override;
  Acad::ErrorStatus readBytes(void* buf, std::size_t len) override;
  Acad::ErrorStatus readBinaryChunk(std::string* bytes) override;
  Acad::ErrorStatus readPoint2d(AcGePoint2d* v) override;
  Acad::ErrorStatus readPoint3d(AcGePoint3d* v) override;
  Acad::ErrorStatus readVector2d(AcGeVector2d* v) override;
  Acad::ErrorStatus readVector3d(AcGeVector3d* v) override;
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* v) override;
  Acad::ErrorStatus readHardOwnershipId(AcDbObjectId* v) override;
  Acad::ErrorStatus readSoftOwnershipId(AcDbObjectId* v) override;
  Acad::ErrorStatus readHardPointerId(AcDbObjectId* v) override;
  Acad::ErrorStatus readSoftPointerId(AcDbObjectId* v) override;

  Acad::ErrorStatus writeBool(bool v) override;
  Acad::ErrorStatus writeInt8(std::int8_t v) override;
  Acad::ErrorStatus writeInt16(std::int16_t v) override;
  Acad::ErrorStatus writeInt32(std::int32_t v) override;
  Acad::ErrorStatus writeInt64(std::int64_t v) override;
  Acad::ErrorStatus writeUInt8(std::uint8_t v) override;
  Acad::ErrorStatus writeUInt16(std::uint16_t v) override;
  Acad::ErrorStatus writeUInt32(std::uint32_t v) override;
  Acad::ErrorStatus writeUInt64(std::uint64_t v) override;
  Acad::ErrorStatus writeDouble(double v) override;
  Acad::ErrorStatus writeString(const std::string& v) override;
  Acad::ErrorStatus writeBytes(const void* buf, std::size_t len) override;
  Acad::ErrorStatus writeBinaryChunk(const void* buf, std::size_t len) override;
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& v) override;
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& v) override;
  Acad::ErrorStatus writeVector2d(const AcGeVector2d& v) override;
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& v) override;
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& v) override;
  Acad::ErrorStatus writeHardOwnershipId(const AcDbObjectId& v) override;
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbObjectId& v) override;
  Acad::ErrorStatus writeHardPointerId(const AcDbObjectId& v) override;
  Acad::ErrorStatus writeSoftPointerId(const AcDbObjectId& v) override;

 private:
  const Item* next(Kind kind);
  Acad::ErrorStatus put(Item item);
  Acad::ErrorStatus readId(Kind kind, AcDbObjectId* v);

  std::vector<Item> m_items;
  std::size_t m_pos = 0;
  AcDb::FilerType m_type;
  AcDbDatabase* m_db;
  Acad::ErrorStatus m_status = Acad::eOk;
};

class AcDbDxfMemFiler : public AcDbDxfFiler {
 public:
  explicit AcDbDxfMemFiler(AcDb::FilerType type = AcDb::kCopyFiler, AcDbDatabase* db = nullptr);
  ~AcDbDxfMemFiler() override;
  AcDbDxfMemFiler(const AcDbDxfMemFiler&) = delete;
  AcDbDxfMemFiler& operator=(const AcDbDxfMemFiler&) = delete;

  Acad::ErrorStatus filerStatus() const override { return m_status; }
  AcDb::FilerType filerType() const override { return m_type; }
  void setFilerStatus(Acad::ErrorStatus es) override { m_status = es; }
  void resetFilerStatus() override { m_status = Acad::eOk; }
  AcDbDatabase* database() const override { return m_db; }

  // readItem gives a shallow copy of the stored node (its text and chunk stay
  // the filer's); eEndOfFile at the end.
  Acad::ErrorStatus readItem(resbuf* item) override;
  Acad::ErrorStatus pushBackItem() override;
  bool atEOF() override { return m_pos >= m_items.size(); }
  bool atSubclassData(const ACHAR* subClassName) override;
  // Stores a deep copy of the node (eInvalidResBuf for one that does not fit
  // its code).
  Acad::ErrorStatus writeItem(const resbuf& item) override;

  std::size_t numItems() const { return m_items.size(); }
  const resbuf* itemAt(std::size_t i) const { return m_items.at(i); }
  void rewind() { m_pos = 0; }

 private:
  std::vector<resbuf*> m_items;
  std::size_t m_pos = 0;
  bool m_canPushBack = false;
  AcDb::FilerType m_type;
  AcDbDatabase* m_db;
  Acad::ErrorStatus m_status = Acad::eOk;
};
