#pragma once
// The component entity classes, by family. Each class carries the component
// types listed with it (its ClassComTypes, the first being its own); the
// kind-of order of the classes (special beams before CQnDbLiang, special
// slabs before CQnDbBan) is that of the component-type lookup of the drawing
// plug-ins. All classes are registered when the module is loaded (parents
// first), so drawings save and reopen them as themselves.
#include <string>

#include "Host/AcGeVector3d.h"
#include "ShapeKinds/QnAcDbPLEntBase.h"
#include "ShapeKinds/QnDbEntBase.h"

// A component class without members of its own beyond its component types.
#define QN_SHAPEKINDS_CLASS(CLASS, BASE)                              \
  class CLASS : public BASE {                                         \
    ACRX_DECLARE_MEMBERS(CLASS);                                      \
                                                                      \
   public:                                                            \
    CLASS();                                                          \
    ~CLASS() override;                                                \
    const int* ClassComTypes(int& count) const override;              \
  }

// --- beams (CQnDbLiang) ------------------------------------------------------
QN_SHAPEKINDS_CLASS(CQnDbQuanLiang, CQnDbLiang);  // 105 ring beam
QN_SHAPEKINDS_CLASS(CQnDbGuoLiang, CQnDbLiang);   // 106 lintel
QN_SHAPEKINDS_CLASS(CQnDbDJ, CQnDbLiang);         // 109
QN_SHAPEKINDS_CLASS(CQnDbZJGJ, CQnDbLiang);       // 110
QN_SHAPEKINDS_CLASS(CQnDbLianLiang, CQnDbLiang);  // 111 coupling beam
QN_SHAPEKINDS_CLASS(CQnDbAnLiang, CQnDbLiang);    // 112 concealed beam

// --- slabs (CQnDbBan) --------------------------------------------------------
QN_SHAPEKINDS_CLASS(CQnDbYZBan, CQnDbBan);  // 402
QN_SHAPEKINDS_CLASS(CQnDbLT, CQnDbBan);     // 403 stair
QN_SHAPEKINDS_CLASS(CQnDbGBan, CQnDbBan);   // 404
QN_SHAPEKINDS_CLASS(CQnDbQBan, CQnDbBan);   // 405
QN_SHAPEKINDS_CLASS(CQnDbLXBan, CQnDbBan);  // 406
// 407 slab opening, hosted by a slab.
class CQnDbBD : public CQnDbBan {
  ACRX_DECLARE_MEMBERS(CQnDbBD);

 public:
  CQnDbBD();
  ~CQnDbBD() override;
  const int* ClassComTypes(int& count) const override;
  Adesk::Int16 GetHostEnt() const { return HostEntValue(); }
  int SetHostEnt(Adesk::Int16 flag) { return SetHostEntValue(flag); }
};

// --- trimmable line components (CQnDbTrimable) -------------------------------
class CQnDbWall : public CQnDbTrimable {
  ACRX_DECLARE_MEMBERS(CQnDbWall);

 public:
  CQnDbWall();
  ~CQnDbWall() override;
  const int* ClassComTypes(int& count) const override;
  // Non-zero for a slanted wall.
  int IsXQiang() const { return m_slanted; }
  int SetXQiang(int flag);
  // The thickness at the top and the axis the faces lean along. The band
  // keeps one thickness and no axis of its own: the top is as thick as the
  // bottom and the axis is upright, as the wall's solids are built.
  double GetTopQH() const { return GetWidth(); }
  AcGeVector3d GetVctDir() const { return AcGeVector3d(0, 0, 1); }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  int m_slanted = 0;
};
QN_SHAPEKINDS_CLASS(CQnDbTiaoJi, CQnDbTrimable);  // 501, 502 strip footing
QN_SHAPEKINDS_CLASS(CQnDbQTJJ, CQnDbTrimable);    // 312

// --- openings and other components (CQnDbEntBase) ----------------------------
// Doors, windows and openings placed in a wall (hosted: GetHostEnt 1).
class CQnDbDWH : public CQnDbEntBase {
  ACRX_DECLARE_MEMBERS(CQnDbDWH);

 public:
  CQnDbDWH();
  ~CQnDbDWH() override;
  Adesk::Int16 GetHostEnt() const { return HostEntValue(); }
  int SetHostEnt(Adesk::Int16 flag) { return SetHostEntValue(flag); }
  // The opening's outline; 1 with one.
  int GetPoly(AcDbPolyline& poly) const { return GetOutline(poly); }
};
QN_SHAPEKINDS_CLASS(CQnDbDoor, CQnDbDWH);       // 601
QN_SHAPEKINDS_CLASS(CQnDbWindow, CQnDbDWH);     // 602
QN_SHAPEKINDS_CLASS(CQnDbQHole, CQnDbDWH);      // 603
QN_SHAPEKINDS_CLASS(CQnDbPC, CQnDbDWH);         // 604 bay window
QN_SHAPEKINDS_CLASS(CQnDbTWindow, CQnDbDWH);    // 606
QN_SHAPEKINDS_CLASS(CQnDbHabitacle, CQnDbDWH);  // 607 niche

// Openings of their own shape, hosted like CQnDbDWH.
class CQnDbDWH_Diff : public CQnDbEntBase {
  ACRX_DECLARE_MEMBERS(CQnDbDWH_Diff);

 public:
  CQnDbDWH_Diff();
  ~CQnDbDWH_Diff() override;
  Adesk::Int16 GetHostEnt() const { return HostEntValue(); }
  int SetHostEnt(Adesk::Int16 flag) { return SetHostEntValue(flag); }
};
QN_SHAPEKINDS_CLASS(CQnDbPC_Diff, CQnDbDWH_Diff);      // 605
QN_SHAPEKINDS_CLASS(CQnDbWinBan_Diff, CQnDbDWH_Diff);  // 608

// Attachments of a beam.
QN_SHAPEKINDS_CLASS(CQnDbLiangZZ, CQnDbEntBase);

// Rebar entities: the component's remark is shown with them (SetDesc).
class CQnDbSteelBar : public CQnDbEntBase {
  ACRX_DECLARE_MEMBERS(CQnDbSteelBar);

 public:
  CQnDbSteelBar();
  ~CQnDbSteelBar() override;
  int SetDesc(const std::string& desc);
  std::string GetDesc() const { return m_desc; }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  std::string m_desc;
};
QN_SHAPEKINDS_CLASS(CQnDbBanJin, CQnDbSteelBar);      // 1101, 1102, 1104, 1106, 1201, 1202, 1204
QN_SHAPEKINDS_CLASS(CQnDbBanKBFJ, CQnDbSteelBar);     // 1103, 1203
QN_SHAPEKINDS_CLASS(CQnDbZZSteelBar, CQnDbSteelBar);  // 1105, 1205
QN_SHAPEKINDS_CLASS(CQnDbFloorBoard, CQnDbSteelBar);  // 1107, 1207
QN_SHAPEKINDS_CLASS(CQnDbCJ, CQnDbSteelBar);          // 1108
QN_SHAPEKINDS_CLASS(CQnDbBanJinArea, CQnDbSteelBar);  // 1109, 1209
QN_SHAPEKINDS_CLASS(CQnDbUXFBJ, CQnDbSteelBar);       // 1206
QN_SHAPEKINDS_CLASS(CQnDbCJ_FB, CQnDbSteelBar);       // 1208

// --- point-type components (QnAcDbDotTypeEntBase) ----------------------------
class QnAcDbPole : public QnAcDbDotTypeEntBase {
  ACRX_DECLARE_MEMBERS(QnAcDbPole);

 public:
  QnAcDbPole();
  ~QnAcDbPole() override;
  const int* ClassComTypes(int& count) const override;
  // Non-zero for a slanted column.
  int IsXZhu() const { return m_slanted; }
  int SetXZhu(int flag);
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  int m_slanted = 0;
};
QN_SHAPEKINDS_CLASS(CQnDbSingleJSJ, QnAcDbDotTypeEntBase);      // 508
QN_SHAPEKINDS_CLASS(CQnDbOuterWallNode, QnAcDbDotTypeEntBase);  // 811
QN_SHAPEKINDS_CLASS(CQnDbPointCom, QnAcDbDotTypeEntBase);       // 901

// --- line-type components (QnAcDbLineTypeEntBase) ----------------------------
QN_SHAPEKINDS_CLASS(QnAcDbTcq, QnAcDbLineTypeEntBase);           // 306 infill wall
QN_SHAPEKINDS_CLASS(QnAcDbWallDerocate, QnAcDbLineTypeEntBase);  // 704, 705 wall finish
QN_SHAPEKINDS_CLASS(QnAcDbPoleDerocate, QnAcDbLineTypeEntBase);  // 707 column finish
QN_SHAPEKINDS_CLASS(QnAcDbBwc, QnAcDbLineTypeEntBase);           // 712 insulation layer
QN_SHAPEKINDS_CLASS(CQnDbSTJSJ, QnAcDbLineTypeEntBase);          // 511
QN_SHAPEKINDS_CLASS(CQnDbOuterCom, QnAcDbLineTypeEntBase);       // 801, 802
QN_SHAPEKINDS_CLASS(CQnDbRailing, QnAcDbLineTypeEntBase);        // 803
QN_SHAPEKINDS_CLASS(CQnDbSS, QnAcDbLineTypeEntBase);             // 804 apron
QN_SHAPEKINDS_CLASS(CQnDbPSG, QnAcDbLineTypeEntBase);            // 808 drain
QN_SHAPEKINDS_CLASS(CQnDbLineCom, QnAcDbLineTypeEntBase);        // 902

// --- area-type components (QnAcDbAreaTypeEntBase) ----------------------------
QN_SHAPEKINDS_CLASS(CQnDbPitOfWell, QnAcDbAreaTypeEntBase);  // 510
QN_SHAPEKINDS_CLASS(QnAcDbRoom, QnAcDbAreaTypeEntBase);      // 701
QN_SHAPEKINDS_CLASS(QnAcDbFloor, QnAcDbAreaTypeEntBase);     // 702
QN_SHAPEKINDS_CLASS(QnAcDbCeiling, QnAcDbAreaTypeEntBase);   // 710
QN_SHAPEKINDS_CLASS(QnAcDbRoof, QnAcDbAreaTypeEntBase);      // 711
QN_SHAPEKINDS_CLASS(CQnDbTY, QnAcDbAreaTypeEntBase);         // 805
QN_SHAPEKINDS_CLASS(CQnDbStep, QnAcDbAreaTypeEntBase);       // 806
QN_SHAPEKINDS_CLASS(CQnDbPD, QnAcDbAreaTypeEntBase);         // 807 ramp
QN_SHAPEKINDS_CLASS(CQnDbHJD_Modify, QnAcDbAreaTypeEntBase); // 809
QN_SHAPEKINDS_CLASS(CQnDbWell, QnAcDbAreaTypeEntBase);       // 810
QN_SHAPEKINDS_CLASS(CQnDbBuildArea, QnAcDbAreaTypeEntBase);  // 812
QN_SHAPEKINDS_CLASS(CQnDbAreaCom, QnAcDbAreaTypeEntBase);    // 903
QN_SHAPEKINDS_CLASS(CQnDbCubeCom, QnAcDbAreaTypeEntBase);    // 904

#undef QN_SHAPEKINDS_CLASS
