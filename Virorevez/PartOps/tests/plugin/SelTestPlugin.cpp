// A plug-in for the host tests of the standard selections. At load it
// registers a line kind of strip footings (type 503) under the operation
// type of strip footings; group "QNSELTEST":
//   QNSELDRAW    opens the project of the folder asked for and draws three
//                footings (6000 long along y = 0, 2000, 4000) of the
//                component ids asked for, and a plain line along y = 8000.
//   QNSELGJ      asks for walls (no operation: nothing asked), then for
//                footings; prints both codes and the count.
//   QNSELGJ1     one footing with its pick point.
//   QNONESEL     one entity that the kind accepts.
//   QNSELJC      one foundation.
//   QNSELRESULT  shows the first footing as done and all of them as failed.
//   QNSELPOS     prints the result dialog's position text.
//   QNSELBG      asks a footing's elevation (type 503) and prints it.
//   QNSELBGIN    asks a wall top (type 302) offering 900 and prints it.
#include <cstdlib>
#include <string>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcEdInput.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/AcutPrint.h"
#include "PartOps/CCusOpBases.h"
#include "PartOps/CDlgShowGj.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"
#include "PluginKit.h"

namespace {

using FootingKind = plugintest::LineKind<503>;
using plugintest::Ask;

FootingKind* g_footing = nullptr;

// The footings of model space, in drawing order.
AcDbObjectIdArray Footings() {
  AcDbObjectIdArray ids;
  for (const AcDbObjectId& id : plugintest::ModelSpaceIds())
    if (g_footing->CheckId(id)) ids.push_back(id);
  return ids;
}

// The footing's row: its y when it is one, -1 otherwise.
double RowOf(const AcDbObjectId& id) {
  const AcDbObjectIdArray all = Footings();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == id) return 2000.0 * static_cast<double>(i);
  return -1;
}

void Draw() {
  if (!CConnectManager::Instance()->OpenProject(Ask("\n项目:"))) {
    acutPrintf("\n项目打不开");
    return;
  }
  for (int i = 0; i < 3; ++i) {
    const int comId = std::atoi(Ask("\n构件:").c_str());
    auto* ent = new CQnDbSS;
    ent->addVertexAt(0, AcGePoint2d(0, 2000.0 * i));
    ent->addVertexAt(1, AcGePoint2d(6000, 2000.0 * i));
    ent->SetComId(comId);
    plugintest::AppendToModelSpace(ent);
  }
  plugintest::AppendToModelSpace(new AcDbLine(AcGePoint3d(0, 8000, 0), AcGePoint3d(6000, 8000, 0)));
}

void SelGj() {
  AcDbObjectIdArray ids;
  const int walls = SLPubFun::SelectGJ("\n选墙:", CRegistOpSingle::eOpWall, 0, ids);
  const int footings = SLPubFun::SelectGJ("", CRegistOpSingle::eOpStripFooting, 0, ids);
  acutPrintf("\nSelectGJ 墙=%d 条基=%d 个数=%d", walls, footings, static_cast<int>(ids.size()));
}

void SelGjSingle() {
  AcDbObjectId id;
  AcGePoint3d pt;
  const int code = SLPubFun::SelectGJSingle("\n点条基:", CRegistOpSingle::eOpStripFooting, id, pt);
  acutPrintf("\nSelectGJSingle=%d 行=%g 点=%g,%g", code, RowOf(id), pt.x, pt.y);
}

void OneSel() {
  AcDbObjectId id;
  AcGePoint3d pt;
  const int code = SLPubFun::OneSelCommon("\n点一个:", {g_footing}, {}, id, pt);
  acutPrintf("\nOneSelCommon=%d 行=%g", code, RowOf(id));
}

void SelJc() {
  const AcDbObjectIdArray all = Footings();
  if (all.empty()) return;
  AcDbObjectId id = all.front();
  const int result = SLPubFun::Sel::SingleSelJc(id);
  acutPrintf("\nSingleSelJc=%d 行=%g 空=%d", result, RowOf(id), id.isNull() ? 1 : 0);
}

void Result() {
  const AcDbObjectIdArray all = Footings();
  if (all.empty()) return;
  const int none = SLPubFun::ShowResult({all.front()}, all, {});
  const int shown = SLPubFun::ShowResult({all.front()}, all, {g_footing});
  acutPrintf("\nShowResult 无操作=%d 有操作=%d", none, shown);
}

void AskBg() {
  double elevation = 0;
  const int code = SLPubFun::AskBG(503, AcGePoint3d(), 0, elevation, "\n基础标高");
  acutPrintf("\nAskBG=%d 标高=%g", code, elevation);
}

void AskBgIn() {
  double elevation = 900;
  const int code = SLPubFun::AskBG_In(302, AcGePoint3d(), 0, elevation, "\n墙顶");
  acutPrintf("\nAskBG_In=%d 标高=%g", code, elevation);
}

void Pos() {
  CDlgShowGj* dlg = GetShowGjDlg();
  if (dlg) acutPrintf("\n位置=%s 成功=%u", dlg->m_strPos.c_str(), dlg->m_nCount);
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxDynamicLinker->unlockApplication(appId);
      acrxDynamicLinker->registerAppMDIAware(appId);
      g_footing = new FootingKind;
      CRegistOpSingle::RegistMe(CRegistOpSingle::eOpStripFooting, g_footing);
      acedRegCmds->addCommand("QNSELTEST", "QNSELDRAW", "QNSELDRAW", ACRX_CMD_MODAL, &Draw);
      acedRegCmds->addCommand("QNSELTEST", "QNSELGJ", "QNSELGJ", ACRX_CMD_MODAL, &SelGj);
      acedRegCmds->addCommand("QNSELTEST", "QNSELGJ1", "QNSELGJ1", ACRX_CMD_MODAL, &SelGjSingle);
      acedRegCmds->addCommand("QNSELTEST", "QNONESEL", "QNONESEL", ACRX_CMD_MODAL, &OneSel);
      acedRegCmds->addCommand("QNSELTEST", "QNSELJC", "QNSELJC", ACRX_CMD_MODAL, &SelJc);
      acedRegCmds->addCommand("QNSELTEST", "QNSELRESULT", "QNSELRESULT", ACRX_CMD_MODAL, &Result);
      acedRegCmds->addCommand("QNSELTEST", "QNSELPOS", "QNSELPOS", ACRX_CMD_MODAL, &Pos);
      acedRegCmds->addCommand("QNSELTEST", "QNSELBG", "QNSELBG", ACRX_CMD_MODAL, &AskBg);
      acedRegCmds->addCommand("QNSELTEST", "QNSELBGIN", "QNSELBGIN", ACRX_CMD_MODAL, &AskBgIn);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup("QNSELTEST");
      DestroyShowGjDlg();
      CRegistOpSingle::UnRegistMe(CRegistOpSingle::eOpStripFooting, g_footing);
      delete g_footing;
      g_footing = nullptr;
      CSLComponentManager::Release();
      CConnectManager::Release();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
