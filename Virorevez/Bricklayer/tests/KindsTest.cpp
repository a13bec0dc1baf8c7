// Identification and kinds of wall entities, the accessor factory and the
// elevation accessors, curves made centre lines, and the size text.
#include <type_traits>

#include "AreaGeom/QnSizeShowCtrl.h"
#include "Bricklayer/GjWallBase.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "Host/AcDbEntity.h"
#include "ProjectDb/CSLComponentManager.h"
#include "RecordTags.h"
#include "WallFixture.h"

namespace {

// An accessor is deleted through its base.
static_assert(std::has_virtual_destructor_v<BricklayerPubCls::CGjWallBase>);

using wallfix::Wall;
using wallfix::WallTest;

class KindsTest : public WallTest {};

TEST_F(KindsTest, EntitiesOfAWall)
{
  Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  Wall t = DrawWall(coms.tj1, 0, 3000, 6000, 3000, 300);
  const AcDbObjectId plain = Line(0, -500, 100, -500);
  struct Case {
    const char* what;
    AcDbObjectId id;
    int wallEnt, zx, bx, wallKind, tjKind, kind;
  };
  const Case cases[] = {{"edge line", a.bx1, 1, 0, 1, 0, 0, -1},   {"name text", a.text, 1, 0, 1, 0, 0, -1},
                        {"wall centre line", a.zx, 1, 1, 0, 1, 0, 0}, {"footing centre line", t.zx, 1, 1, 0, 0, 1, 1},
                        {"plain line", plain, 0, 0, 0, 0, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WallFun::IsWallEnt(c.id), c.wallEnt);
    EXPECT_EQ(WallFun::IsZx(c.id), c.zx);
    EXPECT_EQ(WallFun::IsBx(c.id), c.bx);
    EXPECT_EQ(WallFun::IsKindOfWall(c.id, 0), c.wallKind);
    EXPECT_EQ(WallFun::IsKindOfWall(c.id, 1), c.tjKind);
    int kind = 9;
    EXPECT_EQ(WallFun::GetWallKind(c.id, kind), c.kind >= 0 ? 1 : 0);
    EXPECT_EQ(kind, c.kind);
    int comId = 0, type = 0;
    EXPECT_EQ(WallFun::GetComIdAndType(c.id, comId, type), 1);
  }
  AcDbObjectIdArray ids{a.bx1, a.bx2, a.zx, a.text, plain};
  EXPECT_EQ(WallFun::GetZxOfEnts(ids), 1);
  EXPECT_EQ(ids, (AcDbObjectIdArray{a.zx}));
  EXPECT_EQ(WallFun::IsSameWall(a.bx1, a.text), 1);
  EXPECT_EQ(WallFun::IsSameWall(a.bx1, t.bx1), 0);
  AcDbObjectId owner;
  EXPECT_EQ(WallFun::GetOwnerZx(a.bx3, owner), 1);
  EXPECT_EQ(owner, a.zx);
  EXPECT_EQ(WallFun::GetOwnerZx(plain, owner), 0);

  CBxData outer;
  outer.m_nWbx = 1;
  outer.SetDataTo(a.bx1);
  EXPECT_EQ(WallFun::IsWbx(a.bx1), 1);
  EXPECT_EQ(WallFun::IsWbx(a.bx2), 0);
  EXPECT_EQ(WallFun::IsWbx(a.zx), 0);
  EXPECT_EQ(WallFun::IsWbx(plain), 0);
}

TEST_F(KindsTest, FactoryAndTypes)
{
  EXPECT_EQ(WallFun::IsWallComType(306), 0);
  EXPECT_EQ(WallFun::IsWallComType(301), 1);
  EXPECT_EQ(WallFun::IsTjComType(502), 1);
  BricklayerPubCls::CGjWallBase* accessor = nullptr;
  ASSERT_EQ(WallFun::GetGjWallBaseByComtype(306, accessor), 1);
  std::string key;
  EXPECT_EQ(accessor->GetDbgParmName(key), 1);  // a wall accessor
  // The pointer was deleted: an unknown type must not hand it back.
  delete accessor;
  TakeOut();
  EXPECT_EQ(WallFun::GetGjWallBaseByComtype(310, accessor), 0);
  EXPECT_EQ(accessor, nullptr);
  EXPECT_NE(TakeOut().find("WallFun::GetGjWallBaseByComtype 发现未知类型!"), std::string::npos);
  ASSERT_EQ(WallFun::GetGjWallBaseByComId(coms.tj1, accessor), 1);
  EXPECT_EQ(accessor->GetDbgParmName(key), 0);  // a strip footing has no top
  EXPECT_EQ(accessor->GetDibgParmName(key), 1);
  EXPECT_EQ(key, "jdbg");
  delete accessor;
}

TEST_F(KindsTest, ElevationRowsAndTheirWriteBack)
{
  const AcDbObjectId wall = CentreLine(coms.q1, 0, 0, 6000, 0);
  const AcDbObjectId tj = CentreLine(coms.tj1, 0, 1000, 6000, 1000);
  BricklayerPubCls::CGjWall w;
  ASSERT_EQ(w.SetId(wall), 1);
  std::vector<std::string> names;
  std::vector<double> values;
  int follow = 0;
  ASSERT_EQ(w.GetValueForGdtz(names, values, follow), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"底标高(mm)", "顶标高(mm)"}));
  EXPECT_EQ(values, (std::vector<double>{0, 3000}));
  EXPECT_EQ(follow, 1);
  // Each value goes back to the elevation it was offered under.
  ASSERT_EQ(w.SetValueForGdtz(names, {-50, 2950}, 0), 1);
  ASSERT_EQ(w.GetValueForGdtz(names, values, follow), 1);
  EXPECT_EQ(values, (std::vector<double>{-50, 2950}));
  EXPECT_EQ(follow, 0);
  EXPECT_EQ(w.SetValueForGdtz(names, {1}, 0), 0);
  EXPECT_EQ(w.SetValueForGdtz({}, {}, 0), 0);
  EXPECT_EQ(w.SetValueForGdtz(names, values, 1), 0);  // following again is a placeholder

  BricklayerPubCls::CGjTiaoJi t;
  ASSERT_EQ(t.SetId(tj), 1);
  ASSERT_EQ(t.GetValueForGdtz(names, values, follow), 1);
  EXPECT_EQ(values, (std::vector<double>{-1500}));
  ASSERT_EQ(t.SetValueForGdtz(names, {-1600}, 0), 1);
  double s = 0, e = 0;
  CZxData::GetDiBg(tj, s, e, follow);
  EXPECT_EQ(s, -1600);

  // One own elevation gives follow flag 0.
  const AcDbObjectId own = CentreLine(coms.q1, 0, 2000, 6000, 2000);
  WallFun::SetDingBg(own, 3300, 3300);
  BricklayerPubCls::CGjWall o;
  o.SetId(own);
  o.GetValueForGdtz(names, values, follow);
  EXPECT_EQ(follow, 0);
  // Values handed back unchanged keep sloped own elevations at both ends.
  WallFun::SetDingBg(own, 3000, 3600);
  CZxData::SetDiBg(own, -100, 100);
  ASSERT_EQ(o.GetValueForGdtz(names, values, follow), 1);
  ASSERT_EQ(o.SetValueForGdtz(names, values, 0), 1);
  ASSERT_EQ(WallFun::GetDingBg(own, s, e, follow), 1);
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(3000.0, 3600.0));
  ASSERT_EQ(CZxData::GetDiBg(own, s, e, follow), 1);
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(-100.0, 100.0));

  // The tip text shows the wall's own top in place of the component's.
  WallFun::SetDingBg(wall, 3600, 3600);
  std::string tip;
  ASSERT_EQ(w.GetDisAttText(tip), 1);
  EXPECT_NE(tip.find("3600"), std::string::npos) << tip;

  BricklayerPubCls::CGjWall none;
  const AcDbObjectId plain = Line(0, 0, 1, 0);
  EXPECT_EQ(none.SetId(plain), 0);
  EXPECT_EQ(none.m_id, plain);
  EXPECT_EQ(none.m_nComId, -1);
}

// An accessor bound again to an entity without a centre-line record keeps
// nothing of the wall it was bound to before.
TEST_F(KindsTest, RebindingForgetsTheEarlierComponent)
{
  const AcDbObjectId wall = CentreLine(coms.q1, 0, 0, 6000, 0), plain = Line(0, 1000, 6000, 1000);
  BricklayerPubCls::CGjWall w;
  ASSERT_EQ(w.SetId(wall), 1);
  EXPECT_EQ(w.SetId(plain), 0);
  EXPECT_EQ(w.m_nComId, -1);
  std::string name;
  EXPECT_EQ(w.GetDibgShowName(name), 0);
}

TEST_F(KindsTest, CurvesBecomeCentreLines)
{
  Wall a = DrawWall(coms.q2, 0, 0, 6000, 0);
  const AcDbObjectId l = Line(0, 1000, 6000, 1000);
  ASSERT_EQ(WallFun::InitZxArr({a.zx, l}), 1);
  EXPECT_EQ(recordtags::Ints(a.zx, "ZxOfWallOfGjModel").at(-1), coms.q2);  // untouched
  EXPECT_EQ(recordtags::Ints(l, "ZxOfWallOfGjModel").at(-1), coms.q1);
  {
    AcDbObjectPointer<AcDbEntity> ent(l, AcDb::kForRead);
    EXPECT_EQ(ent->layer(), "QN_砖内墙");
    EXPECT_EQ(ent->colorIndex(), 256);
  }
  EXPECT_EQ(WallFun::InitZxArr({}), 0);

  const AcDbObjectId given = Line(0, 2000, 6000, 2000);
  ASSERT_EQ(WallFun::InitZxArrByComId(coms.tj1, {given}), 1);
  AcDbObjectPointer<AcDbEntity> ent(given, AcDb::kForRead);
  EXPECT_EQ(ent->layer(), "QN_砼条基");
  ent.close();

  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(-1), 1);
  TakeOut();
  EXPECT_EQ(WallFun::InitZxArr({Line(0, 3000, 1, 3000)}), 0);
  EXPECT_NE(TakeOut().find("设置当前comid失败!"), std::string::npos);
  EXPECT_EQ(WallFun::InitZxArr({a.zx}), 1);  // centre lines only: nothing to do
}

TEST_F(KindsTest, SizeTexts)
{
  Wall q = DrawWall(coms.q1, 0, 0, 6000, 0);
  ASSERT_EQ(WallFun::SetDingBg(q.zx, 3000, 3600), 1);
  std::string text = "untouched";
  ASSERT_EQ(WallFun::GetSizeText(q.bx1, text), 1);
  EXPECT_EQ(text, "240;0;3000~3600");
  // Tops 0.0005 apart, within the tolerance: one value.
  WallFun::SetDingBg(q.zx, 3000, 3000.0005);
  ASSERT_EQ(WallFun::GetSizeText(q.zx, text), 1);
  EXPECT_EQ(text, "240;0;3000");
  const AcDbObjectId tj = CentreLine(coms.tj1, 0, 1000, 6000, 1000);
  ASSERT_EQ(WallFun::GetSizeText(tj, text), 1);
  EXPECT_EQ(text, "-1500");
  CQnSizeShowCtrl::Instance()->SetShowSize(305, 0);
  text = "untouched";
  EXPECT_EQ(WallFun::GetSizeText(q.zx, text), 0);
  EXPECT_EQ(text, "untouched");
}

}  // namespace
