#pragma once
// Helpers for the entities' filing: a reader that stops at the first filer
// error (later reads leave their targets alone) and the DXF item loop.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Host/AcDbFiler.h"

namespace qnent {

// Each entity class writes a version number of its own record first, so a
// later layout can still read the old one.
constexpr std::int16_t kEntityRecordVersion = 1;

class DwgReader {
 public:
  explicit DwgReader(AcDbDwgFiler* f) : m_f(f) {}
  Acad::ErrorStatus status() const { return m_es; }
  bool ok() const { return m_es == Acad::eOk; }
  void fail(Acad::ErrorStatus es = Acad::eFilerError) {
    if (m_es == Acad::eOk) m_es = es;
  }

  DwgReader& operator()(double& v) { return step([&] { return m_f->readDouble(&v); }); }
  DwgReader& operator()(bool& v) { return step([&] { return m_f->readBool(&v); }); }
  DwgReader& operator()(std::int16_t& v) { return step([&] { return m_f->readInt16(&v); }); }
  DwgReader& operator()(std::int32_t& v) { return step([&] { return m_f->readInt32(&v); }); }
  DwgReader& operator()(std::uint32_t& v) { return step([&] { return m_f->readUInt32(&v); }); }
  DwgReader& operator()(std::string& v) { return step([&] { return m_f->readString(&v); }); }
  DwgReader& operator()(AcGePoint2d& v) { return step([&] { return m_f->readPoint2d(&v); }); }
  DwgReader& operator()(AcGePoint3d& v) { return step([&] { return m_f->readPoint3d(&v); }); }
  DwgReader& operator()(AcGeVector3d& v) { return step([&] { return m_f->readVector3d(&v); }); }

  // Reads the record version; a newer layout than ours is refused.
  DwgReader& version() {
    std::int16_t v = 0;
    (*this)(v);
    if (ok() && (v < 1 || v > kEntityRecordVersion)) fail();
    return *this;
  }

  // Reads `count` items one at a time with readOne(*this, item), keeping
  // those read before the first error: a count that does not match the data
  // ends in a filer error, never in a huge allocation.
  template <class T, class F>
  std::vector<T> items(std::uint32_t count, F&& readOne) {
    std::vector<T> out;
    for (std::uint32_t i = 0; i < count && ok(); ++i) {
      T item{};
      readOne(*this, item);
      if (ok()) out.push_back(item);
    }
    return out;
  }

 private:
  template <class F>
  DwgReader& step(F&& f) {
    if (m_es == Acad::eOk) {
      Acad::ErrorStatus es = f();
      if (es != Acad::eOk) m_es = es;
    }
    return *this;
  }

  AcDbDwgFiler* m_f;
  Acad::ErrorStatus m_es = Acad::eOk;
};

// Reads the items of one subclass's DXF group after its marker, handing
// each to `onItem`, and stops (putting it back) at the next subclass marker
// or at the end. False from onItem ends the group with eInvalidDxfCode.
template <class F>
Acad::ErrorStatus readDxfGroup(AcDbDxfFiler* filer, const char* subclass, F&& onItem) {
  if (!filer->atSubclassData(subclass)) return Acad::eBadDxfSequence;
  resbuf rb;
  std::memset(&rb, 0, sizeof rb);
  for (;;) {
    Acad::ErrorStatus es = filer->readItem(&rb);
    if (es == Acad::eEndOfFile) return Acad::eOk;
    if (es != Acad::eOk) return es;
    if (rb.restype == 100) {
      filer->pushBackItem();
      return Acad::eOk;
    }
    if (!onItem(rb)) return Acad::eInvalidDxfCode;
  }
}

inline AcGePoint3d rbPoint(const resbuf& rb) { return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]}; }
inline AcGeVector3d rbVector(const resbuf& rb) {
  return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]};
}

inline Acad::ErrorStatus writeDxfPoint2d(AcDbDxfFiler* filer, int code, const AcGePoint2d& p) {
  resbuf rb;
  std::memset(&rb, 0, sizeof rb);
  rb.restype = static_cast<short>(code);
  rb.resval.rpoint[0] = p.x;
  rb.resval.rpoint[1] = p.y;
  rb.resval.rpoint[2] = 0.0;
  return filer->writeItem(rb);
}

}  // namespace qnent
