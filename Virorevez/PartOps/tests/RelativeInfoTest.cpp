// Relative-component records: the lists kept per component and their
// hand-over to the component entities.
#include <memory>

#include "CadGlue/QnFun.h"
#include "Host/AcDbObject.h"
#include "OpsFixture.h"
#include "PartOps/CGjRelativeInfo.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"

namespace {

// Tests the lists of related components that CGjRelativeInfo keeps in memory per component, and
// their hand-over to the entities. The first two tests use made-up ids from numbers, since the
// lists never open the objects. The last one needs a real drawing: UpdateToCust opens the entities
// for write, and the lists are then read back from them.
AcDbObjectId RelId(std::int64_t v) { return AcDbObjectId().setFromOldId(v); }

}  // namespace

TEST(RelativeInfo, ListsPerComponent) {
  const AcDbObjectId c = RelId(1), d = RelId(2), x = RelId(10), y = RelId(11), z = RelId(12);
  CGjRelativeInfo info;
  // Starts filled, to show that asking for an unknown component empties the output.
  AcDbObjectIdArray got{z};
  EXPECT_EQ(info.GetRelative(c, got), 0);
  EXPECT_TRUE(got.empty());

  info.AddRelative(c, {x, y});
  info.AddRelative(c, {z});
  EXPECT_EQ(info.GetRelative(c, got), 1);
  EXPECT_EQ(got, AcDbObjectIdArray{z});

  info.AppendRelative(d, {x, y});
  // Appending keeps duplicates, giving x, y, x, where AddRelative above replaced the whole list.
  info.AppendRelative(d, {x});
  EXPECT_EQ(info.GetRelative(d, got), 1);
  EXPECT_EQ(got, (AcDbObjectIdArray{x, y, x}));

  // Removes both entries of x, leaving y.
  info.RemoveRelative(d, {x});
  EXPECT_EQ(info.GetRelative(d, got), 1);
  EXPECT_EQ(got, AcDbObjectIdArray{y});
  info.RemoveRelative(d, {y, z});
  EXPECT_EQ(info.GetRelative(d, got), 1);  // the entry stays, empty
  EXPECT_TRUE(got.empty());
  // Removing from an unknown component creates no entry, so the lookup still answers 0, unlike the
  // emptied list of d.
  info.RemoveRelative(RelId(3), {x});
  EXPECT_EQ(info.GetRelative(RelId(3), got), 0);

  info.Clear();
  EXPECT_EQ(info.GetRelative(c, got), 0);
}

TEST(RelativeInfo, CopiesOutliveTheirSource) {
  const AcDbObjectId c = RelId(1), x = RelId(10), y = RelId(11);
  auto source = std::make_unique<CGjRelativeInfo>();
  source->AddRelative(c, {x, y});
  CGjRelativeInfo assigned;
  assigned.AddRelative(RelId(2), {x});  // dropped by the assignment
  assigned = *source;
  CGjRelativeInfo copied(*source);
  // The self-assignment goes through a reference.
  const CGjRelativeInfo& alias = assigned;
  assigned = alias;  // assigning itself keeps its lists
  // Changing, clearing and then destroying the source would show up in a copy that shared its
  // storage.
  source->AppendRelative(c, {x});
  source->Clear();
  source.reset();
  AcDbObjectIdArray got;
  for (const CGjRelativeInfo* info : {&assigned, &copied}) {
    EXPECT_EQ(info->GetRelative(c, got), 1);
    EXPECT_EQ(got, (AcDbObjectIdArray{x, y}));
  }
  EXPECT_EQ(assigned.GetRelative(RelId(2), got), 0);
}

// The lists reach the entities (which take them only while open for
// write); erased components and an empty object change nothing.
TEST_F(OpsTest, RelativeInfoUpdatesTheEntities) {
  const AcDbObjectId door = Append(new CQnDbDoor());
  const AcDbObjectId window = Append(new CQnDbDoor());
  const AcDbObjectId gone = Append(new CQnDbDoor());
  const AcDbObjectId line = AddLine();
  ASSERT_EQ(QnFun::ent::Erase(gone, true), 1);

  auto relativesOf = [](AcDbObjectId id, int& flag) {
    // The pointer closes the entity on return, which UpdateToCust needs to open it for write
    // later.
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    AcDbObjectIdArray ids;
    // A value no update uses, so a flag left unset would be noticed.
    flag = -99;
    EXPECT_EQ(CustomEntPubFun::GetRelative(ent.object(), ids, flag), 1);
    return ids;
  };

  CGjRelativeInfo().UpdateToCust(2);
  int flag = 0;
  EXPECT_TRUE(relativesOf(door, flag).empty());

  CGjRelativeInfo info;
  info.AddRelative(door, {window, line});
  info.AddRelative(window, {door});
  info.AddRelative(gone, {door});
  info.AddRelative(line, {door});  // not a component entity: refused there, no harm
  // The argument is stored with each list as its flag and is read back below.
  info.UpdateToCust(3);
  EXPECT_EQ(relativesOf(door, flag), (AcDbObjectIdArray{window, line}));
  EXPECT_EQ(flag, 3);
  EXPECT_EQ(relativesOf(window, flag), AcDbObjectIdArray{door});
  EXPECT_EQ(flag, 3);
}
