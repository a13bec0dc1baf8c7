// The engine's failure paths that ordinary drawings do not take: a left-width
// dialog that cannot be created or faults, records that cannot grow, offsets
// and end moves the geometry refuses, and an area analysis that finds no area.
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>

#include "Bricklayer/BxCorner.h"
#include "Bricklayer/BxCutDown.h"
#include "Bricklayer/DlgWall.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/WallReDe.h"
#include "Bricklayer/ZxFreeEnd.h"
#include "CadGlue/QnFun.h"
#include "ClassLib/StructuredException.h"
#include "DrawingStore/CDataOP.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbText.h"
#include "Host/AcutPrint.h"
#include "Host/AdsDef.h"
#include "ProjectDb/CSLComponentManager.h"
#include "Ui/App.h"
#include "Ui/Resources.h"
#include "Ui/ScriptInput.h"
#include "Ui/WinApi.h"
#include "ShapeKinds/QnAcDbPLEntBase.h"
#include "WallFixture.h"

namespace {

using wallfix::WallTest;

constexpr double kFailPi = 3.14159265358979323846;

class FailurePathsTest : public WallTest {
 protected:
  void TearDown() override
  {
    BricklayerPubCls::CBxHasBeCutDown::Instance()->ClearAll();
    WallTest::TearDown();
  }

  int LiveEntities()
  {
    int n = 0;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (const AcDbObjectId& id : ms->entityIds())
      if (!id.isErased()) ++n;
    ms->close();
    return n;
  }

  static void FillXdata(const AcDbObjectId& id) { wallfix::FillXdata(id); }

  // The left-width dialog's template as registered, and putting another in
  // its place (for the dialogs made after).
  static HINSTANCE DlgWallModule()
  {
    RegisterDlgWallResources();
    return qnui::ModuleHandleOf(reinterpret_cast<const void*>(&RegisterDlgWallResources));
  }
  static qnui::DialogTemplate DlgWallTemplate()
  {
    const qnui::DialogTemplate* found = qnui::FindDialogTemplateIn(DlgWallModule(), CDlgWall::IDD);
    return found ? *found : qnui::DialogTemplate{};
  }
  static void SetDlgWallTemplate(const qnui::DialogTemplate& t)
  {
    qnui::ResourceSet set;
    set.Dialog(t);
    qnui::AddResources(DlgWallModule(), set);
  }

  static AcGePoint3d StartOf(const AcDbObjectId& id)
  {
    AcGePoint3d s, e;
    EXPECT_EQ(QnFun::geo::GetEndPt(id, s, e), 1);
    return s;
  }
};

// Without its dialog the loop cannot offset by the left width: nothing is
// drawn and the call fails instead of reporting success.
TEST_F(FailurePathsTest, WithoutTheLeftWidthDialogTheLoopDrawsNothingAndGivesZero)
{
  DestroyDlgWall();
  const qnui::DialogTemplate original = DlgWallTemplate();
  ASSERT_FALSE(original.items.empty());
  qnui::DialogTemplate broken = original;
  broken.items.back().className = "NoSuchControlClass";
  SetDlgWallTemplate(broken);

  const AcDbObjectId zx = Line(0, 0, 6000, 0);
  int result = -1;
  {
    CDrawWall engine;
    result = engine.DrawBySet({zx}, coms.q1);
  }
  SetDlgWallTemplate(original);

  EXPECT_EQ(result, 0);
  EXPECT_NE(TakeOut().find("不能创建对话框."), std::string::npos);
  EXPECT_EQ(GetDlgWall(), nullptr);
  CZxData rec;
  AcDbObjectId bx;
  EXPECT_FALSE(rec.GetDataFrom(zx) && rec.GetBxId(1, bx) && bx.isValid());

  // With the dialog back the same input is drawn.
  CDrawWall engine;
  EXPECT_EQ(engine.DrawBySet({zx}, coms.q1), 1);
  ASSERT_TRUE(rec.GetDataFrom(zx) && rec.GetBxId(1, bx));
  EXPECT_TRUE(bx.isValid() && !bx.isErased());
}

// What the faulting window class and the faulting command-line output raise,
// once: on this window message or on a text holding this, a structured fault
// (as a bad pointer would) or an ordinary C++ error.
struct ArmedFault {
  UINT message = 0;
  const char* text = nullptr;
  bool structured = true;
};
ArmedFault g_armed;

void FaultIf(bool hit)
{
  if (!hit) return;
  const bool structured = g_armed.structured;
  g_armed = {};
  if (structured) throw CStructuredException(SIGSEGV, nullptr, nullptr);
  throw std::runtime_error("not a fault");
}

constexpr const char* kFaultingClass = "QnFaultingWnd";

// Otherwise the default processing; as a combo box its list is empty.
LRESULT FaultingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  FaultIf(g_armed.message != 0 && message == g_armed.message);
  if (message == CB_GETCURSEL) return CB_ERR;
  return ::DefWindowProc(hwnd, message, wParam, lParam);
}

// A structured fault in the body of each catch-all of the left-width dialog
// passes out to the crash guard, unreported; an ordinary error is still
// taken: 0 and the catch-all's marker. The faults come from the dialog's combo
// box (a control of a faulting class), from the host's frame (the dialog's
// owner, of that class too) losing or taking back the activation, and from
// the command-line output of a failure.
TEST_F(FailurePathsTest, TheLeftWidthDialogLetsAStructuredFaultPass)
{
  WNDCLASS wc{};
  wc.lpfnWndProc = &FaultingProc;
  wc.lpszClassName = kFaultingClass;
  ASSERT_TRUE(AfxRegisterClass(&wc));
  CMDIFrameWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, kFaultingClass, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                             nullptr));
  CWnd* const mainWnd = AfxGetApp()->m_pMainWnd;
  AfxGetApp()->m_pMainWnd = &frame;
  DestroyDlgWall();
  const qnui::DialogTemplate original = DlgWallTemplate();
  qnui::DialogTemplate faulting = original;
  for (qnui::DialogItemTemplate& item : faulting.items)
    if (item.id == CDlgWall::IDD) item.className = kFaultingClass;
  SetDlgWallTemplate(faulting);
  AcutPrintSink captured;
  captured = acutSetPrintSink([&](const std::string& text) {
    FaultIf(g_armed.text && text.find(g_armed.text) != std::string::npos);
    captured(text);
  });

  double width = 0;
  const auto typed = [](const char* text) {
    ShowDlgWall(0);
    GetDlgWall()->m_cbLeftWidth.SetWindowText(text);
  };
  const auto noComponent = [&] {
    typed("靠左");
    CSLComponentManager::Instance()->SetCurComID(-1);
  };
  const auto hiddenDialog = [&] {
    ShowDlgWall(0);
    frame.SetActiveWindow();
  };
  const auto leftWidth = [&] { return GetDlgLeftWidth(width); };
  const struct {
    const char* name;
    ArmedFault fault;
    std::function<void()> before;
    std::function<int()> run;
    const char* marker;
  } cases[] = {
      {"reading the text", {CB_GETCURSEL}, [&] { typed("60"); }, leftWidth, "19/9/2007 14:50"},
      {"the width of no component", {0, "不能取当前墙宽度"}, noComponent, leftWidth, "19/9/2007 16:10"},
      {"showing it", {WM_ACTIVATE}, hiddenDialog, [] { return ShowDlgWallIfExists(1); }, "19/9/2007 14:29"},
      {"making it", {WM_ACTIVATE}, [&] { frame.SetActiveWindow(); }, [] { return ShowDlgWall(1); },
       "19/9/2007 14:29"},
      {"destroying it", {WM_ACTIVATE}, [] { ShowDlgWall(1); }, [] { return DestroyDlgWall(); }, "19/9/2007 14:29"},
  };
  for (const auto& c : cases) {
    for (const bool structured : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (structured ? ", structured fault" : ", ordinary error"));
      c.before();
      TakeOut();
      g_armed = c.fault;
      g_armed.structured = structured;
      if (structured)
        EXPECT_THROW(c.run(), CStructuredException);
      else
        EXPECT_EQ(c.run(), 0);
      EXPECT_TRUE(g_armed.message == 0 && !g_armed.text) << "not raised";
      g_armed = {};
      EXPECT_EQ(TakeOut().find(c.marker) == std::string::npos, structured);
      CSLComponentManager::Instance()->SetCurComID(coms.q1);
      EXPECT_EQ(DestroyDlgWall(), 1);
    }
  }

  acutSetPrintSink(captured);
  SetDlgWallTemplate(original);
  AfxGetApp()->m_pMainWnd = mainWnd;
  frame.DestroyWindow();
}

// A centre line whose record cannot take another entity: the closing line,
// the name text and the piece that no slot would hold are erased again.
TEST_F(FailurePathsTest, WhatNoSlotCanHoldIsErasedAgain)
{
  const AcDbObjectId zx = CentreLine(coms.q1, 0, 0, 6000, 0);
  const AcDbObjectId bx1 = Line(0, 120, 6000, 120), bx2 = Line(0, -120, 6000, -120);
  CZxData rec;
  ASSERT_TRUE(rec.GetDataFrom(zx));
  rec.SetBxId(1, bx1);
  rec.SetBxId(2, bx2);
  ASSERT_TRUE(rec.SetDataTo(zx));
  for (const AcDbObjectId& bx : {bx1, bx2}) {
    CAssData ass;
    ass.SetOwnerId(zx);
    ASSERT_TRUE(ass.SetDataTo(bx));
  }
  FillXdata(zx);
  const int before = LiveEntities();

  CZxFreeEnd_T end;
  WallFun::InitZxFreeEnd(end, zx, {AcGePoint3d(6000, 0, 0)});
  end.longestBx = bx1;
  EXPECT_EQ(WallFun::DrawCloseLineAtPt(end, AcGePoint3d(6000, 0, 0)), 0);
  EXPECT_EQ(LiveEntities(), before);

  EXPECT_EQ(WallFun::DrawNameText(end), 0);
  EXPECT_EQ(LiveEntities(), before);

  CBxEndInfo side;
  side.zxId = zx;
  side.bxId = bx1;
  side.nearPt = AcGePoint3d(6000, 120, 0);
  side.farPt = AcGePoint3d(0, 120, 0);
  AcDbObjectId piece;
  EXPECT_EQ(WallFun::CreateBxPiece(AcGePoint3d(6000, 120, 0), AcGePoint3d(6000, 185, 0), AcGePoint3d(6000, 0, 0),
                                   side, piece),
            0);
  EXPECT_EQ(LiveEntities(), before);
  // A junction that is no end of the centre line has no slot either.
  EXPECT_EQ(WallFun::CreateBxPiece(AcGePoint3d(3000, 120, 0), AcGePoint3d(3000, 185, 0), AcGePoint3d(3000, 0, 0),
                                   side, piece),
            0);
  EXPECT_EQ(LiveEntities(), before);

  // Nor for a new edge line of a centre line without edge lines.
  const AcDbObjectId bare = CentreLine(coms.q1, 0, 3000, 6000, 3000);
  FillXdata(bare);
  const int withBare = LiveEntities();
  AcDbObjectId bx;
  EXPECT_EQ(WallFun::GetOrCreateBxOfZx(AcGePoint3d(0, 3000, 0), bare, 0, bx), 0);
  EXPECT_EQ(LiveEntities(), withBare);
}

// Outline walls of which one cannot take its width or its lines (its record
// cannot grow): the drawing fails, whichever wall is drawn last.
TEST_F(FailurePathsTest, AnOutlineWallThatCannotBeDrawnFailsTheOutline)
{
  const AcDbObjectId full = CentreLine(coms.q1, 0, 5000, 1000, 5000);
  const AcDbObjectId a = CentreLine(coms.q1, 0, 0, 1000, 0), b = CentreLine(coms.q1, 1000, 0, 1000, 1000);
  FillXdata(full);
  CDrawWall engine;
  AcDbObjectIdArray made;
  // Drawn in the order b, full, a: the last one drawn is whole.
  EXPECT_EQ(engine.DrawForOutline({full, a, b}, {240, 240, 240}, made), 0);
  EXPECT_TRUE(made.empty());
  EXPECT_FALSE(Slot(a, 1).isNull());
}

// A record that cannot grow is not written, and the name text keeps its
// colour: 160 marks only an own elevation the record holds.
TEST_F(FailurePathsTest, ANameTextTurns160OnlyWithAWrittenRecord)
{
  const wallfix::Wall w = DrawWall(coms.q1, 0, 0, 6000, 0);
  const auto colour = [&] {
    AcDbObjectPointer<AcDbEntity> text(w.text, AcDb::kForRead);
    return text ? text->colorIndex() : -1;
  };
  const int before = colour();
  ASSERT_NE(before, 160);
  FillXdata(w.zx);
  EXPECT_EQ(CZxData::SetDiBg(w.zx, -100, -100), 0);
  EXPECT_EQ(colour(), before);
  EXPECT_EQ(WallFun::SetDingBg(w.zx, 3600, 3600), 0);
  EXPECT_EQ(colour(), before);
}

// An arc wall narrower in radius than half its width: the inner offset
// fails and leaves that edge line where it was; the outer one is reset.
TEST_F(FailurePathsTest, AFailedOffsetLeavesThatSidesEdgeLineUnmoved)
{
  const AcDbObjectId zx = MakeCentreLine(Append(new AcDbArc(AcGePoint3d(1000, 1000, 0), 100, 0, kFailPi / 2)), coms.q1);
  const AcDbObjectId inner = Line(1050, 1000, 1000, 1050), outer = Line(1200, 1000, 1000, 1200);
  CZxData rec;
  ASSERT_TRUE(rec.GetDataFrom(zx));
  rec.SetBxId(1, inner);
  rec.SetBxId(2, outer);
  ASSERT_TRUE(rec.SetDataTo(zx));
  for (const AcDbObjectId& bx : {inner, outer}) {
    CAssData ass;
    ass.SetOwnerId(zx);
    ASSERT_TRUE(ass.SetDataTo(bx));
  }
  TakeOut();
  EXPECT_EQ(WallFun::ResetBxEndsAtPt(zx, AcGePoint3d(1100, 1000, 0)), 1);
  EXPECT_NE(TakeOut().find("左偏移失败!"), std::string::npos);
  EXPECT_LT(StartOf(inner).distanceTo(AcGePoint3d(1050, 1000, 0)), 1e-6);
  EXPECT_LT(StartOf(outer).distanceTo(AcGePoint3d(1220, 1000, 0)), 1e-6);
}

// An arc cannot take its own centre as an end: the stretch fails and
// nothing is redrawn as if it had moved.
TEST_F(FailurePathsTest, AStretchWhoseEndMoveFailsGivesZero)
{
  const AcDbObjectId arc = Append(new AcDbArc(AcGePoint3d(0, 0, 0), 3000, 0, kFailPi / 2));
  CDrawWall engine;
  ASSERT_EQ(engine.DrawBySet({arc}, coms.q1), 1);
  CZxData rec;
  AcDbObjectId bx;
  ASSERT_TRUE(rec.GetDataFrom(arc) && rec.GetBxId(1, bx) && bx.isValid());
  const AcGePoint3d edgeStart = StartOf(bx);
  EXPECT_EQ(engine.UpdateByGjFlex(arc, AcGePoint2d(0, 0), 0, 1), 0);
  EXPECT_LT(StartOf(arc).distanceTo(AcGePoint3d(3000, 0, 0)), 1e-6);
  EXPECT_LT(StartOf(bx).distanceTo(edgeStart), 1e-6);
}

// Centre lines that bound no area are refused with the message.
TEST_F(FailurePathsTest, ASelectionThatBoundsNoAreaGivesMinus5001)
{
  const AcDbObjectId zx = CentreLine(coms.q1, 0, 0, 6000, 0);
  qnui::ScriptInput::Instance().Push({"handle:" + zx.handle().text(), ""});
  AcDbObjectIdArray ids;
  EXPECT_EQ(SelZxOfClosedArea(ids), -5001);
  EXPECT_TRUE(ids.empty());
  EXPECT_NE(TakeOut().find("无法构成闭合区域"), std::string::npos);
}

// An existing wall whose pieces cannot take their own elevations (their
// records are full): the break of the linked walls fails after the new
// wall was degraded, and the new wall is drawn as it stands all the same.
TEST_F(FailurePathsTest, AFailedBreakAfterTheDegradeDrawsTheInputAsItStands)
{
  const AcDbObjectId existing = CentreLine(coms.q1, 0, 0, 6000, 0);
  {
    QNData_Im::CDataOP rec("ZxOfWallOfGjModel", db.get());
    rec.GetDataFromObj(existing);
    rec.SetInt(7, 0);  // an own top elevation, not yet written
    ASSERT_EQ(rec.SetDataToObj(existing), 0);
  }
  FillXdata(existing);
  const AcDbObjectId input = Line(3000, 0, 3000, 3000);
  TakeOut();
  {
    CDrawWall engine;
    EXPECT_EQ(engine.DrawBySet({input}, coms.q1), 1);
  }
  EXPECT_NE(TakeOut().find("打断相连中线失败!"), std::string::npos);
  CZxData rec;
  AcDbObjectId bx1, bx2;
  ASSERT_TRUE(rec.GetDataFrom(input));
  EXPECT_TRUE(rec.GetBxId(1, bx1) && bx1.isValid() && !bx1.isErased());
  EXPECT_TRUE(rec.GetBxId(2, bx2) && bx2.isValid() && !bx2.isErased());
}

// A corner whose second edge line cannot be moved (an arc cannot end at its
// centre) gives 0 and registers only what moved; a corner whose connecting
// pieces fail gives 0 as well.
TEST_F(FailurePathsTest, ACornerReportsAFailedMoveOrPieceAndRegistersOnlyWhatMoved)
{
  BricklayerPubCls::CBxHasBeCutDown* reg = BricklayerPubCls::CBxHasBeCutDown::Instance();
  const AcDbObjectId zx1 = CentreLine(coms.q1, 0, 0, 6000, 0);
  const AcDbObjectId zx2 = MakeCentreLine(Append(new AcDbArc(AcGePoint3d(9000, 0, 0), 3000, 0, kFailPi)), coms.q1);
  const AcDbObjectId line = Line(0, 120, 6000, 120);
  const AcDbObjectId arc = Append(new AcDbArc(AcGePoint3d(9000, 0, 0), 2880, 0, kFailPi));
  const auto corner = [&](const AcGePoint3d& pt, const AcGePoint3d& arcNear) {
    CBxCorner c(pt, zx1, zx2);
    c.first.zxId = zx1;
    c.first.bxId = line;
    c.first.nearPt = AcGePoint3d(6000, 120, 0);
    c.first.farPt = AcGePoint3d(0, 120, 0);
    c.second.zxId = zx2;
    c.second.bxId = arc;
    c.second.nearPt = arcNear;
    c.second.farPt = AcGePoint3d(11880, 0, 0);
    return c;
  };
  // Only the arc is registered: the corner takes the path without candidates.
  ASSERT_TRUE(reg->CopyBxInfo(arc));
  CBxCorner failedMove = corner(AcGePoint3d(6000, 0, 0), AcGePoint3d(9000, 0, 0));
  EXPECT_EQ(failedMove.Adjust(), 0);
  EXPECT_FALSE(reg->IsBeCutDown(arc));

  CBxCorner failedPiece = corner(AcGePoint3d(5000, 0, 0), AcGePoint3d(6120, 0, 0));
  EXPECT_EQ(failedPiece.Adjust(), 0);
  EXPECT_TRUE(reg->IsBeCutDown(arc));
}

// The colour of an infill wall's own bottom elevation comes with the record:
// 160 once it is written (not painted over again by the component data
// written with it), the old colour when the record cannot grow.
TEST_F(FailurePathsTest, AnInfillWallShowsItsOwnBottomOnceTheRecordHoldsIt)
{
  const auto colour = [](const AcDbObjectId& id) {
    AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForRead);
    return ent.openStatus() == Acad::eOk ? ent->GetTextColor() : -1;
  };
  const AcDbObjectId written = InfillWall(coms.tcq1, 0, 500), refused = InfillWall(coms.tcq1, 1000, 1500);
  const int before = colour(refused);
  ASSERT_NE(before, 160);
  {
    // No infill-wall record yet: writing one must grow the xdata.
    AcDbObjectPointer<AcDbEntity> ent(refused, AcDb::kForWrite);
    resbuf* none = acutBuildList(1001, "TcqOfGjModel", 0);
    ASSERT_EQ(ent->setXData(none), Acad::eOk);
    acutRelRb(none);
  }
  FillXdata(refused);
  const struct {
    AcDbObjectId id;
    int result, colour, follow;
  } cases[] = {{written, 1, 160, 0}, {refused, 0, before, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(SetTcqDibg(c.id, 600), c.result);
    EXPECT_EQ(colour(c.id), c.colour);
    double dibg = 0;
    int follow = -1;
    EXPECT_EQ(GetTcqDibg(c.id, dibg, follow), 1);
    EXPECT_EQ(follow, c.follow);
  }
}

// REPAIRWALL on a wall whose record cannot take the component (a wall that
// lost its component id, its xdata full): the wall stays as it was and the
// name text that names its component is kept for a later repair.
TEST_F(FailurePathsTest, ARepairThatCannotWriteTheWallKeepsItsNameText)
{
  const AcDbObjectId zx = Line(0, 0, 6000, 0);
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({zx}, coms.q1), 1);
  }
  {
    CZxData lost;
    ASSERT_EQ(lost.GetDataFrom(zx), 1);
    lost.SetComId(-1);
    ASSERT_EQ(lost.SetDataTo(zx), 1);
  }
  FillXdata(zx);
  AcDbText* t = new AcDbText(AcGePoint3d(3000, 300, 0), "Q3", AcDbObjectId::kNull, 150, 0);
  t->setLayer(wallfix::LayerOf(305).c_str());
  const AcDbObjectId text = Append(t);
  CDrawWall engine;
  RepairWall(engine);
  EXPECT_FALSE(text.isErased());
  CZxData rec;
  ASSERT_EQ(rec.GetDataFrom(zx), 1);
  int comId = 0;
  rec.GetComId(comId);
  EXPECT_EQ(comId, -1);
}

}  // namespace
