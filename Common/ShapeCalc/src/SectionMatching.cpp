/*
 * Decides whether two closed polylines are the same section apart from a move, a turn and a
 * mirroring, and returns that placement. Each outline is first standardised and reduced to
 * vectors, distances and bulges about its centroid, which removes the move. The vertex lists are
 * then compared from every possible starting vertex, first as drawn and then as a mirror image.
 * One source can be kept in the object and compared with many targets; it has to be set before the
 * overload that takes only a target can match.
 */
#include "ShapeCalc/SectionMatching.h"

#include <cmath>

#include "Host/AcDbPolyline.h"
#include "Host/AcGeLine3d.h"
#include "Host/AcGeTol.h"
#include "ShapeCalc/Barycenter.h"
#include "ShapeCalc/StandardSection.h"

bool CSectionMatching::GetSectionData(const AcDbPolyline& poly, SectionData& data) {
  if (!poly.isClosed() || poly.numVerts() < 2) return false;
  AcDbPolyline normal;
  if (!CStandardSection::Standardization(poly, normal)) return false;
  AcGePoint3d centre(0.0, 0.0, 0.0);
  if (!CBarycenter::GetBarycenter(normal, centre)) return false;
  double area = 0.0;
  poly.getArea(area);
  data.vertexCount = static_cast<std::int32_t>(normal.numVerts());
  data.barycenter = centre;
  data.area = area;
  data.points.clear();
  data.bulges.clear();
  data.vectors.clear();
  data.lengths.clear();
  // Empty mirror lists mark the image as not yet made; GetMatrix has it built on first need, so
  // they must not outlive the old outline.
  data.mirrorVectors.clear();
  data.mirrorBulges.clear();
  data.mirrorLengths.clear();
  for (unsigned int i = 0; i < normal.numVerts(); ++i) {
    AcGePoint3d p;
    double b = 0.0;
    normal.getPointAtParam(i, p);
    p.z = 0.0;
    normal.getBulgeAt(i, b);
    data.points.push_back(p);
    data.bulges.push_back(b);
    data.vectors.push_back(p - centre);
    data.lengths.push_back(p.distanceTo(centre));
  }
  return true;
}

void CSectionMatching::MakeMirrorData(SectionData& data) {
  if (data.points.empty()) return;
  // The mirror image in the vertical line through the centroid, drawn
  // counter-clockwise again: it starts at the image of the last vertex.
  data.mirrorVectors.assign(data.vectors.rbegin(), data.vectors.rend());
  for (AcGeVector3d& v : data.mirrorVectors) v.mirror(AcGeVector3d::kXAxis);
  data.mirrorLengths.assign(data.lengths.rbegin(), data.lengths.rend());
  data.mirrorBulges.assign(data.bulges.rbegin(), data.bulges.rend());
  // A bulge belongs to the segment leaving its vertex, so the reversed list has to move on by one:
  // b0 b1 b2 b3 becomes b2 b1 b0 b3. The signs stay, because mirroring and running backwards each
  // flip them once.
  data.mirrorBulges.push_back(data.mirrorBulges.front());
  data.mirrorBulges.erase(data.mirrorBulges.begin());
}

// `b` needs at least as many values as `a`, or at() throws; GetMatrix compares the vertex counts
// beforehand.
bool CSectionMatching::IsEqual(const std::vector<double>& a, const std::vector<double>& b, double tol) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b.at(i)) > tol) return false;
  return true;
}

bool CSectionMatching::IsEqual(const AcGeVector3dArray& a, const AcGeVector3dArray& b) {
  static AcGeTol tol;
  tol.setEqualPoint(5.0);
  tol.setEqualVector(0.1);
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].isEqualTo(b.at(i), tol)) return false;
  return true;
}

double CSectionMatching::GetAngle(const AcGeVector3d& from, const AcGeVector3d& to) {
  return from.angleTo(to, AcGeVector3d::kZAxis);
}

void CSectionMatching::RotateVectArray(AcGeVector3dArray& vectors, double angle) {
  for (AcGeVector3d& v : vectors) v.rotateBy(angle, AcGeVector3d::kZAxis);
}

// Tries each source vertex as the partner of the target's first, the cheap distance and bulge
// tests coming before any turning. A 200 x 100 rectangle against the same one standing upright
// fails at i = 0: turning (-100, -50) onto (-50, -100) misplaces the next corner. At i = 1, (100,
// -50) reaches (-50, -100) by 3pi/2 and the other corners follow. The first start that fits wins,
// so a symmetric section gives one of several valid angles.
bool CSectionMatching::IsVecMatching(const AcGeVector3dArray& srcVectors, const std::vector<double>& srcBulges,
                                     const std::vector<double>& srcLengths, const AcGeVector3dArray& dstVectors,
                                     const std::vector<double>& dstBulges, const std::vector<double>& dstLengths,
                                     double& angle) {
  const std::size_t n = srcVectors.size();
  auto shifted = [n](const auto& values, std::size_t first) {
    std::remove_cvref_t<decltype(values)> out;
    out.reserve(n);
    for (std::size_t j = 0; j < n; ++j) out.push_back(values.at((first + j) % n));
    return out;
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (!IsEqual(shifted(srcLengths, i), dstLengths, 1.0)) continue;
    if (!IsEqual(shifted(srcBulges, i), dstBulges, 0.05)) continue;
    AcGeVector3dArray vectors = shifted(srcVectors, i);
    const double a = GetAngle(vectors.front(), dstVectors.at(0));
    if (std::fabs(a) >= 1e-4) RotateVectArray(vectors, a);
    if (IsEqual(vectors, dstVectors)) {
      angle = a;
      return true;
    }
  }
  return false;
}

bool CSectionMatching::GetMatrix(SectionData& source, const SectionData& target, AcGeMatrix3d& m) {
  if (source.vertexCount != target.vertexCount || std::fabs(source.area - target.area) > 100.0) return false;
  // Built aside: a failed match leaves the caller's matrix as it was.
  AcGeMatrix3d t;
  // Each preMultBy acts after what is already in t: centroid to the origin, mirroring, turn, then
  // out to the target's centroid. The turn is about the origin, so the first move cannot come
  // later.
  t.setToTranslation(AcGePoint3d::kOrigin - source.barycenter);
  double angle = 0.0;
  bool found = IsVecMatching(source.vectors, source.bulges, source.lengths, target.vectors, target.bulges,
                             target.lengths, angle);
  if (!found) {
    if (source.mirrorVectors.empty()) MakeMirrorData(source);
    found = IsVecMatching(source.mirrorVectors, source.mirrorBulges, source.mirrorLengths, target.vectors,
                          target.bulges, target.lengths, angle);
    // The angle was measured on vectors already mirrored in x, so this step must precede the
    // rotation.
    if (found) t.preMultBy(AcGeMatrix3d::mirroring(AcGeLine3d::kYAxis));
  }
  if (!found) return false;
  if (std::fabs(angle) > 1e-4) t.preMultBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
  t.preMultBy(AcGeMatrix3d::translation(target.barycenter - AcGePoint3d::kOrigin));
  m = t;
  return true;
}

// The angle is the turn to apply after the mirroring, if there is one.
bool CSectionMatching::GetMatrix(SectionData& source, const SectionData& target, bool& mirrored, double& angle) {
  if (source.vertexCount != target.vertexCount || std::fabs(source.area - target.area) > 100.0) return false;
  // Both outputs are written only with a match.
  double turn = 0.0;
  bool image = false;
  if (!IsVecMatching(source.vectors, source.bulges, source.lengths, target.vectors, target.bulges, target.lengths,
                     turn)) {
    if (source.mirrorVectors.empty()) MakeMirrorData(source);
    turn = 0.0;
    if (!IsVecMatching(source.mirrorVectors, source.mirrorBulges, source.mirrorLengths, target.vectors,
                       target.bulges, target.lengths, turn))
      return false;
    image = true;
  }
  mirrored = image;
  angle = turn;
  return true;
}

// A failed read keeps the earlier source; a new one arrives with empty mirror lists, so no old
// image is reused.
bool CSectionMatching::SetSourceSection(const AcDbPolyline& source) {
  SectionData data;
  if (!GetSectionData(source, data)) return false;
  m_source = std::move(data);
  return true;
}

// Until a source has been set its vertex lists are empty, and no target matches.
bool CSectionMatching::GetMatrix(const AcDbPolyline& target, AcGeMatrix3d& m) {
  SectionData data;
  if (!GetSectionData(target, data)) return false;
  return GetMatrix(m_source, data, m);
}

bool CSectionMatching::IsSectionMatching(const AcDbPolyline& a, const AcDbPolyline& b) {
  AcGeMatrix3d m;
  return GetMatrix(a, b, m);
}

bool CSectionMatching::GetMatrix(const AcDbPolyline& source, const AcDbPolyline& target, AcGeMatrix3d& m) {
  SectionData s, t;
  if (!GetSectionData(source, s) || !GetSectionData(target, t)) return false;
  return GetMatrix(s, t, m);
}

bool CSectionMatching::GetMatrix(const AcDbPolyline& source, const AcDbPolyline& target, bool& mirrored,
                                 double& angle) {
  SectionData s, t;
  if (!GetSectionData(source, s) || !GetSectionData(target, t)) return false;
  return GetMatrix(s, t, mirrored, angle);
}
