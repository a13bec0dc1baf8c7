// Elevations asked under scripts as floor or project elevations, the floor
// data behind them, and the surfaces of foundations.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Host/AcGeTol.h"
#include "Host/AcutPrint.h"
#include "Host/AdsDef.h"
#include "OpsFixture.h"
#include "PartOps/CLineTypeOpBase.h"
#include "PartOps/SLPubFun.h"
#include "PartRegistry/CComsService.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace {

using SLPubFun::Data::CBgInfo;

// How often `part` occurs in `text`.
int CountIn(const std::string& text, const std::string& part) {
  // The search goes on behind each hit, so overlapping occurrences are not counted. `part` must
  // not be empty: it would be found at the same place for ever.
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Each test starts with floor 1 at 3000 as the current floor and floor 2 at 6000.7. Expected
// values therefore differ by 3000 between floor and project elevations.
class ElevationPromptsTest : public OpsTest {
 protected:
  void SetUp() override {
    OpsTest::SetUp();
    // Prompts and prints in one log, in order.
    acutSetPrintSink([](const std::string& t) { qnui::CommandLine::Instance().Write(t); });
    qnui::ScriptInput::Instance().Clear();
    qnui::CommandLine::Instance().Clear();
    OpenFreshProject();
    AddFloor(1, 3000.0);
    // The fraction is there to show that the base elevation is cut to whole millimetres: 6000,
    // where rounding would give 6001.
    AddFloor(2, 6000.7);
    ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(1), 1);
  }
  void TearDown() override {
    qnui::ScriptInput::Instance().Clear();
    CComsService::Release();
    OpsTest::TearDown();
  }
  // `id` serves as key, name and sort number at once, and `ground` is the elevation that the
  // prompts later count from.
  void AddFloor(int id, double ground) {
    auto* c = CConnectManager::Instance()->GetConnectCtrl();
    ASSERT_EQ(c->ExecuteSQL("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (?, ?, '3000', ?, '', ?)",
                            {CDbParam(static_cast<long long>(id)), CDbParam(std::to_string(id)), CDbParam(ground),
                             CDbParam(static_cast<long long>(id))}),
              1)
        << c->GetLastError();
  }
  // Stores the mode a type starts with: "1" for project elevations, "0" for floor elevations.
  // Without a stored mode floor elevations are used.
  static void SetMode(int comType, const char* mode) {
    ASSERT_EQ(CAccessProject_ProjectInfoTable().SetProjectInfo_ParmValue(CComsService::BGModeName(comType), mode), 1);
  }
  static void Feed(const std::vector<std::string>& lines) { qnui::ScriptInput::Instance().Push(lines); }
  // Empties the log as it reads it, so each call returns only what was written since the last one;
  // keep the text if it is needed twice.
  static std::string Log() {
    std::string t = qnui::CommandLine::Instance().Text();
    qnui::CommandLine::Instance().Clear();
    return t;
  }
};

TEST_F(ElevationPromptsTest, ByTypeSwitchesToProjectElevationAndRemembersIt) {
  // Type 503 has no stored mode: floor elevations first.
  Feed({"g", "3600"});
  double elevation = -1;
  ASSERT_EQ(SLPubFun::AskBG(503, AcGePoint3d(10, 20, 0), 0, elevation, "\n基础顶标高"), RTNORM);
  // After the switch 3600 is a project elevation, and the result is always relative to the floor:
  // 3600 - 3000 = 600.
  EXPECT_DOUBLE_EQ(elevation, 600);
  std::string log = Log();
  EXPECT_NE(log.find("\n基础顶标高[楼层标高(F),工程标高(G)]<F>:"), std::string::npos) << log;
  EXPECT_NE(log.find("\n基础顶标高[楼层标高(F),工程标高(G)]<G>:"), std::string::npos) << log;

  // Reusing the last choice starts with G; Enter without a default asks again.
  Feed({"", "3100"});
  ASSERT_EQ(SLPubFun::AskBG(503, AcGePoint3d(), 1, elevation, "\n标高"), RTNORM);
  // 3100 - 3000 = 100, with no letter typed, because the G of the call before is still in force.
  EXPECT_DOUBLE_EQ(elevation, 100);
  log = Log();
  // The prompt appears twice because the empty answer had no default to take.
  EXPECT_EQ(CountIn(log, "\n标高[楼层标高(F),工程标高(G)]<G>:"), 2) << log;
  EXPECT_EQ(CountIn(log, "<F>"), 0) << log;

  // A floor answer is taken as it is and remembered.
  Feed({"f", "250"});
  ASSERT_EQ(SLPubFun::AskBG(503, AcGePoint3d(), 1, elevation, "\n标高"), RTNORM);
  EXPECT_DOUBLE_EQ(elevation, 250);
  Feed({"250"});
  // No letter is typed here, so the <F> looked for below can only come from the last answer.
  ASSERT_EQ(SLPubFun::AskBG(503, AcGePoint3d(), 1, elevation, "\n标高"), RTNORM);
  EXPECT_NE(Log().find("<F>:"), std::string::npos);

  // Cancel leaves the elevation as it was.
  Feed({"^C"});
  elevation = 7;
  EXPECT_EQ(SLPubFun::AskBG(503, AcGePoint3d(), 0, elevation, "\n标高"), RTCAN);
  EXPECT_EQ(elevation, 7);
}

TEST_F(ElevationPromptsTest, CurrentValueOfferedAsDefault) {
  // With mode 1 the first prompt expects a project elevation. The current value is a floor
  // elevation, so 900 is offered as 900 + 3000 = 3900.
  SetMode(302, "1");
  struct Case {
    const char* what;
    double current;
    std::vector<std::string> answers;
    const char* prompt;  // the first prompt
    // Searched for only behind the last "]<", which closes a prompt; the prompt itself also
    // contains the default and would match otherwise.
    const char* echo;    // what Enter printed ("" none)
    // Relative to the floor in every case: 4200 typed under G gives 1200, and Enter on the offered
    // 3900 gives back 900. With 5e9 the offer is 5000003000, which a 32-bit int cannot hold.
    double result;
  } cases[] = {
      {"Enter takes the project value", 900, {""}, "\n墙顶(3900)[楼层标高(F)<900>,工程标高(G)<3900>]<G>:", "3900", 900},
      {"the fraction is kept", 900.5, {""}, "(3900.5)[楼层标高(F)<", "3900.5", 900.5},
      {"a typed project value", 900, {"4200"}, "(3900)", "", 1200},
      {"F offers the floor value", 900, {"f", ""}, "(3900)", "900", 900},
      {"beyond the int range", 5e9, {""}, "<5000000000>", "5000003000", 5e9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Feed(c.answers);
    double elevation = c.current;
    ASSERT_EQ(SLPubFun::AskBG_In(302, AcGePoint3d(), 0, elevation, "\n墙顶"), RTNORM);
    EXPECT_DOUBLE_EQ(elevation, c.result);
    const std::string log = Log();
    EXPECT_NE(log.find(c.prompt), std::string::npos) << log;
    // Enter echoes the default after the last prompt.
    if (*c.echo) { EXPECT_NE(log.substr(log.rfind("]<")).find(c.echo), std::string::npos) << log; }
  }
  // After a switch to F the default shows the floor value.
  Feed({"f", ""});
  // Answering f must change the offered default as well as the letter, from (3900) to (900).
  double elevation = 900;
  ASSERT_EQ(SLPubFun::AskBG_In(302, AcGePoint3d(), 0, elevation, "\n墙顶"), RTNORM);
  EXPECT_NE(Log().find("\n墙顶(900)[楼层标高(F)<900>,工程标高(G)<3900>]<F>:"), std::string::npos);
}

TEST_F(ElevationPromptsTest, PromptFormEchoesTheDefaultAndRefusesAnEmptyOne) {
  struct Case {
    const char* what;
    // Shown in brackets if it is a number, as in (150), and attached as it stands if it is not, as
    // with abc.
    std::string defaultText;
    std::vector<std::string> answers;
    int result;
    // This form does not convert: 20 typed after G comes back as 20, and `project` tells the
    // caller which kind of elevation it is.
    double value;
    // -1 is the value set before the call, so the cancel case expects both outputs untouched.
    int project;
    // An empty answer that cannot be taken and a switch to G each cost one more prompt.
    int prompts;
  } cases[] = {
      {"Enter takes a numeric default", "150", {""}, RTNORM, 150, 0, 1},
      {"a text default is shown but not taken", "abc", {"", "20"}, RTNORM, 20, 0, 2},
      {"G answers a project value", "", {"G", "20"}, RTNORM, 20, 1, 2},
      {"cancel", "150", {"<esc>"}, RTCAN, -1, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Feed(c.answers);
    double value = -1;
    int project = -1;
    EXPECT_EQ(SLPubFun::AskBG(AcGePoint3d(), value, project, "\n高", c.defaultText, 1, 0), c.result);
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(project, c.project);
    const std::string log = Log();
    EXPECT_EQ(CountIn(log, "[楼层标高(F),工程标高(G)]"), c.prompts) << log;
    if (c.defaultText == "150") { EXPECT_NE(log.find("\n高(150)[楼层标高(F),工程标高(G)]<F>:"), std::string::npos); }
    if (c.defaultText == "abc") { EXPECT_NE(log.find("\n高abc[楼层标高(F),工程标高(G)]<F>:"), std::string::npos); }
  }
}

TEST_F(ElevationPromptsTest, NoFloorDataAsksNothing) {
  // No floor has this id, so there is no base elevation to convert with.
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(-1000), 1);
  Feed({"100"});
  double elevation = 7;
  EXPECT_EQ(SLPubFun::AskBG(503, AcGePoint3d(), 0, elevation, "\n标高"), RTERROR);
  EXPECT_EQ(SLPubFun::AskBG_In(503, AcGePoint3d(), 0, elevation, "\n标高"), RTERROR);
  EXPECT_EQ(elevation, 7);
  // The scripted 100 is still queued after both calls: they fail before they prompt.
  EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 1u);
  EXPECT_EQ(SLPubFun::Data::GetCurFloorJdBg(elevation), 0);
  EXPECT_EQ(elevation, 7);
}

TEST_F(ElevationPromptsTest, ModeAndBaseOfFloorsAndComponents) {
  SetMode(503, "1");
  const int footing = NewComponent(503, "J-1");
  auto* c = CConnectManager::Instance()->GetConnectCtrl();
  ASSERT_EQ(c->ExecuteSQL("UPDATE Components SET floorid = 2 WHERE id = ?", {CDbParam(static_cast<long long>(footing))}),
            1);
  // The row was changed by SQL behind the component manager, whose cache has to be dropped before
  // the new floor can be seen.
  CSLComponentManager::Instance()->ResetCache();
  struct Case {
    const char* what;
    int result, mode;
    double base;
  };
  auto check = [](const Case& c, int result, int mode, double base) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(mode, c.mode);
    EXPECT_DOUBLE_EQ(base, c.base);
  };
  // Both are set to -1 before each call, so the unknown floor and component also show that a
  // failed call writes neither.
  int mode = -1;
  double base = -1;
  int r = SLPubFun::GetBGMode(503, mode, base);
  check({"current floor", 1, 1, 3000}, r, mode, base);
  mode = -1, base = -1;
  // No mode is stored for 302 in this test, so the mode is 0 although 503 is set to 1.
  r = SLPubFun::GetBGMode(302, 2, mode, base);
  check({"given floor, whole millimetres", 1, 0, 6000}, r, mode, base);
  mode = -1, base = -1;
  r = SLPubFun::GetBGMode(302, 9, mode, base);
  check({"unknown floor", 0, -1, -1}, r, mode, base);
  mode = -1, base = -1;
  // The current floor is still 1, so the 6000 proves that the component's own floor is used.
  r = SLPubFun::GetBGModeFromComId(footing, mode, base);
  check({"the component's floor", 1, 1, 6000}, r, mode, base);
  mode = -1, base = -1;
  r = SLPubFun::GetBGModeFromComId(9999, mode, base);
  check({"unknown component", 0, -1, -1}, r, mode, base);

  double e = -1;
  ASSERT_EQ(SLPubFun::GetCurFloorBg(e), 1);
  EXPECT_DOUBLE_EQ(e, 3000);
  ASSERT_EQ(SLPubFun::Data::GetCurFloorJdBg(e), 1);
  EXPECT_DOUBLE_EQ(e, 3000);
}

TEST(BgInfoTest, SurfaceAtPoints) {
  CBgInfo flat;
  flat.m_elevation = 1200;
  AcGePoint3d r(5, 5, 5);
  // Without points there is no lowest one, even on a level surface, and the call answers 0.
  EXPECT_EQ(flat.GetMostLow({}, r, 1), 0);
  ASSERT_EQ(flat.GetMostLow({{100, 200, 0}, {-4, 7, 9}}, r, 1), 1);
  // A level surface is equally low everywhere, so the answer carries only the elevation; x and y
  // are 0 and not those of a given point.
  EXPECT_EQ(r, AcGePoint3d(0, 0, 1200));

  // Falling 1 in 10 to the east from 1000 at x = 0.
  CBgInfo sloped;
  // Kind 0 is a plane through the three points; kind 1, which a new object has, is a level surface
  // at m_elevation.
  sloped.m_kind = 0;
  sloped.m_pt1.set(0, 0, 1000);
  sloped.m_pt2.set(1000, 0, 900);
  sloped.m_pt3.set(1000, 1000, 900);
  const AcGePoint3dArray points = {{500, 50, 0}, {2000, 0, 7}, {-1000, 3, 0}};
  // The last argument 1 asks for the lowest point and 0 for the highest. The plane gives 950, 800
  // and 1100 at x = 500, 2000 and -1000, and the z of the points passed in is ignored.
  ASSERT_EQ(sloped.GetMostLow(points, r, 1), 1);
  EXPECT_NEAR(r.x, 2000, 1e-9);
  EXPECT_NEAR(r.z, 800, 1e-9);
  ASSERT_EQ(sloped.GetMostLow(points, r, 0), 1);
  EXPECT_NEAR(r.x, -1000, 1e-9);
  EXPECT_NEAR(r.z, 1100, 1e-9);
  double z = 0;
  ASSERT_EQ(sloped.GetBgInPt({250, 9, 0}, z), 1);
  // 1000 - 250 / 10 = 975.
  EXPECT_NEAR(z, 975, 1e-9);

  // A vertical plane: no line meets it, no point is given and the result stays.
  CBgInfo wall;
  wall.m_kind = 0;
  // All three points have y = 0, so the plane stands upright.
  wall.m_pt1.set(0, 0, 0);
  wall.m_pt2.set(1000, 0, 0);
  wall.m_pt3.set(1000, 0, 500);
  r.set(5, 5, 5);
  EXPECT_EQ(wall.GetMostLow(points, r, 1), 0);
  EXPECT_EQ(r, AcGePoint3d(5, 5, 5));
  // It has no elevation at a point either.
  z = 7;
  EXPECT_EQ(wall.GetBgInPt({250, 9, 0}, z), 0);
  EXPECT_EQ(z, 7);
}

// --- foundation surfaces -------------------------------------------------------

// What the test kinds read of an entity.
struct FootingRecord {
  int comId = -1;
  double bottom = 0;           // point and strip footings; a beam's top
  AcGePoint3d plane[3];        // rafts
};
// The stub kinds and their data objects look entities up here by id, so a test can give them
// elevations that the drawn lines do not have.
std::map<AcDbObjectId, FootingRecord> g_footings;

// Remembers the id in GetDataFrom and looks up the record anew for each later question.
// GetDataFrom has to succeed first, since `at` throws for an id without a record. The setters
// answer 0 and change nothing.
template <class Base>
struct FdRecordData : Base {
  AcDbObjectId id;
  int SetDataTo(const AcDbObjectId&) override { return 0; }
  int GetDataFrom(const AcDbObjectId& from) override {
    id = from;
    return g_footings.count(from) ? 1 : 0;
  }
  int SetComId(int) override { return 0; }
  int GetComId(int& comId) override {
    comId = g_footings.at(id).comId;
    return 1;
  }
};
struct FdDotData : FdRecordData<CGjDotTypeData> {
  // Fills in only the bottom; the second number is left as the caller set it.
  int GetBg(AcDbObjectId, double& bottom, double&) override {
    bottom = g_footings.at(id).bottom;
    return 1;
  }
};
struct FdLineData : FdRecordData<CGjLineTypeData> {
  int GetStartPtAndPt(AcGePoint3d&, AcGePoint3d&) override { return 0; }
  int GetPtArrAndBugleArr(AcGePoint3dArray&, AcGeDoubleArray&) override { return 0; }
  int GetDibg(double& start, double& end) override {
    // Both ends get the same figure, so these footings are level along their length.
    start = end = g_footings.at(id).bottom;
    return 1;
  }
  // Gives the same figure as GetDibg, so a result does not tell which of the two was asked.
  int GetDingbg(double& start, double& end) override { return GetDibg(start, end); }
};
struct FdAreaData : FdRecordData<CGjAreaTypeData> {
  int SetBg(const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&) override { return 0; }
  int GetBg(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3) override {
    const FootingRecord& r = g_footings.at(id);
    p1 = r.plane[0];
    p2 = r.plane[1];
    p3 = r.plane[2];
    return 1;
  }
  int SetXb(int) override { return 0; }
  int IsSetXb() override { return 0; }
  int GetPtArrAndBugleArr(AcGePoint3dArray&, AcGeDoubleArray&) override { return 0; }
};

// A kind that accepts the ids given to it and reads them from the records.
template <class Base>
struct FdRecordKind : Base {
  // Separate from the records: an entity can have a record and still be refused, and several kinds
  // can accept the same one.
  std::set<AcDbObjectId> accepted;
  int GetComId(const AcDbObjectId& id, int& comId) override {
    if (!g_footings.count(id)) return 0;
    comId = g_footings.at(id).comId;
    return 1;
  }
  int SetComId(const AcDbObjectId&, int) override { return 0; }
  int CheckId(const AcDbObjectId& id) override { return accepted.count(id) ? 1 : 0; }
  int CheckComType(int) override { return 1; }
  int GetFilter(resbuf*& f) override {
    f = nullptr;
    return 0;
  }
};
struct FdDotKind : FdRecordKind<CDotTypeOpBase> {
  // The kind keeps no pointer, so the new object passes to the caller. Plain new throws rather
  // than give null, so the answer is 1.
  int CreateDotTypeData(CGjDotTypeData*& d) override { return (d = new FdDotData) != nullptr; }
};
struct FdLineKind : FdRecordKind<CLineTypeOpBase> {
  int CreateLineTypeData(CGjLineTypeData*& d) override { return (d = new FdLineData) != nullptr; }
};
struct FdAreaKind : FdRecordKind<CAreaTypeOpBase> {
  int CreateAreaData(CGjAreaTypeData*& d) override { return (d = new FdAreaData) != nullptr; }
};
// A point kind whose data gives no bottom: it keeps the default GetBg.
struct FdNoBgKind : FdRecordKind<CDotTypeOpBase> {
  int CreateDotTypeData(CGjDotTypeData*& d) override {
    return (d = new FdRecordData<CGjDotTypeData>) != nullptr;
  }
};

// Registers one stub kind in each of four operation slots, because the functions under test
// receive only an entity id and must find the kind that takes it. The kinds are members, so their
// accepted ids start empty in each test.
class FoundationTest : public OpsTest {
 protected:
  void SetUp() override {
    OpsTest::SetUp();
    OpenFreshProject();
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpIsolatedFooting, &isolated), 1);
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpStripFooting, &strip), 1);
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpRaftFoundation, &raft), 1);
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpBeam, &beam), 1);
  }
  void TearDown() override {
    g_footings.clear();
    OpsTest::TearDown();
  }
  // A component of the type, drawn as a line, taken by `kind`.
  template <class Kind>
  AcDbObjectId Footing(Kind& kind, int type, FootingRecord record) {
    // The map grows only further down, so the line's position and the component's name use the
    // same number, and no two footings of a test share one.
    const AcDbObjectId id = AddLine(static_cast<double>(g_footings.size()) * 10);
    // Replaces whatever id the caller put in the record, which is why the tests pass -1.
    record.comId = NewComponent(type, "J" + std::to_string(g_footings.size()));
    g_footings[id] = record;
    kind.accepted.insert(id);
    return id;
  }
  FdDotKind isolated;
  FdLineKind strip, beam;
  FdAreaKind raft;
};

TEST_F(FoundationTest, TopIsBottomPlusThickness) {
  const AcDbObjectId pad = Footing(isolated, 503, {-1, 1000, {}});
  // The thickness is added to the bottom, 1000 + 600 = 1600. Its parameter name depends on the
  // type: Height here, cthd for the pile cap with -200 + 800 = 600, and mtjhd for rafts.
  AddParm(g_footings[pad].comId, "Height", "600");
  const AcDbObjectId cap = Footing(isolated, 504, {-1, -200, {}});
  AddParm(g_footings[cap].comId, "cthd", "800");
  const AcDbObjectId brick = Footing(strip, 502, {-1, -450, {}});
  const AcDbObjectId concrete = Footing(strip, 501, {-1, -450, {}});
  AddParm(g_footings[concrete].comId, "Height", "300");
  const AcDbObjectId groundBeam = Footing(beam, 104, {-1, -100, {}});
  AddParm(g_footings[groundBeam].comId, "Height", "500");
  const AcDbObjectId noThickness = Footing(isolated, 509, {-1, 0, {}});
  const AcDbObjectId column = Footing(isolated, 201, {-1, 0, {}});
  const AcDbObjectId infinite = Footing(isolated, 503, {-1, 0, {}});
  // This text can be read as a number but not as a finite one, and the top is refused instead of
  // becoming infinite.
  AddParm(g_footings[infinite].comId, "Height", "inf");
  struct Case {
    const char* what;
    AcDbObjectId id;
    int top;
    double topElevation;
    int bottom;
    double bottomElevation;
  } cases[] = {
      {"isolated footing", pad, 1, 1600, 1, 1000},
      {"pile cap", cap, 1, 600, 1, -200},
      {"brick strip: the top is its bottom", brick, 1, -450, 1, -450},
      {"concrete strip", concrete, 1, -150, 1, -450},
      {"beam as footing", groundBeam, 1, 400, 1, -100},
      {"no thickness", noThickness, 0, 0, 1, 0},
      {"not a foundation type", column, 0, 0, 1, 0},
      {"thickness no finite number", infinite, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CBgInfo top, bottom;
    // Preset to -1 because the failing cases expect 0: the call overwrites the elevation even when
    // it gives no top.
    top.m_elevation = -1;
    EXPECT_EQ(SLPubFun::Data::GetJcDingBg(c.id, top), c.top);
    EXPECT_EQ(top.m_kind, 1);
    EXPECT_DOUBLE_EQ(top.m_elevation, c.topElevation);
    // The bottom needs no thickness and is found even for type 201, whose top is refused.
    EXPECT_EQ(SLPubFun::Data::GetJcDibg(c.id, bottom), c.bottom);
    EXPECT_DOUBLE_EQ(bottom.m_elevation, c.bottomElevation);
  }
  const std::string printed = TakeOut();
  // Three cases give no top, but only two of them print this message.
  EXPECT_EQ(CountIn(printed, "无法从数据库取得<<基础>>厚度"), 2) << printed;

  // Nobody takes it: the type is not known.
  CBgInfo info;
  EXPECT_EQ(SLPubFun::Data::GetJcDingBg(AddLine(500), info), 0);
  EXPECT_NE(TakeOut().find("\n 无法取得comtype,<file:.\\SLPubFun>"), std::string::npos);
  EXPECT_EQ(SLPubFun::Data::GetJcDingBg(AcDbObjectId(), info), 0);
  EXPECT_EQ(SLPubFun::Data::GetJcDibg(AddLine(600), info), 0);
}

// A footing whose kind cannot give its bottom has neither bottom nor top.
TEST_F(FoundationTest, NoBottomFromTheKindGivesNoSurface) {
  FdNoBgKind plain;
  // The fixture's kind leaves the slot first, so that `plain` is the one that answers for isolated
  // footings.
  ASSERT_EQ(CRegistOpSingle::UnRegistMe(CRegistOpSingle::eOpIsolatedFooting, &isolated), 1);
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpIsolatedFooting, &plain), 1);
  const AcDbObjectId pad = Footing(plain, 503, {-1, 1000, {}});
  AddParm(g_footings[pad].comId, "Height", "600");
  CBgInfo top, bottom;
  bottom.m_elevation = top.m_elevation = -1;
  EXPECT_EQ(SLPubFun::Data::GetJcDibg(pad, bottom), 0);
  // The thickness of 600 is there, so the top fails only for want of a bottom to add it to.
  EXPECT_EQ(SLPubFun::Data::GetJcDingBg(pad, top), 0);
  EXPECT_NE(TakeOut().find("未实现GetBg操作"), std::string::npos);
}

TEST_F(FoundationTest, RaftBottomLiesAlongTheDownwardNormal) {
  // The top falls 1 in 10 to the east; the points turn clockwise seen from
  // above, so their normal points down already.
  FootingRecord slope{-1, 0, {{0, 0, 1000}, {1000, 0, 900}, {1000, 1000, 900}}};
  FootingRecord clockwise{-1, 0, {{1000, 1000, 900}, {1000, 0, 900}, {0, 0, 1000}}};
  for (const FootingRecord& record : {slope, clockwise}) {
    const AcDbObjectId id = Footing(raft, 507, record);
    AddParm(g_footings[id].comId, "mtjhd", "500");
    CBgInfo top, bottom;
    // For a raft the drawn plane is the top and the bottom is derived from it, the reverse of the
    // other footings.
    ASSERT_EQ(SLPubFun::Data::GetJcDingBg(id, top), 1);
    EXPECT_EQ(top.m_kind, 0);
    EXPECT_EQ(top.m_pt1, record.plane[0]);
    ASSERT_EQ(SLPubFun::Data::GetJcDibg(id, bottom), 1);
    EXPECT_EQ(bottom.m_kind, 0);
    const double s = std::sqrt(101.0);
    // The surface is z = 1000 - x / 10, so the unit normal pointing down is (-1, 0, -10) /
    // sqrt(101). Times the thickness of 500 this moves each corner about 49.75 west and 497.52
    // down.
    const AcGeVector3d move(-500 / s, 0, -5000 / s);
    EXPECT_TRUE(bottom.m_pt1.isEqualTo(record.plane[0] + move, AcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(bottom.m_pt3.isEqualTo(record.plane[2] + move, AcGeTol(1e-9, 1e-9)));
    // Straight below the top: 50 sqrt(101), about 502.49, not 500.
    double topZ = 0, bottomZ = 0;
    ASSERT_EQ(top.GetBgInPt({400, 400, 0}, topZ), 1);
    ASSERT_EQ(bottom.GetBgInPt({400, 400, 0}, bottomZ), 1);
    EXPECT_NEAR(topZ - bottomZ, 50 * s, 1e-9);
    EXPECT_NEAR(topZ - bottomZ, 502.49, 0.005);
  }

  // Points on one line span no plane.
  const AcDbObjectId line = Footing(raft, 507, {-1, 0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}});
  CBgInfo info;
  // Points on one line have a zero cross product, so there is no normal to move the plane along.
  EXPECT_EQ(SLPubFun::Data::GetJcDibg(line, info), 0);
  EXPECT_NE(TakeOut().find("满堂基础不能为竖直的!"), std::string::npos);

  // A component of another type that the raft kind takes, also when an
  // isolated-footing kind takes it too: 0, without asking top and bottom of
  // each other for ever.
  const AcDbObjectId odd = Footing(raft, 503, {-1, 100, {}});
  // The thickness is given so that its absence cannot be what makes the top fail.
  AddParm(g_footings[odd].comId, "Height", "600");
  isolated.accepted.insert(odd);
  const AcDbObjectId oddAlone = Footing(raft, 503, {-1, 100, {}});
  for (AcDbObjectId id : {odd, oddAlone}) {
    CBgInfo top, bottom;
    EXPECT_EQ(SLPubFun::Data::GetJcDingBg(id, top), 0);
    EXPECT_EQ(SLPubFun::Data::GetJcDibg(id, bottom), 0);
  }
}

}  // namespace
