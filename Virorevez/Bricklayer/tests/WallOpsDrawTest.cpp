// The wall operation objects that route changes through the engine, the
// left-width dialog and the per-document input data.
#include <cmath>

#include "Bricklayer/DlgWall.h"
#include "Bricklayer/DocData.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallKeys.h"
#include "Bricklayer/WallOps.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/PropVariant.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "PartOps/PartOpsConst.h"
#include "ProjectDb/ProjectDb.h"
#include "WallFixture.h"

using namespace GjConst;

namespace {

using wallfix::WallTest;

// Runs walls through the operation objects, the engine and the left-width dialog, and checks the
// drawing that results as well as the return codes. A centre line stands for its wall; Slot reads
// the entity its record names: 1 and 2 the left and right edge lines, 3 the closing line at the
// end, 5 the name text. An id taken from a slot holds only until the next redraw, so the checks
// ask for the slot again after each operation. Messages gather until TakeOut empties them, and the
// dialog outlives a single call, so tests clear either one before relying on it.
class WallOpsDrawTest : public WallTest {
 protected:
  // Either end may match, so the direction in which a line was drawn does not matter. The distance
  // is taken in space against z 0, so a line lifted out of the plan fails too. An id without
  // readable end points gives false.
  static bool HasEnd(const AcDbObjectId& id, double x, double y)
  {
    AcGePoint3d s, e;
    if (!QnFun::geo::GetEndPt(id, s, e)) return false;
    return s.distanceTo({x, y, 0}) < 1e-6 || e.distanceTo({x, y, 0}) < 1e-6;
  }
  // Two walls meeting at (6000,0), the second running up from there. The lines handed in become
  // the centre lines themselves, so their ids serve as the wall ids afterwards. At width 240 the
  // outer corner lies at (6120,-120) and the inner one at (5880,120). EXPECT is used because
  // ASSERT cannot return from a function that gives back a value.
  AcDbObjectIdArray L()
  {
    AcDbObjectIdArray ids{Line(0, 0, 6000, 0), Line(6000, 0, 6000, 4000)};
    CDrawWall engine;
    EXPECT_EQ(engine.DrawBySet(ids, coms.q1), 1);
    return ids;
  }
  // Straight segments only, as each bulge is 0. A single point gives a polyline without a segment,
  // which the tests use as input that cannot make a wall.
  static CPropVariants Edge(std::initializer_list<AcGePoint2d> pts)
  {
    AcDbPolyline pl(0);
    unsigned i = 0;
    for (const AcGePoint2d& p : pts) pl.addVertexAt(i++, p, 0.0);
    CPropVariants props;
    props.AddValue(PARM_LINE_EDGE, CPropVariant(pl));
    return props;
  }
};

TEST_F(WallOpsDrawTest, CreatingAWallDrawsItAndHandsBackItsCentreLine)
{
  CGjWallOp* op = GetGjWallOp();
  for (int vertices : {2, 3}) {
    // The second path lies at y 5000, clear of the first wall, and has two segments. The id handed
    // back must be that of the first: 6000 along x and 0 along y, where the second segment would
    // give 0 and 4000.
    CPropVariants props = vertices == 2 ? Edge({{0, 0}, {6000, 0}}) : Edge({{0, 5000}, {6000, 5000}, {6000, 9000}});
    AcDbObjectId made;
    EXPECT_EQ(op->CreateCom(coms.q1, props, made), 2);
    SaveAndReopen({&made});
    ASSERT_TRUE(WallFun::IsZx(made));
    AcGePoint3d s, e;
    QnFun::geo::GetEndPt(made, s, e);
    EXPECT_NEAR(e.x - s.x, 6000, 1e-6);
    EXPECT_NEAR(e.y - s.y, 0, 1e-6);
    EXPECT_FALSE(Slot(made, 1).isNull());
    EXPECT_FALSE(Slot(made, 5).isNull());
  }
  CPropVariants one = Edge({{0, 0}});
  AcDbObjectId none;
  EXPECT_EQ(op->CreateCom(coms.q1, one, none), 0);
  EXPECT_NE(TakeOut().find("新建墙体使用了无效参数!"), std::string::npos);
}

TEST_F(WallOpsDrawTest, EraseStretchAndMoveRedrawTheLinkedWalls)
{
  CGjWallOp* op = GetGjWallOp();
  AcDbObjectIdArray l = L();
  // Stretching the arm keeps the corner and moves its far end.
  EXPECT_EQ(op->UpdateByGjFlex(Slot(l[1], 1), AcGePoint2d(6000, 5000), 123, 0), 1);
  // The far end goes from y 4000 to 5000 on the right edge line at x 6000 + 120, while the outer
  // corner at (6120,-120) stays where it was.
  EXPECT_TRUE(HasEnd(Slot(l[1], 2), 6120, 5000));
  EXPECT_TRUE(HasEnd(Slot(l[0], 2), 6120, -120));
  // Moving both walls moves the corners with them.
  EXPECT_EQ(op->MoveEnt(l, AcGeVector3d(0, 1000, 0)), 1);
  SaveAndReopen({&l[0], &l[1]});
  // Both corners shift by 1000 in y: -120 becomes 880 and 120 becomes 1120.
  EXPECT_TRUE(HasEnd(Slot(l[0], 2), 6120, 880));
  EXPECT_TRUE(HasEnd(Slot(l[0], 1), 5880, 1120));
  // Erasing the arm closes the other wall at the corner.
  EXPECT_EQ(op->Erase({l[1]}), 1);
  EXPECT_TRUE(l[1].isErased());
  // With the arm gone the wall ends free at (6000,1000), so a closing line spans its width there,
  // from y 880 to 1120.
  EXPECT_TRUE(HasEnd(Slot(l[0], 3), 6000, 1120));
}

TEST_F(WallOpsDrawTest, IdentifyRetypeAndUpdate)
{
  CGjWallOp* op = GetGjWallOp();
  AcDbObjectIdArray l = L();
  EXPECT_EQ(op->CheckId(l[0]), 1);
  EXPECT_EQ(op->CheckId(Slot(l[0], 1)), 1);
  EXPECT_EQ(op->CheckId(Slot(l[0], 5)), 1);
  EXPECT_EQ(op->CheckMainId(l[0]), 1);
  EXPECT_EQ(op->CheckMainId(Slot(l[0], 1)), 0);
  EXPECT_EQ(op->CheckMainId(Slot(l[0], 5)), 0);

  CBxWzOp* bxOp = GetBxWzOp();
  int pseudo = 0;
  CBxData outer;
  ASSERT_EQ(outer.GetDataFrom(Slot(l[0], 2)), 1);
  // The outer mark alone decides the pseudo component id of an edge line: 100 with it, 99 without.
  outer.m_nWbx = 1;
  ASSERT_EQ(outer.SetDataTo(Slot(l[0], 2)), 1);
  EXPECT_EQ(bxOp->GetComId(Slot(l[0], 2), pseudo), 1);
  EXPECT_EQ(pseudo, 100);
  EXPECT_EQ(bxOp->GetComId(Slot(l[0], 1), pseudo), 1);
  EXPECT_EQ(pseudo, 99);

  CPropVariants same;
  same.AddValue("bRefBZ", CPropVariant(0));
  same.AddValue(PARM_COMID, CPropVariant(coms.q1));
  same.AddValue(PARM_OBJECTID, CPropVariant(l[0]));
  AcDbObjectIdArray made;
  EXPECT_EQ(op->CreateCom(coms.q1, std::vector<CPropVariants>{same}, made), 1);

  // Mode 2 moves the lines onto the component's layers and answers 0;
  // mode 3 redraws as well.
  QnFun::ent::Erase(Slot(l[0], 5));
  {
    AcDbObjectPointer<AcDbEntity> bx(Slot(l[0], 1), AcDb::kForWrite);
    bx->setLayer("0");
  }
  EXPECT_EQ(op->UpDateFromDb(l, 2), 0);
  AcDbObjectPointer<AcDbEntity> bx(Slot(l[0], 1), AcDb::kForRead);
  EXPECT_EQ(bx->layer(), wallfix::LayerOf(305) + "边线");
  // Released before mode 3, whose redraw must be able to open this edge line for writing.
  bx.close();
  EXPECT_TRUE(Slot(l[0], 5).isNull());
  EXPECT_EQ(op->UpDateFromDb(l, 3), 1);
  EXPECT_FALSE(Slot(l[0], 5).isNull());
}

// The properties a wall hands on: its tops as the component gives them or
// its own; a wall whose tops cannot be read hands on nothing and says so.
TEST_F(WallOpsDrawTest, AWallHandsOnItsTopsOrNothing)
{
  // W9 is given no top elevation, so a wall of it has no tops to hand on.
  int bare = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(302, "W9", 1, bare), 1);
  const wallfix::Wall topped = DrawWall(coms.q1, 0, 0, 6000, 0);
  const wallfix::Wall own = DrawWall(coms.q1, 0, 2000, 6000, 2000);
  ASSERT_EQ(WallFun::SetDingBg(own.zx, 2800, 2900), 1);
  const wallfix::Wall untopped = DrawWall(bare, 0, 5000, 6000, 5000);
  const struct {
    AcDbObjectId zx;
    int result;
    double start, end;
    int type;
  } cases[] = {{topped.zx, 1, 3000, 3000, 0}, {own.zx, 1, 2800, 2900, 1}, {untopped.zx, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    // Empties the messages so far, so that a text found below belongs to this case.
    TakeOut();
    CPropVariants props;
    ASSERT_EQ(GetGjWallOp()->GetVariantFromEnt(c.zx, props), c.result);
    if (c.result == 0) {
      EXPECT_EQ(props.GetCount(), 0);
      // Taken once into a variable, because a second TakeOut would find nothing left.
      const std::string said = TakeOut();
      EXPECT_NE(said.find("W9"), std::string::npos) << said;
      EXPECT_NE(said.find("顶标高"), std::string::npos) << said;
      continue;
    }
    double start = -1, end = -1;
    int type = -1;
    ASSERT_EQ(VF::GetValueFromVariants(props, PARM_LINE_STARTBG, start), 1);
    ASSERT_EQ(VF::GetValueFromVariants(props, PARM_LINE_ENDBG, end), 1);
    ASSERT_EQ(VF::GetValueFromVariants(props, PARM_LINE_TYPE, type), 1);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(type, c.type);
  }
}

TEST_F(WallOpsDrawTest, AfterAnOperationAShortStraightCentreLineGoesAndAShortArcStays)
{
  CGjWallOp* op = GetGjWallOp();
  const AcDbObjectId shortLine = CentreLine(coms.q1, 0, 0, 0.5, 0);
  // The arc is 0.2 x 3.0 = 0.6 long with a chord of about 0.4, shorter than the 0.5 line that is
  // erased: being an arc is what keeps it.
  auto* arc = new AcDbArc(AcGePoint3d(0, 1000, 0), 0.2, 0, 3.0);
  const AcDbObjectId shortArc = MakeCentreLine(Append(arc), coms.q1);
  AcDbObjectIdArray valid;
  EXPECT_EQ(op->ValideOperate({shortLine, shortArc}, valid), 1);
  EXPECT_TRUE(shortLine.isErased());
  EXPECT_FALSE(shortArc.isErased());
  EXPECT_EQ(valid, (AcDbObjectIdArray{shortArc}));
}

// The edge-line check handles edge lines only: a stray copy of an edge
// line goes, a centre line and a plain line handed with it stay.
TEST_F(WallOpsDrawTest, TheEdgeLineCheckLeavesOtherEntitiesAlone)
{
  const wallfix::Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  const wallfix::Wall b = DrawWall(coms.q1, 0, 5000, 6000, 5000);
  const AcDbObjectId plain = Line(0, -3000, 6000, -3000);
  const AcDbObjectId stray = Line(0, 300, 6000, 300);
  CBxData copy;
  // The link runs one way: the stray names the wall as its owner, but the wall's record still
  // names its own edge lines.
  copy.SetOwnerId(a.zx);
  ASSERT_EQ(copy.SetDataTo(stray), 1);
  AcDbObjectIdArray valid;
  EXPECT_EQ(GetBxWzOp()->ValideOperate({a.bx1, b.zx, plain, stray}, valid), 1);
  // Entities that are not edge lines are left in the drawing but not reported as valid either.
  EXPECT_EQ(valid, (AcDbObjectIdArray{a.bx1}));
  EXPECT_FALSE(b.zx.isErased());
  EXPECT_FALSE(plain.isErased());
  EXPECT_TRUE(stray.isErased());
}

// A later set that cannot make a wall leaves no plain line of the earlier
// sets: the one-by-one fallback then draws the first wall once.
TEST_F(WallOpsDrawTest, AnInvalidLaterSetLeavesNoPlainLine)
{
  // The second set has one point and cannot make a wall, so the call answers 0 although the first
  // wall is drawn.
  std::vector<CPropVariants> sets{Edge({{0, 0}, {6000, 0}}), Edge({{0, 5000}})};
  for (CPropVariants& set : sets) {
    set.AddValue("bRefBZ", CPropVariant(0));
    set.AddValue(PARM_COMID, CPropVariant(coms.q2));
  }
  AcDbObjectIdArray made;
  EXPECT_EQ(GetGjWallOp()->CreateCom(coms.q1, sets, made), 0);
  AcDbObjectIdArray zxs;
  ASSERT_EQ(SelAllZx(zxs), 1);
  EXPECT_EQ(zxs.size(), 1u);
  for (const AcDbObjectId& id : wallfix::ModelSpaceIds())
    EXPECT_TRUE(id.isErased() || WallFun::IsWallEnt(id) == 1);
}

// A retype whose later set names no wall: the wall of the first set is
// retyped in place, keeping its own tops, and drawn again; the other set is
// drawn anew. No new wall takes the first one's place.
TEST_F(WallOpsDrawTest, ARetypeWithALaterSetWithoutItsWallKeepsTheFirstWall)
{
  const wallfix::Wall a = DrawWall(coms.q2, 0, 0, 6000, 0);
  ASSERT_EQ(WallFun::SetDingBg(a.zx, 3200, 3600), 1);
  CPropVariants first;
  ASSERT_EQ(GetGjWallOp()->GetVariantFromEnt(a.zx, first), 1);
  std::vector<CPropVariants> sets{first, Edge({{0, 5000}, {6000, 5000}})};
  for (CPropVariants& set : sets) {
    set.AddValue("bRefBZ", CPropVariant(0));
    // The set read from the wall may carry its component id already; the one built by Edge has
    // none.
    if (!set.HasValue(PARM_COMID)) set.AddValue(PARM_COMID, CPropVariant(coms.q2));
  }
  AcDbObjectIdArray made;
  GetGjWallOp()->CreateCom(coms.q1, sets, made);
  AcDbObjectIdArray zxs;
  ASSERT_EQ(SelAllZx(zxs), 1);
  // Counted by end point, so a new wall laid over the first would show as 2.
  int along = 0, apart = 0;
  for (const AcDbObjectId& zx : zxs) {
    if (HasEnd(zx, 0, 0)) ++along;
    if (HasEnd(zx, 0, 5000)) ++apart;
  }
  EXPECT_EQ(along, 1) << "one wall along the first set";
  EXPECT_EQ(apart, 1);
  int comId = -1;
  EXPECT_TRUE(CWallData(a.zx).GetComId(comId) && comId == coms.q1);
  double start = 0, end = 0;
  // Starts at 1 so that the 0 expected for a wall with its own tops has to come from the call.
  int follow = 1;
  EXPECT_TRUE(WallFun::GetDingBg(a.zx, start, end, follow) && start == 3200 && end == 3600 && follow == 0);
  AcDbObjectId bx;
  // Read from the record again, since the redraw may have replaced the edge line known from
  // before.
  ASSERT_TRUE(CWallData(a.zx).GetBxId1(bx));
  AcDbObjectPointer<AcDbEntity> line(bx, AcDb::kForRead);
  ASSERT_EQ(line.openStatus(), Acad::eOk);
  EXPECT_EQ(line->layer(), wallfix::LayerOf(305) + WallKeys::EdgeLayerSuffix) << "drawn again as its new type";
}

// A free wall's outer edge line stays outer through a redraw of it alone.
TEST_F(WallOpsDrawTest, AFreeWallKeepsItsOuterEdgeLineThroughARedraw)
{
  const AcDbObjectId zx = Line(0, 0, 6000, 0);
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({zx}, coms.q1), 1);
  }
  CBxData outer;
  ASSERT_EQ(outer.GetDataFrom(Slot(zx, 1)), 1);
  outer.m_nWbx = 1;
  ASSERT_EQ(outer.SetDataTo(Slot(zx, 1)), 1);
  {
    CDrawWall engine;
    ASSERT_EQ(engine.Redraw({zx}), 1);
  }
  // Asked of the slots after the redraw: the mark must be on the same side and must not have
  // spread to the other.
  EXPECT_EQ(WallFun::IsWbx(Slot(zx, 1)), 1);
  EXPECT_EQ(WallFun::IsWbx(Slot(zx, 2)), 0);
  EXPECT_EQ(GetGjWallOp()->UpDateFromDb(zx, 3), 1);
  EXPECT_EQ(WallFun::IsWbx(Slot(zx, 1)), 1);
}

TEST_F(WallOpsDrawTest, TheLeftWidthDialogGivesTheCentreLineOffset)
{
  // Without a dialog the offset is 120, so one left over from elsewhere has to go first.
  DestroyDlgWall();
  double offset = 0;
  ASSERT_EQ(GetZxOffsetOfLeftWidth(offset), 1);
  EXPECT_DOUBLE_EQ(offset, 120);
  ASSERT_EQ(ShowDlgWall(0), 1);
  CDlgWall* dlg = GetDlgWall();
  ASSERT_NE(dlg, nullptr);
  // A typed left width is taken from half the wall width: 120 - 60 = 60 and 120 - 120 = 0. Text
  // that is no number gives 120, as without a dialog; it follows a case giving 0, so a stale value
  // would show.
  const struct {
    const char* text;
    bool typed;
    double offset;
  } cases[] = {{"居中", false, 0}, {"靠左", false, 120}, {"靠右", false, -120},
               {"60", true, 60},   {"120", true, 0},     {"abc", true, 120}};
  for (const auto& c : cases) {
    if (c.typed) {
      // Clearing the selection also empties the edit field, so it has to come before the text is
      // set.
      dlg->m_cbLeftWidth.SetCurSel(-1);
      dlg->m_cbLeftWidth.SetWindowText(c.text);
    } else {
      ASSERT_GE(dlg->m_cbLeftWidth.SelectString(-1, c.text), 0) << c.text;
    }
    ASSERT_EQ(GetZxOffsetOfLeftWidth(offset), 1);
    EXPECT_DOUBLE_EQ(offset, c.offset) << c.text;
  }
  EXPECT_EQ(ShowDlgWallIfExists(1), 1);
  EXPECT_EQ(DestroyDlgWall(), 1);
  // Once destroyed, the dialog is not made anew by this call.
  EXPECT_EQ(ShowDlgWallIfExists(1), 0);
}

TEST_F(WallOpsDrawTest, AClosedDocumentDropsItsRememberedDistances)
{
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  DocDataManager().docData(doc).m_dMoveDist = 250;
  EXPECT_TRUE(DocDataManager().hasData(doc));
  EXPECT_EQ(acDocManager->closeDocument(doc), Acad::eOk);
  EXPECT_FALSE(DocDataManager().hasData(doc));
  // Opening and closing a document can change the working database, so the fixture's own is set
  // again.
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
}

}  // namespace
