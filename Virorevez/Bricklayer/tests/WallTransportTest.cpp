// The wall module's property transporter over the wall fixture: the bags of
// a wall, a strip footing and an infill wall, what it refuses, and the
// transport of a wall component through CmdCore's router.
#include <gtest/gtest.h>

#include <cmath>

#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/WallTransport.h"
#include "CmdCore/CDataTransportManager.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CGjPlDataBase.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"
#include "WallFixture.h"

namespace {

class WallTransportTest : public wallfix::WallTest {
 protected:
  void TearDown() override
  {
    UnregisterWallTransport();
    CDataTransportManager::Release();
    WallTest::TearDown();
  }
  MeasureWall::CTransportPropWall transport;
};

double D(const CPropVariants& bag, const char* key)
{
  double v = NAN;
  EXPECT_EQ(VF::GetValueFromVariants(bag, key, v), 1) << key;
  return v;
}
AcGePoint3d P(const CPropVariants& bag, const char* key)
{
  AcGePoint3d p(NAN, NAN, NAN);
  EXPECT_EQ(VF::GetValueFromVariants(bag, key, p), 1) << key;
  return p;
}
void ExpectPt(const AcGePoint3d& p, double x, double y) { EXPECT_TRUE(p.distanceTo(AcGePoint3d(x, y, 0)) < 1e-6) << p.x << "," << p.y; }
const AcDbPolyline* Pl(const CPropVariants& bag, const char* key)
{
  CPropVariant* v = nullptr;
  return bag.GetValue(key, v) && v ? v->GetAsPolyline() : nullptr;
}

TEST_F(WallTransportTest, AWallGetsItsElevationsLinesAndFootprint)
{
  const wallfix::Wall w = DrawWall(coms.q1, 0, 0, 6000, 0);
  ASSERT_EQ(WallFun::SetDingBg(w.zx, 3000, 3300), 1);
  ASSERT_EQ(CZxData::SetDiBg(w.zx, 0, -100), 1);
  CPropVariants bag;
  ASSERT_EQ(transport.GetComProps(w.zx, bag), 1);
  EXPECT_EQ(D(bag, "MostHighBG"), 3300);
  EXPECT_EQ(D(bag, "MostLowBG"), -100);
  EXPECT_EQ(D(bag, "d_BgOfEndPt"), 3300);
  EXPECT_EQ(D(bag, "d_dEndDibg"), -100);
  EXPECT_EQ(D(bag, "d_ZxBugle"), 0);
  ExpectPt(P(bag, "Pt_EndPtOfZx"), 6000, 0);
  // No outer edge line.
  EXPECT_FALSE(bag.HasValue("Pt_StartPtOfJsj"));
  EXPECT_FALSE(bag.HasValue("Pt_endPtOfJsj"));
  EXPECT_FALSE(bag.HasValue("idArr_wqwbxIdArrOfWall"));
  EXPECT_FALSE(bag.HasValue("idArr_WQWBX"));
  EXPECT_FALSE(bag.HasValue("idArr_MANPU"));
  AcDbObjectIdArray lines;
  ASSERT_EQ(VF::GetValueFromVariants(bag, "idArr_BxIdArrOfWall", lines), 1);
  EXPECT_EQ(lines.size(), 4u);
  std::string width;
  ASSERT_EQ(VF::GetValueFromVariants(bag, "Width", width), 1);
  EXPECT_EQ(width, "240");
  // Both ends are free: closed by their closing lines, left to right.
  const AcDbPolyline* begin = Pl(bag, "BeginBxOfWall");
  ASSERT_TRUE(begin);
  AcGePoint2d a, b;
  begin->getPointAt(0, a);
  begin->getPointAt(1, b);
  EXPECT_NEAR(a.y, 120, 1e-6);
  EXPECT_NEAR(b.y, -120, 1e-6);
  ASSERT_TRUE(Pl(bag, "EndBxOfWall"));
  ASSERT_TRUE(Pl(bag, "LeftBxOfWall"));
  Pl(bag, "LeftBxOfWall")->getPointAt(0, a);
  EXPECT_NEAR(a.distanceTo(AcGePoint2d(0, 120)), 0, 1e-6);
  const AcDbPolyline* poly = Pl(bag, "Poly");
  ASSERT_TRUE(poly);
  double area = 0;
  ASSERT_EQ(poly->getArea(area), Acad::eOk);
  EXPECT_NEAR(std::fabs(area), 6000 * 240, 1e-3);
  EXPECT_EQ(poly->numVerts(), 4u);

  // Through CmdCore's router the wall component gets the same bag.
  CPropVariants routed;
  EXPECT_EQ(CDataTransportManager::Instance()->GetComProp(CDataTransportManager::MODULE_WALLCOM, w.zx, routed), 0);
  ASSERT_EQ(RegisterWallTransport(), 1);
  EXPECT_EQ(CDataTransportManager::Instance()->GetComProp(CDataTransportManager::MODULE_WALLCOM, w.zx, routed), 1);
  EXPECT_EQ(routed.GetKeys(), bag.GetKeys());
  // Taken back: the router no longer knows it.
  UnregisterWallTransport();
  CTransportProp* left = nullptr;
  EXPECT_EQ(CDataTransportManager::Instance()->GetTreeProps(CDataTransportManager::MODULE_WALL, left), 0);
}

TEST_F(WallTransportTest, AnOuterEdgeLineGivesTheScaffoldKeys)
{
  const wallfix::Wall w = DrawWall(coms.q2, 0, 0, 6000, 0, 185);
  CBxData bx;
  ASSERT_EQ(bx.GetDataFrom(w.bx2), 1);
  bx.m_nWbx = 1;
  ASSERT_EQ(bx.SetDataTo(w.bx2), 1);
  CPropVariants bag;
  ASSERT_EQ(transport.GetComProps(w.zx, bag), 1);
  ExpectPt(P(bag, "Pt_StartPtOfJsj"), 0, -185);
  ExpectPt(P(bag, "Pt_endPtOfJsj"), 6000, -185);
  EXPECT_EQ(D(bag, "d_dBugleOfJsj"), 0);
  AcDbObjectIdArray outer;
  // The mesh rule's outer outline and full-cover faces are the same lines.
  for (const char* key : {"idArr_wqwbxIdArrOfWall", "idArr_WQWBX", "idArr_MANPU"}) {
    outer.clear();
    ASSERT_EQ(VF::GetValueFromVariants(bag, key, outer), 1) << key;
    EXPECT_EQ(outer, AcDbObjectIdArray{w.bx2}) << key;
  }
  int freeEnds = -1;
  ASSERT_EQ(VF::GetValueFromVariants(bag, "n_statusOfJc", freeEnds), 1);
  EXPECT_EQ(freeEnds, 0);
}

TEST_F(WallTransportTest, AStripFootingGetsItsPathAndSection)
{
  const AcDbObjectId tj = CentreLine(coms.tj1, 0, 0, 1000, 0);
  CPropVariants bag;
  ASSERT_EQ(transport.GetComProps(tj, bag), 1);
  AcGeVector3d dir;
  ASSERT_EQ(VF::GetValueFromVariants(bag, "v_startDir", dir), 1);
  EXPECT_TRUE(dir.isEqualTo(AcGeVector3d(1000, 0, 0)));
  ExpectPt(P(bag, "Pt_JMLeftPoint"), 0, 300);
  ExpectPt(P(bag, "Pt_JMRightPoint"), 0, -300);
  const AcDbPolyline* path = Pl(bag, "Pl_Path");
  ASSERT_TRUE(path);
  EXPECT_EQ(path->numVerts(), 2u);
  EXPECT_FALSE(bag.HasValue("idArr_WallOnMe"));
  AcGeDoubleArray widths{1.0};
  ASSERT_EQ(VF::GetValueFromVariants(bag, "dArr_WidthOfWallOnMe", widths), 1);
  EXPECT_TRUE(widths.empty());
  EXPECT_EQ(D(bag, "d_jdbg"), -1500);
  EXPECT_FALSE(bag.HasValue("Poly"));
}

// A wall whose component has no width hands on no width, and a strip footing
// under it no widths: the current component's width (Q1, 240) is not this
// wall's.
TEST_F(WallTransportTest, AWallWithoutWidthHandsOnNoneOfTheCurrentComponent)
{
  int bare = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(302, "W9", 1, bare), 1);
  CSLComponentManager::Instance()->SetCurComID(coms.q1);
  const wallfix::Wall w = DrawWall(bare, 0, 0, 6000, 0);
  ASSERT_EQ(WallFun::SetDingBg(w.zx, 3000, 3000), 1);
  ASSERT_EQ(CZxData::SetDiBg(w.zx, 0, 0), 1);
  CPropVariants bag;
  ASSERT_EQ(transport.GetComProps(w.zx, bag), 1) << TakeOut();
  EXPECT_FALSE(bag.HasValue("Width"));
  AcGeDoubleArray widths;
  EXPECT_EQ(WallFun::GetWallWidthArr({w.zx}, widths), 0);
  EXPECT_TRUE(widths.empty());
}

TEST_F(WallTransportTest, AnInfillWallGetsItsFaceArea)
{
  const AcDbObjectId tcq = InfillWall(coms.tcq1, 1000, 3000);
  CPropVariants bag;
  ASSERT_EQ(transport.GetComProps(tcq, bag), 1);
  EXPECT_NEAR(D(bag, "d_dArea"), 6000000, 1e-6);
  EXPECT_EQ(D(bag, "MostHighBG"), 3000);
  EXPECT_EQ(D(bag, "MostLowBG"), 0);
  EXPECT_EQ(D(bag, "d_ZxBugle"), 0);
  ExpectPt(P(bag, "Pt_EndPtOfZx"), 3000, 0);

  // A sloping top, 3000 to 3600 over 2000: the face counts by the mean top.
  ASSERT_EQ(CCusGjLineTypeData::SetDingbg(tcq, 3000, 3600), 1);
  CPropVariants sloped;
  ASSERT_EQ(transport.GetComProps(tcq, sloped), 1);
  EXPECT_NEAR(D(sloped, "d_dArea"), 2000.0 * 3300, 1e-6);
  EXPECT_EQ(D(sloped, "MostHighBG"), 3600);
}

TEST_F(WallTransportTest, OtherEntitiesAreRefused)
{
  // A plain line: 0, the bag untouched.
  CPropVariants bag;
  EXPECT_EQ(transport.GetComProps(Line(0, 0, 1000, 0), bag), 0);
  EXPECT_TRUE(bag.IsEmpty());
  // A centre line of a component that is neither wall nor strip footing.
  int column = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(201, "K1", 1, column), 1);
  const AcDbObjectId zx = CentreLine(column, 0, 0, 1000, 0);
  ASSERT_EQ(WallFun::SetDingBg(zx, 3000, 3000), 1);
  ASSERT_EQ(CZxData::SetDiBg(zx, 0, 0), 1);
  try {
    transport.GetComProps(zx, bag);
    ADD_FAILURE() << "no exception";
  } catch (const CPropException& e) {
    std::string text;
    e.GetErrorMessage(text);
    EXPECT_EQ(text, "严重错误:获取墙体参数发现未知类型!");
    EXPECT_EQ(e.GetCode(), 0u);
  }
  // What was added before the throw stays.
  EXPECT_TRUE(bag.HasValue("Pt_StartPtOfZx"));
}

}  // namespace
