/*
 * Implements the component entities that hold their plan outline as an owned polyline instead of
 * being polylines, together with the family roots built on them. Setters check that the entity is
 * open for write, then change the outline; drawing, extents and transforms all work from that
 * outline. Saving and loading run base class first: entity fields, component data, outline, host
 * flag, version, elevation data, and then whatever a derived class adds. The trimable root also
 * keeps a centre line and widths, from which it builds its outline, so both have to be moved
 * together.
 */
#include "ShapeKinds/QnDbEntBase.h"

#include <cmath>

#include "Host/AcDbPolyline.h"
#include "ShapeFiler.h"

using qnshape::ShapeReader;

// Registered without a constructor, so this common base cannot be created by class name. The five
// roots below each derive straight from it, which keeps them from being kinds of one another.
ACRX_NO_CONS_DEFINE_MEMBERS(QnAcDbComEnt, AcDbEntity)
ACRX_DXF_DEFINE_MEMBERS(CQnDbEntBase, QnAcDbComEnt, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, QNDBENTBASE,
                        ShapeKinds)
ACRX_DXF_DEFINE_MEMBERS(CQnDbTrimable, QnAcDbComEnt, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        QNDBTRIMABLE, ShapeKinds)
ACRX_DXF_DEFINE_MEMBERS(CQnDbLiang, QnAcDbComEnt, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, QNDBLIANG,
                        ShapeKinds)
ACRX_DXF_DEFINE_MEMBERS(CQnDbBan, QnAcDbComEnt, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, QNDBBAN,
                        ShapeKinds)
ACRX_DXF_DEFINE_MEMBERS(CQnDbMTJC, QnAcDbComEnt, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, QNDBMTJC,
                        ShapeKinds)

QnAcDbComEnt::QnAcDbComEnt() : m_outline(new AcDbPolyline()) {}
// The polyline is made in the constructor and lives as long as the entity, which is why no method
// tests the pointer for null.
QnAcDbComEnt::~QnAcDbComEnt() { delete m_outline; }

int QnAcDbComEnt::SetOutline(const AcDbPolyline& outline) {
  if (assertWriteEnabled() != Acad::eOk) return 0;
  qnshape::CopyOutline(outline, *m_outline);
  return 1;
}

// A bulge list shorter than the point list is allowed: the remaining segments become straight.
// With four points and bulges {0.5}, only the first segment is an arc.
int QnAcDbComEnt::SetOutline(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges,
                             bool closed, double elevation) {
  if (assertWriteEnabled() != Acad::eOk) return 0;
  m_outline->reset(false, 0);
  for (std::size_t i = 0; i < points.size(); ++i)
    m_outline->addVertexAt(static_cast<unsigned int>(i), points[i], i < bulges.size() ? bulges[i] : 0.0);
  m_outline->setClosed(closed);
  m_outline->setElevation(elevation);
  return 1;
}

// Returns 0 for an entity without vertices and leaves the caller's polyline untouched.
int QnAcDbComEnt::GetOutline(AcDbPolyline& outline) const {
  if (m_outline->numVerts() == 0) return 0;
  qnshape::CopyOutline(*m_outline, outline);
  return 1;
}

int QnAcDbComEnt::SetHostEntValue(Adesk::Int16 flag) {
  if (assertWriteEnabled() != Acad::eOk) return 0;
  m_hostEnt = flag;
  return 1;
}

Acad::ErrorStatus QnAcDbComEnt::transformBy(const AcGeMatrix3d& xform) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  return m_outline->transformBy(xform);
}

Acad::ErrorStatus QnAcDbComEnt::getGeomExtents(AcDbExtents& extents) const {
  if (m_outline->numVerts() == 0) return Acad::eInvalidExtents;
  return m_outline->getGeomExtents(extents);
}

Adesk::Boolean QnAcDbComEnt::subWorldDraw(AcGiWorldDraw* mode) {
  return DrawComponent(mode) ? Adesk::kTrue : Adesk::kFalse;
}

// The order of writes is the file format. dwgInFields has to read the same sequence, so a change
// here needs the matching change there.
Acad::ErrorStatus QnAcDbComEnt::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  es = dwgOutComData(filer);
  if (es != Acad::eOk) return es;
  filer->writeUInt32(m_outline->numVerts());
  for (unsigned int i = 0; i < m_outline->numVerts(); ++i) {
    AcGePoint2d p;
    double b = 0.0;
    m_outline->getPointAt(i, p);
    m_outline->getBulgeAt(i, b);
    filer->writePoint2d(p);
    filer->writeDouble(b);
  }
  filer->writeInt16(m_outline->isClosed() ? 1 : 0);
  filer->writeVector3d(m_outline->normal());
  filer->writeDouble(m_outline->elevation());
  filer->writeInt16(m_hostEnt);
  filer->writeInt16(qnshape::kShapeRecordVersion);
  return m_bg.dwgOutFields(filer);
}

// The outline and host flag are read into locals and replaced only once everything up to the
// version has passed its checks; a refusal before that leaves both as they were.
Acad::ErrorStatus QnAcDbComEnt::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  es = dwgInComData(filer);
  if (es != Acad::eOk) return es;
  ShapeReader in(filer);
  std::uint32_t count = 0;
  in(count);
  // The limit is 1048576 vertices. It stops a damaged count from driving a huge loop.
  if (in.ok() && count > qnshape::kMaxFiledItems) in.fail();
  std::vector<AcGePoint2d> pts;
  std::vector<double> bulges;
  for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
    AcGePoint2d p;
    double b = 0.0;
    in(p)(b);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(b)) in.fail();
    pts.push_back(p);
    bulges.push_back(b);
  }
  std::int16_t closed = 1, hosted = 0;
  AcGeVector3d n;
  double elevation = 0.0;
  in(closed);
  // The reader has no overload for vectors, so the filer is called directly and its error is
  // passed on by hand.
  if (in.ok()) {
    Acad::ErrorStatus rs = filer->readVector3d(&n);
    if (rs != Acad::eOk) in.fail();
  }
  in(elevation)(hosted).version();
  if (in.ok() && (!std::isfinite(elevation) || !std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)))
    in.fail();
  if (!in.ok()) return in.status();
  m_outline->reset(false, 0);
  for (std::size_t i = 0; i < pts.size(); ++i) m_outline->addVertexAt(static_cast<unsigned int>(i), pts[i], bulges[i]);
  m_outline->setClosed(closed != 0);
  // A zero vector gives no plane direction, so it is not applied.
  if (n.length() > 0.0) m_outline->setNormal(n);
  m_outline->setElevation(elevation);
  m_hostEnt = hosted;
  return m_bg.dwgInFields(filer);
}

// --- family roots ------------------------------------------------------------

CQnDbEntBase::CQnDbEntBase() = default;
CQnDbEntBase::~CQnDbEntBase() = default;

CQnDbTrimable::CQnDbTrimable() = default;
CQnDbTrimable::~CQnDbTrimable() = default;

// Turns a centre line into a closed four-corner band. From (0,0) to (1000,0) with width 300 and
// left width 100, the right side lies at y = -200 and the left side at y = 100.
int CQnDbTrimable::SetCenterLine(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, double width,
                                 double leftWidth) {
  if (assertWriteEnabled() != Acad::eOk) return 0;
  AcGeVector3d along = end - start;
  // Length and side direction are measured in plan, so a vertical line has length 0 and is
  // refused.
  along.z = 0.0;
  double len = along.length();
  if (len <= 0.0 || width < 0.0) return 0;
  along /= len;
  AcGeVector3d left(-along.y, along.x, 0.0);
  // Without a positive left width the whole band lies to the right of the line.
  double right = leftWidth > 0.0 ? width - leftWidth : width;
  double l = leftWidth > 0.0 ? leftWidth : 0.0;
  AcGePoint3d a = start - left * right, b = end - left * right, c = end + left * l, d = start + left * l;
  // The band of an arc follows it: the outer and inner edges keep the bulge.
  std::vector<AcGePoint2d> pts{{a.x, a.y}, {b.x, b.y}, {c.x, c.y}, {d.x, d.y}};
  // The third segment runs from end back to start, so its bulge changes sign to curve the same way
  // as the first. The two end caps are straight.
  std::vector<double> bulges{bulge, 0.0, -bulge, 0.0};
  if (!SetOutline(pts, bulges, true, start.z)) return 0;
  m_start = start;
  m_end = end;
  m_bulge = bulge;
  m_width = width;
  m_leftWidth = leftWidth;
  return 1;
}

Acad::ErrorStatus CQnDbTrimable::transformBy(const AcGeMatrix3d& xform) {
  Acad::ErrorStatus es = QnAcDbComEnt::transformBy(xform);
  if (es != Acad::eOk) return es;
  m_start.transformBy(xform);
  m_end.transformBy(xform);
  // A negative determinant means a mirror, which reverses the direction an arc turns.
  if (xform.det() < 0.0) m_bulge = -m_bulge;
  double s = xform.scale();
  m_width *= s;
  m_leftWidth *= s;
  return Acad::eOk;
}

Acad::ErrorStatus CQnDbTrimable::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = QnAcDbComEnt::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writePoint3d(m_start);
  filer->writePoint3d(m_end);
  filer->writeDouble(m_bulge);
  filer->writeDouble(m_width);
  filer->writeDouble(m_leftWidth);
  return filer->filerStatus();
}

// The centre-line values go through locals, so a refused record leaves those members unchanged.
Acad::ErrorStatus CQnDbTrimable::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = QnAcDbComEnt::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  AcGePoint3d s, e;
  double b = 0.0, w = 0.0, l = 0.0;
  ShapeReader in(filer);
  in(s)(e)(b)(w)(l);
  // What the centre-line setter refuses is refused from a file as well.
  bool finite = std::isfinite(b) && std::isfinite(w) && std::isfinite(l);
  for (const AcGePoint3d& p : {s, e}) finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  if (in.ok() && (!finite || w < 0.0)) in.fail();
  if (!in.ok()) return in.status();
  m_start = s;
  m_end = e;
  m_bulge = b;
  m_width = w;
  m_leftWidth = l;
  return Acad::eOk;
}

namespace {
constexpr int kLiangTypes[] = {101, 102, 103, 104, 107, 108};
constexpr int kBanTypes[] = {401};
constexpr int kMTJCTypes[] = {507};
}  // namespace

CQnDbLiang::CQnDbLiang() = default;
CQnDbLiang::~CQnDbLiang() = default;

// The caller gets a pointer to a static array and must not free it. Types 105, 106 and 109 to 112
// are absent because the test table gives them to classes derived from this one.
const int* CQnDbLiang::ClassComTypes(int& count) const {
  count = static_cast<int>(std::size(kLiangTypes));
  return kLiangTypes;
}

CQnDbBan::CQnDbBan() = default;
CQnDbBan::~CQnDbBan() = default;

const int* CQnDbBan::ClassComTypes(int& count) const {
  count = static_cast<int>(std::size(kBanTypes));
  return kBanTypes;
}

CQnDbMTJC::CQnDbMTJC() = default;
CQnDbMTJC::~CQnDbMTJC() = default;

const int* CQnDbMTJC::ClassComTypes(int& count) const {
  count = static_cast<int>(std::size(kMTJCTypes));
  return kMTJCTypes;
}
