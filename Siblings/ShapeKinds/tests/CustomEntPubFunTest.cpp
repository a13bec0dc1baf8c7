// Functions on any component entity, and the 3D display switch.
#include "Host/AcDbLine.h"
#include "ShapeFixture.h"

using namespace shapetest;

// The plain line stands for any entity that is no component. The functions answer it with 0, or
// with -1 where an id is asked for, and do not fail.
TEST_F(ShapeTest, FunctionsAnswerForComponentsOnly) {
  auto* door = new CQnDbDoor();
  AcDbObjectId doorId = Append(door);
  AcDbObjectId lineId = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  auto* tcq = new QnAcDbTcq();
  AcDbObjectId tcqId = Append(tcq);

  // Stays open for write until the test ends, which matters for the later calls that take lineId.
  Opened<AcDbEntity> line(lineId, AcDb::kForWrite);
  EXPECT_EQ(CustomEntPubFun::IsQnGj(line.p), 0);
  EXPECT_EQ(CustomEntPubFun::GetComId(line.p), -1);
  EXPECT_EQ(CustomEntPubFun::SetComName(line.p, "x"), 0);
  EXPECT_EQ(CustomEntPubFun::IsFreedonDraw(lineId), 0);
  int type = 0;
  EXPECT_EQ(CustomEntPubFun::GetComtype(line.p, type), 0);

  {
    Opened<AcDbEntity> d(doorId, AcDb::kForWrite);
    EXPECT_EQ(CustomEntPubFun::IsQnGj(d.p), 1);
    EXPECT_EQ(CustomEntPubFun::SetComName(d.p, "M-1"), 1);
    // An empty name is refused, but an empty size is accepted just below and clears the old one.
    // The two setters differ on purpose in this test.
    EXPECT_EQ(CustomEntPubFun::SetComName(d.p, ""), 0);
    EXPECT_EQ(CustomEntPubFun::SetSizeInfo(d.p, "900*2100"), 1);
    EXPECT_EQ(CustomEntPubFun::SetSizeInfo(d.p, ""), 1);  // clears
    // Starts as a visible mark, so the empty result proves that the getter wrote to it.
    std::string size = "?";
    EXPECT_EQ(CustomEntPubFun::GetSizeInfo(d.p, size), 1);
    EXPECT_EQ(size, "");
    EXPECT_EQ(CustomEntPubFun::SetFreedomDraw(d.p, 1), 1);
    EXPECT_EQ(CustomEntPubFun::SetRelative(d.p, {tcqId, lineId}, 3), 1);
    EXPECT_EQ(CustomEntPubFun::GetComtype(d.p, type), 1);
    EXPECT_EQ(type, 601);
  }
  // This function takes an id, so it is called after the block that held the door open for write
  // has ended.
  EXPECT_EQ(CustomEntPubFun::IsFreedonDraw(doorId), 1);

  AcDbObjectIdArray found;
  // The sample only supplies the class to look for and is never added to the drawing. The door is
  // found because CQnDbDoor is a kind of CQnDbDWH.
  CQnDbDWH sample;
  EXPECT_EQ(CustomEntPubFun::SelAllCEnt(&sample, found), 1);
  EXPECT_EQ(found, AcDbObjectIdArray{doorId});
  QnAcDbLineTypeEntBase lineSample;
  EXPECT_EQ(CustomEntPubFun::SelAllCEnt(&lineSample, found), 1);
  // The search adds to the array it is given: the door from the first call is still there, ahead
  // of the new match. Callers that want only new matches must pass an empty array.
  EXPECT_EQ(found, (AcDbObjectIdArray{doorId, tcqId}));
  CQnDbBan slab;
  AcDbObjectIdArray none;
  EXPECT_EQ(CustomEntPubFun::SelAllCEnt(&slab, none), 0);

  // 3D display: on per entity, all back to plan; dropping 3D data marks the
  // entity modified.
  EXPECT_EQ(CEnt3DEdit::Set3DShow(doorId, 1), 1);
  EXPECT_EQ(CEnt3DEdit::Set3DShow(tcqId, 1), 1);
  EXPECT_EQ(CEnt3DEdit::Set3DShow(lineId, 1), 0);  // open elsewhere, and no component
  EXPECT_EQ(CEnt3DEdit::Is3DShow(doorId), 1);
  EXPECT_EQ(CEnt3DEdit::Plane3D(), 1);
  EXPECT_EQ(CEnt3DEdit::Is3DShow(doorId), 0);
  EXPECT_EQ(CEnt3DEdit::Is3DShow(tcqId), 0);
  // Opened only now, since the calls above reach this entity by id and open it themselves.
  Opened<AcDbEntity> t(tcqId, AcDb::kForWrite);
  EXPECT_EQ(CustomEntPubFun::Remove3D(t.p), 1);
  EXPECT_EQ(CustomEntPubFun::IsModified(t.p), 1);
}

TEST_F(ShapeTest, FloorAndRegionDisplayShowOnlyTheGivenComponentsIn3D) {
  const AcDbObjectId a = Append(new CQnDbDoor()), b = Append(new CQnDbDoor()), c = Append(new QnAcDbTcq());
  const AcDbObjectId line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  using Show = int (*)(const AcDbObjectIdArray&);
  // Both functions must behave alike. The empty call at the end of the first round switches
  // everything off, so the second starts from the same state.
  for (Show show : {&CEnt3DEdit::Show3DFloor, &CEnt3DEdit::Show3DArea}) {
    ASSERT_EQ(CEnt3DEdit::Set3DShow(c, 1), 1);  // left from an earlier display
    // The result counts the components shown, not the ids given: three ids with one plain line
    // among them give 2. Component c is not in the list and is switched off.
    EXPECT_EQ(show({a, line, b}), 2);           // the line is no component
    EXPECT_EQ(CEnt3DEdit::Is3DShow(a), 1);
    EXPECT_EQ(CEnt3DEdit::Is3DShow(b), 1);
    EXPECT_EQ(CEnt3DEdit::Is3DShow(c), 0);
    // An empty list is valid: it shows nothing and turns off what the previous call had shown.
    EXPECT_EQ(show({}), 0);
    EXPECT_EQ(CEnt3DEdit::Is3DShow(a), 0);
  }
}

// The remark is set on a derived class but read through CQnDbSteelBar, so it has to be filed at
// that level.
TEST_F(ShapeTest, RebarKeepsItsRemark) {
  auto* bar = new CQnDbBanJin();
  EXPECT_EQ(bar->SetDesc("板底筋 C10@150"), 1);
  Append(bar);
  std::vector<AcDbObjectId> ids = SaveAndReopen();
  ASSERT_EQ(ids.size(), 1u);
  Opened<CQnDbSteelBar> e(ids[0], AcDb::kForRead);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->GetDesc(), "板底筋 C10@150");
}

TEST_F(ShapeTest, TrimableBandAndHostFlags) {
  auto* wall = new CQnDbWall();
  // With width 300 and left width 100, 200 remains for the right side. The line runs along x, so
  // the band reaches from y = -200 to y = 100.
  ASSERT_EQ(wall->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 0.0, 300, 100), 1);
  EXPECT_EQ(wall->SetXQiang(1), 1);
  auto* beam = new CQnDbLiang();
  EXPECT_EQ(beam->SetHostEnt(1), 1);
  auto* hole = new CQnDbBD();
  EXPECT_EQ(hole->SetHostEnt(1), 1);
  Append(wall);
  Append(beam);
  Append(hole);
  std::vector<AcDbObjectId> ids = SaveAndReopen();
  ASSERT_EQ(ids.size(), 3u);
  Opened<CQnDbWall> w(ids[0], AcDb::kForRead);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->IsXQiang(), 1);
  AcDbPolyline rect;
  ASSERT_EQ(w->GetBoundRect(rect), 1);
  ASSERT_EQ(rect.numVerts(), 4u);
  // Corner 0 is the start on the right side and corner 2 the end on the left, so these two
  // opposite corners give the full width.
  AcGePoint2d p0, p2;
  rect.getPointAt(0, p0);
  rect.getPointAt(2, p2);
  EXPECT_DOUBLE_EQ(p0.y, -200);  // right of the centre line
  EXPECT_DOUBLE_EQ(p2.y, 100);
  EXPECT_DOUBLE_EQ(w->GetWidth(), 300);
  Opened<CQnDbLiang> b(ids[1], AcDb::kForRead);
  EXPECT_EQ(b->GetHostEnt(), 1);
  Opened<CQnDbBD> h(ids[2], AcDb::kForRead);
  EXPECT_EQ(h->GetHostEnt(), 1);
}

// Lock, 3D display and 3D-modified state set through each family's own
// members and the module's functions, kept in the drawing file.
TEST_F(ShapeTest, LockAnd3DStateReopen) {
  // One entity from each way of holding the state: derived from a polyline, from CQnDbEntBase, and
  // directly from QnAcDbComEnt.
  auto* tcq = new QnAcDbTcq();
  auto* zz = new CQnDbLiangZZ();
  auto* slab = new CQnDbBan();
  EXPECT_EQ(tcq->SetLocked(1), 1);
  EXPECT_EQ(zz->SetLocked(1), 1);
  EXPECT_EQ(CustomEntPubFun::SetLocked(slab, 1), 1);
  EXPECT_EQ(CustomEntPubFun::SetModified(tcq, 1), 1);
  // A braced list is evaluated from left to right, so the entities are appended in this order and
  // ids[0] to ids[2] match the expected rows.
  const AcDbObjectId ids[] = {Append(tcq), Append(zz), Append(slab)};
  EXPECT_EQ(CEnt3DEdit::Set3DShow(ids[0], 1), 1);
  EXPECT_EQ(CEnt3DEdit::Set3DShow(ids[1], 1), 1);
  {
    // Dropping the 3D data: display off, marked modified.
    Opened<AcDbEntity> s(ids[2], AcDb::kForWrite);
    // The function opens the entity by id itself and cannot while s holds it. The slab's 3D
    // display therefore stays at 0.
    EXPECT_EQ(CEnt3DEdit::Set3DShow(ids[2], 1), 0);  // open here already
    EXPECT_EQ(CustomEntPubFun::Remove3D(s.p), 1);
  }
  // The three rows differ so that mixed-up flags are noticed. The first is modified through
  // SetModified, the slab through Remove3D, and the beam attachment not at all.
  const struct {
    const char* what;
    int locked, show3D, modified;
  } expected[] = {{"polyline entity", 1, 1, 1}, {"beam attachment", 1, 1, 0}, {"slab", 1, 0, 1}};
  std::vector<AcDbObjectId> back = SaveAndReopen();
  ASSERT_EQ(back.size(), 3u);
  for (std::size_t i = 0; i < back.size(); ++i) {
    Opened<AcDbEntity> e(back[i], AcDb::kForRead);
    ASSERT_TRUE(e) << expected[i].what;
    EXPECT_EQ(CustomEntPubFun::IsLocked(e.p), expected[i].locked) << expected[i].what;
    EXPECT_EQ(CustomEntPubFun::IsModified(e.p), expected[i].modified) << expected[i].what;
    EXPECT_EQ(QnComEntity::Of(e.p)->ComData().show3D, expected[i].show3D) << expected[i].what;
  }
  Opened<CQnDbLiangZZ> z(back[1], AcDb::kForRead);
  EXPECT_EQ(z->IsLocked(), 1);
  Opened<QnAcDbTcq> t(back[0], AcDb::kForRead);
  EXPECT_EQ(t->IsLocked(), 1);
  EXPECT_EQ(t->Is3DModified(), 1);
}
