/*
 * Holds the data that all components share, whatever entity class they are built on, together with
 * its filing, its guarded setters, the lookup of the component type and the plan drawing. The
 * class stands beside the host entity instead of deriving from it: Of finds the component side of
 * an object, and ComEntity leads back to the entity. Setters return 1 when the value is stored and
 * 0 when it is refused.
 */
#include "ShapeKinds/QnComEntity.h"

#include <algorithm>
#include <cmath>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGiWorldDraw.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ShapeFiler.h"

using qnshape::ShapeReader;

// The order and widths here are the file format and must match dwgInFields. The number of
// relatives goes before their ids because the reader needs it to know where the list ends.
Acad::ErrorStatus QnComEntData::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeInt16(qnshape::kShapeRecordVersion);
  filer->writeInt32(comId);
  filer->writeString(name);
  filer->writeString(sizeInfo);
  filer->writeInt32(textColor);
  filer->writeInt32(freedomDraw);
  filer->writeInt32(locked);
  filer->writeInt32(modified3D);
  filer->writeInt32(show3D);
  filer->writeInt32(relativeFlag);
  filer->writeUInt32(static_cast<std::uint32_t>(relatives.size()));
  for (const AcDbObjectId& id : relatives) filer->writeSoftPointerId(id);
  return filer->filerStatus();
}

Acad::ErrorStatus QnComEntData::dwgInFields(AcDbDwgFiler* filer) {
  // Everything is read into a fresh object and fixed-width locals. Only a complete and valid
  // record replaces the current data, so any failure leaves this object unchanged.
  QnComEntData d;
  std::int32_t comIdIn = -1, colour = 256, freedom = 0, lock = 0, mod = 0, show = 0, relFlag = 0;
  std::uint32_t count = 0;
  ShapeReader in(filer);
  in.version()(comIdIn)(d.name)(d.sizeInfo)(colour)(freedom)(lock)(mod)(show)(relFlag)(count);
  // The colour is drawn as a 16-bit index: refuse what the setter refuses.
  if (in.ok() && (colour < 0 || colour > 256)) in.fail();
  // The count is checked before the loop so that a damaged one cannot make the list grow without
  // bound.
  if (in.ok() && count > qnshape::kMaxFiledItems) in.fail();
  for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
    AcDbObjectId id;
    in(id);
    if (in.ok()) d.relatives.push_back(id);
  }
  if (!in.ok()) return in.status();
  d.comId = comIdIn;
  d.textColor = colour;
  d.freedomDraw = freedom;
  d.locked = lock;
  d.modified3D = mod;
  d.show3D = show;
  d.relativeFlag = relFlag;
  *this = std::move(d);
  return Acad::eOk;
}

QnComEntity::~QnComEntity() = default;

// The cast crosses from the host class to the component side, which a static cast could not do. A
// null object or one that is no component gives null.
QnComEntity* QnComEntity::Of(AcDbObject* obj) { return dynamic_cast<QnComEntity*>(obj); }
const QnComEntity* QnComEntity::Of(const AcDbObject* obj) { return dynamic_cast<const QnComEntity*>(obj); }

// Asks the host entity for write access; setters call this before they touch the data.
int QnComEntity::Writable() {
  AcDbEntity* ent = ComEntity();
  return ent && ent->assertWriteEnabled() == Acad::eOk ? 1 : 0;
}

int QnComEntity::SetComIdValue(int comId) {
  if (!Writable()) return 0;
  m_data.comId = comId;
  return 1;
}

int QnComEntity::SetComNameValue(const std::string& name) {
  // An empty name is refused before write access is requested.
  if (name.empty() || !Writable()) return 0;
  m_data.name = name;
  return 1;
}

int QnComEntity::SetSizeInfoValue(const std::string& size) {
  if (!Writable()) return 0;
  m_data.sizeInfo = size;
  return 1;
}

int QnComEntity::SetTextColorValue(int color) {
  // Colour indexes run from 0 (by block) to 256 (by layer).
  if (color < 0 || color > 256 || !Writable()) return 0;
  m_data.textColor = color;
  return 1;
}

int QnComEntity::SetFreedomDrawValue(int flag) {
  if (!Writable()) return 0;
  m_data.freedomDraw = flag;
  return 1;
}

int QnComEntity::SetLockedValue(int flag) {
  if (!Writable()) return 0;
  m_data.locked = flag;
  return 1;
}

int QnComEntity::Set3DModifiedValue(int flag) {
  if (!Writable()) return 0;
  m_data.modified3D = flag;
  return 1;
}

int QnComEntity::Set3DShowValue(int flag) {
  if (!Writable()) return 0;
  m_data.show3D = flag;
  return 1;
}

int QnComEntity::SetRelativeValue(const AcDbObjectIdArray& ids, int flag) {
  if (!Writable()) return 0;
  // Replaces the whole list. The entities named in it are not touched, so a link back has to be
  // set on each of them separately.
  m_data.relatives = ids;
  m_data.relativeFlag = flag;
  return 1;
}

const int* QnComEntity::ClassComTypes(int& count) const {
  count = 0;
  return nullptr;
}

// Asks the component manager first and falls back on the class's own list if the id is too low or
// yields no positive type. A CQnDbWall without a usable id thus reports 301. With neither source
// the result is 0 and type is unchanged.
int QnComEntity::GetComtype(int& type) const {
  if (m_data.comId >= CSLComponentManager::FirstComID) {
    int t = -1;
    CSLComponentManager::Instance()->GetComType(m_data.comId, t);
    if (t > 0) {
      type = t;
      return 1;
    }
  }
  int count = 0;
  const int* types = ClassComTypes(count);
  if (count <= 0) return 0;
  type = types[0];
  return 1;
}

namespace {

// Points along the outline, arcs in steps of at most 10 degrees.
std::vector<AcGePoint3d> OutlinePoints(const AcDbPolyline& pl) {
  std::vector<AcGePoint3d> pts;
  unsigned int n = pl.numVerts();
  if (n == 0) return pts;
  // A closed outline has one more segment, back to the start: four vertices give four segments and
  // five points, the first one repeated. A single open vertex gives none and leaves one point.
  unsigned int segments = pl.isClosed() ? n : n - 1;
  AcGePoint3d first;
  pl.getPointAt(0, first);
  pts.push_back(first);
  for (unsigned int i = 0; i < segments; ++i) {
    double bulge = 0.0;
    pl.getBulgeAt(i, bulge);
    int steps = 1;
    if (std::fabs(bulge) > 1e-12) {
      // The bulge is the tangent of a quarter of the arc's angle. A bulge of 0.5 is about 106.3
      // degrees and takes 11 steps; the minimum of 2 keeps a shallow arc from becoming a straight
      // chord.
      double sweep = 4.0 * std::atan(std::fabs(bulge));
      steps = std::max(2, static_cast<int>(std::ceil(sweep / (M_PI / 18.0))));
    }
    for (int k = 1; k <= steps; ++k) {
      // The parameter is the vertex index plus the fraction of the segment, so the last step lands
      // on the next vertex.
      AcGePoint3d p;
      if (pl.getPointAtParam(i + static_cast<double>(k) / steps, p) == Acad::eOk) pts.push_back(p);
    }
  }
  return pts;
}

}  // namespace

// Draws the outline in the entity's colour and then the name in the text colour. The colour has to
// be set again before the text, or the name would take that of the outline.
bool QnComEntity::DrawComponent(AcGiWorldDraw* mode) const {
  const AcDbEntity* ent = ComEntity();
  AcDbPolyline outline;
  if (!ent || !GetPlanOutline(outline)) return false;
  std::vector<AcGePoint3d> pts = OutlinePoints(outline);
  if (pts.empty()) return false;
  mode->subEntityTraits().setColor(static_cast<Adesk::UInt16>(ent->colorIndex()));
  mode->geometry().polyline(static_cast<Adesk::UInt32>(pts.size()), pts.data());
  if (m_data.name.empty()) return true;
  // The name at the centre of the outline's box, its height a fraction of
  // the smaller side (at most 300 drawing units).
  double lox = pts[0].x, hix = pts[0].x, loy = pts[0].y, hiy = pts[0].y;
  for (const AcGePoint3d& p : pts) {
    lox = std::min(lox, p.x), hix = std::max(hix, p.x);
    loy = std::min(loy, p.y), hiy = std::max(hiy, p.y);
  }
  // Each side counts as at least 1, so a flat outline still has a usable size.
  double side = std::max(hix - lox, hiy - loy) > 0 ? std::min(std::max(hix - lox, 1.0), std::max(hiy - loy, 1.0)) : 1.0;
  // A box of 200 by 1000 gives a height of 60, one of 6000 by 4000 is capped at 300, and a
  // straight line of 5000 by 0 is raised to 50.
  double height = std::clamp(side * 0.3, 50.0, 300.0);
  // Half the height is taken off because the text stands on this point, which centres it
  // vertically.
  AcGePoint3d at((lox + hix) / 2.0, (loy + hiy) / 2.0 - height / 2.0, pts[0].z);
  mode->subEntityTraits().setColor(static_cast<Adesk::UInt16>(m_data.textColor));
  mode->geometry().text(at, AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), height, 1.0, 0.0,
                        m_data.name.c_str());
  return true;
}
