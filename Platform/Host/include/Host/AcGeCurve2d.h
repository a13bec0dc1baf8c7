// Base of the 2D curves. A curve maps a parameter interval onto points;
// lines use the parameter along their direction vector, segments run from
// 0 at the start to 1 at the end, arcs use the angle.
#pragma once

#include "Host/AcGeEntity2d.h"
#include "Host/AcGeExtents2d.h"
#include "Host/AcGeInterval.h"

class AcGeCurve2d : public AcGeEntity2d {
public:
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;

  virtual void getInterval(AcGeInterval& intrvl) const = 0;
  virtual AcGePoint2d evalPoint(double param) const = 0;
  // Parameter of the curve point nearest pnt.
  virtual double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  virtual AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;

  double distanceTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
  // Least distance between the two curves (0 when they meet).
  double distanceTo(const AcGeCurve2d& curve, const AcGeTol& tol = AcGeContext::gTol) const;

  // On the curve: no farther than tol.equalPoint() from it.
  Adesk::Boolean isOn(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  Adesk::Boolean isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const;

  // Length between two parameters (of the whole curve without them);
  // unbounded curves give the length between the parameters as given.
  virtual double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const = 0;
  double length() const;

  Adesk::Boolean hasStartPoint(AcGePoint2d& startPnt) const;
  Adesk::Boolean hasEndPoint(AcGePoint2d& endPnt) const;
  virtual Adesk::Boolean isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
  // Reverses the direction of travel, keeping the same point set.
  virtual AcGeCurve2d& reverseParam() = 0;

  // numSample points evenly spaced in parameter over the interval (over
  // [0, 1] of an unbounded line).
  void getSamplePoints(int numSample, AcGePoint2dArray& pointArray) const;
  void getSamplePoints(int numSample, AcGePoint2dArray& pointArray, AcGeDoubleArray& paramArray) const;

  // Axis-aligned box of the curve (infinite along unbounded directions).
  virtual AcGeExtents2d boundBlock() const = 0;
  AcGeExtents2d orthoBoundBlock() const { return boundBlock(); }

protected:
  AcGeCurve2d() = default;
  AcGeCurve2d(const AcGeCurve2d&) = default;
  AcGeCurve2d& operator=(const AcGeCurve2d&) = default;
};
