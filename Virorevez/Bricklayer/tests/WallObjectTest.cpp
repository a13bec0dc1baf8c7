// The wall module's named object and the move of walls to the bottom of the
// draw order, the wall-entity collector and the free ends of link records.
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallObject.h"
#include "Bricklayer/ZxEdit.h"
#include "Host/DrawOrder.h"
#include "PartOps/SubCallBack.h"
#include "WallFixture.h"

namespace {

using wallfix::Wall;
using wallfix::WallTest;

class WallObjectTest : public WallTest {
 protected:
  AcDbObjectIdArray Order() const { return qndb::EntitiesInDrawOrder(db->modelSpaceId()); }
};

TEST_F(WallObjectTest, WallsGoToTheBottomWithoutTheirNameTexts)
{
  const Wall a = DrawWall(coms.q1, 0, 0, 1000, 0), b = DrawWall(coms.q1, 0, 1000, 1000, 1000);
  const AcDbObjectIdArray before = Order();
  ASSERT_EQ(WallFun::MoveWallToBottom({}), 1);
  EXPECT_EQ(Order(), before);

  // Through the named object, as other modules reach it.
  auto* wall = new WallFun::CWallSubT();
  ASSERT_EQ(SubCallBack::CHoldMapPtr::Regest(SubCallBack::CHoldMapPtr::WALL, wall), 1);
  SubCallBack::CQnObject* found = nullptr;
  ASSERT_EQ(SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::WALL, found), 1);
  auto* object = dynamic_cast<SubCallBack::CWallObject*>(found);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->PushWallBack({b.zx, AcDbObjectId::kNull}), 1);
  SubCallBack::CHoldMapPtr::UnRegest(SubCallBack::CHoldMapPtr::WALL);
  delete wall;

  // The lines in record order (right, left, end and start closing line),
  // then the centre line; the name text where it was.
  const AcDbObjectIdArray bottom{b.bx2, b.bx1, b.bx3, b.bx4, b.zx};
  const AcDbObjectIdArray order = Order();
  ASSERT_EQ(order.size(), before.size());
  EXPECT_EQ(AcDbObjectIdArray(order.begin(), order.begin() + 5), bottom);
  EXPECT_EQ(AcDbObjectIdArray(order.begin() + 5, order.end()),
            (AcDbObjectIdArray{a.zx, a.bx1, a.bx2, a.bx3, a.bx4, a.text, b.text}));
}

TEST_F(WallObjectTest, CollectorMasks)
{
  const Wall a = DrawWall(coms.q1, 0, 0, 1000, 0);
  DrawWall(coms.tj1, 0, 1000, 1000, 1000, 300);
  using F = WallFun::CWallEntFilter;
  const struct {
    int mask, result;
    AcDbObjectIdArray ids;
  } cases[] = {
      {F::kZx, 0, {}},
      {F::kWalls, 0, {}},
      {F::kWalls | F::kZx, 1, {a.zx}},
      {F::kWalls | F::kBx, 1, {a.bx1, a.bx2}},
      {F::kWalls | F::kCloseLine, 1, {a.bx3, a.bx4}},
      {F::kWalls | F::kNameText, 1, {a.text}},
      {F::kWalls | F::kZx | F::kBx | F::kCloseLine | F::kNameText, 1, {a.zx, a.bx1, a.bx2, a.bx3, a.bx4, a.text}},
  };
  for (const auto& c : cases) {
    F filter;
    filter.m_nMask = c.mask;
    AcDbObjectIdArray ids;
    EXPECT_EQ(filter.GetAllEnts(ids), c.result) << std::hex << c.mask;
    EXPECT_EQ(ids, c.ids) << std::hex << c.mask;
  }
  // Ids the caller's array held already are kept and count as no find.
  F walls;
  walls.m_nMask = F::kWalls | F::kZx;
  AcDbObjectIdArray held{a.text};
  ASSERT_EQ(walls.GetAllEnts(held), 1);
  EXPECT_EQ(held, (AcDbObjectIdArray{a.text, a.zx}));
  walls.m_nMask = F::kWalls;
  EXPECT_EQ(walls.GetAllEnts(held), 0);
  EXPECT_EQ(held.size(), 2u);
}

TEST_F(WallObjectTest, FreeEndsOfLinkRecords)
{
  const AcDbObjectId l1 = CentreLine(coms.q1, 0, 0, 10, 0), l2 = CentreLine(coms.q1, 10, 0, 10, 10);
  const AcDbObjectId l3 = CentreLine(coms.q1, 20, 0, 30, 0);
  BricklayerPubCls::CZxLinkMap empty;
  std::vector<std::pair<AcDbObjectId, AcGePoint3dArray>> ends;
  EXPECT_EQ(empty.CollectFreeEnds(ends), 0);
  BricklayerPubCls::CZxLinkMap map;
  AcDbObjectIdArray ids{l1, l2, l3};
  ASSERT_EQ(map.Init(ids), 1);
  ASSERT_EQ(map.Link(), 1);
  ASSERT_EQ(map.CollectFreeEnds(ends), 1);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0].first, l1);
  EXPECT_EQ(ends[0].second, (AcGePoint3dArray{{0, 0, 0}}));
  EXPECT_EQ(ends[1].second, (AcGePoint3dArray{{10, 10, 0}}));
  EXPECT_EQ(ends[2].second, (AcGePoint3dArray{{20, 0, 0}, {30, 0, 0}}));
  // A second walk replaces the first one's list, not adds to it.
  ASSERT_EQ(map.CollectFreeEnds(ends), 1);
  EXPECT_EQ(ends.size(), 3u);
  EXPECT_EQ(empty.CollectFreeEnds(ends), 0);
  EXPECT_TRUE(ends.empty());
}

}  // namespace
