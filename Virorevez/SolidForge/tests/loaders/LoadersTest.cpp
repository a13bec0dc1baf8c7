// The component property loaders: which transport module each asks, the
// timing scope it opens, and the keys the loaders derive themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "CmdCore/CDataTransportManager.h"
#include "CmdCore/CTransportProp.h"
#include "ConvKit/Timing.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/HostSession.h"
#include "AreaGeom/PolyDirc.h"
#include "ProjectDb/ProjectDb.h"
#include "QuantCore/CalEntitesManager.h"
#include "SampleWriter.h"
#include "ShapeKinds/ShapeKinds.h"
#include "SolidForge/ComPropApron.h"
#include "SolidForge/ComPropBal_Awning.h"
#include "SolidForge/ComPropBase.h"
#include "SolidForge/ComPropBoard.h"
#include "SolidForge/ComPropBody.h"
#include "SolidForge/ComPropDoor.h"
#include "SolidForge/ComPropDrain.h"
#include "SolidForge/ComPropFace.h"
#include "SolidForge/ComPropFlooring.h"
#include "SolidForge/ComPropGirder.h"
#include "SolidForge/ComPropHJD.h"
#include "SolidForge/ComPropHandrail.h"
#include "SolidForge/ComPropLine.h"
#include "SolidForge/ComPropLinetypeCom.h"
#include "SolidForge/ComPropMetope_Cylinder.h"
#include "SolidForge/ComPropOutWin.h"
#include "SolidForge/ComPropPole.h"
#include "SolidForge/ComPropRamp.h"
#include "SolidForge/ComPropSTJSJ.h"
#include "SolidForge/ComPropStair.h"
#include "SolidForge/ComPropStep.h"
#include "SolidForge/ComPropSunshade_Roofing.h"
#include "SolidForge/ComPropTigerWin.h"
#include "SolidForge/ComPropWall.h"
#include "SolidForge/ComPropWindowsill.h"
#include "SolidForge/ComPropYTYPZS.h"
#include "SolidForge/ComPropZhuMao.h"
#include "TestKit/TestKit.h"

#include "SectionShapeFixture.h"

namespace loaders_test {

// One transporter per module: it notes that its module was asked and fills
// the bag as the case says.
using Fill = std::function<int(int module, CPropVariants& props)>;

// The transporter keeps references to the fixture's list and function, not copies. A test can
// therefore assign a new fill after SetUp and the transporters already registered use it on the
// next load.
class ModuleTransport : public CTransportProp {
 public:
  ModuleTransport(int module, std::vector<int>& asked, Fill& fill) : m_module(module), m_asked(asked), m_fill(fill) {}
  int GetComProps(const AcDbObjectId&, CPropVariants& props) override {
    // The module is noted before the fill runs, so a module that answers with 0 still counts as
    // asked. The pit test relies on this when it expects {3, 8}.
    m_asked.push_back(m_module);
    // An empty std::function would throw when called, so a test that sets no fill gets result 1
    // and an untouched bag.
    return m_fill ? m_fill(m_module, props) : 1;
  }

 private:
  int m_module;
  // Both references point into the fixture, which must outlive the transporter. It does, because
  // the transporters are owned by the same fixture.
  std::vector<int>& m_asked;
  Fill& m_fill;
};

// The loaders reach their transporters, drawing and project through process-wide singletons. The
// fixture fills these before a test and releases them afterwards, so that one test's state does
// not leak into the next.
class LoadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The range covers the module numbers used by the cases below, 0 to 8, so a loader that asks
    // the wrong module in this range shows up in the asked list.
    for (int module = 0; module <= 8; ++module) {
      transports.push_back(std::make_unique<ModuleTransport>(module, asked, fill));
      // The manager gets a raw pointer while the vector keeps ownership. The transporter itself
      // lives on the heap, so its address stays valid when the vector grows.
      CDataTransportManager::Instance()->RegisterTreeProps(module, transports.back().get());
    }
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the manager is released while
    // the transporters it was given still exist.
    CDataTransportManager::Release();
    qned::EndSession();
    CSLComponentManager::Release();
    CConnectManager::Release();
  }

  // A new loader of the class, loaded for the type.
  template <class T>
  std::unique_ptr<CComProp> Load(int type, AcDbObjectId id = AcDbObjectId(), int comId = 0) {
    // The object is created through its runtime class, as CreateObject is the creation path under
    // test here. The cast is unchecked, so T has to be a class derived from CComProp.
    std::unique_ptr<CComProp> prop(static_cast<CComProp*>(T::GetThisClass()->CreateObject()));
    // InitProp takes the object, the component and then the type, while Load takes the type first
    // so that the other two can be left at their defaults.
    prop->InitProp(id, comId, type);
    return prop;
  }

  // Ends the running session and starts one with a new document, whose database Append then uses.
  // Call it before Append, since db is null until then. The return type is void because ASSERT_NE
  // needs to return without a value.
  void OpenDrawing() {
    qned::EndSession();
    AcApDocument* doc = acDocManager->newDocument();
    ASSERT_NE(doc, nullptr);
    db = doc->database();
  }
  // Adds a newly allocated entity to model space and returns its id. Call sites pass the result of
  // new and do not delete it. Both the space and the entity are closed again, so that a loader can
  // open the entity through the id afterwards.
  AcDbObjectId Append(AcDbEntity* ent) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, ent), Acad::eOk);
    space->close();
    ent->close();
    return id;
  }

  // Sets up the project connection that Sql runs on, so it comes first in tests that store floors,
  // components or shapes.
  void OpenProject() {
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(qntest::MakeDir("loaders").string()), 1);
  }
  int NewComponent(int type) {
    int id = -1;
    // EXPECT_EQ is used because an ASSERT cannot return from a function with a result. If creation
    // fails, the test goes on with whatever id holds, initially -1.
    EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, "GJ-1", -1000, id), 1);
    return id;
  }
  static void Sql(const std::string& sql, const CDbParams& params) {
    // The statement text is added to the failure message, because the helper is called from loops
    // and the line alone would not tell which statement failed.
    ASSERT_EQ(CConnectManager::Instance()->GetConnectCtrl()->ExecuteSQL(sql, params), 1) << sql;
  }

  // Holds the module numbers in call order with repeats kept, so comparing it with a list checks
  // the order and the number of requests too. Tests with several cases clear it before each load.
  std::vector<int> asked;
  // Empty at the start of a test. Fills that capture a loop's variables by reference are assigned
  // again in each pass, before the load that uses them.
  Fill fill;
  std::vector<std::unique_ptr<ModuleTransport>> transports;
  AcDbDatabase* db = nullptr;
};

// Returns null for a key that is not in the bag, so tests can tell an absent value from one that
// is present but 0.
const CPropVariant* Value(CComProp& prop, const std::string& key) {
  CPropVariant* v = nullptr;
  return prop.GetPropW(key, v) ? v : nullptr;
}

// A closed 100 x 100 square at the elevation, as a bag value.
CPropVariant Square(double elevation, bool clockwise = false) {
  AcDbPolyline pl;
  const AcGePoint2d ccw[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  // Reading the corners backwards gives (0, 100), (100, 100), (100, 0), (0, 0), the same square in
  // clockwise order. In the default order vertex 2 is (100, 100), the corner that the apron test
  // reads.
  for (unsigned i = 0; i < 4; ++i) pl.addVertexAt(i, ccw[clockwise ? 3 - i : i]);
  pl.setClosed(true);
  pl.setElevation(elevation);
  return CPropVariant(pl);
}

// Checks one edge as a polyline of two vertices, direction included: swapping from and to would
// fail. The key goes into the trace, as several edges are checked in one test.
void ExpectEdge(const CPropVariant* v, AcGePoint2d from, AcGePoint2d to, double bulge, const char* key) {
  SCOPED_TRACE(key);
  ASSERT_NE(v, nullptr);
  const AcDbPolyline* pl = v->GetAsPolyline();
  ASSERT_NE(pl, nullptr);
  ASSERT_EQ(pl->numVerts(), 2u);
  AcGePoint2d p0, p1;
  // The bulges start at 9, a value no case expects, so a getter that fails and leaves them
  // untouched cannot pass as a straight edge.
  double b0 = 9, b1 = 9;
  pl->getPointAt(0, p0);
  pl->getPointAt(1, p1);
  pl->getBulgeAt(0, b0);
  pl->getBulgeAt(1, b1);
  EXPECT_NEAR(p0.x, from.x, 1e-9);
  EXPECT_NEAR(p0.y, from.y, 1e-9);
  EXPECT_NEAR(p1.x, to.x, 1e-9);
  EXPECT_NEAR(p1.y, to.y, 1e-9);
  EXPECT_NEAR(b0, bulge, 1e-12);
  // A vertex's bulge belongs to the segment that starts there. The second vertex starts none in
  // this single edge, so its bulge must be exactly 0.
  EXPECT_EQ(b1, 0.0);
}

// Timing totals of the loader scopes, by name.
std::map<std::string, std::uint64_t> LoaderScopeCounts() {
  std::map<std::string, std::uint64_t> counts;
  // rfind with position 0 matches at the start of the name alone, which makes it a prefix test.
  // The scope of the base class, CComProp::InitProp, is left out so that the expected sets name
  // just the derived loaders' scopes.
  for (const CTiming::Total& t : CTiming::GetTotals())
    if (t.name.rfind("CComProp", 0) == 0 && t.name != "CComProp::InitProp") counts[t.name] = t.count;
  return counts;
}

}  // namespace loaders_test

using namespace loaders_test;

// Runs one load per row and compares three things: the modules asked, the origin of the value in
// the bag and the timing scopes whose count rose. The pair of class and type matters: type 510
// asks no module through CComPropBase but asks module 3 through CComPropSTJSJ.
TEST_F(LoadersTest, EachLoaderAsksItsModuleUnderItsTimingScope) {
  struct Case {
    int type;
    CRuntimeClass* cls;
    std::vector<int> modules;
    // An empty set means that the load may open no CComProp scope besides the base one, as for
    // types 205 and 815.
    std::set<std::string> scopes;
  };
  auto one = [](const char* scope) { return std::set<std::string>{scope}; };
  const Case cases[] = {
      {101, RUNTIME_CLASS(CComPropGirder), {0}, one("CComPropGirder::InitProp")},
      {201, RUNTIME_CLASS(CComPropPole), {1}, one("CComPropPole::InitProp")},
      {205, RUNTIME_CLASS(CComPropZhuMao), {1}, {}},
      {302, RUNTIME_CLASS(CComPropWall), {2}, one("CComPropWall::InitProp")},
      {401, RUNTIME_CLASS(CComPropBoard), {3}, one("CComPropBoard::InitProp")},
      {403, RUNTIME_CLASS(CComPropStair), {3}, one("CComPropStair::InitProp")},
      {501, RUNTIME_CLASS(CComPropBase), {2}, {"CComPropBase::InitProp", "CComPropBase::InitProp_Own"}},
      {502, RUNTIME_CLASS(CComPropBase), {2}, {"CComPropBase::InitProp", "CComPropBase::InitProp_Own"}},
      {503, RUNTIME_CLASS(CComPropBase), {1}, {"CComPropBase::InitProp", "CComPropBase::InitProp_Own"}},
      {507, RUNTIME_CLASS(CComPropBase), {3}, {"CComPropBase::InitProp", "CComPropBase::InitProp_Own"}},
      {512, RUNTIME_CLASS(CComPropBase), {1}, {"CComPropBase::InitProp", "CComPropBase::InitProp_Own"}},
      {510, RUNTIME_CLASS(CComPropBase), {}, {"CComPropBase::InitProp", "CComPropBase::InitProp_Own"}},
      {510, RUNTIME_CLASS(CComPropSTJSJ), {3}, one("CComPropSTJSJ::InitProp")},
      {601, RUNTIME_CLASS(CComPropDoor), {4}, one("CComPropDoor::InitProp")},
      {604, RUNTIME_CLASS(CComPropOutWin), {4}, one("CComPropOutWin::InitProp")},
      {606, RUNTIME_CLASS(CComPropTigerWin), {4}, one("CComPropTigerWin::InitProp")},
      {608, RUNTIME_CLASS(CComPropWindowsill), {4}, one("CComPropWindowsill::InitProp")},
      {702, RUNTIME_CLASS(CComPropFlooring), {7}, one("CComPropFlooring::InitProp")},
      {704, RUNTIME_CLASS(CComPropMetope_Cylinder), {6}, one("CComPropMetope_Cylinder::InitProp")},
      {710, RUNTIME_CLASS(CComPropSunshade_Roofing), {7}, one("CComPropSunshade_Roofing::InitProp")},
      {801, RUNTIME_CLASS(CComPropBal_Awning), {8}, one("CComPropBal_Awning::InitProp")},
      {803, RUNTIME_CLASS(CComPropHandrail), {8}, one("CComPropHandrail::InitProp")},
      {804, RUNTIME_CLASS(CComPropApron), {8}, one("CComPropApron::InitProp")},
      {805, RUNTIME_CLASS(CComPropLinetypeCom), {8}, one("CComPropLinetypeCom::InitProp")},
      {806, RUNTIME_CLASS(CComPropStep), {8}, one("CComPropStep::InitProp")},
      {807, RUNTIME_CLASS(CComPropRamp), {8}, one("CComPropRamp::InitProp")},
      {808, RUNTIME_CLASS(CComPropDrain), {8}, one("CComPropDrain::InitProp")},
      {809, RUNTIME_CLASS(CComPropHJD), {8}, one("CComPropHJD::InitProp")},
      {815, RUNTIME_CLASS(CComPropYTYPZS), {8}, {}},
      {902, RUNTIME_CLASS(CComPropLine), {8}, one("CComPropLine::InitProp")},
      {903, RUNTIME_CLASS(CComPropFace), {8}, one("CComPropFace::InitProp")},
      {904, RUNTIME_CLASS(CComPropBody), {8}, one("CComPropBody::InitProp")},
  };
  // The module leaves its own number in the bag, which ties the value found later to the module
  // that wrote it. The result of AddValue serves as the transport's result.
  fill = [](int module, CPropVariants& props) { return props.AddValue("from", CPropVariant(module)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls->m_lpszClassName) + " " + std::to_string(c.type));
    EXPECT_EQ(c.cls->m_pfnGetBaseClass(), RUNTIME_CLASS(CComProp));
    asked.clear();
    // The timing totals add up over the whole run, so the scopes of one load can be found only by
    // comparing the counts before and after it.
    const auto before = LoaderScopeCounts();
    std::unique_ptr<CComProp> prop(static_cast<CComProp*>(c.cls->CreateObject()));
    ASSERT_NE(prop, nullptr);
    // Checks that the created object reports the same class it was created from, so the row tests
    // the loader it names.
    EXPECT_EQ(prop->GetRuntimeClass(), c.cls);
    prop->InitProp(AcDbObjectId(), 0, c.type);
    EXPECT_EQ(asked, c.modules);
    // What the transport wrote is in the loader's own bag.
    if (!c.modules.empty()) {
      ASSERT_NE(Value(*prop, "from"), nullptr);
      EXPECT_EQ(Value(*prop, "from")->GetAsInteger(), c.modules.back());
    }
    std::set<std::string> opened;
    for (const auto& [name, count] : LoaderScopeCounts()) {
      auto it = before.find(name);
      // A scope seen for the first time has no entry in the earlier map and is compared with 0.
      // One that was already counted, such as CComPropBase::InitProp after the first 501 row, must
      // have risen.
      if (count > (it == before.end() ? 0 : it->second)) opened.insert(name);
    }
    EXPECT_EQ(opened, c.scopes);
    for (const std::string& name : c.scopes) EXPECT_EQ(CTiming::GetTotal(name).category, "InitProp");
  }
}

TEST_F(LoadersTest, PitAsksTheSporadicModuleOnlyWhenTheSlabModuleDoesNotKnowIt) {
  for (int slabKnows : {1, 0}) {
    SCOPED_TRACE(slabKnows);
    asked.clear();
    fill = [&](int module, CPropVariants& props) {
      // Result 0 with nothing written is how a module says that it does not know the component.
      // The loader then goes on to module 8, and the value 8 under "from" shows that this second
      // answer was kept.
      if (module == 3 && !slabKnows) return 0;
      props.AddValue("from", CPropVariant(module));
      return 1;
    };
    auto prop = Load<CComPropSTJSJ>(511);
    const auto expectedModules = slabKnows ? std::vector<int>{3} : std::vector<int>{3, 8};
    EXPECT_EQ(asked, expectedModules);
    ASSERT_NE(Value(*prop, "from"), nullptr);
    EXPECT_EQ(Value(*prop, "from")->GetAsInteger(), slabKnows ? 3 : 8);
  }
}

TEST_F(LoadersTest, BeamStartsEveryLoadWithoutItsExtendedPath) {
  // The transport writes 1 on purpose. The loaded value must still be 0, so what the transport
  // says about this key does not count.
  fill = [](int, CPropVariants& props) { return props.AddValue("HasNewPolyLine", CPropVariant(1)); };
  auto prop = Load<CComPropGirder>(104);
  ASSERT_NE(Value(*prop, "HasNewPolyLine"), nullptr);
  EXPECT_EQ(Value(*prop, "HasNewPolyLine")->GetValueType(), CPropVariant::kInteger);
  EXPECT_EQ(Value(*prop, "HasNewPolyLine")->GetAsInteger(), 0);
}

TEST_F(LoadersTest, BeamReachingOutOfTheRunFloorIsMarked) {
  // Floor 1, 3000 high, is the run's floor.
  OpenProject();
  // The floor has to be stored before it is made the run's floor, since the loader takes the
  // storey height from the project. Here the allowed range is 0 to 3000.
  samplewriter::WriteFloors({{1, "1", "3000", 0, "1.dwg"}});
  CCalEntitesManager::Instance()->SetCurCalFloorID(1);
  struct Case {
    const char* what;
    double high, low;
    bool known;
    // The expected mark, or -1 when the key must be missing altogether. Missing is different from
    // 0, which means checked and found inside. A top of exactly 3000 still counts as inside, while
    // 3300 or a bottom of -200 gives 1.
    int mark;
  } cases[] = {
      {"inside, its top at the storey height", 3000, 2500, true, 0},
      {"above the storey height", 3300, 2800, true, 1},
      {"below the floor's base", 2800, -200, true, 1},
      {"elevations unknown", 0, 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill = [&](int, CPropVariants& props) {
      // The transport succeeds without the two elevations, so this case tests missing data and not
      // a failed request.
      if (!c.known) return 1;
      props.AddValue("MostHighBG", CPropVariant(c.high));
      return props.AddValue("MostLowBG", CPropVariant(c.low));
    };
    auto prop = Load<CComPropGirder>(101);
    const CPropVariant* mark = Value(*prop, "IsOutFloor");
    if (c.mark < 0) {
      EXPECT_EQ(mark, nullptr);
    } else {
      ASSERT_NE(mark, nullptr);
      EXPECT_EQ(mark->GetAsInteger(), c.mark);
    }
  }
  // A run floor the project does not know leaves the beam unmarked.
  CCalEntitesManager::Instance()->SetCurCalFloorID(7);
  fill = [](int, CPropVariants& props) {
    props.AddValue("MostHighBG", CPropVariant(3300.0));
    return props.AddValue("MostLowBG", CPropVariant(2800.0));
  };
  // The temporary loader lives until the end of the full expression, so its bag can still be read
  // here. The elevations are those that gave 1 on floor 1, which leaves the unknown floor as the
  // reason for the missing mark.
  EXPECT_EQ(Value(*Load<CComPropGirder>(101), "IsOutFloor"), nullptr);
  // The run floor is kept in a singleton that TearDown does not release, so the test drops it
  // here. Otherwise floor 7 would stay set for later tests.
  CCalEntitesManager::Release();
}

TEST_F(LoadersTest, ApronIsLiftedToItsTopElevation) {
  struct Case {
    double polyElevation;
    double expectedElevation;
  };
  // With a top of 300, an outline at 0 ends at 300 and one at 100 ends at 400, so the top is added
  // to the outline's elevation. The base point's z of 5 ends at 300 in both cases, so it is not
  // added there.
  for (const Case c : {Case{0.0, 300.0}, Case{100.0, 400.0}}) {
    SCOPED_TRACE(c.polyElevation);
    fill = [&](int, CPropVariants& props) {
      props.AddValue("TOPGB", CPropVariant(300.0));
      props.AddValue("PTBASE", CPropVariant(AcGePoint3d(10, 20, 5)));
      props.AddValue("POLY", Square(c.polyElevation));
      return 1;
    };
    auto prop = Load<CComPropApron>(804);
    // The base point's z is replaced, the outline is moved up.
    const AcGePoint3d base = Value(*prop, "PTBASE")->GetAsPoint3d();
    EXPECT_EQ(base, AcGePoint3d(10, 20, 300));
    const AcDbPolyline* poly = Value(*prop, "POLY")->GetAsPolyline();
    ASSERT_NE(poly, nullptr);
    EXPECT_DOUBLE_EQ(poly->elevation(), c.expectedElevation);
    AcGePoint2d p;
    // The lift must leave the plan alone: the third corner is still (100, 100).
    poly->getPointAt(2, p);
    EXPECT_EQ(p, AcGePoint2d(100, 100));
  }
}

// A footing is placed in plan at its drawn insertion point (its heights
// come from its bottom elevation); a given placement stays; without an
// insertion point there is none.
TEST_F(LoadersTest, FootingIsPlacedAtItsInsertionPointInPlan) {
  // Differs from the insertion point in all three coordinates, so a given placement that was
  // overwritten or combined with another would be noticed.
  const AcGeMatrix3d given = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
  struct Case {
    int type;
    bool insert;
    bool placed;
    AcGeMatrix3d expected;
  };
  // The insertion point has z 300 but the expected translation has z 0, which shows that the
  // height is dropped. The identity in the last row is not compared, because without an insertion
  // point the key itself must be missing.
  for (const Case& c : {Case{503, true, false, AcGeMatrix3d::translation(AcGeVector3d(10000, -6000, 0))},
                        Case{509, true, false, AcGeMatrix3d::translation(AcGeVector3d(10000, -6000, 0))},
                        Case{503, true, true, given}, Case{504, false, false, AcGeMatrix3d::kIdentity}}) {
    SCOPED_TRACE(c.type);
    fill = [&](int, CPropVariants& props) {
      if (c.insert) props.AddValue("Pt_InsertPt", CPropVariant(AcGePoint3d(10000, -6000, 300)));
      if (c.placed) props.AddValue("mat_trans", CPropVariant(given));
      return 1;
    };
    auto prop = Load<CComPropBase>(c.type);
    const CPropVariant* m = Value(*prop, "mat_trans");
    if (!c.insert) {
      EXPECT_EQ(m, nullptr);
      continue;
    }
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->GetAsMatrix3d().isEqualTo(c.expected));
  }
}

TEST_F(LoadersTest, TurnedFootingAndPilesArePlacedLikeTheirPit) {
  // Turned 30 degrees about the vertical through the insertion point: the
  // local corner (1000, 500) of the body lands where the pit outline's does.
  const double turn = std::numbers::pi / 6;
  const AcGePoint3d corner(1000, 500, -1200);
  // The corner is turned first and moved second. With 30 degrees, x is 10000 + 866.025 - 250 =
  // 10616.025 and y is -6000 + 500 + 433.013 = -5066.987. The z stays -1200, as the insertion
  // point's 300 is not added.
  const AcGePoint3d expected(10000 + 1000 * std::cos(turn) - 500 * std::sin(turn),
                             -6000 + 1000 * std::sin(turn) + 500 * std::cos(turn), -1200);
  for (int type : {503, 504, 505, 506, 509}) {
    SCOPED_TRACE(type);
    fill = [&](int, CPropVariants& props) {
      props.AddValue("Pt_InsertPt", CPropVariant(AcGePoint3d(10000, -6000, 300)));
      // The angle is passed in radians.
      props.AddValue("d_RoteAngle", CPropVariant(turn));
      return 1;
    };
    auto prop = Load<CComPropBase>(type);
    const CPropVariant* m = Value(*prop, "mat_trans");
    ASSERT_NE(m, nullptr);
    // transformBy changes the point in place, so a copy is used and the corner stays the same for
    // the next type.
    AcGePoint3d placed = corner;
    placed.transformBy(m->GetAsMatrix3d());
    EXPECT_NEAR(placed.x, expected.x, 1e-6);
    EXPECT_NEAR(placed.y, expected.y, 1e-6);
    EXPECT_NEAR(placed.z, expected.z, 1e-6);  // heights stay the body's own
  }
  // A column pier keeps its placement for its own preparation step.
  auto pier = Load<CComPropBase>(512);
  EXPECT_EQ(Value(*pier, "mat_trans"), nullptr);
}

TEST_F(LoadersTest, BadInputGivesFixedValuesAndNoCrash) {
  // No transporter at all: every loader still runs on an empty bag.
  CDataTransportManager::Release();
  auto apron = Load<CComPropApron>(804);
  EXPECT_EQ(Value(*apron, "PTBASE"), nullptr);
  EXPECT_EQ(Value(*apron, "POLY"), nullptr);
  auto raft = Load<CComPropBase>(507);
  EXPECT_EQ(Value(*raft, "v_JMDir"), nullptr);
  EXPECT_EQ(Value(*raft, "JMPOLY_Old"), nullptr);
  auto strip = Load<CComPropBase>(501);
  EXPECT_EQ(Value(*strip, "HasNewPolyLine"), nullptr);  // the transport failed
  // No project is open in this test, so component 4711 has no stored parameters. VectorID is still
  // written, as 0, while the shape's parameters stay out of the bag.
  auto stair = Load<CComPropStair>(408, AcDbObjectId(), 4711);
  EXPECT_EQ(Value(*stair, "VectorID")->GetAsInteger(), 0);
  EXPECT_EQ(Value(*stair, "Ln"), nullptr);
  auto section = Load<CComPropBase>(508, AcDbObjectId(), 4711);
  EXPECT_EQ(Value(*section, "PI_JMPath"), nullptr);  // no section to place

  // A wall without any key: a counter, no vector.
  auto wall = Load<CComPropWall>(302);
  EXPECT_EQ(Value(*wall, "TSWNUMBER")->GetAsInteger(), 0);
  EXPECT_EQ(Value(*wall, "TopVector"), nullptr);
  EXPECT_EQ(Value(*wall, "DownVector"), nullptr);
}

// A sloped edge gets a unit normal in the vertical plane of the wall. The rising top runs along
// (1000, 0, 600), and (600, 0, -1000) is perpendicular to it: 600000 - 600000 = 0. The top's
// normal points down and the bottom's points up, so both point into the wall.
TEST_F(LoadersTest, WallGetsTheNormalsOfItsSlopedEdges) {
  struct Case {
    const char* what;
    AcGePoint3d end;
    double tops[2], bottoms[2];
    // No case expects both vectors, so the key that is not named must be absent. That shows the
    // top and the bottom are judged separately.
    const char* key;  // the one vector expected, or none
    AcGeVector3d expected;
  };
  // Ten digits keep the rounding error well below the 1e-9 allowed in the comparison.
  const double s = 0.8574929257, c = 0.5144957554;  // 1000 and 600 over their hypotenuse
  const Case cases[] = {
      {"rising top", {1000, 0, 0}, {3000, 3600}, {0, 0}, "TopVector", {c, 0, -s}},
      {"falling bottom", {1000, 0, 0}, {3000, 3000}, {0, -600}, "DownVector", {c, 0, s}},
      {"top within 0.001", {1000, 0, 0}, {3000, 3000.0005}, {0, 0}, nullptr, {}},
      {"no plan length", {0, 0, 0}, {3000, 3600}, {0, -600}, nullptr, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    fill = [&](int, CPropVariants& props) {
      // The two axis points give the plan direction, and the four elevations give the height of
      // the top and the bottom at each end. If the points coincide there is no direction, so no
      // normal is expected even though the heights differ.
      props.AddValue("Pt_StartPtOfZx", CPropVariant(AcGePoint3d(0, 0, 0)));
      props.AddValue("Pt_EndPtOfZx", CPropVariant(k.end));
      props.AddValue("d_BgOfStartPt", CPropVariant(k.tops[0]));
      props.AddValue("d_BgOfEndPt", CPropVariant(k.tops[1]));
      props.AddValue("d_dStartDibg", CPropVariant(k.bottoms[0]));
      props.AddValue("d_dEndDibg", CPropVariant(k.bottoms[1]));
      return 1;
    };
    auto wall = Load<CComPropWall>(303);
    EXPECT_EQ(Value(*wall, "TSWNUMBER")->GetValueType(), CPropVariant::kInteger);
    for (const std::string key : {"TopVector", "DownVector"}) {
      // The null test comes first, because comparing a std::string with a null pointer is
      // undefined.
      if (!k.key || key != k.key) {
        EXPECT_EQ(Value(*wall, key), nullptr) << key;
        continue;
      }
      ASSERT_NE(Value(*wall, key), nullptr);
      const AcGeVector3d v = Value(*wall, key)->GetAsVector3d();
      EXPECT_NEAR(v.x, k.expected.x, 1e-9);
      EXPECT_NEAR(v.y, k.expected.y, 1e-9);
      EXPECT_NEAR(v.z, k.expected.z, 1e-9);
    }
  }

  // A plain wall (301) gets neither the counter nor the vectors.
  auto plain = Load<CComPropWall>(301);
  EXPECT_EQ(Value(*plain, "TSWNUMBER"), nullptr);
  EXPECT_EQ(Value(*plain, "TopVector"), nullptr);
  EXPECT_EQ(Value(*plain, "DownVector"), nullptr);
}

TEST_F(LoadersTest, StripFoundationsAndTheirEdges) {
  OpenDrawing();
  // An arc strip footing from (0, 0) to (1000, 0): 200 either side.
  auto* arc = new CQnDbTiaoJi();
  // The axis runs along +x, so left is y = 200 and right is y = -200. The bulge of 0.2 is expected
  // again on both sides below.
  ASSERT_EQ(arc->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 0.2, 400, 200), 1);
  const AcDbObjectId arcId = Append(arc);
  // A footing trimmed so that its left side has no length.
  auto* trimmed = new CQnDbTiaoJi();
  ASSERT_EQ(trimmed->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 0.0, 400, 200), 1);
  // The corners run right start, right end, left end, left start. The last two are both (1000,
  // 200), which leaves the left side without length.
  ASSERT_EQ(trimmed->SetOutline({{0, -200}, {1000, -200}, {1000, 200}, {1000, 200}}, {0, 0, 0, 0}, true), 1);
  const AcDbObjectId trimmedId = Append(trimmed);
  // A footing left open at its start (its outline not closed): only its end
  // is closed.
  auto* openStart = new CQnDbTiaoJi();
  ASSERT_EQ(openStart->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 0.0, 400, 200), 1);
  // In an open outline the segment from the last corner (0, 200) back to the first (0, -200) is
  // missing, and that is the start edge. The end edge lies between corners 1 and 2 and is still
  // there.
  ASSERT_EQ(openStart->SetOutline({{0, -200}, {1000, -200}, {1000, 200}, {0, 200}}, {0, 0, 0, 0}, false), 1);
  const AcDbObjectId openStartId = Append(openStart);
  // A real object of another class, used below to test that the loader checks the entity's type
  // and does not just open the id.
  const AcDbObjectId lineId = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));

  const char* edgeKeys[] = {"LeftBxOfTiaoJi", "RightBxOfTiaoJi", "BeginBxOfTiaoJi", "EndBxOfTiaoJi"};
  // 501 gets the mark but no edges, even for a footing entity.
  auto plain = Load<CComPropBase>(501, arcId);
  ASSERT_NE(Value(*plain, "HasNewPolyLine"), nullptr);
  EXPECT_EQ(Value(*plain, "HasNewPolyLine")->GetAsInteger(), 0);
  for (const char* key : edgeKeys) EXPECT_EQ(Value(*plain, key), nullptr) << key;

  // 502: both sides run from the start end; the arc's bulge stays on vertex
  // 0; the closing edges are straight.
  auto footing = Load<CComPropBase>(502, arcId);
  EXPECT_EQ(Value(*footing, "HasNewPolyLine")->GetAsInteger(), 0);
  // In the outline the left side is stored from the end to the start. The expected edge begins at
  // the start instead, so both sides can be followed in the same direction.
  ExpectEdge(Value(*footing, "LeftBxOfTiaoJi"), {0, 200}, {1000, 200}, 0.2, "left");
  ExpectEdge(Value(*footing, "RightBxOfTiaoJi"), {0, -200}, {1000, -200}, 0.2, "right");
  // The two closing edges run from the left side to the right side, across the footing.
  ExpectEdge(Value(*footing, "BeginBxOfTiaoJi"), {0, 200}, {0, -200}, 0.0, "begin");
  ExpectEdge(Value(*footing, "EndBxOfTiaoJi"), {1000, 200}, {1000, -200}, 0.0, "end");

  // Each end on its own: the open start has no closing edge, the end has.
  auto halfOpen = Load<CComPropBase>(502, openStartId);
  ExpectEdge(Value(*halfOpen, "LeftBxOfTiaoJi"), {0, 200}, {1000, 200}, 0.0, "left, open start");
  ExpectEdge(Value(*halfOpen, "RightBxOfTiaoJi"), {0, -200}, {1000, -200}, 0.0, "right, open start");
  EXPECT_EQ(Value(*halfOpen, "BeginBxOfTiaoJi"), nullptr);
  ExpectEdge(Value(*halfOpen, "EndBxOfTiaoJi"), {1000, 200}, {1000, -200}, 0.0, "end, open start");

  // One side only: only its key, no closing edges.
  auto oneSide = Load<CComPropBase>(502, trimmedId);
  ExpectEdge(Value(*oneSide, "RightBxOfTiaoJi"), {0, -200}, {1000, -200}, 0.0, "right only");
  for (const char* key : {"LeftBxOfTiaoJi", "BeginBxOfTiaoJi", "EndBxOfTiaoJi"})
    EXPECT_EQ(Value(*oneSide, key), nullptr) << key;

  // Not a footing entity, or no object at all: no edges, the rest loaded.
  for (AcDbObjectId id : {lineId, AcDbObjectId()}) {
    auto other = Load<CComPropBase>(502, id);
    EXPECT_NE(Value(*other, "HasNewPolyLine"), nullptr);
    for (const char* key : edgeKeys) EXPECT_EQ(Value(*other, key), nullptr) << key;
  }
}

TEST_F(LoadersTest, RaftTakesItsOutlineDirectionAndKeepsTheOutline) {
  for (bool clockwise : {true, false}) {
    SCOPED_TRACE(clockwise);
    fill = [&](int, CPropVariants& props) {
      props.AddValue("JMPOLY", Square(0, clockwise));
      // This vector is neither of unit length nor vertical, so it cannot be mistaken for the
      // direction worked out from the outline.
      props.AddValue("v_JMDir", CPropVariant(AcGeVector3d(5, 5, 5)));  // whatever the transport wrote
      return 1;
    };
    auto raft = Load<CComPropBase>(507);
    const AcGeVector3d dir = Value(*raft, "v_JMDir")->GetAsVector3d();
    EXPECT_EQ(dir, QnPoly::GetPolyDirc(Value(*raft, "JMPOLY")->GetAsPolyline()));
    // A clockwise outline gives -1 and a counter-clockwise one +1, so the two passes tell a
    // computed direction from a fixed one.
    EXPECT_NEAR(dir.z, clockwise ? -1.0 : 1.0, 1e-12);
    const AcDbPolyline* outline = Value(*raft, "JMPOLY")->GetAsPolyline();
    const AcDbPolyline* old = Value(*raft, "JMPOLY_Old")->GetAsPolyline();
    ASSERT_NE(old, nullptr);
    EXPECT_NE(old, outline);  // a copy of its own
    ASSERT_EQ(old->numVerts(), outline->numVerts());
    for (unsigned i = 0; i < old->numVerts(); ++i) {
      AcGePoint2d a, b;
      old->getPointAt(i, a);
      outline->getPointAt(i, b);
      EXPECT_EQ(a, b);
    }
    // The closed flag is kept apart from the vertices, so equal points alone would not prove a
    // full copy.
    EXPECT_TRUE(old->isClosed());
  }
}

TEST_F(LoadersTest, SectionFoundationPlacesItsSectionOutline) {
  OpenProject();
  const int comId = NewComponent(508);
  // A 200 x 100 section, shape number 50801.
  using Pt = CQNVectorEntityInfo_Pt;
  using Bian = CQNVectorEntityInfo_Bian;
  CQNVectorEntityInfo shape;
  // The section is stored as four straight edges, each given by one point with its coordinates as
  // text. The loader must turn them into a polyline of four numeric vertices.
  auto jm = std::make_unique<CQNVectorEntityInfo_JM>(CQNVectorBianArray{
      Bian(Bian::Line, Pt("0", "0", "0")), Bian(Bian::Line, Pt("200", "0", "0")),
      Bian(Bian::Line, Pt("200", "100", "0")), Bian(Bian::Line, Pt("0", "100", "0"))});
  jm->SetGD("0");
  jm->SetDTBL("1");
  jm->SetEntRelation(1);
  shape.AddSimEnt(std::move(jm));
  // The shape goes into the project under the component's id. The loads below pass a null object
  // id, so the component id is what leads to the section.
  sftest::StoreShape(comId, 50801, "矩形", shape);

  struct Case {
    bool withMatrix;
    AcGePoint2d corner;  // where the section's (200, 100) ends up
  };
  // Without a matrix the section stays where it was drawn, and the corner remains (200, 100). With
  // a translation by (1000, 2000) it ends at (1200, 2100).
  for (const Case c : {Case{false, {200, 100}}, Case{true, {1200, 2100}}}) {
    SCOPED_TRACE(c.withMatrix);
    fill = [&](int, CPropVariants& props) {
      if (c.withMatrix) props.AddValue("mat_trans", CPropVariant(AcGeMatrix3d::translation({1000, 2000, 0})));
      return 1;
    };
    auto prop = Load<CComPropBase>(508, AcDbObjectId(), comId);
    ASSERT_NE(Value(*prop, "PI_JMPath"), nullptr);
    const AcDbPolyline* path = Value(*prop, "PI_JMPath")->GetAsPolyline();
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->numVerts(), 4u);
    AcGePoint2d p;
    path->getPointAt(2, p);
    EXPECT_NEAR(p.x, c.corner.x, 1e-9);
    EXPECT_NEAR(p.y, c.corner.y, 1e-9);
  }
}

TEST_F(LoadersTest, StairFlightTakesItsShapeParameters) {
  OpenProject();
  const int flight = NewComponent(408);
  const int stair = NewComponent(403);
  // This parameter links the flight to its shape: the loader reads 40801 here, and the rows below
  // are stored under the pair of component and shape number.
  Sql("INSERT INTO \"ComParms\" (\"comid\", \"parmname\", \"parmvalue\", \"parmtype\") VALUES (?, ?, ?, ?)",
      {static_cast<long long>(flight), std::string("VectorID"), std::string("40801"), 2LL});
  struct Row {
    const char* name;
    const char* value;
  };
  // Some stored names change on loading: Lsn becomes Ln and ml becomes m. Names must match
  // exactly, so LN and "ltk " with its trailing blank are ignored. As mh is an integer, 3.9 is cut
  // to 3, and the text nan gives 0 for hs.
  const Row rows[] = {{"Lsn", "12"}, {"ml", "2"}, {"LN", "5"},      {"ltk ", "7"},
                      {"bs", "280.5"}, {"mh", "3.9"}, {"hs", "nan"}};
  // The plain stair gets the same shape rows, so its empty result below does not come from missing
  // rows in this table.
  for (int id : {flight, stair})
    for (const Row& r : rows)
      Sql("INSERT INTO \"VectorParms\" (\"comid\", \"vectorid\", \"parmname\", \"parmvalue\") VALUES (?, ?, ?, ?)",
          {static_cast<long long>(id), 40801LL, std::string(r.name), std::string(r.value)});
  // The rows were written by plain SQL, past the component manager. Its cache is reset so that the
  // loader sees them.
  CSLComponentManager::Instance()->ResetCache();

  auto prop = Load<CComPropStair>(408, AcDbObjectId(), flight);
  struct Expect {
    const char* key;
    int type;
    double value;
  };
  const Expect expected[] = {
      {"VectorID", CPropVariant::kInteger, 40801}, {"Ln", CPropVariant::kDouble, 12.0},
      {"m", CPropVariant::kInteger, 2},            {"bs", CPropVariant::kDouble, 280.5},
      {"mh", CPropVariant::kInteger, 3},           {"hs", CPropVariant::kDouble, 0.0},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.key);
    ASSERT_NE(Value(*prop, e.key), nullptr);
    EXPECT_EQ(Value(*prop, e.key)->GetValueType(), e.type);
    // GetAsDouble also reads the integer values, so one column of expected numbers is enough. The
    // type is checked separately on the line before.
    EXPECT_EQ(Value(*prop, e.key)->GetAsDouble(), e.value);
  }
  // The stored names Lsn and ml must be absent too, which shows that they were renamed and not
  // added a second time.
  for (const char* key : {"LN", "ltk ", "ltk", "Lsn", "ml"}) EXPECT_EQ(Value(*prop, key), nullptr) << key;

  // A plain stair (403) takes nothing of its shape.
  auto plain = Load<CComPropStair>(403, AcDbObjectId(), stair);
  for (const char* key : {"VectorID", "Ln", "m", "bs"}) EXPECT_EQ(Value(*plain, key), nullptr) << key;
}

namespace loaders_test {

// Records that count their own deletion.
struct CountedBian : CComPropBase::CMTJRelationBian {
  explicit CountedBian(int& deaths) : deaths(deaths) {}
  // The counter goes up only if the record's own destructor runs. As the loader holds base class
  // pointers, this also requires the base destructor to be virtual.
  ~CountedBian() override { ++deaths; }
  int& deaths;
};
struct CountedWell : CComPropSTJSJ::CSTJSJInfo {
  explicit CountedWell(int& deaths) : deaths(deaths) {}
  ~CountedWell() override { ++deaths; }
  int& deaths;
};

}  // namespace loaders_test

// The loaders are destroyed at the end of the inner block, and the counters outside it are read
// afterwards. Each record must be deleted exactly once.
TEST_F(LoadersTest, LoadersFreeTheRecordsTheyKeep) {
  int bians = 0, wells = 0;
  {
    auto raft = std::make_unique<CComPropBase>();
    EXPECT_EQ(raft->m_pArrMTJRelationBian, nullptr);
    EXPECT_EQ(raft->m_iMTJRelationInit, 0);
    // The list and its records are plain allocations handed to the raft, which frees them in its
    // destructor. The test must not delete them itself.
    raft->m_pArrMTJRelationBian = new std::vector<CComPropBase::CMTJRelationBian*>;
    for (int i = 0; i < 3; ++i) raft->m_pArrMTJRelationBian->push_back(new CountedBian(bians));
    auto& list = *raft->m_pArrMTJRelationBian;
    // The records also point to each other. These links do not own anything: if the raft followed
    // them as well as the list, a record would be deleted twice.
    list[0]->m_pNextBian = list[1];
    list[1]->m_pPreBian = list[0];
    list[1]->m_pNextBian = list[2];
    raft->m_iMTJRelationInit = 1;

    auto pit = std::make_unique<CComPropSTJSJ>();
    EXPECT_NE(pit->GetLock(), nullptr);
    EXPECT_EQ(pit->GetMTJEntity(), nullptr);
    for (int i = 0; i < 2; ++i) {
      auto* well = new CountedWell(wells);
      well->m_arrPitches = {0.8, 1.2, 0.8, 1.2};
      // The pit takes over the well through the list that it hands out by reference, so pushing
      // the pointer is all that is needed to pass ownership.
      pit->GetSTJSJInfos().push_back(well);
    }
  }
  EXPECT_EQ(bians, 3);
  EXPECT_EQ(wells, 2);
}
