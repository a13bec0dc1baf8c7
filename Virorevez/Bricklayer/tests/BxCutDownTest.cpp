// The registry of edge lines adjusted during a drawing pass, and the
// repair of an edge line cut down to nothing.
#include "Bricklayer/BxCutDown.h"
#include "Bricklayer/ZxInfo.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "WallFixture.h"

namespace {

using namespace BricklayerPubCls;
using wallfix::WallTest;

class BxCutDownTest : public WallTest {};

TEST_F(BxCutDownTest, Registry)
{
  CBxHasBeCutDown* reg = CBxHasBeCutDown::Instance();
  ASSERT_NE(reg, nullptr);
  const AcDbObjectId bx = Line(0, 120, 1000, 120), other = Line(0, -120, 1000, -120);
  ASSERT_TRUE(reg->CopyBxInfo(bx));
  // Adjusted afterwards and registered again: the first copy stays.
  ASSERT_EQ(QnFun::ent::ModLine(bx, AcGePoint3d(1000, 120, 0), AcGePoint3d(800, 120, 0)), 1);
  ASSERT_TRUE(reg->CopyBxInfo(bx));
  AcDbEntity* original = nullptr;
  ASSERT_TRUE(reg->GetBxOriGeoData(bx, original));
  AcGePoint3d s, e;
  ASSERT_EQ(QnFun::geo::GetEndPt(AcDbCurve::cast(original), s, e), 1);
  EXPECT_NEAR(e.x, 1000, 1e-9);

  AcGeVector3d dir(5, 5, 5);
  EXPECT_TRUE(reg->GetDirctOfFirstTz(bx, dir));
  EXPECT_TRUE(dir.isZeroLength());
  EXPECT_TRUE(reg->SetDirctForFirstTz(bx, AcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(reg->SetDirctForFirstTz(bx, AcGeVector3d(0, 1, 0)));
  ASSERT_TRUE(reg->GetDirctOfFirstTz(bx, dir));
  EXPECT_NEAR(dir.y, 1, 1e-12);
  EXPECT_FALSE(reg->IsBeCutDown(bx));
  EXPECT_TRUE(reg->SetBeCutDown(bx));
  EXPECT_TRUE(reg->IsBeCutDown(bx));
  EXPECT_TRUE(reg->AppendCutBx(bx, other));
  AcDbObjectIdArray ids;
  EXPECT_TRUE(reg->GetIdsOfCutBx(bx, ids));
  EXPECT_EQ(ids, (AcDbObjectIdArray{other}));
  EXPECT_FALSE(reg->GetZeroLenBx(ids));

  // Not registered: a message for the setters, silence for IsBeCutDown.
  TakeOut();
  EXPECT_FALSE(reg->IsBeCutDown(other));
  EXPECT_EQ(TakeOut(), "");
  EXPECT_FALSE(reg->SetBeCutDown(other));
  EXPECT_EQ(TakeOut(), "\n CBxHasBeCutDown::SetBeCutDown 失败!");
  EXPECT_FALSE(reg->GetIdsOfCutBx(other, ids));
  EXPECT_EQ(TakeOut(), "\n CBxHasBeCutDown::GetIdsOfCutBx 失败!");

  EXPECT_TRUE(reg->AppendLjxLink(other, bx));
  EXPECT_TRUE(reg->AppendLjxLink(other, other));
  EXPECT_TRUE(reg->GetLjxLinks(other, ids));
  EXPECT_EQ(ids, (AcDbObjectIdArray{bx, other}));
  EXPECT_FALSE(reg->GetLjxLinks(bx, ids));

  reg->ClearAll();
  EXPECT_FALSE(reg->IsBeCutDown(bx));
  EXPECT_FALSE(reg->GetLjxLinks(other, ids));
}

TEST_F(BxCutDownTest, ZeroLengthRepairRefusals)
{
  const AcDbObjectId gone = Line(0, 120, 0, 120);
  const AcDbObjectId a = Line(-1000, 120, 0, 120), b = Line(0, 120, 0, 1000), c = Line(0, 0, 5, 0);
  CBxHasBeCutDown* reg = CBxHasBeCutDown::Instance();
  ASSERT_TRUE(reg->CopyBxInfo(gone));
  AcDbObjectIdArray ids;
  ASSERT_TRUE(reg->GetZeroLenBx(ids));
  EXPECT_EQ(ids, (AcDbObjectIdArray{gone}));
  // Three cutting lines: no repair.
  CZeroBxRepair three;
  EXPECT_EQ(three.Init(gone, {a, b, c}), 0);
  // Two that do not meet as segments: the vanished line is hidden, nothing
  // else changes.
  const AcDbObjectId d = Line(-1000, 500, -900, 500);
  CZeroBxRepair apart;
  ASSERT_EQ(apart.Init(gone, {a, d}), 1);
  EXPECT_EQ(apart.Repair(), 0);
  AcGePoint3d s, e;
  ASSERT_EQ(QnFun::geo::GetEndPt(a, s, e), 1);
  EXPECT_NEAR(e.x, 0, 1e-9);
  AcDbObjectPointer<AcDbEntity> g(gone, AcDb::kForRead);
  EXPECT_EQ(g->visibility(), AcDb::kInvisible);
  g.close();
  // A cutting line without length is hidden and the repair given up.
  const AcDbObjectId dot = Line(3, 3, 3, 3);
  CZeroBxRepair shrunk;
  EXPECT_EQ(shrunk.Init(gone, {a, dot}), 0);
  AcDbObjectPointer<AcDbEntity> h(dot, AcDb::kForRead);
  EXPECT_EQ(h->visibility(), AcDb::kInvisible);
}

TEST_F(BxCutDownTest, AClosedDrawingDropsBothEntries)
{
  ASSERT_NE(CZxInfoCache::Instance(), nullptr);
  ASSERT_TRUE(CBxHasBeCutDown::Instance()->CopyBxInfo(Line(0, 0, 10, 0)));
  AcDbDatabase* first = db.get();
  {
    auto other = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(other.get());
    ASSERT_NE(CBxHasBeCutDown::Instance(), nullptr);
    CZxInfoCache::Instance();
    EXPECT_EQ(CBxHasBeCutDown::Purge(), 2);
    EXPECT_EQ(CZxInfoCache::Purge(), 2);
  }
  EXPECT_EQ(CBxHasBeCutDown::Purge(), 1);
  EXPECT_EQ(CZxInfoCache::Purge(), 1);
  acdbHostApplicationServices()->setWorkingDatabase(first);
}

}  // namespace
