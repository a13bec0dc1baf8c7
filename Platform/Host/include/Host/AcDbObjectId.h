#pragma once
// Object ids and handles of the drawing database.
//
// An object id is a 64-bit number unique in the process, never reused; kept
// after its database is gone it answers "no object" (isValid() false, no
// database, null handle). A handle is the object's persistent name inside its
// drawing, written as upper-case hexadecimal text and kept by the drawing
// file. Ids and databases are used from the host's command thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class AcDbDatabase;
class AcRxClass;

class AcDbHandle {
 public:
  AcDbHandle() = default;
  AcDbHandle(std::uint64_t value) : m_value(value) {}
  // Hexadecimal text (either case, at most 16 digits); anything else gives
  // the null handle.
  explicit AcDbHandle(const char* hexText);

  bool isNull() const { return m_value == 0; }
  void setNull() { m_value = 0; }
  std::uint64_t value() const { return m_value; }
  // Upper-case hexadecimal text without leading zeros ("1F"); "0" for null.
  std::string text() const;
  // Writes the text into a caller buffer of `len` bytes (at least 17).
  bool getIntoAsciiBuffer(char* buf, std::size_t len = 17) const;

  AcDbHandle& operator++() { ++m_value; return *this; }
  bool operator==(const AcDbHandle& o) const { return m_value == o.m_value; }
  bool operator!=(const AcDbHandle& o) const { return m_value != o.m_value; }
  bool operator<(const AcDbHandle& o) const { return m_value < o.m_value; }

 private:
  std::uint64_t m_value = 0;
};

class AcDbObjectId {
 public:
  AcDbObjectId() = default;

  static const AcDbObjectId kNull;

  bool isNull() const { return m_id == 0; }
  void setNull() { m_id = 0; }
  // The id names an object of a live database.
  bool isValid() const;
  // The object is erased (false for an invalid id).
  bool isErased() const;
  AcDbDatabase* database() const;
  AcDbHandle handle() const;
  // Class of the object behind the id, null when there is none.
  AcRxClass* objectClass() const;

  // The raw number, as the host's "old id" (also used for ads_name).
  std::int64_t asOldId() const { return static_cast<std::int64_t>(m_id); }
  AcDbObjectId& setFromOldId(std::int64_t oldId) { m_id = static_cast<std::uint64_t>(oldId); return *this; }

  bool operator==(const AcDbObjectId& o) const { return m_id == o.m_id; }
  bool operator!=(const AcDbObjectId& o) const { return m_id != o.m_id; }
  bool operator<(const AcDbObjectId& o) const { return m_id < o.m_id; }
  bool operator>(const AcDbObjectId& o) const { return m_id > o.m_id; }
  bool operator<=(const AcDbObjectId& o) const { return m_id <= o.m_id; }
  bool operator>=(const AcDbObjectId& o) const { return m_id >= o.m_id; }

 private:
  std::uint64_t m_id = 0;
};

using AcDbObjectIdArray = std::vector<AcDbObjectId>;

template <>
struct std::hash<AcDbObjectId> {
  std::size_t operator()(const AcDbObjectId& id) const noexcept {
    return std::hash<std::int64_t>()(id.asOldId());
  }
};
