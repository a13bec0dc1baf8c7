// An axis-aligned 2D box. A fresh box is empty (its minimum lies above its
// maximum) until a point is added.
#pragma once

#include "Host/AcGeDefs.h"
#include "Host/AcGeMatrix2d.h"
#include "Host/AcGePoint2d.h"

class AcGeExtents2d {
public:
  AcGeExtents2d();
  // The box of the two corners, in any order.
  AcGeExtents2d(const AcGePoint2d& p1, const AcGePoint2d& p2);

  const AcGePoint2d& minPoint() const { return m_min; }
  const AcGePoint2d& maxPoint() const { return m_max; }
  void set(const AcGePoint2d& p1, const AcGePoint2d& p2);
  void reset();

  bool isEmpty() const { return m_min.x > m_max.x || m_min.y > m_max.y; }
  bool isValidExtents() const { return !isEmpty(); }

  AcGeExtents2d& addPoint(const AcGePoint2d& pt);
  AcGeExtents2d& addPoints(const AcGePoint2dArray& pts);
  AcGeExtents2d& addExt(const AcGeExtents2d& ext);
  // Grows the box to take in both corners moved by vec (a negative
  // component stretches the low side).
  AcGeExtents2d& expandBy(const AcGeVector2d& vec);
  // The box of the transformed corners.
  AcGeExtents2d& transformBy(const AcGeMatrix2d& xfm);

  bool contains(const AcGePoint2d& pt, const AcGeTol& tol = AcGeContext::gTol) const;
  bool contains(const AcGeExtents2d& ext, const AcGeTol& tol = AcGeContext::gTol) const;
  bool intersectsWith(const AcGeExtents2d& ext, const AcGeTol& tol = AcGeContext::gTol) const;
  AcGePoint2d center() const;

private:
  AcGePoint2d m_min;
  AcGePoint2d m_max;
};
