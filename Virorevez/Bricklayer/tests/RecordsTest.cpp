// The centre-line and association records: the written layout and its
// round trip through a saved and reopened drawing, old drawings' tag 11,
// the name-text colour, elevations that follow the component, pieces of a
// cut centre line, writers that answer a refused write, and 16-bit ids.
#include <map>

#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/QnFun.h"
#include "DrawingStore/CDataOP.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbText.h"
#include "RecordTags.h"
#include "WallFixture.h"

namespace {

using wallfix::Wall;
using wallfix::WallTest;

class RecordsTest : public WallTest {};

TEST_F(RecordsTest, RoundTripThroughSavedDrawing)
{
  Wall w = DrawWall(coms.q1, 0, 0, 6000, 0);
  CZxData image;
  ASSERT_EQ(image.GetDataFrom(w.zx), 1);
  image.SetStartDingBg(3000);
  image.SetEndDingBg(3600);
  image.SetDingBgFollow(0);
  image.SetWidth(240);
  image.SetUseOwnWidth(1);
  image.SetTjPianX(1);
  ASSERT_EQ(image.SetDataTo(w.zx), 1);
  EXPECT_EQ(recordtags::Tags(w.zx, "ZxOfWallOfGjModel"),
            (std::vector<int>{-1, 1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 12, 15}));

  SaveAndReopen({&w.zx, &w.bx1, &w.bx2, &w.bx3, &w.bx4, &w.text});
  CZxData back;
  ASSERT_EQ(back.GetDataFrom(w.zx), 1);
  int comId = 0, follow = 9;
  double v = 0, s = 0, e = 0;
  back.GetComId(comId);
  EXPECT_EQ(comId, coms.q1);
  AcDbObjectId id;
  EXPECT_EQ(back.GetBxId1(id), 1);
  EXPECT_EQ(id, w.bx1);
  back.GetBxId2(id);
  EXPECT_EQ(id, w.bx2);
  back.GetBxId3(id);
  EXPECT_EQ(id, w.bx3);
  back.GetBxId4(id);
  EXPECT_EQ(id, w.bx4);
  back.GetNameTextId(id);
  EXPECT_EQ(id, w.text);
  back.GetStartDingBg(v);
  EXPECT_EQ(v, 3000);
  back.GetEndDingBg(v);
  EXPECT_EQ(v, 3600);
  back.GetDingBgFollow(follow);
  EXPECT_EQ(follow, 0);
  back.GetWidth(v);
  EXPECT_EQ(v, 240);
  EXPECT_EQ(back.GetUseOwnWidth(), 1);
  EXPECT_EQ(back.GetTjPianX(), 1);
  EXPECT_EQ(back.IsDiBgFollow(), 1);
  back.GetDiBgValue(s, e);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(back.GetMarkFlag(), 0);
  std::string name;
  EXPECT_EQ(back.GetGjNameText(name), 1);
  EXPECT_EQ(name, "Q1");
  EXPECT_EQ(back.GetBxType(w.bx3), 3);
  AcDbObjectIdArray all;
  back.GetAllIds(all);
  EXPECT_EQ(all, (AcDbObjectIdArray{w.bx2, w.bx1, w.bx3, w.bx4, w.text}));
}

TEST_F(RecordsTest, WhatIsLeftOutOfTheRecord)
{
  // An edge line erased since the image was read drops out at the next write.
  Wall w = DrawWall(coms.q1, 0, 0, 6000, 0);
  CZxData image;
  image.GetDataFrom(w.zx);
  QnFun::ent::Erase(w.bx1);
  ASSERT_EQ(image.SetDataTo(w.zx), 1);
  EXPECT_EQ(recordtags::Tags(w.zx, "ZxOfWallOfGjModel"),
            (std::vector<int>{-1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 12, 15}));

  // Component -1 writes no tag -1 and reads back -1.
  const AcDbObjectId bare = Line(0, 1000, 100, 1000);
  CZxData none;
  ASSERT_EQ(none.SetDataTo(bare), 1);
  EXPECT_EQ(recordtags::Tags(bare, "ZxOfWallOfGjModel").front(), 5);
  CZxData readNone;
  readNone.SetComId(77);
  readNone.GetDataFrom(bare);
  int comId = 0;
  readNone.GetComId(comId);
  EXPECT_EQ(comId, 77);  // an absent item keeps the image's value

  // A line without a record reads as a fresh image, and GetDataFrom says 1.
  const AcDbObjectId plain = Line(0, 2000, 100, 2000);
  CZxData fresh;
  EXPECT_EQ(fresh.GetDataFrom(plain), 1);
  fresh.GetComId(comId);
  EXPECT_EQ(comId, -1);
  EXPECT_EQ(fresh.IsDiBgFollow(), 1);
  EXPECT_EQ(fresh.IsDingBgFollow(), 1);
  EXPECT_EQ(fresh.GetDataFrom(AcDbObjectId::kNull), 0);
}

TEST_F(RecordsTest, LegacySingleBottomIsReadAndRewritten)
{
  const AcDbObjectId zx = Line(0, 0, 1000, 0);
  {
    QNData_Im::CDataOP rec("ZxOfWallOfGjModel", db.get());
    rec.SetInt(-1, coms.q1);
    rec.SetDouble(11, 3000.0);
    rec.SetDouble(13, 0.0);
    rec.SetDouble(14, 0.0);
    rec.SetInt(12, 0);
    ASSERT_EQ(rec.SetDataToObj(zx), 0);
  }
  CZxData image;
  image.GetDataFrom(zx);
  double s = 0, e = 0;
  image.GetDiBgValue(s, e);
  EXPECT_EQ(s, 3000.0);
  EXPECT_EQ(e, 3000.0);
  ASSERT_EQ(image.SetDataTo(zx), 1);
  const std::map<int, double> reals = recordtags::Reals(zx, "ZxOfWallOfGjModel");
  EXPECT_EQ(reals.count(11), 0u);
  EXPECT_EQ(reals.at(13), 3000.0);
  EXPECT_EQ(reals.at(14), 3000.0);
}

TEST_F(RecordsTest, NameTextColourMarksOwnElevations)
{
  struct Case {
    const char* what;
    int dibgFollow, dingbgFollow, mark;
    int colour;
  };
  // The name text starts in colour 3; a plain text is no custom component
  // entity, so the colour-by-component step leaves it as it is.
  const Case cases[] = {{"both follow", 1, 1, 0, 3},
                        {"own bottom", 0, 1, 0, 160},
                        {"own top", 1, 0, 0, 160},
                        {"marked", 1, 1, 1, 160}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Wall w = DrawWall(coms.q1, 0, 0, 6000, 0);
    QnFun::ent::ChangeEntColor(w.text, 3);
    CZxData image;
    image.GetDataFrom(w.zx);
    image.SetDiBgFollow(c.dibgFollow);
    image.SetDingBgFollow(c.dingbgFollow);
    image.SetMarkFlag(c.mark);
    ASSERT_EQ(image.SetDataTo(w.zx), 1);
    AcDbObjectPointer<AcDbText> text(w.text, AcDb::kForRead);
    EXPECT_EQ(text->colorIndex(), c.colour);
  }
}

TEST_F(RecordsTest, ElevationsFollowingTheComponent)
{
  struct Case {
    const char* what;
    int comId;
    int result;
    double bottom, top;
  };
  const Case cases[] = {{"wall: dibg, dingbg", coms.q1, 1, 0, 3000},
                        {"strip footing: jdbg, dingbg", coms.tj1, 1, -1500, -300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId zx = CentreLine(c.comId, 0, 0, 1000, 0);
    double s = 1, e = 1, ts = 1, te = 1;
    int follow = 0;
    EXPECT_EQ(CZxData::GetDiBg(zx, s, e, follow), c.result);
    EXPECT_EQ(follow, 1);
    EXPECT_EQ(s, c.bottom);
    EXPECT_EQ(e, c.bottom);
    EXPECT_EQ(WallFun::GetDingBg(zx, ts, te, follow), 1);
    EXPECT_EQ(ts, c.top);
    EXPECT_EQ(te, c.top);
    double b1, b2, t1, t2;
    EXPECT_EQ(GetWallBg(zx, b1, b2, t1, t2), 1);
  }
  // 306 is no wall type: its bottom cannot be told.
  const AcDbObjectId tcq = CentreLine(coms.tcq1, 0, 0, 1000, 0);
  double s = 0, e = 0;
  int follow = 0;
  TakeOut();
  EXPECT_EQ(CZxData::GetDiBg(tcq, s, e, follow), 0);
  EXPECT_NE(TakeOut().find("CZxData::GetDiBg 未知类型!"), std::string::npos);
  // Own elevations come back as set, the name text turns 160.
  Wall w = DrawWall(coms.q1, 0, 500, 1000, 500);
  ASSERT_EQ(WallFun::SetDingBg(w.zx, 2800, 2900), 1);
  ASSERT_EQ(CZxData::SetDiBg(w.zx, -100, -200), 1);
  double ts = 0, te = 0;
  EXPECT_EQ(WallFun::GetDingBg(w.zx, ts, te, follow), 1);
  EXPECT_EQ(follow, 0);
  EXPECT_EQ(te, 2900);
  EXPECT_EQ(CZxData::GetDiBg(w.zx, s, e, follow), 1);
  EXPECT_EQ(follow, 0);
  EXPECT_EQ(e, -200);
  AcDbObjectPointer<AcDbText> text(w.text, AcDb::kForRead);
  EXPECT_EQ(text->colorIndex(), 160);
}

TEST_F(RecordsTest, PiecesTakeTheElevationsMappedByLength)
{
  const AcDbObjectId source = CentreLine(coms.q1, 0, 0, 10, 0);
  ASSERT_EQ(WallFun::SetDingBg(source, 3000, 3600), 1);
  const AcDbObjectId p1 = Line(0, 0, 5, 0), p2 = Line(5, 0, 10, 0);
  CZxData image;
  ASSERT_EQ(image.CopyDataFrom(source), 1);
  ASSERT_EQ(image.PasteBgTo({p1, p2}), 1);
  // 600 rise over 10: 300 at the cut (5, 0).
  const auto r1 = recordtags::Reals(p1, "ZxOfWallOfGjModel"), r2 = recordtags::Reals(p2, "ZxOfWallOfGjModel");
  EXPECT_NEAR(r1.at(5), 3000, 1e-9);
  EXPECT_NEAR(r1.at(6), 3300, 1e-9);
  EXPECT_NEAR(r2.at(5), 3300, 1e-9);
  EXPECT_NEAR(r2.at(6), 3600, 1e-9);
  // The bottoms follow the component: 13 = 14 = 0.0, tag 12 stays 1.
  EXPECT_EQ(r1.at(13), 0.0);
  EXPECT_EQ(r1.at(14), 0.0);
  EXPECT_EQ(recordtags::Ints(p1, "ZxOfWallOfGjModel").at(12), 1);
  EXPECT_EQ(recordtags::Ints(p2, "ZxOfWallOfGjModel").at(-1), coms.q1);
  // A piece's record stores its tags as a centre line's does: the top, then
  // the bottom after it.
  EXPECT_EQ(recordtags::Tags(p1, "ZxOfWallOfGjModel"), (std::vector<int>{-1, 5, 6, 7, 13, 14, 12, 15}));
  EXPECT_EQ(image.PasteBgTo({}), 0);
}

// A write the drawing refuses (the entity is open for write elsewhere) is
// answered 0 by every writer.
TEST_F(RecordsTest, WritersAnswerARefusedWrite)
{
  Wall w = DrawWall(coms.q1, 0, 0, 6000, 0);
  const AcDbObjectId piece = Line(0, 0, 3000, 0), other = Line(3000, 0, 6000, 0);
  CZxData image;
  image.GetDataFrom(w.zx);
  image.SetDingBgFollow(0);
  image.SetEndDingBg(3600);
  CZxData copy;
  copy.CopyDataFrom(w.zx);
  copy.SetDingBgFollow(0);
  {
    AcDbObjectPointer<AcDbLine> held(w.zx, AcDb::kForWrite);
    ASSERT_TRUE(held);
    EXPECT_EQ(image.SetDataTo(w.zx), 0);
    EXPECT_EQ(CZxData::SetOwnWidth(w.zx, 300), 0);
    EXPECT_EQ(CZxData::SetDiBg(w.zx, 10, 10), 0);
    EXPECT_EQ(WallFun::SetDingBg(w.zx, 10, 10), 0);
    EXPECT_EQ(CZxData::SetComIdTo(w.zx, coms.q2), 0);
    AcDbObjectPointer<AcDbLine> heldPiece(piece, AcDb::kForWrite);
    // The refused piece makes the answer 0; the other piece is written.
    EXPECT_EQ(copy.PasteBgTo({piece, other}), 0);
  }
  EXPECT_EQ(recordtags::Ints(other, "ZxOfWallOfGjModel").at(-1), coms.q1);
  EXPECT_TRUE(recordtags::Tags(piece, "ZxOfWallOfGjModel").empty());
}

TEST_F(RecordsTest, ComponentIdsAreSixteenBit)
{
  const AcDbObjectId zx = CentreLine(coms.q1, 0, 0, 1000, 0);
  CZxData image;
  image.GetDataFrom(zx);
  image.SetComId(40000);
  TakeOut();
  EXPECT_EQ(image.SetDataTo(zx), 0);
  EXPECT_NE(TakeOut().find("40000"), std::string::npos);
  EXPECT_EQ(CZxData::SetComIdTo(zx, 40000), 0);
  EXPECT_EQ(CZxData::SetComIdTo(zx, -40000), 0);
  // The record still holds the old id.
  EXPECT_EQ(recordtags::Ints(zx, "ZxOfWallOfGjModel").at(-1), coms.q1);
  EXPECT_EQ(CZxData::SetComIdTo(zx, 32767), 1);
  EXPECT_EQ(recordtags::Ints(zx, "ZxOfWallOfGjModel").at(-1), 32767);
}

TEST_F(RecordsTest, AssociationRecords)
{
  const AcDbObjectId zx = CentreLine(coms.q1, 0, 0, 1000, 0);
  const AcDbObjectId bx = Line(0, 120, 1000, 120);
  CBxData data;
  data.SetOwnerId(zx);
  data.m_nWbx = 1;
  ASSERT_EQ(data.SetDataTo(bx), 1);
  EXPECT_EQ(recordtags::Tags(bx, "AssOfWallOfGjModel"), (std::vector<int>{0, 1}));
  // A flag written without an owner keeps the stored owner.
  CBxData flagOnly;
  flagOnly.m_nWbx = 0;
  ASSERT_EQ(flagOnly.SetDataTo(bx), 1);
  CBxData back;
  ASSERT_EQ(back.GetDataFrom(bx), 1);
  AcDbObjectId owner;
  EXPECT_EQ(back.GetOwnerId(owner), 1);
  EXPECT_EQ(owner, zx);
  EXPECT_EQ(back.m_nWbx, 0);
  EXPECT_EQ(back.GetDataFrom(AcDbObjectId::kNull), 0);
}

}  // namespace

namespace {

using wallfix::WallTest;

class RecordsFaultTest : public WallTest {};

// A null id is no line of the wall: it names no slot, even where slots are
// empty, and deleting it erases nothing and answers 0.
TEST_F(RecordsFaultTest, NullIdHoldsNoSlot)
{
  CZxData image;
  EXPECT_EQ(image.GetBxType(AcDbObjectId::kNull), 0);
  EXPECT_EQ(image.DeleteBx(AcDbObjectId::kNull), 0);
  const AcDbObjectId bx = Line(0, 120, 1000, 120);
  image.SetBxId3(bx);
  EXPECT_EQ(image.GetBxType(bx), 3);
  EXPECT_EQ(image.GetBxType(AcDbObjectId::kNull), 0);
}

// Own elevations can only be mapped onto pieces from the copied curve: an
// image that holds none writes nothing and answers 0, rather than giving
// the pieces own elevations of 0.0.
TEST_F(RecordsFaultTest, OwnElevationsWithoutCurveCopyWriteNothing)
{
  const AcDbObjectId piece = Line(0, 0, 5, 0);
  CZxData image;
  image.SetComId(coms.q1);
  image.SetDingBgFollow(0);
  image.SetStartDingBg(3000);
  image.SetEndDingBg(3600);
  EXPECT_EQ(image.PasteBgTo({piece}), 0);
  EXPECT_TRUE(recordtags::Tags(piece, "ZxOfWallOfGjModel").empty());
}

}  // namespace
