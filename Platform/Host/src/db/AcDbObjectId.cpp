// Handles, object ids and the process-wide id table.
//
// Ids are numbers handed out once per process, never reused, so an id kept
// after its database is gone finds no slot and answers "no object". The
// database runs on the host's command thread, as the host's does.
#include "Host/AcDbObjectId.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "DbInternal.h"
#include "Host/AcDbObject.h"

namespace qndb {
namespace {

struct IdTable {
  std::unordered_map<std::uint64_t, Slot> slots;
  std::uint64_t next = 1;
};

IdTable& table() {
  static IdTable* t = new IdTable;  // outlives every static database
  return *t;
}

}  // namespace

Slot* slotOf(AcDbObjectId id) {
  if (id.isNull()) return nullptr;
  auto& slots = table().slots;
  auto it = slots.find(static_cast<std::uint64_t>(id.asOldId()));
  return it == slots.end() ? nullptr : &it->second;
}

AcDbObjectId newId(AcDbDatabase* db, std::uint64_t handle) {
  IdTable& t = table();
  std::uint64_t raw = t.next++;
  t.slots[raw] = Slot{db, nullptr, handle};
  AcDbObjectId id;
  id.setFromOldId(static_cast<std::int64_t>(raw));
  return id;
}

void dropId(AcDbObjectId id) {
  if (!id.isNull()) table().slots.erase(static_cast<std::uint64_t>(id.asOldId()));
}

AcDbObject* objectOf(AcDbObjectId id) {
  Slot* s = slotOf(id);
  return s ? s->obj : nullptr;
}

AcDbObject* liveObjectOf(AcDbObjectId id) {
  AcDbObject* o = objectOf(id);
  return (o && !o->isErased()) ? o : nullptr;
}

int icompare(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (ca < 0x80) ca = static_cast<unsigned char>(std::tolower(ca));
    if (cb < 0x80) cb = static_cast<unsigned char>(std::tolower(cb));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace qndb

// ---------------------------------------------------------------- handles

AcDbHandle::AcDbHandle(const char* hexText) {
  std::uint64_t v = 0;
  if (hexText) {
    const char* p = hexText;
    int digits = 0;
    for (; *p; ++p) {
      int d;
      if (*p >= '0' && *p <= '9') d = *p - '0';
      else if (*p >= 'a' && *p <= 'f') d = *p - 'a' + 10;
      else if (*p >= 'A' && *p <= 'F') d = *p - 'A' + 10;
      else break;
      if (++digits > 16) break;
      v = (v << 4) | static_cast<std::uint64_t>(d);
    }
    // Text that is not all hexadecimal digits (or too long) names no handle.
    if (*p != '\0' || digits == 0) v = 0;
  }
  m_value = v;
}

std::string AcDbHandle::text() const {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(m_value));
  return buf;
}

bool AcDbHandle::getIntoAsciiBuffer(char* buf, std::size_t len) const {
  std::string t = text();
  if (!buf || len < t.size() + 1) return false;
  std::memcpy(buf, t.c_str(), t.size() + 1);
  return true;
}

// ---------------------------------------------------------------- ids

const AcDbObjectId AcDbObjectId::kNull;

bool AcDbObjectId::isValid() const {
  qndb::Slot* s = qndb::slotOf(*this);
  return s && s->db && s->obj;
}

bool AcDbObjectId::isErased() const {
  AcDbObject* o = qndb::objectOf(*this);
  return o && o->isErased();
}

AcDbDatabase* AcDbObjectId::database() const {
  qndb::Slot* s = qndb::slotOf(*this);
  return s ? s->db : nullptr;
}

AcDbHandle AcDbObjectId::handle() const {
  qndb::Slot* s = qndb::slotOf(*this);
  return s ? AcDbHandle(s->handle) : AcDbHandle();
}

AcRxClass* AcDbObjectId::objectClass() const {
  AcDbObject* o = qndb::objectOf(*this);
  return o ? o->isA() : nullptr;
}

Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id) {
  if (!name) return Acad::eInvalidInput;
  name[0] = id.asOldId();
  name[1] = 0;
  return id.isNull() ? Acad::eNullObjectId : Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
  if (!name) return Acad::eInvalidInput;
  AcDbObjectId found;
  found.setFromOldId(name[0]);
  if (found.isNull()) return Acad::eNullObjectId;
  if (!qndb::slotOf(found)) return Acad::eUnknownHandle;
  id = found;
  return Acad::eOk;
}
