#pragma once
// Polyline-based component entities: a lightweight polyline (the plan
// outline or centre line) that is also a component (QnComEntity), with its
// point-, line- and area-type bases.
//
//  - QnAcDbLineTypeEntBase: a centre line with a band width: total width
//    dWidth and left width dLeftWidth (the right width is the rest); own
//    start and end top elevations (CBGLine).
//  - QnAcDbDotTypeEntBase: a point-like component drawn by its outline;
//    one own top elevation (CBGLine_JD).
//  - QnAcDbAreaTypeEntBase: a closed outline; an own flat elevation or an
//    own sloped plane through three points (CBGArea).
#include <memory>
#include <string>

#include "Host/AcDbPolyline.h"
#include "ShapeKinds/BGData.h"
#include "ShapeKinds/QnComEntity.h"

class QnAcDbPLEntBase : public AcDbPolyline, public QnComEntity {
  ACRX_DECLARE_MEMBERS(QnAcDbPLEntBase);

 public:
  QnAcDbPLEntBase();
  ~QnAcDbPLEntBase() override;

  // The component id: 1 with it, 0 when the entity has none (-1). A stored
  // -2 is answered with 1.
  int GetComId(int& comId) const;
  int SetComId(int comId);
  virtual int GetComtype(int& type) const override;
  // The outline as a polyline (vertices, bulges, closed flag); 1.
  virtual int GetBound(AcDbPolyline& bound) const;

  int GetGjName(std::string& name) const;
  virtual int SetGjName(const std::string& name);
  int GetSizeInfo(std::string& size) const;
  int SetSizeInfo(const std::string& size);
  virtual int GetTextColor() const;
  int SetTextColor(int color);
  int IsFreedonDraw() const;
  int SetFreedomDraw(int flag);
  int IsLocked() const;
  int SetLocked(int flag);
  int Is3DModified() const;
  int Set3DModified(int flag);

  // The elevation mode the project gives this kind of entity for own
  // elevations (kOwnTop for line and point entities, kOwnFlat for areas).
  virtual int GetBGModeProject() const;
  // Refreshes what the entity shows from the project: the component name of
  // its id. 1 when the project knows the id.
  virtual int UpDataFromDb(int mode);

  int GetPlanOutline(AcDbPolyline& outline) const override { return GetBound(outline); }
  AcDbEntity* ComEntity() override { return this; }
  const AcDbEntity* ComEntity() const override { return this; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
};

class QnAcDbLineTypeEntBase : public QnAcDbPLEntBase {
  ACRX_DECLARE_MEMBERS(QnAcDbLineTypeEntBase);

 public:
  QnAcDbLineTypeEntBase();
  ~QnAcDbLineTypeEntBase() override;

  // Total band width and the part of it left of the centre line.
  double dWidth = 0.0;
  double dLeftWidth = 0.0;

  CBGData* GetBGData() override { return &m_bg; }
  const CBGData* GetBGData() const override { return &m_bg; }
  int GetBGModeProject() const override { return CBGData::kOwnTop; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  CBGLine m_bg;
};

class QnAcDbDotTypeEntBase : public QnAcDbPLEntBase {
  ACRX_DECLARE_MEMBERS(QnAcDbDotTypeEntBase);

 public:
  QnAcDbDotTypeEntBase();
  ~QnAcDbDotTypeEntBase() override;

  CBGData* GetBGData() override { return &m_bg; }
  const CBGData* GetBGData() const override { return &m_bg; }
  int GetBGModeProject() const override { return CBGData::kOwnTop; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  CBGLine_JD m_bg;
};

class QnAcDbAreaTypeEntBase : public QnAcDbPLEntBase {
  ACRX_DECLARE_MEMBERS(QnAcDbAreaTypeEntBase);

 public:
  QnAcDbAreaTypeEntBase();
  ~QnAcDbAreaTypeEntBase() override;

  // The three plane points; 1.
  int GetBg(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3) const;
  // The slope flag: 1 when the entity keeps an own sloped plane.
  int IsBGWithProp() const;
  int IsSetXb() const;
  // 1 when the entity keeps an own flat elevation (the z of the first point).
  int IsGDTZ() const;

  CBGData* GetBGData() override { return &m_bg; }
  const CBGData* GetBGData() const override { return &m_bg; }
  int GetBGModeProject() const override { return CBGData::kOwnFlat; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  CBGArea m_bg;
};
