#pragma once
// A 3D solid holding an OpenCASCADE shape (a solid, a compound of solids, or
// for face bodies a shell or face; the class does not insist). An empty
// shape is the null solid. Only what the database needs is here: the shape,
// the host's primitive constructors, the three booleans, volume and area,
// transformation, extents and filing. The modelling services live in the
// solid library that builds on it.
//
// Filing keeps the shape exactly: it is written in OpenCASCADE's binary
// B-rep form as one binary chunk (the text form rounds coordinates to 15
// digits). Copies made by clone() share the shape's B-rep data, which
// OpenCASCADE never changes in place.
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <TopoDS_Shape.hxx>
#pragma GCC diagnostic pop

#include "Host/AcDbEntity.h"

class AcDbPolyline;

namespace AcDb {
enum BoolOperType { kBoolUnite = 0, kBoolIntersect = 1, kBoolSubtract = 2 };
}  // namespace AcDb

class AcDb3dSolid : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDb3dSolid);

 public:
  AcDb3dSolid();
  explicit AcDb3dSolid(const TopoDS_Shape& shape);
  ~AcDb3dSolid() override;

  const TopoDS_Shape& shape() const { return m_shape; }
  Acad::ErrorStatus setShape(const TopoDS_Shape& shape);
  bool isNull() const { return m_shape.IsNull(); }
  Acad::ErrorStatus setNull();

  // Primitives, replacing the shape, placed as the host places them:
  // a box centred on the origin with edges along the axes;
  Acad::ErrorStatus createBox(double xLen, double yLen, double zLen);
  // a frustum along Z from -height/2 to height/2 with an elliptical base of
  // radii xRadius, yRadius and a top of x radius topXRadius (the same
  // ratio; 0 gives a cone);
  Acad::ErrorStatus createFrustum(double height, double xRadius, double yRadius, double topXRadius);
  // a sphere about the origin.
  Acad::ErrorStatus createSphere(double radius);
  // The region of a closed polyline (bulges as arcs) extruded by a vector
  // that does not lie in the polyline's plane.
  Acad::ErrorStatus createExtrudedSolid(const AcDbPolyline& profile, const AcGeVector3d& extrusion);

  // Combines `solid` into this one. On success the result replaces this
  // shape and `solid` is left null (the host consumes it); an empty result
  // leaves this solid null. A null operand counts as empty: uniting with it
  // or subtracting it changes nothing, intersecting with it gives null.
  // eInvalidInput for a null pointer or this solid itself;
  // eGeneralModelingFailure (both unchanged) when the operation fails.
  Acad::ErrorStatus booleanOper(AcDb::BoolOperType operation, AcDb3dSolid* solid);

  // Volume and centre of mass (eDegenerateGeometry for a null solid).
  Acad::ErrorStatus getMassProp(double& volume, AcGePoint3d& centroid) const;
  Acad::ErrorStatus getVolume(double& volume) const;
  // The area of every face (0 for a null solid).
  Acad::ErrorStatus getArea(double& area) const;

  // Any affine matrix (non-similar ones turn the surfaces into splines).
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  // eInvalidExtents for a null solid.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // 100 "AcDbModelerGeometry", 70 version, then the binary shape as group
  // 1004 chunks of up to 127 bytes.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  AcRxObject* clone() const override;

 protected:
  // Draws the body's edges (curved ones as runs of short segments): a
  // picture of the view shows its shape, not its extents. False for a null
  // solid.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;

 private:
  TopoDS_Shape m_shape;
};

// The host frees its modeller's messages after solid work; nothing is kept
// here, so this does nothing.
void acdbAcisDeleteModelerBulletins();

// The shape in the binary form the solid files (empty for a null shape),
// and back; false for bytes that are not such a shape.
std::string acdbShapeToBytes(const TopoDS_Shape& shape);
bool acdbShapeFromBytes(const std::string& bytes, TopoDS_Shape& shape);
