// Memory filers: typed DWG items and DXF (group code, value) items.
#include "Host/AcDbMemFiler.h"

#include <cstring>
#include <utility>

namespace {

// One row ties a kind to its short text name.
struct KindName {
  AcDbMemFiler::Kind kind;
  const char* name;
};

// Both lookups below use this one table, so names convert back to the same kind. A new Kind needs
// a row here, or it will be named "?".
constexpr KindName kKindNames[] = {
    {AcDbMemFiler::Kind::kBool, "b"},          {AcDbMemFiler::Kind::kInt8, "i8"},
    {AcDbMemFiler::Kind::kInt16, "i16"},       {AcDbMemFiler::Kind::kInt32, "i32"},
    {AcDbMemFiler::Kind::kInt64, "i64"},       {AcDbMemFiler::Kind::kUInt8, "u8"},
    {AcDbMemFiler::Kind::kUInt16, "u16"},      {AcDbMemFiler::Kind::kUInt32, "u32"},
    {AcDbMemFiler::Kind::kUInt64, "u64"},      {AcDbMemFiler::Kind::kDouble, "d"},
    {AcDbMemFiler::Kind::kString, "s"},        {AcDbMemFiler::Kind::kBytes, "bytes"},
    {AcDbMemFiler::Kind::kBinaryChunk, "chunk"}, {AcDbMemFiler::Kind::kPoint2d, "p2"},
    {AcDbMemFiler::Kind::kPoint3d, "p3"},      {AcDbMemFiler::Kind::kVector2d, "v2"},
    {AcDbMemFiler::Kind::kVector3d, "v3"},     {AcDbMemFiler::Kind::kHandle, "h"},
    {AcDbMemFiler::Kind::kHardOwnershipId, "ho"}, {AcDbMemFiler::Kind::kSoftOwnershipId, "so"},
    {AcDbMemFiler::Kind::kHardPointerId, "hp"}, {AcDbMemFiler::Kind::kSoftPointerId, "sp"},
};

}  // namespace

const char* AcDbMemFiler::kindName(Kind kind) {
  for (const KindName& k : kKindNames) {
    if (k.kind == kind) return k.name;
  }
  // No row has this name, so kindFromName refuses it.
  return "?";
}

// The match is exact, and kind keeps its value when the name is unknown.
bool AcDbMemFiler::kindFromName(const std::string& name, Kind& kind) {
  for (const KindName& k : kKindNames) {
    if (name == k.name) {
      kind = k.kind;
      return true;
    }
  }
  return false;
}

AcDbMemFiler::AcDbMemFiler(AcDb::FilerType type, AcDbDatabase* db) : m_type(type), m_db(db) {}

// Returns copies of the unread items and moves the position to the end; nothing is removed from
// m_items. With five items and m_pos at 2, it returns three and leaves m_pos at 5.
std::vector<AcDbMemFiler::Item> AcDbMemFiler::takeRemaining() {
  std::vector<Item> out;
  if (m_pos < m_items.size()) out.assign(m_items.begin() + static_cast<long>(m_pos), m_items.end());
  m_pos = m_items.size();
  return out;
}

// Appends without moving the read position, so the new items are read after those already waiting.
void AcDbMemFiler::writeItems(const std::vector<Item>& items) {
  m_items.insert(m_items.end(), items.begin(), items.end());
}

// The typed reads all come through here, which makes the kind of the next item a strict check. On
// a mismatch or at the end it sets m_status and does not advance, and a later success does not
// clear that status. The pointer returned leads into m_items, so a write may invalidate it.
const AcDbMemFiler::Item* AcDbMemFiler::next(Kind kind) {
  if (m_pos >= m_items.size()) {
    m_status = Acad::eEndOfFile;
    return nullptr;
  }
  const Item& it = m_items[m_pos];
  if (it.kind != kind) {
    m_status = Acad::eFilerError;
    return nullptr;
  }
  ++m_pos;
  return &it;
}

// Each typed write ends here. Items go to the back while reads advance m_pos, so one filer can be
// written and then read in the same order.
Acad::ErrorStatus AcDbMemFiler::put(Item item) {
  m_items.push_back(std::move(item));
  return Acad::eOk;
}

// Makes the integer reads, which differ only in type and kind. The value is held as 64 bits and
// narrowed on the way out; it fits if the matching write stored it. A null v skips the item but
// still checks its kind.
#define QN_READ_INT(NAME, TYPE, KIND)                     \
  Acad::ErrorStatus AcDbMemFiler::NAME(TYPE* v) {         \
    const Item* it = next(Kind::KIND);                    \
    if (!it) return m_status;                             \
    if (v) *v = static_cast<TYPE>(it->i);                 \
    return Acad::eOk;                                     \
  }

QN_READ_INT(readInt8, std::int8_t, kInt8)
QN_READ_INT(readInt16, std::int16_t, kInt16)
QN_READ_INT(readInt32, std::int32_t, kInt32)
QN_READ_INT(readInt64, std::int64_t, kInt64)
QN_READ_INT(readUInt8, std::uint8_t, kUInt8)
QN_READ_INT(readUInt16, std::uint16_t, kUInt16)
QN_READ_INT(readUInt32, std::uint32_t, kUInt32)
QN_READ_INT(readUInt64, std::uint64_t, kUInt64)
#undef QN_READ_INT

Acad::ErrorStatus AcDbMemFiler::readBool(bool* v) {
  const Item* it = next(Kind::kBool);
  if (!it) return m_status;
  // The value is held as an integer, so any non-zero number reads as true.
  if (v) *v = it->i != 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMemFiler::readDouble(double* v) {
  const Item* it = next(Kind::kDouble);
  if (!it) return m_status;
  if (v) *v = it->d[0];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMemFiler::readString(std::string* v) {
  const Item* it = next(Kind::kString);
  if (!it) return m_status;
  if (v) *v = it->s;
  return Acad::eOk;
}

// The stored length must equal len exactly, since the caller's buffer has a fixed size.
Acad::ErrorStatus AcDbMemFiler::readBytes(void* buf, std::size_t len) {
  // Tested before next(), which would consume the item. With 8 bytes stored and len 4, the read
  // fails and the item stays in place.
  if (m_pos < m_items.size() && m_items[m_pos].kind == Kind::kBytes && m_items[m_pos].s.size() != len) {
    m_status = Acad::eFilerError;
    return m_status;
  }
  const Item* it = next(Kind::kBytes);
  if (!it) return m_status;
  if (buf && len) std::memcpy(buf, it->s.data(), len);
  return Acad::eOk;
}

// Needs no length from the caller, as the string takes the size of the stored chunk.
Acad::ErrorStatus AcDbMemFiler::readBinaryChunk(std::string* bytes) {
  const Item* it = next(Kind::kBinaryChunk);
  if (!it) return m_status;
  if (bytes) *bytes = it->s;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMemFiler::readPoint2d(AcGePoint2d* v) {
  const Item* it = next(Kind::kPoint2d);
  if (!it) return m_status;
  if (v) *v = AcGePoint2d(it->d[0], it->d[1]);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMemFiler::readPoint3d(AcGePoint3d* v) {
  const Item* it = next(Kind::kPoint3d);
  if (!it) return m_status;
  if (v) *v = AcGePoint3d(it->d[0], it->d[1], it->d[2]);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMemFiler::readVector2d(AcGeVector2d* v) {
  const Item* it = next(Kind::kVector2d);
  if (!it) return m_status;
  if (v) *v = AcGeVector2d(it->d[0], it->d[1]);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMemFiler::readVector3d(AcGeVector3d* v) {
  const Item* it = next(Kind::kVector3d);
  if (!it) return m_status;
  if (v) *v = AcGeVector3d(it->d[0], it->d[1], it->d[2]);
  return Acad::eOk;
}

// The cast undoes the one in writeAcDbHandle, so a handle with its top bit set comes back
// unchanged.
Acad::ErrorStatus AcDbMemFiler::readAcDbHandle(AcDbHandle* v) {
  const Item* it = next(Kind::kHandle);
  if (!it) return m_status;
  if (v) *v = AcDbHandle(static_cast<std::uint64_t>(it->i));
  return Acad::eOk;
}

// Shared by the four id reads. The kind of reference must match as well: an id written as a hard
// pointer cannot be read as a soft one and gives eFilerError.
Acad::ErrorStatus AcDbMemFiler::readId(Kind kind, AcDbObjectId* v) {
  const Item* it = next(kind);
  if (!it) return m_status;
  if (v) *v = it->id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMemFiler::readHardOwnershipId(AcDbObjectId* v) { return readId(Kind::kHardOwnershipId, v); }
Acad::ErrorStatus AcDbMemFiler::readSoftOwnershipId(AcDbObjectId* v) { return readId(Kind::kSoftOwnershipId, v); }
Acad::ErrorStatus AcDbMemFiler::readHardPointerId(AcDbObjectId* v) { return readId(Kind::kHardPointerId, v); }
Acad::ErrorStatus AcDbMemFiler::readSoftPointerId(AcDbObjectId* v) { return readId(Kind::kSoftPointerId, v); }

namespace {

AcDbMemFiler::Item intItem(AcDbMemFiler::Kind kind, std::int64_t v) {
  AcDbMemFiler::Item it;
  it.kind = kind;
  it.i = v;
  return it;
}

// Serves doubles, 2D and 3D values alike; the coordinates a kind does not use are stored as zero.
AcDbMemFiler::Item realItem(AcDbMemFiler::Kind kind, double a, double b = 0.0, double c = 0.0) {
  AcDbMemFiler::Item it;
  it.kind = kind;
  it.d[0] = a;
  it.d[1] = b;
  it.d[2] = c;
  return it;
}

// Text, bytes and chunks share the string field, and the kind alone tells them apart.
AcDbMemFiler::Item textItem(AcDbMemFiler::Kind kind, std::string s) {
  AcDbMemFiler::Item it;
  it.kind = kind;
  it.s = std::move(s);
  return it;
}

AcDbMemFiler::Item idItem(AcDbMemFiler::Kind kind, AcDbObjectId id) {
  AcDbMemFiler::Item it;
  it.kind = kind;
  it.id = id;
  return it;
}

}  // namespace

// The integer writes widen to the signed 64-bit field without loss, and the kind records the width
// to read back.
Acad::ErrorStatus AcDbMemFiler::writeBool(bool v) { return put(intItem(Kind::kBool, v ? 1 : 0)); }
Acad::ErrorStatus AcDbMemFiler::writeInt8(std::int8_t v) { return put(intItem(Kind::kInt8, v)); }
Acad::ErrorStatus AcDbMemFiler::writeInt16(std::int16_t v) { return put(intItem(Kind::kInt16, v)); }
Acad::ErrorStatus AcDbMemFiler::writeInt32(std::int32_t v) { return put(intItem(Kind::kInt32, v)); }
Acad::ErrorStatus AcDbMemFiler::writeInt64(std::int64_t v) { return put(intItem(Kind::kInt64, v)); }
Acad::ErrorStatus AcDbMemFiler::writeUInt8(std::uint8_t v) { return put(intItem(Kind::kUInt8, v)); }
Acad::ErrorStatus AcDbMemFiler::writeUInt16(std::uint16_t v) { return put(intItem(Kind::kUInt16, v)); }
Acad::ErrorStatus AcDbMemFiler::writeUInt32(std::uint32_t v) { return put(intItem(Kind::kUInt32, v)); }
Acad::ErrorStatus AcDbMemFiler::writeUInt64(std::uint64_t v) {
  // Values above the signed range are stored as negative numbers with the same bits:
  // 0xFFFFFFFFFFFFFFFF is held as -1, and readUInt64 casts it back.
  return put(intItem(Kind::kUInt64, static_cast<std::int64_t>(v)));
}
Acad::ErrorStatus AcDbMemFiler::writeDouble(double v) { return put(realItem(Kind::kDouble, v)); }
Acad::ErrorStatus AcDbMemFiler::writeString(const std::string& v) { return put(textItem(Kind::kString, v)); }
Acad::ErrorStatus AcDbMemFiler::writeBytes(const void* buf, std::size_t len) {
  // A null buffer is accepted only with length zero; otherwise the string below would read from a
  // null pointer.
  if (!buf && len) return Acad::eInvalidInput;
  // Built from pointer and length, so zero bytes inside the data are kept.
  return put(textItem(Kind::kBytes, std::string(static_cast<const char*>(buf), len)));
}
// Stored like writeBytes but under its own kind, so readBytes will not accept it.
Acad::ErrorStatus AcDbMemFiler::writeBinaryChunk(const void* buf, std::size_t len) {
  if (!buf && len) return Acad::eInvalidInput;
  return put(textItem(Kind::kBinaryChunk, std::string(static_cast<const char*>(buf), len)));
}
Acad::ErrorStatus AcDbMemFiler::writePoint2d(const AcGePoint2d& v) { return put(realItem(Kind::kPoint2d, v.x, v.y)); }
Acad::ErrorStatus AcDbMemFiler::writePoint3d(const AcGePoint3d& v) {
  return put(realItem(Kind::kPoint3d, v.x, v.y, v.z));
}
Acad::ErrorStatus AcDbMemFiler::writeVector2d(const AcGeVector2d& v) { return put(realItem(Kind::kVector2d, v.x, v.y)); }
Acad::ErrorStatus AcDbMemFiler::writeVector3d(const AcGeVector3d& v) {
  return put(realItem(Kind::kVector3d, v.x, v.y, v.z));
}
Acad::ErrorStatus AcDbMemFiler::writeAcDbHandle(const AcDbHandle& v) {
  return put(intItem(Kind::kHandle, static_cast<std::int64_t>(v.value())));
}
// The four id writes store the id as given; hard or soft, owner or pointer, is recorded only in
// the kind.
Acad::ErrorStatus AcDbMemFiler::writeHardOwnershipId(const AcDbObjectId& v) { return put(idItem(Kind::kHardOwnershipId, v)); }
Acad::ErrorStatus AcDbMemFiler::writeSoftOwnershipId(const AcDbObjectId& v) { return put(idItem(Kind::kSoftOwnershipId, v)); }
Acad::ErrorStatus AcDbMemFiler::writeHardPointerId(const AcDbObjectId& v) { return put(idItem(Kind::kHardPointerId, v)); }
Acad::ErrorStatus AcDbMemFiler::writeSoftPointerId(const AcDbObjectId& v) { return put(idItem(Kind::kSoftPointerId, v)); }

// ---------------------------------------------------------------- DXF

AcDbDxfMemFiler::AcDbDxfMemFiler(AcDb::FilerType type, AcDbDatabase* db) : m_type(type), m_db(db) {}

// The filer owns its items. Each is released by itself, which is right because writeItem cuts
// rbnext and no item leads to another.
AcDbDxfMemFiler::~AcDbDxfMemFiler() {
  for (resbuf* rb : m_items) acutRelRb(rb);
}

// Gives a shallow copy: a string in it still belongs to the filer, so the caller must copy the
// text it wants to keep and must not release it. A null item skips one entry.
Acad::ErrorStatus AcDbDxfMemFiler::readItem(resbuf* item) {
  if (m_pos >= m_items.size()) return Acad::eEndOfFile;
  if (item) {
    *item = *m_items[m_pos];
    // Keeps the caller's item a single one.
    item->rbnext = nullptr;
  }
  ++m_pos;
  m_canPushBack = true;
  return Acad::eOk;
}

// Steps back over the item just read, for instance from position 4 to 3. Only one step is allowed
// per readItem; a second call returns eInvalidInput.
Acad::ErrorStatus AcDbDxfMemFiler::pushBackItem() {
  if (!m_canPushBack || m_pos == 0) return Acad::eInvalidInput;
  --m_pos;
  m_canPushBack = false;
  return Acad::eOk;
}

// Consumes the marker only when group code 100 and the exact class name are next. Otherwise the
// position stays, and the caller can try another name or read the item normally.
bool AcDbDxfMemFiler::atSubclassData(const ACHAR* subClassName) {
  if (m_pos >= m_items.size() || !subClassName) return false;
  const resbuf* rb = m_items[m_pos];
  if (rb->restype != 100 || !rb->resval.rstring || std::strcmp(rb->resval.rstring, subClassName) != 0) return false;
  ++m_pos;
  // A matched marker cannot be pushed back, because pushBackItem is meant for items handed out by
  // readItem.
  m_canPushBack = false;
  return true;
}

Acad::ErrorStatus AcDbDxfMemFiler::writeItem(const resbuf& item) {
  resbuf one = item;
  // Cut loose from the caller's chain, so that only this item is checked and copied.
  one.rbnext = nullptr;
  // Checked before copying, so a malformed item is never stored; the failure is also kept in
  // m_status.
  if (!acutCheckChain(&one)) {
    m_status = Acad::eInvalidResBuf;
    return m_status;
  }
  // The copy has its own string, so the caller's text, such as the one lent by writeString, need
  // not outlive this call.
  resbuf* copy = acutCopyRb(&one);
  if (!copy) return Acad::eOutOfMemory;
  m_items.push_back(copy);
  return Acad::eOk;
}
