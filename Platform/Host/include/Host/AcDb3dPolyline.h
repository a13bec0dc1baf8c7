#pragma once
// A polyline of straight segments through world points. The host's vertex
// entities are not kept: the vertices are a point array on the polyline
// itself, reached by index (appendVertex, vertexAt, setVertexAt, ...).
// Spline-fit kinds are kept as a recorded type only; the geometry is always
// the simple chain through the vertices.
//
// Parameters run by vertex: vertex i at i, the end parameter numVerts() - 1
// (numVerts() when closed, counting the closing segment).
#include <vector>

#include "Host/AcDbCurve.h"

namespace AcDb {
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
}  // namespace AcDb

class AcDb3dPolyline : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDb3dPolyline);

 public:
  AcDb3dPolyline();
  AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed = false);
  ~AcDb3dPolyline() override;

  AcDb::Poly3dType polyType() const { return m_type; }
  Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);

  unsigned int numVerts() const { return static_cast<unsigned int>(m_verts.size()); }
  const AcGePoint3dArray& vertices() const { return m_verts; }
  Acad::ErrorStatus setVertices(const AcGePoint3dArray& vertices);
  Acad::ErrorStatus appendVertex(const AcGePoint3d& pt);
  // eInvalidIndex past the end (an index equal to numVerts() appends).
  Acad::ErrorStatus insertVertexAt(unsigned int index, const AcGePoint3d& pt);
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  Acad::ErrorStatus vertexAt(unsigned int index, AcGePoint3d& pt) const;
  Acad::ErrorStatus setVertexAt(unsigned int index, const AcGePoint3d& pt);

  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  Acad::ErrorStatus setClosed(bool closed);

  // AcDbCurve
  bool isClosed() const override { return m_closed; }
  bool isPlanar() const override;
  // The best-fitting plane (Newell's normal) with kPlanar when every vertex
  // lies in it, kLinear for a straight chain, else kNonPlanar.
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const override;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                   std::vector<AcDbCurve*>& curveSegments) const override;
  using AcDbCurve::getSplitCurves;
  Acad::ErrorStatus reverseCurve() override;
  bool getCurvePath(qnent::CurvePath& path) const override;

  // AcDbEntity: any affine matrix.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcDb::Poly3dType m_type = AcDb::k3dSimplePoly;
  AcGePoint3dArray m_verts;
  bool m_closed = false;
};
