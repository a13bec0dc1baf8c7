/*
 * Implements a single-line text entity: checked setters, transformation, an estimated bounding
 * box, and DWG and DXF filing. Position and alignment point are world points, while the rotation
 * is measured in the plane axes derived from m_normal, so transformBy and getGeomExtents first
 * rebuild the text's directions from both. Simple setters go through setIfWritable, and both
 * readers fill a Fields value that takeFields checks and then copies into the entity.
 */
#include "Host/AcDbText.h"

#include <cmath>

#include "ent/EntEdit.h"
#include "ent/EntFiler.h"
#include "ent/EntGeom.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbText, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TEXT, Host)

using namespace qnent;

namespace {


// Width of the text in heights: wide (CJK and full-width) characters count
// 1, others 0.7.
double textWidthInHeights(const std::string& s) {
  double w = 0.0;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = c;
    size_t n = 1;
    // The leading byte of a UTF-8 sequence tells its length and holds the top bits of the code
    // point. The loop below adds six bits per following byte and stops at the end of the string if
    // the sequence is cut short. Bytes E4 B8 AD give 0x4E2D, which is at least 0x2E80 and so
    // counts 1.0.
    if (c >= 0xF0) { cp = c & 0x07; n = 4; }
    else if (c >= 0xE0) { cp = c & 0x0F; n = 3; }
    else if (c >= 0xC0) { cp = c & 0x1F; n = 2; }
    for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    w += cp >= 0x2E80 ? 1.0 : 0.7;
  }
  return w;
}

}  // namespace

AcDbText::AcDbText() = default;
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation)
    : m_position(position), m_text(text ? text : ""), m_height(height), m_rotation(rotation), m_style(style) {}
AcDbText::~AcDbText() = default;

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position) {
  return setIfWritable(this, m_position, position);
}

Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& point) {
  return setIfWritable(this, m_alignment, point);
}

// A null pointer clears the text, as in the constructor.
Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) { return setIfWritable(this, m_text, text ? text : ""); }

Acad::ErrorStatus AcDbText::setHeight(double height) {
  // Zero height is accepted, while NaN and infinity are not; the width factor below must be above
  // zero.
  return setIfWritable(this, m_height, height, height >= 0.0 && std::isfinite(height));
}

Acad::ErrorStatus AcDbText::setRotation(double rotation) { return setIfWritable(this, m_rotation, rotation); }

Acad::ErrorStatus AcDbText::setWidthFactor(double factor) {
  return setIfWritable(this, m_widthFactor, factor, factor > 0.0 && std::isfinite(factor));
}

Acad::ErrorStatus AcDbText::setOblique(double angle) { return setIfWritable(this, m_oblique, angle); }
Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style) { return setIfWritable(this, m_style, style); }

Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode) {
  return setIfWritable(this, m_horzMode, mode, mode >= AcDb::kTextLeft && mode <= AcDb::kTextFit);
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode) {
  return setIfWritable(this, m_vertMode, mode, mode >= AcDb::kTextBase && mode <= AcDb::kTextTop);
}

Acad::ErrorStatus AcDbText::mirroredInX(bool mirrored) {
  // Only bit 2 changes, so the other generation flags survive: 6 becomes 4 when this mirroring is
  // switched off. mirroredInY does the same with bit 4.
  return setIfWritable(this, m_generation,
                       static_cast<std::int16_t>(mirrored ? (m_generation | 2) : (m_generation & ~2)));
}

Acad::ErrorStatus AcDbText::mirroredInY(bool mirrored) {
  return setIfWritable(this, m_generation,
                       static_cast<std::int16_t>(mirrored ? (m_generation | 4) : (m_generation & ~4)));
}

Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal) {
  return setIfWritable(this, m_normal, safeNormal(normal));
}

Acad::ErrorStatus AcDbText::setThickness(double thickness) { return setIfWritable(this, m_thickness, thickness); }

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& xform) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  double s;
  bool mirrors;
  // Text has one height and one rotation, which cannot express uneven scaling or shear, so such
  // transforms are refused before anything changes.
  if (!isSimilarity(xform, s, mirrors)) return Acad::eNotApplicable;
  AcGeVector3d ax, ay;
  ocsAxes(m_normal, ax, ay);
  // The writing direction and the upward direction are taken in world space from the old normal
  // and rotation, so they must be computed before either is replaced.
  AcGeVector3d dx = ax * std::cos(m_rotation) + ay * std::sin(m_rotation);
  AcGeVector3d dy = cross(m_normal, dx);
  AcGeVector3d dx2 = unit(xformVector(xform, dx)), dy2 = unit(xformVector(xform, dy));
  // The text's own frame after the move; a mirror turns it over.
  AcGeVector3d n2 = unit(cross(dx2, dy2));
  m_position = xformPoint(xform, m_position);
  m_alignment = xformPoint(xform, m_alignment);
  m_height *= s;
  m_thickness *= s;
  // For a mirror in x with normal (0,0,1) and rotation 0, the directions become (-1,0,0) and
  // (0,1,0), whose cross product (0,0,-1) is the new normal. The generation flags stay as they
  // are.
  m_normal = n2;
  // The plane axes depend on the normal, so the rotation has to be measured again against the new
  // ones.
  ocsAxes(n2, ax, ay);
  m_rotation = normAngle(std::atan2(dot(dx2, ay), dot(dx2, ax)));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& extents) const {
  AcGeVector3d ax, ay;
  ocsAxes(m_normal, ax, ay);
  AcGeVector3d dx = ax * std::cos(m_rotation) + ay * std::sin(m_rotation);
  AcGeVector3d dy = cross(m_normal, dx);
  // No font is consulted: the width is an estimate from the character count, scaled by height and
  // width factor.
  double w = textWidthInHeights(m_text) * m_height * m_widthFactor, h = m_height;
  AcGePoint3d base = m_position;
  double x0 = 0.0, y0 = 0.0;
  if (m_horzMode == AcDb::kTextAlign || m_horzMode == AcDb::kTextFit) {
    // The text fills the base line from the position to the alignment point.
    AcGeVector3d along = m_alignment - m_position;
    // If the two points coincide there is no direction to follow, and the rotation and the
    // estimated width stay in use.
    if (len(along) > 0) {
      dx = unit(along);
      dy = unit(cross(m_normal, dx));
      w = len(along);
    }
  } else if (!isDefaultAlignment()) {
    // For other alignments the text hangs on the alignment point, and x0 and y0 shift its lower
    // left corner from there. Centred text of width 10 gets x0 = -5, right-aligned text -10.
    base = m_alignment;
    if (m_horzMode == AcDb::kTextCenter || m_horzMode == AcDb::kTextMid) x0 = -w / 2;
    if (m_horzMode == AcDb::kTextRight) x0 = -w;
    if (m_horzMode == AcDb::kTextMid || m_vertMode == AcDb::kTextVertMid) y0 = -h / 2;
    if (m_vertMode == AcDb::kTextTop) y0 = -h;
  }
  // Mirroring flips the signs about the base point, so the box lands on the other side of it.
  double xs = isMirroredInX() ? -1.0 : 1.0, ys = isMirroredInY() ? -1.0 : 1.0;
  AcDbExtents e;
  // The four corners go in with the thickness along the normal, which covers turned, tilted and
  // raised text.
  for (double fx : {0.0, 1.0})
    for (double fy : {0.0, 1.0}) {
      AcGePoint3d p = base + dx * (xs * (x0 + fx * w)) + dy * (ys * (y0 + fy * h));
      addRaisedPoint(e, p, m_normal, m_thickness);
    }
  extents = e;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // dwgInFields reads these values back in the same order, so a change here needs the same change
  // there.
  filer->writeInt16(kEntityRecordVersion);
  filer->writePoint3d(m_position);
  filer->writePoint3d(m_alignment);
  filer->writeString(m_text);
  filer->writeDouble(m_height);
  filer->writeDouble(m_rotation);
  filer->writeDouble(m_widthFactor);
  filer->writeDouble(m_oblique);
  filer->writeHardPointerId(m_style);
  filer->writeInt16(static_cast<std::int16_t>(m_horzMode));
  filer->writeInt16(static_cast<std::int16_t>(m_vertMode));
  filer->writeInt16(m_generation);
  filer->writeVector3d(m_normal);
  filer->writeDouble(m_thickness);
  return filer->filerStatus();
}

// The filed values of a text, read into this before any of them is taken.
struct AcDbText::Fields {
  AcGePoint3d pos, al;
  std::string text;
  double h = 0, rot = 0, wf = 1, obl = 0, th = 0;
  AcDbObjectId style;
  std::int16_t hm = 0, vm = 0, gen = 0;
  AcGeVector3d n;
};

// Gives dxfInFields its starting values, so groups absent from the file keep what the entity
// already holds.
AcDbText::Fields AcDbText::fields() const {
  Fields f;
  f.pos = m_position;
  f.al = m_alignment;
  f.text = m_text;
  f.h = m_height;
  f.rot = m_rotation;
  f.wf = m_widthFactor;
  f.obl = m_oblique;
  f.th = m_thickness;
  f.style = m_style;
  f.hm = static_cast<std::int16_t>(m_horzMode);
  f.vm = static_cast<std::int16_t>(m_vertMode);
  f.gen = m_generation;
  f.n = m_normal;
  return f;
}

Acad::ErrorStatus AcDbText::takeFields(const Fields& f, Acad::ErrorStatus badMode) {
  // The modes are checked before the first assignment, because they are cast to enums below; a
  // refusal leaves the members untouched. The caller chooses the error, as DWG and DXF report it
  // differently.
  if (f.hm < AcDb::kTextLeft || f.hm > AcDb::kTextFit || f.vm < AcDb::kTextBase || f.vm > AcDb::kTextTop)
    return badMode;
  m_position = f.pos;
  m_alignment = f.al;
  m_text = f.text;
  m_height = f.h;
  m_rotation = f.rot;
  m_widthFactor = f.wf;
  m_oblique = f.obl;
  m_style = f.style;
  m_horzMode = static_cast<AcDb::TextHorzMode>(f.hm);
  m_vertMode = static_cast<AcDb::TextVertMode>(f.vm);
  m_generation = f.gen;
  m_normal = f.n;
  m_thickness = f.th;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Fields f;
  DwgReader in(filer);
  in.version()(f.pos)(f.al)(f.text)(f.h)(f.rot)(f.wf)(f.obl);
  if (in.ok()) {
    // The style id is read from the filer itself, at its place between the oblique angle and the
    // modes. A failure is handed to the reader so that the check after the last value reports it
    // too.
    Acad::ErrorStatus s2 = filer->readHardPointerId(&f.style);
    if (s2 != Acad::eOk) in.fail(s2);
  }
  in(f.hm)(f.vm)(f.gen)(f.n)(f.th);
  if (!in.ok()) return in.status();
  return takeFields(f, Acad::eFilerError);
}

Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(100, "AcDbText");
  filer->writeDouble(39, m_thickness);
  filer->writePoint3d(10, m_position);
  filer->writeDouble(40, m_height);
  filer->writeString(1, m_text);
  // DXF holds angles in degrees and the members are in radians, so pi/2 is written as 90; the
  // reader divides by the same factor.
  filer->writeDouble(50, m_rotation * kDeg);
  filer->writeDouble(41, m_widthFactor);
  filer->writeDouble(51, m_oblique * kDeg);
  filer->writeObjectId(340, m_style);
  filer->writeInt16(71, m_generation);
  filer->writeInt16(72, static_cast<std::int16_t>(m_horzMode));
  filer->writePoint3d(11, m_alignment);
  filer->writeVector3d(210, m_normal);
  // The subclass marker is repeated because the vertical mode, group 73, belongs to a second group
  // of that name.
  filer->writeString(100, "AcDbText");
  filer->writeInt16(73, static_cast<std::int16_t>(m_vertMode));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbText::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  Fields f = fields();
  auto item = [&](const resbuf& rb) {
    switch (rb.restype) {
      case 10: f.pos = rbPoint(rb); break;
      case 11: f.al = rbPoint(rb); break;
      case 1: f.text = rb.resval.rstring ? rb.resval.rstring : ""; break;
      case 39: f.th = rb.resval.rreal; break;
      case 40: f.h = rb.resval.rreal; break;
      case 41: f.wf = rb.resval.rreal; break;
      case 50: f.rot = rb.resval.rreal / kDeg; break;
      case 51: f.obl = rb.resval.rreal / kDeg; break;
      case 71: f.gen = rb.resval.rint; break;
      case 72: f.hm = rb.resval.rint; break;
      case 73: f.vm = rb.resval.rint; break;
      case 210: f.n = safeNormal(rbVector(rb)); break;
      case 340: f.style.setFromOldId(rb.resval.rlname[0]); break;
      default: break;
    }
    return true;
  };
  es = readDxfGroup(filer, "AcDbText", item);
  if (es != Acad::eOk) return es;
  // The vertical mode comes in a second group of the same name.
  if (!filer->atEOF()) {
    // The same handler continues on the same Fields, so the second group adds to the first. A bad
    // sequence here is accepted as the second group being absent, which leaves the vertical mode
    // at its earlier value.
    es = readDxfGroup(filer, "AcDbText", item);
    if (es != Acad::eOk && es != Acad::eBadDxfSequence) return es;
  }
  return takeFields(f, Acad::eInvalidDxfCode);
}
