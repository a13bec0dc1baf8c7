#pragma once
// The lightweight polyline: 2D vertices in the plane of its normal (object
// coordinates, at an elevation along the normal), a bulge per vertex for the
// segment that starts there (bulge = tan(sweep / 4), positive turning
// counter-clockwise seen from the normal's tip, 0 straight), start and end
// widths per vertex, a closed flag (the last vertex's bulge then belongs to
// the closing segment) and a thickness.
//
// Parameters run by vertex: vertex i at i, segment i from i to i + 1, the
// end parameter numVerts() - 1 (numVerts() when closed). Within an arc
// segment the parameter is linear in the angle. Points given as 3D are
// world points; points given as 2D are object coordinates.
#include <vector>

#include "Host/AcDbCurve.h"
#include "Host/AcGeCircArc2d.h"
#include "Host/AcGeCircArc3d.h"
#include "Host/AcGeLineSeg2d.h"
#include "Host/AcGeLineSeg3d.h"
#include "Host/AcGePoint2d.h"

class AcDbPolyline : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbPolyline);

 public:
  enum SegType {
    kLine,        // a straight segment
    kArc,         // an arc segment
    kCoincident,  // a segment whose two vertices coincide
    kPoint,       // the polyline has only this one vertex
    kEmpty        // no segment starts here (no vertices, a bad index, or the
                  // last vertex of an open polyline)
  };

  AcDbPolyline();
  // Reserves room for the given number of vertices (none is added).
  explicit AcDbPolyline(unsigned int numVerts);
  ~AcDbPolyline() override;

  // Vertices. An index past the end gives eInvalidIndex; a width below 0
  // takes the polyline's constant width (0 unless one was set).
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0,
                                double startWidth = -1.0, double endWidth = -1.0);
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  unsigned int numVerts() const { return static_cast<unsigned int>(m_verts.size()); }
  // Keeps the first numVerts vertices when reuse is true, else removes all.
  Acad::ErrorStatus reset(bool reuse, unsigned int numVerts);

  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
  // The vertex as a world point.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
  Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
  // eInvalidInput unless every vertex has the same start and end width.
  Acad::ErrorStatus getConstantWidth(double& width) const;
  Acad::ErrorStatus setConstantWidth(double width);

  SegType segType(unsigned int index) const;
  // The segment starting at the vertex: eInvalidIndex past the segments,
  // eNotApplicable for a segment of the other kind (or a coincident one).
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& ln) const;
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& ln) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;
  // Whether the 2D point lies on segment `index`; its polyline parameter.
  bool onSegAt(unsigned int index, const AcGePoint2d& pt2d, double& param) const;

  bool isOnlyLines() const;
  bool hasBulges() const;
  bool hasWidth() const;

  void setClosed(bool closed);
  // Plot the linetype pattern continuously around vertices.
  bool hasPlinegen() const { return m_plinegen; }
  void setPlinegen(bool plinegen);

  AcGeVector3d normal() const { return m_normal; }
  // Keeps the vertices' object coordinates: the outline turns with the plane.
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double elevation() const { return m_elevation; }
  Acad::ErrorStatus setElevation(double elevation);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double thickness);

  // Kept for callers that tune memory; nothing to do.
  void minimizeMemory() {}
  void maximizeMemory() {}

  // AcDbCurve
  bool isClosed() const override { return m_closed; }
  bool isPeriodic() const override { return false; }
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const override;
  // Polylines between the cut parameters (widths interpolated).
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                   std::vector<AcDbCurve*>& curveSegments) const override;
  using AcDbCurve::getSplitCurves;
  // Reverses the vertex order; the bulges change sign and the widths swap,
  // so the same outline runs the other way.
  Acad::ErrorStatus reverseCurve() override;
  // Lengthens the first (newParam < 0) or last (newParam > end) segment of
  // an open polyline along its line or circle, the parameter being measured
  // on that segment as before; eNotApplicable for a closed polyline.
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint) override;
  bool getCurvePath(qnent::CurvePath& path) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;

  // AcDbEntity: similarity matrices only. The vertices move, the normal
  // turns with the matrix, widths and thickness scale, and a mirroring
  // matrix changes the sign of every bulge.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  struct Vertex {
    AcGePoint2d pt;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
  };
  bool validIndex(unsigned int index) const { return index < m_verts.size(); }
  bool segmentExists(unsigned int index) const;
  unsigned int nextIndex(unsigned int index) const;
  AcGePoint3d toWorld(const AcGePoint2d& p) const;
  // Segment i (to the next vertex, around for a closed polyline) as a span
  // of the curve path, parameters i to i + 1.
  qnent::CurveSpan segmentSpan(unsigned int i) const;

  std::vector<Vertex> m_verts;
  bool m_closed = false;
  bool m_plinegen = false;
  double m_constantWidth = 0.0;
  AcGeVector3d m_normal{0.0, 0.0, 1.0};
  double m_elevation = 0.0;
  double m_thickness = 0.0;
};
