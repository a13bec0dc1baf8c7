// The command handlers of the wall plug-in and its command table.
#include "Bricklayer/BricklayerCommands.h"

#include <vector>

#include "AreaGeom/GeArea.h"
#include "Bricklayer/ChangeBx.h"
#include "Bricklayer/DrawTcq.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/SetWallBg.h"
#include "Bricklayer/WallDibgByJc.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallReDe.h"
#include "Bricklayer/ZxOuterLoop.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/QnFun.h"
#include "CmdCore/AreaOprFast.h"
#include "Host/AcEdInput.h"
#include "Host/HostSession.h"
#include "PartOps/CQnLayerManager.h"
#include "WallPrint.h"

namespace {

constexpr const char* kAxisDimLayer = "QN_轴网dim";

// One engine for the command; with `needsCom` the command ends silently
// when no current component is set (the engine is still made).
template <class Run>
void WithEngine(bool needsCom, Run run)
{
  CDrawWall engine;
  if (needsCom && !IsCurComSet()) return;
  run(engine);
}

void DoNothing() {}

// CHANGELRTOWALL and CHANGELRTOTJ: without a current component the copies
// of the picked curves could not become walls, so nothing is asked.
void ChangeLRToWallCommand()
{
  CDrawWall engine;
  CQnLayerManager layers;
  layers.HideLayerOnly(kAxisDimLayer);
  if (!IsCurComSet()) return;
  engine.ChangeLRToWall();
}

void LxDrawCommand()
{
  WithEngine(true, [](CDrawWall& engine) { engine.LxDraw(); });
}

void DrawBySelZwCommand()
{
  WithEngine(true, [](CDrawWall& engine) { engine.DrawBySelZw(); });
}

void ChangeZdToWallCommand()
{
  WithEngine(true, [](CDrawWall& engine) { engine.ChangeZdToWall(); });
}

void DrawBySelPtCommand()
{
  WithEngine(true, [](CDrawWall& engine) { engine.DrawBySelPt(); });
}

void OffSetWallCommand()
{
  WithEngine(false, [](CDrawWall& engine) { engine.OffSetWall(); });
}

void MoveWallCommand()
{
  WithEngine(false, [](CDrawWall& engine) { engine.MoveWall(); });
}

void MoveWallForTycmdCommand()
{
  WithEngine(false, [](CDrawWall& engine) { engine.MoveWallForTycmd(); });
}

void ExtendWallCommand()
{
  WithEngine(false, [](CDrawWall& engine) { engine.ExtendWall(); });
}

void DrawByRecCommand()
{
  WithEngine(true, [](CDrawWall& engine) { engine.DrawByRec(); });
}

void DrawByCircleCommand()
{
  WithEngine(true, [](CDrawWall& engine) { engine.DrawByCircle(); });
}

void CreateTjByWallZxCommand()
{
  WithEngine(true, [](CDrawWall& engine) { engine.CreateJcByWallZx(); });
}

void DrawTcqCommand()
{
  WithEngine(true, [](CDrawWall& engine) { DrawTcqCmd(engine); });
}

void CreateWqwbxCommand()
{
  // A failure printed on the way ends the command as failed, so a script
  // running it ends with a failed status.
  WithEngine(false, [](CDrawWall& engine) {
    if (!CreateWqwbxCmd(engine)) qned::FailActiveCommand();
  });
}

void SetWallBgCommand()
{
  WithEngine(false, [](CDrawWall& engine) { SetWallBgCmd(engine); });
}

void SetWallDibgByJcCommand()
{
  WithEngine(false, [](CDrawWall& engine) { SetWallDibgByJcCmd(engine); });
}

void ShowGoToCommand() { QnFun::oth::ShowGoDlg(); }

void TjPianXCommand()
{
  WithEngine(false, [](CDrawWall& engine) { SetTjPianXCmd(engine); });
}

void RepairWallCommand()
{
  WithEngine(false, [](CDrawWall& engine) { RepairWall(engine); });
}

void NbxToWbxCommand() { CChangeBx::ChangeNwbx(1); }
void WbxToNbxCommand() { CChangeBx::ChangeNwbx(0); }
void ReverseNwbxCommand() { CChangeBx::ReverseNwbx(); }

// Developer tests: they change nothing in the drawing.
void TestOprBoundaryCommand()
{
  QnFun::oth::QnAcutPrintf("\n 函数测试:<单房间布置> 已知一组中线, 取得构成闭合区域的中线");
  ads_point pt;
  if (acedGetPoint(nullptr, "\n 请测试区域内拾取一点:", pt) != RTNORM) return;
}

template <class Analyse>
void AnalyseAreasTest(const char* title, const char* start, Analyse analyse)
{
  QnFun::oth::QnAcutPrintf("%s", title);
  AcDbObjectIdArray ids;
  if (SelZxOfClosedArea(ids) != RTNORM || ids.empty()) return;
  QnFun::oth::QnAcutPrintf(start, static_cast<int>(ids.size()));
  CAreaOprFast opr;
  std::vector<CGeArea> areas;
  const int result = analyse(opr, ids, areas);
  QnFun::oth::QnAcutPrintf("返回值:%d,构成闭合区域的个数%d", result, static_cast<int>(areas.size()));
}

void AnalyseAreasLargeCommand()
{
  AnalyseAreasTest("\n函数测试:分析最大面,是否存在0个/超过一个最大面 AnalyseAreas",
                   "输入%d条中线,开始测试AnalyseAreas_Large..",
                   [](CAreaOprFast& opr, const AcDbObjectIdArray& ids, std::vector<CGeArea>& areas) {
                     return opr.AnalyseAreas_Large(ids, areas, 0);
                   });
}

void TestAnalyseAreasCommand()
{
  AnalyseAreasTest("\n函数测试:已知一组中线,求构成闭合区域的个数", "输入%d条中线,开始测试 AnalyseAreas ..",
                   [](CAreaOprFast& opr, const AcDbObjectIdArray& ids, std::vector<CGeArea>& areas) {
                     return opr.AnalyseAreas(ids, areas, 0);
                   });
}

}  // namespace

namespace bricklayer {

const std::vector<CommandRow>& CommandTable()
{
  static const std::vector<CommandRow> table{
      {kGroupJXW, "LXCREATEWALL", &LxDrawCommand},
      {kGroupJXW, "TESTB", &DoNothing},
      {kGroupJXW, "CHANGELRTOWALL", &ChangeLRToWallCommand},
      {kGroupJXW, "DRAWBYSELZW", &DrawBySelZwCommand},
      {kGroupJXW, "DRAWWALLBYSELPT", &DrawBySelPtCommand},
      {kGroupJXW, "DELETEWALL", &DoNothing},
      {kGroupJXW, "CHANGEZDTOWALL", &ChangeZdToWallCommand},
      {kGroupJXW, "DRAWTCQ", &DrawTcqCommand},
      {kGroupJXW, "XCWQWBX", &CreateWqwbxCommand},
      {kGroupJXW, "NBXBWBX", &NbxToWbxCommand},
      {kGroupJXW, "WBXBNBX", &WbxToNbxCommand},
      {kGroupJXW, "OFFSETWALL", &OffSetWallCommand},
      {kGroupJXW, "MOVEWALL", &MoveWallCommand},
      {kGroupJXW, "EXTENDWALL", &ExtendWallCommand},
      {kGroupJXW, "SQSET", &SetWallBgCommand},
      {kGroupJXW, "REVERSENWBX", &ReverseNwbxCommand},
      {kGroupJXW, "DRAWWALLBYRECT", &DrawByRecCommand},
      {kGroupJXW, "DRAWWALLBYCIRCLE", &DrawByCircleCommand},
      {kGroupJXW, "MOVEWALLFORTYCMD", &MoveWallForTycmdCommand},
      {kGroupJXW, "CREATETJBYWALLZX", &CreateTjByWallZxCommand},
      {kGroupJXW, "LXDRAWTJ", &LxDrawCommand},
      {kGroupJXW, "CREATETJBYZHOU", &DrawBySelZwCommand},
      {kGroupJXW, "JCLIANGSCTJ", &DoNothing},
      {kGroupJXW, "TJPIANX", &TjPianXCommand},
      {kGroupJXW, "QIANGSJCDG", &SetWallDibgByJcCommand},
      {kGroupJXW, "CHANGEZDTOTJ", &ChangeZdToWallCommand},
      {kGroupJXW, "CHANGELRTOTJ", &ChangeLRToWallCommand},
      {kGroupJXW, "SHOWGOTO", &ShowGoToCommand},
      {kGroupJXW, "TESTOPRBOUNDARY", &TestOprBoundaryCommand},
      {kGroupJXW, "ANALYSEAREASLARGE", &AnalyseAreasLargeCommand},
      {kGroupJXW, "TESTANALYSEAREAS", &TestAnalyseAreasCommand},
      {kGroupJXW, "TET", &DoNothing},
      {kGroupKLQ, "REPAIRWALL", &RepairWallCommand},
  };
  return table;
}

}  // namespace bricklayer
