// Inputs of the wall commands that must not leave a broken drawing or an
// unusable value behind.
#include <algorithm>
#include <string>
#include <vector>

#include "Bricklayer/AutoSelWall.h"
#include "Bricklayer/DlgWall.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallOps.h"
#include "CadGlue/PropVariant.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/PartOpsConst.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"
#include "Bricklayer/WallKeys.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/QnFun.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDynamicLinker.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"
#include "CommandFixture.h"
#include "WallFixture.h"

namespace {

using namespace GjConst;

class WallCommandFaultsTest : public wallfix::CommandTest {};

// A typed left width that reads as no finite number ("nan", "inf", an
// exponent beyond the double range) is no left width: the centre line lies
// on the drawn line's side as for any text that is no number, never at an
// infinite or undefined offset.
TEST_F(WallCommandFaultsTest, ALeftWidthThatIsNoFiniteNumberCountsAsNone)
{
  ASSERT_EQ(ShowDlgWall(0), 1);
  CDlgWall* dlg = GetDlgWall();
  ASSERT_NE(dlg, nullptr);
  for (const char* text : {"nan", "inf", "-inf", "1e999"}) {
    dlg->m_cbLeftWidth.SetCurSel(-1);
    dlg->m_cbLeftWidth.SetWindowText(text);
    double width = -1, offset = 0;
    ASSERT_EQ(GetDlgLeftWidth(width), 1) << text;
    EXPECT_EQ(width, 0) << text;
    ASSERT_EQ(GetZxOffsetOfLeftWidth(offset), 1);
    EXPECT_DOUBLE_EQ(offset, 120) << text;
  }
}

// Shortening a wall by exactly its length takes the wall away: no centre
// line without length stays, and no line of it is left without its wall,
// whether the wall stands alone or meets another one at its far end.
TEST_F(WallCommandFaultsTest, ShorteningAWallByItsWholeLengthLeavesNoRemains)
{
  for (const bool meets : {false, true}) {
    SCOPED_TRACE(meets ? "meets another wall" : "alone");
    const double y = meets ? 10000 : 0;
    const wallfix::Wall a = DrawWall(coms.q1, 0, y, 6000, y);
    AcDbObjectId other;
    if (meets) other = DrawWall(coms.q1, 6000, y, 6000, y + 4000).zx;
    Feed({Pick(a.zx), "", "-6000"});
    Run("EXTENDWALL");
    qnui::ScriptInput::Instance().Clear();
    TakeOut();
    AcDbObjectIdArray all;
    SelAllZx(all);
    for (const AcDbObjectId& zx : all) {
      double length = 0;
      ASSERT_EQ(QnFun::geo::GetLenth(zx, length), 1);
      EXPECT_GT(length, 1.0);
    }
    for (const AcDbObjectId& id : wallfix::ModelSpaceIds()) {
      if (!WallFun::IsBx(id)) continue;
      AcDbObjectId owner = id;
      ASSERT_EQ(WallFun::GetZxOfEnt(owner), 1);
      EXPECT_NE(std::find(all.begin(), all.end(), owner), all.end()) << "a line of a wall that is gone";
    }
    EXPECT_EQ(all.size(), meets ? 1u : 0u);
    if (meets) {
      EXPECT_NE(std::find(all.begin(), all.end(), other), all.end());
    }
  }
}

// A sideways move that fails (the side point lies on the wall itself, so it
// names no side) says so on the command line, as the move by a vector
// does; the wall keeps its lines.
TEST_F(WallCommandFaultsTest, AFailedSidewaysMoveSaysSo)
{
  const wallfix::Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  Feed({Pick(a.zx), "", "500", "3000,0"});
  Run("MOVEWALL");
  qnui::ScriptInput::Instance().Clear();
  EXPECT_NE(TakeOut().find("移动墙体失败!"), std::string::npos);
  for (int slot : {1, 2, 5}) EXPECT_FALSE(Slot(a.zx, slot).isNull()) << slot;
}

// Marking edge lines outer or inner by hand writes the mark only: each line
// still belongs to its wall afterwards.
TEST_F(WallCommandFaultsTest, MarkingEdgeLinesKeepsTheirWall)
{
  const wallfix::Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  for (const char* command : {"NBXBWBX", "WBXBNBX"}) {
    Feed({Pick(a.bx1), Pick(a.bx2), ""});
    Run(command);
    for (const AcDbObjectId& bx : {a.bx1, a.bx2}) {
      CAssData read;
      ASSERT_EQ(read.GetDataFrom(bx), 1);
      AcDbObjectId owner;
      EXPECT_EQ(read.GetOwnerId(owner), 1) << command;
      EXPECT_EQ(owner, a.zx) << command;
    }
  }
  EXPECT_EQ(TakeOut().find("错误"), std::string::npos);
}

// A wall asked for along a polyline whose first segment has no length is
// not made: no centre line without length, no lines around nothing.
TEST_F(WallCommandFaultsTest, NoWallIsMadeOnASegmentWithoutLength)
{
  AcDbPolyline pl(0);
  pl.addVertexAt(0, AcGePoint2d(1000, 1000), 0.0);
  pl.addVertexAt(1, AcGePoint2d(1000, 1000), 0.0);
  pl.addVertexAt(2, AcGePoint2d(5000, 1000), 0.0);
  CPropVariants props;
  props.AddValue(PARM_LINE_EDGE, CPropVariant(pl));
  const std::size_t before = wallfix::ModelSpaceCount();
  AcDbObjectId made;
  EXPECT_NE(GetGjWallOp()->CreateCom(coms.q1, props, made), 2);
  EXPECT_EQ(wallfix::ModelSpaceCount(), before);
}

// An infill wall without a component does not empty the selection of the
// whole module: it is named, listed without a component id beside its id,
// and every other wall is still selected.
TEST_F(WallCommandFaultsTest, AnInfillWallWithoutAComponentLeavesTheOthersSelected)
{
  const wallfix::Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  auto* bare = new QnAcDbTcq;
  bare->dWidth = 120;
  bare->addVertexAt(0, AcGePoint2d(0, 3000), 0.0);
  bare->addVertexAt(1, AcGePoint2d(500, 3000), 0.0);
  const AcDbObjectId loose = Append(bare);
  const AcDbObjectId infill = InfillWall(coms.tcq1, 1000, 1500);
  TakeOut();
  MeasureWall::CAutoSelWall sel;
  AcDbObjectIdArray ids;
  std::vector<int> comIds;
  ASSERT_EQ(sel.GetAllGjIds(ids, comIds), 1);
  EXPECT_NE(TakeOut().find("无法取得comid"), std::string::npos);
  ASSERT_EQ(ids.size(), comIds.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == a.zx) {
      EXPECT_EQ(comIds[i], coms.q1);
    } else if (ids[i] == loose) {
      EXPECT_EQ(comIds[i], -1);
    } else if (ids[i] == infill) {
      EXPECT_EQ(comIds[i], coms.tcq1);
    }
  }
  ASSERT_EQ(sel.SelectAll(), 1);
  AcDbObjectIdArray selected;
  ASSERT_EQ(sel.GetAllGj(selected), 1);
  EXPECT_NE(std::find(selected.begin(), selected.end(), a.zx), selected.end());
  EXPECT_NE(std::find(selected.begin(), selected.end(), infill), selected.end());
}

// Each infill-wall drag starts afresh: a point picked where the previous
// drag's last point was still ends the new wall there, and no wall without
// length is appended.
TEST_F(WallCommandFaultsTest, APickAtThePreviousDragsPointStillEndsTheWallThere)
{
  const wallfix::Wall host = DrawWall(coms.q1, 0, 0, 6000, 0);
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(coms.tcq1), 1);
  const std::size_t drawn = wallfix::ModelSpaceCount();
  // The third ends where it starts: no wall.
  Feed({Pick(host.zx), "1000", "3000,0", Pick(host.zx), "4000", "3000,0", Pick(host.zx), "5000", "5000,0", "^C"});
  Run("DRAWTCQ");
  qnui::ScriptInput::Instance().Clear();
  TakeOut();
  std::vector<std::pair<double, double>> walls;
  for (const AcDbObjectId& id : wallfix::ModelSpaceIds()) {
    AcDbObjectPointer<QnAcDbTcq> tcq(id, AcDb::kForRead);
    if (tcq.openStatus() != Acad::eOk || tcq->numVerts() < 2) continue;
    AcGePoint2d a, b;
    tcq->getPointAt(0, a);
    tcq->getPointAt(1, b);
    walls.emplace_back(a.x, b.x);
  }
  EXPECT_EQ(walls, (std::vector<std::pair<double, double>>{{1000, 3000}, {4000, 3000}}));
  EXPECT_EQ(wallfix::ModelSpaceCount(), drawn + 2) << "the copies of the host shown while dragging are gone";
}

// An infill wall whose component's layer cannot be had is not left in the
// drawing on another layer: it is taken out again, with a line.
TEST_F(WallCommandFaultsTest, AnInfillWallThatCannotTakeItsLayerIsTakenOutAgain)
{
  const wallfix::Wall host = DrawWall(coms.q1, 0, 0, 6000, 0);
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(coms.tcq1), 1);
  auto* connect = CConnectManager::Instance()->GetConnectCtrl();
  ASSERT_EQ(connect->ExecuteSQL("DELETE FROM LayerInfo WHERE comtype = 306"), 1) << connect->GetLastError();
  const std::size_t drawn = wallfix::ModelSpaceCount();
  Feed({Pick(host.zx), "1000", "3000,0", "^C"});
  Run("DRAWTCQ");
  qnui::ScriptInput::Instance().Clear();
  EXPECT_NE(TakeOut().find("填充墙构件写入失败!"), std::string::npos);
  EXPECT_EQ(wallfix::ModelSpaceCount(), drawn);
}

// SQSET over a run of three walls of which one cannot take its record (its
// xdata is full) writes no wall at all: the walls before it are put back,
// tops, record and name-text colour as they were, whichever wall it is.
TEST_F(WallCommandFaultsTest, ATopElevationRunThatCannotWriteOneWallWritesNone)
{
  struct Before {
    double start = 0, end = 0;
    int follow = -1, colour = -1;
    std::string record;
  };
  const auto state = [](const wallfix::Wall& w) {
    Before b;
    EXPECT_EQ(WallFun::GetDingBg(w.zx, b.start, b.end, b.follow), 1);
    AcDbObjectPointer<AcDbEntity> text(w.text, AcDb::kForRead);
    if (text) b.colour = text->colorIndex();
    AcDbObjectPointer<AcDbEntity> zx(w.zx, AcDb::kForRead);
    if (zx) {
      resbuf* rec = zx->xData(WallKeys::ZxOfWallOfGjModel);
      for (const resbuf* rb = rec; rb; rb = rb->rbnext) {
        b.record += std::to_string(rb->restype) + ":";
        if (rb->restype == 1040)
          b.record += std::to_string(rb->resval.rreal);
        else if (rb->restype == 1070)
          b.record += std::to_string(rb->resval.rint);
        else if ((rb->restype == 1000 || rb->restype == 1001 || rb->restype == 1005) && rb->resval.rstring)
          b.record += rb->resval.rstring;
        b.record += ";";
      }
      acutRelRb(rec);
    }
    return b;
  };
  for (int full = 0; full < 3; ++full) {
    SCOPED_TRACE("full record on wall " + std::to_string(full));
    const double y = 10000.0 * full;
    // A run of 4000 + 1000 + 1000: 3000 to 3600 would give 3000/3400,
    // 3400/3500 and 3500/3600.
    const wallfix::Wall walls[] = {DrawWall(coms.q1, 0, y, 4000, y), DrawWall(coms.q1, 4000, y, 4000, y + 1000),
                                   DrawWall(coms.q1, 4000, y + 1000, 4000, y + 2000)};
    wallfix::FillXdata(walls[full].zx);
    std::vector<Before> before;
    for (const wallfix::Wall& w : walls) before.push_back(state(w));
    const std::size_t drawn = wallfix::ModelSpaceCount();
    Feed({Pick(walls[0].zx), Pick(walls[1].zx), Pick(walls[2].zx), "", "3000", "3600"});
    Run("SQSET");
    qnui::ScriptInput::Instance().Clear();
    EXPECT_NE(TakeOut().find("设置出错!"), std::string::npos);
    for (int i = 0; i < 3; ++i) {
      const Before after = state(walls[i]);
      EXPECT_EQ(after.follow, 1) << "wall " << i;
      EXPECT_EQ(after.start, before[i].start) << "wall " << i;
      EXPECT_EQ(after.end, before[i].end) << "wall " << i;
      EXPECT_EQ(after.colour, before[i].colour) << "wall " << i;
      EXPECT_EQ(after.record, before[i].record) << "wall " << i;
    }
    EXPECT_EQ(wallfix::ModelSpaceCount(), drawn) << "the path is erased";
  }
}

}  // namespace
