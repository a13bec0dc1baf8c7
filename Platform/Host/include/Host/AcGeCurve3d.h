// Base of the 3D curves. A curve maps a parameter interval onto points;
// lines use the parameter along their direction vector, segments run from
// 0 at the start to 1 at the end, arcs use the angle.
#pragma once

#include "Host/AcGeEntity3d.h"
#include "Host/AcGeExtents3d.h"
#include "Host/AcGeInterval.h"

class AcGeCurve3d : public AcGeEntity3d {
public:
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;

  virtual void getInterval(AcGeInterval& intrvl) const = 0;
  virtual AcGePoint3d evalPoint(double param) const = 0;
  // Parameter of the curve point nearest pnt.
  virtual double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  virtual AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;

  double distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
  // Least distance between the two curves (0 when they meet).
  double distanceTo(const AcGeCurve3d& curve, const AcGeTol& tol = AcGeContext::gTol) const;

  // On the curve: no farther than tol.equalPoint() from it.
  Adesk::Boolean isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  Adesk::Boolean isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const;

  virtual double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const = 0;
  double length() const;

  Adesk::Boolean hasStartPoint(AcGePoint3d& startPnt) const;
  Adesk::Boolean hasEndPoint(AcGePoint3d& endPnt) const;
  virtual Adesk::Boolean isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
  virtual AcGeCurve3d& reverseParam() = 0;

  // numSample points evenly spaced in parameter over the interval (over
  // [0, 1] of an unbounded line).
  void getSamplePoints(int numSample, AcGePoint3dArray& pointArray) const;
  void getSamplePoints(int numSample, AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const;

  // Axis-aligned box of the curve (infinite along unbounded directions).
  virtual AcGeExtents3d boundBlock() const = 0;
  AcGeExtents3d orthoBoundBlock() const { return boundBlock(); }

protected:
  AcGeCurve3d() = default;
  AcGeCurve3d(const AcGeCurve3d&) = default;
  AcGeCurve3d& operator=(const AcGeCurve3d&) = default;
};
