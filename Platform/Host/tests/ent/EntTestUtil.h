#pragma once
// Helpers of the entity tests: filing an object through the memory filer and
// comparing what two objects file, point comparisons, and a polyline
// builder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Host/AcDbEntities.h"
#include "Host/AcDbMemFiler.h"

namespace enttest {

constexpr double kPi = 3.14159265358979323846;

// What the object files (its dwgOutFields items).
inline std::vector<AcDbMemFiler::Item> filedItems(const AcDbObject& obj) {
  AcDbMemFiler f;
  EXPECT_EQ(obj.dwgOutFields(&f), Acad::eOk);
  return f.items();
}

// Items equal bit for bit (doubles included).
inline bool sameItems(const std::vector<AcDbMemFiler::Item>& a, const std::vector<AcDbMemFiler::Item>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto& x = a[i];
    const auto& y = b[i];
    if (x.kind != y.kind || x.i != y.i || x.s != y.s || x.id != y.id) return false;
    if (std::memcmp(x.d, y.d, sizeof x.d) != 0) return false;
  }
  return true;
}

// A new object of the same class read back from what `obj` files.
template <class T>
std::unique_ptr<T> refiled(const T& obj, Acad::ErrorStatus* status = nullptr) {
  AcDbMemFiler f;
  EXPECT_EQ(obj.dwgOutFields(&f), Acad::eOk);
  f.rewind();
  std::unique_ptr<T> copy(T::cast(obj.isA()->create()));
  if (!copy) return nullptr;
  Acad::ErrorStatus es = copy->dwgInFields(&f);
  if (status) *status = es;
  return copy;
}

inline ::testing::AssertionResult near3(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9) {
  double d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  if (d <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << "), distance " << d;
}
inline ::testing::AssertionResult near3(const AcGeVector3d& a, const AcGeVector3d& b, double tol = 1e-9) {
  return near3(AcGePoint3d(a.x, a.y, a.z), AcGePoint3d(b.x, b.y, b.z), tol);
}

struct Vtx {
  double x, y, bulge;
};

// A polyline through the vertices (a new, non-resident entity).
inline std::unique_ptr<AcDbPolyline> polyline(const std::vector<Vtx>& vs, bool closed) {
  auto pl = std::make_unique<AcDbPolyline>();
  for (unsigned i = 0; i < vs.size(); ++i) pl->addVertexAt(i, AcGePoint2d(vs[i].x, vs[i].y), vs[i].bulge);
  pl->setClosed(closed);
  return pl;
}

// The 100 x 100 square (counter-clockwise from the origin) with its bottom
// side bulged by b (b > 0 outward).
inline std::unique_ptr<AcDbPolyline> bulgedSquare(double b) {
  return polyline({{0, 0, b}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, true);
}

// Every point the two entities' intersection gives, in the given mode.
inline AcGePoint3dArray meet(const AcDbEntity& a, const AcDbEntity& b, AcDb::Intersect mode) {
  AcGePoint3dArray pts;
  EXPECT_EQ(a.intersectWith(&b, mode, pts), Acad::eOk);
  return pts;
}

}  // namespace enttest
