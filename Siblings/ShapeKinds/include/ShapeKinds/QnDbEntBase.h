#pragma once
// Component entities that are not polylines: the common base QnAcDbComEnt
// (an entity with a plan outline and the component data of QnComEntity)
// and the family roots below it:
//  - CQnDbEntBase: openings, beam attachments, rebar and other components;
//  - CQnDbTrimable: trimmable line components (walls, strip footings), a
//    centre line from start to end (bulge for an arc) with a band width;
//  - CQnDbLiang: beams (the special beams derive from it);
//  - CQnDbBan: slabs (the special slabs derive from it);
//  - CQnDbMTJC: raft foundations.
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcGePoint2d.h"
#include "ShapeKinds/BGData.h"
#include "ShapeKinds/QnComEntity.h"

class AcDbPolyline;

class QnAcDbComEnt : public AcDbEntity, public QnComEntity {
  ACRX_DECLARE_MEMBERS(QnAcDbComEnt);

 public:
  ~QnAcDbComEnt() override;

  int GetComId() const { return ComIdValue(); }
  int SetComId(int comId) { return SetComIdValue(comId); }
  int GetComType(int& type) const { return GetComtype(type); }
  int IsLocked() const { return ComData().locked; }
  int SetLocked(int flag) { return SetLockedValue(flag); }
  int Is3DModified() const { return ComData().modified3D; }
  int Set3DModified(int flag) { return Set3DModifiedValue(flag); }
  int GetTextColor() const { return ComData().textColor; }
  int SetTextColor(int color) { return SetTextColorValue(color); }
  int SetComName(const std::string& name) { return SetComNameValue(name); }

  // The plan outline: vertices (plan coordinates, at the outline's
  // elevation), one bulge per vertex, closed flag. Setting needs the entity
  // open for write; 1 when set.
  int SetOutline(const AcDbPolyline& outline);
  int SetOutline(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges, bool closed,
                 double elevation = 0.0);
  int GetOutline(AcDbPolyline& outline) const;
  int GetPlanOutline(AcDbPolyline& outline) const override { return GetOutline(outline); }

  // Hosted by another entity (the classes that can be expose it as
  // GetHostEnt / SetHostEnt).
  Adesk::Int16 HostEntValue() const { return m_hostEnt; }
  int SetHostEntValue(Adesk::Int16 flag);

  // The own top elevation and its mode (CBGLine_JD).
  CBGData* GetBGData() override { return &m_bg; }
  const CBGData* GetBGData() const override { return &m_bg; }

  AcDbEntity* ComEntity() override { return this; }
  const AcDbEntity* ComEntity() const override { return this; }

  // The outline moves with the matrix (similarity matrices only).
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  QnAcDbComEnt();
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;

 private:
  AcDbPolyline* m_outline;  // owned; never in a database
  Adesk::Int16 m_hostEnt = 0;
  CBGLine_JD m_bg;
};

class CQnDbEntBase : public QnAcDbComEnt {
  ACRX_DECLARE_MEMBERS(CQnDbEntBase);

 public:
  CQnDbEntBase();
  ~CQnDbEntBase() override;
  std::string GetComName() const { return ComData().name; }
};

class CQnDbTrimable : public QnAcDbComEnt {
  ACRX_DECLARE_MEMBERS(CQnDbTrimable);

 public:
  CQnDbTrimable();
  ~CQnDbTrimable() override;
  std::string GetComName() const { return ComData().name; }

  // The centre line and band: start, end, bulge of the arc (0 straight),
  // total width and left width. Setting also sets the outline to the band.
  int SetCenterLine(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, double width,
                    double leftWidth);
  AcGePoint3d GetStartPoint() const { return m_start; }
  AcGePoint3d GetEndPoint() const { return m_end; }
  double GetBulge() const { return m_bulge; }
  double GetWidth() const { return m_width; }
  double GetLeftWidth() const { return m_leftWidth; }
  // The own top elevations at the start and at the end (the one top of the
  // elevation data at both ends), and the thickness at the bottom (the
  // band's width).
  double GetStartDingbg() const { return GetBGData()->GetDingBG(); }
  double GetEndDingbg() const { return GetBGData()->GetDingBG(); }
  double GetQH() const { return m_width; }
  // The outline rectangle (the band around the centre line); 1 with one.
  int GetBoundRect(AcDbPolyline& rect) const { return GetOutline(rect); }

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  AcGePoint3d m_start, m_end;
  double m_bulge = 0.0, m_width = 0.0, m_leftWidth = 0.0;
};

class CQnDbLiang : public QnAcDbComEnt {
  ACRX_DECLARE_MEMBERS(CQnDbLiang);

 public:
  CQnDbLiang();
  ~CQnDbLiang() override;
  std::string GetName() const { return ComData().name; }
  const int* ClassComTypes(int& count) const override;
  // 1 when the beam is hosted by another entity.
  Adesk::Int16 GetHostEnt() const { return HostEntValue(); }
  int SetHostEnt(Adesk::Int16 flag) { return SetHostEntValue(flag); }
};

class CQnDbBan : public QnAcDbComEnt {
  ACRX_DECLARE_MEMBERS(CQnDbBan);

 public:
  CQnDbBan();
  ~CQnDbBan() override;
  std::string GetName() const { return ComData().name; }
  const int* ClassComTypes(int& count) const override;
};

class CQnDbMTJC : public QnAcDbComEnt {
  ACRX_DECLARE_MEMBERS(CQnDbMTJC);

 public:
  CQnDbMTJC();
  ~CQnDbMTJC() override;
  std::string GetName() const { return ComData().name; }
  const int* ClassComTypes(int& count) const override;
};
