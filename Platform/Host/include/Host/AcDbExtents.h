// The host's axis-aligned box of drawing extents; behaves as AcGeExtents3d.
// A fresh box is empty: its minimum is (1e20, 1e20, 1e20) and its maximum
// (-1e20, -1e20, -1e20), as the host starts it.
#pragma once

#include "Host/AcGeExtents3d.h"
#include "Host/AcadStatus.h"

class AcDbExtents {
public:
  AcDbExtents();
  AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);
  explicit AcDbExtents(const AcGeExtents3d& ext);

  AcGePoint3d minPoint() const;
  AcGePoint3d maxPoint() const;
  // Refuses (eInvalidExtents) a minimum above the maximum in any axis.
  Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);

  bool isEmpty() const { return m_ext.isEmpty(); }
  bool isValidExtents() const { return m_ext.isValidExtents(); }

  void addPoint(const AcGePoint3d& pt);
  void addExt(const AcDbExtents& src);
  void expandBy(const AcGeVector3d& vec);
  void transformBy(const AcGeMatrix3d& mat);
  bool contains(const AcGePoint3d& pt, const AcGeTol& tol = AcGeContext::gTol) const;
  bool contains(const AcDbExtents& ext, const AcGeTol& tol = AcGeContext::gTol) const;

  const AcGeExtents3d& geExtents() const { return m_ext; }

private:
  AcGeExtents3d m_ext;
};
