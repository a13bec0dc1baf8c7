// An axis-aligned 3D box. A fresh box is empty (its minimum lies above its
// maximum) until a point is added.
#pragma once

#include "Host/AcGeDefs.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"

class AcGeExtents3d {
public:
  AcGeExtents3d();
  // The box of the two corners, in any order.
  AcGeExtents3d(const AcGePoint3d& p1, const AcGePoint3d& p2);

  const AcGePoint3d& minPoint() const { return m_min; }
  const AcGePoint3d& maxPoint() const { return m_max; }
  void set(const AcGePoint3d& p1, const AcGePoint3d& p2);
  void reset();

  bool isEmpty() const { return m_min.x > m_max.x || m_min.y > m_max.y || m_min.z > m_max.z; }
  bool isValidExtents() const { return !isEmpty(); }

  AcGeExtents3d& addPoint(const AcGePoint3d& pt);
  AcGeExtents3d& addPoints(const AcGePoint3dArray& pts);
  AcGeExtents3d& addExt(const AcGeExtents3d& ext);
  // Grows the box to take in both corners moved by vec (a negative
  // component stretches the low side).
  AcGeExtents3d& expandBy(const AcGeVector3d& vec);
  // The box of the eight transformed corners.
  AcGeExtents3d& transformBy(const AcGeMatrix3d& xfm);

  bool contains(const AcGePoint3d& pt, const AcGeTol& tol = AcGeContext::gTol) const;
  bool contains(const AcGeExtents3d& ext, const AcGeTol& tol = AcGeContext::gTol) const;
  bool intersectsWith(const AcGeExtents3d& ext, const AcGeTol& tol = AcGeContext::gTol) const;
  AcGePoint3d center() const;

private:
  AcGePoint3d m_min;
  AcGePoint3d m_max;
};
