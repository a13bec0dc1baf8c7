// The wall module's automatic selection over the wall fixture: the link
// counts at junctions, merged runs of straight walls, outer strip footings
// and the component ids of the listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Bricklayer/AutoSelWall.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "CmdCore/CDataTransportManager.h"
#include "Host/AcDbArc.h"
#include "PartOps/CGjSelInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ShapeKinds/ComponentEntities.h"
#include "WallFixture.h"

namespace {

class AutoSelWallTest : public wallfix::WallTest {
 protected:
  void TearDown() override
  {
    for (CGjSelInfo* r : records) delete r;
    CDataTransportManager::Release();
    WallTest::TearDown();
  }
  // The records by object id (merged records by their children too).
  std::map<AcDbObjectId, CGjSelInfo*> Select(int flags)
  {
    EXPECT_EQ(sel.GetAllGjInfo(records, flags), 1);
    std::map<AcDbObjectId, CGjSelInfo*> out;
    for (CGjSelInfo* r : records) {
      out[r->GetObjId()] = r;
      std::vector<CGjSelInfo*> children;
      if (r->GetUnionArray(children))
        for (CGjSelInfo* c : children) out[c->GetObjId()] = c;
    }
    return out;
  }
  static int Int(CGjSelInfo* r, const char* key)
  {
    int v = -99;
    VF::GetValueFromVariants(*r->GetPropPtr(), key, v);
    return v;
  }
  MeasureWall::CAutoSelWall sel;
  std::vector<CGjSelInfo*> records;
};

TEST_F(AutoSelWallTest, ThreeWallsAtOneEndCountTwoThere)
{
  const AcDbObjectId a = CentreLine(coms.q1, 0, 0, 1000, 0), b = CentreLine(coms.q1, 1000, 0, 1000, 1000),
                     c = CentreLine(coms.q2, 1000, 0, 2000, 0), d = CentreLine(coms.q1, 3000, 0, 4000, 0);
  auto byId = Select(0);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(Int(byId[a], "n_InEndCount"), 2);
  EXPECT_EQ(Int(byId[a], "n_InStartCount"), 0);
  EXPECT_EQ(Int(byId[b], "n_InStartCount"), 2);
  EXPECT_EQ(Int(byId[c], "n_InStartCount"), 2);
  EXPECT_EQ(Int(byId[d], "n_InStartCount"), 0);
  EXPECT_EQ(byId[c]->GetComId(), coms.q2);
  EXPECT_EQ(Int(byId[a], "n_TJMode"), -99);
}

TEST_F(AutoSelWallTest, MergingJoinsCollinearWallsOfOneComponent)
{
  const AcDbObjectId a = CentreLine(coms.q1, 0, 0, 1000, 0), b = CentreLine(coms.q1, 1000, 0, 2500, 0);
  const AcDbObjectId other = CentreLine(coms.q3, 2500, 0, 3000, 0);
  const AcDbObjectId arc = MakeCentreLine(Append(new AcDbArc(AcGePoint3d(0, 5000, 0), 1000, 0, 1.0)), coms.q1);
  const AcDbObjectId arc2 =
      MakeCentreLine(Append(new AcDbArc(AcGePoint3d(0, 5000, 0), 1000, 1.0, 2.0)), coms.q1);
  auto byId = Select(1);
  // One record over a and b, one for the other component, the two arcs.
  ASSERT_EQ(records.size(), 4u);
  std::vector<CGjSelInfo*> children;
  ASSERT_EQ(byId.count(a), 1u);
  CGjSelInfo* merged = nullptr;
  for (CGjSelInfo* r : records)
    if (r->GetUnionArray(children)) merged = r;
  ASSERT_TRUE(merged);
  children.clear();
  merged->GetUnionArray(children);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_TRUE(byId[a] != byId[b]);
  EXPECT_FALSE(byId[other]->GetUnionArray(children));
  EXPECT_FALSE(byId[arc]->GetUnionArray(children));
  EXPECT_FALSE(byId[arc2]->GetUnionArray(children));
  // Without the flag: one record each.
  for (CGjSelInfo* r : records) delete r;
  records.clear();
  Select(0);
  EXPECT_EQ(records.size(), 5u);
}

// A wall whose component gives no elevations is listed on its own: it is not
// joined to its neighbour on elevations of 0 that it does not have.
TEST_F(AutoSelWallTest, AWallWithoutElevationsIsNotMerged)
{
  int bare = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(302, "W9", 1, bare), 1);
  const AcDbObjectId a = CentreLine(bare, 0, 0, 1000, 0), b = CentreLine(bare, 1000, 0, 2500, 0);
  ASSERT_EQ(WallFun::SetDingBg(b, 0, 0), 1);
  ASSERT_EQ(CZxData::SetDiBg(b, 0, 0), 1);
  auto byId = Select(1);
  ASSERT_EQ(records.size(), 2u);
  std::vector<CGjSelInfo*> children;
  EXPECT_FALSE(byId[a]->GetUnionArray(children));
  EXPECT_FALSE(byId[b]->GetUnionArray(children));
}

TEST_F(AutoSelWallTest, TheFootingsOfTheOuterRingAreMarked)
{
  // A 4000 x 4000 ring of footings, its bottom and top sides broken where
  // the footing across it meets them, drawn by the wall engine.
  const AcDbObjectId ring[6] = {Line(0, 0, 2000, 0),       Line(2000, 0, 4000, 0),    Line(4000, 0, 4000, 4000),
                                Line(4000, 4000, 2000, 4000), Line(2000, 4000, 0, 4000), Line(0, 4000, 0, 0)};
  const AcDbObjectId across = Line(2000, 0, 2000, 4000);
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({ring[0], ring[1], ring[2], ring[3], ring[4], ring[5], across}, coms.tj1), 1);
  }
  auto byId = Select(0);
  for (const AcDbObjectId& id : ring) EXPECT_EQ(Int(byId[id], "n_TJMode"), 1);
  EXPECT_EQ(Int(byId[across], "n_TJMode"), -99);
}

TEST_F(AutoSelWallTest, ListingKeepsComponentIdsBesideTheirEntities)
{
  const AcDbObjectId a = CentreLine(coms.q1, 0, 0, 1000, 0);
  const AcDbObjectId none = CentreLine(-1, 0, 1000, 1000, 1000);
  const AcDbObjectId infill = InfillWall(coms.tcq1, 0, 500);
  AcDbObjectIdArray ids;
  std::vector<int> comIds;
  ASSERT_EQ(sel.GetAllGjIds(ids, comIds), 1);
  ASSERT_EQ(ids.size(), 3u);
  ASSERT_EQ(comIds.size(), 3u);
  EXPECT_EQ(comIds[ids[0] == a ? 0 : 1], coms.q1);
  EXPECT_EQ(comIds[ids[0] == none ? 0 : 1], -1);
  EXPECT_EQ(ids[2], infill);
  EXPECT_EQ(comIds[2], coms.tcq1);
  // The records: the wall with a component and the infill wall.
  auto byId = Select(0);
  EXPECT_EQ(records.size(), 2u);
  ASSERT_EQ(byId.count(infill), 1u);
  EXPECT_EQ(byId[infill]->GetComId(), coms.tcq1);

  // CmdCore makes the selection by its name: every wall is listed once.
  AcDbObjectIdArray listed;
  std::vector<CPropVariants> bags;
  ASSERT_EQ(CDataTransportManager::Instance()->SelectAll(listed, bags), 1);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), a), 1);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), none), 0);
}

// An infill wall without a component is left out with the message; the
// infill walls after it are still listed.
TEST_F(AutoSelWallTest, AnInfillWallWithoutAComponentDoesNotEndTheListing)
{
  auto* bare = new QnAcDbTcq;
  bare->dWidth = 120;
  bare->addVertexAt(0, AcGePoint2d(0, 0), 0.0);
  bare->addVertexAt(1, AcGePoint2d(500, 0), 0.0);
  Append(bare);
  const AcDbObjectId infill = InfillWall(coms.tcq1, 1000, 1500);
  auto byId = Select(0);
  EXPECT_EQ(records.size(), 1u);
  EXPECT_EQ(byId.count(infill), 1u);
  EXPECT_NE(TakeOut().find("无法取得comid"), std::string::npos);
}

}  // namespace
