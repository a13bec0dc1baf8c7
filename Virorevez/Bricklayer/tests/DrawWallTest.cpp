// The wall drawing engine on given centre lines: edge lines, corners and
// pieces, closing lines and name texts, breaks of linked walls, erase,
// stretch and move, the outer-flag memory and the settings that switch
// steps off. Each check reads the drawing saved and reopened.
#include <cmath>

#include "Bricklayer/BxCutDown.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnLayer.h"
#include "Host/AcCmColor.h"
#include "DrawingStore/CDataOP.h"
#include <algorithm>

#include "Host/AcDbArc.h"
#include "Host/DrawOrder.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbText.h"
#include "PartOps/CGjRelate.h"
#include "PartOps/QnConfig.h"
#include "ProjectDb/ProjectDb.h"
#include "WallFixture.h"

namespace {

using wallfix::WallTest;

constexpr double kPi = 3.14159265358979323846;

struct Seg {
  double x0, y0, x1, y1;
};

class DrawWallTest : public WallTest {
 protected:
  void TearDown() override
  {
    QnConfig::Instance()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bInitZx, true);
    WallTest::TearDown();
  }
  static void SetWall(const std::string& key, bool on) { QnConfig::Instance()->SetValueB(QnConfig::KN_Wall, key, on); }

  AcDbObjectId Draw(int comId, double x0, double y0, double x1, double y1)
  {
    const AcDbObjectId id = Line(x0, y0, x1, y1);
    CDrawWall engine;
    EXPECT_EQ(engine.DrawBySet({id}, comId), 1);
    return id;
  }
  AcDbObjectIdArray DrawAll(int comId, const std::vector<Seg>& segs)
  {
    AcDbObjectIdArray ids;
    for (const Seg& s : segs) ids.push_back(Line(s.x0, s.y0, s.x1, s.y1));
    CDrawWall engine;
    EXPECT_EQ(engine.DrawBySet(ids, comId), 1);
    return ids;
  }
  // The line's ends, in either order.
  static void ExpectLine(const AcDbObjectId& id, double x0, double y0, double x1, double y1, const char* what)
  {
    AcGePoint3d s, e;
    ASSERT_EQ(QnFun::geo::GetEndPt(id, s, e), 1) << what;
    const AcGePoint3d a(x0, y0, 0), b(x1, y1, 0);
    const bool same = (s.distanceTo(a) < 1e-6 && e.distanceTo(b) < 1e-6) || (s.distanceTo(b) < 1e-6 && e.distanceTo(a) < 1e-6);
    EXPECT_TRUE(same) << what << ": (" << s.x << "," << s.y << ")-(" << e.x << "," << e.y << ")";
  }
  static bool HasEnd(const AcDbObjectId& id, double x, double y)
  {
    AcGePoint3d s, e;
    if (!QnFun::geo::GetEndPt(id, s, e)) return false;
    return s.distanceTo({x, y, 0}) < 1e-6 || e.distanceTo({x, y, 0}) < 1e-6;
  }
  std::vector<AcDbObjectId> LiveCentreLines()
  {
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (const AcDbObjectId& id : ms->entityIds())
      if (!id.isErased() && WallFun::IsZx(id)) out.push_back(id);
    ms->close();
    return out;
  }
};

TEST_F(DrawWallTest, AFreeWallGetsEdgeAndClosingLinesAndItsNameAboveOrLeftWhicheverWayDrawn)
{
  const struct {
    Seg seg;
    double tx, ty, angle;
  } cases[] = {
      {{0, 0, 6000, 0}, 3000, 370, 0},
      {{6000, 0, 0, 0}, 3000, 370, 0},
      {{0, 0, 0, 6000}, -370, 3000, kPi / 2},
      {{0, 6000, 0, 0}, -370, 3000, kPi / 2},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    auto c = cases[i];
    // Each wall stands apart from the others.
    const double shift = 20000.0 * static_cast<double>(i);
    c.seg.x0 += shift, c.seg.x1 += shift, c.tx += shift;
    AcDbObjectId zx = Draw(coms.q1, c.seg.x0, c.seg.y0, c.seg.x1, c.seg.y1);
    SaveAndReopen({&zx});
    const double dx = c.seg.x1 - c.seg.x0, dy = c.seg.y1 - c.seg.y0, len = std::hypot(dx, dy);
    const double nx = -dy / len * 120, ny = dx / len * 120;
    ExpectLine(Slot(zx, 1), c.seg.x0 + nx, c.seg.y0 + ny, c.seg.x1 + nx, c.seg.y1 + ny, "type 1");
    ExpectLine(Slot(zx, 2), c.seg.x0 - nx, c.seg.y0 - ny, c.seg.x1 - nx, c.seg.y1 - ny, "type 2");
    ExpectLine(Slot(zx, 4), c.seg.x0 + nx, c.seg.y0 + ny, c.seg.x0 - nx, c.seg.y0 - ny, "type 4");
    ExpectLine(Slot(zx, 3), c.seg.x1 + nx, c.seg.y1 + ny, c.seg.x1 - nx, c.seg.y1 - ny, "type 3");
    AcDbObjectPointer<AcDbText> text(Slot(zx, 5), AcDb::kForRead);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textString(), "Q1(240;0;3000)");
    EXPECT_NEAR(text->position().x, c.tx, 1e-6);
    EXPECT_NEAR(text->position().y, c.ty, 1e-6);
    EXPECT_NEAR(text->height(), 150, 1e-9);
    EXPECT_NEAR(text->rotation(), c.angle, 1e-9);
    CAssData ass;
    AcDbObjectId owner;
    EXPECT_TRUE(ass.GetDataFrom(Slot(zx, 3)) && ass.GetOwnerId(owner) && owner == zx);
  }
}

TEST_F(DrawWallTest, AnLMeetsInTwoCornersAndARectangleIsClosedWithoutClosingLines)
{
  AcDbObjectIdArray l = DrawAll(coms.q1, {{0, 0, 6000, 0}, {6000, 0, 6000, 4000}});
  SaveAndReopen({&l[0], &l[1]});
  ExpectLine(Slot(l[0], 1), 0, 120, 5880, 120, "inner of the first");
  ExpectLine(Slot(l[0], 2), 0, -120, 6120, -120, "outer of the first");
  ExpectLine(Slot(l[1], 1), 5880, 120, 5880, 4000, "inner of the second");
  ExpectLine(Slot(l[1], 2), 6120, -120, 6120, 4000, "outer of the second");
  EXPECT_FALSE(Slot(l[0], 4).isNull());
  EXPECT_TRUE(Slot(l[0], 3).isNull());
  EXPECT_TRUE(Slot(l[1], 4).isNull());
  EXPECT_FALSE(Slot(l[1], 3).isNull());

  AcDbObjectIdArray r = DrawAll(coms.q1, {{0, 10000, 6000, 10000}, {6000, 10000, 6000, 14000},
                                          {6000, 14000, 0, 14000}, {0, 14000, 0, 10000}});
  SaveAndReopen({&r[0], &r[1], &r[2], &r[3]});
  const double outer[][2] = {{-120, 9880}, {6120, 9880}, {6120, 14120}, {-120, 14120}};
  const double inner[][2] = {{120, 10120}, {5880, 10120}, {5880, 13880}, {120, 13880}};
  for (int i = 0; i < 4; ++i) {
    const AcDbObjectId right = Slot(r[i], 2), left = Slot(r[i], 1);
    EXPECT_TRUE(HasEnd(right, outer[i][0], outer[i][1]) && HasEnd(right, outer[(i + 1) % 4][0], outer[(i + 1) % 4][1]))
        << "outer " << i;
    EXPECT_TRUE(HasEnd(left, inner[i][0], inner[i][1]) && HasEnd(left, inner[(i + 1) % 4][0], inner[(i + 1) % 4][1]))
        << "inner " << i;
    EXPECT_TRUE(Slot(r[i], 3).isNull() && Slot(r[i], 4).isNull()) << i;
  }
}

TEST_F(DrawWallTest, ANewWallEndingOnAnExistingOneBreaksItIntoTwoPieces)
{
  AcDbObjectId old = Draw(coms.q1, 0, 0, 6000, 0);
  CZxData::SetOwnBg(old, 1, 2800, 3200);
  const AcDbObjectId oldText = Slot(old, 5), oldUpper = Slot(old, 1);
  AcDbObjectId fresh = Draw(coms.q1, 3000, 0, 3000, 3000);
  SaveAndReopen({&fresh});
  std::vector<AcDbObjectId> zxs = LiveCentreLines();
  ASSERT_EQ(zxs.size(), 3u);
  EXPECT_TRUE(oldText.isNull() || !oldText.isValid() || oldText.isErased());
  (void)oldUpper;
  AcDbObjectId west, east;
  for (const AcDbObjectId& id : zxs) {
    if (id == fresh) continue;
    AcGePoint3d s, e;
    QnFun::geo::GetEndPt(id, s, e);
    (std::min(s.x, e.x) < 1 ? west : east) = id;
  }
  ASSERT_FALSE(west.isNull() || east.isNull());
  for (const AcDbObjectId& piece : {west, east}) {
    CZxData rec;
    int comId = -1;
    ASSERT_TRUE(rec.GetDataFrom(piece) && rec.GetComId(comId));
    EXPECT_EQ(comId, coms.q1);
    EXPECT_EQ(rec.IsDingBgFollow(), 0);
  }
  double a = 0, b = 0;
  CZxData rec;
  rec.GetDataFrom(west);
  rec.GetStartDingBg(a);
  rec.GetEndDingBg(b);
  EXPECT_NEAR(a + b, 2800 + 3000, 1e-6);  // the elevations mapped onto the piece
  ExpectLine(Slot(west, 1), 0, 120, 2880, 120, "upper west");
  ExpectLine(Slot(east, 1), 3120, 120, 6000, 120, "upper east");
  ExpectLine(Slot(west, 2), 0, -120, 3000, -120, "lower west");
  ExpectLine(Slot(east, 2), 3000, -120, 6000, -120, "lower east");
  EXPECT_TRUE(Slot(west, 3).isNull()) << "west piece";
  EXPECT_TRUE(Slot(east, 4).isNull()) << "east piece";
  ExpectLine(Slot(fresh, 1), 2880, 120, 2880, 3000, "new left");
  ExpectLine(Slot(fresh, 2), 3120, 120, 3120, 3000, "new right");
  AcGePoint3d s, e;
  QnFun::geo::GetEndPt(fresh, s, e);
  EXPECT_NEAR(e.y - s.y, 3000, 1e-6);
}

TEST_F(DrawWallTest, AWallAcrossAStripFootingBreaksNeither)
{
  AcDbObjectId tj = Draw(coms.tj1, 3000, -3000, 3000, 3000);
  AcDbObjectId q = Draw(coms.q1, 0, 0, 6000, 0);
  SaveAndReopen({&tj, &q});
  EXPECT_EQ(LiveCentreLines().size(), 2u);
  ExpectLine(Slot(q, 1), 0, 120, 6000, 120, "wall");
  ExpectLine(Slot(tj, 1), 2700, -3000, 2700, 3000, "footing");
}

TEST_F(DrawWallTest, WallsOfTwoWidthsEndToEndArePiecedInTheirClosingSlots)
{
  AcDbObjectId q1 = Draw(coms.q1, 0, 0, 3000, 0);
  AcDbObjectId q2 = Draw(coms.q2, 3000, 0, 6000, 0);
  SaveAndReopen({&q1, &q2});
  ExpectLine(Slot(q1, 1), 0, 120, 3000, 120, "Q1 upper");
  ExpectLine(Slot(q2, 2), 3000, -185, 6000, -185, "Q2 lower");
  ExpectLine(Slot(q1, 3), 3000, -120, 3000, -185, "Q1 piece");
  ExpectLine(Slot(q2, 4), 3000, 185, 3000, 120, "Q2 piece");
  EXPECT_FALSE(Slot(q1, 4).isNull());
  EXPECT_FALSE(Slot(q2, 3).isNull());
}

TEST_F(DrawWallTest, ALineMeetingAnArcLeavesNoLineThatNoRecordHolds)
{
  // The arc continues the line at (3000, 0) and turns down to (6000, -3000).
  const AcDbObjectId line = Line(0, 0, 3000, 0);
  const AcDbObjectId arc = Append(new AcDbArc(AcGePoint3d(3000, -3000, 0), 3000, 0, kPi / 2));
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({line, arc}, coms.q1), 1);
  }
  AcDbObjectId l = line, a = arc;
  SaveAndReopen({&l, &a});
  for (const AcDbObjectId& zx : {l, a}) {
    CZxData rec;
    ASSERT_EQ(rec.GetDataFrom(zx), 1);
  }
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray ents = ms->entityIds();
  ms->close();
  int lines = 0;
  for (const AcDbObjectId& id : ents) {
    if (id.isErased() || id == l || id == a) continue;
    ++lines;
    bool held = false;
    for (const AcDbObjectId& zx : {l, a})
      for (int type = 1; type <= 5; ++type) held = held || Slot(zx, type) == id;
    EXPECT_TRUE(held) << "an entity no record holds";
  }
  EXPECT_EQ(lines, 8);  // two edge lines, a closing line and a name text each
  EXPECT_TRUE(HasEnd(Slot(l, 1), 3000, 120) && HasEnd(Slot(l, 2), 3000, -120));
}

TEST_F(DrawWallTest, ErasingAWallRedrawsItsNeighboursAndTakesItsSideLinksAlong)
{
  AcDbObjectIdArray l = DrawAll(coms.q1, {{0, 0, 6000, 0}, {6000, 0, 6000, 4000}});
  const AcDbObjectId finish = Line(6200, 0, 6200, 4000), insulation = Line(5800, 0, 5800, 4000),
                     keep = Line(0, 500, 10, 500);
  CGjRelate rel("WallOfRelation");
  rel.SetObjId(1, finish);
  rel.SetObjId(2, insulation);
  rel.SetObjId(0, AcDbObjectId::kNull);
  ASSERT_EQ(rel.SetDataTo(l[1]), 1);
  const AcDbObjectId armText = Slot(l[1], 5);
  {
    CDrawWall engine;
    EXPECT_EQ(engine.RedrawAfterErase({l[1]}), 1);
  }
  SaveAndReopen({&l[0]});
  EXPECT_EQ(LiveCentreLines().size(), 1u);
  ExpectLine(Slot(l[0], 3), 6000, 120, 6000, -120, "new closing line");
  ExpectLine(Slot(l[0], 1), 0, 120, 6000, 120, "upper back to full length");
  EXPECT_EQ(LiveCentreLines().front(), l[0]);
  (void)armText;
  (void)keep;
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  int plain = 0;
  for (const AcDbObjectId& id : ms->entityIds())
    if (!id.isErased() && !WallFun::IsWallEnt(id)) ++plain;
  ms->close();
  EXPECT_EQ(plain, 1);  // the finish and the insulation went with their wall

  AcDbObjectId free = Draw(coms.q1, 0, 20000, 3000, 20000);
  CDrawWall engine;
  EXPECT_EQ(engine.RedrawAfterErase({free}), 1);
  EXPECT_TRUE(free.isErased());
}

TEST_F(DrawWallTest, TwoWallsLeavingAJunctionAlongOneDirectionBothGetTheirEdgeLines)
{
  // Drawn as given (no break, no merge), a shorter wall runs over a longer
  // one from their shared end, exactly or a hair off the same direction.
  SetWall(QnConfig::VN_bInitZx, false);
  for (const double dy : {0.0, 3e-9}) {
    TakeOut();
    AcDbObjectIdArray t = DrawAll(coms.q1, {{0, 0, 6000, 0}, {0, 0, 3000, dy}, {0, 0, 0, 4000}});
    EXPECT_EQ(TakeOut().find("封闭线"), std::string::npos) << dy;
    SaveAndReopen({&t[0], &t[1], &t[2]});
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(!Slot(t[i], 1).isNull() && !Slot(t[i], 2).isNull() && !Slot(t[i], 3).isNull())
          << "wall " << i << " at dy " << dy;
    // The corner towards the third wall is drawn on one of the two.
    EXPECT_TRUE(HasEnd(Slot(t[0], 2), -120, -120) || HasEnd(Slot(t[1], 2), -120, -120)) << dy;
  }
}

TEST_F(DrawWallTest, AnOuterEdgeLineKeepsItsFlagAcrossARedrawUnlessSavingIsOff)
{
  for (bool save : {true, false}) {
    SetWall(QnConfig::VN_bSaveWqwbxInfo, save);
    AcDbObjectIdArray l = DrawAll(coms.q1, {{0, 0, 6000, 0}, {6000, 0, 6000, 4000}});
    CBxData bx;
    ASSERT_EQ(bx.GetDataFrom(Slot(l[0], 2)), 1);
    bx.m_nWbx = 1;
    ASSERT_EQ(bx.SetDataTo(Slot(l[0], 2)), 1);
    {
      CDrawWall engine;
      EXPECT_EQ(engine.Redraw(l), 1);
    }
    SaveAndReopen({&l[0], &l[1]});
    EXPECT_EQ(WallFun::IsWbx(Slot(l[0], 2)), save ? 1 : 0) << save;
    EXPECT_EQ(WallFun::IsWbx(Slot(l[0], 1)), 0);
  }
}

TEST_F(DrawWallTest, SettingsSwitchStepsOff)
{
  // bInitZx off: the crossing input is drawn as given, unbroken.
  SetWall(QnConfig::VN_bInitZx, false);
  AcDbObjectIdArray x = DrawAll(coms.q1, {{0, 0, 6000, 0}, {3000, -3000, 3000, 3000}});
  SaveAndReopen({&x[0], &x[1]});
  EXPECT_EQ(LiveCentreLines().size(), 2u);
  ExpectLine(Slot(x[0], 1), 0, 120, 6000, 120, "unbroken");
  SetWall(QnConfig::VN_bInitZx, true);

  // bImmediately on: the walls lie under what was drawn before them.
  QnConfig::Instance()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bImmediately, true);
  const AcDbObjectId before = Line(0, 9000, 100, 9000);
  AcDbObjectId w = Draw(coms.q1, 0, 10000, 6000, 10000);
  QnConfig::Instance()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bImmediately, false);
  const AcDbObjectIdArray order = qndb::EntitiesInDrawOrder(db->modelSpaceId());
  const auto at = [&](const AcDbObjectId& id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
  EXPECT_LT(at(w), at(before));
  EXPECT_LT(at(Slot(w, 1)), at(before));

  // DrawForOutline wants one width per centre line.
  const AcDbObjectId a = Line(0, 20000, 1000, 20000), b = Line(1000, 20000, 1000, 21000),
                     c = Line(1000, 21000, 0, 21000);
  CDrawWall engine;
  AcDbObjectIdArray made;
  EXPECT_EQ(engine.DrawForOutline({a, b, c}, {100, 100}, made), 0);
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(Slot(a, 1).isNull());
}

TEST_F(DrawWallTest, AnEngineShowsTheHiddenLayersOfTheCurrentComponentsFamilyWhileItLives)
{
  const std::string wall = wallfix::LayerOf(302), footing = wallfix::LayerOf(501);
  for (const std::string& name : {wall, footing}) {
    ASSERT_EQ(QnLayer::CreateNewLayer(name, AcCmColor()), 1);
    ASSERT_EQ(QnLayer::HideLayer(name, 1), 1);
  }
  const struct {
    int comId;
    bool wallShown, footingShown;
  } cases[] = {{coms.q1, true, false}, {coms.tj1, false, true}};
  for (const auto& c : cases) {
    CSLComponentManager::Instance()->SetCurComID(c.comId);
    {
      CDrawWall engine;
      EXPECT_EQ(QnLayer::IsLayerHide(wall), c.wallShown ? 0 : 1) << c.comId;
      EXPECT_EQ(QnLayer::IsLayerHide(footing), c.footingShown ? 0 : 1) << c.comId;
    }
    EXPECT_EQ(QnLayer::IsLayerHide(wall), 1);
    EXPECT_EQ(QnLayer::IsLayerHide(footing), 1);
  }
}

TEST_F(DrawWallTest, EveryDrawingStepLeavesTheCutDownRegistryEmpty)
{
  BricklayerPubCls::CBxHasBeCutDown* reg = BricklayerPubCls::CBxHasBeCutDown::Instance();
  AcDbEntity* original = nullptr;
  const AcDbObjectId single = Draw(coms.q1, 0, 0, 6000, 0);
  EXPECT_FALSE(reg->GetBxOriGeoData(Slot(single, 1), original));
  AcDbObjectIdArray l = DrawAll(coms.q1, {{0, 5000, 6000, 5000}, {6000, 5000, 6000, 9000}});
  EXPECT_FALSE(reg->GetBxOriGeoData(Slot(l[0], 1), original));
  EXPECT_FALSE(reg->IsBeCutDown(Slot(l[1], 2)));
}

TEST_F(DrawWallTest, OutlineWallsAreDrawnWithoutNamesAndReportWhatWasDrawn)
{
  // The wall width reads the component's before the own one, so the
  // outline's centre lines are given their component's width here.
  const AcDbObjectId a = CentreLine(coms.q1, 0, 0, 1000, 0), b = CentreLine(coms.q1, 1000, 0, 1000, 1000);
  CDrawWall engine;
  AcDbObjectIdArray made;
  ASSERT_EQ(engine.DrawForOutline({a, b}, {240, 240}, made), 1) << TakeOut();
  EXPECT_TRUE(Slot(a, 5).isNull() && Slot(b, 5).isNull());  // no name texts
  ExpectLine(Slot(a, 1), 0, 120, 880, 120, "first");
  ExpectLine(Slot(b, 2), 1120, -120, 1120, 1000, "second");
  for (const AcDbObjectId& id : {Slot(a, 1), Slot(a, 2), Slot(b, 1), Slot(b, 2)}) {
    ASSERT_FALSE(id.isNull());
    EXPECT_NE(std::find(made.begin(), made.end(), id), made.end());
  }
}

TEST_F(DrawWallTest, BadInputGivesZeroAndZeroLengthCurvesAreErased)
{
  CDrawWall engine;
  EXPECT_EQ(engine.RedrawAfterErase({}), 0);
  EXPECT_EQ(engine.MoveWalls({}, AcGeVector3d(0, 1, 0)), 0);
  AcDbObjectIdArray none;
  EXPECT_EQ(engine.BreakZxAtPts(AcDbObjectId::kNull, {}, none, none), 0);
  const AcDbObjectId dot = Line(5, 5, 5, 5);
  EXPECT_EQ(engine.Redraw({dot}), 1);
  EXPECT_TRUE(dot.isErased());
  const AcDbObjectId gone = Line(0, 0, 100, 0);
  QnFun::ent::Erase(gone);
  EXPECT_EQ(engine.DrawBySet({gone}, coms.q1), 1);
  EXPECT_EQ(engine.UpdateByGjFlex(gone, AcGePoint2d(0, 0), 0, 1), 0);
}

TEST_F(DrawWallTest, SplitZxByLinkJoinsEndsCloserThanOneHundredth)
{
  const AcDbObjectId a = Line(0, 0, 1000, 0), b = Line(1000.009, 0, 2000, 0), c = Line(2000.0101, 0, 3000, 0),
                     d = Line(5000, 0, 6000, 0);
  std::vector<AcDbObjectIdArray> groups;
  ASSERT_EQ(SplitZxByLink({a, b, c, d}, groups), 1);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0], (AcDbObjectIdArray{a, b}));
  EXPECT_EQ(groups[1], (AcDbObjectIdArray{c}));
  EXPECT_EQ(groups[2], (AcDbObjectIdArray{d}));
  ASSERT_EQ(SplitZxByLink({AcDbObjectId::kNull}, groups), 1);
  EXPECT_EQ(groups.size(), 1u);
}

// Ends that meet across the border of the 1 mm cells the lines are filed
// in (also below 0, at a corner of four cells and far out) are found as
// ends in the same cell are.
TEST_F(DrawWallTest, SplitZxByLinkJoinsEndsAcrossFilingCells)
{
  const struct {
    const char* name;
    double x, y, dx, dy;  // a's end, and b's start less it
    bool joined;
  } cases[] = {
      {"across x = 1000", 999.996, 0, 0.008, 0, true},
      {"across x = 0", -0.004, 5, 0.008, 0, true},
      {"across y = -1", 50, -1.003, 0, 0.006, true},
      {"across a corner of four cells", -0.003, -0.003, 0.005, 0.005, true},
      {"far out", 1e9 + 0.998, -2e9 - 0.001, 0.007, 0.002, true},
      {"across x = 1000, just too far", 999.995, 0, 0.0101, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId a = Line(c.x - 1000, c.y, c.x, c.y);
    const AcDbObjectId b = Line(c.x + c.dx, c.y + c.dy, c.x + c.dx + 700, c.y + c.dy + 700);
    std::vector<AcDbObjectIdArray> groups;
    ASSERT_EQ(SplitZxByLink({a, b}, groups), 1);
    if (c.joined) {
      EXPECT_EQ(groups, (std::vector<AcDbObjectIdArray>{{a, b}}));
    } else {
      EXPECT_EQ(groups, (std::vector<AcDbObjectIdArray>{{a}, {b}}));
    }
  }
}

}  // namespace
