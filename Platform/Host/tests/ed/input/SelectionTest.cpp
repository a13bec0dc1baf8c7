// Selection over a small drawing: filters, windows against crossings,
// polygons and fences, the user's selection on the command line, entity
// picks and the operations on selection sets.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "EditorTestKit.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbText.h"
#include "Host/AcEdInput.h"
#include "Host/AcEdSelectionSet.h"

namespace {

const ads_point kOrigin = {0, 0, 0};

// The drawing (plan):
//   L1  line (0,0)-(10,0)         layer WALL, xdata ZxOfWallOfGjModel
//   A1  arc centre (20,0) r 5, upper half   layer WALL
//   P1  polyline (0,10)-(10,10)-(10,20)     layer AXIS, colour 1
//   T1  text at (30,30)                     layer TEXT
//   C1  circle (50,50) r 2                  layer HIDDEN (off)
//   L2  line (100,0)-(110,0)      layer 0, xdata AssOfWallOfGjModel
class SelectionTest : public qnedtest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    for (const char* layer : {"WALL", "AXIS", "TEXT"}) AddLayer(layer);
    AddLayer("HIDDEN", true);
    names[Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), "WALL", -1, "ZxOfWallOfGjModel")] = "L1";
    names[Append(new AcDbArc(AcGePoint3d(20, 0, 0), 5, 0, 3.14159265358979323846), "WALL")] = "A1";
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(0, 10));
    pl->addVertexAt(1, AcGePoint2d(10, 10));
    pl->addVertexAt(2, AcGePoint2d(10, 20));
    names[Append(pl, "AXIS", 1)] = "P1";
    names[Append(new AcDbText(AcGePoint3d(30, 30, 0), "T", AcDbObjectId::kNull, 1.0), "TEXT")] = "T1";
    names[Append(new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d(0, 0, 1), 2), "HIDDEN")] = "C1";
    names[Append(new AcDbLine(AcGePoint3d(100, 0, 0), AcGePoint3d(110, 0, 0)), "0", -1, "AssOfWallOfGjModel")] = "L2";
    for (const auto& [id, name] : names) ids[name] = id;
  }

  // The names of a set's entities, sorted, joined with spaces; the set is
  // freed. "RTERROR" / "RTCAN" for the other results.
  std::string Select(const char* mode, const void* pt1, const void* pt2, resbuf* filter) {
    ads_name ss;
    int rc = acedSSGet(mode, pt1, pt2, filter, ss);
    acutRelRb(filter);
    if (rc == RTERROR) return "RTERROR";
    if (rc == RTCAN) return "RTCAN";
    EXPECT_EQ(rc, RTNORM);
    std::vector<std::string> found;
    for (const auto& id : qned::SelectionSetIds(ss)) found.push_back(names.count(id) ? names[id] : "?");
    EXPECT_EQ(acedSSFree(ss), RTNORM);
    std::sort(found.begin(), found.end());
    std::string out;
    for (const auto& n : found) out += (out.empty() ? "" : " ") + n;
    return out;
  }

  // The names of a set's entities in the set's order; the set is freed.
  std::string Ordered(const char* mode, resbuf* filter) {
    ads_name ss;
    const int rc = acedSSGet(mode, nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return rc == RTCAN ? "RTCAN" : "RTERROR";
    std::string out;
    for (const auto& id : qned::SelectionSetIds(ss)) out += (out.empty() ? "" : " ") + (names.count(id) ? names[id] : "?");
    EXPECT_EQ(acedSSFree(ss), RTNORM);
    return out;
  }

  // A line on the layer with the given xdata (its applications registered
  // beforehand).
  AcDbObjectId XLine(double y, const char* layer, resbuf* xdata) {
    const AcDbObjectId id = Append(new AcDbLine(AcGePoint3d(200, y, 0), AcGePoint3d(210, y, 0)), layer);
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    EXPECT_EQ(ent->setXData(xdata), Acad::eOk);
    acutRelRb(xdata);
    return id;
  }

  std::string Handle(const char* name) { return HandleToken(ids[name]); }

  std::map<AcDbObjectId, std::string> names;
  std::map<std::string, AcDbObjectId> ids;
};

TEST_F(SelectionTest, FiltersOverTheWholeDrawing) {
  // acutBuildList ends at a 0, so group 0 is written RTDXF0; a chain made by
  // hand may hold the 0 itself.
  resbuf* zero = acutNewRb(0);
  acutNewString("ARC", zero->resval.rstring);
  struct Case {
    const char* what;
    resbuf* filter;
    const char* expected;
  } cases[] = {
      {"type", acutBuildList(RTDXF0, "LINE", 0), "L1 L2"},
      {"type list", acutBuildList(RTDXF0, "line,ARC", 0), "A1 L1 L2"},
      {"group code 0 node", zero, "A1"},
      {"type wildcard", acutBuildList(RTDXF0, "*POLY*", 0), "P1"},
      {"class", acutBuildList(100, "AcDbCurve", 0), "A1 C1 L1 L2 P1"},
      {"layer", acutBuildList(8, "wall", 0), "A1 L1"},
      {"layer list", acutBuildList(8, "AXIS,TEXT", 0), "P1 T1"},
      {"layer negated", acutBuildList(8, "~WALL", 0), "C1 L2 P1 T1"},
      {"colour", acutBuildList(62, 1, 0), "P1"},
      {"colour below by-layer", acutBuildList(-4, "<", 62, 256, 0), "P1"},
      {"colour not equal", acutBuildList(-4, "!=", 62, 1, 0), "A1 C1 L1 L2 T1"},
      {"xdata application", acutBuildList(-3, 1001, "ZxOfWallOfGjModel", 0), "L1"},
      {"xdata wildcard", acutBuildList(-3, 1001, "*OfWallOfGjModel", 0), "L1 L2"},
      {"xdata then type", acutBuildList(-3, 1001, "AssOfWallOfGjModel", RTDXF0, "line,arc", 0), "L2"},
      {"or group", acutBuildList(-4, "<OR", RTDXF0, "ARC", 8, "AXIS", -4, "OR>", 0), "A1 P1"},
      {"not group", acutBuildList(RTDXF0, "LINE", -4, "<NOT", 8, "WALL", -4, "NOT>", 0), "L2"},
      {"xor group", acutBuildList(-4, "<XOR", 8, "WALL", RTDXF0, "LINE", -4, "XOR>", 0), "A1 L2"},
      {"nested", acutBuildList(-4, "<OR", -4, "<AND", RTDXF0, "LINE", 8, "0", -4, "AND>", RTDXF0, "TEXT", -4, "OR>", 0),
       "L2 T1"},
      {"nothing passes", acutBuildList(RTDXF0, "ELLIPSE", 0), "RTERROR"},
      {"unclosed group", acutBuildList(-4, "<OR", RTDXF0, "LINE", 0), "RTERROR"},
      {"closing the wrong group", acutBuildList(-4, "<OR", RTDXF0, "LINE", -4, "AND>", 0), "RTERROR"},
      {"not with two operands", acutBuildList(-4, "<NOT", RTDXF0, "LINE", 8, "0", -4, "NOT>", 0), "RTERROR"},
      {"unsupported group", acutBuildList(10, kOrigin, 0), "RTERROR"},
  };
  for (auto& c : cases) EXPECT_EQ(Select("X", nullptr, nullptr, c.filter), c.expected) << c.what;
  EXPECT_EQ(qned::OpenSelectionSetCount(), 0u);
}

// The whole-drawing modes give what passes in the order of the drawing; an
// application test reads every application of an entity (not only its
// first, not the texts of its data), with the names' case ignored; erased
// entities are passed over and "A" leaves out those on frozen layers. A
// selection by the user keeps the order of the picks.
TEST_F(SelectionTest, WholeDrawingSelectionsKeepTheDrawingOrder) {
  AddLayer("FROZEN", false, true);
  AddRegApp("OTHER_APP");
  names[XLine(1, "0", acutBuildList(1001, "OTHER_APP", 1000, "x", 1001, "ZxOfWallOfGjModel", 1000, "y", 0))] = "M1";
  names[XLine(2, "0", acutBuildList(1001, "OTHER_APP", 1000, "ZxOfWallOfGjModel", 0))] = "M2";
  names[XLine(3, "FROZEN", acutBuildList(1001, "zxofwallofgjmodel", 1070, 5, 0))] = "M3";
  const AcDbObjectId gone = XLine(4, "0", acutBuildList(1001, "ZxOfWallOfGjModel", 0));
  {
    AcDbObjectPointer<AcDbEntity> ent(gone, AcDb::kForWrite);
    ASSERT_EQ(ent->erase(), Acad::eOk);
  }
  names[Append(new AcDbLine(AcGePoint3d(200, 5, 0), AcGePoint3d(210, 5, 0)))] = "M5";
  struct Case {
    const char* what;
    const char* mode;
    resbuf* filter;
    const char* expected;
  } cases[] = {
      {"an application", "X", acutBuildList(-3, 1001, "ZxOfWallOfGjModel", 0), "L1 M1 M3"},
      {"an application, frozen layers left out", "A", acutBuildList(-3, 1001, "ZxOfWallOfGjModel", 0), "L1 M1"},
      {"two applications", "X", acutBuildList(-3, 1001, "OTHER_APP", 1001, "zx*", 0), "M1"},
      {"any application", "X", acutBuildList(-3, 0), "L1 L2 M1 M2 M3"},
      {"an application and a type", "_X", acutBuildList(-3, 1001, "other_app", RTDXF0, "LINE", 0), "M1 M2"},
      {"a type", "X", acutBuildList(RTDXF0, "LINE", 0), "L1 L2 M1 M2 M3 M5"},
      {"no filter", "A", nullptr, "L1 A1 P1 T1 C1 L2 M1 M2 M5"},
  };
  for (auto& c : cases) EXPECT_EQ(Ordered(c.mode, c.filter), c.expected) << c.what;

  Feed({Handle("L2"), Handle("P1"), Handle("L1"), ""});
  EXPECT_EQ(Ordered(nullptr, acutBuildList(RTDXF0, "LINE", 0)), "L2 L1");
  EXPECT_EQ(Ordered("P", nullptr), "L2 L1");
  EXPECT_EQ(qned::OpenSelectionSetCount(), 0u);
}

TEST_F(SelectionTest, WindowAgainstCrossing) {
  struct Case {
    const char* what;
    const char* mode;
    ads_point a, b;
    const char* expected;
  } cases[] = {
      {"window around a line", "W", {-1, -1, 0}, {11, 1, 0}, "L1"},
      {"window cutting a line", "W", {5, -1, 0}, {14, 1, 0}, "RTERROR"},
      {"crossing cutting a line", "_C", {5, -1, 0}, {14, 1, 0}, "L1"},
      // The box of the arc meets this window but the arc passes below it.
      {"crossing inside an extents box only", "C", {23.5, 4.5, 0}, {24.5, 4.9, 0}, "RTERROR"},
      {"crossing over the arc top", "C", {19, 4.5, 0}, {21, 6, 0}, "A1"},
      {"window corners in any order", "W", {11, 21, 0}, {-1, -1, 0}, "L1 P1"},
      {"hidden layer is passed over", "C", {40, 40, 0}, {60, 60, 0}, "RTERROR"},
  };
  for (auto& c : cases) EXPECT_EQ(Select(c.mode, c.a, c.b, nullptr), c.expected) << c.what;
}

TEST_F(SelectionTest, PolygonsAndFences) {
  auto chain = [](std::vector<std::pair<double, double>> pts) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (auto [x, y] : pts) {
      ads_point p = {x, y, 0};
      *tail = acutBuildList(RTPOINT, p, 0);
      tail = &(*tail)->rbnext;
    }
    return head;
  };
  struct Case {
    const char* what;
    const char* mode;
    resbuf* points;
    const char* expected;
  } cases[] = {
      {"window polygon", "WP", chain({{-3, -1}, {12, -1}, {5, 5}}), "L1"},
      {"window polygon cutting", "WP", chain({{5, -1}, {8, -1}, {8, 1}, {5, 1}}), "RTERROR"},
      {"crossing polygon cutting", "CP", chain({{5, -1}, {8, -1}, {8, 1}, {5, 1}}), "L1"},
      {"fence", "F", chain({{5, -5}, {5, 15}}), "L1 P1"},
      {"fence over nothing", "F", chain({{60, -5}, {60, 15}}), "RTERROR"},
      {"polygon of two points", "WP", chain({{0, 0}, {1, 1}}), "RTERROR"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(Select(c.mode, c.points, nullptr, nullptr), c.expected) << c.what;
    acutRelRb(c.points);
  }
}

TEST_F(SelectionTest, ModesWithoutTheUser) {
  EXPECT_EQ(Select("X", nullptr, nullptr, nullptr), "A1 C1 L1 L2 P1 T1");
  EXPECT_EQ(Select("_L", nullptr, nullptr, nullptr), "L2");
  EXPECT_EQ(Select("P", nullptr, nullptr, nullptr), "L2");  // the previous selection
  EXPECT_EQ(Select("I", nullptr, nullptr, nullptr), "RTERROR");
  ads_name first;
  ASSERT_EQ(acedSSGet("X", nullptr, nullptr, nullptr, first), RTNORM);
  ASSERT_EQ(acedSSSetFirst(first, nullptr), RTNORM);
  acedSSFree(first);
  EXPECT_EQ(Select("I", nullptr, nullptr, acutBuildList(8, "AXIS", 0)), "P1");
  acedSSSetFirst(nullptr, nullptr);
  EXPECT_EQ(Select("I", nullptr, nullptr, nullptr), "RTERROR");
  ads_point at = {20, 5, 0};
  EXPECT_EQ(Select(nullptr, at, nullptr, nullptr), "A1");
  EXPECT_EQ(Select("Q", nullptr, nullptr, nullptr), "RTERROR");
  EXPECT_EQ(Select("W", nullptr, nullptr, nullptr), "RTERROR");
  EXPECT_NE(Log().find("Unknown selection mode"), std::string::npos);
}

TEST_F(SelectionTest, UserSelection) {
  struct Case {
    const char* what;
    const char* mode;
    std::vector<std::string> lines;
    const char* expected;
    const char* logged;
    std::size_t left;
  } cases[] = {
      {"picks by handle and point", nullptr, {Handle("L1"), "20,5.5", ""}, "A1 L1", "Select objects: ", 0},
      {"implied window", nullptr, {"-8,-8", "11,1", ""}, "L1", "Specify opposite corner: 11,1", 0},
      {"implied crossing", nullptr, {"8,-8", "5,1", ""}, "L1", "", 0},
      {"window keyword", nullptr, {"w", "-1,-1", "11,21", ""}, "L1 P1", "Specify first corner: ", 0},
      {"crossing polygon keyword", nullptr, {"CP", "5,-1", "8,-1", "8,1", "5,1", "", ""}, "L1", "", 0},
      {"fence keyword", nullptr, {"F", "5,-5", "5,15", "", ""}, "L1 P1", "", 0},
      {"remove", nullptr, {"ALL", "r", Handle("L1"), ""}, "A1 C1 L2 P1 T1", "Remove objects: ", 0},
      {"undo", nullptr, {Handle("L1"), Handle("P1"), "U", ""}, "L1", "", 0},
      {"duplicate pick", nullptr, {Handle("L1"), Handle("L1"), ""}, "L1", "1 found (1 duplicate), 1 total", 0},
      {"invalid answer", nullptr, {"what", Handle("T1"), ""}, "T1", "*Invalid selection*", 0},
      {"enter with nothing", nullptr, {""}, "RTERROR", "", 0},
      {"missed pick", "_+.", {"40,40", ""}, "RTERROR", "0 found", 0},
      {"cancel", nullptr, {Handle("L1"), "^C", ""}, "RTCAN", "*Cancel*", 1},
      {"empty queue", nullptr, {Handle("L1")}, "RTCAN", "*Cancel*", 0},
      {"single", "_:S", {Handle("L1"), Handle("P1")}, "L1", "", 1},
      {"single goes on after a miss", ":S+.", {"40,40", Handle("P1"), "x"}, "P1", "", 1},
      {"everything in the aperture", ":E", {"10,5", ""}, "L1 P1", "", 0},
  };
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = 6;
  ASSERT_EQ(acedSetVar("PICKBOX", &rb), RTNORM);
  for (const auto& c : cases) {
    qnui::ScriptInput::Instance().Clear();
    qnui::CommandLine::Instance().Clear();
    Feed(c.lines);
    EXPECT_EQ(Select(c.mode, nullptr, nullptr, nullptr), c.expected) << c.what;
    EXPECT_NE(Log().find(c.logged), std::string::npos) << c.what << ":\n" << Log();
    EXPECT_EQ(Waiting(), c.left) << c.what;
  }
}

TEST_F(SelectionTest, UserSelectionHonoursTheFilterAndPrompts) {
  Feed({Handle("P1"), Handle("L1"), ""});
  const char* prompts[2] = {"\n 选择中线", "\n 删除中线"};
  EXPECT_EQ(Select(":$", prompts, nullptr, acutBuildList(RTDXF0, "LINE", 0)), "L1");
  EXPECT_NE(Log().find("1 was filtered out."), std::string::npos) << Log();
  EXPECT_NE(Log().find("\n 选择中线"), std::string::npos);
  Feed({"R", Handle("L1"), ""});
  EXPECT_EQ(Select(":$", prompts, nullptr, nullptr), "RTERROR");
  EXPECT_NE(Log().find("\n 删除中线"), std::string::npos);
}

TEST_F(SelectionTest, NearestPickPrefersTheLaterEntityAtEqualDistance) {
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = 6;
  acedSetVar("PICKBOX", &rb);
  ads_point at = {10, 5, 0};  // 5 from both L1 and P1
  EXPECT_EQ(Select(nullptr, at, nullptr, nullptr), "P1");
  rb.resval.rint = 4;
  acedSetVar("PICKBOX", &rb);
  EXPECT_EQ(Select(nullptr, at, nullptr, nullptr), "RTERROR");
}

TEST_F(SelectionTest, EntityPick) {
  ads_name ent;
  ads_point pt;
  resbuf err;
  auto pickedName = [&] {
    AcDbObjectId id;
    return acdbGetObjectId(id, ent) == Acad::eOk ? names[id] : std::string("?");
  };
  Feed({Handle("L1") + "@3,0"});
  ASSERT_EQ(acedEntSel("\nPick: ", ent, pt), RTNORM);
  EXPECT_EQ(pickedName(), "L1");
  EXPECT_EQ(pt[0], 3.0);
  Feed({"5,0.5"});
  ASSERT_EQ(acedEntSel(nullptr, ent, pt), RTNORM);
  EXPECT_EQ(pickedName(), "L1");
  EXPECT_EQ(pt[1], 0.5);
  EXPECT_NE(Log().find("\nSelect object: 5,0.5"), std::string::npos);
  Feed({"200,200"});
  EXPECT_EQ(acedEntSel(nullptr, ent, pt), RTERROR);
  EXPECT_EQ(pt[0], 200.0);  // the missed point
  acedGetVar("ERRNO", &err);
  EXPECT_EQ(err.resval.rint, 7);
  Feed({""});
  EXPECT_EQ(acedEntSel(nullptr, ent, pt), RTERROR);
  acedGetVar("ERRNO", &err);
  EXPECT_EQ(err.resval.rint, 52);
  Feed({"nonsense", "L"});
  ASSERT_EQ(acedEntSel(nullptr, ent, pt), RTNORM);
  EXPECT_EQ(pickedName(), "L2");
  EXPECT_NE(Log().find("*Invalid selection*"), std::string::npos);
  acedInitGet(0, "Undo");
  Feed({"u"});
  EXPECT_EQ(acedEntSel(nullptr, ent, pt), RTKWORD);
  Feed({"^C"});
  EXPECT_EQ(acedEntSel(nullptr, ent, pt), RTCAN);
  EXPECT_EQ(acedEntSel(nullptr, ent, pt), RTCAN);  // empty queue
}

TEST_F(SelectionTest, SetOperations) {
  ads_name ss, l1, p1, result;
  acdbGetAdsName(l1, ids["L1"]);
  acdbGetAdsName(p1, ids["P1"]);
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, ss), RTNORM);
  Adesk::Int32 len = -1;
  EXPECT_EQ(acedSSLength(ss, &len), RTNORM);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(acedSSAdd(l1, ss, result), RTNORM);
  EXPECT_EQ(acedSSAdd(l1, ss, result), RTNORM);  // once only
  EXPECT_EQ(acedSSAdd(p1, ss, result), RTNORM);
  EXPECT_EQ(result[0], ss[0]);
  EXPECT_EQ(acedSSLength(ss, &len), RTNORM);
  EXPECT_EQ(len, 2);
  ads_name second;
  EXPECT_EQ(acedSSName(ss, 1, second), RTNORM);
  EXPECT_EQ(second[0], p1[0]);
  EXPECT_EQ(acedSSName(ss, 2, second), RTERROR);
  EXPECT_EQ(acedSSName(ss, -1, second), RTERROR);
  EXPECT_EQ(acedSSMemb(l1, ss), RTNORM);
  EXPECT_EQ(acedSSDel(l1, ss), RTNORM);
  EXPECT_EQ(acedSSDel(l1, ss), RTERROR);
  EXPECT_EQ(acedSSMemb(l1, ss), RTERROR);
  // A set name is no entity name, and an entity name no set.
  EXPECT_EQ(acedSSAdd(ss, ss, result), RTERROR);
  EXPECT_EQ(acedSSLength(l1, &len), RTERROR);
  ads_name single;
  ASSERT_EQ(acedSSAdd(l1, nullptr, single), RTNORM);
  EXPECT_NE(single[0], ss[0]);
  EXPECT_EQ(acedSSFree(single), RTNORM);
  EXPECT_EQ(acedSSFree(ss), RTNORM);
  EXPECT_EQ(acedSSFree(ss), RTERROR);
  EXPECT_EQ(acedSSLength(ss, &len), RTERROR);
  EXPECT_EQ(qned::OpenSelectionSetCount(), 0u);
}

}  // namespace
