/*
 * Defines the concrete component classes, mostly through macros that tie each class to its base,
 * its registered name and its component type numbers. The first number of a list is the type an
 * object reports when its component id yields none. The few classes with a field of their own file
 * it behind the record of their base, through a pair of helpers that must stay mirror images.
 * Setters go through one shared helper that refuses to change an object that cannot be written.
 */
#include "ShapeKinds/ComponentEntities.h"

#include "ShapeFiler.h"

// The members of a component class: registration values, construction and
// its component types (the first being its own).
#define QN_SHAPEKINDS_MEMBERS(CLASS, BASE, DXF, ...)                                                  \
  ACRX_DXF_DEFINE_MEMBERS(CLASS, BASE, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DXF, ShapeKinds) \
  CLASS::CLASS() = default;                                                                          \
  CLASS::~CLASS() = default;                                                                         \
  const int* CLASS::ClassComTypes(int& count) const {                                                \
    static constexpr int kTypes[] = {__VA_ARGS__};                                                   \
    count = static_cast<int>(sizeof kTypes / sizeof kTypes[0]);                                      \
    return kTypes;                                                                                   \
  }

// The members of a class without types of its own.
#define QN_SHAPEKINDS_BASE_MEMBERS(CLASS, BASE, DXF)                                                  \
  ACRX_DXF_DEFINE_MEMBERS(CLASS, BASE, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DXF, ShapeKinds) \
  CLASS::CLASS() = default;                                                                          \
  CLASS::~CLASS() = default;

namespace {

// One 16-bit or 32-bit value filed after the base's record.
template <class T, class Base, class Self>
Acad::ErrorStatus FileOutAfter(const Self* self, AcDbDwgFiler* filer, T value) {
  // The qualified call runs exactly the given base's version; an unqualified one would come back
  // to the caller's own override and recurse without end.
  Acad::ErrorStatus es = self->Base::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // The width on file follows from T, so the matching read must name the same T. Changing a field
  // from 16 to 32 bits shifts everything filed after it.
  if constexpr (sizeof(T) == 2)
    filer->writeInt16(value);
  else
    filer->writeInt32(value);
  return filer->filerStatus();
}

// T is given explicitly by the caller and also fixes the type of the field, so a mismatch between
// the two fails to compile instead of misreading the record.
template <class T, class Base, class Self>
Acad::ErrorStatus FileInAfter(Self* self, AcDbDwgFiler* filer, T& value) {
  // The base must be read first because its record comes first. If the value behind it then fails
  // to read, the base part has already been taken over while the field keeps its old value; the
  // returned status is what tells the caller.
  Acad::ErrorStatus es = self->Base::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  T v{};
  qnshape::ShapeReader in(filer);
  in(v);
  if (in.ok()) value = v;
  return in.status();
}

// Sets one field of an entity. The write check comes before the assignment, so a refused call
// returns 0 with the field as it was, and 1 means the value is stored. The value itself is not
// checked.
template <class Ent, class T>
int SetWritable(Ent* ent, T& field, T value) {
  if (ent->assertWriteEnabled() != Acad::eOk) return 0;
  field = value;
  return 1;
}

}  // namespace

// --- beams ---------------------------------------------------------------------
QN_SHAPEKINDS_MEMBERS(CQnDbQuanLiang, CQnDbLiang, QNDBQUANLIANG, 105)
QN_SHAPEKINDS_MEMBERS(CQnDbGuoLiang, CQnDbLiang, QNDBGUOLIANG, 106)
QN_SHAPEKINDS_MEMBERS(CQnDbDJ, CQnDbLiang, QNDBDJ, 109)
QN_SHAPEKINDS_MEMBERS(CQnDbZJGJ, CQnDbLiang, QNDBZJGJ, 110)
QN_SHAPEKINDS_MEMBERS(CQnDbLianLiang, CQnDbLiang, QNDBLIANLIANG, 111)
QN_SHAPEKINDS_MEMBERS(CQnDbAnLiang, CQnDbLiang, QNDBANLIANG, 112)

// --- slabs ---------------------------------------------------------------------
QN_SHAPEKINDS_MEMBERS(CQnDbYZBan, CQnDbBan, QNDBYZBAN, 402)
QN_SHAPEKINDS_MEMBERS(CQnDbLT, CQnDbBan, QNDBLT, 403)
QN_SHAPEKINDS_MEMBERS(CQnDbGBan, CQnDbBan, QNDBGBAN, 404)
QN_SHAPEKINDS_MEMBERS(CQnDbQBan, CQnDbBan, QNDBQBAN, 405)
QN_SHAPEKINDS_MEMBERS(CQnDbLXBan, CQnDbBan, QNDBLXBAN, 406)
QN_SHAPEKINDS_MEMBERS(CQnDbBD, CQnDbBan, QNDBBD, 407)
int CQnDbBD::SetHostEnt(Adesk::Int16 flag) { return SetWritable(this, m_hostEnt, flag); }
// The flag is filed as 16 bits behind the slab record, and the next line must read it with the
// same type and base.
Acad::ErrorStatus CQnDbBD::dwgOutFields(AcDbDwgFiler* f) const { return FileOutAfter<Adesk::Int16, CQnDbBan>(this, f, m_hostEnt); }
Acad::ErrorStatus CQnDbBD::dwgInFields(AcDbDwgFiler* f) { return FileInAfter<Adesk::Int16, CQnDbBan>(this, f, m_hostEnt); }

// --- trimmable line components ----------------------------------------------------
QN_SHAPEKINDS_MEMBERS(CQnDbWall, CQnDbTrimable, QNDBWALL, 301, 302, 303, 304, 305, 307, 308, 309)
int CQnDbWall::SetXQiang(int flag) { return SetWritable(this, m_slanted, flag); }
// This flag takes 32 bits on file, unlike the 16-bit host flags of the slab and opening classes,
// so the two template arguments cannot be copied from one class to another.
Acad::ErrorStatus CQnDbWall::dwgOutFields(AcDbDwgFiler* f) const { return FileOutAfter<std::int32_t, CQnDbTrimable>(this, f, m_slanted); }
Acad::ErrorStatus CQnDbWall::dwgInFields(AcDbDwgFiler* f) { return FileInAfter<std::int32_t, CQnDbTrimable>(this, f, m_slanted); }
// The walls' list skips 306 on purpose of the class layout: that type belongs to QnAcDbTcq, a
// line-type component with another base. A wall whose component id gives no type reports 301.
QN_SHAPEKINDS_MEMBERS(CQnDbTiaoJi, CQnDbTrimable, QNDBTIAOJI, 501, 502)
QN_SHAPEKINDS_MEMBERS(CQnDbQTJJ, CQnDbTrimable, QNDBQTJJ, 312)

// --- openings and other components --------------------------------------------------
QN_SHAPEKINDS_BASE_MEMBERS(CQnDbDWH, CQnDbEntBase, QNDBDWH)
int CQnDbDWH::SetHostEnt(Adesk::Int16 flag) { return SetWritable(this, m_hostEnt, flag); }
// Filed once here for the whole family: the classes derived below add no field of their own
// through their macro, so their records end with this flag.
Acad::ErrorStatus CQnDbDWH::dwgOutFields(AcDbDwgFiler* f) const { return FileOutAfter<Adesk::Int16, CQnDbEntBase>(this, f, m_hostEnt); }
Acad::ErrorStatus CQnDbDWH::dwgInFields(AcDbDwgFiler* f) { return FileInAfter<Adesk::Int16, CQnDbEntBase>(this, f, m_hostEnt); }
QN_SHAPEKINDS_MEMBERS(CQnDbDoor, CQnDbDWH, QNDBDOOR, 601)
QN_SHAPEKINDS_MEMBERS(CQnDbWindow, CQnDbDWH, QNDBWINDOW, 602)
QN_SHAPEKINDS_MEMBERS(CQnDbQHole, CQnDbDWH, QNDBQHOLE, 603)
QN_SHAPEKINDS_MEMBERS(CQnDbPC, CQnDbDWH, QNDBPC, 604)
QN_SHAPEKINDS_MEMBERS(CQnDbTWindow, CQnDbDWH, QNDBTWINDOW, 606)
QN_SHAPEKINDS_MEMBERS(CQnDbHabitacle, CQnDbDWH, QNDBHABITACLE, 607)

QN_SHAPEKINDS_BASE_MEMBERS(CQnDbDWH_Diff, CQnDbEntBase, QNDBDWH_DIFF)
int CQnDbDWH_Diff::SetHostEnt(Adesk::Int16 flag) { return SetWritable(this, m_hostEnt, flag); }
// The record has the same layout as that of CQnDbDWH, but the two classes are siblings under
// CQnDbEntBase. A cast or an isKindOf test for one does not match the other, and code that handles
// host flags has to deal with both.
Acad::ErrorStatus CQnDbDWH_Diff::dwgOutFields(AcDbDwgFiler* f) const { return FileOutAfter<Adesk::Int16, CQnDbEntBase>(this, f, m_hostEnt); }
Acad::ErrorStatus CQnDbDWH_Diff::dwgInFields(AcDbDwgFiler* f) { return FileInAfter<Adesk::Int16, CQnDbEntBase>(this, f, m_hostEnt); }
// Types 605 and 608 sit in this branch, while 601 to 604, 606 and 607 descend from CQnDbDWH, so a
// range test on the number does not tell which base an object has.
QN_SHAPEKINDS_MEMBERS(CQnDbPC_Diff, CQnDbDWH_Diff, QNDBPC_DIFF, 605)
QN_SHAPEKINDS_MEMBERS(CQnDbWinBan_Diff, CQnDbDWH_Diff, QNDBWINBAN_DIFF, 608)

ACRX_DXF_DEFINE_MEMBERS(CQnDbLiangZZ, CQnDbEntBase, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, QNDBLIANGZZ,
                        ShapeKinds)
CQnDbLiangZZ::CQnDbLiangZZ() = default;
// Written out in full because neither macro fits: one demands a list of types, the other defines
// no ClassComTypes at all.
CQnDbLiangZZ::~CQnDbLiangZZ() = default;
// An empty list is reported as a count of 0 with a null pointer, so a caller must test the count
// before it looks at the first entry. For such an object GetComtype succeeds only if the component
// id leads to a type.
const int* CQnDbLiangZZ::ClassComTypes(int& count) const {
  count = 0;
  return nullptr;
}

// The base of the bar classes. It names no types of its own; each class derived from it lists
// them.
QN_SHAPEKINDS_BASE_MEMBERS(CQnDbSteelBar, CQnDbEntBase, QNDBSTEELBAR)
int CQnDbSteelBar::SetDesc(const std::string& desc) { return SetWritable(this, m_desc, desc); }

// The text goes behind the base record. It has its own pair of functions because the shared
// helpers write only 16-bit and 32-bit integers.
Acad::ErrorStatus CQnDbSteelBar::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = CQnDbEntBase::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(m_desc);
  return filer->filerStatus();
}

// The description is replaced only after a successful read. The base part is stored before that,
// so an error does not mean that the object is unchanged.
Acad::ErrorStatus CQnDbSteelBar::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = CQnDbEntBase::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  std::string desc;
  qnshape::ShapeReader in(filer);
  in(desc);
  if (in.ok()) m_desc = desc;
  return in.status();
}
// The gaps in this list are taken by sibling classes: 1103 and 1203 by CQnDbBanKBFJ, 1105 and 1205
// by CQnDbZZSteelBar. Check the neighbouring lists before adding a number, since nothing here
// rejects a duplicate.
QN_SHAPEKINDS_MEMBERS(CQnDbBanJin, CQnDbSteelBar, QNDBBANJIN, 1101, 1102, 1104, 1106, 1201, 1202, 1204)
QN_SHAPEKINDS_MEMBERS(CQnDbBanKBFJ, CQnDbSteelBar, QNDBBANKBFJ, 1103, 1203)
QN_SHAPEKINDS_MEMBERS(CQnDbZZSteelBar, CQnDbSteelBar, QNDBZZSTEELBAR, 1105, 1205)
QN_SHAPEKINDS_MEMBERS(CQnDbFloorBoard, CQnDbSteelBar, QNDBFLOORBOARD, 1107, 1207)
QN_SHAPEKINDS_MEMBERS(CQnDbCJ, CQnDbSteelBar, QNDBCJ, 1108)
QN_SHAPEKINDS_MEMBERS(CQnDbBanJinArea, CQnDbSteelBar, QNDBBANJINAREA, 1109, 1209)
QN_SHAPEKINDS_MEMBERS(CQnDbUXFBJ, CQnDbSteelBar, QNDBUXFBJ, 1206)
QN_SHAPEKINDS_MEMBERS(CQnDbCJ_FB, CQnDbSteelBar, QNDBCJ_FB, 1208)

// --- point-type components ---------------------------------------------------------
QN_SHAPEKINDS_MEMBERS(QnAcDbPole, QnAcDbDotTypeEntBase, QNACDBPOLE, 201, 202, 203, 204, 503, 504, 505, 506, 509)
int QnAcDbPole::SetXZhu(int flag) { return SetWritable(this, m_slanted, flag); }
// The 32-bit flag follows the record of the point-type base, which itself ends with the elevation
// data.
Acad::ErrorStatus QnAcDbPole::dwgOutFields(AcDbDwgFiler* f) const { return FileOutAfter<std::int32_t, QnAcDbDotTypeEntBase>(this, f, m_slanted); }
Acad::ErrorStatus QnAcDbPole::dwgInFields(AcDbDwgFiler* f) { return FileInAfter<std::int32_t, QnAcDbDotTypeEntBase>(this, f, m_slanted); }
// The numbers from 501 to 511 are spread over several bases: 501 and 502 are trimmable lines, 503
// to 506, 508 and 509 point-type, 510 area-type and 511 line-type. The base cannot be worked out
// from the leading digit.
QN_SHAPEKINDS_MEMBERS(CQnDbSingleJSJ, QnAcDbDotTypeEntBase, QNDBSINGLEJSJ, 508)
QN_SHAPEKINDS_MEMBERS(CQnDbOuterWallNode, QnAcDbDotTypeEntBase, QNDBOUTERWALLNODE, 811)
QN_SHAPEKINDS_MEMBERS(CQnDbPointCom, QnAcDbDotTypeEntBase, QNDBPOINTCOM, 901)

// --- line-type components ----------------------------------------------------------
QN_SHAPEKINDS_MEMBERS(QnAcDbTcq, QnAcDbLineTypeEntBase, QNACDBTCQ, 306)
QN_SHAPEKINDS_MEMBERS(QnAcDbWallDerocate, QnAcDbLineTypeEntBase, QNACDBWALLDEROCATE, 704, 705)
QN_SHAPEKINDS_MEMBERS(QnAcDbPoleDerocate, QnAcDbLineTypeEntBase, QNACDBPOLEDEROCATE, 707)
QN_SHAPEKINDS_MEMBERS(QnAcDbBwc, QnAcDbLineTypeEntBase, QNACDBBWC, 712)
QN_SHAPEKINDS_MEMBERS(CQnDbSTJSJ, QnAcDbLineTypeEntBase, QNDBSTJSJ, 511)
QN_SHAPEKINDS_MEMBERS(CQnDbOuterCom, QnAcDbLineTypeEntBase, QNDBOUTERCOM, 801, 802)
QN_SHAPEKINDS_MEMBERS(CQnDbRailing, QnAcDbLineTypeEntBase, QNDBRAILING, 803)
QN_SHAPEKINDS_MEMBERS(CQnDbSS, QnAcDbLineTypeEntBase, QNDBSS, 804)
QN_SHAPEKINDS_MEMBERS(CQnDbPSG, QnAcDbLineTypeEntBase, QNDBPSG, 808)
QN_SHAPEKINDS_MEMBERS(CQnDbLineCom, QnAcDbLineTypeEntBase, QNDBLINECOM, 902)

// --- area-type components ----------------------------------------------------------
QN_SHAPEKINDS_MEMBERS(CQnDbPitOfWell, QnAcDbAreaTypeEntBase, QNDBPITOFWELL, 510)
QN_SHAPEKINDS_MEMBERS(QnAcDbRoom, QnAcDbAreaTypeEntBase, QNACDBROOM, 701)
QN_SHAPEKINDS_MEMBERS(QnAcDbFloor, QnAcDbAreaTypeEntBase, QNACDBFLOOR, 702)
QN_SHAPEKINDS_MEMBERS(QnAcDbCeiling, QnAcDbAreaTypeEntBase, QNACDBCEILING, 710)
QN_SHAPEKINDS_MEMBERS(QnAcDbRoof, QnAcDbAreaTypeEntBase, QNACDBROOF, 711)
QN_SHAPEKINDS_MEMBERS(CQnDbTY, QnAcDbAreaTypeEntBase, QNDBTY, 805)
QN_SHAPEKINDS_MEMBERS(CQnDbStep, QnAcDbAreaTypeEntBase, QNDBSTEP, 806)
QN_SHAPEKINDS_MEMBERS(CQnDbPD, QnAcDbAreaTypeEntBase, QNDBPD, 807)
QN_SHAPEKINDS_MEMBERS(CQnDbHJD_Modify, QnAcDbAreaTypeEntBase, QNDBHJD_MODIFY, 809)
QN_SHAPEKINDS_MEMBERS(CQnDbWell, QnAcDbAreaTypeEntBase, QNDBWELL, 810)
QN_SHAPEKINDS_MEMBERS(CQnDbBuildArea, QnAcDbAreaTypeEntBase, QNDBBUILDAREA, 812)
QN_SHAPEKINDS_MEMBERS(CQnDbAreaCom, QnAcDbAreaTypeEntBase, QNDBAREACOM, 903)
QN_SHAPEKINDS_MEMBERS(CQnDbCubeCom, QnAcDbAreaTypeEntBase, QNDBCUBECOM, 904)
