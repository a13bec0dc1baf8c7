#pragma once
// Outlines of points and bulges, and path curves, as OpenCASCADE wires.
#include <vector>

#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "OccIncludes.h"

class AcDbCurve;

namespace smk {

// Points closer than this are one point.
constexpr double kSamePoint = 1e-6;

struct Profile {
  std::vector<gp_Pnt> points;
  std::vector<double> bulges;  // one per segment start
  bool closed = false;
  gp_Dir normal;
};

// Reads an outline: bulges padded with 0, repeated points merged, the
// closing repeat of a closed outline dropped, a zero normal replaced by the
// points' own (Newell) normal. When `plane` is given the points are projected
// onto the plane through it. False when too few points remain (2 for an open
// outline, 2 with a bulge or 3 for a closed one) or no normal can be found.
bool readProfile(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, const AcGeVector3d& normal, bool closed,
                 const gp_Pnt* plane, Profile& out);

// The wire of an outline (null wire on failure).
TopoDS_Wire profileWire(const Profile& profile);

// A path curve as a wire. `planeNormal` is set (and `planar` true) for a
// planar path; `straight` tells a single straight segment, whose vector is
// `segment`. Null wire for an entity that is not a usable curve.
struct PathInfo {
  bool planar = false;
  gp_Dir planeNormal;
  bool straight = false;
  gp_Vec segment;
};
TopoDS_Wire pathWire(const AcDbCurve* path, PathInfo& info);

// The largest distance of the points from the plane through `origin` with
// the normal.
double planeDeviation(const std::vector<gp_Pnt>& points, const gp_Pnt& origin, const gp_Dir& normal);

}  // namespace smk
