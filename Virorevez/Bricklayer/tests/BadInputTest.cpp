// Null, erased and foreign ids and entities that are no curves: each
// operation answers its failure and the drawing keeps what it had.
#include <functional>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/GjWallBase.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "RecordTags.h"
#include "WallFixture.h"

namespace {

using wallfix::Wall;
using wallfix::WallTest;

class BadInputTest : public WallTest {};

TEST_F(BadInputTest, UnusableIdsChangeNothing)
{
  Wall w = DrawWall(coms.q1, 0, 0, 6000, 0);
  const AcDbObjectId erased = CentreLine(coms.q1, 0, 1000, 6000, 1000);
  const std::vector<int> erasedTags = recordtags::Tags(erased, "ZxOfWallOfGjModel");
  QnFun::ent::Erase(erased);
  const AcDbObjectId text = Text(0, 2000, "T");
  // An entity of another drawing that is not the working one.
  AcDbDatabase other;
  AcDbObjectId foreign;
  {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, other.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    ms->appendAcDbEntity(foreign, line);
    line->close();
    ms->close();
  }
  const std::vector<int> wallTags = recordtags::Tags(w.zx, "ZxOfWallOfGjModel");

  double s = 0, e = 0, d = 0;
  int follow = 0, kind = 0;
  std::string textOut = "untouched";
  AcDbObjectIdArray ids;
  using Op = std::function<int(const AcDbObjectId&)>;
  struct Case {
    const char* what;
    Op op;
  };
  const Case cases[] = {
      {"SetDataTo", [](const AcDbObjectId& id) { return CZxData().SetDataTo(id); }},
      {"PasteDataTo", [](const AcDbObjectId& id) { return CZxData().PasteDataTo(id); }},
      {"SetComIdTo", [&](const AcDbObjectId& id) { return CZxData::SetComIdTo(id, coms.q2); }},
      {"SetDiBg", [](const AcDbObjectId& id) { return CZxData::SetDiBg(id, 1, 1); }},
      {"SetOwnWidth", [](const AcDbObjectId& id) { return CZxData::SetOwnWidth(id, 1); }},
      {"SetDingBg", [](const AcDbObjectId& id) { return WallFun::SetDingBg(id, 1, 1); }},
      {"GetDiBg", [&](const AcDbObjectId& id) { return CZxData::GetDiBg(id, s, e, follow); }},
      {"GetDingBg", [&](const AcDbObjectId& id) { return WallFun::GetDingBg(id, s, e, follow); }},
      {"ReadFromEnt", [](const AcDbObjectId& id) { return CWallData().ReadFromEnt(id); }},
      {"GetWallKind", [&](const AcDbObjectId& id) { return WallFun::GetWallKind(id, kind); }},
      {"IsKindOfWall", [](const AcDbObjectId& id) { return WallFun::IsKindOfWall(id, 0); }},
      {"GetSizeText", [&](const AcDbObjectId& id) { return WallFun::GetSizeText(id, textOut); }},
      {"GetWallsOnTj", [&](const AcDbObjectId& id) { return WallFun::GetWallsOnTj(id, ids); }},
      {"SetTcqDibg", [](const AcDbObjectId& id) { return SetTcqDibg(id, 1); }},
      {"InitZxArrByComId", [&](const AcDbObjectId& id) { return WallFun::InitZxArrByComId(coms.q1, {id}); }},
      {"SetWallAppearance", [&](const AcDbObjectId& id) { return WallFun::SetWallAppearance(id, coms.q1); }},
  };
  for (const Case& c : cases) {
    for (const AcDbObjectId& id : {AcDbObjectId::kNull, erased}) {
      SCOPED_TRACE(std::string(c.what) + (id.isNull() ? " null" : " erased"));
      EXPECT_EQ(c.op(id), 0);
    }
  }
  EXPECT_EQ(textOut, "untouched");
  EXPECT_EQ(recordtags::Tags(w.zx, "ZxOfWallOfGjModel"), wallTags);
  EXPECT_EQ(recordtags::Tags(erased, "ZxOfWallOfGjModel"), erasedTags);

  // A text is no curve: no record makes it a wall, it cannot be converted.
  EXPECT_EQ(WallFun::IsWallEnt(text), 0);
  AcDbObjectIdArray pieces;
  int isNew = 0;
  TakeOut();
  EXPECT_EQ(BricklayerPubFun::ChangeCurveToLineArc(text, pieces, isNew), 0);
  EXPECT_NE(TakeOut().find("发现不支持的实体!"), std::string::npos);
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  EXPECT_EQ(WallFun::GetWallBoundary(text, points, bulges), 0);
  EXPECT_TRUE(points.empty());

  // A foreign entity's record is bound to its own drawing.
  CZxData image;
  image.SetComId(coms.q1);
  image.SetBxId1(w.bx1);  // of the working drawing: no handle is stored there
  ASSERT_EQ(image.SetDataTo(foreign), 1);
  CZxData back;
  back.GetDataFrom(foreign);
  int comId = 0;
  back.GetComId(comId);
  EXPECT_EQ(comId, coms.q1);
  BricklayerPubCls::CGjWall accessor;
  EXPECT_EQ(accessor.SetId(AcDbObjectId::kNull), 0);
  std::vector<std::string> names;
  std::vector<double> values;
  EXPECT_EQ(accessor.SetValueForGdtz(names, values, 0), 0);
  (void)d;
}

}  // namespace
