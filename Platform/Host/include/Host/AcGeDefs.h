// Shared enumerations and array types of the geometry library.
#pragma once

#include <vector>

#include "Host/Adesk.h"
#include "Host/AcGeTol.h"

namespace AcGe {

// Kinds of geometric entity, as the host numbers them (callers compare the
// numbers, e.g. 54 for an external 3D curve).
enum EntityId {
  kEntity2d, kEntity3d, kPointEnt2d, kPointEnt3d, kPosition2d, kPosition3d,
  kPointOnCurve2d, kPointOnCurve3d, kPointOnSurface, kBoundedPlane,
  kCircArc2d, kCircArc3d, kConic2d, kConic3d, kCurve2d, kCurve3d,
  kEllipArc2d, kEllipArc3d, kLine2d, kLine3d, kLinearEnt2d, kLinearEnt3d,
  kLineSeg2d, kLineSeg3d, kPlanarEnt, kPlane, kRay2d, kRay3d, kSurface,
  kSphere, kCylinder, kTorus, kCone, kSplineEnt2d, kPolyline2d, kAugPolyline2d,
  kNurbCurve2d, kDSpline2d, kCubicSplineCurve2d, kSplineEnt3d, kPolyline3d,
  kAugPolyline3d, kNurbCurve3d, kDSpline3d, kCubicSplineCurve3d,
  kTrimmedCrv2d, kCompositeCrv2d, kCompositeCrv3d, kExternalSurface,
  kNurbSurface, kTrimmedSurface, kOffsetSurface, kEnvelope2d,
  kCurveBoundedSurface, kExternalCurve3d, kExternalCurve2d
};

// Result of a planarity query on a curve.
enum Planarity { kNonPlanar, kPlanar, kLinear };

// Error flags some operations report through an out parameter.
enum ErrorCondition {
  kOk, k0This, k0Arg1, k0Arg2, kPerpendicularArg1Arg2, kEqualArg1Arg2,
  kEqualArg1Arg3, kEqualArg2Arg3, kLinearlyDependentArg1Arg2Arg3,
  kArg1TooBig, kArg1OnThis, kArg1InsideThis, kNonCoplanarGeometry,
  kDegenerateGeometry, kSingularPoint
};

}  // namespace AcGe

typedef AcGe::ErrorCondition AcGeError;

typedef std::vector<double> AcGeDoubleArray;
typedef std::vector<int> AcGeIntArray;
