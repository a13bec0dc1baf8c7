// The per-floor component register built from a drawing: plan boxes,
// overlap relations and rebuilds.
#include <gtest/gtest.h>

#include <algorithm>

#include "DrawingStore/QNDWG_GJInfo.h"
#include "Host/AcDbPolyline.h"
#include "OpsFixture.h"
#include "PartOps/CQNDWG_GJInfo_Control.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"

namespace {

// Drawn rectangles go into a fresh project's drawing, the manager builds a floor of records from
// that drawing, and the tests check which records exist, their boxes and their overlap relations.
// SetUp gives the manager singleton a new control before a test starts, and TearDown releases the
// manager before the base fixture. Record, Related and RecordCount read the manager's current
// floor, so a test has to call NotifyActiveCurDataBase after drawing and before relying on them.
class RegisterControlTest : public OpsTest {
 protected:
  void SetUp() override {
    OpsTest::SetUp();
    OpenFreshProject();
    manager = CQNDWG_GJInfoManager::Instance();
    manager->SetGJInfo_Control(new CQNDWG_GJInfo_Control);
  }
  void TearDown() override {
    CQNDWG_GJInfoManager::Release();
    OpsTest::TearDown();
  }

  // The corners run anticlockwise from (x0, y0). The component id is written before Append, while
  // the entity is still held by pointer; afterwards the tests use only the returned id.
  AcDbObjectId Rect(int comId, double x0, double y0, double x1, double y1) {
    auto* ent = new QnAcDbFloor;
    const AcGePoint2d c[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned i = 0; i < 4; ++i) ent->addVertexAt(i, c[i]);
    // Closing the polyline supplies the fourth edge, so the first corner is not repeated as a
    // fifth vertex.
    ent->setClosed(true);
    CustomEntPubFun::SetComId(ent, comId);
    return Append(ent);
  }

  // Null means either that there is no current floor or that the floor holds no record of the id.
  CQNDWGData_GJInfo* Record(const AcDbObjectId& id) {
    CQNDWGData_GJInfo* r = nullptr;
    CQNDWGData_FloorInfo* floor = manager->GetCurFloor();
    return floor && floor->FindData_GJInfo(id, r) ? r : nullptr;
  }
  // An entity without a record gives an empty list, just as one without relations does, so a test
  // that expects no relations must also check that the record exists.
  std::vector<AcDbHandle> Related(const AcDbObjectId& id) {
    std::vector<CQNDWGData_GJInfo*> related;
    std::vector<AcDbHandle> handles;
    if (CQNDWGData_GJInfo* r = Record(id)) r->GetRelationGjInfoArr(related);
    for (CQNDWGData_GJInfo* r : related) handles.push_back(r->GetHandle());
    return handles;
  }
  size_t RecordCount() {
    std::vector<CQNDWGData_GJInfo*> all;
    if (CQNDWGData_FloorInfo* floor = manager->GetCurFloor()) floor->GetData_AllGJInfo(all);
    return all.size();
  }

  CQNDWG_GJInfoManager* manager = nullptr;
};

TEST_F(RegisterControlTest, RecordsHoldRealBoxesAndRelateOnlyOverlaps) {
  const int comId = NewComponent(804, "SS1");
  const AcDbObjectId a = Rect(comId, 0, 0, 1000, 1000);
  const AcDbObjectId b = Rect(comId, 600, 0, 2000, 1000);     // overlaps a
  const AcDbObjectId far = Rect(comId, 5000, 0, 6000, 1000);  // meets nothing
  const AcDbObjectId none = Rect(-1, 0, 0, 1000, 1000);       // no component id
  // This rectangle carries an id, but the project has no component 99999 from which a type could
  // be read.
  const AcDbObjectId unknown = Rect(99999, 0, 0, 1000, 1000); // no type in the project
  ASSERT_EQ(manager->NotifyActiveCurDataBase(db.get(), "/floors/F1.dwg", 0), 1);

  // Five rectangles are drawn; the two without a usable component are left out.
  EXPECT_EQ(RecordCount(), 3u);
  EXPECT_EQ(Record(none), nullptr);
  EXPECT_EQ(Record(unknown), nullptr);
  ASSERT_NE(Record(far), nullptr);
  AcGePoint3d lo, hi;
  Record(far)->GetMin_MaxPt(lo, hi);
  EXPECT_EQ(lo, AcGePoint3d(5000, 0, 0));
  EXPECT_EQ(hi, AcGePoint3d(6000, 1000, 0));
  EXPECT_EQ(Record(far)->GetComType(), 804);
  EXPECT_EQ(Record(far)->GetComID(), comId);

  // Boxes a and b share x from 600 to 1000, so each names the other. Comparing whole lists also
  // rules out a relation to itself, to far, or a repeated one.
  EXPECT_EQ(Related(a), std::vector<AcDbHandle>{b.handle()});
  EXPECT_EQ(Related(b), std::vector<AcDbHandle>{a.handle()});
  EXPECT_TRUE(Related(far).empty());
  // A refresh adds nothing new and repeats nothing.
  EXPECT_EQ(manager->ReFreshFloor_RelationGJ(manager->GetCurFloor()), 1);
  EXPECT_EQ(Related(a), std::vector<AcDbHandle>{b.handle()});
}

TEST_F(RegisterControlTest, RebuildFlagKeepsOrReplacesTheFloor) {
  const int comId = NewComponent(804, "SS1");
  Rect(comId, 0, 0, 1000, 1000);
  ASSERT_EQ(manager->NotifyActiveCurDataBase(db.get(), "/floors/F1.dwg", 0), 1);
  const AcDbObjectId later = Rect(comId, 500, 500, 800, 800);
  // With flag 0 a floor already built for this path is kept: the call succeeds, yet the rectangle
  // drawn since then gets no record.
  EXPECT_EQ(manager->NotifyActiveCurDataBase(db.get(), "/floors/F1.dwg", 0), 1);
  EXPECT_EQ(RecordCount(), 1u);
  EXPECT_EQ(Record(later), nullptr);
  EXPECT_EQ(manager->NotifyActiveCurDataBase(db.get(), "/floors/F1.dwg", 1), 1);
  EXPECT_EQ(RecordCount(), 2u);
  EXPECT_NE(Record(later), nullptr);
  // The rebuild replaced the floor of the same path instead of adding a second one.
  EXPECT_EQ(manager->GetQNDWG_GJData()->Floors().size(), 1u);
  // No drawing: the floor stays as it was.
  CQNDWG_GJInfo_Control control;
  // This second control works on the manager's own data, so damage done by the failing call would
  // show in RecordCount.
  control.SetQNDWG_GJData(manager->GetQNDWG_GJData());
  EXPECT_EQ(control.InitFloorData(nullptr, manager->GetCurFloor()->GetDWGFileName()), 0);
  EXPECT_EQ(RecordCount(), 2u);
}

TEST_F(RegisterControlTest, ThreeDRelationsKeepTheTypesShownWithTheType) {
  // Framing and secondary beams are shown with each other; a slab is not.
  const AcDbObjectId frame = Rect(NewComponent(101, "KJL1"), 0, 0, 1000, 1000);
  const AcDbObjectId second = Rect(NewComponent(102, "CL1"), 600, 0, 2000, 1000);
  Rect(NewComponent(804, "SS1"), 500, 500, 700, 700);
  ASSERT_EQ(manager->NotifyActiveCurDataBase(db.get(), "/floors/F1.dwg", 0), 1);
  // The plain overlap relations hold both the secondary beam and the slab; the 3D query below
  // narrows these two to one.
  ASSERT_EQ(Related(frame).size(), 2u);
  CQNDWG_GJInfo_Control control;
  control.SetQNDWG_GJData(manager->GetQNDWG_GJData());
  CQNDWGData_FloorInfo* floor = manager->GetCurFloor();

  std::vector<CQNDWGData_GJInfo*> records;
  EXPECT_EQ(control.GetRelationHandles_3DShow(floor, 101, frame.handle(), records), 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->GetHandle(), second.handle());
  EXPECT_EQ(control.ClearRelation_3DShow(floor, 101, frame), 1);
  EXPECT_EQ(Related(frame).size(), 2u);  // changes no record

  struct Case {
    const char* what;
    CQNDWGData_FloorInfo* floor;
    int type;
    AcDbObjectId id;
    // Both the query and the clearing call must return this value.
    int result;
  } cases[] = {
      {"a type not shown with others", floor, -5, frame, 1},
      {"no record of the handle", floor, 101, second, 0},
      {"no group of the type", floor, 103, frame, 0},
      {"no floor", nullptr, 101, frame, 0},
  };
  // Emptying the list before each case proves that the query added nothing. In the first case it
  // returns 1 with an empty list, so success does not mean that something was found. In the
  // second, the handle belongs to a record of type 102, not 101.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    records.clear();
    EXPECT_EQ(control.GetRelationHandles_3DShow(c.floor, c.type, c.id.handle(), records), c.result);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(control.ClearRelation_3DShow(c.floor, c.type, c.id), c.result);
  }
}

}  // namespace
