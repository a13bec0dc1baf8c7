// Component selection driven by scripted picks over two test kinds: the
// result codes of the pick loop, its modes and filters, the hosted
// sub-entity rule, and that no entity stays highlighted after any exit.
#include <set>

#include "AreaGeom/GroupFun.h"
#include "Host/AcDbEntity.h"
#include "Host/AdsDef.h"
#include "OpsFixture.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/SLPubFun.h"
#include "ShapeKinds/ComponentEntities.h"
#include "Ui/ScriptInput.h"

namespace {

// Sets up one database for every case: three lines that only beamOp accepts and one that only
// columnOp accepts, so the ids in a result show which kind took each pick.
class SelBaseTest : public OpsTest {
 protected:
  void SetUp() override {
    OpsTest::SetUp();
    // The script queue is shared by the whole process, so entries a previous test left unread
    // would otherwise be taken as this test's first picks.
    qnui::ScriptInput::Instance().Clear();
    for (int i = 0; i < 3; ++i) beams.push_back(AddLine(10.0 * i));
    column = AddLine(100);
    for (auto id : beams) beamOp.accepted.insert(id);
    columnOp.accepted.insert(column);
  }
  void TearDown() override {
    qnui::ScriptInput::Instance().Clear();
    OpsTest::TearDown();
  }
  static void Feed(const std::vector<std::string>& lines) { qnui::ScriptInput::Instance().Push(lines); }
  static std::string Pick(AcDbObjectId id) { return "handle:" + id.handle().text(); }

  // Every entity of model space is unlit.
  void ExpectNothingLit() {
    AcDbBlockTableRecord* ms = nullptr;
    // A failed ASSERT here returns from this helper only; the calling test records the failure and
    // carries on.
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (it->start(); !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
      EXPECT_FALSE(ent->isHighlighted()) << ent->objectId().handle().text();
      // Each entity is closed again because one left open for read would refuse a later open for
      // write.
      ent->close();
    }
    // newIterator hands ownership to the caller, so the iterator is deleted here, before its block
    // table record is closed.
    delete it;
    ms->close();
  }
  AcDbObjectIdArray Selected(const CGjSelBase& sel) {
    // A fresh array for each call keeps ids from an earlier run out of the comparison.
    AcDbObjectIdArray ids;
    sel.GetSelIdArr(ids);
    return ids;
  }

  // The selectors get raw pointers to these, so they live in the fixture and outlast every local
  // sel.
  TestKindOp beamOp, columnOp;
  AcDbObjectIdArray beams;
  AcDbObjectId column;
};

TEST_F(SelBaseTest, LoopCodes) {
  {
    CGjSelBase sel;  // no operation objects: nothing is asked
    Feed({Pick(beams[0])});
    EXPECT_EQ(sel.DoUserSingleSel(), RTFAIL);
    EXPECT_EQ(sel.DoUserMultiSel(), RTFAIL);
    // The pick is still queued, which shows that both loops returned before reading any input.
    EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 1u);
    qnui::ScriptInput::Instance().Clear();
  }
  CGjSelBase sel;
  sel.SetGjOp(std::vector<CGjOp*>{&beamOp, &columnOp});

  // Empty space and an entity nobody accepts ask again; the first accepted pick ends it.
  const AcDbObjectId stray = AddLine(500);
  Feed({"900,900", Pick(stray), Pick(beams[1]), Pick(beams[2])});
  EXPECT_EQ(sel.DoUserSingleSel(), RTNORM);
  EXPECT_EQ(Selected(sel), AcDbObjectIdArray{beams[1]});
  // Of four entries, three were read: the empty point, the stray and beams[1]. The pick of
  // beams[2] stays queued because a single selection stops at its first accepted entity.
  EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 1u);
  qnui::ScriptInput::Instance().Clear();
  ExpectNothingLit();

  // Enter at the first prompt ends either loop with nothing selected.
  for (const bool single : {true, false}) {
    Feed({"", Pick(beams[0])});
    EXPECT_EQ(single ? sel.DoUserSingleSel() : sel.DoUserMultiSel(), RTNONE) << single;
    // sel still held beams[1] from the run above, so an empty result also shows that a new run
    // drops the old selection.
    EXPECT_TRUE(Selected(sel).empty());
    EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 1u);
    qnui::ScriptInput::Instance().Clear();
  }

  Feed({Pick(beams[0]), Pick(column), Pick(beams[0]), "^C"});
  // Cancelling discards picks that were already accepted: three come before ^C and none survives.
  EXPECT_EQ(sel.DoUserMultiSel(), RTCAN);
  EXPECT_TRUE(Selected(sel).empty());
  ExpectNothingLit();

  // Multi-pick: the raw picks hold a twice-picked entity once.
  Feed({Pick(beams[0]), Pick(beams[0]), Pick(column), ""});
  EXPECT_EQ(sel.DoUserMultiSel(), RTNORM);
  EXPECT_EQ(Selected(sel), (AcDbObjectIdArray{beams[0], column}));
  AcDbObjectIdArray raw;
  sel.GetSelEntNoFilter(raw);
  EXPECT_EQ(raw.size(), 2u);
  std::vector<CGjOp*> current;
  sel.GetCurrentOpArr(current);
  EXPECT_EQ(current, (std::vector<CGjOp*>{&beamOp, &columnOp}));
  ExpectNothingLit();

  // A click on empty space starts a window at that point, not at the last pick.
  Feed({Pick(column), "-20,-20", "50,50", ""});
  EXPECT_EQ(sel.DoUserMultiSel(), RTNORM);
  const AcDbObjectIdArray windowed = Selected(sel);
  // Compared as sets, since the order in which the window yields its entities is not part of the
  // rule. The column comes from the first pick, the beams from the window between the two points.
  EXPECT_EQ(std::set<AcDbObjectId>(windowed.begin(), windowed.end()),
            (std::set<AcDbObjectId>{column, beams[0], beams[1], beams[2]}));
  ExpectNothingLit();

  // Window mode off: empty space ends the loop.
  sel.SetWCSelMod(0);
  Feed({"900,900"});
  // The same click on empty space gives an error when nothing was picked before it, but ends
  // normally below, where beams[2] is already held.
  EXPECT_EQ(sel.DoUserMultiSel(), RTERROR);
  Feed({Pick(beams[2]), "900,900"});
  EXPECT_EQ(sel.DoUserMultiSel(), RTNORM);
  ExpectNothingLit();
}

TEST_F(SelBaseTest, PassLimitKeepsFourHundredNinetyNinePicks) {
  CGjSelBase sel;
  sel.SetGjOp(std::vector<CGjOp*>{&beamOp, &columnOp});
  // Repeats use up passes although they add nothing: 499 picks of one beam leave a single id
  // selected.
  std::vector<std::string> picks(499, Pick(beams[0]));
  picks.push_back(Pick(column));  // the 500th pass stops before asking
  Feed(picks);
  EXPECT_EQ(sel.DoUserMultiSel(), RTERROR);
  // Unlike a cancel, running into the pass limit returns an error yet keeps what was selected.
  EXPECT_EQ(Selected(sel), AcDbObjectIdArray{beams[0]});
  EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 1u);
  ExpectNothingLit();
}

TEST_F(SelBaseTest, OneKindAndSameComponentModes) {
  {
    CGjSelBase sel;
    sel.SetGjOp(std::vector<CGjOp*>{&beamOp, &columnOp});
    // The first accepted pick fixes the kind: beams[0] makes it beamOp, so the column is passed
    // over and beams[1] still joins.
    sel.SetOnlyForOneGj(1);
    Feed({Pick(beams[0]), Pick(column), Pick(beams[1]), ""});
    EXPECT_EQ(sel.DoUserMultiSel(), RTNORM);
    EXPECT_EQ(Selected(sel), (AcDbObjectIdArray{beams[0], beams[1]}));
    ExpectNothingLit();
  }
  beamOp.comIds = {{beams[0], 7}, {beams[1], 8}, {beams[2], 7}};
  CGjSelBase sel;
  sel.SetGjOp(std::vector<CGjOp*>{&beamOp, &columnOp});
  // The first pick sets the component id to match: beams[0] has 7, so beams[1] with 8 is dropped
  // and beams[2] with 7 is kept.
  sel.SetSameSelForFirstSel(1);
  Feed({Pick(beams[0]), Pick(beams[1]), Pick(beams[2]), ""});
  EXPECT_EQ(sel.DoUserMultiSel(), RTNORM);
  EXPECT_EQ(Selected(sel), (AcDbObjectIdArray{beams[0], beams[2]}));
  ExpectNothingLit();
}

TEST_F(SelBaseTest, ComponentTypeFilter) {
  OpenFreshProject();
  const int slab = NewComponent(1, "A");
  const int other = NewComponent(2, "B");
  int t1 = -1, t2 = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->GetComType(slab, t1), 1);
  ASSERT_EQ(CSLComponentManager::Instance()->GetComType(other, t2), 1);
  // With equal types the filter would let both beams through and the case would prove nothing.
  ASSERT_NE(t1, t2);
  beamOp.comIds = {{beams[0], other}, {beams[1], slab}};
  CGjSelBase sel;
  sel.SetGjOp(std::vector<CGjOp*>{&beamOp, &columnOp});
  sel.SetFilterComTypeArr({t1});
  Feed({Pick(beams[0]), Pick(beams[1]), ""});
  EXPECT_EQ(sel.DoUserMultiSel(), RTNORM);
  EXPECT_EQ(Selected(sel), AcDbObjectIdArray{beams[1]});
  ExpectNothingLit();
}

TEST_F(SelBaseTest, RemoveModeTakesTheWholeGroup) {
  // No operation accepts this entity, so it can reach the results only as a member of the group.
  const AcDbObjectId zz = Append(new CQnDbLiangZZ);
  AcDbObjectId group;
  ASSERT_EQ(GroupFun::CreateGroup({beams[0], beams[1], zz}, group), 1);
  CGjSelBase sel;
  sel.SetGjOp(std::vector<CGjOp*>{&beamOp, &columnOp});
  sel.SetGroupSel(1);
  Feed({Pick(beams[0]), Pick(column), ""});
  EXPECT_EQ(sel.DoUserMultiSel(), RTNORM);
  EXPECT_EQ(Selected(sel), (AcDbObjectIdArray{beams[0], beams[1], column}));
  AcDbObjectIdArray kept;
  sel.GetObjInGroupOnly(kept);
  // Picking beams[0] pulls in its whole group; the member without an accepting kind is reported
  // here instead of in the selection.
  EXPECT_EQ(kept, AcDbObjectIdArray{zz});
  ExpectNothingLit();

  // After R a pick no longer adds: beams[1] and its group mates stay out, leaving beams[2].
  Feed({Pick(beams[2]), "R", Pick(beams[1]), ""});
  EXPECT_EQ(sel.DoUserMultiSel(), RTNORM);
  EXPECT_EQ(Selected(sel), AcDbObjectIdArray{beams[2]});
  // kept still holds zz from the first run, so the getter has to reset its output for the check
  // below to pass.
  sel.GetObjInGroupOnly(kept);
  EXPECT_TRUE(kept.empty());
  ExpectNothingLit();
}

TEST_F(SelBaseTest, HostedDoorNeedsThePermit) {
  auto* door = new CQnDbDWH;
  door->SetHostEnt(1);
  const AcDbObjectId doorId = Append(door);
  // The kind itself accepts the door, so the refusal below can come only from the host rule.
  beamOp.accepted.insert(doorId);
  CGjSelBase sel;
  sel.SetGjOp(std::vector<CGjOp*>{&beamOp, &columnOp});
  Feed({Pick(doorId)});  // dropped: asked again, the empty script cancels
  EXPECT_EQ(sel.DoUserSingleSel(), RTCAN);
  sel.SetSubEntSelPermit(1);
  Feed({Pick(doorId)});
  EXPECT_EQ(sel.DoUserSingleSel(), RTNORM);
  EXPECT_EQ(Selected(sel), AcDbObjectIdArray{doorId});
  ExpectNothingLit();
}

TEST_F(SelBaseTest, ScansGroupInSetOrder) {
  CGjSelBase sel;
  // The column kind is listed first although the beams were added to the drawing first, so the
  // result order must follow the operation list.
  sel.SetGjOp(std::vector<CGjOp*>{&columnOp, &beamOp});
  AcDbObjectIdArray all;
  EXPECT_EQ(sel.GetAllGjByFilter(all), 1);
  EXPECT_EQ(all, (AcDbObjectIdArray{column, beams[0], beams[1], beams[2]}));
  // A kind that stands twice in the list (as in the size list) finds its
  // objects once.
  CGjSelBase twice;
  twice.SetGjOp(std::vector<CGjOp*>{&columnOp, &beamOp, &columnOp});
  all.clear();
  EXPECT_EQ(twice.GetAllGjByFilter(all), 1);
  EXPECT_EQ(all, (AcDbObjectIdArray{column, beams[0], beams[1], beams[2]}));
  beamOp.comIds = {{beams[1], 5}};
  EXPECT_EQ(sel.SelGjByComId(5), 1);
  EXPECT_EQ(Selected(sel), AcDbObjectIdArray{beams[1]});
  // An id that matches nothing still returns 1, and it replaces the previous selection with an
  // empty one.
  EXPECT_EQ(sel.SelGjByComId(99), 1);
  EXPECT_TRUE(Selected(sel).empty());
  beamOp.accepted.clear();
  columnOp.accepted.clear();
  ASSERT_EQ(sel.SelAllGj(), 0);
}

TEST_F(SelBaseTest, SortByGjOpListsAnIdUnderEveryAcceptingKind) {
  columnOp.accepted.insert(beams[1]);
  const AcDbObjectId stray = AddLine(500);
  // The map starts with a stale entry under columnOp, which must be gone afterwards.
  std::map<CGjOp*, AcDbObjectIdArray> out{{&columnOp, {stray}}};
  // The null operation is skipped and the stray, accepted by neither kind, is dropped. beams[1] is
  // accepted by both and listed under each, in the order of the input ids.
  EXPECT_EQ(SLPubFun::SortByGjOp({nullptr, &beamOp, &columnOp}, {column, beams[1], stray, beams[0]}, out), 1);
  EXPECT_EQ(out.size(), 2u);
  EXPECT_EQ(out[&beamOp], (AcDbObjectIdArray{beams[1], beams[0]}));
  EXPECT_EQ(out[&columnOp], (AcDbObjectIdArray{column, beams[1]}));
}

}  // namespace
