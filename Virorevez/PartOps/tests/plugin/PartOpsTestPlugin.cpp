// A plug-in for the host tests of the operation framework. At load it
// registers a line kind of apron entities (type 804) under the operation
// type of aprons; group "QNOPSTEST":
//   QNOPSDRAW  opens the project of the folder asked for and draws two apron
//              components of the ids asked for (names from the project), the
//              first with own top elevations 1200 and 1500.
//   QNOPSLIST  prints class, component id, name, text colour and top
//              elevations of every entity the kind accepts.
#include <cstdlib>
#include <string>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcEdInput.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/AcutPrint.h"
#include "PartOps/CCusOpBases.h"
#include "PartOps/CRegistOpSingle.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

struct ApronKind : CCusLinetypeOpBase {
  int CheckComType(int type) override { return type == 804 ? 1 : 0; }
  int GetFilter(resbuf*& filter) override {
    filter = nullptr;
    return 0;
  }
};

ApronKind* g_kind = nullptr;

std::string Ask(const char* prompt) {
  char buf[1024] = {0};
  if (acedGetString(1, prompt, buf, sizeof buf) != RTNORM) return {};
  return buf;
}

void Draw() {
  const std::string folder = Ask("\n项目:");
  if (!CConnectManager::Instance()->OpenProject(folder)) {
    acutPrintf("\n项目打不开");
    return;
  }
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectIdArray ids;
  for (int i = 0; i < 2; ++i) {
    const int comId = std::atoi(Ask("\n构件:").c_str());
    auto* ent = new CQnDbSS;
    ent->addVertexAt(0, AcGePoint2d(0, 2000.0 * i));
    ent->addVertexAt(1, AcGePoint2d(6000, 2000.0 * i));
    ent->dWidth = 600;
    ent->dLeftWidth = 300;
    ent->SetComId(comId);
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return;
    AcDbObjectId id;
    ms->appendAcDbEntity(id, ent);
    ent->close();
    ms->close();
    ids.push_back(id);
  }
  g_kind->UpDateFromDb(ids, CGjOp::eUpdateAll);
  CCusGjLineTypeData::SetDingbg(ids[0], 1200, 1500);
}

void List() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  AcDbObjectIdArray ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  for (; it && !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  delete it;
  ms->close();
  for (const AcDbObjectId& id : ids) {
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

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxDynamicLinker->unlockApplication(appId);
      acrxDynamicLinker->registerAppMDIAware(appId);
      g_kind = new ApronKind;
      CRegistOpSingle::RegistMe(CRegistOpSingle::eOpApron, g_kind);
      acedRegCmds->addCommand("QNOPSTEST", "QNOPSDRAW", "QNOPSDRAW", ACRX_CMD_MODAL, &Draw);
      acedRegCmds->addCommand("QNOPSTEST", "QNOPSLIST", "QNOPSLIST", ACRX_CMD_MODAL, &List);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup("QNOPSTEST");
      CRegistOpSingle::UnRegistMe(CRegistOpSingle::eOpApron, g_kind);
      delete g_kind;
      g_kind = nullptr;
      CSLComponentManager::Release();
      CConnectManager::Release();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
