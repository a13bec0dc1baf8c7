// Model-space scans, selections through a filter, and the flags, lock,
// names and operation calls on one component.
#include <gtest/gtest.h>

#include "CadGlue/QnFun.h"
#include "Host/AcDbCircle.h"
#include "Host/AdsDef.h"
#include "OpsFixture.h"
#include "PartOps/CFjReDe.h"
#include "PartOps/SLPubFun.h"
#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "Ui/CommandLine.h"

namespace {

// A kind whose main objects are a subset of those it accepts, and whose
// moves and tips a test sees.
class ScanKindOp : public TestKindOp {
 public:
  using TestKindOp::TestKindOp;
  // Separates being accepted by the kind from being one of its main objects: an id in notMain is
  // turned down here even when it is in accepted.
  int CheckMainId(const AcDbObjectId& id) override { return notMain.count(id) ? 0 : 1; }
  std::set<AcDbObjectId> notMain;
  int moveResult = 1;
  int moves = 0;
  std::string tip;

 protected:
  using TestKindOp::MoveEntImp;
  // The call is counted before the answer is given, so a refused move is visible in moves as well.
  int MoveEntImp(const AcDbObjectId&, const AcGeVector3d&) override { return ++moves, moveResult; }
  // Writes the title only and leaves the other three texts as the caller had them. It answers 1
  // even when tip is empty.
  int GetTipInfoImp(const AcDbObjectId&, std::string& title, std::string&, std::string&, std::string&) override {
    title = tip;
    return 1;
  }
};

class ScansTest : public OpsTest {
 protected:
  // The command line is a single shared object, so text left by an earlier test would otherwise be
  // taken for an alert of this one.
  void SetUp() override {
    OpsTest::SetUp();
    qnui::CommandLine::Instance().Clear();
  }
  template <class Ent>
  AcDbObjectId Component(Ent* ent, int comId = -1) {
    // The component id is set before the entity joins the drawing. The default -1 stands for no
    // project component, leaving the entity with the type its class gives it.
    QnComEntity::Of(ent)->SetComIdValue(comId);
    return Append(ent);
  }
  // Nothing of model space is left open: both open for write again.
  void ExpectTablesClosed(const char* what) {
    // An open for write fails while the object is open elsewhere, for reading as well, so success
    // here proves that the walk closed both the table and the record.
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk) << what;
    table->close();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk) << what;
    ms->close();
  }
  // Reading also clears the text, so each check sees just the messages since the last call. Two
  // checks on the same walk would need the text kept in a variable.
  static std::string Alerts() {
    std::string text = qnui::CommandLine::Instance().Text();
    qnui::CommandLine::Instance().Clear();
    return text;
  }
};

TEST_F(ScansTest, WalksAlertAndCloseWhatTheyOpen) {
  ScanKindOp slabs;
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &slabs), 1);
  const AcDbObjectId line = AddLine();
  const AcDbObjectId slab = Component(new CQnDbBan);
  const AcDbObjectId hole = Component(new CQnDbBD);
  const AcDbObjectId erased = Component(new CQnDbBan);
  const AcDbObjectId room = Component(new QnAcDbRoom);
  ASSERT_EQ(QnFun::ent::Erase(erased), 1);
  // The line is accepted although it is no slab entity, and the erased slab is accepted too. The
  // first must be found by kind, and the second must be skipped by the walk itself.
  slabs.accepted = {slab, hole, erased, line};
  slabs.notMain = {hole};

  using Walk = std::function<void(AcDbDatabase*, AcDbObjectIdArray&)>;
  // The kind scans leave out hole because it is not a main object, while the scan by operations
  // takes it. Listing kind 20 twice returns its objects twice, since each listed kind is scanned
  // in turn. A kind without an operation and a null operation add nothing.
  const struct {
    const char* what;
    Walk walk;
    AcDbObjectIdArray found;
  } walks[] = {
      {"by kind", [](AcDbDatabase* d, AcDbObjectIdArray& o) { SLPubFun::GetObjsOfKey(d, CRegistOpSingle::eOpSlab, o); },
       {line, slab}},
      {"by kinds", [](AcDbDatabase* d, AcDbObjectIdArray& o) { SLPubFun::GetObjsOfKey(d, std::vector<int>{20, 7, 20}, o); },
       {line, slab, line, slab}},
      {"by class", [](AcDbDatabase* d, AcDbObjectIdArray& o) { SLPubFun::GetObjsOfKey(d, CQnDbBan::desc(), o); },
       {slab, hole}},
      {"by classes",
       [](AcDbDatabase* d, AcDbObjectIdArray& o) {
         // hole matches both slab classes, since the scan by CQnDbBan alone finds it as well, yet
         // it is expected once. The result follows the order of the drawing and not that of the
         // class list.
         SLPubFun::GetObjsOfKey(d, std::vector<AcRxClass*>{CQnDbBD::desc(), CQnDbBan::desc(), AcDbLine::desc()}, o);
       },
       {line, slab, hole}},
      {"by operations",
       [&slabs](AcDbDatabase* d, AcDbObjectIdArray& o) { SLPubFun::GetObjsOfKey(d, std::vector<CGjOp*>{nullptr, &slabs}, o); },
       {line, slab, hole}},
      {"by component type",
       [](AcDbDatabase* d, AcDbObjectIdArray& o) { SLPubFun::GetObjsOfComtype(d, std::vector<int>{407, 701}, o); },
       {hole, room}},
      {"custom entities", [](AcDbDatabase* d, AcDbObjectIdArray& o) { SLPubFun::GetAllCustomEnt(d, o); },
       {slab, hole, room}},
      {"3D modified", [](AcDbDatabase*, AcDbObjectIdArray&) { SLPubFun::SetAllEnt3DModified(); }, {}},
      {"3D removed", [](AcDbDatabase* d, AcDbObjectIdArray&) { SLPubFun::RemoveAllEnt3D(d); }, {}},
  };
  const AcDbObjectId before;  // what the output held
  for (const auto& w : walks) {
    AcDbObjectIdArray out{before};
    w.walk(db.get(), out);
    AcDbObjectIdArray expected = w.found;
    // The component-type scan empties its output first.
    if (std::string(w.what) != "by component type") expected.insert(expected.begin(), before);
    EXPECT_EQ(out, expected) << w.what;
    ExpectTablesClosed(w.what);
    EXPECT_EQ(Alerts().find("[Alert]"), std::string::npos) << w.what;

    // A missing database, block table and model-space record.
    AcDbObjectIdArray none;
    w.walk(nullptr, none);
    // Two walks differ on a missing database: the custom-entity scan refuses silently, and the
    // 3D-modified walk takes no database argument, so there is nothing to check for it.
    if (std::string(w.what) == "custom entities") {
      EXPECT_EQ(Alerts().find("[Alert]"), std::string::npos);  // refused without a word
    } else if (std::string(w.what) != "3D modified") {
      EXPECT_NE(Alerts().find("[Alert] No database!"), std::string::npos) << w.what;
    }
    AcDbBlockTable* table = nullptr;
    // Holding the table open for write makes the walk's own open fail. It is closed again before
    // the alert is checked.
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    w.walk(db.get(), none);
    table->close();
    EXPECT_NE(Alerts().find("[Alert] Failed to get block table!"), std::string::npos) << w.what;
    AcDbBlockTableRecord* ms = nullptr;
    // Now the table opens and the record does not, so the check that follows shows that the walk
    // closes the table on this path too.
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    w.walk(db.get(), none);
    ms->close();
    EXPECT_NE(Alerts().find("[Alert] Failed to get block table record!"), std::string::npos) << w.what;
    ExpectTablesClosed(w.what);
    EXPECT_TRUE(none.empty()) << w.what;
  }
  // The flag walks reached every component.
  AcDbObjectPointer<AcDbEntity> r(room, AcDb::kForRead);
  // The room was never accepted by the slab operation, so finding its flag set shows that the flag
  // walks go by component and not by kind.
  EXPECT_EQ(CustomEntPubFun::IsModified(r.object()), 1);

  // A kind without an operation adds nothing and leaves nothing open.
  AcDbObjectIdArray kept{line};
  SLPubFun::GetObjsOfKey(db.get(), CRegistOpSingle::eOpRoof, kept);
  EXPECT_EQ(kept, AcDbObjectIdArray{line});
  ExpectTablesClosed("no operation");
  // The database is checked before the operation is looked up, so the alert comes even for a kind
  // that has none.
  SLPubFun::GetObjsOfKey(nullptr, CRegistOpSingle::eOpRoof, kept);
  EXPECT_NE(Alerts().find("[Alert] No database!"), std::string::npos);
  EXPECT_EQ(SLPubFun::GetAllCustomEnt(nullptr, kept), 0);
}

// The current drawing by kind: through the kind's filter, or, for a kind
// that gives none, the objects the kind itself accepts and nothing else.
TEST_F(ScansTest, KindsWithoutAFilterSelectOnlyTheirOwn) {
  const AcDbObjectId l1 = AddLine(), l2 = AddLine(10), l3 = AddLine(20);
  const AcDbObjectId slab = Component(new CQnDbBan());
  ScanKindOp slabs;
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &slabs), 1);
  AcDbObjectIdArray out{AcDbObjectId()};
  SLPubFun::GetObjsOfKey(CRegistOpSingle::eOpSlab, out);
  // The kind accepts nothing yet. Without a filter of its own it must not fall back to the whole
  // drawing, so the output keeps just the id it started with.
  EXPECT_EQ(out, AcDbObjectIdArray{AcDbObjectId()});  // three lines are no slabs
  slabs.accepted.insert(slab);
  SLPubFun::GetObjsOfKey(std::vector<int>{CRegistOpSingle::eOpSlab}, out);
  // The list form appends as well, and once the slab is accepted it is the one object added; the
  // three lines stay out.
  EXPECT_EQ(out, (AcDbObjectIdArray{AcDbObjectId(), slab}));

  // A kind with a filter gets what passes it.
  struct LineKind : ScanKindOp {
    // The list built here is handed over through f, and the answer depends on whether it could be
    // built.
    int GetFilter(resbuf*& f) override { return (f = acutBuildList(RTDXF0, "LINE", 0)) ? 1 : 0; }
  } lines;
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpRoof, &lines), 1);
  out.clear();
  SLPubFun::GetObjsOfKey(CRegistOpSingle::eOpRoof, out);
  // The accepted set of this kind is empty, so the three lines come from the filter alone.
  EXPECT_EQ(out, (AcDbObjectIdArray{l1, l2, l3}));
}

TEST_F(ScansTest, FilterSelectionsTakeOverTheFilter) {
  const AcDbObjectId a = AddLine(), b = AddLine(10);
  // Gives the LINE filter something to reject and the CIRCLE selection below its single match.
  Append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5));
  AcDbObjectIdArray out{AcDbObjectId()};
  resbuf* filter = acutBuildList(RTDXF0, "LINE", 0);
  EXPECT_EQ(SLPubFun::GetCurDWGEntsBy(filter, out), 1);
  EXPECT_EQ(filter, nullptr);
  EXPECT_EQ(out, (AcDbObjectIdArray{a, b}));  // emptied first

  filter = acutBuildList(RTDXF0, "ARC", 0);
  // Without a match the answer is 0 and the output keeps the two lines, whereas a successful
  // selection empties it first.
  EXPECT_EQ(SLPubFun::GetCurDWGEntsBy(filter, out), 0);
  EXPECT_EQ(filter, nullptr);  // released all the same (the leak check sees it)
  EXPECT_EQ(out, (AcDbObjectIdArray{a, b}));
  resbuf* none = nullptr;
  EXPECT_EQ(SLPubFun::GetCurDWGEntsBy(none, out), 0);

  // The text form takes an entity name in place of a filter list, and the single circle replaces
  // the two lines.
  EXPECT_EQ(SLPubFun::GetCurDWGEntsBy(std::string("CIRCLE"), out), 1);
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(SLPubFun::GetCurDWGEntsBy(std::string(), out), 0);
  EXPECT_EQ(out.size(), 1u);
}

TEST_F(ScansTest, SelectionsByComponentType) {
  // The project has to be open before NewComponent can make the components whose ids the slabs
  // refer to.
  OpenFreshProject();
  const int b1 = NewComponent(401, "B-1"), b2 = NewComponent(402, "B-2");
  ScanKindOp slabs({401, 402});
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &slabs), 1);
  const AcDbObjectId s1 = Component(new CQnDbBan, b1), s2 = Component(new CQnDbBan, b2);
  const AcDbObjectId line = AddLine();
  slabs.accepted = {s1, s2};
  slabs.comIds = {{s1, b1}, {s2, b2}};

  AcDbObjectIdArray out{line};
  SLPubFun::GetObjsOfComtype(CRegistOpSingle::eOpSlab, {402}, out);
  // Both slabs belong to the kind, and the component type decides between them: s1 refers to type
  // 401, s2 to 402. The line the output held is gone, so this form empties it first.
  EXPECT_EQ(out, AcDbObjectIdArray{s2});
  SLPubFun::GetObjsOfComtype(CRegistOpSingle::eOpRoof, {402}, out);
  // A kind without an operation finds nothing but still empties the output.
  EXPECT_TRUE(out.empty());

  out = {line};
  SLPubFun::GetObjsOfComtype(AcDbObjectIdArray{s1, line, s2, s1}, {401}, out);
  // The form working on a given list appends instead: the line in front is the earlier content.
  // The line in the input has no component and is dropped, and s1 is returned as often as it was
  // listed.
  EXPECT_EQ(out, (AcDbObjectIdArray{line, s1, s1}));
}

TEST_F(ScansTest, LockColoursAndFoundationTest) {
  OpenFreshProject();
  // The lock colour is a project setting stored as text, which is why values that are not numbers
  // have to be handled further down.
  ASSERT_EQ(CAccessProject_ProjectInfoTable().SetProjectInfo_ParmValue(CAccessProject_ProjectInfoTable::LockGjColor, "8"),
            1);
  const AcDbObjectId tcq = Component(new QnAcDbTcq), beam = Component(new CQnDbLiang),
                     zz = Component(new CQnDbLiangZZ), line = AddLine();
  for (const AcDbObjectId& id : {tcq, beam, zz}) {
    EXPECT_EQ(SLPubFun::SetGJLocked(id, 1), 1);
    EXPECT_EQ(SLPubFun::IsGJLocked(id), 1);
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
    EXPECT_EQ(e->colorIndex(), 8);
  }
  SLPubFun::SetGJLocked(AcDbObjectIdArray{tcq, beam}, 0);
  for (const AcDbObjectId& id : {tcq, beam}) {
    EXPECT_EQ(SLPubFun::IsGJLocked(id), 0);
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
    // 256 is the colour index for ByLayer, so unlocking gives back the layer's colour and not a
    // colour remembered from before the lock.
    EXPECT_EQ(e->colorIndex(), 256);
  }
  EXPECT_EQ(SLPubFun::SetGJLocked(line, 1), 0);
  EXPECT_EQ(SLPubFun::IsGJLocked(line), 0);
  {
    AcDbObjectPointer<AcDbEntity> e(line, AcDb::kForRead);
    EXPECT_EQ(e->colorIndex(), 256);
  }
  // A lock colour that is no number or no colour index gives index 0; a
  // large one does not wrap onto another colour (65543 would give 7).
  for (const char* text : {"灰", "65543", "99999999999999999999", "-1"}) {
    SCOPED_TRACE(text);
    // Unlocked first, so that each round locks afresh and reads the setting just stored. In 16
    // bits 65543 would wrap to 65543 - 65536 = 7, an ordinary colour, instead of the 0 expected
    // here.
    SLPubFun::SetGJLocked(beam, 0);
    ASSERT_EQ(CAccessProject_ProjectInfoTable().SetProjectInfo_ParmValue(CAccessProject_ProjectInfoTable::LockGjColor, text),
              1);
    EXPECT_EQ(SLPubFun::SetGJLocked(beam, 1), 1);
    AcDbObjectPointer<AcDbEntity> e(beam, AcDb::kForRead);
    EXPECT_EQ(e->colorIndex(), 0);
  }

  const struct {
    int type;
    int foundation;
  } types[] = {{501, 1}, {599, 1}, {1250, 1}, {499, 0}, {600, 0}, {1300, 0}};
  for (const auto& t : types) {
    // The entity class is the same in each row and just the type of its project component varies,
    // so the answer follows the component. The rows probe the edges: 501 and 599 count, 499 and
    // 600 do not, and 1250 counts while 1300 does not.
    const AcDbObjectId id = Component(new CQnDbLiangZZ, NewComponent(t.type, "G"));
    EXPECT_EQ(SLPubFun::ISJCGJ(id), t.foundation) << t.type;
  }
  EXPECT_EQ(SLPubFun::ISJCGJ(line), 0);
  EXPECT_EQ(SLPubFun::ISJCGJ(Component(new CQnDbMTJC)), 1);  // its own type, 507
}

TEST_F(ScansTest, FlagsAndNamesOnTheEntity) {
  struct Case {
    const char* what;
    AcDbObjectId id;
    int component;
  };
  // Names the entity before it joins the drawing. The cases cover different entity classes,
  // because the component data has to be found on each of them.
  auto named = [this](auto* ent) {
    QnComEntity::Of(ent)->SetComNameValue("名-1");
    return Component(ent);
  };
  const Case cases[] = {
      {"polyline entity", named(new QnAcDbTcq), 1}, {"entity base", named(new CQnDbDoor), 1},
      {"trimmable", named(new CQnDbWall), 1},       {"beam", named(new CQnDbLiang), 1},
      {"slab", named(new CQnDbBan), 1},             {"raft", named(new CQnDbMTJC), 1},
      {"beam attachment", named(new CQnDbLiangZZ), 1}, {"line", AddLine(), 0},
  };
  for (const Case& c : cases) {
    // Starts with a marker, so the line case shows that a failed lookup leaves the text alone.
    std::string name = "?";
    EXPECT_EQ(SLPubFun::GetGjName(c.id, name), c.component) << c.what;
    EXPECT_EQ(name, c.component ? "名-1" : "?") << c.what;
    EXPECT_EQ(SLPubFun::Set3DModified(c.id, 1), c.component) << c.what;
  }
  const AcDbObjectId beam = cases[3].id, line = cases[7].id;
  EXPECT_EQ(SLPubFun::Set3DModified(AcDbObjectIdArray{beam, line}, 0), 0);  // the last result
  EXPECT_EQ(SLPubFun::Set3DModified(AcDbObjectIdArray{}, 1), 0);
  EXPECT_EQ(SLPubFun::SetComName(beam, "L-2"), 1);
  // An empty name is refused and the earlier one stays, as the read below finds "L-2".
  EXPECT_EQ(SLPubFun::SetComName(beam, ""), 0);
  EXPECT_EQ(SLPubFun::SetSizeInfo(beam, "300*600"), 1);
  std::string text;
  EXPECT_EQ(SLPubFun::GetComName(beam, text), 1);
  EXPECT_EQ(text, "L-2");
  EXPECT_EQ(SLPubFun::GetSizeInfo(beam, text), 1);
  EXPECT_EQ(text, "300*600");
  {
    // A read while the caller holds the entity open for read still answers.
    AcDbObjectPointer<AcDbEntity> held(beam, AcDb::kForRead);
    ASSERT_TRUE(held);
    // Cleared so that the text found next must come from the read made while the entity is held
    // open.
    text.clear();
    EXPECT_EQ(SLPubFun::GetSizeInfo(beam, text), 1);
    EXPECT_EQ(text, "300*600");
    EXPECT_EQ(SLPubFun::GetComName(beam, text), 1);
  }
  EXPECT_EQ(SLPubFun::GetComName(line, text), 0);
  const AcDbObjectId erased = cases[0].id;
  // This entity served the loop above, so it may be erased only now. Its id is still non-null, and
  // the lookup must refuse it.
  ASSERT_EQ(QnFun::ent::Erase(erased), 1);
  EXPECT_EQ(SLPubFun::GetGjName(erased, text), 0);
}

TEST_F(ScansTest, HighlightMoveAndTipThroughTheOperations) {
  ScanKindOp walls, beams, holes;
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpWall, &walls), 1);
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpBeam, &beams), 1);
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlabOpening, &holes), 1);
  const AcDbObjectId beam = Component(new CQnDbLiang), hole = Component(new CQnDbBD), loose = AddLine();
  // The beam is accepted by two kinds, which lets the move below pass from one that refuses to the
  // next.
  walls.accepted = {beam};
  beams.accepted = {beam};
  holes.accepted = {hole};
  beams.comIds = {{beam, 120}};
  holes.comIds = {{hole, 130}};
  walls.moveResult = 0;
  beams.tip = "梁";
  holes.tip = "板洞";

  // The pointer closes the entity on return, leaving it free for the next highlight call.
  auto lit = [](const AcDbObjectId& id) {
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
    return e->isHighlighted();
  };
  EXPECT_EQ(SLPubFun::HighLightGJ(beam), 1);
  EXPECT_TRUE(lit(beam));
  EXPECT_EQ(SLPubFun::UnHighLightGJ(beam), 1);
  EXPECT_FALSE(lit(beam));
  // An object of no kind still answers 1 but is not lit, so the result does not tell whether
  // anything was highlighted. Just the null id answers 0.
  EXPECT_EQ(SLPubFun::HighLightGJ(loose), 1);  // nobody accepts it
  EXPECT_FALSE(lit(loose));
  EXPECT_EQ(SLPubFun::HighLightGJ(AcDbObjectId()), 0);

  // Move: the wall kind refuses, the beam kind moves.
  EXPECT_EQ(SLPubFun::MoveEnt(beam, AcGeVector3d(10, 0, 0)), 1);
  // One call on each kind shows the order: the wall kind was asked first, and its answer of 0
  // passed the move on to the beam kind.
  EXPECT_EQ(walls.moves, 1);
  EXPECT_EQ(beams.moves, 1);
  EXPECT_EQ(SLPubFun::MoveEnt(loose, AcGeVector3d(10, 0, 0)), 0);
  // The answer is 0 although the slab-opening kind accepts the hole and its moveResult is 1.
  EXPECT_EQ(SLPubFun::MoveEnt(hole, AcGeVector3d(10, 0, 0)), 0);

  // Tip: the first accepting kind answers; the slab-opening kind never does.
  std::string title = "-", attributes = "-", description = "-", quota = "-";
  // Without this the wall kind would be the first to accept the beam, and it has no tip to give.
  walls.accepted.clear();
  EXPECT_EQ(SLPubFun::GetTipInfo(beam, title, attributes, description, quota), 1);
  EXPECT_EQ(title, "梁");
  title = attributes = "-";
  EXPECT_EQ(SLPubFun::GetTipInfo(hole, title, attributes, description, quota), 1);
  // The call answers 1 but the title stays as it was, although the kind that accepts the hole has
  // a tip set.
  EXPECT_EQ(title, "-");
  EXPECT_EQ(attributes, "-");
  EXPECT_EQ(SLPubFun::GetTipInfo(AcDbObjectId(), title, attributes, description, quota), 0);
}

TEST_F(ScansTest, RoomsBringTheirFinishes) {
  const AcDbObjectId room = Component(new QnAcDbRoom), ceiling = Component(new QnAcDbCeiling),
                     floor = Component(new QnAcDbFloor), wd1 = Component(new QnAcDbWallDerocate),
                     wd2 = Component(new QnAcDbWallDerocate), other = AddLine();
  ASSERT_EQ(CFjReDe::SetReToJf(room, ceiling, floor, {wd1, wd2}, 0), 1);
  // Both objects are still named in the room's record, so the selection must leave out linked
  // finishes that have been erased.
  ASSERT_EQ(QnFun::ent::Erase(ceiling), 1);
  ASSERT_EQ(QnFun::ent::Erase(wd1), 1);
  AcDbObjectIdArray out{other};
  SLPubFun::GetGJWithAttachZS({room, wd2, room}, out);
  // The earlier content stays in front, then come the given components once each, then the
  // finishes found through the room. Of its four finishes two are erased and wd2 was given
  // already, so floor is the one added.
  EXPECT_EQ(out, (AcDbObjectIdArray{other, room, wd2, floor}));
}

}  // namespace
