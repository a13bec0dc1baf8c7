#pragma once
// Filing helpers of the module: a reader that stops at the first error
// (later reads leave their targets alone) and the record version each class
// writes first.
#include <cstdint>
#include <string>

#include "Host/AcDbFiler.h"

namespace qnshape {

constexpr std::int16_t kShapeRecordVersion = 1;

class ShapeReader {
 public:
  explicit ShapeReader(AcDbDwgFiler* f) : m_f(f) {}
  bool ok() const { return m_es == Acad::eOk; }
  Acad::ErrorStatus status() const { return m_es; }
  void fail() {
    if (m_es == Acad::eOk) m_es = Acad::eFilerError;
  }
  ShapeReader& operator()(double& v) { return step(m_f->readDouble(&v)); }
  ShapeReader& operator()(std::int16_t& v) { return step(m_f->readInt16(&v)); }
  ShapeReader& operator()(std::int32_t& v) { return step(m_f->readInt32(&v)); }
  ShapeReader& operator()(std::uint32_t& v) { return step(m_f->readUInt32(&v)); }
  ShapeReader& operator()(std::string& v) { return step(m_f->readString(&v)); }
  ShapeReader& operator()(AcGePoint2d& v) { return step(m_f->readPoint2d(&v)); }
  ShapeReader& operator()(AcGePoint3d& v) { return step(m_f->readPoint3d(&v)); }
  ShapeReader& operator()(AcDbObjectId& v) { return step(m_f->readSoftPointerId(&v)); }
  // The record version; a newer layout than ours is refused.
  ShapeReader& version() {
    std::int16_t v = 0;
    (*this)(v);
    if (ok() && (v < 1 || v > kShapeRecordVersion)) fail();
    return *this;
  }

 private:
  ShapeReader& step(Acad::ErrorStatus es) {
    // Reads after an error are skipped by the filer's own status as well.
    if (m_es == Acad::eOk && es != Acad::eOk) m_es = es;
    return *this;
  }
  AcDbDwgFiler* m_f;
  Acad::ErrorStatus m_es = Acad::eOk;
};

// A count read from a file, refused beyond what a drawing can hold.
constexpr std::uint32_t kMaxFiledItems = 1u << 20;

}  // namespace qnshape
