// Wall data read from any entity of a wall, its width rule, the erase of
// its related entities, and the infill-wall data with its own record.
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallOps.h"
#include "CadGlue/QnFun.h"
#include "RecordTags.h"
#include "ShapeKinds/ComponentEntities.h"
#include "WallFixture.h"

namespace {

using wallfix::Wall;
using wallfix::WallTest;

class WallDataTest : public WallTest {
 protected:
  AcDbObjectId Tcq(int comId)
  {
    auto* tcq = new QnAcDbTcq();
    tcq->addVertexAt(0, AcGePoint2d(0, 0));
    tcq->addVertexAt(1, AcGePoint2d(1000, 0));
    tcq->dWidth = 120;
    tcq->SetComId(comId);
    return Append(tcq);
  }
};

TEST_F(WallDataTest, ReadFromAnyEntityOfTheWall)
{
  Wall w = DrawWall(coms.q2, 0, 0, 6000, 0, 185);
  CZxData own;
  own.GetDataFrom(w.zx);
  own.SetWidth(240);
  own.SetUseOwnWidth(1);
  ASSERT_EQ(own.SetDataTo(w.zx), 1);
  for (const AcDbObjectId& id : {w.zx, w.bx1, w.bx3, w.text}) {
    CWallData data;
    ASSERT_EQ(data.ReadFromEnt(id), 1);
    AcDbObjectId zx, bx4;
    EXPECT_EQ(data.GetZxId(zx), 1);
    EXPECT_EQ(zx, w.zx);
    data.GetBxId4(bx4);
    EXPECT_EQ(bx4, w.bx4);
    int comId = 0;
    data.GetComId(comId);
    EXPECT_EQ(comId, coms.q2);
    // The component's width counts, not the own 240.
    double width = 0;
    EXPECT_EQ(data.GetWidth(width), 1);
    EXPECT_EQ(width, 370);
  }
  // Without a component id the own width counts, only with its flag.
  const AcDbObjectId bare = Line(0, 500, 1000, 500);
  CZxData image;
  image.SetWidth(240);
  image.SetDataTo(bare);
  CWallData noFlag(bare);
  double width = 0;
  EXPECT_EQ(noFlag.GetWidth(width), 0);
  CZxData::SetOwnWidth(bare, 250);
  CWallData flagged(bare);
  EXPECT_EQ(flagged.GetWidth(width), 1);
  EXPECT_EQ(width, 250);

  AcGePoint3d s, e;
  double bulge = 9;
  CWallData data(w.bx2);
  ASSERT_EQ(data.GetLineAndBulge(s, e, bulge), 1);
  EXPECT_EQ(e.x, 6000);
  EXPECT_EQ(bulge, 0);
  std::string name;
  EXPECT_EQ(GetNameOfWall(w.zx, name), 1);
  EXPECT_EQ(name, "Q2");
}

TEST_F(WallDataTest, ErasedOwnerAndErasedRelated)
{
  Wall w = DrawWall(coms.q1, 0, 0, 6000, 0);
  QnFun::ent::Erase(w.zx);
  CWallData orphan;
  EXPECT_EQ(orphan.ReadFromEnt(w.bx1), 0);
  AcDbObjectId zx;
  EXPECT_EQ(orphan.IsZxValid(), 0);
  CWallData plain;
  EXPECT_EQ(plain.ReadFromEnt(Line(0, 0, 1, 1)), 0);
  EXPECT_EQ(plain.GetZxId(zx), 0);
  EXPECT_TRUE(zx.isNull());

  Wall v = DrawWall(coms.q1, 0, 1000, 6000, 1000);
  CWallData data(v.text);
  ASSERT_EQ(data.EraseRelated(), 1);
  for (const AcDbObjectId& id : {v.bx1, v.bx2, v.bx3, v.bx4, v.text}) EXPECT_EQ(QnFun::ent::IsObjectValid(id), 0);
  EXPECT_EQ(QnFun::ent::IsObjectValid(v.zx), 1);
  EXPECT_TRUE(recordtags::Tags(v.zx, "ZxOfWallOfGjModel").empty());
}

TEST_F(WallDataTest, InfillWallRecord)
{
  const AcDbObjectId tcq = Tcq(coms.tcq1);
  EXPECT_EQ(IsTcq(tcq), 1);
  CTcqData data;
  ASSERT_EQ(data.GetDataFrom(tcq), 1);
  double width = 0;
  data.GetWidth(width);
  EXPECT_EQ(width, 120);
  data.m_dDibg = 450;
  data.m_nFollow = 0;
  ASSERT_EQ(data.SetDataTo(tcq), 1);
  EXPECT_EQ(recordtags::Tags(tcq, "TcqOfGjModel"), (std::vector<int>{1, 0}));
  double dibg = 0;
  int follow = 1;
  EXPECT_EQ(GetTcqDibg(tcq, dibg, follow), 1);
  EXPECT_EQ(follow, 0);
  EXPECT_EQ(dibg, 450);
  ASSERT_EQ(SetTcqDibg(tcq, 600), 1);
  GetTcqDibg(tcq, dibg, follow);
  EXPECT_EQ(dibg, 600);

  // A plain line is refused both ways and keeps no record.
  const AcDbObjectId line = Line(0, 0, 1000, 0);
  EXPECT_EQ(IsTcq(line), 0);
  EXPECT_EQ(CTcqData().GetDataFrom(line), 0);
  EXPECT_EQ(SetTcqDibg(line, 100), 0);
  EXPECT_TRUE(recordtags::Tags(line, "TcqOfGjModel").empty());
  follow = 0;
  EXPECT_EQ(GetTcqDibg(line, dibg, follow), 0);
  EXPECT_EQ(follow, 1);
  EXPECT_EQ(IsTcq(AcDbObjectId::kNull), 0);
}

}  // namespace
