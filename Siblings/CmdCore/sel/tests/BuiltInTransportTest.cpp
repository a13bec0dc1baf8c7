// The built-in transporters of modules 0-4 and 6-8 on component entities:
// which module knows which entity, and the keys taken from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <string>
#include <vector>

#include "CmdCore/CDataTransportManager.h"
#include "CmdCore/CTransportProp.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "ProjectDb/CSLComponentManager.h"
#include "Host/AcDbExtents.h"
#include "OpsFixture.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

// Answers with a key of its own.
class OwnTransport : public CTransportProp {
 public:
  int GetComProps(const AcDbObjectId&, CPropVariants& props) override {
    props.AddValue("own", 1);
    return 7;
  }
};

class BuiltInTransportTest : public OpsTest {
 protected:
  void TearDown() override {
    CDataTransportManager::Release();
    OpsTest::TearDown();
  }

  // A line component along the points, own tops at start and end.
  template <class T>
  AcDbObjectId LineCom(std::initializer_list<AcGePoint2d> pts, double top0, double top1, double elevation = 0) {
    auto* e = new T();
    unsigned i = 0;
    for (const AcGePoint2d& p : pts) e->addVertexAt(i++, p);
    e->setElevation(elevation);
    static_cast<CBGLine*>(e->GetBGData())->SetDingBG(top0, top1);
    e->GetBGData()->AppendBGMode(CBGData::kOwnTop);
    return Append(e);
  }

  CPropVariants Bag(int module, AcDbObjectId id, int& result) {
    CPropVariants bag;
    result = CDataTransportManager::Instance()->GetComProp(module, id, bag);
    return bag;
  }

  template <class T>
  T Get(const CPropVariants& bag, const std::string& key) {
    T value{};
    EXPECT_EQ(VF::GetValueFromVariants(bag, key, value), 1) << key;
    return value;
  }
};

}  // namespace


TEST_F(BuiltInTransportTest, ModulesKnowTheirOwnComponentsOnly) {
  auto* wall = new CQnDbWall();
  ASSERT_EQ(wall->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 0.0, 300, 100), 1);
  const AcDbObjectId wallId = Append(wall);
  auto* pit = new CQnDbPitOfWell();
  pit->addVertexAt(0, AcGePoint2d(0, 0));
  pit->addVertexAt(1, AcGePoint2d(500, 0));
  pit->addVertexAt(2, AcGePoint2d(500, 500));
  pit->setClosed(true);
  const AcDbObjectId pitId = Append(pit);
  const AcDbObjectId well = LineCom<CQnDbSTJSJ>({{0, 0}, {800, 0}}, 0, 0);
  const AcDbObjectId pole = Append(new QnAcDbPole());
  const AcDbObjectId door = Append(new CQnDbDoor());
  const AcDbObjectId finish = LineCom<QnAcDbWallDerocate>({{0, 0}, {100, 0}}, 2800, 2800);
  const AcDbObjectId line = AddLine();

  struct Case {
    AcDbObjectId id;
    int module;
    int result;
  } cases[] = {
      {wallId, 2, 1}, {wallId, 0, 0}, {wallId, 3, 0}, {wallId, 5, 0}, {wallId, 10, 0},
      // A pit drawn as an area is the slab module's, a sump well the sporadic one's.
      {pitId, 3, 1},  {pitId, 8, 0},  {well, 3, 0},   {well, 8, 1},
      {pole, 1, 1},   {pole, 2, 0},   {door, 4, 1},   {finish, 6, 1}, {finish, 7, 0},
      {line, 2, 0},   {line, 8, 0},   {AcDbObjectId(), 3, 0},
  };
  for (const Case& c : cases) {
    int result = -1;
    const CPropVariants bag = Bag(c.module, c.id, result);
    EXPECT_EQ(result, c.result) << "module " << c.module;
    EXPECT_EQ(bag.IsEmpty(), c.result == 0) << "module " << c.module;
  }
}

TEST_F(BuiltInTransportTest, AWallsEdgeLinesFollowItsBand) {
  // 300 wide, 100 of it left of the centre line (0,0)-(1000,0), an arc of
  // bulge 0.25; a drawn line in the wall module has no band.
  auto* wall = new CQnDbWall();
  ASSERT_EQ(wall->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 0.25, 300, 100), 1);
  int result = 0;
  const CPropVariants bag = Bag(2, Append(wall), result);
  ASSERT_EQ(result, 1);
  const struct {
    const char* key;
    AcGePoint2d from, to;
    double bulge;
  } edges[] = {
      {"LeftBxOfWall", {0, 100}, {1000, 100}, 0.25},
      {"RightBxOfWall", {0, -200}, {1000, -200}, 0.25},
      {"BeginBxOfWall", {0, 100}, {0, -200}, 0.0},
      {"EndBxOfWall", {1000, 100}, {1000, -200}, 0.0},
  };
  for (const auto& e : edges) {
    SCOPED_TRACE(e.key);
    CPropVariant* v = nullptr;
    ASSERT_EQ(bag.GetValue(e.key, v), 1);
    const AcDbPolyline* pl = v->GetAsPolyline();
    ASSERT_NE(pl, nullptr);
    ASSERT_EQ(pl->numVerts(), 2u);
    AcGePoint2d a, b;
    double bulge = 1;
    pl->getPointAt(0, a);
    pl->getPointAt(1, b);
    pl->getBulgeAt(0, bulge);
    EXPECT_EQ(a, e.from);
    EXPECT_EQ(b, e.to);
    EXPECT_DOUBLE_EQ(bulge, e.bulge);
  }

  auto* pole = new QnAcDbPole();
  for (unsigned i = 0; i < 4; ++i) pole->addVertexAt(i, AcGePoint2d(i == 1 || i == 2 ? 400 : 0, i >= 2 ? 400 : 0));
  pole->setClosed(true);
  const CPropVariants column = Bag(1, Append(pole), result);
  CPropVariant* none = nullptr;
  EXPECT_EQ(column.GetValue("LeftBxOfWall", none), 0);
}

TEST_F(BuiltInTransportTest, AStripsEndDirectionAndFlags) {
  // An arc strip (0,0)-(1000,0) of bulge 0.25 ends turned by half its
  // included angle 2 atan(0.25): (cos, sin) = ((1 - b^2) / (1 + b^2),
  // 2b / (1 + b^2)) = (0.882353, 0.470588), and starts turned the other
  // way, (0.882353, -0.470588): its tangent, not the chord (1, 0), so the
  // section stands square to the arc. A straight one up the Y axis starts
  // and ends along +Y. The flags are 0 unless the component's parameters
  // put their own in the bag.
  auto* arc = new CQnDbTiaoJi();
  ASSERT_EQ(arc->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 0.25, 600, 300), 1);
  auto* straight = new CQnDbTiaoJi();
  ASSERT_EQ(straight->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 2000, 0), 0.0, 600, 300), 1);
  const AcDbObjectId arcId = Append(arc), straightId = Append(straight);
  int result = 0;
  const CPropVariants a = Bag(2, arcId, result);
  ASSERT_EQ(result, 1);
  const AcGeVector3d end = Get<AcGeVector3d>(a, "v_endDir");
  EXPECT_NEAR(end.x, 0.9375 / 1.0625, 1e-9);
  EXPECT_NEAR(end.y, 0.5 / 1.0625, 1e-9);
  const AcGeVector3d start = Get<AcGeVector3d>(a, "v_startDir");
  EXPECT_NEAR(start.x, 0.9375 / 1.0625, 1e-9);
  EXPECT_NEAR(start.y, -0.5 / 1.0625, 1e-9);
  EXPECT_EQ(Get<int>(a, "n_nPxSet"), 0);
  EXPECT_EQ(Get<int>(a, "n_TJMode"), 0);

  CPropVariants s;
  s.AddValue("n_nPxSet", 1);
  s.AddValue("n_TJMode", 1);
  ASSERT_EQ(CDataTransportManager::Instance()->GetComProp(2, straightId, s), 1);
  const AcGeVector3d up = Get<AcGeVector3d>(s, "v_endDir");
  EXPECT_NEAR(up.x, 0.0, 1e-12);
  EXPECT_NEAR(up.y, 1.0, 1e-12);
  const AcGeVector3d upStart = Get<AcGeVector3d>(s, "v_startDir");
  EXPECT_NEAR(upStart.x, 0.0, 1e-12);
  EXPECT_NEAR(upStart.y, 1.0, 1e-12);
  EXPECT_EQ(Get<int>(s, "n_nPxSet"), 1);
  EXPECT_EQ(Get<int>(s, "n_TJMode"), 1);
}

TEST_F(BuiltInTransportTest, AStairsBaseAndRotationFollowItsOutline) {
  // A stair drawn from its base corner (0, 6000) across its width, then
  // down: base point that corner, rotation the first edge's direction; a
  // slab gets neither.
  const std::vector<AcGePoint2d> outline{{0, 6000}, {0, 7200}, {-2600, 7200}, {-2600, 6000}};
  auto* stair = new CQnDbLT();
  ASSERT_EQ(stair->SetOutline(outline, std::vector<double>(4, 0.0), true), 1);
  int result = 0;
  const CPropVariants bag = Bag(3, Append(stair), result);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(Get<AcGePoint3d>(bag, "BASEPT"), AcGePoint3d(0, 6000, 0));
  EXPECT_DOUBLE_EQ(Get<double>(bag, "rotateAngle"), M_PI / 2);

  auto* slab = new CQnDbBan();
  ASSERT_EQ(slab->SetOutline(outline, std::vector<double>(4, 0.0), true), 1);
  const CPropVariants flat = Bag(3, Append(slab), result);
  CPropVariant* none = nullptr;
  EXPECT_EQ(flat.GetValue("BASEPT", none), 0);
  EXPECT_EQ(flat.GetValue("rotateAngle", none), 0);
}

TEST_F(BuiltInTransportTest, KeysTakenFromTheEntity) {
  // A slanted wall with a top of 3000.
  auto* wall = new CQnDbWall();
  ASSERT_EQ(wall->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 0.25, 300, 100), 1);
  wall->SetXQiang(1);
  static_cast<CBGLine_JD*>(wall->GetBGData())->SetDingBG(3000);
  int result = 0;
  CPropVariants bag = Bag(2, Append(wall), result);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(Get<AcGePoint3d>(bag, "Pt_StartPtOfZx"), AcGePoint3d(0, 0, 3000));
  EXPECT_EQ(Get<AcGePoint3d>(bag, "Pt_EndPtOfZx"), AcGePoint3d(1000, 0, 3000));
  EXPECT_DOUBLE_EQ(Get<double>(bag, "d_ZxBugle"), 0.25);
  EXPECT_DOUBLE_EQ(Get<double>(bag, "d_BgOfEndPt"), 3000);
  EXPECT_EQ(Get<int>(bag, "n_nIsXQiang"), 1);
  EXPECT_EQ(Get<std::string>(bag, "Width"), "300");

  // A wall component whose parameters gave a width keeps it.
  CPropVariants given;
  given.AddValue("Width", CPropVariant(std::string("240")));
  auto* named = new CQnDbWall();
  ASSERT_EQ(named->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 0.0, 300, 100), 1);
  ASSERT_EQ(CDataTransportManager::Instance()->GetComProp(2, Append(named), given), 1);
  EXPECT_EQ(Get<std::string>(given, "Width"), "240");

  // An apron's path at elevation 100, tops 300.
  bag = Bag(8, LineCom<CQnDbSS>({{10, 20}, {10, 2020}}, 300, 300, 100), result);
  ASSERT_EQ(result, 1);
  CPropVariant* poly = nullptr;
  ASSERT_EQ(bag.GetValue("POLY", poly), 1);
  ASSERT_NE(poly->GetAsPolyline(), nullptr);
  EXPECT_EQ(poly->GetAsPolyline()->numVerts(), 2u);
  EXPECT_DOUBLE_EQ(poly->GetAsPolyline()->elevation(), 100);
  EXPECT_DOUBLE_EQ(Get<double>(bag, "TOPGB"), 300);
  EXPECT_EQ(Get<AcGePoint3d>(bag, "PTBASE"), AcGePoint3d(10, 20, 300));
  EXPECT_EQ(Get<AcGeVector3d>(bag, "VECT"), AcGeVector3d(0, 1, 0));
  // An apron whose path starts with an arc (0,0)-(1000,0) of bulge 0.25:
  // its direction at the start is the arc's tangent, turned from the chord
  // by half the included angle, (0.882353, -0.470588), not the chord (1, 0).
  const AcDbObjectId arcApron = LineCom<CQnDbSS>({{0, 0}, {1000, 0}, {1000, 1000}}, 300, 300);
  {
    CQnDbSS* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, arcApron, AcDb::kForWrite), Acad::eOk);
    e->setBulgeAt(0, 0.25);
    e->close();
  }
  bag = Bag(8, arcApron, result);
  ASSERT_EQ(result, 1);
  for (const char* key : {"VECT", "VECTOR"}) {
    const AcGeVector3d v = Get<AcGeVector3d>(bag, key);
    EXPECT_NEAR(v.x, 0.9375 / 1.0625, 1e-9) << key;
    EXPECT_NEAR(v.y, -0.5 / 1.0625, 1e-9) << key;
  }

  // A 400 x 400 column around (1000, 1000), top 2900, upright.
  auto* pole = new QnAcDbPole();
  const AcGePoint2d corners[] = {{800, 800}, {1200, 800}, {1200, 1200}, {800, 1200}};
  for (unsigned i = 0; i < 4; ++i) pole->addVertexAt(i, corners[i]);
  pole->setClosed(true);
  static_cast<CBGLine_JD*>(pole->GetBGData())->SetDingBG(2900);
  bag = Bag(1, Append(pole), result);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(Get<AcGePoint3d>(bag, "Pt_InsertPt"), AcGePoint3d(1000, 1000, 2900));
  EXPECT_NEAR(Get<double>(bag, "d_dArea"), 160000, 1e-6);
  const AcGePoint3dArray section = Get<AcGePoint3dArray>(bag, "PtArr_PtArrOfJm");
  ASSERT_EQ(section.size(), 4u);
  EXPECT_EQ(section[2], AcGePoint3d(1200, 1200, 0));  // in plan, whatever the top
  EXPECT_EQ(Get<int>(bag, "n_nIsXZhu"), 0);
  EXPECT_EQ(Get<AcGeVector3d>(bag, "vctDir"), AcGeVector3d(0, 0, 1));

  // A floor finish on its own sloped plane.
  auto* floor = new QnAcDbFloor();
  for (unsigned i = 0; i < 4; ++i) floor->addVertexAt(i, corners[i]);
  floor->setClosed(true);
  static_cast<CBGArea*>(floor->GetBGData())->SetPtOn({0, 0, 10}, {1000, 0, 20}, {0, 1000, 30});
  bag = Bag(7, Append(floor), result);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(Get<AcGePoint3d>(bag, "Pt_Pt2"), AcGePoint3d(1000, 0, 20));
  EXPECT_DOUBLE_EQ(Get<double>(bag, "d_dBgForNoXie"), 10);
  EXPECT_TRUE(bag.HasValue("Pl_Pl"));
}

TEST_F(BuiltInTransportTest, RegisteredTransporterReplacesTheBuiltInOne) {
  const AcDbObjectId finish = LineCom<QnAcDbWallDerocate>({{0, 0}, {100, 0}}, 2800, 2800);
  OwnTransport own;
  ASSERT_EQ(CDataTransportManager::Instance()->RegisterTreeProps(6, &own), 1);
  int result = 0;
  CPropVariants bag = Bag(6, finish, result);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(bag.GetKeys(), std::vector<std::string>{"own"});
  // Taken back, the module reads the entity again.
  ASSERT_EQ(CDataTransportManager::Instance()->UnRegisterTreeProps(6, &own), 1);
  bag = Bag(6, finish, result);
  EXPECT_EQ(result, 1);
  EXPECT_DOUBLE_EQ(Get<double>(bag, "d_dEndDingbg"), 2800);
  EXPECT_EQ(Get<int>(bag, "b_bUseDingbgDataFromEnt"), 1);
}

TEST_F(BuiltInTransportTest, AStepsBaseDirectionAndBottomFollowItsOutline) {
  // A step drawn from its base corner (900, -100) along its width, then
  // out to the side it is approached from: its base point that corner at
  // the bottom, its direction to the right of the first edge. A balcony
  // stands on its bottom too; neither it nor a drain has a base or a
  // direction of a flight.
  CPropVariants bag;
  bag.AddValue("dibg", -150.0);
  auto* step = new CQnDbStep();
  const AcGePoint2d corners[] = {{900, -100}, {2000, -100}, {2000, -1100}, {900, -1100}};
  for (unsigned i = 0; i < 4; ++i) step->addVertexAt(i, corners[i]);
  step->setClosed(true);
  ASSERT_EQ(CDataTransportManager::Instance()->GetComProp(8, Append(step), bag), 1);
  EXPECT_EQ(Get<AcGePoint3d>(bag, "BASEPT"), AcGePoint3d(900, -100, -150));
  EXPECT_TRUE(Get<AcGeVector3d>(bag, "DIRC").isEqualTo(AcGeVector3d(0, -1, 0)));
  EXPECT_DOUBLE_EQ(Get<double>(bag, "BBG"), -150);

  CPropVariant* none = nullptr;
  auto* balcony = new CQnDbOuterCom();
  for (unsigned i = 0; i < 4; ++i) balcony->addVertexAt(i, corners[i]);
  balcony->setClosed(true);
  int result = 0;
  const CPropVariants slab = Bag(8, Append(balcony), result);
  ASSERT_EQ(result, 1);
  EXPECT_DOUBLE_EQ(Get<double>(slab, "BBG"), 0);
  EXPECT_EQ(slab.GetValue("BASEPT", none), 0);
  auto* drain = new CQnDbPSG();
  drain->addVertexAt(0, AcGePoint2d(0, 0));
  drain->addVertexAt(1, AcGePoint2d(1000, 0));
  const CPropVariants ditch = Bag(8, Append(drain), result);
  EXPECT_EQ(ditch.GetValue("DIRC", none), 0);
}

TEST_F(BuiltInTransportTest, ElevationsFollowTheComponentUnlessTheEntityKeepsItsOwn) {
  // The component's parameters, as the parameter loader leaves them.
  const auto params = [](CPropVariants& bag) {
    bag.AddValue("dingbg", 3300.0);
    bag.AddValue("dibg", -100.0);
    bag.AddValue("ldgd", 900.0);
  };
  const auto wall = [&](bool own) {
    auto* w = new CQnDbWall();
    EXPECT_EQ(w->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 0.0, 200, 100), 1);
    static_cast<CBGLine_JD*>(w->GetBGData())->SetDingBG(2800);
    if (own) w->GetBGData()->AppendBGMode(CBGData::kOwnTop);
    return Append(w);
  };
  const auto pole = [&](bool own) {
    auto* p = new QnAcDbPole();
    const AcGePoint2d corners[] = {{0, 0}, {400, 0}, {400, 400}, {0, 400}};
    for (unsigned i = 0; i < 4; ++i) p->addVertexAt(i, corners[i]);
    p->setClosed(true);
    static_cast<CBGLine_JD*>(p->GetBGData())->SetDingBG(2800);
    if (own) p->GetBGData()->AppendBGMode(CBGData::kOwnTop);
    return Append(p);
  };
  const auto slab = [&](bool own) {
    auto* b = new CQnDbBan();
    EXPECT_EQ(b->SetOutline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, std::vector<double>(4, 0.0), true), 1);
    static_cast<CBGLine_JD*>(b->GetBGData())->SetDingBG(2800);
    if (own) b->GetBGData()->AppendBGMode(CBGData::kOwnTop);
    return Append(b);
  };
  // A ceiling over a 1000 square; its own flat elevation 2900 when asked.
  const auto ceiling = [&](bool own) {
    auto* c = new QnAcDbCeiling();
    const AcGePoint2d corners[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    for (unsigned i = 0; i < 4; ++i) c->addVertexAt(i, corners[i]);
    c->setClosed(true);
    if (own) {
      auto* bg = static_cast<CBGArea*>(c->GetBGData());
      bg->SetPtOn(AcGePoint3d(0, 0, 2900), AcGePoint3d(1000, 0, 2900), AcGePoint3d(0, 1000, 2900));
      bg->AppendBGMode(CBGData::kOwnFlat);
    }
    return Append(c);
  };
  struct Case {
    const char* what;
    int module;
    AcDbObjectId id;
    const char* topKey;
    double top;
    const char* lowKey;
    double low;
  } cases[] = {
      {"wall on the component's elevations", 2, wall(false), "d_BgOfEndPt", 3300, "d_dStartDibg", -100},
      {"wall with its own top", 2, wall(true), "d_BgOfStartPt", 2800, "d_dEndDibg", -100},
      {"column on the component's elevations", 1, pole(false), "d_dDingbg", 3300, "d_dDibg", -100},
      {"column with its own top", 1, pole(true), "d_dDingbg", 2800, "d_dDibg", -100},
      {"flat slab", 3, slab(false), "TOPBG", 3300, nullptr, 0},
      {"slab with its own top", 3, slab(true), "TOPBG", 2800, nullptr, 0},
      {"door", 4, Append(new CQnDbDoor()), nullptr, 0, "BOTTOMBG", 900},
      // A finish names its top "jdbg" (the ceiling under a 3300 floor).
      {"ceiling on the component's top", 7, ceiling(false), "d_dBgForNoXie", 2800, nullptr, 0},
      {"ceiling with its own elevation", 7, ceiling(true), "d_dBgForNoXie", 2900, nullptr, 0},
  };
  for (const Case& c : cases) {
    CPropVariants bag;
    if (c.module == 7) {
      bag.AddValue("jdbg", 2800.0);
      bag.AddValue("dibg", 2800.0);
    } else {
      params(bag);
    }
    ASSERT_EQ(CDataTransportManager::Instance()->GetComProp(c.module, c.id, bag), 1) << c.what;
    if (c.topKey) { EXPECT_DOUBLE_EQ(Get<double>(bag, c.topKey), c.top) << c.what; }
    if (c.lowKey) { EXPECT_DOUBLE_EQ(Get<double>(bag, c.lowKey), c.low) << c.what; }
  }

  // The wall's outline under both names.
  CPropVariants bag;
  ASSERT_EQ(CDataTransportManager::Instance()->GetComProp(2, wall(false), bag), 1);
  EXPECT_TRUE(bag.HasValue("Poly") && bag.HasValue("POLY"));
  // Without parameters the bottoms are 0 and the entity's top stays.
  EXPECT_DOUBLE_EQ(Get<double>(bag, "d_dStartDibg"), 0);
  EXPECT_DOUBLE_EQ(Get<double>(bag, "d_BgOfStartPt"), 2800);
  // A slab drawn as an outline is flat.
  CPropVariants slabBag;
  ASSERT_EQ(CDataTransportManager::Instance()->GetComProp(3, slab(true), slabBag), 1);
  EXPECT_EQ(Get<int>(slabBag, "BANTYPE"), 0);
}

TEST_F(BuiltInTransportTest, ASlabCarriesTheOpeningsHostedInsideIt) {
  const auto rect = [](double x0, double y0, double x1, double y1) {
    return std::vector<AcGePoint2d>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  };
  auto* slab = new CQnDbBan();
  ASSERT_EQ(slab->SetOutline(rect(0, 0, 6000, 4000), std::vector<double>(4, 0.0), true), 1);
  const AcDbObjectId slabId = Append(slab);
  struct Opening {
    std::vector<AcGePoint2d> outline;
    int hosted;
  } openings[] = {
      {rect(1000, 1000, 2000, 2000), 1},  // taken
      {rect(7000, 1000, 8000, 2000), 1},  // outside the slab
      {rect(3000, 1000, 4000, 2000), 0},  // not hosted
  };
  for (const Opening& o : openings) {
    auto* bd = new CQnDbBD();
    ASSERT_EQ(bd->SetOutline(o.outline, std::vector<double>(4, 0.0), true), 1);
    bd->SetHostEnt(static_cast<Adesk::Int16>(o.hosted));
    Append(bd);
  }
  int result = 0;
  CPropVariants bag = Bag(3, slabId, result);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(Get<int>(bag, "BDNUM"), 1);
  CPropVariant* hole = nullptr;
  ASSERT_EQ(bag.GetValue("BDPOLY0", hole), 1);
  ASSERT_NE(hole->GetAsPolyline(), nullptr);
  AcDbExtents box;
  ASSERT_EQ(hole->GetAsPolyline()->getGeomExtents(box), Acad::eOk);
  EXPECT_EQ(box.minPoint(), AcGePoint3d(1000, 1000, 0));
  EXPECT_FALSE(bag.HasValue("BDPOLY1"));
}

// A slab's openings are looked for in the drawing as it is at each ask, in
// the order drawn: one added, moved out or erased changes the answer. Of
// many slabs side by side each gets its own openings only.
TEST_F(BuiltInTransportTest, ASlabsOpeningsFollowTheDrawingAsItIs) {
  const auto rect = [](double x0, double y0, double x1, double y1) {
    return std::vector<AcGePoint2d>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  };
  const auto slab = [&](double x) {
    auto* b = new CQnDbBan();
    EXPECT_EQ(b->SetOutline(rect(x, 0, x + 5000, 4000), std::vector<double>(4, 0.0), true), 1);
    return Append(b);
  };
  const auto opening = [&](double x, double y) {
    auto* bd = new CQnDbBD();
    EXPECT_EQ(bd->SetOutline(rect(x, y, x + 500, y + 500), std::vector<double>(4, 0.0), true), 1);
    bd->SetHostEnt(1);
    return Append(bd);
  };
  // The lower left corners of the slab's openings, in the bag's order.
  const auto holes = [&](AcDbObjectId id) {
    int result = 0;
    const CPropVariants bag = Bag(3, id, result);
    EXPECT_EQ(result, 1);
    std::vector<AcGePoint2d> corners;
    for (int i = 0; i < Get<int>(bag, "BDNUM"); ++i) {
      CPropVariant* hole = nullptr;
      AcDbExtents box;
      if (bag.GetValue("BDPOLY" + std::to_string(i), hole) && hole->GetAsPolyline() &&
          hole->GetAsPolyline()->getGeomExtents(box) == Acad::eOk)
        corners.emplace_back(box.minPoint().x, box.minPoint().y);
    }
    return corners;
  };
  using Corners = std::vector<AcGePoint2d>;
  constexpr int kSlabs = 30;
  std::vector<AcDbObjectId> slabs, openings;
  for (int i = 0; i < kSlabs; ++i) slabs.push_back(slab(6000.0 * i));
  for (int i = 0; i < kSlabs; ++i) openings.push_back(opening(6000.0 * i + 1000, 1000));
  for (int i = 0; i < kSlabs; ++i) EXPECT_EQ(holes(slabs[i]), (Corners{{6000.0 * i + 1000, 1000}})) << i;

  opening(2000, 2000);
  EXPECT_EQ(holes(slabs[0]), (Corners{{1000, 1000}, {2000, 2000}}));
  {
    AcDbObjectPointer<CQnDbBD> moved(openings[0], AcDb::kForWrite);
    ASSERT_EQ(moved->SetOutline(rect(9000, 9000, 9500, 9500), std::vector<double>(4, 0.0), true), 1);
  }
  EXPECT_EQ(holes(slabs[0]), (Corners{{2000, 2000}}));
  {
    AcDbObjectPointer<AcDbEntity> gone(openings[1], AcDb::kForWrite);
    ASSERT_EQ(gone->erase(), Acad::eOk);
  }
  EXPECT_TRUE(holes(slabs[1]).empty());
  EXPECT_EQ(holes(slabs[2]), (Corners{{13000, 1000}}));
}

TEST_F(BuiltInTransportTest, ADoorCarriesTheSectionOfItsHostWall) {
  const auto rect = [](double x0, double y0, double x1, double y1) {
    return std::vector<AcGePoint2d>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  };
  // A 200 wall drawn from right to left along y 0.
  auto* wall = new CQnDbWall();
  ASSERT_EQ(wall->SetCenterLine(AcGePoint3d(3000, 0, 0), AcGePoint3d(0, 0, 0), 0.0, 200, 100), 1);
  Append(wall);
  const auto door = [&](const std::vector<AcGePoint2d>& outline, int hosted) {
    auto* d = new CQnDbDoor();
    EXPECT_EQ(d->SetOutline(outline, std::vector<double>(4, 0.0), true), 1);
    d->SetHostEnt(static_cast<Adesk::Int16>(hosted));
    return Append(d);
  };
  int result = 0;
  CPropVariants bag = Bag(4, door(rect(1000, -100, 1900, 100), 1), result);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(Get<int>(bag, "DWHTYPE"), 0);
  EXPECT_NEAR(Get<double>(bag, "QH"), 200, 1e-9);
  EXPECT_NEAR(Get<double>(bag, "BULGE"), 0, 1e-9);
  // The section's width runs from the base along Z x VCTJM over the door.
  const AcGeVector3d across = Get<AcGeVector3d>(bag, "VCTJM");
  const AcGePoint3d base = Get<AcGePoint3d>(bag, "PTBASE");
  EXPECT_NEAR(std::fabs(across.normal().y), 1, 1e-9);
  const AcGePoint3d far = base + AcGeVector3d::kZAxis.crossProduct(across.normal()) * 900;
  EXPECT_NEAR(std::min(base.x, far.x), 1000, 1e-6);
  EXPECT_NEAR(std::max(base.x, far.x), 1900, 1e-6);
  EXPECT_NEAR(base.y, 0, 1e-6);
  EXPECT_NEAR(far.y, 0, 1e-6);
  EXPECT_NEAR(Get<AcGePoint3d>(bag, "PTBEGIN").distanceTo(base), 0, 1e-6);
  EXPECT_NEAR(Get<AcGePoint3d>(bag, "PTEND").distanceTo(far), 0, 1e-6);

  // A hosted door outside every wall gets no kind; a free one stands upright
  // from its outline.
  EXPECT_FALSE(Bag(4, door(rect(1000, 500, 1900, 700), 1), result).HasValue("DWHTYPE"));
  CPropVariants free = Bag(4, door(rect(1000, 500, 1900, 700), 0), result);
  EXPECT_EQ(Get<int>(free, "DWHTYPE"), 1);
  EXPECT_TRUE(free.HasValue("POLYEDGE"));

  // A bay window in the wall projects from the face right of the wall's
  // direction (here +y): its base is the middle of its run on that face.
  auto* bay = new CQnDbPC();
  ASSERT_EQ(bay->SetOutline(rect(1000, -100, 1900, 100), std::vector<double>(4, 0.0), true), 1);
  bay->SetHostEnt(1);
  CPropVariants bayBag = Bag(4, Append(bay), result);
  ASSERT_EQ(result, 1);
  EXPECT_NEAR(Get<AcGePoint3d>(bayBag, "PTBASE").distanceTo(AcGePoint3d(1450, 100, 0)), 0, 1e-6);
  EXPECT_NEAR((Get<AcGeVector3d>(bayBag, "DIRECTION") - AcGeVector3d(0, 1, 0)).length(), 0, 1e-9);
  EXPECT_NEAR(Get<double>(bayBag, "QH1"), 200, 1e-9);
  EXPECT_FALSE(bag.HasValue("DIRECTION"));
}

// The host wall is looked for in the drawing as it is at each ask: a wall
// made thicker, one open for write (it cannot be read then), one erased, or
// one drawn later changes the answer; of two walls that hold a door the
// first drawn is its host. Among many walls each door finds its own.
TEST_F(BuiltInTransportTest, ADoorsHostWallFollowsTheDrawingAsItIs) {
  const auto wall = [&](double y, double thick) {
    auto* w = new CQnDbWall();
    EXPECT_EQ(w->SetCenterLine(AcGePoint3d(0, y, 0), AcGePoint3d(6000, y, 0), 0.0, thick, thick / 2), 1);
    return Append(w);
  };
  const auto door = [&](double y) {
    auto* d = new CQnDbDoor();
    EXPECT_EQ(d->SetOutline({{1000, y - 50}, {1900, y - 50}, {1900, y + 50}, {1000, y + 50}}, std::vector<double>(4, 0.0),
                            true),
              1);
    d->SetHostEnt(1);
    return Append(d);
  };
  // The host's thickness; -1 for no host.
  const auto thickness = [&](AcDbObjectId id) {
    int result = 0;
    const CPropVariants bag = Bag(4, id, result);
    EXPECT_EQ(result, 1);
    return bag.HasValue("QH") ? Get<double>(bag, "QH") : -1.0;
  };
  const auto erase = [](AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForWrite);
    ASSERT_EQ(e->erase(), Acad::eOk);
  };
  constexpr int kWalls = 40;
  std::vector<AcDbObjectId> walls, doors;
  for (int i = 0; i < kWalls; ++i) walls.push_back(wall(1000.0 * i, 100 + i));
  for (int i = 0; i < kWalls; ++i) doors.push_back(door(1000.0 * i));
  for (int i = 0; i < kWalls; ++i) EXPECT_EQ(thickness(doors[i]), 100 + i) << i;

  {
    AcDbObjectPointer<CQnDbWall> w(walls[5], AcDb::kForWrite);
    ASSERT_EQ(w->SetCenterLine(AcGePoint3d(0, 5000, 0), AcGePoint3d(6000, 5000, 0), 0.0, 300, 150), 1);
  }
  EXPECT_EQ(thickness(doors[5]), 300);
  {
    AcDbObjectPointer<CQnDbWall> w(walls[6], AcDb::kForWrite);
    EXPECT_EQ(thickness(doors[6]), -1);
  }
  EXPECT_EQ(thickness(doors[6]), 106);
  erase(walls[7]);
  EXPECT_EQ(thickness(doors[7]), -1);
  wall(8000, 400);
  EXPECT_EQ(thickness(doors[8]), 108);
  erase(walls[8]);
  EXPECT_EQ(thickness(doors[8]), 400);
  EXPECT_EQ(thickness(doors[9]), 109);
}

namespace {

std::vector<AcGePoint2d> Vertices(const AcDbPolyline& pl) {
  std::vector<AcGePoint2d> out;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint2d p;
    pl.getPointAt(i, p);
    out.push_back(p);
  }
  return out;
}

// The bag's polyline of the key; null without one.
const AcDbPolyline* PolylineOf(const CPropVariants& bag, const char* key) {
  CPropVariant* v = nullptr;
  return bag.GetValue(key, v) && v ? v->GetAsPolyline() : nullptr;
}

void ExpectVertices(const AcDbPolyline* pl, const std::vector<AcGePoint2d>& expected, const char* what) {
  ASSERT_NE(pl, nullptr) << what;
  const std::vector<AcGePoint2d> got = Vertices(*pl);
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_LT(got[i].distanceTo(expected[i]), 1e-6) << what << " vertex " << i << ": (" << got[i].x << ", " << got[i].y << ")";
}

}  // namespace

// A bay window's hole runs across its host wall over the bay's run, the
// inner face's edge first; a corner bay takes the two walls whose bands
// hold its outline, wall 1 being the one whose leg turns counter-clockwise
// onto the other's.
TEST_F(BuiltInTransportTest, BayWindowsCarryTheHoleThroughTheirHostWalls) {
  // Walls 200 thick: A along y 0 from x 0 to 4000, B along x 4000 from
  // y 0 to 3000; their outer corner is south-east of (4000, 0).
  auto* a = new CQnDbWall();
  ASSERT_EQ(a->SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4000, 0, 0), 0.0, 200, 100), 1);
  Append(a);
  auto* b = new CQnDbWall();
  ASSERT_EQ(b->SetCenterLine(AcGePoint3d(4000, 0, 0), AcGePoint3d(4000, 3000, 0), 0.0, 200, 100), 1);
  Append(b);
  int result = 0;

  // A bay in A from x 1000 to 1900 projects south, to A's right.
  auto* bay = new CQnDbPC();
  ASSERT_EQ(bay->SetOutline({{1000, -100}, {1900, -100}, {1900, 100}, {1000, 100}}, std::vector<double>(4, 0.0), true), 1);
  bay->SetHostEnt(1);
  CPropVariants bayBag = Bag(4, Append(bay), result);
  ASSERT_EQ(result, 1);
  ExpectVertices(PolylineOf(bayBag, "PLYPCHOLE"),
                 {{1000, 100}, {1900, 100}, {1900, -100}, {1000, -100}}, "bay hole");

  // A corner bay round that corner: 1200 up B and 1000 back along A,
  // drawn as the hole through both.
  auto* corner = new CQnDbPC_Diff();
  ASSERT_EQ(corner->SetOutline({{3900, 1200}, {3900, 100}, {3000, 100}, {3000, -100}, {4100, -100}, {4100, 1200}},
                               std::vector<double>(6, 0.0), true),
            1);
  corner->SetHostEnt(1);
  const AcDbObjectId cornerId = Append(corner);
  CPropVariants c = Bag(4, cornerId, result);
  ASSERT_EQ(result, 1);
  EXPECT_LT(Get<AcGePoint3d>(c, "PTBASE").distanceTo(AcGePoint3d(4000, 0, 0)), 1e-6);
  // B's leg runs north, A's west: a quarter turn counter-clockwise, so B is
  // wall 1 and faces east.
  EXPECT_NEAR(Get<double>(c, "PCANGLE"), M_PI / 2, 1e-9);
  EXPECT_LT((Get<AcGeVector3d>(c, "DIRECTION") - AcGeVector3d(1, 0, 0)).length(), 1e-9);
  EXPECT_NEAR(Get<double>(c, "DK1"), 1200, 1e-6);
  EXPECT_NEAR(Get<double>(c, "DK2"), 1000, 1e-6);
  EXPECT_NEAR(Get<double>(c, "QH1"), 200, 1e-9);
  EXPECT_NEAR(Get<double>(c, "QH2"), 200, 1e-9);
  ExpectVertices(PolylineOf(c, "PLYPCHOLE"),
                 {{3900, 1200}, {3900, 100}, {3000, 100}, {3000, -100}, {4100, -100}, {4100, 1200}}, "corner hole");

  // Drawn along one wall only, it has no corner: no placement, no hole.
  auto* alone = new CQnDbPC_Diff();
  ASSERT_EQ(alone->SetOutline({{1000, -100}, {1900, -100}, {1900, 100}, {1000, 100}}, std::vector<double>(4, 0.0), true), 1);
  alone->SetHostEnt(1);
  CPropVariants none = Bag(4, Append(alone), result);
  ASSERT_EQ(result, 1);
  EXPECT_FALSE(none.HasValue("PTBASE"));
  EXPECT_FALSE(none.HasValue("PLYPCHOLE"));
}

// An opening outside every wall follows the centre line of the band it is
// drawn as, at its bottom; an outline of another form is followed whole.
TEST_F(BuiltInTransportTest, AFreeOpeningFollowsItsCentreLine) {
  const auto free = [&](const std::vector<AcGePoint2d>& outline) {
    auto* d = new CQnDbDoor();
    EXPECT_EQ(d->SetOutline(outline, std::vector<double>(outline.size(), 0.0), true), 1);
    d->SetHostEnt(0);
    CPropVariants bag;
    bag.AddValue("ldgd", 300.0);
    EXPECT_EQ(CDataTransportManager::Instance()->GetComProp(4, Append(d), bag), 1);
    return bag;
  };
  CPropVariants band = free({{1000, 500}, {1000, 400}, {1900, 400}, {1900, 500}});
  EXPECT_EQ(Get<int>(band, "DWHTYPE"), 1);
  const AcDbPolyline* line = PolylineOf(band, "POLYCENT");
  ExpectVertices(line, {{1000, 450}, {1900, 450}}, "band");
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->isClosed());
  EXPECT_NEAR(line->elevation(), 300, 1e-9);
  CPropVariants l = free({{0, 0}, {900, 0}, {900, 900}, {450, 1400}, {0, 900}});
  const AcDbPolyline* whole = PolylineOf(l, "POLYCENT");
  ExpectVertices(whole, {{0, 0}, {900, 0}, {900, 900}, {450, 1400}, {0, 900}}, "outline");
  ASSERT_NE(whole, nullptr);
  EXPECT_TRUE(whole->isClosed());
}

namespace {

// The sample house's project: component 105 is a 250 x 500 beam (101) of
// the section 10101 hanging below its top line.
class BeamTransportTest : public BuiltInTransportTest {
 protected:
  static constexpr int kBeam = 105;
  void SetUp() override {
    BuiltInTransportTest::SetUp();
    const auto dir = qntest::MakeDir("house");
    std::filesystem::copy_file(QN_HOUSE_DB, dir / CConnectManager::ProjectFileName,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(dir.string()), 1);
  }

  AcDbObjectId BeamOf(int comId, const std::vector<AcGePoint2d>& outline, std::vector<double> bulges, bool closed) {
    auto* beam = new CQnDbLiang();
    EXPECT_EQ(beam->SetOutline(outline, bulges, closed), 1);
    EXPECT_EQ(beam->SetComId(comId), 1);
    return Append(beam);
  }

  // The beam module's bag, the component's top of 3000 in it as the
  // parameter loader leaves it.
  CPropVariants BeamBag(AcDbObjectId id) {
    CPropVariants bag;
    bag.AddValue("dingbg", 3000.0);
    EXPECT_EQ(CDataTransportManager::Instance()->GetComProp(0, id, bag), 1);
    return bag;
  }
};

void ExpectNear(const AcGePoint3d& a, const AcGePoint3d& b, const std::string& what) {
  EXPECT_LT(a.distanceTo(b), 1e-6) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

}  // namespace

TEST_F(BeamTransportTest, ABeamsPathAndSectionFollowItsDrawing) {
  const double r = 1000;  // the half circle's radius
  struct Case {
    const char* what;
    std::vector<AcGePoint2d> outline;
    std::vector<double> bulges;
    bool closed;
    AcGePoint3d start, end;
    double bulge;
    AcGeVector3d dir, dirEnd;
    AcGePoint2d left, right;
    AcGePoint3d section[4];  // the placed outline: bottom right, bottom left, top left, top right
  } cases[] = {
      {"band along x",
       {{200, -125}, {5800, -125}, {5800, 125}, {200, 125}},
       {0, 0, 0, 0},
       true,
       {200, 0, 3000},
       {5800, 0, 3000},
       0,
       {1, 0, 0},
       {1, 0, 0},
       {200, 125},
       {200, -125},
       {{200, -125, 2500}, {200, 125, 2500}, {200, 125, 3000}, {200, -125, 3000}}},
      {"band along y, its first edge an end",
       {{-125, 0}, {125, 0}, {125, 6000}, {-125, 6000}},
       {0, 0, 0, 0},
       true,
       {0, 0, 3000},
       {0, 6000, 3000},
       0,
       {0, 1, 0},
       {0, 1, 0},
       {-125, 0},
       {125, 0},
       {{125, 0, 2500}, {-125, 0, 2500}, {-125, 0, 3000}, {125, 0, 3000}}},
      // An anticlockwise half circle below its chord: it leaves downwards
      // and comes back up.
      {"open arc",
       {{0, 0}, {2 * r, 0}},
       {1, 0},
       false,
       {0, 0, 3000},
       {2 * r, 0, 3000},
       1,
       {0, -1, 0},
       {0, 1, 0},
       {125, 0},
       {-125, 0},
       {{-125, 0, 2500}, {125, 0, 2500}, {125, 0, 3000}, {-125, 0, 3000}}},
      // The same half circle as a band: its outer side first, the inner one
      // back, both about the centre (r, 0).
      {"arc band",
       {{-125, 0}, {2 * r + 125, 0}, {2 * r - 125, 0}, {125, 0}},
       {1, 0, -1, 0},
       true,
       {0, 0, 3000},
       {2 * r, 0, 3000},
       1,
       {0, -1, 0},
       {0, 1, 0},
       {125, 0},
       {-125, 0},
       {{-125, 0, 2500}, {125, 0, 2500}, {125, 0, 3000}, {-125, 0, 3000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CPropVariants bag = BeamBag(BeamOf(kBeam, c.outline, c.bulges, c.closed));
    CPropVariant* v = nullptr;
    ASSERT_EQ(bag.GetValue("path", v), 1);
    const AcDbPolyline* path = v->GetAsPolyline();
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->numVerts(), 2u);
    EXPECT_FALSE(path->isClosed());
    AcGePoint3d s, e;
    double bulge = 0;
    path->getPointAt(0, s);
    path->getPointAt(1, e);
    path->getBulgeAt(0, bulge);
    ExpectNear(s, c.start, "path start");
    ExpectNear(e, c.end, "path end");
    EXPECT_DOUBLE_EQ(bulge, c.bulge);
    EXPECT_DOUBLE_EQ(Get<double>(bag, "Bulge"), c.bulge);
    ExpectNear(Get<AcGePoint3d>(bag, "startpoint"), c.start, "startpoint");
    ExpectNear(Get<AcGePoint3d>(bag, "endpoint"), c.end, "endpoint");
    const AcGeVector3d dir = Get<AcGeVector3d>(bag, "JMDir"), dirEnd = Get<AcGeVector3d>(bag, "JMDirEnd");
    EXPECT_LT((dir - c.dir).length(), 1e-9);
    EXPECT_LT((dirEnd - c.dirEnd).length(), 1e-9);
    EXPECT_LT(Get<AcGePoint2d>(bag, "JMLeftPoint").distanceTo(c.left), 1e-9);
    EXPECT_LT(Get<AcGePoint2d>(bag, "JMRightPoint").distanceTo(c.right), 1e-9);
    EXPECT_DOUBLE_EQ(Get<double>(bag, "JMWidth"), 250);
    EXPECT_DOUBLE_EQ(Get<double>(bag, "JMHeight"), 500);
    EXPECT_DOUBLE_EQ(Get<double>(bag, "MostHighBG"), 3000);
    EXPECT_DOUBLE_EQ(Get<double>(bag, "MostLowBG"), 2500);
    EXPECT_EQ(Get<std::string>(bag, "VectorID"), "10101");
    ASSERT_EQ(bag.GetValue("JMPath", v), 1);
    const AcDbPolyline* section = v->GetAsPolyline();
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->numVerts(), 4u);
    EXPECT_TRUE(section->isClosed());
    EXPECT_LT((section->normal() - c.dir).length(), 1e-9);
    for (unsigned i = 0; i < 4; ++i) {
      AcGePoint3d p;
      section->getPointAt(i, p);
      ExpectNear(p, c.section[i], "section vertex " + std::to_string(i));
    }
  }
}

TEST_F(BeamTransportTest, AFoundationBeamStandsOnItsPath) {
  // The house beam's component made a foundation beam (104): its path and
  // ends go down to the bottom 2500, the section stays from 2500 to 3000.
  ASSERT_EQ(CConnectManager::Instance()->GetConnectCtrl()->ExecuteSQL(
                "UPDATE Components SET comtype = 104 WHERE id = ?", {static_cast<long long>(kBeam)}),
            1);
  CSLComponentManager::Instance()->ResetCache();
  const CPropVariants bag = BeamBag(BeamOf(kBeam, {{0, -125}, {6000, -125}, {6000, 125}, {0, 125}}, {0, 0, 0, 0}, true));
  ExpectNear(Get<AcGePoint3d>(bag, "startpoint"), {0, 0, 2500}, "startpoint");
  ExpectNear(Get<AcGePoint3d>(bag, "endpoint"), {6000, 0, 2500}, "endpoint");
  CPropVariant* v = nullptr;
  ASSERT_EQ(bag.GetValue("path", v), 1);
  EXPECT_DOUBLE_EQ(v->GetAsPolyline()->elevation(), 2500);
  ASSERT_EQ(bag.GetValue("JMPath", v), 1);
  AcDbExtents box;
  ASSERT_EQ(v->GetAsPolyline()->getGeomExtents(box), Acad::eOk);
  EXPECT_NEAR(box.minPoint().z, 2500, 1e-9);
  EXPECT_NEAR(box.maxPoint().z, 3000, 1e-9);
  EXPECT_DOUBLE_EQ(Get<double>(bag, "MostHighBG"), 3000);
  EXPECT_DOUBLE_EQ(Get<double>(bag, "MostLowBG"), 2500);
  // Drawn on its floor it is that floor's own, hosted by no entity: the
  // calculation keeps it whole below the floor's base.
  EXPECT_EQ(Get<int>(bag, "ISHOST"), 1);
}

TEST_F(BeamTransportTest, NoSectionWithoutACatalogueShapeOrACentreLine) {
  // A beam component without a shape, and the house beam drawn as a
  // closed outline that is no band: both keep their path, no section.
  const int bare = NewComponent(101, "L9");
  struct Case {
    const char* what;
    int comId;
    std::vector<AcGePoint2d> outline;
    unsigned pathVerts;
  } cases[] = {
      {"no shape", bare, {{0, -125}, {6000, -125}, {6000, 125}, {0, 125}}, 2},
      {"a closed triangle", kBeam, {{0, 0}, {6000, 0}, {0, 3000}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CPropVariants bag = BeamBag(BeamOf(c.comId, c.outline, std::vector<double>(c.outline.size(), 0.0), true));
    CPropVariant* v = nullptr;
    ASSERT_EQ(bag.GetValue("path", v), 1);
    EXPECT_EQ(v->GetAsPolyline()->numVerts(), c.pathVerts);
    for (const char* key : {"JMPath", "JMDir", "JMDirEnd", "JMLeftPoint", "JMRightPoint", "JMWidth", "JMHeight",
                            "MostHighBG", "MostLowBG"})
      EXPECT_EQ(bag.GetValue(key, v), 0) << key;
  }
  // A shape number the parameters gave is kept.
  CPropVariants bag;
  bag.AddValue("VectorID", std::string("own"));
  ASSERT_EQ(CDataTransportManager::Instance()->GetComProp(
                0, BeamOf(kBeam, {{0, -125}, {6000, -125}, {6000, 125}, {0, 125}}, {0, 0, 0, 0}, true), bag),
            1);
  EXPECT_EQ(Get<std::string>(bag, "VectorID"), "own");
}

TEST_F(BuiltInTransportTest, AFinishCarriesItsHighAndLowPointsAndTheOpeningsInsideIt) {
  // A roof over (0,0)-(6000,4000) on its own plane rising 0.1 along x from
  // 3000, its edge y 4000 bowed out by a half circle about (3000, 4000),
  // radius 3000; a second plane rising along y from 3000 as well.
  const auto roof = [&](AcGePoint3d p2, AcGePoint3d p3) {
    auto* e = new QnAcDbRoof();
    const AcGePoint2d corners[] = {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}};
    for (unsigned i = 0; i < 4; ++i) e->addVertexAt(i, corners[i], i == 2 ? 1.0 : 0.0);
    e->setClosed(true);
    auto* bg = static_cast<CBGArea*>(e->GetBGData());
    bg->SetPtOn(AcGePoint3d(0, 0, 3000), p2, p3);
    bg->ChangeBGMode(3);
    return Append(e);
  };
  // A hosted opening inside the roof, one outside it, one not hosted.
  const auto opening = [&](double x0, double y0, int hosted) {
    auto* bd = new CQnDbBD();
    EXPECT_EQ(bd->SetOutline({{x0, y0}, {x0 + 1000, y0}, {x0 + 1000, y0 + 1000}, {x0, y0 + 1000}},
                             std::vector<double>(4, 0.0), true),
              1);
    bd->SetHostEnt(static_cast<Adesk::Int16>(hosted));
    Append(bd);
  };
  opening(1000, 1000, 1);
  opening(8000, 1000, 1);
  opening(3000, 1000, 0);
  struct Case {
    const char* what;
    AcDbObjectId id;
    int kind;
    AcGePoint3d top, bottom;
  } cases[] = {
      {"rising along x: highest along the right edge", roof({6000, 0, 3600}, {0, 4000, 3000}), 1, {6000, 0, 3600},
       {0, 0, 3000}},
      // Along y the top of the arc, (3000, 7000), lies above every vertex.
      {"rising along y: highest on the arc", roof({6000, 0, 3000}, {0, 4000, 3400}), 1, {3000, 7000, 3700},
       {0, 0, 3000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int result = 0;
    const CPropVariants bag = Bag(7, c.id, result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(Get<int>(bag, "b_Type"), c.kind);
    EXPECT_LT(Get<AcGePoint3d>(bag, "Pt_TopMost").distanceTo(c.top), 1e-6);
    EXPECT_LT(Get<AcGePoint3d>(bag, "Pt_BotMost").distanceTo(c.bottom), 1e-6);
    EXPECT_EQ(Get<int>(bag, "BDNUM"), 1);
    CPropVariant* hole = nullptr;
    ASSERT_EQ(bag.GetValue("BDPOLY0", hole), 1);
    AcDbExtents box;
    ASSERT_EQ(hole->GetAsPolyline()->getGeomExtents(box), Acad::eOk);
    EXPECT_EQ(box.minPoint(), AcGePoint3d(1000, 1000, 0));
  }
  // A flat floor finish on its component's top: both points at that top.
  auto* floor = new QnAcDbFloor();
  for (unsigned i = 0; i < 3; ++i) floor->addVertexAt(i, AcGePoint2d(i == 1 ? 1000 : 0, i == 2 ? 1000 : 0));
  floor->setClosed(true);
  CPropVariants bag;
  bag.AddValue("jdbg", 450.0);
  ASSERT_EQ(CDataTransportManager::Instance()->GetComProp(7, Append(floor), bag), 1);
  EXPECT_EQ(Get<int>(bag, "b_Type"), 0);
  EXPECT_DOUBLE_EQ(Get<AcGePoint3d>(bag, "Pt_TopMost").z, 450);
  EXPECT_DOUBLE_EQ(Get<AcGePoint3d>(bag, "Pt_BotMost").z, 450);
  EXPECT_EQ(Get<int>(bag, "BDNUM"), 0);
}
