// Registers the module's classes with the host when the library is loaded,
// parents before children, so that drawings create them by name.
#include "ShapeKinds/ShapeKinds.h"

void QnShapeKindsRegisterClasses() {
  // Roots and shaped bases.
  QnAcDbPLEntBase::rxInit();
  QnAcDbLineTypeEntBase::rxInit();
  QnAcDbDotTypeEntBase::rxInit();
  QnAcDbAreaTypeEntBase::rxInit();
  QnAcDbComEnt::rxInit();
  CQnDbEntBase::rxInit();
  CQnDbTrimable::rxInit();
  CQnDbLiang::rxInit();
  CQnDbBan::rxInit();
  CQnDbMTJC::rxInit();
  // Beams and slabs.
  CQnDbQuanLiang::rxInit();
  CQnDbGuoLiang::rxInit();
  CQnDbDJ::rxInit();
  CQnDbZJGJ::rxInit();
  CQnDbLianLiang::rxInit();
  CQnDbAnLiang::rxInit();
  CQnDbYZBan::rxInit();
  CQnDbLT::rxInit();
  CQnDbGBan::rxInit();
  CQnDbQBan::rxInit();
  CQnDbLXBan::rxInit();
  CQnDbBD::rxInit();
  // Trimmable lines.
  CQnDbWall::rxInit();
  CQnDbTiaoJi::rxInit();
  CQnDbQTJJ::rxInit();
  // Openings, attachments, rebar.
  CQnDbDWH::rxInit();
  CQnDbDoor::rxInit();
  CQnDbWindow::rxInit();
  CQnDbQHole::rxInit();
  CQnDbPC::rxInit();
  CQnDbTWindow::rxInit();
  CQnDbHabitacle::rxInit();
  CQnDbDWH_Diff::rxInit();
  CQnDbPC_Diff::rxInit();
  CQnDbWinBan_Diff::rxInit();
  CQnDbLiangZZ::rxInit();
  CQnDbSteelBar::rxInit();
  CQnDbBanJin::rxInit();
  CQnDbBanKBFJ::rxInit();
  CQnDbZZSteelBar::rxInit();
  CQnDbFloorBoard::rxInit();
  CQnDbCJ::rxInit();
  CQnDbBanJinArea::rxInit();
  CQnDbUXFBJ::rxInit();
  CQnDbCJ_FB::rxInit();
  // Point, line and area components.
  QnAcDbPole::rxInit();
  CQnDbSingleJSJ::rxInit();
  CQnDbOuterWallNode::rxInit();
  CQnDbPointCom::rxInit();
  QnAcDbTcq::rxInit();
  QnAcDbWallDerocate::rxInit();
  QnAcDbPoleDerocate::rxInit();
  QnAcDbBwc::rxInit();
  CQnDbSTJSJ::rxInit();
  CQnDbOuterCom::rxInit();
  CQnDbRailing::rxInit();
  CQnDbSS::rxInit();
  CQnDbPSG::rxInit();
  CQnDbLineCom::rxInit();
  CQnDbPitOfWell::rxInit();
  QnAcDbRoom::rxInit();
  QnAcDbFloor::rxInit();
  QnAcDbCeiling::rxInit();
  QnAcDbRoof::rxInit();
  CQnDbTY::rxInit();
  CQnDbStep::rxInit();
  CQnDbPD::rxInit();
  CQnDbHJD_Modify::rxInit();
  CQnDbWell::rxInit();
  CQnDbBuildArea::rxInit();
  CQnDbAreaCom::rxInit();
  CQnDbCubeCom::rxInit();
}

namespace {
// Runs when the library is loaded.
const bool kShapeKindsRegistered = (QnShapeKindsRegisterClasses(), true);
}  // namespace

namespace {
// Takes the classes out of the class dictionary when the library goes, so
// that no drawing creates objects through constructors that are unloaded.
struct ShapeKindsUnregister {
  ~ShapeKindsUnregister() {
    for (AcRxClass* cls : acrxClassesOfApp("ShapeKinds")) deleteAcRxClass(cls);
  }
} kShapeKindsUnregister;
}  // namespace
