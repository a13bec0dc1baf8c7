// The small services: the distance sort, the current component's width,
// the curve selection's default prompt, ellipses split into arcs, and the
// layers of a wall's entities.
#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallRecords.h"
#include "Host/AcDbEllipse.h"
#include "Host/AcDbEntity.h"
#include "PartOps/QnConfig.h"
#include "ProjectDb/CSLComponentManager.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"
#include "WallFixture.h"

namespace {

using wallfix::Wall;
using wallfix::WallTest;

class UtilityTest : public WallTest {};

TEST_F(UtilityTest, SortAndWidths)
{
  // The ids must move with their distances: 1 belongs to b, 2 to c and 3 to a, so the sorted ids
  // are b, c, a.
  std::vector<double> d{3, 1, 2};
  const AcDbObjectId a = Line(0, 0, 1, 0), b = Line(0, 1, 1, 1), c = Line(0, 2, 1, 2);
  AcDbObjectIdArray ids{a, b, c};
  SortByDistance(d, ids);
  EXPECT_EQ(d, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(ids, (AcDbObjectIdArray{b, c, a}));

  // Starts at 7 so that the 240 below can only have been written by the call.
  double width = 7;
  EXPECT_EQ(BricklayerPubFun::GetCurWallWidth(width), 1);
  EXPECT_EQ(width, 240);
  // This wall component is given no width here; it has to be made current first, because
  // GetCurWallWidth takes no id.
  int bare = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(303, "NQ", 1, bare), 1);
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(bare), 1);
  // Empties the output collected so far, so the message found below comes from the next call.
  TakeOut();
  EXPECT_EQ(BricklayerPubFun::GetCurWallWidth(width), 0);
  EXPECT_EQ(width, 0);
  EXPECT_NE(TakeOut().find("不能取当前墙宽度"), std::string::npos);
  // Unlike GetCurWallWidth, which sets the width to 0 on failure, the lookup by id leaves the
  // caller's value as it was.
  width = 5;
  EXPECT_EQ(BricklayerPubFun::GetWallWidthOfComId(bare, width), 0);
  EXPECT_EQ(width, 5);
}

TEST_F(UtilityTest, PromptsAndEllipses)
{
  qnui::CommandLine::Instance().Clear();
  // A single empty input line ends the selection with nothing picked, hence the answer 0; the
  // empty prompt argument brings up the default text.
  qnui::ScriptInput::Instance().Push(std::vector<std::string>{""});
  AcDbObjectIdArray ids;
  EXPECT_EQ(BricklayerPubFun::SelLineArc(ids, "", 0), 0);
  EXPECT_NE(qnui::CommandLine::Instance().Text().find("请选择直线或者弧线.."), std::string::npos);

  const AcDbObjectId ellipse = Append(new AcDbEllipse({0, 0, 0}, {0, 0, 1}, {1000, 0, 0}, 0.5));
  AcDbObjectIdArray pieces;
  int isNew = 0;
  ASSERT_EQ(BricklayerPubFun::ChangeCurveToLineArc(ellipse, pieces, isNew), 1);
  EXPECT_EQ(pieces.size(), 10u);  // the default division
  EXPECT_EQ(isNew, 1);
  // 3 is one below the minimum of 4 arcs, so the same ellipse, converted a moment ago, is now
  // refused.
  QnConfig::Instance()->SetValueI(QnConfig::KN_Wall, QnConfig::VN_nDivisionNumForEllipseForWall, 3);
  qnui::CommandLine::Instance().Clear();
  EXPECT_EQ(BricklayerPubFun::ChangeCurveToLineArc(ellipse, pieces, isNew), 0);
  EXPECT_NE(qnui::CommandLine::Instance().Text().find("椭圆拟合成arc至少需要使用4段!\n当前设置为<<3>>"),
            std::string::npos);
}

TEST_F(UtilityTest, LinesAndTextTakeTheComponentsLayers)
{
  Wall w = DrawWall(coms.q2, 0, 0, 6000, 0, 185);
  // The layer change works on this image, so the ids of the lines and text must be read from the
  // record first.
  CZxData zx;
  zx.GetDataFrom(w.zx);
  ASSERT_EQ(zx.ChangeLayerByComId(), 1);
  auto layer = [](const AcDbObjectId& id) {
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
    return e->layer();
  };
  for (const AcDbObjectId& id : {w.bx1, w.bx2, w.bx3, w.bx4}) EXPECT_EQ(layer(id), "QN_砼外墙边线");
  EXPECT_EQ(layer(w.text), "QN_砼外墙");
  // Deleting a line by its id clears its slot only.
  ASSERT_EQ(zx.DeleteBx(w.bx3), 1);
  AcDbObjectId id;
  EXPECT_EQ(zx.GetBxId3(id), 0);
  EXPECT_EQ(zx.GetBxId1(id), 1);
  // The name text belongs to the wall but fills no edge line slot, so DeleteBx answers 0.
  EXPECT_EQ(zx.DeleteBx(w.text), 0);
}

}  // namespace
