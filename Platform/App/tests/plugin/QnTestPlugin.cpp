// A plug-in for the host program's tests. Group "QNTEST":
//   QTDRAW  points of a polyline (Enter ends, "Close" closes it), the kind of
//           a line (keyword Wall or Beam) and the line's two points; both
//           entities get xdata of the application "QNTEST" (the kind and a
//           number), are selected back with a filtered selection, and the
//           drawing is saved with QSAVE.
//   QTLIST  prints the QNTEST xdata of every entity of model space.
//   QTNEST  runs "QTLIST" through acedCommand (a plug-in command run from code).
//   QTMARK  appends an entity of a class of this plug-in to model space (its
//           code goes when the plug-in is unloaded).
// QN_TEST_PLUGIN_FAIL=1 makes the initialisation fail after adding a command.
#include <cstdlib>
#include <string>

#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdCommand.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcEdInput.h"
#include "Host/AcEdSelectionSet.h"
#include "Host/AcRxDictionary.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/AdsDef.h"

namespace {

const char* const kApp = "QNTEST";
int g_unloads = 0;

bool RegisterApp(AcDbDatabase* db) {
  AcDbRegAppTable* table = nullptr;
  if (db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk) return false;
  bool ok = table->has(kApp);
  if (!ok) {
    auto* rec = new AcDbRegAppTableRecord();
    rec->setName(kApp);
    ok = table->add(rec) == Acad::eOk;
    if (ok)
      rec->close();
    else
      delete rec;
  }
  table->close();
  return ok;
}

bool Append(AcDbDatabase* db, AcDbEntity* ent, const std::string& kind, int number) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete ent;
    return false;
  }
  bool ok = ms->appendAcDbEntity(ent) == Acad::eOk;
  ms->close();
  if (!ok) {
    delete ent;
    return false;
  }
  resbuf* xd = acutBuildList(1001, kApp, 1000, kind.c_str(), 1070, number, 0);
  ent->setXData(xd);
  acutRelRb(xd);
  ent->close();
  return true;
}

void DrawCommand() {
  AcDbDatabase* db = acdbCurDwg();
  if (!db || !RegisterApp(db)) return;

  auto* pl = new AcDbPolyline();
  unsigned int n = 0;
  for (;;) {
    acedInitGet(0, "Close");
    ads_point p;
    int rc = acedGetPoint(nullptr, "\nPolyline point [Close] <done>: ", p);
    if (rc == RTNORM) {
      pl->addVertexAt(n++, AcGePoint2d(p[X], p[Y]));
    } else if (rc == RTKWORD) {
      pl->setClosed(true);
      break;
    } else if (rc == RTNONE) {
      break;
    } else {
      delete pl;
      return;
    }
  }

  acedInitGet(RSG_NONULL, "Wall Beam");
  std::string kind;
  if (acedGetKword("\nKind of the line [Wall/Beam]: ", kind) != RTNORM) {
    delete pl;
    return;
  }
  ads_point a, b;
  if (acedGetPoint(nullptr, "\nLine start: ", a) != RTNORM || acedGetPoint(a, "\nLine end: ", b) != RTNORM) {
    delete pl;
    return;
  }
  if (!Append(db, pl, "Outline", static_cast<int>(n))) return;
  if (!Append(db, new AcDbLine(AcGePoint3d(a[X], a[Y], a[Z]), AcGePoint3d(b[X], b[Y], b[Z])), kind, 2)) return;

  resbuf* filter = acutBuildList(-4, "<OR", RTDXF0, "LWPOLYLINE", RTDXF0, "LINE", -4, "OR>", -3, 1001, kApp, 0);
  ads_name ss;
  if (acedSSGet("X", nullptr, nullptr, filter, ss) == RTNORM) {
    Adesk::Int32 len = 0;
    acedSSLength(ss, &len);
    acutPrintf("\nSelected %d entities with %s data.", static_cast<int>(len), kApp);
    acedSSFree(ss);
  } else {
    acutPrintf("\nNothing selected.");
  }
  acutRelRb(filter);

  int rc = acedCommand(RTSTR, "_.QSAVE", RTNONE);
  acutPrintf("\nQSAVE answered %d.", rc);
}

void ListCommand() {
  AcDbDatabase* db = acdbCurDwg();
  if (!db) return;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  std::vector<AcDbObjectId> ids = ms->entityIds();
  ms->close();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (resbuf* xd = ent->xData(kApp)) {
      std::string text;
      for (resbuf* r = xd->rbnext; r; r = r->rbnext) {
        if (r->restype == 1000) text += std::string(" ") + r->resval.rstring;
        if (r->restype == 1070) text += " " + std::to_string(r->resval.rint);
      }
      acutPrintf("\n%s %s:%s", ent->isA()->name(), id.handle().text().c_str(), text.c_str());
      acutRelRb(xd);
    }
    ent->close();
  }
}

void NestCommand() { acutPrintf("\nQTLIST from code answered %d.", acedCommand(RTSTR, "QTLIST", 0)); }

// A line of the plug-in's own class: its destructor is the plug-in's code.
class QnTestMark : public AcDbLine {
 public:
  using AcDbLine::AcDbLine;
  ~QnTestMark() override { ++g_marksGone; }
  static inline int g_marksGone = 0;
};

void MarkCommand() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* ms = nullptr;
  if (!db || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return;
  AcDbObjectId id;
  auto* mark = new QnTestMark(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
  if (ms->appendAcDbEntity(id, mark) == Acad::eOk)
    mark->close();
  else
    delete mark;
  ms->close();
  acutPrintf("\nQTMARK appended.");
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg: {
      auto* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER));
      linker->unlockApplication(appId);
      linker->registerAppMDIAware(appId);
      acedRegCmds->addCommand("QNTEST", "QTDRAW", "QTDRAW", ACRX_CMD_MODAL, &DrawCommand);
      const char* fail = std::getenv("QN_TEST_PLUGIN_FAIL");
      if (fail && std::string(fail) == "1") return AcRx::kRetError;
      acedRegCmds->addCommand("QNTEST", "QTLIST", "QTLIST", ACRX_CMD_MODAL, &ListCommand);
      acedRegCmds->addCommand("QNTEST", "QTNEST", "QTNEST", ACRX_CMD_MODAL, &NestCommand);
      acedRegCmds->addCommand("QNTEST", "QTMARK", "QTMARK", ACRX_CMD_MODAL, &MarkCommand);
      break;
    }
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup("QNTEST");
      acutPrintf("\nQnTestPlugin unloaded (%d).", ++g_unloads);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
