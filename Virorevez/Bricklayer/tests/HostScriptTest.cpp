// The wall commands run by qnhost from one script over the wall fixture
// project: the drawing saved with QSAVE and read back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Bricklayer/BricklayerCommands.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/QnFun.h"
#include "DrawingStore/CDataOP.h"
#include "Host/AcDbObject.h"
#include "Host/AdsDef.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "ProjectDb/ProjectDb.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ClassLib/StrUtil.h"
#include "TestKit/TestKit.h"
#include "WallFixture.h"

namespace fs = std::filesystem;

namespace {

class HostScriptTest : public wallfix::WallTest {
 protected:
  // Runs qnhost with the wall plug-in on the fixture project, whose current
  // drawing is `dwg`, with the script's lines; the plug-ins of `before` are
  // loaded before the wall plug-in, those of `after` after it.
  qntest::RunResult RunScript(const std::vector<std::string>& lines, const std::vector<std::string>& before = {},
                              const std::vector<std::string>& after = {})
  {
    std::ofstream(fs::path(projectDir) / "project.ini") << "[Project]\r\nCurrentDrawing=1层.dwg\r\n";
    dwg = (fs::path(projectDir) / "1层.dwg").string();
    EXPECT_EQ(db->saveAs(dwg.c_str()), Acad::eOk) << acdbLastDrawingError();
    CSLComponentManager::Release();
    CConnectManager::Release();
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    const fs::path scr = fs::path(projectDir) / "run.scr";
    std::ofstream(scr, std::ios::binary) << script;
    std::vector<std::string> argv{QNHOST_EXE, "--data", qntest::DataHome().string(), "--project", projectDir};
    for (const std::string& lib : before)
      argv.insert(argv.end(), {"--load", qntest::BuildPath(("bin/lib" + lib + ".so").c_str())});
    argv.insert(argv.end(), {"--load", QN_BRICKLAYER_PLUGIN});
    for (const std::string& lib : after)
      argv.insert(argv.end(), {"--load", qntest::BuildPath(("bin/lib" + lib + ".so").c_str())});
    argv.insert(argv.end(), {"--script", scr.string()});
    return qntest::RunProgram(argv);
  }
  // The saved drawing as the working database, the project open again.
  void ReadBack()
  {
    auto reopened = std::make_unique<AcDbDatabase>(false);
    ASSERT_EQ(reopened->readDwgFile(dwg.c_str()), Acad::eOk) << acdbLastDrawingError();
    acdbHostApplicationServices()->setWorkingDatabase(reopened.get());
    db = std::move(reopened);
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(projectDir), 1);
  }
  std::string dwg;
};

// The quantity rows of a component: item (type x 100 + line number) and
// quantity, and the formula text, in row order.
struct Row {
  std::string item;
  double quantity = 0;
  std::string formula;
};
std::vector<Row> Results(const std::string& projectDir, int comId)
{
  CConnect_sqlite db;
  std::vector<Row> rows;
  if (db.Open((fs::path(projectDir) / "project.qndb").string(), 0) != 1) {
    ADD_FAILURE() << "cannot open " << projectDir;
    return rows;
  }
  std::string text;
  db.QueryText("SELECT COALESCE(group_concat(item || char(9) || quantity || char(9) || COALESCE(transformula, ''), "
               "char(10)), '') FROM (SELECT c.comtype * 100 + CAST(q.name AS INTEGER) AS item, r.quantity AS "
               "quantity, r.transformula AS transformula FROM Result r JOIN QDDE q ON q.id = CAST(r.calitemid AS "
               "INTEGER) JOIN Components c ON c.id = r.comid WHERE r.comid = ? ORDER BY r.id)",
               {static_cast<long long>(comId)}, text);
  for (const std::string& line : qnstr::Split(text, "\n", false)) {
    const std::vector<std::string> f = qnstr::Split(line, "\t");
    if (f.size() == 3) rows.push_back({f[0], std::atof(f[1].c_str()), f[2]});
  }
  return rows;
}

// The plug-ins of a quantity run, loaded before the wall plug-in.
const std::vector<std::string> kCalculation = {"RuleBook", "DrawingStore", "QuantCore", "SolidForge"};
const char* const kCalcAnswers[] = {"ZEV_GCLJS", "dlg:click 1003", "dlg:ok"};

TEST_F(HostScriptTest, WallsDrawnToppedAndFlaggedFromAScript)
{
  const qntest::RunResult r = RunScript({
      // The do-nothing commands run.
      "TESTB", "DELETEWALL", "JCLIANGSCTJ", "TET",
      // An L of 4000 + 2000 drawn continuously with the dialog's "居中".
      "LXCREATEWALL", "0,0", "4000,0", "4000,2000", "", "^C",
      // Its tops from 3000 to 3600 along the run.
      "SQSET", "2000,0", "4000,1000", "", "3000", "3600",
      // The outer edge lines; a cancelled rectangle draws nothing.
      "XCWQWBX", "DRAWWALLBYRECT", "^C",
      "QSAVE"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("Unable to load"), std::string::npos) << r.out;
  // The L is walked round: no walk over its edge lines fails.
  EXPECT_EQ(r.out.find("绘制失败出现!"), std::string::npos) << r.out;

  ReadBack();
  AcDbObjectIdArray zx;
  SelAllZx(zx);
  ASSERT_EQ(zx.size(), 2u) << r.out;
  const double ends[2][4] = {{0, 0, 4000, 0}, {4000, 0, 4000, 2000}};
  const double tops[2][2] = {{3000, 3400}, {3400, 3600}};
  int outer = 0;
  for (int i = 0; i < 2; ++i) {
    AcGePoint3d s, e;
    ASSERT_EQ(QnFun::geo::GetEndPt(zx[i], s, e), 1);
    EXPECT_NEAR(s.distanceTo(AcGePoint3d(ends[i][0], ends[i][1], 0)), 0, 1e-6) << i;
    EXPECT_NEAR(e.distanceTo(AcGePoint3d(ends[i][2], ends[i][3], 0)), 0, 1e-6) << i;
    double t0 = 0, t1 = 0;
    int follow = 1;
    ASSERT_EQ(WallFun::GetDingBg(zx[i], t0, t1, follow), 1);
    EXPECT_NEAR(t0, tops[i][0], 1e-6) << i;
    EXPECT_NEAR(t1, tops[i][1], 1e-6) << i;
    CZxData rec;
    ASSERT_EQ(rec.GetDataFrom(zx[i]), 1);
    for (int type = 1; type <= 4; ++type) {
      AcDbObjectId line;
      if (!rec.GetBxId(type, line) || !line.isValid()) continue;
      CBxData bx;
      if (bx.GetDataFrom(line) && bx.m_nWbx == 1) ++outer;
    }
  }
  // The outer side of each arm, and the closing lines and inner side
  // around the two free ends.
  EXPECT_GE(outer, 2);
}

// A wall drawn by the wall command is measured by the quantity run: its
// properties come from the wall module's transporter.
TEST_F(HostScriptTest, AWallDrawnAndSavedIsMeasuredByTheQuantityRun)
{
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(coms.w1), 1);
  dwg = (fs::path(projectDir) / "1层.dwg").string();
  std::vector<std::string> script = {"LXCREATEWALL", "0,0", "6000,0", "", "^C", "QSAVE", "OPEN", dwg};
  script.insert(script.end(), std::begin(kCalcAnswers), std::end(kCalcAnswers));
  const qntest::RunResult r = RunScript(script, kCalculation);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
  const std::vector<Row> rows = Results(projectDir, coms.w1);
  ASSERT_EQ(rows.size(), 2u) << r.out;
  EXPECT_EQ(rows[0].item, "30201");
  EXPECT_NEAR(rows[0].quantity, 3.6, 1e-6);
  EXPECT_EQ(rows[0].formula, "((0.2*6)*3)");
  EXPECT_EQ(rows[1].item, "30202");
  EXPECT_NEAR(rows[1].quantity, 37.2, 1e-6);
  EXPECT_EQ(rows[1].formula, "(6*6+增加端面1.2)");
}

// A wall drawn by the wall command and a built-in wall entity of the
// drawing are both measured in one run, whether the operations of the
// built-in entities (DrawKindOps) load before the wall plug-in or after it:
// the wall kind's operation answers for both kinds of wall.
TEST_F(HostScriptTest, BothKindsOfWallAreMeasuredWhicheverPlugInLoadsFirst)
{
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(coms.w1), 1);
  auto* builtIn = new CQnDbWall();
  ASSERT_EQ(builtIn->SetCenterLine({0, 5000, 0}, {4000, 5000, 0}, 0.0, 200, 100), 1);
  ASSERT_EQ(builtIn->SetComId(coms.w1), 1);
  Append(builtIn);
  dwg = (fs::path(projectDir) / "1层.dwg").string();
  std::vector<std::string> script = {"LXCREATEWALL", "0,0", "6000,0", "", "^C", "QSAVE", "OPEN", dwg};
  script.insert(script.end(), std::begin(kCalcAnswers), std::end(kCalcAnswers));
  std::vector<std::string> drawnFirst = kCalculation;
  drawnFirst.insert(drawnFirst.begin() + 2, "DrawKindOps");
  const struct {
    const char* order;
    std::vector<std::string> before, after;
  } orders[] = {{"DrawKindOps first", drawnFirst, {}}, {"the wall plug-in first", kCalculation, {"DrawKindOps"}}};
  for (const auto& o : orders) {
    SCOPED_TRACE(o.order);
    const qntest::RunResult r = RunScript(script, o.before, o.after);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // The body of each wall: the drawn one 6 m long, the built-in one 4 m.
    std::multiset<std::string> bodies;
    for (const Row& row : Results(projectDir, coms.w1))
      if (row.item == "30201") bodies.insert(row.formula);
    EXPECT_EQ(bodies, (std::multiset<std::string>{"((0.2*4)*3)", "((0.2*6)*3)"})) << r.out;
  }
}

// A wall whose record is damaged is refused by name where the calculation
// reads it and writes no row; the wall beside it is measured as usual. The
// damaged wall is 6 m long, its neighbour 4 m, both of W1.
TEST_F(HostScriptTest, ADamagedWallRecordIsRefusedByNameAndItsNeighbourMeasured)
{
  using Rec = QNData_Im::CDataOP;
  int column = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(201, "KZ1", 1, column), 1);
  const struct {
    const char* form;
    std::function<void(Rec&, const wallfix::Wall&)> damage;
    const char* line;  // "" for a sound wall
  } cases[] = {
      {"sound", [](Rec&, const wallfix::Wall&) {}, ""},
      // The name text only labels the wall: without it the wall is measured in full.
      {"the name text erased", [](Rec&, const wallfix::Wall& w) { QnFun::ent::Erase(w.text); }, ""},
      {"own tops +1e308", [](Rec& r, const wallfix::Wall&) { r.SetInt(7, 0), r.SetDouble(5, 1e308), r.SetDouble(6, 1e308); },
       "<<顶标高>>无效"},
      {"own tops -1e308",
       [](Rec& r, const wallfix::Wall&) { r.SetInt(7, 0), r.SetDouble(5, -1e308), r.SetDouble(6, -1e308); },
       "<<顶标高>>无效"},
      {"own bottom 5000 above the 3000 top",
       [](Rec& r, const wallfix::Wall&) { r.SetInt(12, 0), r.SetDouble(13, 5000), r.SetDouble(14, 5000); },
       "<<底标高>>不低于<<顶标高>>"},
      {"own bottom -1e308",
       [](Rec& r, const wallfix::Wall&) { r.SetInt(12, 0), r.SetDouble(13, -1e308), r.SetDouble(14, 0); },
       "<<底标高>>无效"},
      {"the left edge line recorded as the centre line", [](Rec& r, const wallfix::Wall& w) { r.SetObjId(1, w.zx); },
       "<<左边线>>不是该墙的边线"},
      {"the right edge line recorded as the left one", [](Rec& r, const wallfix::Wall& w) { r.SetObjId(0, w.bx1); },
       "是同一条线"},
      {"no left edge line", [](Rec& r, const wallfix::Wall&) { r.remove(1); }, "<<左边线>>缺失"},
      {"the right edge line erased", [](Rec&, const wallfix::Wall& w) { QnFun::ent::Erase(w.bx2); },
       "<<右边线>>缺失"},
      {"component id 0", [](Rec& r, const wallfix::Wall&) { r.SetInt(-1, 0); }, "构件ID:0 不是本工程的墙或条基构件"},
      {"component id 9999", [](Rec& r, const wallfix::Wall&) { r.SetInt(-1, 9999); }, "构件ID:9999 不是"},
      {"component id -5", [](Rec& r, const wallfix::Wall&) { r.SetInt(-1, -5); }, "构件ID:-5 不是"},
      {"a column's component id", [&](Rec& r, const wallfix::Wall&) { r.SetInt(-1, column); }, "不是本工程的墙或条基构件"},
      {"the component id stored as a real",
       [this](Rec& r, const wallfix::Wall&) { r.remove(-1), r.SetDouble(-1, coms.w1); }, "没有构件ID"},
  };
  dwg = (fs::path(projectDir) / "1层.dwg").string();
  std::vector<std::string> script = {"OPEN", dwg};
  script.insert(script.end(), std::begin(kCalcAnswers), std::end(kCalcAnswers));
  // Each form on a fresh drawing of the two walls, with the truncated record
  // (it ends in the tag of the component id) last.
  auto run = [&](const char* form, const char* line, const std::function<void(const wallfix::Wall&)>& damage) {
    SCOPED_TRACE(form);
    db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    const wallfix::Wall damaged = DrawWall(coms.w1, 0, 0, 6000, 0, 100);
    DrawWall(coms.w1, 0, 5000, 4000, 5000, 100);
    damage(damaged);
    const qntest::RunResult r = RunScript(script, kCalculation);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    std::multiset<std::string> bodies;
    for (const Row& row : Results(projectDir, coms.w1))
      if (row.item == "30201") bodies.insert(row.formula);
    const std::string handle = damaged.zx.handle().text();
    if (!*line) {
      EXPECT_EQ(bodies, (std::multiset<std::string>{"((0.2*4)*3)", "((0.2*6)*3)"})) << r.out;
      EXPECT_EQ(r.out.find("该构件不计算"), std::string::npos) << r.out;
      return;
    }
    EXPECT_EQ(bodies, std::multiset<std::string>{"((0.2*4)*3)"}) << r.out;
    // One line names the wall by its handle and says why.
    bool named = false;
    for (const std::string& text : qnstr::Split(r.out, "\n", false))
      named = named || (text.find(handle) != std::string::npos && text.find(line) != std::string::npos &&
                        text.find("该构件不计算，不写结果") != std::string::npos);
    EXPECT_TRUE(named) << handle << " " << line << "\n" << r.out;
  };
  for (const auto& c : cases)
    run(c.form, c.line, [&](const wallfix::Wall& w) {
      Rec rec("ZxOfWallOfGjModel", db.get());
      ASSERT_EQ(rec.GetDataFromObj(w.zx), 1);
      c.damage(rec, w);
      ASSERT_EQ(rec.SetDataToObj(w.zx), 0);
    });
  run("a truncated record", "没有构件ID", [](const wallfix::Wall& w) {
    resbuf* truncated = acutBuildList(1001, "ZxOfWallOfGjModel", 1070, -1, 0);
    AcDbObjectPointer<AcDbObject> zx(w.zx, AcDb::kForWrite);
    ASSERT_EQ(zx.openStatus(), Acad::eOk);
    EXPECT_EQ(zx->setXData(truncated), Acad::eOk);
    acutRelRb(truncated);
  });
}

// The storage plug-in and the wall plug-in share the command group "JXW":
// unloading either one takes only its own commands, and the other's still
// run.
TEST_F(HostScriptTest, UnloadingOnePlugInOfTheSharedGroupLeavesTheOthersCommands)
{
  const std::string storage = qntest::BuildPath("bin/libDrawingStore.so");
  std::string walls = "JXW:";
  for (const bricklayer::CommandRow& row : bricklayer::CommandTable())
    if (std::string(row.group) == bricklayer::kGroupJXW) walls += std::string(" ") + row.name;
  const auto groups = [](const std::string& out) {
    std::vector<std::string> found;
    for (const std::string& line : qnstr::Split(out, "\n", false))
      if (line.rfind("JXW:", 0) == 0 || line.rfind("KLQ:", 0) == 0) found.push_back(line);
    return found;
  };
  // The storage plug-in goes: the wall commands stay and run.
  qntest::RunResult r = RunScript({"ARX", "U", storage, "ARX", "C", "TESTB", "LXCREATEWALL", "0,0", "4000,0", "", "^C"},
                                  {"DrawingStore"});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(groups(r.out), (std::vector<std::string>{"KLQ: REPAIRWALL", walls})) << r.out;
  // The wall plug-in goes: TESTD stays.
  r = RunScript({"ARX", "U", QN_BRICKLAYER_PLUGIN, "ARX", "C"}, {"DrawingStore"});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(groups(r.out), (std::vector<std::string>{"JXW: TESTD"})) << r.out;
}

// XCWQWBX that can flag nothing (no wall to walk) ends the script with a
// failed status, as a failed host command does, and says why on a line of
// its own.
TEST_F(HostScriptTest, OuterEdgeLinesWithoutWallsFailTheScript)
{
  const qntest::RunResult r = RunScript({"XCWQWBX"});
  EXPECT_NE(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("XCWQWBX\n 中线分组失败!"), std::string::npos) << r.out;
}

// The wire mesh of a wall with its outer edge line flagged covers that face
// in full; with the mesh measured on the outer outline only, a wall without
// an outer edge line gets none.
TEST_F(HostScriptTest, TheFullCoverMeshFollowsTheOuterEdgeLine)
{
  const wallfix::Wall outer = DrawWall(coms.wm, 0, 0, 6000, 0);
  DrawWall(coms.wm, 0, 5000, 6000, 5000);
  CBxData bx;
  ASSERT_EQ(bx.GetDataFrom(outer.bx2), 1);
  bx.m_nWbx = 1;
  ASSERT_EQ(bx.SetDataTo(outer.bx2), 1);
  dwg = (fs::path(projectDir) / "1层.dwg").string();
  std::vector<std::string> script = {"OPEN", dwg};
  script.insert(script.end(), std::begin(kCalcAnswers), std::end(kCalcAnswers));
  const qntest::RunResult r = RunScript(script, kCalculation);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
  // The outer wall: one face along its outer edge line, 6000 long and 3000
  // high, 18 m2. The other wall has no face on the outer outline: 0.
  const std::vector<Row> rows = Results(projectDir, coms.wm);
  ASSERT_EQ(rows.size(), 2u) << r.out;
  const double quantities[] = {18, 0};
  const char* const formulas[] = {"(18)", "(0)"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].item, "30405") << i;
    EXPECT_NEAR(rows[i].quantity, quantities[i], 1e-6) << i << r.out;
    EXPECT_EQ(rows[i].formula, formulas[i]) << i;
  }
}

// Two arms of an L share the mitre: their bodies add up to the length of
// both arms, nothing counted twice or left out.
TEST_F(HostScriptTest, TheArmsOfAnLShareTheirCorner)
{
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(coms.w1), 1);
  dwg = (fs::path(projectDir) / "1层.dwg").string();
  std::vector<std::string> script = {"LXCREATEWALL", "0,0", "6000,0", "6000,4000", "", "^C", "QSAVE", "OPEN", dwg};
  script.insert(script.end(), std::begin(kCalcAnswers), std::end(kCalcAnswers));
  const qntest::RunResult r = RunScript(script, kCalculation);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  double volume = 0;
  int bodies = 0;
  for (const Row& row : Results(projectDir, coms.w1))
    if (row.item == "30201") {
      volume += row.quantity;
      ++bodies;
    }
  EXPECT_EQ(bodies, 2) << r.out;
  EXPECT_NEAR(volume, 0.2 * 10 * 3, 1e-6) << r.out;
}

// A wall drawn over part of an existing one of the same component, from
// either side, inside it, over all of it or the other way round: the centre
// lines left cover the whole span once, and the span is measured once, with
// no drawing error on the way.
TEST_F(HostScriptTest, AWallDrawnOverPartOfAnotherCoversTheSpanOnce)
{
  struct Case {
    const char* first[2];
    const char* second[2];
  };
  const Case cases[] = {
      {{"10000,0", "16000,0"}, {"13000,0", "19000,0"}},  // half over, towards the end
      {{"13000,0", "19000,0"}, {"10000,0", "16000,0"}},  // half over, towards the start
      {{"16000,0", "10000,0"}, {"19000,0", "13000,0"}},  // both drawn backwards
      {{"10000,0", "19000,0"}, {"12000,0", "15000,0"}},  // inside the existing one
      {{"12000,0", "15000,0"}, {"10000,0", "19000,0"}},  // over all of it
  };
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(coms.w1), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first[0]) + " " + c.first[1] + " then " + c.second[0] + " " + c.second[1]);
    // A fresh drawing and no rows of the case before.
    auto fresh = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(fresh.get());
    db = std::move(fresh);
    dwg = (fs::path(projectDir) / "1层.dwg").string();
    std::vector<std::string> script = {"LXCREATEWALL", c.first[0],  c.first[1], "",      "^C",  "LXCREATEWALL",
                                       c.second[0],    c.second[1], "",         "^C",    "QSAVE", "OPEN", dwg};
    script.insert(script.end(), std::begin(kCalcAnswers), std::end(kCalcAnswers));
    const qntest::RunResult r = RunScript(script, kCalculation);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("封闭线"), std::string::npos) << r.out;
    double volume = 0;
    for (const Row& row : Results(projectDir, coms.w1))
      if (row.item == "30201") volume += row.quantity;
    EXPECT_NEAR(volume, 0.2 * 9 * 3, 1e-6) << r.out;

    // The centre lines, laid end to end, run from 10000 to 19000 on the
    // line y = 0 with no gap and no overlap.
    ReadBack();
    AcDbObjectIdArray zx;
    SelAllZx(zx);
    std::vector<std::pair<double, double>> spans;
    for (const AcDbObjectId& id : zx) {
      AcGePoint3d s, e;
      ASSERT_EQ(QnFun::geo::GetEndPt(id, s, e), 1);
      EXPECT_NEAR(s.y, 0, 1e-6);
      EXPECT_NEAR(e.y, 0, 1e-6);
      spans.emplace_back(std::min(s.x, e.x), std::max(s.x, e.x));
    }
    std::sort(spans.begin(), spans.end());
    ASSERT_FALSE(spans.empty());
    double at = 10000;
    for (const auto& [from, to] : spans) {
      EXPECT_NEAR(from, at, 1e-6) << r.out;
      at = to;
    }
    EXPECT_NEAR(at, 19000, 1e-6) << r.out;
  }
}

}  // namespace
