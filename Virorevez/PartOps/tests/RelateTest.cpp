// Relation records between columns and their finishes and between rooms and
// theirs: the xdata chains written, their reading after a save and reopen,
// and the repairs and bad input.
#include <string>

#include "CadGlue/QnFun.h"
#include "Host/AdsDef.h"
#include "OpsFixture.h"
#include "PartOps/CFjReDe.h"
#include "PartOps/CGjRelate.h"
#include "PartOps/PoleReDe.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"

namespace {

// Tests the links that tie columns and rooms to their finishes, which are kept as xdata on both
// ends. PoleReDe and CFjReDe write such pairs: a list on the owner and a back link on each finish.
// CGjRelate works on one object's record by numeric tag. A typical test makes objects through the
// fixture, links them, then checks the raw chain as text or reads the links back from either end.
// Objects are named by handle inside the records, so the expected text still holds after a save
// and reopen, when the id variables have been refreshed.
class RelateTest : public OpsTest {
 protected:
  // The object's xdata of the application as "code value" items joined by '|'.
  static std::string Chain(AcDbObjectId id, const char* app) {
    resbuf* chain = nullptr;
    // An answer other than 1 becomes a fixed text, so a missing record cannot be mistaken for a
    // stored record whose list is empty, which still shows its tag and braces.
    if (QnFun::dat::GetXdata(id, app, chain) != 1) return "<none>";
    std::string text;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
      if (!text.empty()) text += '|';
      text += std::to_string(rb->restype) + ' ';
      // Group 1070 is read as an integer and every other item as a string. That fits the 1001,
      // 1002 and 1005 items of these records; a record with reals or points would need a branch of
      // its own, because resval is a union.
      text += rb->restype == 1070 ? std::to_string(rb->resval.rint) : std::string(rb->resval.rstring);
    }
    acutRelRb(chain);
    return text;
  }
  static std::string H(AcDbObjectId id) { return id.handle().text(); }

  // ASSERT_EQ returns from this helper only: a failed erase marks the test as failed, but the
  // calling test runs on.
  void EraseId(AcDbObjectId id) { ASSERT_EQ(QnFun::ent::Erase(id), 1); }
};

TEST_F(RelateTest, RecordsAreTheStoredChainsAndReadBackAfterReopening) {
  AcDbObjectId pole = AddLine(0), de1 = AddLine(10), de2 = AddLine(20);
  AcDbObjectId room = Append(new QnAcDbRoom()), ceiling = Append(new QnAcDbCeiling());
  AcDbObjectId floor = Append(new QnAcDbFloor()), wd1 = Append(new QnAcDbWallDerocate());
  AcDbObjectId wd2 = Append(new QnAcDbWallDerocate()), wall = AddLine(30), bwc = AddLine(40);

  // One call writes both directions, as the first three golden rows show: the list under tag 0 of
  // the column, and a record naming the column on de1 and on de2.
  ASSERT_EQ(PoleReDe::AddDeToPole(pole, {de1, de2}), 1);
  // The wall module's records: read, change, write on the wall finish before
  // the room's link is added beside it.
  {
    CGjRelate w("WallDeOfRelation");
    // The result is not asserted, because nothing has written a record to wd1 yet.
    w.GetDataFrom(wd1);
    ASSERT_EQ(w.SetObjId(0, wall), 1);
    ASSERT_EQ(w.SetDataTo(wd1), 1);
    CGjRelate ww("WallOfRelation");
    ww.SetObjId(0, wd1);
    // A null id still takes its tag: it is stored as "1005 0", so tags 1 and 3 show up in the
    // golden row of the wall.
    ww.SetObjId(1, AcDbObjectId());
    ww.SetObjId(2, bwc);
    ww.SetObjId(3, AcDbObjectId());
    ASSERT_EQ(ww.SetDataTo(wall), 1);
    CGjRelate b("BwcOfRelation");
    b.SetObjId(0, wall);
    ASSERT_EQ(b.SetDataTo(bwc), 1);
  }
  ASSERT_EQ(CFjReDe::SetReToJf(room, ceiling, AcDbObjectId(), {wd1, wd2}, 0), 1);
  // The last argument 1 appends. wd2 is already listed, so the list stays wd1, wd2, while the
  // floor that was null in the first call is now filled in.
  ASSERT_EQ(CFjReDe::SetReToJf(room, ceiling, floor, {wd2}, 1), 1);

  // A tag is a 1070 item followed by its value, either a single 1005 handle or a list between 1002
  // braces. The rows point at the id variables instead of copying them, so the same table serves
  // again after the reopen has changed those variables. The handle texts are built once, before
  // the save.
  const struct {
    AcDbObjectId* id;
    const char* app;
    std::string chain;
  } golden[] = {
      {&pole, "PoleOfRelation", "1001 PoleOfRelation|1070 0|1002 {|1005 " + H(de1) + "|1005 " + H(de2) + "|1002 }"},
      {&de1, "PoleDeOfRelation", "1001 PoleDeOfRelation|1070 0|1005 " + H(pole)},
      {&de2, "PoleDeOfRelation", "1001 PoleDeOfRelation|1070 0|1005 " + H(pole)},
      // The second call set the list again: it moved behind tags 1 and 2.
      {&room, "FJDeOfRelation",
       "1001 FJDeOfRelation|1070 1|1005 " + H(ceiling) + "|1070 2|1005 " + H(floor) + "|1070 0|1002 {|1005 " +
           H(wd1) + "|1005 " + H(wd2) + "|1002 }"},
      {&ceiling, "CeilingOfRelation", "1001 CeilingOfRelation|1070 0|1005 " + H(room)},
      {&floor, "FloorOfRelation", "1001 FloorOfRelation|1070 0|1005 " + H(room)},
      {&wd1, "WallDeOfRelation", "1001 WallDeOfRelation|1070 0|1005 " + H(wall) + "|1070 1|1005 " + H(room)},
      {&wd2, "WallDeOfRelation", "1001 WallDeOfRelation|1070 1|1005 " + H(room)},
      {&wall, "WallOfRelation",
       "1001 WallOfRelation|1070 0|1005 " + H(wd1) + "|1070 1|1005 0|1070 2|1005 " + H(bwc) + "|1070 3|1005 0"},
      {&bwc, "BwcOfRelation", "1001 BwcOfRelation|1070 0|1005 " + H(wall)},
  };
  for (const auto& g : golden) EXPECT_EQ(Chain(*g.id, g.app), g.chain) << g.app;

  // The first call's null floor was stored as the empty handle.
  {
    AcDbObjectId r2 = Append(new QnAcDbRoom());
    ASSERT_EQ(CFjReDe::SetReToJf(r2, AcDbObjectId(), AcDbObjectId(), {}, 0), 1);
    // A single write leaves the tags in the order 0, 1, 2, unlike the room above, which was
    // written twice. An empty list is still recorded, as a bare pair of braces.
    EXPECT_EQ(Chain(r2, "FJDeOfRelation"), "1001 FJDeOfRelation|1070 0|1002 {|1002 }|1070 1|1005 0|1070 2|1005 0");
  }

  // The ids go in by address so that they can be replaced with those of the reopened drawing.
  // Everything below relies on the refreshed values.
  SaveAndReopen({&pole, &de1, &de2, &room, &ceiling, &floor, &wd1, &wd2, &wall, &bwc});
  for (const auto& g : golden) EXPECT_EQ(Chain(*g.id, g.app), g.chain) << "reopened " << g.app;
  AcDbObjectIdArray des;
  ASSERT_EQ(PoleReDe::GetPoleDeFromPole(pole, des), 1);
  EXPECT_EQ(des, (AcDbObjectIdArray{de1, de2}));
  AcDbObjectId got;
  ASSERT_EQ(PoleReDe::GetPoleFromPoleDe(de2, got), 1);
  EXPECT_EQ(got, pole);
  AcDbObjectId c, f;
  AcDbObjectIdArray wds;
  ASSERT_EQ(CFjReDe::GetReToJf(room, c, f, wds), 1);
  EXPECT_EQ(c, ceiling);
  EXPECT_EQ(f, floor);
  EXPECT_EQ(wds, (AcDbObjectIdArray{wd1, wd2}));
  // The four finishes keep their back link under three different application names, and a wall
  // finish keeps it under tag 1 instead of tag 0. GetAttachedRoom has to pick the right place for
  // each kind.
  for (AcDbObjectId finish : {ceiling, floor, wd1, wd2}) {
    AcDbObjectId r;
    EXPECT_EQ(CFjReDe::GetAttachedRoom(finish, r), 1);
    EXPECT_EQ(r, room);
  }
  CGjRelate w("WallDeOfRelation");
  // The covered wall under tag 0 has survived beside the room link that SetReToJf added under tag
  // 1.
  ASSERT_EQ(w.GetDataFrom(wd1), 1);
  EXPECT_EQ(w.GetObjId(0, got), 1);
  EXPECT_EQ(got, wall);
  CGjRelate ww("WallOfRelation");
  ASSERT_EQ(ww.GetDataFrom(wall), 1);
  EXPECT_EQ(ww.GetObjId(1, got), 0);  // the empty handle reads as absent
  AcDbHandle h;
  // The same tag answers 1 here: the entry exists, and only its handle names no object.
  EXPECT_EQ(ww.GetHandle(1, h), 1);
  EXPECT_EQ(ww.GetObjId(2, got), 1);
  EXPECT_EQ(got, bwc);

  AcDbObjectIdArray all;
  EXPECT_EQ(PoleReDe::GetAllPoleDeHasRelate(all), 1);
  EXPECT_EQ(all.size(), 2u);
  // The array still holds the two finishes from the call before, so the single column expected
  // next shows that the output is replaced, not appended to.
  EXPECT_EQ(PoleReDe::GetAllPoleBeRelate(all), 1);
  EXPECT_EQ(all, (AcDbObjectIdArray{pole}));
}

TEST_F(RelateTest, ColumnFinishesAreMergedMovedAndRepaired) {
  AcDbObjectId a = AddLine(0), b = AddLine(10), d1 = AddLine(20), d2 = AddLine(30), d3 = AddLine(40);
  // The first list gives d1, d2; the second brings d2 again and adds d3 behind them, so the order
  // is that of first linking.
  ASSERT_EQ(PoleReDe::AddDeToPole(a, {d1, d2}), 1);
  ASSERT_EQ(PoleReDe::AddDeToPole(a, {d2, d3}), 1);  // overlapping lists keep each finish once
  AcDbObjectIdArray des;
  ASSERT_EQ(PoleReDe::GetPoleDeFromPole(a, des), 1);
  EXPECT_EQ(des, (AcDbObjectIdArray{d1, d2, d3}));

  int changed = -1;
  // Moving a finish touches three records: d1 leaves the list of a, enters the list of b, and its
  // back link turns to b. The checks below follow these one by one.
  ASSERT_EQ(PoleReDe::ResetRelate(b, d1, changed), 1);
  EXPECT_EQ(changed, 1);
  PoleReDe::GetPoleDeFromPole(a, des);
  EXPECT_EQ(des, (AcDbObjectIdArray{d2, d3}));
  PoleReDe::GetPoleDeFromPole(b, des);
  EXPECT_EQ(des, (AcDbObjectIdArray{d1}));
  AcDbObjectId owner;
  ASSERT_EQ(PoleReDe::GetPoleFromPoleDe(d1, owner), 1);
  EXPECT_EQ(owner, b);
  const std::string before = Chain(b, "PoleOfRelation");
  // Repeating the move finds d1 already in place: the call succeeds, reports no change, and the
  // stored chain stays identical.
  ASSERT_EQ(PoleReDe::ResetRelate(b, d1, changed), 1);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Chain(b, "PoleOfRelation"), before);

  // A finish added to another column leaves its old column's list at once;
  // an erased finish is dropped by the repair.
  ASSERT_EQ(PoleReDe::AddDeToPole(b, {d3}), 1);
  PoleReDe::GetPoleDeFromPole(a, des);
  EXPECT_EQ(des, (AcDbObjectIdArray{d2}));
  // The erase goes to the object directly and not through PoleReDe, so the list of a has to be put
  // right by the repair that follows.
  EraseId(d2);
  ASSERT_EQ(PoleReDe::CheckRemeForPole(a), 1);
  EXPECT_EQ(Chain(a, "PoleOfRelation"), "1001 PoleOfRelation|1070 0|1002 {|1002 }");
  // After the repair the record remains with empty braces. Reading it answers 0, as for a column
  // without finishes, and empties des, which still held d2.
  EXPECT_EQ(PoleReDe::GetPoleDeFromPole(a, des), 0);
  EXPECT_TRUE(des.empty());
  // The repair leaves a list whose finishes all exist as it was.
  ASSERT_EQ(PoleReDe::CheckRemeForPole(b), 1);
  PoleReDe::GetPoleDeFromPole(b, des);
  EXPECT_EQ(des, (AcDbObjectIdArray{d1, d3}));
}

TEST_F(RelateTest, RoomWallFinishesAppendOrReplace) {
  AcDbObjectId room = Append(new QnAcDbRoom()), ceiling = Append(new QnAcDbCeiling());
  AcDbObjectId w1 = Append(new QnAcDbWallDerocate()), w2 = Append(new QnAcDbWallDerocate());
  AcDbObjectId w3 = Append(new QnAcDbWallDerocate());
  AcDbObjectId c, f;
  AcDbObjectIdArray wds;
  // Appending also works on a room that has no record yet; it then simply fills the list.
  ASSERT_EQ(CFjReDe::SetReToJf(room, ceiling, AcDbObjectId(), {w1, w2}, 1), 1);
  ASSERT_EQ(CFjReDe::SetReToJf(room, ceiling, AcDbObjectId(), {w2, w3}, 1), 1);
  ASSERT_EQ(CFjReDe::GetReToJf(room, c, f, wds), 1);
  EXPECT_EQ(wds, (AcDbObjectIdArray{w1, w2, w3}));
  EXPECT_EQ(c, ceiling);
  EXPECT_TRUE(f.isNull());
  // With 0 the list is replaced: w1, w2, w3 becomes w3 alone.
  ASSERT_EQ(CFjReDe::SetReToJf(room, ceiling, AcDbObjectId(), {w3}, 0), 1);
  ASSERT_EQ(CFjReDe::GetReToJf(room, c, f, wds), 1);
  EXPECT_EQ(wds, (AcDbObjectIdArray{w3}));
  AcDbObjectId r;
  EXPECT_EQ(CFjReDe::GetAttachedRoom(w1, r), 0);  // a dropped finish no longer names the room
  EXPECT_EQ(CFjReDe::GetAttachedRoom(w3, r), 1);
  EXPECT_EQ(r, room);
}

// Replacing a room's finishes unlinks those it no longer lists: the wall
// module's tag of a dropped wall finish stays, a finish that another room has
// taken over keeps that room, and a replaced ceiling or floor loses its room.
TEST_F(RelateTest, ReplacedRoomFinishesLoseTheirRoom) {
  AcDbObjectId room = Append(new QnAcDbRoom()), other = Append(new QnAcDbRoom()), wall = AddLine(0);
  AcDbObjectId a = Append(new QnAcDbWallDerocate()), b = Append(new QnAcDbWallDerocate());
  AcDbObjectId moved = Append(new QnAcDbWallDerocate());
  AcDbObjectId c1 = Append(new QnAcDbCeiling()), c2 = Append(new QnAcDbCeiling());
  AcDbObjectId f1 = Append(new QnAcDbFloor()), f2 = Append(new QnAcDbFloor());
  {
    CGjRelate w("WallDeOfRelation");
    ASSERT_EQ(w.SetObjId(0, wall), 1);
    ASSERT_EQ(w.SetDataTo(a), 1);
  }
  ASSERT_EQ(CFjReDe::SetReToJf(room, c1, f1, {a, b, moved}, 0), 1);
  // moved is linked to room first and then claimed by other, so its back link names other when
  // room drops it in the next call.
  ASSERT_EQ(CFjReDe::SetReToJf(other, AcDbObjectId(), AcDbObjectId(), {moved}, 0), 1);
  // This replacement drops a and moved from the list and swaps both the ceiling and the floor, so
  // each unlinking case comes from one call.
  ASSERT_EQ(CFjReDe::SetReToJf(room, c2, f2, {b}, 0), 1);

  AcDbObjectId r;
  EXPECT_EQ(CFjReDe::GetAttachedRoom(a, r), 0);
  CGjRelate w("WallDeOfRelation");
  // The record of a still exists without its room link, so the wall module's tag 0 can be read
  // from it.
  w.GetDataFrom(a);
  AcDbObjectId covered;
  EXPECT_EQ(w.GetObjId(0, covered), 1);
  EXPECT_EQ(covered, wall);
  for (AcDbObjectId gone : {c1, f1}) EXPECT_EQ(CFjReDe::GetAttachedRoom(gone, r), 0);
  for (AcDbObjectId kept : {b, c2, f2}) {
    // Cleared in each round, so a call that answered 1 without setting r could not pass on the
    // value of the round before.
    r = AcDbObjectId();
    EXPECT_EQ(CFjReDe::GetAttachedRoom(kept, r), 1);
    EXPECT_EQ(r, room);
  }
  EXPECT_EQ(CFjReDe::GetAttachedRoom(moved, r), 1);
  EXPECT_EQ(r, other);

  // Appending keeps the listed finishes, but a new ceiling still replaces the old.
  ASSERT_EQ(CFjReDe::SetReToJf(room, c1, f2, {a}, 1), 1);
  // c1 and a return to the room that had dropped them, and c2 is unlinked in turn. f2 was passed
  // again unchanged and keeps its room.
  EXPECT_EQ(CFjReDe::GetAttachedRoom(c2, r), 0);
  for (AcDbObjectId kept : {a, b, c1, f2}) {
    r = AcDbObjectId();
    EXPECT_EQ(CFjReDe::GetAttachedRoom(kept, r), 1);
    EXPECT_EQ(r, room);
  }
}

TEST_F(RelateTest, BadInputAnswersZeroAndChangesNothing) {
  AcDbObjectId pole = AddLine(0), de = AddLine(10), gone = AddLine(20);
  // An erased object still has a non-null id, so gone tests a different refusal from the null id.
  EraseId(gone);
  const AcDbObjectId sentinel = AddLine(30);
  // The outputs start with a known object, so a failing call that wrote to them would be noticed.
  AcDbObjectIdArray ids{sentinel};
  AcDbObjectId id = sentinel;
  int changed = -1;

  EXPECT_EQ(PoleReDe::AddDeToPole(pole, {}), 0);
  // A missing or erased column or room links no finish to it.
  const AcDbObjectId ceiling = Append(new QnAcDbCeiling()), wd = Append(new QnAcDbWallDerocate());
  EXPECT_EQ(PoleReDe::AddDeToPole(gone, {de}), 0);
  EXPECT_EQ(PoleReDe::AddDeToPole(AcDbObjectId(), {de}), 0);
  EXPECT_EQ(CFjReDe::SetReToJf(gone, ceiling, AcDbObjectId(), {wd}, 0), 0);
  EXPECT_EQ(CFjReDe::SetReToJf(AcDbObjectId(), ceiling, AcDbObjectId(), {wd}, 1), 0);
  {
    // A room whose record cannot be written (held open elsewhere) fails and links nothing.
    const AcDbObjectId busy = Append(new QnAcDbRoom());
    // The object stays open for read until the end of the block, which keeps SetReToJf from
    // opening it for write.
    AcDbObjectPointer<AcDbEntity> held(busy, AcDb::kForRead);
    EXPECT_EQ(CFjReDe::SetReToJf(busy, ceiling, AcDbObjectId(), {wd}, 0), 0);
  }
  // Checks the three refused room calls together: neither finish may carry a back link to a room
  // that holds no record of it.
  EXPECT_EQ(Chain(ceiling, "CeilingOfRelation"), "<none>");
  EXPECT_EQ(Chain(wd, "WallDeOfRelation"), "<none>");
  EXPECT_EQ(PoleReDe::RemoveDeFromPole(AcDbObjectId(), de), 0);
  EXPECT_EQ(PoleReDe::RemoveDeFromPole(pole, gone), 0);
  EXPECT_EQ(PoleReDe::ResetRelate(pole, gone, changed), 0);
  // changed started at -1 and is 1 after the failed call, so it means something only when the
  // result is 1.
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(PoleReDe::GetPoleDeFromPole(gone, ids), 0);
  EXPECT_EQ(PoleReDe::GetPoleFromPoleDe(AcDbObjectId(), id), 0);
  // An empty application name is refused before the output is touched; a proper name without
  // matches empties it, as shown further down.
  EXPECT_EQ(CGjRelate::SelByRelateSort("", ids), 0);
  EXPECT_EQ(ids, (AcDbObjectIdArray{sentinel}));
  EXPECT_EQ(id, sentinel);
  EXPECT_EQ(CFjReDe::GetReToJf(gone, id, id, ids), 0);
  EXPECT_EQ(ids, (AcDbObjectIdArray{sentinel}));
  EXPECT_EQ(id, sentinel);
  // A drawing without such records: 0 with an empty array.
  EXPECT_EQ(CGjRelate::SelByRelateSort("PoleOfRelation", ids), 0);
  EXPECT_TRUE(ids.empty());
  for (const char* app : {"PoleOfRelation", "PoleDeOfRelation"})
    for (AcDbObjectId o : {pole, de, sentinel}) EXPECT_EQ(Chain(o, app), "<none>");

  // A column has no room; a ceiling without a record neither.
  AcDbObjectId room;
  EXPECT_EQ(CFjReDe::GetAttachedRoom(pole, room), 0);
  EXPECT_EQ(CFjReDe::GetAttachedRoom(Append(new QnAcDbCeiling()), room), 0);
  EXPECT_EQ(CFjReDe::GetAttachedRoom(gone, room), 0);

  // Drops the output collected so far, so that the next comparison sees the message of one call
  // only.
  TakeOut();
  EXPECT_EQ(CGjRelate::CheckReValide(pole, "", 0, 0), 0);
  EXPECT_EQ(TakeOut(), "\n 无效参数!,<file:.\\GjRelate>,<Line:648>");
  EXPECT_EQ(CGjRelate::CheckReValide(gone, "PoleDeOfRelation", 0, 0), 0);
  // A record object made without an application name has nowhere to be stored, so writing it
  // answers 0 even on a sound object.
  CGjRelate empty("");
  EXPECT_EQ(empty.SetDataTo(pole), 0);
}

TEST_F(RelateTest, CheckReValideFollowsTheLink) {
  AcDbObjectId pole = AddLine(0), de = AddLine(10), bare = AddLine(20);
  ASSERT_EQ(PoleReDe::AddDeToPole(pole, {de}), 1);
  EXPECT_EQ(CGjRelate::CheckReValide(de, "PoleDeOfRelation", 0, 0), 1);
  EXPECT_EQ(CGjRelate::CheckReValide(de, "PoleDeOfRelation", 0, 1), 1);
  EXPECT_EQ(CGjRelate::CheckReValide(de, "PoleDeOfRelation", 5, 0), 1);  // nothing recorded
  // An object without a record passes too. The check fails on a link that leads nowhere, not on a
  // link that was never made.
  EXPECT_EQ(CGjRelate::CheckReValide(bare, "PoleDeOfRelation", 0, 0), 1);
  EraseId(pole);
  // de still holds the handle of the erased column, so the link that passed above fails now, with
  // either value of the last argument.
  EXPECT_EQ(CGjRelate::CheckReValide(de, "PoleDeOfRelation", 0, 0), 0);
  EXPECT_EQ(CGjRelate::CheckReValide(de, "PoleDeOfRelation", 0, 1), 0);

  // A component drawn freely answers 1 whatever its records say.
  auto* room = new QnAcDbRoom();
  // Set while the room is still outside the drawing, so it needs no opening for write.
  CustomEntPubFun::SetFreedomDraw(room, 1);
  const AcDbObjectId free = Append(room);
  {
    CGjRelate r("FJDeOfRelation");
    r.SetObjId(1, pole);  // an erased object
    ASSERT_EQ(r.SetDataTo(free), 1);
  }
  // The recorded object is erased, a link of the sort that failed for de above, so the answer 1
  // comes from the free-drawing flag.
  EXPECT_EQ(CGjRelate::CheckReValide(free, "FJDeOfRelation", 1, 0), 1);
}

}  // namespace
