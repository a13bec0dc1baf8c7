// The plug-in's load and unload, and its commands run as the host runs
// them: the answers of each prompt queued first, the drawing saved and
// reopened before it is read.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "Bricklayer/BricklayerCommands.h"
#include "Bricklayer/DlgWall.h"
#include "Bricklayer/DocData.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/TcqJig.h"
#include "Bricklayer/MoveWall.h"
#include "Bricklayer/WallDibgByJc.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallOps.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxOuterLoop.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnLayer.h"
#include "PartOps/QnConfig.h"
#include "PartOps/SLPubFun.h"
#include "Planlines/CAxisExport.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbText.h"
#include "Host/AcDbPolyline.h"
#include "ShapeKinds/ComponentEntities.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDynamicLinker.h"
#include "PartOps/CRegisterForCmd.h"
#include "PartOps/CRegistOpSingle.h"
#include "ProjectDb/ProjectDb.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"
#include "CommandFixture.h"
#include "WallFixture.h"

namespace {

using wallfix::Wall;
using wallfix::WallTest;

std::vector<std::string> Names(const char* group)
{
  std::vector<std::string> out;
  for (AcEdCommand* c : acedRegCmds->commandsOfGroup(group)) out.push_back(c->globalName());
  return out;
}

// A command of another module.
void ForeignCommand() {}

bool Has(const std::vector<CGjOp*>& ops, const CGjOp* op) { return std::find(ops.begin(), ops.end(), op) != ops.end(); }

// The entities of the working drawing's model space that are not erased.
using wallfix::ModelSpaceCount;
using wallfix::ModelSpaceIds;

class CommandsTest : public wallfix::CommandTest {
 protected:
  static int Wbx(const AcDbObjectId& id)
  {
    CBxData data;
    EXPECT_EQ(data.GetDataFrom(id), 1);
    return data.m_nWbx;
  }
  static void ExpectXy(double x, double y, double ex, double ey)
  {
    EXPECT_NEAR(x, ex, 1e-6);
    EXPECT_NEAR(y, ey, 1e-6);
  }
  static void ExpectEnds(const AcDbObjectId& id, double x0, double y0, double x1, double y1)
  {
    AcGePoint3d s, e;
    ASSERT_EQ(QnFun::geo::GetEndPt(id, s, e), 1);
    EXPECT_NEAR(s.x, x0, 1e-6);
    EXPECT_NEAR(s.y, y0, 1e-6);
    EXPECT_NEAR(e.x, x1, 1e-6);
    EXPECT_NEAR(e.y, y1, 1e-6);
  }
  // The centre lines of the drawing other than the given ones.
  static AcDbObjectIdArray NewZx(const AcDbObjectIdArray& old)
  {
    AcDbObjectIdArray all, out;
    SelAllZx(all);
    for (const AcDbObjectId& id : all)
      if (std::find(old.begin(), old.end(), id) == old.end()) out.push_back(id);
    return out;
  }
};

TEST_F(CommandsTest, LoadRegistersTheCommandsAndOpsAndUnloadTakesThemBack)
{
  const auto& table = bricklayer::CommandTable();
  std::vector<std::string> jxw;
  for (const auto& row : table) {
    AcEdCommand* c = acedRegCmds->lookupGlobalCmd(row.name);
    ASSERT_NE(c, nullptr) << row.name;
    EXPECT_STREQ(c->groupName(), row.group);
    EXPECT_STREQ(c->localName(), c->globalName());
    EXPECT_EQ(c->commandFlags(), ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET) << row.name;
    if (std::string(row.group) == bricklayer::kGroupJXW) jxw.push_back(row.name);
  }
  EXPECT_EQ(Names(bricklayer::kGroupJXW), jxw) << "table order";
  CGjOp *wall = nullptr, *tj = nullptr, *bx = nullptr;
  ASSERT_EQ(CRegistOpSingle::GetMe(CRegistOpSingle::eOpCentreLineWall, wall), 1);
  ASSERT_EQ(CRegistOpSingle::GetMe(CRegistOpSingle::eOpCentreLineStripFooting, tj), 1);
  ASSERT_EQ(CRegistOpSingle::GetMe(CRegistOpSingle::eOpEdgeLineText, bx), 1);
  std::vector<CGjOp*> deleting;
  CRegisterForCmd::GetDeletGjOpArr(deleting);
  EXPECT_TRUE(Has(deleting, wall));
  EXPECT_TRUE(Has(deleting, tj));
  EXPECT_FALSE(Has(deleting, bx));
  ASSERT_EQ(ShowDlgWall(0), 1);
  // The storage module's command in the shared group outlives this unload.
  ASSERT_EQ(acedRegCmds->addCommand(bricklayer::kGroupJXW, "TESTD", "TESTD", 3, &ForeignCommand), Acad::eOk);

  EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, &appId), AcRx::kRetOK);
  EXPECT_EQ(Names(bricklayer::kGroupJXW), std::vector<std::string>{"TESTD"});
  EXPECT_TRUE(Names(bricklayer::kGroupKLQ).empty());
  EXPECT_FALSE(acedRegCmds->hasGroup(bricklayer::kGroupKLQ));
  EXPECT_EQ(acedRegCmds->removeCmd(bricklayer::kGroupJXW, "TESTD"), Acad::eOk);
  EXPECT_EQ(GetDlgWall(), nullptr);
  CGjOp* op = nullptr;
  for (auto type : {CRegistOpSingle::eOpCentreLineWall, CRegistOpSingle::eOpCentreLineStripFooting,
                    CRegistOpSingle::eOpEdgeLineText}) {
    op = nullptr;
    EXPECT_TRUE(CRegistOpSingle::GetMe(type, op) == 0 || op == nullptr) << type;
  }
  deleting.clear();
  CRegisterForCmd::GetDeletGjOpArr(deleting);
  EXPECT_FALSE(Has(deleting, wall));
  EXPECT_FALSE(Has(deleting, tj));
  for (int msg : {3, 4, 99}) EXPECT_EQ(acrxEntryPoint(static_cast<AcRx::AppMsgCode>(msg), &appId), AcRx::kRetOK);
  // Loaded again for the fixture's unload.
  ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, &appId), AcRx::kRetOK);
}

TEST_F(CommandsTest, DoNothingCommandsPrintNothing)
{
  for (const char* name : {"TESTB", "DELETEWALL", "JCLIANGSCTJ", "TET"}) Run(name);
  EXPECT_EQ(TakeOut(), "");
}

TEST_F(CommandsTest, RefusingCommandsAskNothingWithoutACurrentComponent)
{
  const Wall a = DrawWall(coms.q1, 0, 0, 1000, 0);
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(-1), 1);
  for (const char* name : {"LXCREATEWALL", "DRAWBYSELZW", "DRAWWALLBYSELPT", "CHANGEZDTOWALL", "DRAWTCQ",
                           "DRAWWALLBYRECT", "DRAWWALLBYCIRCLE", "CREATETJBYWALLZX", "LXDRAWTJ", "CREATETJBYZHOU",
                           "CHANGEZDTOTJ", "CHANGELRTOTJ", "CHANGELRTOWALL"}) {
    qnui::ScriptInput::Instance().Clear();
    Feed({Pick(a.zx), ""});
    Run(name);
    EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 2u) << name << " asked";
  }
  EXPECT_TRUE(NewZx({a.zx}).empty());
  EXPECT_EQ(TakeOut(), "");
  // A picked plain line is not copied either.
  const AcDbObjectId plain = Line(0, 2000, 1000, 2000);
  const size_t before = ModelSpaceCount();
  qnui::ScriptInput::Instance().Clear();
  Feed({Pick(plain), ""});
  Run("CHANGELRTOWALL");
  qnui::ScriptInput::Instance().Clear();
  EXPECT_EQ(ModelSpaceCount(), before);
  EXPECT_EQ(TakeOut(), "");
}

// CHANGELRTOTJ hides the axis dimension layer while it asks (its lines
// cannot be picked), also when it refuses, and shows the layer again after.
TEST_F(CommandsTest, ChangeLRToTjHidesTheAxisDimensionLayerWhileItAsks)
{
  const std::string dim = "QN_轴网dim";
  ASSERT_EQ(QnLayer::CreateNewLayer(dim, AcCmColor()), 1);
  auto* onDim = new AcDbLine(AcGePoint3d(0, 5000, 0), AcGePoint3d(1000, 5000, 0));
  onDim->setLayer(dim.c_str());
  Append(onDim);
  Line(0, 6000, 1000, 6000);
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(coms.tj1), 1);
  const size_t before = ModelSpaceCount();
  // A window round the line on layer 0 turns it into a footing.
  Feed({"W", "-100,5900", "1100,6100", "", "^C"});
  Run("CHANGELRTOTJ");
  qnui::ScriptInput::Instance().Clear();
  const size_t drawn = ModelSpaceCount();
  ASSERT_GT(drawn, before);
  EXPECT_EQ(QnLayer::IsLayerHide(dim), 0);
  // The same window round the line on the hidden layer finds nothing.
  Feed({"W", "-100,4900", "1100,5100", "", "^C"});
  Run("CHANGELRTOTJ");
  qnui::ScriptInput::Instance().Clear();
  EXPECT_EQ(ModelSpaceCount(), drawn);
  EXPECT_EQ(QnLayer::IsLayerHide(dim), 0) << "shown again";
  // Without a current component: hidden and shown again; a layer hidden
  // before stays hidden.
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(-1), 1);
  Run("CHANGELRTOTJ");
  EXPECT_EQ(QnLayer::IsLayerHide(dim), 0);
  ASSERT_EQ(QnLayer::HideLayer(dim, 1), 1);
  Run("CHANGELRTOTJ");
  EXPECT_EQ(QnLayer::IsLayerHide(dim), 1);
}

TEST_F(CommandsTest, EdgeLineMarksByHand)
{
  Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  Wall b = DrawWall(coms.q1, 0, 3000, 6000, 3000);
  AcDbObjectId plain = Line(0, -5000, 100, -5000);
  // A line whose association record holds no mark.
  AcDbObjectId bare = Line(0, -6000, 100, -6000);
  CAssData owner;
  owner.SetOwnerId(a.zx);
  ASSERT_EQ(owner.SetDataTo(bare), 1);

  Feed({Pick(a.bx1), Pick(a.bx2), Pick(a.bx3), Pick(b.bx1), Pick(b.bx2), Pick(plain), ""});
  Run("NBXBWBX");
  SaveAndReopen({&a.zx, &a.bx1, &a.bx2, &a.bx3, &b.bx1, &b.bx2, &plain, &bare});
  for (const AcDbObjectId& id : {a.bx1, a.bx2, a.bx3, b.bx1, b.bx2}) EXPECT_EQ(Wbx(id), 1);
  EXPECT_EQ(WallFun::IsBx(plain), 0) << "a plain line is passed over";

  Feed({Pick(a.bx1), ""});
  Run("WBXBNBX");
  EXPECT_EQ(Wbx(a.bx1), 0);
  EXPECT_EQ(Wbx(a.bx2), 1);
  // Both inner (the pick takes one kind only): both become outer.
  Feed({Pick(bare), Pick(a.bx1), ""});
  Run("REVERSENWBX");
  SaveAndReopen({&a.bx1, &bare, &a.zx});
  EXPECT_EQ(Wbx(a.bx1), 1);
  EXPECT_EQ(Wbx(bare), 1);
  CAssData read;
  ASSERT_EQ(read.GetDataFrom(bare), 1);
  AcDbObjectId kept;
  EXPECT_EQ(read.GetOwnerId(kept), 1);
  EXPECT_EQ(kept, a.zx) << "the owner stays";
  EXPECT_EQ(TakeOut(), "");
}

TEST_F(CommandsTest, OffsetWallRemembersItsDistance)
{
  const Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  Feed({Pick(a.zx), "", "1000", "3000,2000"});
  Run("OFFSETWALL");
  AcDbObjectIdArray made = NewZx({a.zx});
  ASSERT_EQ(made.size(), 1u);
  ExpectEnds(made[0], 0, 1000, 6000, 1000);
  int comId = -1;
  CZxData rec;
  ASSERT_EQ(rec.GetDataFrom(made[0]), 1);
  ASSERT_EQ(rec.GetComId(comId), 1);
  EXPECT_EQ(comId, coms.q1);

  // Enter takes the remembered distance; a distance of 0 ends the command.
  qnui::CommandLine::Instance().Clear();
  Feed({Pick(a.zx), "", "", "3000,-2000", Pick(a.zx), "", "0"});
  Run("OFFSETWALL");
  EXPECT_NE(qnui::CommandLine::Instance().Text().find("默认距离<1000.000>"), std::string::npos);
  AcDbObjectIdArray all = made;
  all.push_back(a.zx);
  made = NewZx(all);
  ASSERT_EQ(made.size(), 1u);
  ExpectEnds(made[0], 0, -1000, 6000, -1000);
  EXPECT_TRUE(qnui::ScriptInput::Instance().Empty());
}

TEST_F(CommandsTest, StripFootingsOnWallCentreLinesAndTheirOffsetSide)
{
  const Wall a = DrawWall(coms.q1, 0, 0, 1000, 0);
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(coms.tj1), 1);
  Feed({Pick(a.zx), ""});
  Run("CREATETJBYWALLZX");
  AcDbObjectIdArray tj;
  ASSERT_EQ(WallFun::GetAllZxOfKind(tj, 1), 1);
  ASSERT_EQ(tj.size(), 1u);
  ExpectEnds(tj[0], 0, 0, 1000, 0);
  ExpectEnds(a.zx, 0, 0, 1000, 0);

  const AcGePoint3d s(0, 0, 0), e(1000, 0, 0);
  AcGeVector3d v1, v2;
  ASSERT_EQ(WallFun::GetTjSectionVectors(s, e, 0, v1, v2), 1);
  ExpectXy(v1.x, v1.y, 1000, 0);
  ExpectXy(v2.x, v2.y, 1000, 0);
  AcGePoint3d left, right;
  ASSERT_EQ(WallFun::GetTjSectionPts(tj[0], left, right, v1, s), 1);
  ExpectXy(left.x, left.y, 0, 300);
  ExpectXy(right.x, right.y, 0, -300);
  ASSERT_EQ(WallFun::GetTjSectionVectors(s, e, 1, v1, v2), 1);
  ExpectXy(v1.x, v1.y, 0, -500);
  ExpectXy(v2.x, v2.y, 0, 500);
  EXPECT_EQ(WallFun::GetTjSectionVectors(s, s, 0, v1, v2), 0);
  EXPECT_EQ(WallFun::GetTjSectionPts(tj[0], left, right, AcGeVector3d(), s), 0);

  // A type-502 footing is not offered.
  int tj2 = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(502, "TJ2", 1, tj2), 1);
  const Wall other = DrawWall(tj2, 0, 5000, 1000, 5000);
  TakeOut();
  int flag = -1;
  for (int pass = 0; pass < 2; ++pass) {
    Feed({Pick(tj[0]), ""});
    Run("TJPIANX");
    ASSERT_EQ(WallFun::GetTjPianX(tj[0], flag), 1);
    EXPECT_EQ(flag, pass == 0 ? 1 : 0);
    const std::string log = TakeOut();
    EXPECT_NE(log.find("条基偏向设置成功!"), std::string::npos) << log;
  }
  Feed({Pick(other.zx), ""});
  Run("TJPIANX");
  qnui::ScriptInput::Instance().Clear();
  ASSERT_EQ(WallFun::GetTjPianX(other.zx, flag), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(TakeOut().find("条基偏向设置成功!"), std::string::npos);
  // Without a record nothing is toggled, and that is not reported as done.
  const AcDbObjectId plain = Line(0, -100, 10, -100);
  EXPECT_EQ(WallFun::SetTjPianX(plain, 1), 0);
  EXPECT_EQ(WallFun::ToggleTjPianX({plain}), 0);
  EXPECT_EQ(TakeOut().find("条基偏向设置成功!"), std::string::npos);
}

TEST_F(CommandsTest, ExtendWallAtTheNearerEnd)
{
  const Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  AcDbObjectId zx = a.zx;
  Feed({Pick(zx), "5800,0", "500"});
  Run("EXTENDWALL");
  ExpectEnds(zx, 0, 0, 6500, 0);
  TakeOut();
  // Shortening by more than the length is refused, and the wall stays drawn.
  qnui::CommandLine::Instance().Clear();
  Feed({Pick(zx), "", "-7000"});
  Run("EXTENDWALL");
  const std::string log = TakeOut();
  EXPECT_NE(qnui::CommandLine::Instance().Text().find("默认距离<500.000>"), std::string::npos);
  EXPECT_NE(log.find("\n 操作失败:缩短长度超过墙体长度!"), std::string::npos) << log;
  ExpectEnds(zx, 0, 0, 6500, 0);
  CZxData rec;
  ASSERT_EQ(rec.GetDataFrom(zx), 1);
  AcDbObjectId bx;
  EXPECT_EQ(rec.GetBxId1(bx), 1) << "the wall keeps its lines";
  // A length of 0 ends the command: the wall keeps its lines.
  Feed({Pick(zx), "", "0"});
  Run("EXTENDWALL");
  qnui::ScriptInput::Instance().Clear();
  ExpectEnds(zx, 0, 0, 6500, 0);
  AcDbObjectId still;
  ASSERT_EQ(rec.GetDataFrom(zx), 1);
  EXPECT_EQ(rec.GetBxId1(still), 1);
  EXPECT_EQ(still, bx);

  // A centre line without length has no direction to lengthen along: no
  // new end, and the wall keeps its lines.
  const Wall shrunk = DrawWall(coms.q1, 0, 10000, 1000, 10000);
  const AcDbObjectId odd = shrunk.zx, side = shrunk.bx1;
  ASSERT_EQ(QnFun::ent::ModCurveEndPt(odd, AcGePoint3d(1000, 10000, 0), AcGePoint3d(0, 10000, 0)), 1);
  CZxData oddRec;
  TakeOut();
  Feed({Pick(odd), "", "500"});
  Run("EXTENDWALL");
  qnui::ScriptInput::Instance().Clear();
  EXPECT_NE(TakeOut().find("无法取得拉伸点!"), std::string::npos);
  ExpectEnds(odd, 0, 10000, 0, 10000);
  ASSERT_EQ(oddRec.GetDataFrom(odd), 1);
  EXPECT_EQ(oddRec.GetBxId1(bx), 1);
  EXPECT_EQ(bx, side) << "the wall keeps its lines";
}

TEST_F(CommandsTest, RectangleAndCircleWalls)
{
  Feed({"0,0", "6000,4000"});
  Run("DRAWWALLBYRECT");
  AcDbObjectIdArray rect = NewZx({});
  ASSERT_EQ(rect.size(), 4u);
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const AcDbObjectId& zx : rect) {
    AcDbObjectId bx;
    AcGePoint3d s, e;
    CZxData rec;
    ASSERT_EQ(rec.GetDataFrom(zx), 1);
    for (int type : {1, 2}) {
      ASSERT_EQ(rec.GetBxId(type, bx), 1);
      ASSERT_EQ(QnFun::geo::GetEndPt(bx, s, e), 1);
      for (const AcGePoint3d& p : {s, e})
        minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
  }
  ExpectXy(minX, minY, -120, -120);
  ExpectXy(maxX, maxY, 6120, 4120);

  // The circle: two arc walls, edge lines on both sides, no closing lines.
  Feed({"20000,0", "3000"});
  Run("DRAWWALLBYCIRCLE");
  AcDbObjectIdArray arcs = NewZx(rect);
  ASSERT_EQ(arcs.size(), 2u);
  for (const AcDbObjectId& zx : arcs) {
    ASSERT_EQ(QnFun::ent::IsArc(zx), 1);
    CZxData rec;
    ASSERT_EQ(rec.GetDataFrom(zx), 1);
    std::vector<double> radii;
    for (int type : {1, 2}) {
      AcDbObjectId bx;
      ASSERT_EQ(rec.GetBxId(type, bx), 1);
      AcDbObjectPointer<AcDbArc> arc(bx, AcDb::kForRead);
      ASSERT_TRUE(arc);
      radii.push_back(arc->radius());
    }
    std::sort(radii.begin(), radii.end());
    EXPECT_NEAR(radii[0], 2880, 1e-6);
    EXPECT_NEAR(radii[1], 3120, 1e-6);
    AcDbObjectId close;
    EXPECT_EQ(rec.GetBxId(3, close) && !close.isNull() && !close.isErased(), 0);
  }

  // A user's circle made walls stays as it was.
  const AcDbObjectId circle = Append(new AcDbCircle(AcGePoint3d(0, 20000, 0), AcGeVector3d::kZAxis, 3000));
  AcDbObjectIdArray before = rect;
  before.insert(before.end(), arcs.begin(), arcs.end());
  Feed({Pick(circle), ""});
  Run("CHANGELRTOWALL");
  EXPECT_EQ(NewZx(before).size(), 2u);
  AcDbObjectPointer<AcDbCircle> kept(circle, AcDb::kForRead);
  ASSERT_TRUE(kept);
  EXPECT_NEAR(kept->radius(), 3000, 1e-9);
  EXPECT_EQ(WallFun::IsWallEnt(circle), 0);
}

TEST_F(CommandsTest, MoveWallDragsTheSquareArm)
{
  AcDbObjectId h = Line(0, 0, 6000, 0), v = Line(6000, 0, 6000, 4000);
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({h, v}, coms.q1), 1);
  }
  // A side point on the line names no side, and a distance of 0 ends the
  // command: nothing moves and the wall keeps its lines.
  auto lineOf = [](const AcDbObjectId& zx) {
    CZxData rec;
    AcDbObjectId bx;
    EXPECT_EQ(rec.GetDataFrom(zx), 1);
    EXPECT_EQ(rec.GetBxId1(bx), 1);
    return bx;
  };
  const AcDbObjectId drawnLine = lineOf(h);
  Feed({Pick(h), "", "500", "3000,0"});
  Run("MOVEWALL");
  ExpectEnds(h, 0, 0, 6000, 0);
  Feed({Pick(h), "", "0", "3000,-1000"});
  Run("MOVEWALL");
  qnui::ScriptInput::Instance().Clear();
  ExpectEnds(h, 0, 0, 6000, 0);
  EXPECT_EQ(lineOf(h), drawnLine);
  Feed({Pick(h), "", "500", "3000,-1000"});
  Run("MOVEWALL");
  SaveAndReopen({&h, &v});
  ExpectEnds(h, 0, -500, 6000, -500);
  ExpectEnds(v, 6000, -500, 6000, 4000);
  // The corner of the edge lines follows the junction.
  std::vector<AcGePoint3d> ends;
  for (const AcDbObjectId& zx : {h, v}) {
    CZxData rec;
    ASSERT_EQ(rec.GetDataFrom(zx), 1);
    for (int type : {1, 2}) {
      AcDbObjectId bx;
      ASSERT_EQ(rec.GetBxId(type, bx), 1);
      AcGePoint3d s, e;
      ASSERT_EQ(QnFun::geo::GetEndPt(bx, s, e), 1);
      ends.push_back(s), ends.push_back(e);
    }
  }
  for (const AcGePoint3d& corner : {AcGePoint3d(6120, -620, 0), AcGePoint3d(5880, -380, 0)})
    EXPECT_TRUE(std::any_of(ends.begin(), ends.end(), [&](const AcGePoint3d& p) { return p.distanceTo(corner) < 1e-6; }))
        << corner.x << "," << corner.y;
  EXPECT_EQ(DocDataManager().docData().m_dMoveDist, 500);
}

TEST_F(CommandsTest, MoveWallByVector)
{
  AcDbObjectId h = Line(0, 0, 6000, 0), v = Line(6000, 0, 6000, 4000);
  AcDbObjectId h2 = Line(20000, 0, 26000, 0), v2 = Line(26000, 0, 26000, 4000);
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({h, v, h2, v2}, coms.q1), 1);
  }
  // Moved by a vector, every wall linked at its ends follows.
  Feed({Pick(h), "", "0,0", "1000,1000"});
  Run("MOVEWALLFORTYCMD");
  qnui::ScriptInput::Instance().Clear();
  // Both arms of an L moved together keep their corner, edge lines and names.
  Feed({Pick(h2), Pick(v2), "", "0,0", "0,-500"});
  Run("MOVEWALLFORTYCMD");
  qnui::ScriptInput::Instance().Clear();
  SaveAndReopen({&h, &v, &h2, &v2});
  ExpectEnds(h, 1000, 1000, 7000, 1000);
  ExpectEnds(v, 7000, 1000, 6000, 4000);
  ExpectEnds(h2, 20000, -500, 26000, -500);
  ExpectEnds(v2, 26000, -500, 26000, 3500);
  for (const AcDbObjectId& zx : {h2, v2})
    for (int slot : {1, 2, 5}) EXPECT_FALSE(Slot(zx, slot).isNull()) << slot;
  // In a drawing just opened the walls joined at the ends are found too.
  Feed({Pick(h), "", "0,0", "0,-1000"});
  Run("MOVEWALLFORTYCMD");
  qnui::ScriptInput::Instance().Clear();
  ExpectEnds(h, 1000, 0, 7000, 0);
  ExpectEnds(v, 7000, 0, 6000, 4000);
  // A vector without length moves nothing.
  WallFun::CMoveWall move;
  EXPECT_EQ(move.MoveByVector(h, AcGeVector2d(0, 0)), 0);
  AcDbObjectIdArray moved;
  EXPECT_EQ(move.GetMovedIds(moved), 0);
  ExpectEnds(h, 1000, 0, 7000, 0);
}

// A move that fails half way (an arc cannot end at its own centre) says so,
// and the walls it touched are drawn again.
TEST_F(CommandsTest, AFailedMoveByVectorRedrawsWhatItTouched)
{
  const AcDbObjectId h = Line(0, 0, 6000, 0);
  const AcDbObjectId arc = Append(new AcDbArc(AcGePoint3d(6000, -500, 0), 500, 0, std::numbers::pi / 2));
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({h, arc}, coms.q1), 1);
  }
  TakeOut();
  Feed({Pick(h), "", "0,0", "0,-500"});
  Run("MOVEWALLFORTYCMD");
  qnui::ScriptInput::Instance().Clear();
  EXPECT_NE(TakeOut().find("移动墙体失败!"), std::string::npos);
  for (const AcDbObjectId& zx : {h, arc})
    for (int slot : {1, 2, 5}) EXPECT_FALSE(Slot(zx, slot).isNull()) << slot;
}

TEST_F(CommandsTest, RepairWallByTheNameTextBesideIt)
{
  const auto drawn = [&](double y) {
    const AcDbObjectId zx = Line(0, y, 6000, y);
    CDrawWall engine;
    EXPECT_EQ(engine.DrawBySet({zx}, coms.q1), 1);
    return zx;
  };
  const auto text = [&](double x, double y, const char* name, double rotation) {
    AcDbText* t = new AcDbText(AcGePoint3d(x, y, 0), name, AcDbObjectId::kNull, 150, rotation);
    t->setLayer(wallfix::LayerOf(305).c_str());
    return Append(t);
  };
  const auto comOf = [](const AcDbObjectId& zx) {
    CZxData rec;
    int comId = -1;
    EXPECT_EQ(rec.GetDataFrom(zx), 1);
    rec.GetComId(comId);
    return comId;
  };
  AcDbObjectId near = drawn(0), far = drawn(20000), turned = drawn(40000);
  // Two parallel walls at 200 and 300 from the text: the nearer is taken.
  AcDbObjectId w200 = drawn(60000), w300 = drawn(60500);
  AcDbObjectId t1 = text(3000, 300, "Q3", 0), t2 = text(3000, 20360, "Q3", 0);
  AcDbObjectId t3 = text(3000, 40300, "Q3", 10 * 3.14159265358979 / 180), t4 = text(3000, 60200, "Q3", 0);
  Run("REPAIRWALL");
  EXPECT_TRUE(t1.isErased());
  EXPECT_TRUE(t4.isErased());
  SaveAndReopen({&near, &far, &turned, &w200, &w300, &t2, &t3});
  EXPECT_EQ(comOf(near), coms.q3);
  EXPECT_EQ(comOf(far), coms.q1) << "360 away";
  EXPECT_EQ(comOf(turned), coms.q1) << "turned 10 degrees";
  EXPECT_EQ(comOf(w200), coms.q3);
  EXPECT_EQ(comOf(w300), coms.q1);
  EXPECT_FALSE(t2.isErased());
  EXPECT_FALSE(t3.isErased());
  CZxData rec;
  ASSERT_EQ(rec.GetDataFrom(near), 1);
  AcDbObjectId nameText;
  ASSERT_EQ(rec.GetNameTextId(nameText), 1);
  AcDbObjectPointer<AcDbText> shown(nameText, AcDb::kForRead);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->textString().rfind("Q3", 0), 0u) << shown->textString();
}

}  // namespace

// The left width of the dialog puts the picked points on the wall's centre
// line, its left face or its right face; the run is drawn as one path.
TEST_F(CommandsTest, ContinuousDrawingShiftsTheRunByTheLeftWidth)
{
  const struct {
    const char* place;
    double pts[2][4];
  } cases[] = {
      {"居中", {{0, 0, 6000, 0}, {6000, 0, 6000, 4000}}},
      {"靠左", {{0, -120, 6120, -120}, {6120, -120, 6120, 4000}}},
      {"靠右", {{0, 120, 5880, 120}, {5880, 120, 5880, 4000}}},
  };
  AcDbObjectIdArray before;
  for (const auto& c : cases) {
    ASSERT_EQ(ShowDlgWall(0), 1);
    ASSERT_GE(GetDlgWall()->m_cbLeftWidth.SelectString(-1, c.place), 0);
    // Each run 10 m above the last, so that the walls do not meet.
    const double y0 = 10000.0 * (&c - cases);
    auto at = [&](double x, double y) { return std::to_string(x) + "," + std::to_string(y + y0); };
    Feed({at(0, 0), at(6000, 0), at(6000, 4000), "", "^C"});
    Run("LXCREATEWALL");
    std::vector<AcDbObjectId*> keep;
    for (AcDbObjectId& id : before) keep.push_back(&id);
    SaveAndReopen(keep);
    AcDbObjectIdArray made = NewZx(before);
    ASSERT_EQ(made.size(), 2u) << c.place;
    for (int i = 0; i < 2; ++i)
      ExpectEnds(made[i], c.pts[i][0], c.pts[i][1] + y0, c.pts[i][2], c.pts[i][3] + y0);
    before.insert(before.end(), made.begin(), made.end());
  }
  // A run cancelled half way draws nothing, and nothing of it is left.
  const size_t entities = ModelSpaceCount();
  Feed({"0,-20000", "6000,-20000", "^C"});
  Run("LXCREATEWALL");
  EXPECT_TRUE(NewZx(before).empty());
  EXPECT_EQ(ModelSpaceCount(), entities);
}

// The walls drawn on an axis grid: x = 0 and 6000 from y -1000 to 5000,
// y = 0 and 4000 from x -1000 to 7000 (the parts outside the crossings
// lead to the markers and get no wall).
TEST_F(CommandsTest, WallsOnTheAxisGrid)
{
  QnLayer::CreateNewLayer(CAxisExport::AxisLayer, AcCmColor());
  auto axis = [&](double x0, double y0, double x1, double y1) {
    const AcDbObjectId id = Line(x0, y0, x1, y1);
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForWrite);
    e->setLayer(CAxisExport::AxisLayer);
    return id;
  };
  AcDbObjectId x0 = axis(0, -1000, 0, 5000), x1 = axis(6000, -1000, 6000, 5000);
  AcDbObjectId y0 = axis(-1000, 0, 7000, 0), y1 = axis(-1000, 4000, 7000, 4000);
  auto setting = [](const std::string& key) { return QnConfig::Instance()->GetValueB(QnConfig::KN_Wall, key, true); };
  QnConfig::Instance()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, false, true);
  const bool before[3] = {setting(QnConfig::VN_bInitZx), setting(QnConfig::VN_bSaveWqwbxInfo),
                          setting(QnConfig::VN_bAutoExternd)};

  // Clicked: the left axis and the bottom axis; a click beside them and
  // the drop prompt answered with Enter.
  Feed({"0,2000", "3000,2500", "3000,0", "", "", "^C"});
  Run("DRAWBYSELZW");
  const std::string out = TakeOut();
  size_t notes = 0;
  for (size_t at = out.find("轴网变墙启用优化"); at != std::string::npos; at = out.find("轴网变墙启用优化", at + 1))
    ++notes;
  EXPECT_EQ(notes, 1u) << out;
  EXPECT_EQ(setting(QnConfig::VN_bInitZx), before[0]);
  EXPECT_EQ(setting(QnConfig::VN_bSaveWqwbxInfo), before[1]);
  EXPECT_EQ(setting(QnConfig::VN_bAutoExternd), before[2]);
  QnConfig::Instance()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, true, true);
  std::vector<AcDbObjectId*> keep{&x0, &x1, &y0, &y1};
  SaveAndReopen(keep);
  AcDbObjectIdArray first = NewZx({});
  ASSERT_EQ(first.size(), 2u);
  ExpectEnds(first[0], 0, 0, 0, 4000);
  ExpectEnds(first[1], 0, 0, 6000, 0);
  AcGePoint3d s, e;
  ASSERT_EQ(QnFun::geo::GetEndPt(x0, s, e), 1);
  EXPECT_NEAR(s.y, -1000, 1e-9) << "the axis line stays as it was";

  // Selected: the right axis; the cell around a point: the four sides.
  Feed({Pick(x1), "", "^C"});
  Run("CHANGEZDTOWALL");
  AcDbObjectIdArray right = NewZx(first);
  ASSERT_EQ(right.size(), 1u);
  ExpectEnds(right[0], 6000, 0, 6000, 4000);
  for (AcDbObjectId id : right) first.push_back(id);
  Feed({"3000,2000", "^C"});
  Run("DRAWWALLBYSELPT");
  AcDbObjectIdArray all;
  SelAllZx(all);
  double length = 0;
  for (const AcDbObjectId& id : all) {
    double l = 0;
    ASSERT_EQ(QnFun::geo::GetLenth(id, l), 1);
    length += l;
  }
  EXPECT_NEAR(length, 20000, 1e-6) << "the cell's four sides, no wall twice";
  // A point outside the grid draws nothing.
  Feed({"9000,9000", "^C"});
  Run("DRAWWALLBYSELPT");
  AcDbObjectIdArray again;
  SelAllZx(again);
  EXPECT_EQ(again.size(), all.size());
}

// SQSET on an L of 4000 + 2000 from (0,0): the tops spread by length along
// the run; a project elevation is stored less the floor's base (3000).
TEST_F(CommandsTest, TopElevationsAlongARun)
{
  Wall a = DrawWall(coms.q1, 0, 0, 4000, 0);
  Wall b = DrawWall(coms.q1, 4000, 0, 4000, 2000);
  auto tops = [](const AcDbObjectId& zx) {
    double s = 0, e = 0;
    int follow = 0;
    EXPECT_EQ(WallFun::GetDingBg(zx, s, e, follow), 1);
    return std::pair<double, double>(s, e);
  };
  Feed({Pick(a.zx), Pick(b.zx), "", "3000", "3600"});
  Run("SQSET");
  SaveAndReopen({&a.zx, &b.zx, &a.text, &b.text});
  EXPECT_EQ(tops(a.zx), (std::pair<double, double>(3000, 3400)));
  EXPECT_EQ(tops(b.zx), (std::pair<double, double>(3400, 3600)));
  for (const AcDbObjectId& text : {a.text, b.text}) {
    AcDbObjectPointer<AcDbEntity> t(text, AcDb::kForRead);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->colorIndex(), 160);
  }
  const size_t entities = ModelSpaceCount();
  TakeOut();

  // G, then 6000: 3000 above the floor; Enter at the end keeps its top,
  // the prompt still offering the floor value after the switch.
  qnui::CommandLine::Instance().Clear();
  Feed({Pick(a.zx), Pick(b.zx), "", "G", "6000", "G", "F", ""});
  Run("SQSET");
  EXPECT_EQ(tops(a.zx), (std::pair<double, double>(3000, 3400)));
  EXPECT_EQ(tops(b.zx), (std::pair<double, double>(3400, 3600)));
  const std::string asked = qnui::CommandLine::Instance().Text();
  EXPECT_NE(asked.find("请输入<< 起点 >>标高或[工程 标高(G)],默认<楼层 标高3000>:"), std::string::npos) << asked;
  EXPECT_NE(asked.find("请输入<< 起点 >>标高或[楼层 标高(F)],默认<工程 标高6000>:"), std::string::npos) << asked;
  EXPECT_EQ(ModelSpaceCount(), entities) << "the path and the markers are erased";

  // Cancelled at the end prompt: nothing changes.
  Feed({Pick(a.zx), Pick(b.zx), "", "100", "^C"});
  Run("SQSET");
  EXPECT_EQ(tops(a.zx), (std::pair<double, double>(3000, 3400)));

  // Two walls apart, and a closed ring: no single run.
  Wall c = DrawWall(coms.q1, 0, 5000, 1000, 5000);
  Wall r1 = DrawWall(coms.q1, 0, 8000, 1000, 8000), r2 = DrawWall(coms.q1, 1000, 8000, 1000, 9000),
       r3 = DrawWall(coms.q1, 1000, 9000, 0, 9000), r4 = DrawWall(coms.q1, 0, 9000, 0, 8000);
  const size_t drawn = ModelSpaceCount();
  Feed({Pick(a.zx), Pick(c.zx), ""});
  Run("SQSET");
  EXPECT_NE(TakeOut().find("\n 选择无效:中线必须能够在一条路径上连通!"), std::string::npos);
  EXPECT_EQ(tops(a.zx), (std::pair<double, double>(3000, 3400)));
  Feed({Pick(r1.zx), Pick(r2.zx), Pick(r3.zx), Pick(r4.zx), ""});
  Run("SQSET");
  EXPECT_NE(TakeOut().find("\n 选择无效:中线必须能够在一条路径上连通!"), std::string::npos);
  EXPECT_EQ(tops(r1.zx), tops(r3.zx));
  EXPECT_EQ(ModelSpaceCount(), drawn) << "nothing left behind";
  // A centre line without length has no free end either: no run.
  const AcDbObjectId dot = CentreLine(coms.q1, 0, 12000, 0, 12000);
  Feed({Pick(dot), ""});
  Run("SQSET");
  EXPECT_NE(TakeOut().find("\n 选择无效:中线必须能够在一条路径上连通!"), std::string::npos);
  EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 0u);
}

namespace {
// The infill walls of the drawing, in drawing order.
std::vector<AcDbObjectId> InfillWalls()
{
  std::vector<AcDbObjectId> out;
  for (const AcDbObjectId& id : ModelSpaceIds()) {
    AcDbObjectPointer<QnAcDbTcq> tcq(id, AcDb::kForRead);
    if (tcq.openStatus() == Acad::eOk) out.push_back(id);
  }
  return out;
}
}  // namespace

// DRAWTCQ with TCQ1 current on a Q1 wall (0,0)-(6000,0).
TEST_F(CommandsTest, InfillWallsPlacedAlongAWall)
{
  Wall host = DrawWall(coms.q1, 0, 0, 6000, 0);
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(coms.tcq1), 1);
  qnui::CommandLine::Instance().Clear();
  // Distance 1000; the cursor toward the end, then 2000 typed. Then 6000
  // typed: more than the 5000 left; then the drag cancelled. Then a
  // distance of the whole length and a negative one are asked again, R
  // measures from the end, the cursor toward the start and 2000 typed.
  Feed({Pick(host.zx), "1000", "move:5000,0", "2000",                  //
        Pick(host.zx), "1000", "move:5500,0", "6000", "^C",            //
        Pick(host.zx), "6000", "-10", "R", "1000", "move:0,0", "2000",  //
        "^C"});
  Run("DRAWTCQ");
  const std::string out = TakeOut();
  EXPECT_NE(out.find("\n 左边方向允许最大值:<<5000.000>>请重新输入"), std::string::npos) << out;
  EXPECT_NE(out.find("\n 输入错误!的距离大于墙体中线长度!"), std::string::npos) << out;
  EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 0u);
  std::vector<AcDbObjectId> walls = InfillWalls();
  ASSERT_EQ(walls.size(), 2u);
  std::vector<AcDbObjectId*> keep{&walls[0], &walls[1]};
  SaveAndReopen(keep);
  const double ends[2][4] = {{1000, 0, 3000, 0}, {5000, 0, 3000, 0}};
  for (int i = 0; i < 2; ++i) {
    AcDbObjectPointer<QnAcDbTcq> tcq(walls[i], AcDb::kForRead);
    ASSERT_TRUE(tcq);
    ASSERT_EQ(tcq->numVerts(), 2u);
    AcGePoint2d a, b;
    double bulge = 1;
    tcq->getPointAt(0, a);
    tcq->getPointAt(1, b);
    tcq->getBulgeAt(0, bulge);
    ExpectXy(a.x, a.y, ends[i][0], ends[i][1]);
    ExpectXy(b.x, b.y, ends[i][2], ends[i][3]);
    EXPECT_EQ(bulge, 0);
    EXPECT_EQ(tcq->layer(), wallfix::LayerOf(306));
    int comId = -1;
    EXPECT_EQ(tcq->GetComId(comId), 1);
    EXPECT_EQ(comId, coms.tcq1);
    EXPECT_DOUBLE_EQ(tcq->dWidth, 120);
  }

  // A curtain wall (309) is no host: nothing is placed on it.
  int mq = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(309, "MQ1", 1, mq), 1);
  const Wall curtain = DrawWall(mq, 0, 3000, 6000, 3000);
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(coms.tcq1), 1);
  Feed({Pick(curtain.zx), "1000", "move:5000,3000", "2000", "^C"});
  Run("DRAWTCQ");
  qnui::ScriptInput::Instance().Clear();
  EXPECT_EQ(InfillWalls().size(), 2u);
}

// The bulge of a piece of an arc host: the share of its sweep, negative
// toward its start; hosts that are neither lines nor arcs are refused.
TEST_F(CommandsTest, InfillWallBulgeOnAnArcHost)
{
  const double sweep = std::numbers::pi / 2;
  const AcDbObjectId arc = Append(new AcDbArc(AcGePoint3d(0, 0, 0), 1000, 0, sweep));
  CQnAcDbTcqJig jig(arc);
  const AcGePoint3d p1(1000, 0, 0), p2(1000 * std::cos(sweep / 4), 1000 * std::sin(sweep / 4), 0);
  double bulge = 0;
  ASSERT_EQ(jig.CalBulge(p1, p2, bulge), 1);
  EXPECT_NEAR(bulge, std::tan(sweep / 16), 1e-9);
  ASSERT_EQ(jig.CalBulge(p2, p1, bulge), 1);
  EXPECT_NEAR(bulge, -std::tan(sweep / 16), 1e-9);
  EXPECT_EQ(jig.InputLength(0), 0) << "no length";
  EXPECT_EQ(jig.InputLength(-5), 0);
  // A host without length gives no bulge (no share of nothing).
  const AcDbObjectId point = Append(new AcDbArc(AcGePoint3d(0, 0, 0), 0, 0, sweep));
  CQnAcDbTcqJig onPoint(point);
  bulge = 7;
  EXPECT_EQ(onPoint.CalBulge(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), bulge), 0);
  EXPECT_FALSE(std::isnan(bulge));

  auto* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(0, 0));
  pl->addVertexAt(1, AcGePoint2d(1000, 0));
  CQnAcDbTcqJig onPolyline(Append(pl));
  EXPECT_EQ(onPolyline.DragTcq(AcGePoint3d(0, 0, 0), 120, "TCQ1"), AcEdJig::kOther);
  CQnAcDbTcqJig onNothing(AcDbObjectId::kNull);
  EXPECT_EQ(onNothing.DragTcq(AcGePoint3d(0, 0, 0), 120, "TCQ1"), AcEdJig::kOther);
  AcDbObjectId none;
  EXPECT_EQ(onNothing.GetAppendedId(none), 0);
  EXPECT_TRUE(InfillWalls().empty());
}

// XCWQWBX on the rectangle (0,0)-(6000,4000) split by (3000,0)-(3000,4000):
// the six outer walls' outer edge lines are flagged, the partition's not;
// a free-standing wall and a wall sticking out are walked around.
TEST_F(CommandsTest, OuterEdgeLinesOfExternalWalls)
{
  ASSERT_EQ(ShowDlgWall(0), 1);
  ASSERT_GE(GetDlgWall()->m_cbLeftWidth.SelectString(-1, "居中"), 0);
  Feed({"0,0", "6000,4000", "^C"});
  Run("DRAWWALLBYRECT");
  Feed({"3000,0", "3000,4000", "", "^C"});
  Run("LXCREATEWALL");
  AcDbObjectIdArray all = NewZx({});
  ASSERT_EQ(all.size(), 7u);
  Run("XCWQWBX");
  std::vector<AcDbObjectId*> keep;
  for (AcDbObjectId& id : all) keep.push_back(&id);
  SaveAndReopen(keep);
  int flagged = 0;
  for (const AcDbObjectId& zx : all) {
    AcGePoint3d s, e;
    ASSERT_EQ(QnFun::geo::GetEndPt(zx, s, e), 1);
    const bool partition = std::fabs(s.x - 3000) < 1e-6 && std::fabs(e.x - 3000) < 1e-6;
    CZxData rec;
    ASSERT_EQ(rec.GetDataFrom(zx), 1);
    int outer = 0;
    for (int type : {1, 2}) {
      AcDbObjectId bx;
      ASSERT_EQ(rec.GetBxId(type, bx), 1);
      if (Wbx(bx) != 1) continue;
      ++outer;
      // The outer edge line lies outside the centre lines' box.
      AcGePoint3d a, b;
      ASSERT_EQ(QnFun::geo::GetEndPt(bx, a, b), 1);
      EXPECT_TRUE(a.x < 0 || a.y < 0 || a.x > 6000 || a.y > 4000) << a.x << "," << a.y;
    }
    EXPECT_EQ(outer, partition ? 0 : 1);
    flagged += outer;
  }
  EXPECT_EQ(flagged, 6);

  // A wall sticking out with a free end: both its edge lines and its
  // closing line are outside.
  Feed({"6000,2000", "8000,2000", "", "^C"});
  Run("LXCREATEWALL");
  Run("XCWQWBX");
  AcDbObjectIdArray out;
  for (const AcDbObjectId& zx : NewZx({})) {
    AcGePoint3d s, e;
    QnFun::geo::GetEndPt(zx, s, e);
    if (std::max(s.x, e.x) > 7000) out.push_back(zx);
  }
  ASSERT_EQ(out.size(), 1u);
  CZxData rec;
  ASSERT_EQ(rec.GetDataFrom(out[0]), 1);
  int lines = 0;
  for (int type = 1; type <= 4; ++type) {
    AcDbObjectId line;
    if (!rec.GetBxId(type, line) || !line.isValid()) continue;
    ++lines;
    EXPECT_EQ(Wbx(line), 1) << type;
  }
  EXPECT_EQ(lines, 3);

  // A free-standing wall is outside all round: its edge lines and both
  // closing lines are flagged, and walked alone it is an outer wall whose
  // lines are the outer face.
  const AcDbObjectIdArray before = NewZx({});
  Feed({"0,10000", "5000,10000", "", "^C"});
  Run("LXCREATEWALL");
  const AcDbObjectIdArray alone = NewZx(before);
  ASSERT_EQ(alone.size(), 1u);
  Run("XCWQWBX");
  ASSERT_EQ(rec.GetDataFrom(alone[0]), 1);
  AcDbObjectIdArray own;
  for (int type = 1; type <= 4; ++type) {
    AcDbObjectId line;
    ASSERT_EQ(rec.GetBxId(type, line), 1) << type;
    EXPECT_EQ(Wbx(line), 1) << type;
    own.push_back(line);
  }
  WallFun::CZxOuterLoop single(alone);
  single.m_nMark = 0;
  EXPECT_EQ(single.Walk(), 1);
  AcDbObjectIdArray collected, outerZx;
  ASSERT_EQ(single.GetOuterBxArr(collected), 1);
  EXPECT_EQ(collected, own);
  ASSERT_EQ(single.GetOuterZxArr(outerZx), 1);
  EXPECT_EQ(outerZx, alone);
  AcGePoint3dArray outline;
  AcGeDoubleArray bulges;
  EXPECT_EQ(single.GetOutlineOfOuterBx(outline, bulges), 1);

  // A lone strip footing is an outer one.
  const Wall strip = DrawWall(coms.tj1, 0, 20000, 4000, 20000, 300);
  AcDbObjectIdArray outerStrips;
  ASSERT_EQ(WallFun::CreateNwTjOfZxArr({strip.zx}, outerStrips), 1);
  EXPECT_EQ(outerStrips, (AcDbObjectIdArray{strip.zx}));
}

// XCWQWBX that cannot flag the outer edge lines says why, each message on a
// line of its own: a drawing without walls (no centre lines to group),
// centre lines without lines (the walk finds no side line), zero walls
// (their outer lines enclose no area).
TEST_F(CommandsTest, OuterEdgeLinesThatFailSayWhy)
{
  ASSERT_EQ(ShowDlgWall(0), 1);
  struct Case {
    const char* name;
    std::function<void()> draw;
    const char* why;
  };
  const Case cases[] = {
      {"no walls", [&] { Line(0, 0, 4000, 0); }, "\n 中线分组失败!"},
      {"centre lines without lines",
       [&] {
         CentreLine(coms.q1, 0, 0, 4000, 0);
         CentreLine(coms.q1, 4000, 0, 4000, 3000);
       },
       "\n 找不到在指定线指定绘制交点上右边线!\n 绘制失败出现!"},
      {"zero walls",
       [&] {
         CDrawWall engine;
         ASSERT_EQ(engine.DrawBySet({Line(0, 0, 4000, 0), Line(4000, 0, 4000, 3000)}, coms.zero), 1);
       },
       "\n 外墙外边线不能围成一个闭合区域!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<AcDbObjectId> before = ModelSpaceIds();
    QnFun::ent::Erase(AcDbObjectIdArray(before.begin(), before.end()));
    c.draw();
    TakeOut();
    CDrawWall engine;
    EXPECT_EQ(CreateWqwbxCmd(engine), 0);
    EXPECT_EQ(TakeOut(), c.why);
  }
}

// Two rooms (0,0)-(4000,4000) and (6000,0)-(10000,4000) joined by one wall
// (4000,0)-(6000,0) on the group's box: the walk crosses the joining wall
// both ways and goes round both rooms, whichever wall the group lists
// first; each room wall's outer edge line lies outside its room and both
// edge lines of the joining wall are outer.
TEST_F(CommandsTest, TheOuterWalkGoesRoundRoomsJoinedByOneWall)
{
  ASSERT_EQ(ShowDlgWall(0), 1);
  ASSERT_GE(GetDlgWall()->m_cbLeftWidth.SelectString(-1, "居中"), 0);
  Feed({"0,0", "4000,4000", "^C"});
  Run("DRAWWALLBYRECT");
  Feed({"6000,0", "10000,4000", "^C"});
  Run("DRAWWALLBYRECT");
  const AcDbObjectIdArray rooms = NewZx({});
  ASSERT_EQ(rooms.size(), 8u);
  Feed({"4000,0", "6000,0", "", "^C"});
  Run("LXCREATEWALL");
  const AcDbObjectIdArray joins = NewZx(rooms);
  ASSERT_EQ(joins.size(), 1u);
  const AcDbObjectId join = joins[0];
  ExpectEnds(join, 4000, 0, 6000, 0);

  AcDbObjectIdArray joinFirst{join}, joinLast = rooms, reversed(rooms.rbegin(), rooms.rend());
  joinFirst.insert(joinFirst.end(), rooms.begin(), rooms.end());
  joinLast.push_back(join);
  reversed.insert(reversed.begin() + 4, join);
  AcDbObjectIdArray all = joinLast;
  std::sort(all.begin(), all.end());
  const struct {
    const char* name;
    AcDbObjectIdArray group;
  } orders[] = {{"joining wall first", joinFirst}, {"joining wall last", joinLast}, {"reversed", reversed}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    WallFun::CZxOuterLoop walk(order.group);
    walk.m_nMark = 0;
    ASSERT_EQ(walk.Walk(), 1);
    AcDbObjectIdArray outer;
    ASSERT_EQ(walk.GetOuterZxArr(outer), 1);
    std::sort(outer.begin(), outer.end());
    EXPECT_EQ(outer, all);
    AcDbObjectIdArray lines;
    ASSERT_EQ(walk.GetOuterBxArr(lines), 1);
    for (const AcDbObjectId& zx : all) {
      CZxData rec;
      ASSERT_EQ(rec.GetDataFrom(zx), 1);
      AcGePoint3d s, e;
      ASSERT_EQ(QnFun::geo::GetEndPt(zx, s, e), 1);
      for (int type : {1, 2}) {
        AcDbObjectId bx;
        ASSERT_EQ(rec.GetBxId(type, bx), 1);
        const bool taken = std::find(lines.begin(), lines.end(), bx) != lines.end();
        if (zx == join) {
          EXPECT_TRUE(taken) << "joining wall, type " << type;
          continue;
        }
        // Outside its room: left of x 0 or 6000, right of 4000 or 10000,
        // below 0 or above 4000.
        AcGePoint3d a, b;
        ASSERT_EQ(QnFun::geo::GetEndPt(bx, a, b), 1);
        const AcGePoint3d mid((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
        const double x0 = std::max(s.x, e.x) <= 4000 + 1e-6 ? 0 : 6000;
        const bool outside = mid.x < x0 || mid.x > x0 + 4000 || mid.y < 0 || mid.y > 4000;
        EXPECT_EQ(taken, outside) << s.x << "," << s.y << " - " << e.x << "," << e.y << " type " << type;
      }
    }
  }
}

// Wall bottoms on a foundation top of -500 under a plan outline
// (-1000,-1000)-(7000,1000).
TEST_F(CommandsTest, WallBottomsFollowTheFoundationTop)
{
  Wall on = DrawWall(coms.q1, 0, 0, 6000, 0);
  Wall off = DrawWall(coms.q1, 0, 0, 0, 5000);
  AcDbPolyline outline;
  const double box[4][2] = {{-1000, -1000}, {7000, -1000}, {7000, 1000}, {-1000, 1000}};
  for (int i = 0; i < 4; ++i) outline.addVertexAt(i, AcGePoint2d(box[i][0], box[i][1]));
  outline.setClosed(true);
  SLPubFun::Data::CBgInfo top;
  top.m_elevation = -500;
  AcDbObjectIdArray done, failed;
  SetWallDibgToJc({on.zx, off.zx}, top, &outline, done, failed);
  EXPECT_EQ(done, (AcDbObjectIdArray{on.zx}));
  EXPECT_EQ(failed, (AcDbObjectIdArray{off.zx})) << "an end off the foundation is not set to 0";
  SaveAndReopen({&on.zx, &off.zx, &on.text});
  double s = 0, e = 0;
  int follow = 1;
  ASSERT_EQ(CZxData::GetDiBg(on.zx, s, e, follow), 1);
  EXPECT_EQ(s, -500);
  EXPECT_EQ(e, -500);
  EXPECT_EQ(follow, 0);
  AcDbObjectPointer<AcDbEntity> text(on.text, AcDb::kForRead);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->colorIndex(), 160);
  text.close();
  ASSERT_EQ(CZxData::GetDiBg(off.zx, s, e, follow), 1);
  EXPECT_EQ(follow, 1) << "the failed wall keeps its component's bottoms";

  // A foundation top above the wall's top: unchanged, in neither list.
  top.m_elevation = 5000;
  done.clear();
  failed.clear();
  SetWallDibgToJc({on.zx}, top, &outline, done, failed);
  EXPECT_TRUE(done.empty());
  EXPECT_TRUE(failed.empty());
  ASSERT_EQ(CZxData::GetDiBg(on.zx, s, e, follow), 1);
  EXPECT_EQ(s, -500);
}

TEST_F(CommandsTest, GoToAnEntityByItsHandle)
{
  Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  Feed({a.zx.handle().text()});
  Run("SHOWGOTO");
  EXPECT_EQ(TakeOut(), "");
  Feed({"FFFFF"});
  Run("SHOWGOTO");
  EXPECT_NE(TakeOut().find("没有找到句柄为FFFFF的图元!"), std::string::npos);
}

// Cancelled at the first prompt, every drawing runner draws nothing and
// gives 1.
TEST_F(CommandsTest, CancelledRunnersDrawNothing)
{
  const struct {
    const char* name;
    int (CDrawWall::*run)();
  } runners[] = {{"LxDraw", &CDrawWall::LxDraw},           {"DrawBySelZw", &CDrawWall::DrawBySelZw},
                 {"ChangeZdToWall", &CDrawWall::ChangeZdToWall}, {"DrawBySelPt", &CDrawWall::DrawBySelPt},
                 {"DrawByRec", &CDrawWall::DrawByRec},     {"DrawByCircle", &CDrawWall::DrawByCircle}};
  for (const auto& r : runners) {
    const size_t before = ModelSpaceCount();
    Feed({"^C"});
    CDrawWall engine;
    EXPECT_EQ((engine.*r.run)(), 1) << r.name;
    EXPECT_EQ(ModelSpaceCount(), before) << r.name;
    qnui::ScriptInput::Instance().Clear();
  }
}
