// Whether two closed sections have the same shape and size, allowing a
// move, a turn about Z and a mirror image, and the transform that carries
// the source onto the target.
#pragma once

#include <cstdint>
#include <vector>

#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbPolyline;

class CSectionMatching {
public:
  // The fingerprint of a section: its standardised outline about its
  // centroid. The mirror arrays are filled on first need.
  struct SectionData {
    AcGePoint3d barycenter;
    double area = 0.0;
    std::int32_t vertexCount = 0;
    AcGePoint3dArray points;
    std::vector<double> bulges;
    AcGeVector3dArray vectors;
    std::vector<double> lengths;
    AcGeVector3dArray mirrorVectors;
    std::vector<double> mirrorBulges;
    std::vector<double> mirrorLengths;
  };

  CSectionMatching() = default;
  CSectionMatching(const CSectionMatching&) = default;
  CSectionMatching& operator=(const CSectionMatching&) = default;
  virtual ~CSectionMatching() = default;

  // On failure the source keeps what it held.
  bool SetSourceSection(const AcDbPolyline& source);
  // The transform from the source onto the target; m untouched when the
  // target cannot be read or the counts or areas differ.
  bool GetMatrix(const AcDbPolyline& target, AcGeMatrix3d& m);

  static bool IsSectionMatching(const AcDbPolyline& a, const AcDbPolyline& b);
  static bool GetMatrix(const AcDbPolyline& source, const AcDbPolyline& target, AcGeMatrix3d& m);
  static bool GetMatrix(const AcDbPolyline& source, const AcDbPolyline& target, bool& mirrored, double& angle);

private:
  static bool GetSectionData(const AcDbPolyline& poly, SectionData& data);
  static void MakeMirrorData(SectionData& data);
  static bool GetMatrix(SectionData& source, const SectionData& target, AcGeMatrix3d& m);
  static bool GetMatrix(SectionData& source, const SectionData& target, bool& mirrored, double& angle);
  static bool IsVecMatching(const AcGeVector3dArray& srcVectors, const std::vector<double>& srcBulges,
                            const std::vector<double>& srcLengths, const AcGeVector3dArray& dstVectors,
                            const std::vector<double>& dstBulges, const std::vector<double>& dstLengths,
                            double& angle);
  static void RotateVectArray(AcGeVector3dArray& vectors, double angle);
  static double GetAngle(const AcGeVector3d& from, const AcGeVector3d& to);
  static bool IsEqual(const std::vector<double>& a, const std::vector<double>& b, double tol);
  static bool IsEqual(const AcGeVector3dArray& a, const AcGeVector3dArray& b);

  SectionData m_source;
};
