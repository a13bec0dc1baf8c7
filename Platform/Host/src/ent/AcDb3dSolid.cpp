/*
 * Wraps one Open CASCADE shape as a drawing entity that can be built, combined, transformed,
 * measured, drawn and filed. A null shape stands for the empty solid, and each operation settles
 * what that means for it. Kernel exceptions in modelling and measuring are caught and returned as
 * error codes, and the builders assign m_shape only once the kernel has delivered. Filing goes
 * through acdbShapeToBytes and acdbShapeFromBytes, while clone avoids that cost by handing the
 * shape itself to the copy.
 */
#include "Host/AcDb3dSolid.h"

#include <cmath>
#include <sstream>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BinTools.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>
#include <TopLoc_Location.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <gp_Ax2.hxx>
#pragma GCC diagnostic pop

#include "Host/AcDbPolyline.h"
#include "Host/AcGiWorldDraw.h"
#include "Host/KernelProgress.h"
#include "ent/CurvePath.h"
#include "ent/EntFiler.h"
#include "ent/EntGeom.h"

ACRX_DXF_DEFINE_MEMBERS(AcDb3dSolid, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, 3DSOLID, Host)

using namespace qnent;

namespace {

// The solid being cloned: its copy filer carries no shape, the copy takes
// the shape itself afterwards.
thread_local const AcDb3dSolid* t_cloneSource = nullptr;

// Marks a solid as the clone source for the lifetime of a block. The destructor puts the previous
// pointer back, so nested clones and exceptions leave it correct, and being per thread it does not
// disturb clones running elsewhere.
struct CloneScope {
  explicit CloneScope(const AcDb3dSolid* s) : prev(t_cloneSource) { t_cloneSource = s; }
  ~CloneScope() { t_cloneSource = prev; }
  const AcDb3dSolid* prev;
};

// Relative accuracy asked of the volume and area integration.
constexpr double kMassPropEps = 1e-9;

bool hasKind(const TopoDS_Shape& s, TopAbs_ShapeEnum kind) {
  return !s.IsNull() && TopExp_Explorer(s, kind).More();
}

// A result with nothing of what the operands were made of counts as empty.
bool isEmptyResult(const TopoDS_Shape& result, bool solids) {
  // A boolean can return a compound that is not null yet holds nothing, so testing IsNull alone
  // would miss it. When solids were involved, leftover faces without a solid count as empty too.
  return !hasKind(result, solids ? TopAbs_SOLID : TopAbs_FACE);
}

gp_Pnt toGp(const AcGePoint3d& p) { return gp_Pnt(p.x, p.y, p.z); }

}  // namespace

std::string acdbShapeToBytes(const TopoDS_Shape& shape) {
  // An empty string is the encoding of the null shape; acdbShapeFromBytes turns it back into one.
  if (shape.IsNull()) return std::string();
  std::ostringstream os(std::ios::out | std::ios::binary);
  // The two false flags leave out triangulations and normals, which can be rebuilt from the exact
  // geometry.
  BinTools::Write(shape, os, Standard_False, Standard_False, BinTools_FormatVersion_CURRENT);
  return os.str();
}

// Restores a shape written by acdbShapeToBytes. The output argument changes only on success, so a
// caller's shape survives unreadable bytes.
bool acdbShapeFromBytes(const std::string& bytes, TopoDS_Shape& shape) {
  if (bytes.empty()) {
    shape.Nullify();
    return true;
  }
  try {
    std::istringstream is(bytes, std::ios::in | std::ios::binary);
    TopoDS_Shape s;
    BinTools::Read(s, is);
    // Bad data does not have to raise an exception, so a null result or a broken stream is also
    // taken as failure.
    if (s.IsNull() || is.bad()) return false;
    shape = s;
    return true;
  } catch (const Standard_Failure&) {
    return false;
  } catch (const std::ios_base::failure&) {
    return false;
  }
}

void acdbAcisDeleteModelerBulletins() {}

AcDb3dSolid::AcDb3dSolid() = default;
AcDb3dSolid::AcDb3dSolid(const TopoDS_Shape& shape) : m_shape(shape) {}
AcDb3dSolid::~AcDb3dSolid() = default;

Acad::ErrorStatus AcDb3dSolid::setShape(const TopoDS_Shape& shape) {
  Acad::ErrorStatus es = assertWriteEnabled();
  // Copying a TopoDS_Shape shares the underlying geometry and duplicates only the reference,
  // location and orientation.
  if (es == Acad::eOk) m_shape = shape;
  return es;
}

Acad::ErrorStatus AcDb3dSolid::setNull() {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_shape.Nullify();
  return es;
}

// ---------------------------------------------------------------- primitives

Acad::ErrorStatus AcDb3dSolid::createBox(double xLen, double yLen, double zLen) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
  if (!(xLen > 0) || !(yLen > 0) || !(zLen > 0)) return Acad::eInvalidInput;
  try {
    // The corner is offset by half of each length to centre the box on the origin: a length of 10
    // runs from -5 to 5.
    BRepPrimAPI_MakeBox box(gp_Pnt(-xLen / 2, -yLen / 2, -zLen / 2), xLen, yLen, zLen);
    m_shape = box.Shape();
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eGeneralModelingFailure;
  }
}

// Builds a cylinder or cone along Z, centred on the origin, with an optional elliptical section. A
// top radius of 0 is valid and gives a pointed cone.
Acad::ErrorStatus AcDb3dSolid::createFrustum(double height, double xRadius, double yRadius, double topXRadius) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!(height > 0) || !(xRadius > 0) || !(yRadius > 0) || !(topXRadius >= 0)) return Acad::eInvalidInput;
  try {
    gp_Ax2 axes(gp_Pnt(0, 0, -height / 2), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));
    TopoDS_Shape s;
    // The cone primitive needs two different radii, so equal ones, within a relative tolerance,
    // take the cylinder route.
    if (std::fabs(xRadius - topXRadius) <= 1e-12 * xRadius)
      s = BRepPrimAPI_MakeCylinder(axes, xRadius, height).Shape();
    else
      s = BRepPrimAPI_MakeCone(axes, xRadius, topXRadius, height).Shape();
    if (std::fabs(yRadius - xRadius) > 1e-12 * xRadius) {
      // An elliptical section: the round frustum scaled along Y.
      gp_GTrsf g;
      // The remaining entries of a fresh gp_GTrsf are the identity, so only Y is scaled. The top
      // follows in proportion: radii 4 and 2 with a top X radius of 2 scale Y by 0.5, giving a top
      // of 2 by 1.
      g.SetValue(2, 2, yRadius / xRadius);
      s = BRepBuilderAPI_GTransform(s, g, Standard_True).Shape();
    }
    m_shape = s;
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eGeneralModelingFailure;
  }
}

Acad::ErrorStatus AcDb3dSolid::createSphere(double radius) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!(radius > 0)) return Acad::eInvalidInput;
  try {
    m_shape = BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), radius).Shape();
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eGeneralModelingFailure;
  }
}

// Turns the profile's path into a wire, the wire into a planar face and the face into a prism. The
// extrusion may be oblique to the profile.
Acad::ErrorStatus AcDb3dSolid::createExtrudedSolid(const AcDbPolyline& profile, const AcGeVector3d& extrusion) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // Two vertices are enough, because arc segments between them can enclose an area.
  if (!profile.isClosed() || profile.numVerts() < 2) return Acad::eInvalidInput;
  AcGeVector3d n = unit(profile.normal());
  double l = len(extrusion);
  // The dot product over the length is the sine of the angle to the profile's plane. An extrusion
  // lying in that plane would sweep out no volume, so it is refused, whatever its length.
  if (!(l > 0) || std::fabs(dot(extrusion, n)) <= 1e-9 * l) return Acad::eInvalidInput;
  CurvePath path;
  profile.getCurvePath(path);
  try {
    BRepBuilderAPI_MakeWire wire;
    double tol = path.tol();
    for (const auto& p : path.spans) {
      // Repeated vertices give spans without length, and the kernel cannot make an edge from
      // coincident points.
      if (p.isDegenerate(tol)) continue;
      if (p.kind == CurveSpan::kSegment) {
        wire.Add(BRepBuilderAPI_MakeEdge(toGp(p.p0), toGp(p.p1)).Edge());
      } else {
        // Two end points fit two arcs of the same circle; a point at half the sweep picks the
        // right one. From angle 0, a sweep of π puts it at π/2 and a sweep of -π at -π/2.
        AcGePoint3d mid = p.at(p.w0 + p.sweep / 2);
        Handle(Geom_TrimmedCurve) arc = GC_MakeArcOfCircle(toGp(p.ps), toGp(mid), toGp(p.pe)).Value();
        wire.Add(BRepBuilderAPI_MakeEdge(arc).Edge());
      }
      // Checked after each edge, since an edge that does not connect to the wire so far makes the
      // wire invalid.
      if (!wire.IsDone()) return Acad::eInvalidInput;
    }
    // The flag accepts planar wires only, so a profile that does not lie flat fails here.
    BRepBuilderAPI_MakeFace face(wire.Wire(), Standard_True);
    if (!face.IsDone()) return Acad::eInvalidInput;
    BRepPrimAPI_MakePrism prism(face.Face(), gp_Vec(extrusion.x, extrusion.y, extrusion.z));
    if (!prism.IsDone()) return Acad::eGeneralModelingFailure;
    m_shape = prism.Shape();
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eGeneralModelingFailure;
  }
}

// ---------------------------------------------------------------- booleans

Acad::ErrorStatus AcDb3dSolid::booleanOper(AcDb::BoolOperType operation, AcDb3dSolid* solid) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // The operand is emptied at the end while this solid takes the result, so the two must be
  // different objects.
  if (!solid || solid == this) return Acad::eInvalidInput;
  if (operation != AcDb::kBoolUnite && operation != AcDb::kBoolIntersect && operation != AcDb::kBoolSubtract)
    return Acad::eInvalidInput;
  // The operand is changed as well, so its write access is settled before any modelling starts.
  if (solid->assertWriteEnabled() != Acad::eOk) return Acad::eNotOpenForWrite;

  TopoDS_Shape result;
  // Empty operands are resolved without the kernel. With an empty operand, unite and subtract keep
  // this solid and intersect gives nothing; when only this solid is empty, unite takes over the
  // other shape and the rest give nothing.
  if (solid->isNull()) {
    result = operation == AcDb::kBoolIntersect ? TopoDS_Shape() : m_shape;
  } else if (isNull()) {
    result = operation == AcDb::kBoolUnite ? solid->m_shape : TopoDS_Shape();
  } else {
    // Taken from the operands before the operation, because the result alone cannot tell whether a
    // solid was expected.
    bool solids = hasKind(m_shape, TopAbs_SOLID) || hasKind(solid->m_shape, TopAbs_SOLID);
    try {
      kernelbreak::Progress progress;
      if (operation == AcDb::kBoolUnite) {
        BRepAlgoAPI_Fuse op(m_shape, solid->m_shape, progress.Range());
        // The kernel reports failure through its state as well as by exceptions, so both are
        // handled. Returning here leaves both solids as they were.
        if (!op.IsDone() || op.HasErrors()) return Acad::eGeneralModelingFailure;
        result = op.Shape();
      } else if (operation == AcDb::kBoolSubtract) {
        BRepAlgoAPI_Cut op(m_shape, solid->m_shape, progress.Range());
        if (!op.IsDone() || op.HasErrors()) return Acad::eGeneralModelingFailure;
        result = op.Shape();
      } else {
        BRepAlgoAPI_Common op(m_shape, solid->m_shape, progress.Range());
        if (!op.IsDone() || op.HasErrors()) return Acad::eGeneralModelingFailure;
        result = op.Shape();
      }
    } catch (const Standard_Failure&) {
      return Acad::eGeneralModelingFailure;
    }
    // Intersecting two boxes that lie apart, for instance, ends here as a null shape, so isNull
    // holds for the result.
    if (isEmptyResult(result, solids)) result.Nullify();
  }
  // From here on nothing can return an error: the result is stored and the operand is consumed,
  // including when the result is empty.
  m_shape = result;
  solid->m_shape.Nullify();
  return Acad::eOk;
}

// ---------------------------------------------------------------- properties

Acad::ErrorStatus AcDb3dSolid::getMassProp(double& volume, AcGePoint3d& centroid) const {
  // An empty solid has no centroid, so this is an error and getVolume passes it on; getArea
  // answers 0 instead.
  if (isNull()) return Acad::eDegenerateGeometry;
  try {
    // The adaptive integration: the plain one is off by a percent on the
    // spline faces that non-uniform scaling makes.
    GProp_GProps props;
    BRepGProp::VolumeProperties(m_shape, props, kMassPropEps);
    // With the default density of 1 the mass is the volume. In getArea, which integrates over
    // surfaces, the same call gives the area.
    volume = props.Mass();
    gp_Pnt c = props.CentreOfMass();
    centroid.set(c.X(), c.Y(), c.Z());
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eGeneralModelingFailure;
  }
}

Acad::ErrorStatus AcDb3dSolid::getVolume(double& volume) const {
  AcGePoint3d c;
  return getMassProp(volume, c);
}

Acad::ErrorStatus AcDb3dSolid::getArea(double& area) const {
  if (isNull()) {
    area = 0.0;
    return Acad::eOk;
  }
  try {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(m_shape, props, kMassPropEps);
    area = props.Mass();
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eGeneralModelingFailure;
  }
}

namespace {
// Exactly the identity: a move and its move back leave the shape unlocated.
bool isIdentityTrsf(const gp_Trsf& t) {
  // Compares the 3 by 4 matrix without a tolerance. The fourth column holds the translation and
  // must be all zeros; a tolerance would throw away very small real moves.
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 4; ++c)
      if (t.Value(r, c) != (r == c ? 1.0 : 0.0)) return false;
  return true;
}
}  // namespace

// Takes one of three routes: a rigid motion changes only the shape's location, a uniform scale or
// mirror goes through BRepBuilderAPI_Transform, and any other affine map goes through
// BRepBuilderAPI_GTransform, which converts geometry to splines. The cheaper routes come first
// because they keep planes and cylinders as such.
Acad::ErrorStatus AcDb3dSolid::transformBy(const AcGeMatrix3d& xform) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!isAffine(xform)) return Acad::eNotApplicable;
  if (isNull()) return Acad::eOk;
  const auto& e = xform.entry;
  double s;
  bool mirrors;
  try {
    if (isSimilarity(xform, s, mirrors)) {
      gp_Trsf t;
      t.SetValues(e[0][0], e[0][1], e[0][2], e[0][3], e[1][0], e[1][1], e[1][2], e[1][3], e[2][0], e[2][1],
                  e[2][2], e[2][3]);
      // A location may carry neither scale nor mirroring, so only proper rigid motions qualify.
      if (!t.IsNegative() && std::fabs(std::fabs(t.ScaleFactor()) - 1.0) <= TopLoc_Location::ScalePrec()) {
        // A rigid motion: the shape keeps one location for all its moves.
        // Chained locations (a move and the move back are two) would grow
        // with every shift a deduction makes for its tests, and every later
        // operation on the shape walks the whole chain.
        const gp_Trsf total = t.Multiplied(m_shape.Location().Transformation());
        m_shape.Location(isIdentityTrsf(total) ? TopLoc_Location() : TopLoc_Location(total));
        return Acad::eOk;
      }
      BRepBuilderAPI_Transform op(m_shape, t, Standard_False);
      if (!op.IsDone()) return Acad::eGeneralModelingFailure;
      m_shape = op.Shape();
    } else {
      gp_GTrsf g;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) g.SetValue(r + 1, c + 1, e[r][c]);
      BRepBuilderAPI_GTransform op(m_shape, g, Standard_True);
      if (!op.IsDone()) return Acad::eGeneralModelingFailure;
      m_shape = op.Shape();
    }
  } catch (const Standard_Failure&) {
    return Acad::eGeneralModelingFailure;
  }
  return Acad::eOk;
}

Adesk::Boolean AcDb3dSolid::subWorldDraw(AcGiWorldDraw* mode) {
  constexpr int kCurveSteps = 24;  // segments of a curved edge
  if (isNull() || !mode) return Adesk::kFalse;
  try {
    // Each edge once, though the faces on both its sides hold it.
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(m_shape, TopAbs_EDGE, edges);
    std::vector<AcGePoint3d> points;
    for (int i = 1; i <= edges.Extent(); ++i) {
      const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
      // A degenerate edge, such as the pole of a sphere, has no 3D curve to sample.
      if (BRep_Tool::Degenerated(edge)) continue;
      BRepAdaptor_Curve curve(edge);
      const double a = curve.FirstParameter(), b = curve.LastParameter();
      if (!std::isfinite(a) || !std::isfinite(b)) continue;
      // A straight edge needs only its two ends; other curves are sampled at 25 points, both ends
      // included.
      const int steps = curve.GetType() == GeomAbs_Line ? 1 : kCurveSteps;
      points.clear();
      for (int k = 0; k <= steps; ++k) {
        const gp_Pnt p = curve.Value(a + (b - a) * k / steps);
        points.emplace_back(p.X(), p.Y(), p.Z());
      }
      mode->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data());
    }
    return Adesk::kTrue;
  } catch (const Standard_Failure&) {
    return Adesk::kFalse;
  }
}

Acad::ErrorStatus AcDb3dSolid::getGeomExtents(AcDbExtents& extents) const {
  if (isNull()) return Acad::eInvalidExtents;
  try {
    Bnd_Box box;
    // The false flags make the box follow the exact geometry, ignoring any triangulation and the
    // tolerances stored in the shape.
    BRepBndLib::AddOptimal(m_shape, box, Standard_False, Standard_False);
    if (box.IsVoid()) return Acad::eInvalidExtents;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    AcDbExtents e;
    e.addPoint(AcGePoint3d(x0, y0, z0));
    e.addPoint(AcGePoint3d(x1, y1, z1));
    extents = e;
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eInvalidExtents;
  }
}

// ---------------------------------------------------------------- filing

Acad::ErrorStatus AcDb3dSolid::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeInt16(kEntityRecordVersion);
  // Both tests are needed. A copy filer can also be used outside clone, and there the bytes must
  // still be written because nobody hands over the shape afterwards.
  bool sharing = filer->filerType() == AcDb::kCopyFiler && t_cloneSource == this;
  std::string bytes = sharing ? std::string() : acdbShapeToBytes(m_shape);
  // The chunk is written even when it is empty, so the record layout stays the same for
  // dwgInFields.
  filer->writeBinaryChunk(bytes.data(), bytes.size());
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dSolid::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  DwgReader in(filer);
  in.version();
  std::string bytes;
  if (in.ok()) {
    Acad::ErrorStatus s2 = filer->readBinaryChunk(&bytes);
    // Passing the chunk's error into the reader lets the single test below cover the version and
    // the data.
    if (s2 != Acad::eOk) in.fail(s2);
  }
  if (!in.ok()) return in.status();
  TopoDS_Shape shape;
  // Empty bytes are valid and yield a null shape.
  if (!acdbShapeFromBytes(bytes, shape)) return Acad::eFilerError;
  m_shape = shape;
  return Acad::eOk;
}

namespace {
constexpr std::size_t kDxfChunk = 127;
}

Acad::ErrorStatus AcDb3dSolid::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(100, "AcDbModelerGeometry");
  filer->writeInt16(70, kEntityRecordVersion);
  std::string bytes = acdbShapeToBytes(m_shape);
  // Cuts the bytes into consecutive records: 300 bytes become 127, 127 and 46. A null shape has no
  // bytes and writes no 1004 record, which dxfInFields reads back as null.
  for (std::size_t pos = 0; pos < bytes.size(); pos += kDxfChunk) {
    std::size_t n = std::min(kDxfChunk, bytes.size() - pos);
    resbuf rb{};
    rb.restype = 1004;
    rb.resval.rbinary.clen = static_cast<short>(n);
    // The buffer points into bytes and is not owned by rb, so bytes must outlive the writeItem
    // call.
    rb.resval.rbinary.buf = const_cast<char*>(bytes.data() + pos);
    es = filer->writeItem(rb);
    if (es != Acad::eOk) return es;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dSolid::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  std::string bytes;
  es = readDxfGroup(filer, "AcDbModelerGeometry", [&](const resbuf& rb) {
    if (rb.restype == 1004) {
      // A negative length would turn into a huge size in the append, and a positive length without
      // a buffer has nothing to copy.
      if (rb.resval.rbinary.clen < 0 || (rb.resval.rbinary.clen > 0 && !rb.resval.rbinary.buf)) return false;
      // Chunks are joined in the order they arrive; their sizes do not matter to the reader.
      bytes.append(rb.resval.rbinary.buf, static_cast<std::size_t>(rb.resval.rbinary.clen));
    }
    return true;
  });
  if (es != Acad::eOk) return es;
  TopoDS_Shape shape;
  if (!acdbShapeFromBytes(bytes, shape)) return Acad::eInvalidDxfCode;
  m_shape = shape;
  return Acad::eOk;
}

AcRxObject* AcDb3dSolid::clone() const {
  AcRxObject* copy;
  {
    // The scope covers the base clone only, so later copy filing of this solid writes its bytes
    // again.
    CloneScope scope(this);
    copy = AcDbEntity::clone();
  }
  // The copy shares the underlying geometry with the source. That holds up because transformBy and
  // the booleans give m_shape a new value or location and do not edit the shared geometry.
  if (auto* s = AcDb3dSolid::cast(copy)) s->m_shape = m_shape;
  return copy;
}
