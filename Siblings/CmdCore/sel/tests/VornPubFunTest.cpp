// Removal of the hosted openings and slab openings from a pick.
#include "CmdCore/VornPubFun.h"
#include "OpsFixture.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

// Each test appends its entities to the drawing OpsTest opens and checks the edited id list
// directly.
class VornPubFunTest : public OpsTest {
 protected:
  // T is any entity class with SetHostEnt. The test passes host 1 for an entity that belongs to a
  // wall line and 0 for a free one.
  template <class T>
  AcDbObjectId Hosted(int host) {
    auto* ent = new T();
    ent->SetHostEnt(static_cast<Adesk::Int16>(host));
    return Append(ent);
  }
};

TEST_F(VornPubFunTest, HostedOpeningsAndSlabOpeningsLeaveThePick) {
  const AcDbObjectId line = AddLine();
  const AcDbObjectId door = Hosted<CQnDbDoor>(1), freeDoor = Hosted<CQnDbDoor>(0);
  const AcDbObjectId bay = Hosted<CQnDbPC_Diff>(1);
  const AcDbObjectId hole = Hosted<CQnDbBD>(1), freeHole = Hosted<CQnDbBD>(0);
  const AcDbObjectId beam = Hosted<CQnDbLiang>(1);   // a hosted beam is a component of its own
  const AcDbObjectId room = Hosted<CQnDbHabitacle>(1);
  // Its id is taken before the erase, so the pick holds an id whose entity is gone.
  AcDbObjectId erased = AddLine(5);
  {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, erased, AcDb::kForWrite), Acad::eOk);
    ent->erase();
    ent->close();
  }
  AcDbObjectIdArray ids{door, line, hole, freeDoor, bay, beam, freeHole, room, erased, AcDbObjectId()};
  EXPECT_EQ(VornPubFun::RemoveKcSubEntDWHAndBD(ids), 1);
  // The hosted door, slab opening and bay leave; the order of the rest stays, and erased and null
  // ids are kept.
  EXPECT_EQ(ids, (AcDbObjectIdArray{line, freeDoor, beam, freeHole, room, erased, AcDbObjectId()}));
}

}  // namespace
