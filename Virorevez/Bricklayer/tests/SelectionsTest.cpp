// Selection filters of centre lines, scripted picks of walls, the walls
// on a strip footing, the pairing filter, the operation getters, and the
// conversion of picked curves.
#include <algorithm>
#include <set>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallOps.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnLayer.h"
#include "Host/AcDb3dPolyline.h"
#include "Host/AcDbCircle.h"
#include "Host/AdsDef.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/CRegisterForCmd.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CSLComponentManager.h"
#include "RecordTags.h"
#include "Ui/ScriptInput.h"
#include "WallFixture.h"

namespace {

using wallfix::Wall;
using wallfix::WallTest;

class SelectionsTest : public WallTest {
 protected:
  static void Feed(const std::vector<std::string>& lines) { qnui::ScriptInput::Instance().Push(lines); }
  static std::string Pick(AcDbObjectId id) { return "handle:" + id.handle().text(); }
  int NewCom(int type, const char* name)
  {
    int id = -1;
    EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, name, 1, id), 1);
    return id;
  }
};

// The codes and values of a filter chain.
std::vector<std::string> Chain(resbuf* rb)
{
  std::vector<std::string> items;
  for (resbuf* p = rb; p; p = p->rbnext) {
    std::string item = std::to_string(p->restype);
    if (p->restype == 1001 || p->restype == 8 || p->restype == RTDXF0) item += " " + std::string(p->resval.rstring);
    items.push_back(item);
  }
  acutRelRb(rb);
  return items;
}

TEST_F(SelectionsTest, Filters)
{
  EXPECT_EQ(Chain(BuildWallSelFilter()),
            (std::vector<std::string>{"-3", "1001 ZxOfWallOfGjModel",
                                      "8 QN_砼外墙,QN_砼内墙,QN_砖外墙,QN_砖内墙,QN_间壁墙,QN_电梯井墙,QN_幕墙,QN_0墙"}));
  EXPECT_EQ(Chain(BuildTjSelFilter()), (std::vector<std::string>{"-3", "1001 ZxOfWallOfGjModel", "8 QN_砼条基,QN_砖条基"}));
  EXPECT_EQ(Chain(BuildBxFilter()), (std::vector<std::string>{"-3", "1001 AssOfWallOfGjModel", "5020 line,arc"}));
  // A type without a layer row refuses the whole filter.
  EXPECT_EQ(BuildLayerFilterOfComTypes({305, 201}), nullptr);

  AcDbObjectIdArray ids;
  EXPECT_EQ(SelAllZx(ids), 0);
  EXPECT_TRUE(ids.empty());
  Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  const AcDbObjectId b = CentreLine(coms.q2, 0, 1000, 6000, 1000);
  EXPECT_EQ(SelAllZx(ids), 1);
  EXPECT_EQ(std::set<AcDbObjectId>(ids.begin(), ids.end()), (std::set<AcDbObjectId>{a.zx, b}));
  EXPECT_EQ(SelAllArcZx(ids), 0);
  EXPECT_EQ(SelZxByCrossing({-10, -10, 0}, {10, 10, 0}, ids), 1);
  EXPECT_EQ(ids, (AcDbObjectIdArray{a.zx}));
  EXPECT_EQ(IsCurComSet(), 1);
}

// Layer names go into the filter as literals: "#" and "." of a name are no
// wildcards, so a centre line on the type's own layer is found and one on a
// layer the wildcards would match is not.
TEST_F(SelectionsTest, LayerFilterTakesNamesLiterally)
{
  const AcDbObjectId own = CentreLine(coms.q1, 0, 0, 1000, 0), look = CentreLine(coms.q1, 0, 500, 1000, 500);
  for (auto [id, layer] : {std::pair{own, "QN_1#楼.墙"}, std::pair{look, "QN_12楼-墙"}}) {
    ASSERT_EQ(QnLayer::CreateNewLayer(layer, QnCls::cad::LayerParam_T{}, db.get()), 1);
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForWrite);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->setLayer(layer), Acad::eOk);
  }
  AcDbObjectIdArray ids;
  QnFun::cad::ArxDbgSelSet set;
  resbuf* filter = BuildLayerFilterOfComTypes({601});
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(set.allSelect(filter), QnFun::cad::ArxDbgSelSet::kSelected);
  acutRelRb(filter);
  set.asArray(ids);
  EXPECT_EQ(ids, (AcDbObjectIdArray{own}));
}

TEST_F(SelectionsTest, UserPicks)
{
  Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  AcDbObjectIdArray ids;
  Feed({"<esc>"});
  EXPECT_EQ(UserSelZx("\n 选择中线", ids), RTCAN);
  Feed({""});
  EXPECT_EQ(UserSelZx("\n 选择中线", ids), RTERROR);
  Feed({Pick(a.zx), ""});
  EXPECT_EQ(UserSelZx("\n 选择中线", ids), RTNORM);
  EXPECT_EQ(ids, (AcDbObjectIdArray{a.zx}));
  // A cancelled pick keeps nothing of the one before.
  Feed({"<esc>"});
  EXPECT_EQ(UserSelZx("\n 选择中线", ids), RTCAN);
  EXPECT_TRUE(ids.empty());

  // Infill walls stand on walls of 302-305, 307, 308 only.
  const int curtain = NewCom(309, "MQ1");
  Wall z = DrawWall(coms.zero, 0, 3000, 6000, 3000);
  Wall m = DrawWall(curtain, 0, 6000, 6000, 6000);
  AcDbObjectId picked;
  for (const AcDbObjectId& refused : {z.zx, m.zx}) {
    Feed({Pick(refused)});
    EXPECT_NE(WallFun::SelOneWallForTcq(picked), RTNORM);
    EXPECT_TRUE(picked.isNull());
    qnui::ScriptInput::Instance().Clear();
  }
  Feed({Pick(a.bx1)});
  EXPECT_EQ(WallFun::SelOneWallForTcq(picked), RTNORM);
  EXPECT_EQ(picked, a.zx);

  // No types: 0 at once, nothing asked.
  Feed({Pick(a.zx), ""});
  EXPECT_EQ(WallFun::SelWallsOfComTypes({}, ids, 0), 0);
  EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 2u);
  EXPECT_EQ(WallFun::SelWallsOfComTypes({305}, ids, 0), 1);
  EXPECT_EQ(ids, (AcDbObjectIdArray{a.zx}));
  TakeOut();
  EXPECT_EQ(WallFun::SelGjByComTypes(ids, 2, {305}), 0);
  EXPECT_NE(TakeOut().find("发现未知类型!"), std::string::npos);
  // The scan keeps every entity of the zero wall (the operation handles its
  // lines and text too), none of the other walls.
  EXPECT_EQ(WallFun::SelGjByComTypes(ids, 0, {301}), 1);
  EXPECT_EQ(std::set<AcDbObjectId>(ids.begin(), ids.end()),
            (std::set<AcDbObjectId>{z.zx, z.bx1, z.bx2, z.bx3, z.bx4, z.text}));
}

TEST_F(SelectionsTest, WallsOnAStripFooting)
{
  // The footing runs along y = 0, 600 wide; Q2 crosses it, Q3 lies inside
  // its outline, Q1 lies 2000 away.
  Wall tj = DrawWall(coms.tj1, 0, 0, 6000, 0, 300);
  Wall crossing = DrawWall(coms.q2, 3000, -1000, 3000, 1000, 185);
  Wall inside = DrawWall(coms.q3, 1000, 0, 2000, 0);
  Wall away = DrawWall(coms.q1, 0, 2000, 6000, 2000);
  AcDbObjectIdArray ids;
  ASSERT_EQ(WallFun::GetWallsOnTj(tj.zx, ids), 1);
  EXPECT_EQ(std::set<AcDbObjectId>(ids.begin(), ids.end()), (std::set<AcDbObjectId>{crossing.zx, inside.zx}));
  EXPECT_EQ(WallFun::GetWallsOnTj(AcDbObjectId::kNull, ids), 0);

  // Walls pair with walls, footings with footings, unknown ids with nothing.
  EXPECT_EQ(WallFun::CheckGJDeal(coms.q1, coms.q2), 1);
  EXPECT_EQ(WallFun::CheckGJDeal(coms.q1, coms.zero), 1);
  EXPECT_EQ(WallFun::CheckGJDeal(coms.q1, coms.tj1), 0);
  EXPECT_EQ(WallFun::CheckGJDeal(coms.tj1, coms.tj1), 1);
  EXPECT_EQ(WallFun::CheckGJDeal(coms.q1, -1), 0);
  EXPECT_EQ(WallFun::CheckGJDeal(9999, 9999), 0);
  AcDbObjectIdArray list{tj.zx, crossing.zx, away.zx, away.bx1};
  ASSERT_EQ(WallFun::FilterZxByGJDeal(inside.zx, list), 1);
  EXPECT_EQ(list, (AcDbObjectIdArray{crossing.zx, away.zx}));
  AcDbObjectIdArray empty;
  EXPECT_EQ(WallFun::FilterZxByGJDeal(inside.zx, empty), 1);
  EXPECT_EQ(WallFun::FilterZxByComId(coms.q1, empty), 0);
  list = {tj.zx, crossing.zx, tj.bx1};
  ASSERT_EQ(WallFun::FilterByKind(1, list), 1);
  EXPECT_EQ(list, (AcDbObjectIdArray{tj.zx}));
  EXPECT_EQ(WallFun::GetAllZxOfKind(list, 0), 1);
  EXPECT_EQ(list.size(), 3u);
}

TEST_F(SelectionsTest, OperationObjects)
{
  Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  Wall t = DrawWall(coms.tj1, 0, 3000, 6000, 3000, 300);
  CGjWallOp* wall = GetGjWallOp();
  EXPECT_EQ(GetGjWallOp(), wall);
  CGjOp* registered = nullptr;
  EXPECT_EQ(CRegistOpSingle::GetMe(CRegistOpSingle::eOpCentreLineWall, registered), 1);
  EXPECT_EQ(registered, wall);
  std::vector<CGjOp*> deleting;
  CRegisterForCmd::GetDeletGjOpArr(deleting);
  EXPECT_EQ(std::count(deleting.begin(), deleting.end(), wall), 1);
  EXPECT_EQ(wall->CheckId(a.bx1), 1);
  EXPECT_EQ(wall->CheckId(t.zx), 0);
  EXPECT_EQ(wall->CheckMainId(a.bx1), 0);
  EXPECT_EQ(wall->CheckMainId(a.zx), 1);
  EXPECT_EQ(wall->CheckComType(306), 0);
  EXPECT_EQ(GetGjTjOp()->CheckId(t.text), 1);
  EXPECT_EQ(GetGjTjOp()->CheckComType(501), 1);
  int comId = 0;
  EXPECT_EQ(wall->GetComId(a.text, comId), 1);
  EXPECT_EQ(comId, coms.q1);
  ASSERT_EQ(wall->SetComId(a.bx2, coms.q3), 1);
  EXPECT_EQ(recordtags::Ints(a.zx, "ZxOfWallOfGjModel").at(-1), coms.q3);
  AcDbObjectIdArray subs;
  ASSERT_EQ(wall->GetSubId(a.text, 1 | 2 | 4, subs), 1);
  EXPECT_EQ(subs, (AcDbObjectIdArray{a.zx, a.bx1, a.bx3, a.bx2, a.bx4, a.text}));

  CBxWzOp* bx = GetBxWzOp();
  EXPECT_EQ(CRegistOpSingle::GetMe(CRegistOpSingle::eOpEdgeLineText, registered), 1);
  EXPECT_EQ(registered, bx);
  EXPECT_EQ(bx->CheckId(a.text), 1);
  bx->SetExcludeText(1);
  EXPECT_EQ(bx->CheckId(a.text), 0);
  EXPECT_EQ(bx->CheckId(a.bx1), 1);
  bx->SetExcludeText(0);
  EXPECT_EQ(bx->GetComId(a.bx1, comId), 1);
  EXPECT_EQ(comId, 99);
  EXPECT_EQ(bx->CheckId(a.zx), 0);
  EXPECT_EQ(GetWallOp()->CheckId(t.bx1), 1);
  EXPECT_EQ(GetWallOp()->CheckId(Line(0, 0, 1, 1)), 0);
}

TEST_F(SelectionsTest, CurvesConvertedToLinesAndArcs)
{
  const AcDbObjectId line = Line(0, 0, 1000, 0);
  const AcDbObjectId circle = Append(new AcDbCircle({0, 5000, 0}, {0, 0, 1}, 500));
  auto* poly3d = new AcDb3dPolyline();  // no 2D curve the walls take
  const AcDbObjectId other = Append(poly3d);
  AcDbObjectIdArray ids, created;
  TakeOut();
  ASSERT_EQ(BricklayerPubFun::ChangeCurvesToLineArc({line, other, circle}, ids, created), 1);
  EXPECT_NE(TakeOut().find("发现不支持的实体!"), std::string::npos);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], line);
  EXPECT_EQ(created, (AcDbObjectIdArray{ids[1], ids[2]}));
  EXPECT_EQ(QnFun::ent::IsArc(ids[1]), 1);
  EXPECT_EQ(QnFun::ent::IsObjectValid(circle), 1);  // the picked circle stays

  // Picked curves that are already walls are left out.
  Wall a = DrawWall(coms.q1, 0, 8000, 6000, 8000);
  Feed({Pick(a.zx), Pick(line), ""});
  ASSERT_EQ(WallFun::SelCurvesExceptWall(ids, created), 1);
  EXPECT_EQ(ids, (AcDbObjectIdArray{line}));
  // Nothing was made by this pick: the arcs of the earlier conversion are
  // not handed over again as new.
  EXPECT_TRUE(created.empty());
}

TEST_F(SelectionsTest, ComponentWithoutLayerRowFailsItsAppearance)
{
  const int column = NewCom(201, "Z1");
  const AcDbObjectId l = Line(0, 0, 1000, 0);
  TakeOut();
  EXPECT_EQ(WallFun::InitZxArrByComId(column, {l}), 0);
  EXPECT_NE(TakeOut().find("comId:<<" + std::to_string(column) + ">>设置墙体外观失败!"), std::string::npos);
  EXPECT_EQ(recordtags::Ints(l, "ZxOfWallOfGjModel").at(-1), column);  // the record stays written
  EXPECT_EQ(WallFun::SetWallAppearance(l, column), 0);
  EXPECT_EQ(WallFun::SetWallAppearance(AcDbObjectId::kNull, coms.q1), 0);
  SLPubCls::GjLayerParam_T param;
  ASSERT_EQ(WallFun::GetBxLayerParam(coms.q2, param), 1);
  EXPECT_EQ(param.m_strLayerName, "QN_砼外墙边线");
}

}  // namespace
