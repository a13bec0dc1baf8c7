/*
 * Joins a polyline with the common component data and builds the line, point and area bases on top
 * of it. Most methods only pass on to the shared data, whose setters check that the object can be
 * written. Records are nested: polyline first, then the component data, then what the shaped base
 * adds, ending with a versioned block of elevation data. Each read function takes the parts in
 * that same order and stops at the first error.
 */
#include "ShapeKinds/QnAcDbPLEntBase.h"

#include "ProjectDb/CSLComponentManager.h"
#include "ShapeFiler.h"

ACRX_DXF_DEFINE_MEMBERS(QnAcDbPLEntBase, AcDbPolyline, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        QNPLENTBASE, ShapeKinds)
ACRX_DXF_DEFINE_MEMBERS(QnAcDbLineTypeEntBase, QnAcDbPLEntBase, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        0, QNLINETYPEENTBASE, ShapeKinds)
ACRX_DXF_DEFINE_MEMBERS(QnAcDbDotTypeEntBase, QnAcDbPLEntBase, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        0, QNDOTTYPEENTBASE, ShapeKinds)
ACRX_DXF_DEFINE_MEMBERS(QnAcDbAreaTypeEntBase, QnAcDbPLEntBase, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        0, QNAREATYPEENTBASE, ShapeKinds)

QnAcDbPLEntBase::QnAcDbPLEntBase() = default;
QnAcDbPLEntBase::~QnAcDbPLEntBase() = default;

// An id of -1 means that none is set; the output is then left alone.
int QnAcDbPLEntBase::GetComId(int& comId) const {
  if (ComIdValue() == -1) return 0;
  comId = ComIdValue();
  return 1;
}

int QnAcDbPLEntBase::SetComId(int comId) { return SetComIdValue(comId); }
int QnAcDbPLEntBase::GetComtype(int& type) const { return QnComEntity::GetComtype(type); }

// Rebuilds the outline vertex by vertex in the given polyline, whose earlier vertices are dropped
// first. Vertex widths are not carried over. A component without vertices gives an empty outline
// and still returns 1.
int QnAcDbPLEntBase::GetBound(AcDbPolyline& bound) const {
  bound.reset(false, 0);
  for (unsigned int i = 0; i < numVerts(); ++i) {
    AcGePoint2d p;
    double bulge = 0.0;
    getPointAt(i, p);
    getBulgeAt(i, bulge);
    bound.addVertexAt(i, p, bulge);
  }
  // The vertices are plane coordinates, so without the same normal and elevation the copy would
  // lie elsewhere in space.
  bound.setClosed(isClosed());
  bound.setNormal(normal());
  bound.setElevation(elevation());
  return 1;
}

int QnAcDbPLEntBase::GetGjName(std::string& name) const {
  name = ComData().name;
  return 1;
}
int QnAcDbPLEntBase::SetGjName(const std::string& name) { return SetComNameValue(name); }
int QnAcDbPLEntBase::GetSizeInfo(std::string& size) const {
  size = ComData().sizeInfo;
  return 1;
}
int QnAcDbPLEntBase::SetSizeInfo(const std::string& size) { return SetSizeInfoValue(size); }
int QnAcDbPLEntBase::GetTextColor() const { return ComData().textColor; }
int QnAcDbPLEntBase::SetTextColor(int color) { return SetTextColorValue(color); }
int QnAcDbPLEntBase::IsFreedonDraw() const { return ComData().freedomDraw; }
int QnAcDbPLEntBase::SetFreedomDraw(int flag) { return SetFreedomDrawValue(flag); }
int QnAcDbPLEntBase::IsLocked() const { return ComData().locked; }
int QnAcDbPLEntBase::SetLocked(int flag) { return SetLockedValue(flag); }
int QnAcDbPLEntBase::Is3DModified() const { return ComData().modified3D; }
int QnAcDbPLEntBase::Set3DModified(int flag) { return Set3DModifiedValue(flag); }
int QnAcDbPLEntBase::GetBGModeProject() const { return CBGData::kOwnTop; }

// Refreshes the stored name from the component manager; the argument is not used. An id below
// FirstComID, an unknown component or an empty name gives 0 and changes nothing.
int QnAcDbPLEntBase::UpDataFromDb(int) {
  int comId = ComIdValue();
  if (comId < CSLComponentManager::FirstComID) return 0;
  std::string name;
  if (!CSLComponentManager::Instance()->GetComName(comId, name) || name.empty()) return 0;
  // The setter runs only when the names differ, so an object that is up to date succeeds even if
  // it is not open for write.
  if (name != ComData().name && !SetComNameValue(name)) return 0;
  return 1;
}

Adesk::Boolean QnAcDbPLEntBase::subWorldDraw(AcGiWorldDraw* mode) {
  // False when there is no outline to draw; a missing name alone does not count as failure.
  return DrawComponent(mode) ? Adesk::kTrue : Adesk::kFalse;
}

Acad::ErrorStatus QnAcDbPLEntBase::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbPolyline::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  return dwgOutComData(filer);
}

// If the component data fails to read, the polyline part has already been replaced, so the status
// must be passed up and not ignored.
Acad::ErrorStatus QnAcDbPLEntBase::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbPolyline::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  return dwgInComData(filer);
}

// --- shaped bases: each files its elevation data after the common part ------

namespace {

// The version number stands in front of the elevation data, apart from the one in the component
// data, and ReadBG has to take it off first.
Acad::ErrorStatus WriteBG(AcDbDwgFiler* filer, const CBGData& bg) {
  filer->writeInt16(qnshape::kShapeRecordVersion);
  return bg.dwgOutFields(filer);
}

Acad::ErrorStatus ReadBG(AcDbDwgFiler* filer, CBGData& bg) {
  qnshape::ShapeReader in(filer);
  in.version();
  // Stops before the elevation data is touched, so a version that cannot be read leaves bg as it
  // was.
  if (!in.ok()) return in.status();
  return bg.dwgInFields(filer);
}

}  // namespace

QnAcDbLineTypeEntBase::QnAcDbLineTypeEntBase() = default;
QnAcDbLineTypeEntBase::~QnAcDbLineTypeEntBase() = default;

Acad::ErrorStatus QnAcDbLineTypeEntBase::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = QnAcDbPLEntBase::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // Both widths stand before the versioned block. Moving them behind it would break the match with
  // dwgInFields.
  filer->writeDouble(dWidth);
  filer->writeDouble(dLeftWidth);
  return WriteBG(filer, m_bg);
}

Acad::ErrorStatus QnAcDbLineTypeEntBase::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = QnAcDbPLEntBase::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  double width = 0.0, left = 0.0;
  qnshape::ShapeReader in(filer);
  in(width)(left);
  if (!in.ok()) return in.status();
  // The widths are stored as a pair once both are read. An error in the elevation data after this
  // point does not take them back.
  dWidth = width;
  dLeftWidth = left;
  return ReadBG(filer, m_bg);
}

QnAcDbDotTypeEntBase::QnAcDbDotTypeEntBase() = default;
QnAcDbDotTypeEntBase::~QnAcDbDotTypeEntBase() = default;

Acad::ErrorStatus QnAcDbDotTypeEntBase::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = QnAcDbPLEntBase::dwgOutFields(filer);
  // Adds no field besides the elevation data, which is written only if the base record went out
  // without error.
  return es != Acad::eOk ? es : WriteBG(filer, m_bg);
}

Acad::ErrorStatus QnAcDbDotTypeEntBase::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = QnAcDbPLEntBase::dwgInFields(filer);
  return es != Acad::eOk ? es : ReadBG(filer, m_bg);
}

// An area is closed from the start, even before it has vertices, so its outline includes the
// segment back to the first one.
QnAcDbAreaTypeEntBase::QnAcDbAreaTypeEntBase() { setClosed(true); }
QnAcDbAreaTypeEntBase::~QnAcDbAreaTypeEntBase() = default;

// Hands out the three points whatever the mode; IsSetXb tells whether the sloped bit is set.
int QnAcDbAreaTypeEntBase::GetBg(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3) const {
  m_bg.GetPtOn(p1, p2, p3);
  return 1;
}
int QnAcDbAreaTypeEntBase::IsBGWithProp() const { return IsSetXb(); }
int QnAcDbAreaTypeEntBase::IsSetXb() const { return m_bg.HasBGMode(CBGData::kOwnSloped) ? 1 : 0; }
// CBGArea::ChangeBGMode(3) clears this bit as it sets the sloped one, so after that call this
// returns 0 and IsSetXb returns 1.
int QnAcDbAreaTypeEntBase::IsGDTZ() const { return m_bg.HasBGMode(CBGData::kOwnFlat) ? 1 : 0; }

Acad::ErrorStatus QnAcDbAreaTypeEntBase::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = QnAcDbPLEntBase::dwgOutFields(filer);
  return es != Acad::eOk ? es : WriteBG(filer, m_bg);
}

Acad::ErrorStatus QnAcDbAreaTypeEntBase::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = QnAcDbPLEntBase::dwgInFields(filer);
  return es != Acad::eOk ? es : ReadBG(filer, m_bg);
}
