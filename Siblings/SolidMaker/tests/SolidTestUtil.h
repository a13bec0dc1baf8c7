/*
 * Makes bodies through the shared factory and measures them, so that the tests state only shapes
 * and expected numbers. Functions that return a raw entity pass on its ownership: wrap it in a
 * Body or delete it.
 */
#pragma once
// Helpers of the solid service tests: owned bodies, outlines, measures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Host/AcDb3dSolid.h"
#include "Host/AcDbPolyline.h"
#include "SolidMaker/EntityFactory.h"

namespace soltest {

constexpr double kPi = 3.14159265358979323846;

inline CEntityFactory* factory() { return CEntityFactory::Instance(); }

// A body the test owns.
using Body = std::unique_ptr<AcDbEntity>;

// The -1 cannot be mistaken for the true volume 0 of a sheet if a value is never written.
struct Mass {
  double volume = -1;
  double area = -1;
};

// Uses EXPECT because a fatal ASSERT needs a function returning void; after a failure the caller
// goes on with whatever was written.
inline Mass massOf(const AcDbEntity* e) {
  Mass m;
  EXPECT_EQ(factory()->getMassProp(e, m.volume, m.area), 1);
  return m;
}

inline AcGePoint3dArray rect(double x0, double y0, double x1, double y1, double z = 0) {
  return {AcGePoint3d(x0, y0, z), AcGePoint3d(x1, y0, z), AcGePoint3d(x1, y1, z), AcGePoint3d(x0, y1, z)};
}

inline AcGeDoubleArray zeros(std::size_t n) { return AcGeDoubleArray(n, 0.0); }

inline AcDbEntity* box(double x0, double y0, double z0, double dx, double dy, double dz) {
  return factory()->createBox(AcGePoint3d(x0, y0, z0), dx, dy, dz);
}

// A polyline in the XY plane through the points, with the bulges.
inline std::unique_ptr<AcDbPolyline> polyline(const std::vector<AcGePoint2d>& pts, const AcGeDoubleArray& bulges,
                                              bool closed = false) {
  auto pl = std::make_unique<AcDbPolyline>();
  for (unsigned int i = 0; i < pts.size(); ++i) pl->addVertexAt(i, pts[i], i < bulges.size() ? bulges[i] : 0.0);
  pl->setClosed(closed);
  return pl;
}

// A failed ASSERT leaves only this helper, not the test that called it.
inline void expectExtents(const AcDbEntity* e, const AcGePoint3d& lo, const AcGePoint3d& hi, double tol = 1e-6) {
  AcDbExtents ext;
  ASSERT_EQ(factory()->GetExtents(e, ext), 1);
  EXPECT_NEAR(ext.minPoint().x, lo.x, tol);
  EXPECT_NEAR(ext.minPoint().y, lo.y, tol);
  EXPECT_NEAR(ext.minPoint().z, lo.z, tol);
  EXPECT_NEAR(ext.maxPoint().x, hi.x, tol);
  EXPECT_NEAR(ext.maxPoint().y, hi.y, tol);
  EXPECT_NEAR(ext.maxPoint().z, hi.z, tol);
}

}  // namespace soltest
