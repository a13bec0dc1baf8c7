// The wall module's generic commands as CmdCore makes them, by run-time
// name: selection, edge lines, deletion, retype and elevation adjustment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallCommandKinds.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallOps.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/QnFun.h"
#include "ClassLib/Object.h"
#include "Host/AdsDef.h"
#include "PartOps/CCusOpBases.h"
#include "PartOps/CGjPlDataBase.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/QnConfig.h"
#include "CmdCore/CDataTransportManager.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"
#include "WallFixture.h"

namespace {

template <class T>
std::unique_ptr<T> Make(const char* name)
{
  const CRuntimeClass* cls = CRuntimeClass::FromName(name);
  EXPECT_TRUE(cls) << name;
  if (!cls) return nullptr;
  return std::unique_ptr<T>(qnclass::DynamicDowncast<T>(cls->CreateObject()));
}

class WallCommandKindsTest : public wallfix::WallTest {};

TEST_F(WallCommandKindsTest, SelectingAWallThroughItsLines)
{
  const wallfix::Wall w = DrawWall(coms.q1, 0, 0, 6000, 0), other = DrawWall(coms.q1, 0, 3000, 6000, 3000);
  auto cmd = Make<CGenCommandSelect>("CCommandSelectQiang");
  ASSERT_TRUE(cmd);
  ASSERT_EQ(cmd->InitCommand(w.bx1), 1);
  EXPECT_EQ(cmd->GetObjectId(), w.zx);
  for (const AcDbObjectId& id : {w.bx2, w.bx3, w.text, w.zx}) EXPECT_EQ(cmd->CheckIsInclude(id), 1);
  for (const AcDbObjectId& id : {other.bx1, other.zx}) EXPECT_EQ(cmd->CheckIsInclude(id), 0);
  EXPECT_EQ(cmd->IsSameName(other.text), 1);
  ASSERT_EQ(cmd->Execute(), 1);
  std::string comId;
  double width = 0;
  ASSERT_EQ(cmd->GetContext().GetValue(CMD_PARAM::Qiang::PARAM_COMID, comId), 1);
  EXPECT_EQ(comId, std::to_string(coms.q1));
  ASSERT_EQ(cmd->GetContext().GetValue(CMD_PARAM::Qiang::WIDTH, width), 1);
  EXPECT_EQ(width, 240);
  EXPECT_EQ(cmd->UnInitCommand(), 0);

  // Zero walls, infill walls and strip footings are no walls to select.
  EXPECT_EQ(cmd->CheckValid(w.bx2), 1);
  EXPECT_EQ(cmd->CheckValid(CentreLine(coms.zero, 0, 6000, 1000, 6000)), 0);
  EXPECT_EQ(cmd->CheckValid(CentreLine(coms.tj1, 0, 7000, 1000, 7000)), 0);
  EXPECT_EQ(cmd->CheckValid(InfillWall(coms.tcq1, 1000, 2000)), 0);
  EXPECT_EQ(cmd->CheckValid(Line(0, 8000, 10, 8000)), 0);

  // A centre line without component id publishes nothing and says so.
  auto bare = Make<CGenCommandSelect>("CCommandSelectQiang");
  ASSERT_EQ(bare->InitCommand(CentreLine(-1, 0, 9000, 1000, 9000)), 1);
  EXPECT_EQ(bare->Execute(), 0);
  EXPECT_EQ(bare->GetContext().GetValue(CMD_PARAM::Qiang::PARAM_COMID, comId), 0);

  // An infill wall publishes its component and width.
  auto infill = Make<CGenCommandSelect>("CCommandSelectForTcq");
  const AcDbObjectId tcq = InfillWall(coms.tcq1, 3000, 4000);
  ASSERT_EQ(infill->InitCommand(tcq), 1);
  EXPECT_EQ(infill->CheckValid(tcq), 1);
  EXPECT_EQ(infill->CheckValid(w.zx), 0);
  EXPECT_EQ(infill->IsSameGJ(InfillWall(coms.tcq1, 5000, 6000)), 1);
  EXPECT_EQ(infill->IsSameGJ(w.zx), 0);
  EXPECT_EQ(infill->IsSameName(InfillWall(coms.q1, 7000, 8000)), 1);
  EXPECT_EQ(infill->IsSameName(w.zx), 0);
  EXPECT_EQ(infill->Execute(), 1);
  ASSERT_EQ(infill->GetContext().GetValue(CMD_PARAM::Qiang::WIDTH, width), 1);
  EXPECT_EQ(width, 120);
}

TEST_F(WallCommandKindsTest, EdgeLinesByStyle)
{
  int inner = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(303, "N1", 1, inner), 1);
  CSLComponentManager::Instance()->SetCurComID(coms.q1);
  // Brick walls (4): none in the drawing yet, so no lists and 0.
  auto brick = Make<CGenCommandGetEdge>("CGenCommandGetQiangEdge");
  brick->SetBaseLineStyle(4);
  EXPECT_EQ(brick->Execute(), 0);

  const wallfix::Wall outer = DrawWall(coms.wm, 0, 0, 6000, 0), in = DrawWall(coms.q3, 0, 3000, 6000, 3000);
  ASSERT_EQ(WallFun::SetWallAppearance(outer.zx, coms.wm), 1);
  ASSERT_EQ(WallFun::SetWallAppearance(in.zx, coms.q3), 1);
  auto cmd = Make<CGenCommandGetEdge>("CGenCommandGetQiangEdge");
  ASSERT_TRUE(cmd);
  cmd->SetBaseLineStyle(4);
  EXPECT_EQ(cmd->CheckValid(AcDbObjectId()), 1);
  ASSERT_EQ(cmd->Execute(), 1) << TakeOut();
  EXPECT_EQ(cmd->m_BoundaryIds, (AcDbObjectIdArray{in.zx, outer.zx}));
  EXPECT_EQ(cmd->m_Widths, (AcGeDoubleArray{240, 240}));
  // Run again (the base runs the command once more for the next step): the
  // same lists, one width per boundary.
  ASSERT_EQ(cmd->DoOP(), 1);
  EXPECT_EQ(cmd->m_BoundaryIds, (AcDbObjectIdArray{in.zx, outer.zx}));
  EXPECT_EQ(cmd->m_Widths.size(), 2u);
  // The same command on a style whose walls the drawing lacks (no concrete
  // wall yet): no areas from the lists of the run before.
  cmd->SetBaseLineStyle(2);
  EXPECT_EQ(cmd->Execute(), 0);
  EXPECT_TRUE(cmd->m_BoundaryIds.empty());
  EXPECT_TRUE(cmd->m_Widths.empty());

  // Concrete walls (2): an inner wall whose component has no width fails
  // the lists; it is not measured at the current component's width.
  const wallfix::Wall concrete = DrawWall(coms.q2, 0, 9000, 6000, 9000, 185);
  const wallfix::Wall none = DrawWall(inner, 0, 12000, 6000, 12000);
  ASSERT_EQ(WallFun::SetWallAppearance(concrete.zx, coms.q2), 1);
  ASSERT_EQ(WallFun::SetWallAppearance(none.zx, inner), 1);
  auto two = Make<CGenCommandGetEdge>("CGenCommandGetQiangEdge");
  two->SetBaseLineStyle(2);
  TakeOut();
  EXPECT_EQ(two->Execute(), 0);
  EXPECT_NE(TakeOut().find("不能取得墙体宽度"), std::string::npos);

  // Style 7: refused, the lists untouched.
  auto seven = Make<CGenCommandGetEdge>("CGenCommandGetQiangEdge");
  seven->SetBaseLineStyle(7);
  EXPECT_EQ(seven->CheckValid(AcDbObjectId()), 0);
  EXPECT_EQ(seven->Execute(), 0);
  EXPECT_TRUE(seven->m_BoundaryIds.empty());
}

TEST_F(WallCommandKindsTest, DeletingThroughTheNameTextRedrawsTheNeighbour)
{
  const AcDbObjectId a = Line(0, 0, 6000, 0), b = Line(6000, 0, 6000, 4000);
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({a, b}, coms.q1), 1);
  }
  AcDbObjectId text;
  CZxData rec;
  ASSERT_EQ(rec.GetDataFrom(a), 1);
  ASSERT_EQ(rec.GetNameTextId(text), 1);
  auto cmd = Make<CGenCommandDelete>("CGenCommandDeleteWall");
  ASSERT_EQ(cmd->CheckValid(text), 1);
  ASSERT_EQ(cmd->InitCommand(text), 1);
  EXPECT_EQ(cmd->GetObjectId(), a);
  EXPECT_EQ(cmd->IsSameGJ(b), 1);
  EXPECT_EQ(cmd->IsSameGJ(CentreLine(coms.tj1, 0, 9000, 10, 9000)), 0);
  ASSERT_EQ(cmd->Execute(), 1);
  EXPECT_TRUE(a.isErased());
  EXPECT_TRUE(text.isErased());
  // The neighbour's start is free now: closed by its own line.
  EXPECT_FALSE(b.isErased());
  int missing = 9;
  ASSERT_EQ(WallFun::GetNoCloseLineEndCount(b, missing), 1);
  EXPECT_EQ(missing, 0);
}

TEST_F(WallCommandKindsTest, RetypeHandsOnThePathAndTops)
{
  const wallfix::Wall w = DrawWall(coms.q1, 0, 0, 6000, 0);
  auto cmd = Make<CGenCommandChangeType>("CGenCmdChangeTypeForWall");
  ASSERT_EQ(cmd->CheckValid(w.bx1), 1);
  EXPECT_EQ(cmd->CheckIsInclude(w.text), 1);
  EXPECT_EQ(cmd->CheckIsInclude(Line(0, 0, 1, 1)), 0);
  std::unique_ptr<CGenCommand> copy(cmd->Clone());
  EXPECT_EQ(copy->CheckIsInclude(w.bx4), 1);
  ASSERT_EQ(cmd->InitCommand(w.bx1), 1);
  cmd->InitComId();
  EXPECT_EQ(cmd->m_nComId, coms.q1);
  EXPECT_EQ(cmd->GetObjectId(), w.zx);
  ASSERT_EQ(cmd->Execute(), 1);
  int type = -1;
  ASSERT_EQ(VF::GetValueFromVariants(cmd->m_Params, CGenCommandChangeType::PARM_LINE_TYPE, type), 1);
  EXPECT_EQ(type, 0);
  EXPECT_TRUE(cmd->m_Params.HasValue(CGenCommandChangeType::PARM_LINE_EDGE));
  ASSERT_EQ(WallFun::SetDingBg(w.zx, 2800, 2900), 1);
  auto own = Make<CGenCommandChangeType>("CGenCmdChangeTypeForWall");
  ASSERT_EQ(own->InitCommand(w.zx), 1);
  ASSERT_EQ(own->Execute(), 1);
  ASSERT_EQ(VF::GetValueFromVariants(own->m_Params, CGenCommandChangeType::PARM_LINE_TYPE, type), 1);
  EXPECT_EQ(type, 1);
  double end = 0;
  ASSERT_EQ(VF::GetValueFromVariants(own->m_Params, CGenCommandChangeType::PARM_LINE_ENDBG, end), 1);
  EXPECT_EQ(end, 2900);

  // A component without a top: the path is handed on, the tops are left
  // out rather than given as 0.
  int bare = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(302, "W9", 1, bare), 1);
  const wallfix::Wall untopped = DrawWall(bare, 0, 5000, 6000, 5000);
  auto none = Make<CGenCommandChangeType>("CGenCmdChangeTypeForWall");
  ASSERT_EQ(none->InitCommand(untopped.zx), 1);
  ASSERT_EQ(none->Execute(), 1);
  EXPECT_TRUE(none->m_Params.HasValue(CGenCommandChangeType::PARM_LINE_EDGE));
  EXPECT_FALSE(none->m_Params.HasValue(CGenCommandChangeType::PARM_LINE_STARTBG));
  EXPECT_FALSE(none->m_Params.HasValue(CGenCommandChangeType::PARM_LINE_TYPE));

  // Marked as a retype in place, the wall operation gives the wall itself
  // the new component by the id and object the retype hands on.
  {
    CPropVariants inPlace = none->m_Params;
    inPlace.AddValue("bRefBZ", CPropVariant(0));
    AcDbObjectIdArray made;
    ASSERT_EQ(GetGjWallOp()->CreateCom(coms.q2, std::vector<CPropVariants>{inPlace}, made), 1) << TakeOut();
    int comId = -1;
    EXPECT_TRUE(CWallData(untopped.zx).GetComId(comId) && comId == coms.q2);
  }
  // The wall operation builds a new wall along the path the retype hands on.
  {
    CPropVariants fresh = cmd->m_Params;
    AcDbObjectId made;
    ASSERT_EQ(GetGjWallOp()->CreateCom(coms.q3, fresh, made), 2) << TakeOut();
    AcGePoint3d s, e;
    ASSERT_EQ(QnFun::geo::GetEndPt(made, s, e), 1);
    EXPECT_TRUE(s.isEqualTo(AcGePoint3d(0, 0, 0)) && e.isEqualTo(AcGePoint3d(6000, 0, 0)));
    int comId = -1;
    EXPECT_TRUE(CWallData(made).GetComId(comId) && comId == coms.q3);
  }
}

TEST_F(WallCommandKindsTest, ElevationAdjustmentWritesUnderTheOfferedNames)
{
  const wallfix::Wall w = DrawWall(coms.q1, 0, 0, 6000, 0);
  auto cmd = Make<CGenCommandGDTZ>("CGenCommandGDTZForWall");
  ASSERT_EQ(cmd->InitCommand(w.text), 1);
  ASSERT_EQ(cmd->InitGdtzValues(), 1);
  EXPECT_EQ(cmd->GetObjectId(), w.zx);
  ASSERT_EQ(cmd->m_Values, (AcGeDoubleArray{0, 3000}));
  EXPECT_EQ(cmd->m_nFollow, 1);
  // Handed back unchanged as own values: bottom 0, top 3000.
  cmd->m_nFollow = 0;
  ASSERT_EQ(cmd->Execute(), 1);
  double s = 0, e = 0, b0 = 0, b1 = 0;
  int follow = 1;
  ASSERT_EQ(WallFun::GetDingBg(w.zx, s, e, follow), 1);
  EXPECT_EQ(s, 3000);
  ASSERT_EQ(CZxData::GetDiBg(w.zx, b0, b1, follow), 1);
  EXPECT_EQ(b0, 0);
  // A new top: the wall's own tops.
  cmd->m_Values[1] = 3300;
  ASSERT_EQ(cmd->Execute(), 1);
  ASSERT_EQ(WallFun::GetDingBg(w.zx, s, e, follow), 1);
  EXPECT_EQ(follow, 0);
  EXPECT_EQ(s, 3300);
  EXPECT_EQ(e, 3300);

  // Infill walls: the bottom offered first, three values refused.
  auto infill = Make<CGenCommandGDTZ>("CGenCommandGDTZForTcq");
  const AcDbObjectId tcq = InfillWall(coms.tcq1, 1000, 2000);
  ASSERT_EQ(infill->InitCommand(tcq), 1);
  ASSERT_EQ(infill->InitGdtzValues(), 1);
  ASSERT_EQ(infill->m_Values, (AcGeDoubleArray{0, 3000}));
  // Read again: still the two values, not four.
  ASSERT_EQ(infill->InitGdtzValues(), 1);
  ASSERT_EQ(infill->m_Values, (AcGeDoubleArray{0, 3000}));
  EXPECT_EQ(infill->m_Names.size(), 2u);
  infill->m_Values = {100, 2800};
  ASSERT_EQ(infill->Execute(), 1);
  double bottom = 0;
  ASSERT_EQ(GetTcqDibg(tcq, bottom, follow), 1);
  EXPECT_EQ(bottom, 100);
  int useDefault = 1;
  ASSERT_EQ(CCusGjLineTypeData::GetDingbg(tcq, s, e, useDefault), 1);
  EXPECT_EQ(s, 2800);
  infill->m_Values = {1, 2, 3};
  TakeOut();
  EXPECT_EQ(infill->Execute(), 0);
  EXPECT_NE(TakeOut().find("CGenCommandGDTZForTcq 参数非法!!"), std::string::npos);
}

}  // namespace

namespace {

// Slabs are the floor outlines of colour 1.
struct RedSlabKind : CCusAreatypeOpBase {
  int CheckComType(int) override { return 1; }
  int GetFilter(resbuf*& f) override
  {
    f = acutBuildList(62, 1, 0);
    return f ? 1 : 0;
  }
};

class SlabFollowTest : public wallfix::WallTest {
 protected:
  void SetUp() override
  {
    WallTest::SetUp();
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &slabs), 1);
  }
  void TearDown() override
  {
    CRegistOpSingle::UnRegistMe(CRegistOpSingle::eOpSlab, &slabs);
    WallTest::TearDown();
  }
  // A slab over the rectangle, its plane through the first three corners at
  // the heights given.
  AcDbObjectId Slab(double x0, double y0, double x1, double y1, double z0, double z1, double z2)
  {
    auto* floor = new QnAcDbFloor;
    const AcGePoint2d c[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned i = 0; i < 4; ++i) floor->addVertexAt(i, c[i]);
    floor->setClosed(true);
    floor->setColorIndex(1);
    const AcDbObjectId id = Append(floor);
    EXPECT_EQ(CCusGjAreaTypeData::SetBg(id, {x0, y0, z0}, {x1, y0, z1}, {x1, y1, z2}), 1);
    return id;
  }
  static std::pair<double, double> Tops(const AcDbObjectId& zx)
  {
    double s = 0, e = 0;
    int follow = 1;
    WallFun::GetDingBg(zx, s, e, follow);
    return {s, e};
  }
  RedSlabKind slabs;
};

// Also when an entry of the slab list has no outline that can be read (a
// text first in the list): each piece still takes its own slab's tops.
TEST_F(SlabFollowTest, AWallUnderTwoSlabsIsBrokenAtTheirBoundary)
{
  for (const bool textFirst : {false, true}) {
    SCOPED_TRACE(textFirst ? "text first" : "slabs only");
    const double y = textFirst ? 5000 : 0;
    const AcDbObjectId zx = Line(0, y, 6000, y);
    {
      CDrawWall engine;
      ASSERT_EQ(engine.DrawBySet({zx}, coms.q1), 1);
    }
    const AcDbObjectId low = Slab(-500, y - 500, 3000, y + 500, 2900, 2900, 2900);
    const AcDbObjectId high = Slab(3000, y - 500, 6500, y + 500, 3200, 3200, 3200);
    auto cmd = Make<CGenCommandSBTG>("CGenCommandSBTGForGjWall");
    ASSERT_TRUE(cmd);
    ASSERT_EQ(cmd->InitCommand(zx), 1);
    // No slab: nothing changes.
    ASSERT_EQ(cmd->Execute(), 1);
    EXPECT_EQ(Tops(zx), std::make_pair(3000.0, 3000.0));
    cmd->m_BanIds = {low, high};
    if (textFirst) cmd->m_BanIds.insert(cmd->m_BanIds.begin(), Text(3000, y + 2000, "B1"));
    ASSERT_EQ(cmd->Execute(), 1) << TakeOut();
    AcDbObjectIdArray all;
    ASSERT_EQ(SelAllZx(all), 1);
    int pieces = 0;
    for (const AcDbObjectId& id : all) {
      AcGePoint3d s, e;
      ASSERT_EQ(QnFun::geo::GetEndPt(id, s, e), 1);
      if (std::fabs(s.y - y) > 1e-6 || WallFun::IsZeroWall(id)) continue;
      ++pieces;
      const double mid = (s.x + e.x) / 2;
      const double top = mid < 3000 ? 2900 : 3200;
      EXPECT_EQ(Tops(id), std::make_pair(top, top));
      EXPECT_TRUE(std::fabs(s.x - 3000) < 1e-6 || std::fabs(e.x - 3000) < 1e-6);
    }
    EXPECT_EQ(pieces, 2);
  }
}

// A slab edge 50 from the wall's end with dSbtgBreak 100 makes no break
// there: two pieces, the second under the first slab listed over it.
TEST_F(SlabFollowTest, NoSliverAtABreakPointNearTheEnd)
{
  QnConfig::Instance()->SetValueF(QnConfig::KN_Wall, QnConfig::VN_dSbtgBreak, 100.0, true);
  const AcDbObjectId zx = Line(0, 0, 6000, 0);
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({zx}, coms.q1), 1);
  }
  const AcDbObjectId low = Slab(-500, -500, 3000, 500, 2900, 2900, 2900);
  const AcDbObjectId high = Slab(3000, -500, 6500, 500, 3200, 3200, 3200);
  const AcDbObjectId end = Slab(5950, -500, 6500, 500, 3500, 3500, 3500);
  auto cmd = Make<CGenCommandSBTG>("CGenCommandSBTGForGjWall");
  ASSERT_EQ(cmd->InitCommand(zx), 1);
  cmd->m_BanIds = {low, high, end};
  ASSERT_EQ(cmd->Execute(), 1) << TakeOut();
  AcDbObjectIdArray all;
  ASSERT_EQ(SelAllZx(all), 1);
  std::vector<std::pair<double, double>> pieces;
  for (const AcDbObjectId& id : all) {
    AcGePoint3d s, e;
    ASSERT_EQ(QnFun::geo::GetEndPt(id, s, e), 1);
    if (std::fabs(s.y) > 1e-6 || WallFun::IsZeroWall(id)) continue;
    EXPECT_GT(std::fabs(s.x - e.x), 100) << s.x << " to " << e.x;
    const double mid = (s.x + e.x) / 2;
    EXPECT_EQ(Tops(id).first, mid < 3000 ? 2900 : 3200) << mid;
    pieces.emplace_back(std::min(s.x, e.x), std::max(s.x, e.x));
  }
  std::sort(pieces.begin(), pieces.end());
  EXPECT_EQ(pieces, (std::vector<std::pair<double, double>>{{0, 3000}, {3000, 6000}}));
}

// Slab edges 20 inside both ends of the wall with dSbtgBreak 100 make no
// break there: the wall is broken at the slabs' common edge only, and each
// piece, running 20 past its slab, still takes that slab's tops.
TEST_F(SlabFollowTest, APieceRunningJustPastItsSlabStillTakesIt)
{
  QnConfig::Instance()->SetValueF(QnConfig::KN_Wall, QnConfig::VN_dSbtgBreak, 100.0, true);
  const AcDbObjectId zx = Line(0, 0, 6000, 0);
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({zx}, coms.q1), 1);
  }
  const AcDbObjectId low = Slab(20, -500, 3000, 500, 2900, 2900, 2900);
  const AcDbObjectId high = Slab(3000, -500, 5980, 500, 3200, 3200, 3200);
  auto cmd = Make<CGenCommandSBTG>("CGenCommandSBTGForGjWall");
  ASSERT_EQ(cmd->InitCommand(zx), 1);
  cmd->m_BanIds = {low, high};
  ASSERT_EQ(cmd->Execute(), 1) << TakeOut();
  AcDbObjectIdArray all;
  ASSERT_EQ(SelAllZx(all), 1);
  std::vector<std::pair<double, double>> tops;
  for (const AcDbObjectId& id : all) {
    AcGePoint3d s, e;
    ASSERT_EQ(QnFun::geo::GetEndPt(id, s, e), 1);
    if (std::fabs(s.y) > 1e-6 || WallFun::IsZeroWall(id)) continue;
    tops.emplace_back(std::min(s.x, e.x), Tops(id).first);
  }
  std::sort(tops.begin(), tops.end());
  EXPECT_EQ(tops, (std::vector<std::pair<double, double>>{{0, 2900}, {3000, 3200}}));
}

TEST_F(SlabFollowTest, UnderASlopedSlabTheTopsFollowItsPlane)
{
  const wallfix::Wall w = DrawWall(coms.q1, 0, 0, 6000, 0);
  const AcDbObjectId slope = Slab(0, -500, 6000, 500, 3000, 3600, 3600);
  auto cmd = Make<CGenCommandSBTG>("CGenCommandSBTGForGjWall");
  ASSERT_EQ(cmd->InitCommand(w.bx1), 1);
  ASSERT_EQ(cmd->InitOwnEnts(), 1);
  EXPECT_EQ(cmd->m_OwnEnts, (AcDbObjectIdArray{w.bx1, w.bx2, w.zx}));
  cmd->m_BanIds = {slope};
  ASSERT_EQ(cmd->Execute(), 1);
  const auto tops = Tops(w.zx);
  EXPECT_NEAR(tops.first, 3000, 1e-6);
  EXPECT_NEAR(tops.second, 3600, 1e-6);
}

}  // namespace
