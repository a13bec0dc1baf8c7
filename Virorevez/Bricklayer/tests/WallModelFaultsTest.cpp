// Faults of the wall model caught at their source: what an operation object
// hands back, and the edge cases that would leave wrong data behind.
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallOps.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "DrawingStore/CDataOP.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbText.h"
#include "WallFixture.h"

namespace {

using wallfix::WallTest;

class WallModelFaultsTest : public WallTest {};

// The wall operation's outline holds the four points of its wall, also when
// the caller's arrays held an earlier outline.
TEST_F(WallModelFaultsTest, TheWallOperationsOutlineReplacesTheArrays)
{
  const AcDbObjectId a = CentreLine(coms.q1, 0, 0, 1000, 0);
  const AcDbObjectId b = CentreLine(coms.q1, 0, 5000, 1000, 5000);
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  ASSERT_EQ(GetWallOp()->GetBoundary(a, pts, bulges), 1);
  ASSERT_EQ(GetWallOp()->GetBoundary(b, pts, bulges), 1);
  ASSERT_EQ(pts.size(), 4u);
  ASSERT_EQ(bulges.size(), 4u);
  for (const AcGePoint3d& p : pts) EXPECT_GT(p.y, 4000) << p.x;
}

// Wall data written through a line of a wall whose centre line is not named
// (its association record holds no owner) goes nowhere: the line does not
// become a centre line.
TEST_F(WallModelFaultsTest, WallDataIsNotWrittenOntoALineOfNoWall)
{
  const AcDbObjectId orphan = Line(0, 120, 1000, 120);
  {
    QNData_Im::CDataOP ass("AssOfWallOfGjModel", db.get());
    ass.SetInt(1, 0);
    ASSERT_EQ(ass.SetDataToObj(orphan), 0);
  }
  ASSERT_EQ(WallFun::IsBx(orphan), 1);
  CWallData data;
  EXPECT_EQ(data.ReadFromEnt(orphan), 0);
  data.SetComId(coms.q1);
  EXPECT_EQ(data.SetDataTo(orphan), 0);
  EXPECT_EQ(WallFun::IsZx(orphan), 0);

  // A plain line takes the record: that is how a line becomes a centre line.
  const AcDbObjectId plain = Line(0, 1000, 1000, 1000);
  EXPECT_EQ(data.SetDataTo(plain), 1);
  EXPECT_EQ(WallFun::IsZx(plain), 1);
}

// Walls redrawn together in separate groups: a centre line that the break of
// an earlier group took apart (its pieces were drawn with that group) does
// not stop the pass, and the groups after it are drawn.
TEST_F(WallModelFaultsTest, AGroupWhoseCentreLineAnEarlierGroupBrokeDoesNotStopThePass)
{
  const AcDbObjectId across = CentreLine(coms.q1, 0, 0, 6000, 0);
  const AcDbObjectId through = CentreLine(coms.q1, 3000, -1000, 3000, 4000);
  const AcDbObjectId apart = CentreLine(coms.q1, 20000, 0, 26000, 0);
  CDrawWall engine;
  EXPECT_EQ(engine.Redraw({across, through, apart}), 1) << TakeOut();
  EXPECT_TRUE(through.isErased());  // broken where the first wall crosses it
  EXPECT_FALSE(Slot(apart, 1).isNull());
  EXPECT_FALSE(Slot(apart, 2).isNull());
}

// A wall drawn along part of an existing one of its component: the existing
// centre line is cut where the new one ends on it, the piece they share is
// kept once, and one wall with its edge lines remains, not two overlapping
// walls of which one has no edge lines.
TEST_F(WallModelFaultsTest, AWallDrawnAlongAnExistingOneOverlapsNothing)
{
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({Line(0, 0, 6000, 0)}, coms.q1), 1);
  }
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({Line(4000, 0, 9000, 0)}, coms.q1), 1);
  }
  AcDbObjectIdArray zxs;
  ASSERT_EQ(SelAllZx(zxs), 1);
  double length = 0;
  for (const AcDbObjectId& zx : zxs) {
    EXPECT_FALSE(Slot(zx, 1).isNull());
    EXPECT_FALSE(Slot(zx, 2).isNull());
    double len = 0;
    ASSERT_EQ(QnFun::geo::GetLenth(zx, len), 1);
    length += len;
  }
  EXPECT_NEAR(length, 9000, 1e-6);  // the shared 2000 counted once
}

// Several walls erased at once are all erased, with their lines and names.
TEST_F(WallModelFaultsTest, ErasingSeveralWallsErasesEveryOne)
{
  const wallfix::Wall a = DrawWall(coms.q1, 0, 0, 6000, 0), b = DrawWall(coms.q1, 0, 5000, 6000, 5000);
  CDrawWall engine;
  EXPECT_EQ(engine.RedrawAfterErase({a.zx, b.zx}), 1);
  for (const wallfix::Wall& w : {a, b})
    for (const AcDbObjectId& id : {w.zx, w.bx1, w.bx2, w.bx3, w.bx4, w.text}) EXPECT_TRUE(id.isErased());
}

// Walls moved by a displacement with height stay in the plan: the centre
// line and the lines drawn again from it keep z 0, moved by the plan part.
TEST_F(WallModelFaultsTest, WallsMovedWithAHeightStayInThePlan)
{
  const AcDbObjectIdArray l = {Line(0, 0, 6000, 0), Line(6000, 0, 6000, 4000)};
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet(l, coms.q1), 1) << TakeOut();
  }
  CDrawWall engine;
  // The arm named by its edge line and its centre line: moved once.
  ASSERT_EQ(engine.MoveWalls({Slot(l[1], 1), l[1]}, AcGeVector3d(300, 0, 700)), 1) << TakeOut();
  AcGePoint3d s, e;
  ASSERT_EQ(QnFun::geo::GetEndPt(l[1], s, e), 1);
  EXPECT_NEAR(s.x, 6300, 1e-9);
  EXPECT_NEAR(e.x, 6300, 1e-9);
  for (int type = 0; type <= 4; ++type) {
    const AcDbObjectId id = type == 0 ? l[1] : Slot(l[1], type);
    ASSERT_EQ(QnFun::geo::GetEndPt(id, s, e), 1) << type;
    EXPECT_NEAR(s.z, 0, 1e-9) << type;
    EXPECT_NEAR(e.z, 0, 1e-9) << type;
  }
  AcDbObjectPointer<AcDbText> text(Slot(l[1], 5), AcDb::kForRead);
  ASSERT_EQ(text.openStatus(), Acad::eOk);
  EXPECT_NEAR(text->position().z, 0, 1e-9);
}

// An arc wall of radius 100 and width 240 ending where a straight wall
// starts: the arc has no inner edge line, so the corner on that side cannot
// be made. The straight wall still gets both its edge lines and the corner
// is named.
TEST_F(WallModelFaultsTest, ACornerWhoseEdgeLineCannotBeMadeIsNamedAndTheOtherWallKeepsItsOwn)
{
  const AcDbObjectId arc = Append(new AcDbArc(AcGePoint3d(0, 0, 0), 100, 0, 1.5));
  const AcDbObjectId line = Line(100, 0, 100, -3000);
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({arc, line}, coms.q1), 1);
  }
  EXPECT_FALSE(Slot(line, 1).isNull());
  EXPECT_FALSE(Slot(line, 2).isNull());
  EXPECT_NE(TakeOut().find("100.000,0.000"), std::string::npos);
}

// A wall without a component (drawn at a width of its own) gets no name
// text: the current component's name would label it as that component.
TEST_F(WallModelFaultsTest, AWallWithoutAComponentIsNotNamedAfterTheCurrentOne)
{
  const AcDbObjectId zx = CentreLine(-1, 0, 0, 6000, 0);
  ASSERT_EQ(CZxData::SetOwnWidth(zx, 240), 1);
  CDrawWall engine;
  engine.Redraw({zx});
  EXPECT_TRUE(Slot(zx, 5).isNull());
  EXPECT_NE(TakeOut().find("构件名称"), std::string::npos);
}

// A wall whose centre line a redraw finds without length is erased with its
// lines and name text: none stays behind owned by an erased centre line.
TEST_F(WallModelFaultsTest, AWallRedrawnWithoutLengthTakesItsLinesWithIt)
{
  const wallfix::Wall w = DrawWall(coms.q1, 0, 0, 6000, 0);
  ASSERT_EQ(QnFun::ent::ModLine(w.zx, AcGePoint3d(6000, 0, 0), AcGePoint3d(0, 0, 0)), 1);
  CDrawWall engine;
  engine.Redraw({w.zx});
  for (const AcDbObjectId& id : {w.zx, w.bx1, w.bx2, w.bx3, w.bx4, w.text}) EXPECT_TRUE(id.isErased());
}

}  // namespace
