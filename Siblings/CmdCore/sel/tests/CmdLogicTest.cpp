/*
 * Tests the CCmdLogic calls that filter object ids and rewrite the relation lists kept on
 * entities. Each test builds its entities through the fixture, makes one kind of call and compares
 * what is stored afterwards. The helpers read and write a list together with its flag, so a test
 * can plant an old list and see whether it was replaced or left alone.
 */
#include <memory>

#include "CadGlue/QnFun.h"
#include "CmdCore/CCmdLogic.h"
#include "Host/AcDbObject.h"
#include "OpsFixture.h"
#include "PartOps/CGjRelativeInfo.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"

namespace {

class CmdLogicTest : public OpsTest {
 protected:
  // The list and flag kept on the entity.
  AcDbObjectIdArray RelativesOf(AcDbObjectId id, int& flag) {
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    AcDbObjectIdArray ids;
    // Preset to a value no case expects, so a read that leaves the flag unset cannot pass for a
    // stored 0.
    flag = -99;
    // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(CustomEntPubFun::GetRelative(ent.object(), ids, flag), 1);
    return ids;
  }
  void SetRelatives(AcDbObjectId id, const AcDbObjectIdArray& ids, int flag) {
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    ASSERT_EQ(CustomEntPubFun::SetRelative(ent.object(), ids, flag), 1);
  }
};

}  // namespace

TEST_F(CmdLogicTest, InvalidIdsAreDroppedInOrder) {
  const AcDbObjectId a = AddLine(0), b = AddLine(10), gone = AddLine(20);
  ASSERT_EQ(QnFun::ent::Erase(gone, true), 1);
  AcDbObjectId stale;
  {
    // An id of a database that is gone.
    AcDbDatabase other;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, other.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    ms->appendAcDbEntity(stale, line);
    line->close();
    ms->close();
  }
  const AcDbObjectId z = AddLine(30);
  AcDbObjectIdArray valid{z};
  // Results are appended: z stays in front, the null, erased and stale ids drop out, and the
  // repeated a is kept, giving z, a, b, a.
  EXPECT_EQ(CCmdLogic::DeleteObjInValid({a, AcDbObjectId(), gone, b, stale, a}, valid), 1);
  EXPECT_EQ(valid, (AcDbObjectIdArray{z, a, b, a}));
}

TEST_F(CmdLogicTest, AttachRelationsAreRewrittenOnTheGivenComponents) {
  AcDbObjectId d1 = Append(new CQnDbDoor()), d2 = Append(new CQnDbDoor());
  AcDbObjectId d3 = Append(new CQnDbDoor()), other = Append(new CQnDbDoor());
  SetRelatives(d3, {d1}, 0);
  SetRelatives(other, {d1}, 0);
  CGjRelativeInfo info;
  info.AddRelative(d1, {d2, d3});
  info.AddRelative(d2, {d1});
  info.AddRelative(other, {d2});  // not among the given components
  const std::vector<int> comIds{102, 103, 104}, comTypes{601, 601, 602};

  // Lists that are not parallel change nothing.
  EXPECT_EQ(CCmdLogic::UpdateAttachRelation(comIds, {601, 601}, {d1, d2, d3}, info), 0);
  EXPECT_EQ(CCmdLogic::UpdateAttachRelation({102}, comTypes, {d1, d2, d3}, info), 0);
  int flag = 0;
  // The info holds neighbours for d1, so an empty list here shows that neither rejected call wrote
  // them.
  EXPECT_TRUE(RelativesOf(d1, flag).empty());

  EXPECT_EQ(CCmdLogic::UpdateAttachRelation(comIds, comTypes, {d1, d2, d3}, info), 1);
  SaveAndReopen({&d1, &d2, &d3, &other});
  struct Case {
    AcDbObjectId id;
    AcDbObjectIdArray relatives;
    int flag;
  } cases[] = {
      {d1, {d2, d3}, CCmdLogic::kRelationMode},
      {d2, {d1}, CCmdLogic::kRelationMode},
      {d3, {}, CCmdLogic::kRelationMode},  // no neighbours now: its old list goes
      {other, {d1}, 0},                    // untouched
  };
  // The table is built after the reopen, so it holds the ids as SaveAndReopen left them.
  for (const Case& c : cases) {
    EXPECT_EQ(RelativesOf(c.id, flag), c.relatives);
    EXPECT_EQ(flag, c.flag);
  }
}

TEST_F(CmdLogicTest, RelationsOfTheGivenComponentsFollowTheirPlanExtents) {
  // Three walls in a row: the first two meet end to end, the third stands apart.
  auto wall = [this](double x0, double x1) {
    auto* w = new CQnDbWall();
    EXPECT_EQ(w->SetCenterLine(AcGePoint3d(x0, 0, 0), AcGePoint3d(x1, 0, 0), 0.0, 200, 100), 1);
    return Append(w);
  };
  const AcDbObjectId w1 = wall(0, 1000), w2 = wall(1000, 2000), w3 = wall(5000, 6000);
  const AcDbObjectId line = AddLine(500);
  SetRelatives(w3, {w1}, 0);
  // Spans 5500 to 7000 and so overlaps w3 (5000 to 6000) by 500.
  const AcDbObjectId untouched = wall(5500, 7000);
  SetRelatives(untouched, {w1}, 0);

  // Four ids go in but 3 comes back, as the line is not counted. An entity outside the list can
  // still be recorded as a neighbour: w3 gains untouched, whose own list stays as it was.
  EXPECT_EQ(CCmdLogic::UpdateRelation({w1, line, w2, w3}), 3);
  struct Case {
    AcDbObjectId id;
    AcDbObjectIdArray relatives;
    int flag;
  } cases[] = {
      {w1, {w2}, CCmdLogic::kRelationMode},
      {w2, {w1}, CCmdLogic::kRelationMode},
      {w3, {untouched}, CCmdLogic::kRelationMode},
      {untouched, {w1}, 0},  // not given
  };
  int flag = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(RelativesOf(c.id, flag), c.relatives);
    EXPECT_EQ(flag, c.flag);
  }
  EXPECT_EQ(CCmdLogic::UpdateRelation({}), 0);
}
