// The standard selections and selection helpers under scripted picks: their
// codes, prompts, filters and what they leave in the outputs.
#include "Host/AcDbEntity.h"
#include "Host/AcDbText.h"
#include "Host/AdsDef.h"
#include "OpsFixture.h"
#include "PartOps/SLPubFun.h"
#include "ShapeKinds/ComponentEntities.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace {

// A kind whose filter selects lines.
struct LineFilterKind : TestKindOp {
  // Each call allocates a new list and keeps no pointer to it, so releasing it falls to the
  // caller. The result 1 goes with a filter that was set.
  int GetFilter(resbuf*& filter) override {
    filter = acutBuildList(RTDXF0, "LINE", 0);
    return 1;
  }
};

// Both kinds share the same line filter, and each accepts just its own line. A pick of the wrong
// line therefore passes the filter and is refused by the kind. No kind is registered for eOpWall,
// which the tests use as the missing type.
class StdSelTest : public OpsTest {
 protected:
  void SetUp() override {
    OpsTest::SetUp();
    qnui::ScriptInput::Instance().Clear();
    qnui::CommandLine::Instance().Clear();
    beam = AddLine(0);
    column = AddLine(100);
    beamOp.accepted.insert(beam);
    columnOp.accepted.insert(column);
    CRegistOpSingle::RegistMe(CRegistOpSingle::eOpBeam, &beamOp);
    CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &columnOp);
  }
  void TearDown() override {
    // Answers left over from a failed test would otherwise be taken by the next prompt that asks.
    qnui::ScriptInput::Instance().Clear();
    OpsTest::TearDown();
  }
  static void Feed(const std::vector<std::string>& lines) { qnui::ScriptInput::Instance().Push(lines); }
  // Builds one scripted answer: Pick(beam, "0.5,0.5") gives "handle:" plus the handle of the beam
  // plus "@0.5,0.5". Without a point the "@" part is left off.
  static std::string Pick(AcDbObjectId id, const std::string& at = "") {
    return "handle:" + id.handle().text() + (at.empty() ? "" : "@" + at);
  }
  // The number of scripted answers not yet used, which shows whether the code asked at all and
  // where it stopped.
  static std::size_t Left() { return qnui::ScriptInput::Instance().Size(); }
  static std::string Log() { return qnui::CommandLine::Instance().Text(); }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search goes on behind each hit, so overlapping hits count once. The part must not be
    // empty, or the position would not advance.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }

  LineFilterKind beamOp, columnOp;
  AcDbObjectId beam, column;
};

}  // namespace

TEST_F(StdSelTest, SelectGJCodesPromptsAndOutput) {
  const AcDbObjectId keep = AddLine(500);
  AcDbObjectIdArray ids{keep};
  // No operation of the type: nothing asked.
  Feed({Pick(beam)});
  EXPECT_EQ(SLPubFun::SelectGJ("", CRegistOpSingle::eOpWall, 1, ids), RTERROR);
  AcDbObjectId id = keep;
  AcGePoint3d pt(7, 7, 7);
  EXPECT_EQ(SLPubFun::SelectGJSingle("", CRegistOpSingle::eOpWall, id, pt), RTERROR);
  EXPECT_EQ(Left(), 1u);
  EXPECT_EQ(Log(), "");
  qnui::ScriptInput::Instance().Clear();

  // Enter at the pick: RTNONE, output untouched; the default prompt.
  Feed({""});
  EXPECT_EQ(SLPubFun::SelectGJ("", CRegistOpSingle::eOpBeam, 0, ids), RTNONE);
  EXPECT_EQ(ids, AcDbObjectIdArray{keep});
  EXPECT_NE(Log().find("\n 选择构件\n"), std::string::npos) << Log();

  qnui::CommandLine::Instance().Clear();
  Feed({Pick(column), Pick(beam)});
  // With 1 the selection ends at the first accepted pick, so no Enter is scripted; with 0, as
  // above and below, it runs until Enter. The column is refused first, and the beam replaces the
  // old content of ids.
  EXPECT_EQ(SLPubFun::SelectGJ("\n选梁:", CRegistOpSingle::eOpBeam, 1, ids), RTNORM);
  EXPECT_EQ(ids, AcDbObjectIdArray{beam});
  EXPECT_NE(Log().find("\n选梁:"), std::string::npos);
  EXPECT_EQ(Log().find("选择构件"), std::string::npos) << Log();

  // The list form goes on without the missing type, after its warning.
  Feed({Pick(beam), Pick(column), ""});
  EXPECT_EQ(SLPubFun::SelectGJ("", {CRegistOpSingle::eOpWall, CRegistOpSingle::eOpColumn, CRegistOpSingle::eOpBeam},
                               0, ids),
            RTNORM);
  // The result follows the order of the picks, beam then column, not the order of the types passed
  // in.
  EXPECT_EQ(ids, (AcDbObjectIdArray{beam, column}));
  EXPECT_NE(TakeOut().find("注意:未能取得单件类型:0"), std::string::npos);

  // The single form: empty space asks again; the point of the accepted pick.
  Feed({"900,900", Pick(beam, "0.5,0.5")});
  EXPECT_EQ(SLPubFun::SelectGJSingle("", CRegistOpSingle::eOpBeam, id, pt), RTNORM);
  EXPECT_EQ(id, beam);
  EXPECT_EQ(pt, AcGePoint3d(0.5, 0.5, 0));
}

TEST_F(StdSelTest, OneSelCommonAsksUntilCancelRightClickOrAcceptedPick) {
  const AcDbObjectId keep = AddLine(500);
  auto* text = new AcDbText;
  // A text is accepted by neither kind, so it serves as the refused pick.
  const AcDbObjectId stray = Append(text);
  struct Case {
    std::vector<std::string> script;
    std::vector<AcRxClass*> classes;
    int code;
    // The expected id. The output starts as keep, so keep in a case that returns RTCAN or RTNONE
    // means it was not written.
    AcDbObjectId id;
  } cases[] = {
      {{"<esc>", Pick(column)}, {}, RTNORM, column},  // one Esc asks again at once
      {{"<esc>", "<esc>", Pick(column)}, {}, RTCAN, keep},
      {{Pick(stray), ""}, {}, RTNONE, keep},  // right click
      {{"<esc>", ""}, {}, RTNONE, keep},
      {{"900,900", Pick(stray), Pick(beam)}, {}, RTNORM, beam},
      {{Pick(keep)}, {AcDbLine::desc()}, RTNORM, keep},  // any line by its class
  };
  for (const Case& c : cases) {
    qnui::ScriptInput::Instance().Clear();
    qnui::CommandLine::Instance().Clear();
    Feed(c.script);
    AcDbObjectId id = keep;
    AcGePoint3d pt;
    // The null entry must be skipped without ending the search through the kinds behind it. Cases
    // with classes get no kinds, so the class alone has to accept the pick.
    const std::vector<CGjOp*> ops = c.classes.empty() ? std::vector<CGjOp*>{nullptr, &columnOp, &beamOp}
                                                      : std::vector<CGjOp*>{};
    EXPECT_EQ(SLPubFun::OneSelCommon("\n点构件:", ops, c.classes, id, pt), c.code) << c.script.front();
    EXPECT_EQ(id, c.id) << c.script.front();
    // The double Esc is the one script of three answers that ends in RTCAN: it stops at the second
    // answer and leaves the third. The other scripts are used up.
    EXPECT_EQ(Left(), c.script.size() == 3 && c.code == RTCAN ? 1u : 0u) << c.script.front();
  }
  // A refused pick empties the prompt for the picks after it.
  qnui::CommandLine::Instance().Clear();
  Feed({"900,900", Pick(stray), Pick(beam)});
  AcDbObjectId id;
  AcGePoint3d pt;
  EXPECT_EQ(SLPubFun::OneSelCommon("\n点构件:", {&beamOp}, {}, id, pt), RTNORM);
  // Three picks but two prompts: one for the empty point, one for the stray text, and none for the
  // beam, because the refusal of the text emptied the prompt.
  EXPECT_EQ(Count(Log(), "点构件"), 2u) << Log();
}

TEST_F(StdSelTest, SelWithoutDwhSubEntDropsHostedEntities) {
  auto hosted = [&](auto* ent, int host) {
    // The host mark is set before the entity is appended, while the test still holds the new
    // object directly.
    ent->SetHostEnt(static_cast<Adesk::Int16>(host));
    return Append(ent);
  };
  const AcDbObjectId door = hosted(new CQnDbDoor, 1);
  const AcDbObjectId niche = hosted(new CQnDbHabitacle, 1);
  const AcDbObjectId freeDoor = hosted(new CQnDbDWH, 0);
  const AcDbObjectId hole = hosted(new CQnDbBD, 1);
  const AcDbObjectId bay = hosted(new CQnDbPC_Diff, 1);
  AcDbObjectIdArray ids{column};
  Feed({"<esc>"});
  EXPECT_EQ(SLPubFun::SelWithoutDwhSubEnt(ids), RTCAN);
  EXPECT_EQ(ids, AcDbObjectIdArray{column});
  ids.clear();
  Feed({Pick(door), Pick(beam), Pick(niche), Pick(hole), Pick(bay), Pick(freeDoor), ""});
  EXPECT_EQ(SLPubFun::SelWithoutDwhSubEnt(ids), RTNORM);
  // Door, hole and bay are hosted and drop out. The niche stays although it is hosted, and the
  // free door stays because its host mark is 0.
  EXPECT_EQ(ids, (AcDbObjectIdArray{beam, niche, freeDoor}));
  EXPECT_EQ(SLPubFun::IsSubEnt(door), 1);
  // IsSubEnt does count the niche as hosted, so it cannot stand in for the rule by which the
  // selection drops entities.
  EXPECT_EQ(SLPubFun::IsSubEnt(niche), 1);
  EXPECT_EQ(SLPubFun::IsSubEnt(freeDoor), 0);
  EXPECT_EQ(SLPubFun::IsSubEnt(beam), 0);
  EXPECT_EQ(SLPubFun::IsSubEnt(AcDbObjectId::kNull), 0);
}

TEST_F(StdSelTest, FoundationPickWithItsPromptAndTypes) {
  OpenFreshProject();
  const int footing = NewComponent(503, "JC1"), wall = NewComponent(301, "Q1");
  const AcDbObjectId wallLine = AddLine(300);
  // The beam kind takes both lines and both types, so just the foundation check can refuse
  // wallLine, whose component is of type 301. The next pick, of type 503, passes.
  beamOp.types = {503, 301};
  beamOp.accepted.insert(wallLine);
  beamOp.comIds = {{beam, footing}, {wallLine, wall}};
  CRegistOpSingle::RegistMe(CRegistOpSingle::eOpStripFooting, &columnOp);

  AcDbObjectId id = column;
  Feed({Pick(wallLine), Pick(beam)});
  EXPECT_EQ(SLPubFun::Sel::SingleSelJc(id), 1);
  EXPECT_EQ(id, beam);
  EXPECT_NE(Log().find("\n 请选择<<独立基础/承台/砼条基/砖条基/满堂基/基础梁>> :\n "), std::string::npos) << Log();
  // The script has run out, which counts as a cancel. This helper then nulls the id, while
  // SingleSelGj below keeps it.
  EXPECT_EQ(SLPubFun::Sel::SingleSelJc(id), 0);  // cancelled
  EXPECT_TRUE(id.isNull());

  // The other helpers: a cancelled single pick keeps the caller's id, a
  // multi-pick of a type without an operation empties the list.
  id = column;
  EXPECT_EQ(SLPubFun::Sel::SingleSelGj(id, CRegistOpSingle::eOpBeam, "\n选"), 0);
  EXPECT_EQ(id, column);
  AcDbObjectIdArray ids{column};
  EXPECT_EQ(SLPubFun::Sel::MultiSelGj(ids, CRegistOpSingle::eOpWall, "\n选"), 0);
  EXPECT_TRUE(ids.empty());
  qnui::CommandLine::Instance().Clear();
  Feed({Pick(beam), ""});
  EXPECT_EQ(SLPubFun::Sel::MultiSelMulGj(ids, {CRegistOpSingle::eOpBeam}, "\n选梁"), 1);
  EXPECT_EQ(ids, AcDbObjectIdArray{beam});
  EXPECT_NE(Log().find("\n选梁\n"), std::string::npos) << Log();
}

TEST_F(StdSelTest, CrossingPolygonPerType) {
  const AcGePoint3dArray box{{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
  AcDbObjectIdArray ids{column};
  EXPECT_EQ(SLPubFun::Sel::CrossSelGj(CRegistOpSingle::eOpBeam, box, {}, ids), 1);
  // Found entities are added to the list: the column was there before the call and stays in front.
  EXPECT_EQ(ids, (AcDbObjectIdArray{column, beam}));
  // Nothing in the polygon: one located error per type.
  const AcGePoint3dArray far{{1000, 1000, 0}, {1010, 1000, 0}, {1010, 1010, 0}};
  // Discards earlier output so that the count below covers this one call.
  TakeOut();
  ids.clear();
  EXPECT_EQ(SLPubFun::Sel::CrossSelGj({CRegistOpSingle::eOpBeam, CRegistOpSingle::eOpColumn}, far, {}, ids), 0);
  EXPECT_EQ(Count(TakeOut(), "注意:未找到板,请检查是否缩放的原因!"), 2u);
  EXPECT_EQ(SLPubFun::Sel::CrossSelGj(CRegistOpSingle::eOpWall, box, {}, ids), 0);
}
