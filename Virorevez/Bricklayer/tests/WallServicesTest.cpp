// The wall module's services for other modules: the hidden-column section,
// the wall angle at a point, the angle marks and their registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Bricklayer/AnZhuByWall.h"
#include "Bricklayer/DocData.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallServices.h"
#include "Bricklayer/ZxInfo.h"
#include "CmdCore/CDataTransportManager.h"
#include "PartOps/SubCallBack.h"
#include "ShapeKinds/ComponentEntities.h"
#include "Ui/ScriptInput.h"
#include "WallFixture.h"

namespace {

class WallServicesTest : public wallfix::WallTest {
 protected:
  void TearDown() override
  {
    UnregisterWallServices();
    CDataTransportManager::Release();
    WallTest::TearDown();
  }
  static void Feed(const std::vector<std::string>& lines) { qnui::ScriptInput::Instance().Push(lines); }
  // Walls of Q1 from (0,0) along +x and +y.
  // A wall of width 200 on the centre line (x0,y0)-(x1,y1), appended.
  AcDbObjectId Wall(double x0, double y0, double x1, double y1)
  {
    auto* w = new CQnDbWall;
    w->SetCenterLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0), 0, 200, 100);
    return Append(w);
  }
  void DrawL()
  {
    const AcDbObjectId a = Line(0, 0, 3000, 0), b = Line(0, 0, 0, 3000);
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({a, b}, coms.q1), 1);
  }
};

TEST_F(WallServicesTest, AHiddenColumnAtTheCornerOfAnL)
{
  DrawL();
  const std::size_t drawn = wallfix::ModelSpaceCount();
  Feed({"500", ""});
  DocDataManager().docData().m_dAnZhuLen = 500;
  AcGePoint2dArray section;
  AcGeDoubleArray bulges{7};
  AcGePoint3d insert(9, 9, 9);
  ASSERT_EQ(AnZhuSectionFromWall(AcGePoint3d(-300, -300, 0), AcGePoint3d(300, 300, 0), section, bulges, insert), 1)
      << TakeOut();
  EXPECT_TRUE(insert.isEqualTo(AcGePoint3d(0, 0, 0)));
  const AcGePoint2d expected[6] = {{-120, -120}, {500, -120}, {500, 120}, {120, 120}, {120, 500}, {-120, 500}};
  ASSERT_EQ(section.size(), 6u);
  // The outline may start at any vertex and run either way.
  AcGeTol tol;
  tol.setEqualPoint(1e-6);
  std::size_t first = 0;
  while (first < 6 && !section[first].isEqualTo(expected[0], tol)) ++first;
  ASSERT_LT(first, 6u);
  const int dir = section[(first + 1) % 6].isEqualTo(expected[1], tol) ? 1 : 5;
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_TRUE(section[(first + dir * i) % 6].isEqualTo(expected[i], tol))
        << i << ": " << section[(first + dir * i) % 6].x << "," << section[(first + dir * i) % 6].y;
  ASSERT_EQ(bulges.size(), 6u);
  for (double b : bulges) EXPECT_EQ(b, 0);
  EXPECT_EQ(DocDataManager().docData().m_dAnZhuLen, 500);
  EXPECT_EQ(wallfix::ModelSpaceCount(), drawn) << "nothing temporary survives";
  EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 0u);
  // Nor in the drawing's centre-line cache: read again, it finds the walls
  // at a point of a piece, not the erased pieces.
  BricklayerPubCls::CZxInfoCache* cache = BricklayerPubCls::CZxInfoCache::Instance();
  ASSERT_EQ(cache->Refresh(), 1);
  AcDbObjectIdArray at;
  std::vector<CInterInfo::PtLocal_T> where;
  cache->GetGjByPt(AcGePoint3d(250, 0, 0), at, where);
  EXPECT_FALSE(at.empty());
  for (const AcDbObjectId& id : at) EXPECT_FALSE(id.isErased());

  // Cancelled at the length prompt: 0, nothing left behind.
  Feed({"^C"});
  EXPECT_EQ(AnZhuSectionFromWall(AcGePoint3d(-300, -300, 0), AcGePoint3d(300, 300, 0), section, bulges, insert), 0);
  EXPECT_TRUE(section.empty());
  EXPECT_EQ(wallfix::ModelSpaceCount(), drawn);
}

TEST_F(WallServicesTest, AHiddenColumnAtAWallEndIsClippedToTheWall)
{
  const AcDbObjectId zx = Line(0, 0, 1000, 0);
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({zx}, coms.q1), 1);
  }
  const std::size_t drawn = wallfix::ModelSpaceCount();
  Feed({"1500"});
  AcGePoint2dArray section;
  AcGeDoubleArray bulges;
  AcGePoint3d insert;
  ASSERT_EQ(AnZhuSectionFromWall(AcGePoint3d(-300, -300, 0), AcGePoint3d(300, 300, 0), section, bulges, insert), 1);
  EXPECT_NE(TakeOut().find("截取为墙本身长度:<<1000.000>>"), std::string::npos);
  EXPECT_EQ(DocDataManager().docData().m_dAnZhuLen, 1000);
  EXPECT_TRUE(insert.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_EQ(section.size(), 4u);
  EXPECT_EQ(wallfix::ModelSpaceCount(), drawn);

  // W at the length prompt, a thickness, then Enter: the remembered length.
  Feed({"W", "300", ""});
  ASSERT_EQ(AnZhuSectionFromWall(AcGePoint3d(-300, -300, 0), AcGePoint3d(300, 300, 0), section, bulges, insert), 1)
      << TakeOut();
  // The typed thickness, not the component's 240, gives the section.
  double farthest = 0, low = 0, high = 0;
  for (const AcGePoint2d& p : section) {
    farthest = std::max(farthest, p.x);
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  EXPECT_NEAR(farthest, 1000, 1e-6);
  EXPECT_NEAR(low, -150, 1e-6);
  EXPECT_NEAR(high, 150, 1e-6);
  EXPECT_EQ(section.size(), 4u);
  EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 0u);
  EXPECT_EQ(wallfix::ModelSpaceCount(), drawn);

  // The whole wall inside the window: no insertion point.
  EXPECT_EQ(AnZhuSectionFromWall(AcGePoint3d(-300, -300, 0), AcGePoint3d(1300, 300, 0), section, bulges, insert), 0);
  EXPECT_NE(TakeOut().find("无法确定暗柱插入点!"), std::string::npos);
  EXPECT_EQ(wallfix::ModelSpaceCount(), drawn);
}

TEST_F(WallServicesTest, TheAngleOfAWallAtAPoint)
{
  CentreLine(coms.q1, 0, 0, 1000, 1000);
  double angle = 7;
  ASSERT_EQ(WallAngleAtPt(AcGePoint3d(1000, 1000, 0), angle), 1);
  EXPECT_NEAR(angle, std::atan(1.0), 1e-9);
  angle = 7;
  EXPECT_EQ(WallAngleAtPt(AcGePoint3d(500, 0, 0), angle), 0);
  EXPECT_EQ(angle, 7);
}

TEST_F(WallServicesTest, TwoWallsCrossingOnceGiveOneMark)
{
  Wall(0, 0, 1000, 0);
  Wall(500, -500, 500, 500);
  AcGeDoubleArray angles;
  AcGePoint3dArray pts;
  EXPECT_EQ(WallAngleMarks(AcGePoint3d(-100, -600, 0), AcGePoint3d(1100, 600, 0), angles, pts, 1), 0);
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_TRUE(pts[0].isEqualTo(AcGePoint3d(500, 0, 0)));
  EXPECT_EQ(angles.size(), 1u);
  // A window over no strip footing leaves both alone.
  EXPECT_EQ(WallAngleMarks(AcGePoint3d(-100, -600, 0), AcGePoint3d(1100, 600, 0), angles, pts, 0), 0);
  EXPECT_EQ(pts.size(), 1u);
  EXPECT_EQ(angles.size(), 1u);
}

// The marks are added to what the caller holds: its own points (a repeat
// among them too) and angles stay as they were, a crossing found twice
// (two walls 0.00005 apart) is given once, and each point found keeps the
// angle of its own crossing.
TEST_F(WallServicesTest, TheMarksAddToTheCallersOwnPoints)
{
  // Crossing at (500, 0), twice: directions +x or +y.
  Wall(0, 0, 1000, 0);
  Wall(500, -500, 500, 500);
  Wall(500.00005, -500, 500.00005, 500);
  // Crossing at (2000, 0): directions (1, 1) or (1, -1).
  Wall(1800, -200, 2200, 200);
  Wall(1800, 200, 2200, -200);
  const auto angleOf = [](double x, double y) {
    return AcGeVector3d(x, y, 0).normal().angleTo(AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, -1));
  };
  const AcGePoint3d own(10000, 10000, 0), other(-7000, 3000, 0);
  AcGePoint3dArray pts{own, own, other};
  AcGeDoubleArray angles{9.0};
  EXPECT_EQ(WallAngleMarks(AcGePoint3d(-100, -600, 0), AcGePoint3d(2300, 600, 0), angles, pts, 1), 0);
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_TRUE(pts[0].isEqualTo(own));
  EXPECT_TRUE(pts[1].isEqualTo(own));
  EXPECT_TRUE(pts[2].isEqualTo(other));
  EXPECT_NEAR(pts[3].distanceTo(AcGePoint3d(500, 0, 0)), 0, 1e-4);
  EXPECT_NEAR(pts[4].distanceTo(AcGePoint3d(2000, 0, 0)), 0, 1e-9);
  ASSERT_EQ(angles.size(), 3u);
  EXPECT_EQ(angles[0], 9.0);
  const auto oneOf = [](double angle, std::initializer_list<double> choices) {
    for (double c : choices)
      if (std::fabs(std::remainder(angle - c, 2 * M_PI)) < 1e-9) return true;
    return false;
  };
  EXPECT_TRUE(oneOf(angles[1], {angleOf(1, 0), angleOf(-1, 0), angleOf(0, 1), angleOf(0, -1)})) << angles[1];
  EXPECT_TRUE(oneOf(angles[2], {angleOf(1, 1), angleOf(-1, -1), angleOf(1, -1), angleOf(-1, 1)})) << angles[2];
}

TEST_F(WallServicesTest, TheServicesComeAndGoWithTheModule)
{
  ASSERT_EQ(RegisterWallServices(), 1);
  SubCallBack::PFAnZhuByQiang column = nullptr;
  SubCallBack::PFGjDjbz at = nullptr;
  SubCallBack::PFQiangJdbz marks = nullptr;
  EXPECT_EQ(SubCallBack::SubPole::GetRegistForAnZhuByQiang(column), 1);
  EXPECT_EQ(SubCallBack::SubPole::GetRegistForGjDjbz("Qiang", at), 1);
  EXPECT_EQ(SubCallBack::SubPole::GetQiangJdbz(marks), 1);
  EXPECT_EQ(column, &AnZhuSectionFromWall);
  SubCallBack::CQnObject* held = nullptr;
  EXPECT_EQ(SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::WALL, held), 1);
  CTransportProp* transport = nullptr;
  EXPECT_EQ(CDataTransportManager::Instance()->GetTreeProps(CDataTransportManager::MODULE_WALL, transport), 1);

  ASSERT_EQ(UnregisterWallServices(), 1);
  column = nullptr;
  EXPECT_EQ(SubCallBack::SubPole::GetRegistForAnZhuByQiang(column) && column, false);
  EXPECT_EQ(SubCallBack::SubPole::GetRegistForGjDjbz("Qiang", at), 0);
  EXPECT_EQ(SubCallBack::SubPole::GetQiangJdbz(marks), 0);
  EXPECT_EQ(SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::WALL, held), 0);
  EXPECT_EQ(CDataTransportManager::Instance()->GetTreeProps(CDataTransportManager::MODULE_WALL, transport), 0);
}

// Callbacks and the object that another module holds stay with it: the
// hidden-column slot, the "Qiang" entry and the "WALL" name refuse the wall
// module's registration, the wall slot is taken over after the wall module
// loaded; the wall module's unload takes back only its own.
TEST_F(WallServicesTest, AnotherModulesCallbacksOutliveTheWallModule)
{
  const SubCallBack::PFAnZhuByQiang foreign = [](const AcGePoint3d&, const AcGePoint3d&, AcGePoint2dArray&,
                                                 AcGeDoubleArray&, AcGePoint3d&) { return 0; };
  const SubCallBack::PFGjDjbz foreignAt = [](const AcGePoint3d&, double&) { return 0; };
  const SubCallBack::PFQiangJdbz foreignMarks = [](const AcGePoint3d&, const AcGePoint3d&, AcGeDoubleArray&,
                                                   AcGePoint3dArray&, int) { return 0; };
  struct Foreign : SubCallBack::CQnObject {
    ~Foreign() override = default;
  } object;
  ASSERT_EQ(SubCallBack::SubPole::RegistForAnZhuByQiang(foreign), 1);
  ASSERT_EQ(SubCallBack::SubPole::RegistForGjDjbz("Qiang", foreignAt), 1);
  ASSERT_EQ(SubCallBack::CHoldMapPtr::Regest(SubCallBack::CHoldMapPtr::WALL, &object), 1);
  RegisterWallServices();
  ASSERT_EQ(SubCallBack::SubPole::RegistQiangJdbz(foreignMarks), 1);
  ASSERT_EQ(UnregisterWallServices(), 1);

  SubCallBack::PFAnZhuByQiang held = nullptr;
  EXPECT_EQ(SubCallBack::SubPole::GetRegistForAnZhuByQiang(held), 1);
  EXPECT_EQ(held, foreign);
  SubCallBack::PFGjDjbz at = nullptr;
  EXPECT_EQ(SubCallBack::SubPole::GetRegistForGjDjbz("Qiang", at), 1);
  EXPECT_EQ(at, foreignAt);
  SubCallBack::PFQiangJdbz marks = nullptr;
  EXPECT_EQ(SubCallBack::SubPole::GetQiangJdbz(marks), 1);
  EXPECT_EQ(marks, foreignMarks);
  SubCallBack::CQnObject* kept = nullptr;
  EXPECT_EQ(SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::WALL, kept), 1);
  EXPECT_EQ(kept, &object);

  SubCallBack::SubPole::UnRegistForAnZhuByQiang();
  SubCallBack::SubPole::UnRegistForGjDjbz("Qiang");
  SubCallBack::SubPole::UnRegistQiangJdbz();
  SubCallBack::CHoldMapPtr::UnRegest(SubCallBack::CHoldMapPtr::WALL);
}

}  // namespace
