// A plug-in for the host tests of the operation framework. At load it
// registers two kinds: a line kind of apron entities (type 804, operation
// type of aprons) and a point kind of columns (operation type of columns).
// Group "QNOPSTEST":
//   QNOPSDRAW   opens the project of the folder asked for and draws two apron
//               components of the ids asked for (names from the project), the
//               first with own top elevations 1200 and 1500.
//   QNOPSLIST   prints class, component id, name, text colour and top
//               elevations of every entity the apron kind accepts.
//   QNOPSPOLE   draws a 400 x 400 column of the component id asked for,
//               centred on the point asked for.
//   QNOPSPICK1  a single pick over both kinds; QNOPSPICKN a multi-pick.
//               Both print the result code and the selection, then the
//               entities the host shows highlighted.
//   QNOPSREL    a column picked, then aprons picked, become the column's
//               finishes; QNOPSRELLIST prints every column's and every
//               finish's relation record.
//   QNOPSREG    rebuilds the component register of the current drawing and
//               prints its records with their boxes and related records.
// Entities are printed by component name (their handle without one).
//
// At unload it leaves a named object with the library and the column kind in
// its registry; the object, deleted by the library's unload, writes to
// section "QnOpsTest" of the configuration how many kinds were still
// registered then.
#include <cstdlib>
#include <string>
#include <vector>

#include "DrawingStore/QNDWG_GJInfo.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcEdInput.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/AcutPrint.h"
#include "PartOps/CCusOpBases.h"
#include "PartOps/CGjRelate.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/PoleReDe.h"
#include "PartOps/QnConfig.h"
#include "PartOps/SubCallBack.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "PluginKit.h"

namespace {

using ApronKind = plugintest::LineKind<804>;
using plugintest::AppendToModelSpace;
using plugintest::Ask;
using plugintest::ModelSpaceIds;
using plugintest::WorkingDb;

struct PoleKind : CCusDotTypeOpBase {
  int CheckId(const AcDbObjectId& id) override {
    AcDbObjectPointer<QnAcDbPole> pole(id, AcDb::kForRead);
    return pole.openStatus() == Acad::eOk ? 1 : 0;
  }
  int CheckComType(int type) override { return type >= 201 && type <= 204 ? 1 : 0; }
  int GetFilter(resbuf*& filter) override {
    filter = nullptr;
    return 0;
  }
};

ApronKind* g_kind = nullptr;
// Left registered at unload: the library empties its registry itself.
PoleKind g_poles;

// Deleted by the library when it unloads.
class UnloadProbe : public SubCallBack::CQnObject {
 public:
  ~UnloadProbe() override {
    std::vector<CGjOp*> ops;
    CRegistOpSingle::GetAllSingle(ops);
    QnConfig::Instance()->SetValueI("QnOpsTest", "KindsAtNamedRelease", static_cast<int>(ops.size()));
  }
};

// The component name of the entity, else its handle.
std::string Label(const AcDbObjectId& id) {
  int comId = 0;
  {
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (ent.openStatus() == Acad::eOk) comId = CustomEntPubFun::GetComId(ent.object());
  }
  std::string name;
  if (comId > 0 && CSLComponentManager::Instance()->GetComName(comId, name) && !name.empty()) return name;
  return id.handle().text();
}

std::string Labels(const AcDbObjectIdArray& ids) {
  std::string text;
  for (const AcDbObjectId& id : ids) text += (text.empty() ? "" : " ") + Label(id);
  return text.empty() ? "-" : text;
}

void PrintHighlighted() {
  AcDbObjectIdArray lit;
  for (const AcDbObjectId& id : ModelSpaceIds()) {
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (ent.openStatus() == Acad::eOk && ent->isHighlighted()) lit.push_back(id);
  }
  acutPrintf("\n亮显: %s", Labels(lit).c_str());
}

void Draw() {
  const std::string folder = Ask("\n项目:");
  if (!CConnectManager::Instance()->OpenProject(folder)) {
    acutPrintf("\n项目打不开");
    return;
  }
  AcDbObjectIdArray ids;
  for (int i = 0; i < 2; ++i) {
    const int comId = std::atoi(Ask("\n构件:").c_str());
    auto* ent = new CQnDbSS;
    ent->addVertexAt(0, AcGePoint2d(0, 2000.0 * i));
    ent->addVertexAt(1, AcGePoint2d(6000, 2000.0 * i));
    ent->dWidth = 600;
    ent->dLeftWidth = 300;
    ent->SetComId(comId);
    const AcDbObjectId id = AppendToModelSpace(ent);
    if (id.isNull()) return;
    ids.push_back(id);
  }
  g_kind->UpDateFromDb(ids, CGjOp::eUpdateAll);
  CCusGjLineTypeData::SetDingbg(ids[0], 1200, 1500);
}

void DrawPole() {
  const int comId = std::atoi(Ask("\n构件:").c_str());
  ads_point c = {0, 0, 0};
  if (acedGetPoint(nullptr, "\n中心:", c) != RTNORM) return;
  auto* pole = new QnAcDbPole;
  const AcGePoint2d corners[] = {
      {c[0] - 200, c[1] - 200}, {c[0] + 200, c[1] - 200}, {c[0] + 200, c[1] + 200}, {c[0] - 200, c[1] + 200}};
  for (unsigned i = 0; i < 4; ++i) pole->addVertexAt(i, corners[i]);
  pole->setClosed(true);
  pole->SetComId(comId);
  const AcDbObjectId id = AppendToModelSpace(pole);
  if (!id.isNull()) g_poles.UpDateFromDb(AcDbObjectIdArray{id}, CGjOp::eUpdateAll);
}

void List() {
  for (const AcDbObjectId& id : ModelSpaceIds()) {
    if (!g_kind->CheckId(id)) continue;
    int comId = -1;
    g_kind->GetComId(id, comId);
    CCusGjLineTypeData data;
    data.GetDataFrom(id);
    double start = 0, end = 0;
    int useDefault = -1;
    CCusGjLineTypeData::GetDingbg(id, start, end, useDefault);
    AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForRead);
    acutPrintf("\n%s ComId=%d 名称=%s 颜色=%d 顶标高=%g,%g 默认=%d", ent->isA()->name(), comId,
               data.m_strName.c_str(), ent->GetTextColor(), start, end, useDefault);
  }
}

void Pick(bool single) {
  CGjSelBase sel;
  sel.SetGjOp(std::vector<CGjOp*>{g_kind, &g_poles});
  const int code = single ? sel.DoUserSingleSel() : sel.DoUserMultiSel();
  AcDbObjectIdArray ids;
  sel.GetSelIdArr(ids);
  acutPrintf("\n%s: %d 选中: %s", single ? "单选" : "多选", code, Labels(ids).c_str());
  PrintHighlighted();
}

void PickOne() { Pick(true); }
void PickMany() { Pick(false); }

void Relate() {
  CGjSelBase poles;
  poles.SetGjOp(&g_poles);
  poles.SetSelPromp("\n选择柱");
  AcDbObjectIdArray pole;
  if (poles.DoUserSingleSel() != RTNORM || !poles.GetSelIdArr(pole)) return;
  CGjSelBase aprons;
  aprons.SetGjOp(g_kind);
  aprons.SetSelPromp("\n选择装饰");
  AcDbObjectIdArray des;
  if (aprons.DoUserMultiSel() != RTNORM || !aprons.GetSelIdArr(des)) return;
  acutPrintf("\n关联: %d", PoleReDe::AddDeToPole(pole[0], des));
  PrintHighlighted();
}

// The application's record on the entity, group by group; handles by label.
std::string Chain(const AcDbObjectId& id, const char* app) {
  AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
  if (ent.openStatus() != Acad::eOk) return "-";
  resbuf* chain = ent->xData(app);
  ent.close();
  std::string text;
  for (resbuf* rb = chain; rb; rb = rb->rbnext) {
    text += (text.empty() ? "" : " ") + std::to_string(rb->restype) + ":";
    if (rb->restype == 1070) {
      text += std::to_string(rb->resval.rint);
    } else if (rb->restype == 1005) {
      AcDbObjectId target;
      const std::string handle = rb->resval.rstring ? rb->resval.rstring : "";
      text += WorkingDb()->getAcDbObjectId(target, false, AcDbHandle(handle.c_str())) == Acad::eOk ? Label(target)
                                                                                                 : handle;
    } else {
      text += rb->resval.rstring ? rb->resval.rstring : "";
    }
  }
  acutRelRb(chain);
  return text.empty() ? "-" : text;
}

void RelateList() {
  for (const AcDbObjectId& id : ModelSpaceIds()) {
    if (g_poles.CheckId(id)) {
      AcDbObjectIdArray des;
      PoleReDe::GetPoleDeFromPole(id, des);
      acutPrintf("\n柱 %s 装饰: %s 记录: %s", Label(id).c_str(), Labels(des).c_str(),
                 Chain(id, "PoleOfRelation").c_str());
    } else if (g_kind->CheckId(id)) {
      AcDbObjectId pole;
      const int found = PoleReDe::GetPoleFromPoleDe(id, pole);
      acutPrintf("\n装饰 %s 柱: %s 记录: %s", Label(id).c_str(), found ? Label(pole).c_str() : "-",
                 Chain(id, "PoleDeOfRelation").c_str());
    }
  }
}

void Register() {
  AcApDocument* doc = acDocManager->curDocument();
  CQNDWG_GJInfoManager* manager = CQNDWG_GJInfoManager::Instance();
  const int built = doc ? manager->NotifyActiveCurDataBase(WorkingDb(), doc->fileName(), 1) : 0;
  acutPrintf("\n登记: %d", built);
  CQNDWGData_FloorInfo* floor = manager->GetCurFloor();
  if (!floor) return;
  std::vector<CQNDWGData_GJInfo*> records;
  floor->GetData_AllGJInfo(records);
  auto labelOf = [](const CQNDWGData_GJInfo* r) {
    AcDbObjectId id;
    return WorkingDb()->getAcDbObjectId(id, false, r->GetHandle()) == Acad::eOk ? Label(id) : r->GetHandle().text();
  };
  for (const CQNDWGData_GJInfo* r : records) {
    AcGePoint3d lo, hi;
    r->GetMin_MaxPt(lo, hi);
    std::vector<CQNDWGData_GJInfo*> related;
    r->GetRelationGjInfoArr(related);
    std::string names;
    for (const CQNDWGData_GJInfo* other : related) names += (names.empty() ? "" : " ") + labelOf(other);
    acutPrintf("\n%s 类型=%d 范围=%g,%g-%g,%g 相关: %s", labelOf(r).c_str(), r->GetComType(), lo.x, lo.y, hi.x, hi.y,
               names.empty() ? "-" : names.c_str());
  }
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxDynamicLinker->unlockApplication(appId);
      acrxDynamicLinker->registerAppMDIAware(appId);
      g_kind = new ApronKind;
      CRegistOpSingle::RegistMe(CRegistOpSingle::eOpApron, g_kind);
      CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &g_poles);
      acedRegCmds->addCommand("QNOPSTEST", "QNOPSDRAW", "QNOPSDRAW", ACRX_CMD_MODAL, &Draw);
      acedRegCmds->addCommand("QNOPSTEST", "QNOPSLIST", "QNOPSLIST", ACRX_CMD_MODAL, &List);
      acedRegCmds->addCommand("QNOPSTEST", "QNOPSPOLE", "QNOPSPOLE", ACRX_CMD_MODAL, &DrawPole);
      acedRegCmds->addCommand("QNOPSTEST", "QNOPSPICK1", "QNOPSPICK1", ACRX_CMD_MODAL, &PickOne);
      acedRegCmds->addCommand("QNOPSTEST", "QNOPSPICKN", "QNOPSPICKN", ACRX_CMD_MODAL, &PickMany);
      acedRegCmds->addCommand("QNOPSTEST", "QNOPSREL", "QNOPSREL", ACRX_CMD_MODAL, &Relate);
      acedRegCmds->addCommand("QNOPSTEST", "QNOPSRELLIST", "QNOPSRELLIST", ACRX_CMD_MODAL, &RelateList);
      acedRegCmds->addCommand("QNOPSTEST", "QNOPSREG", "QNOPSREG", ACRX_CMD_MODAL, &Register);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup("QNOPSTEST");
      CRegistOpSingle::UnRegistMe(CRegistOpSingle::eOpApron, g_kind);
      delete g_kind;
      g_kind = nullptr;
      SubCallBack::CHoldMapPtr::Regest("QNOPSTEST", new UnloadProbe);
      CSLComponentManager::Release();
      CConnectManager::Release();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
