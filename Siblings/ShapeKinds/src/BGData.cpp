/*
 * Keeps elevation data for components and files it in drawings. The base record is a mode word and
 * one elevation; the line form adds a second elevation and the area form three points, each
 * written after the base part. Reading has to follow the same order, and values go into the object
 * only after the reads that supply them have succeeded.
 */
#include "ShapeKinds/BGData.h"

#include "ShapeFiler.h"

using qnshape::ShapeReader;

// Clears the given bits and sets none: a mode word of 5 changed with 4 becomes 1.
void CBGData::ChangeBGMode(int mode) { m_mode &= ~mode; }

Acad::ErrorStatus CBGData::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeInt32(m_mode);
  filer->writeDouble(m_dingBG);
  return filer->filerStatus();
}

Acad::ErrorStatus CBGData::dwgInFields(AcDbDwgFiler* filer) {
  std::int32_t mode = 0;
  double top = 0.0;
  ShapeReader in(filer);
  in(mode)(top);
  if (!in.ok()) return in.status();
  m_mode = mode;
  m_dingBG = top;
  return Acad::eOk;
}

Acad::ErrorStatus CBGLine::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = CBGData::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeDouble(m_endDingBG);
  return filer->filerStatus();
}

Acad::ErrorStatus CBGLine::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = CBGData::dwgInFields(filer);
  // The base part is already stored here, so a failure further on leaves the new mode and top
  // beside the old end value.
  if (es != Acad::eOk) return es;
  double end = 0.0;
  ShapeReader in(filer);
  in(end);
  if (in.ok()) m_endDingBG = end;
  return in.status();
}

void CBGArea::ChangeBGMode(int mode) {
  // The value 3 is a command here, not a bit mask: the flat bit gives way to the sloped one. Other
  // values go to the base and clear bits.
  if (mode == 3) {
    m_mode = (m_mode & ~kOwnFlat) | kOwnSloped;
    return;
  }
  CBGData::ChangeBGMode(mode);
}

Acad::ErrorStatus CBGArea::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = CBGData::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  for (const AcGePoint3d& p : m_pts) filer->writePoint3d(p);
  return filer->filerStatus();
}

Acad::ErrorStatus CBGArea::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = CBGData::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  // Read into temporaries so that a record cut short never mixes old and new points.
  AcGePoint3d pts[3];
  ShapeReader in(filer);
  in(pts[0])(pts[1])(pts[2]);
  if (in.ok())
    for (int i = 0; i < 3; ++i) m_pts[i] = pts[i];
  return in.status();
}
