// The plug-in frame of the wall module: the library's record while it is
// mapped (resources joined to the chain, the load reported to the module
// list), the host's load message (the commands of groups "JXW" and "KLQ",
// the three operation objects, the custom-entity module) and the unload
// message, which takes back everything the load made.
#include <strings.h>

#include <string>

#include "Bricklayer/BricklayerCommands.h"
#include "Bricklayer/BxCutDown.h"
#include "Bricklayer/DlgWall.h"
#include "Bricklayer/WallOps.h"
#include "Bricklayer/WallServices.h"
#include "Bricklayer/ZxInfo.h"
#include "CadGlue/QnFun.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDynamicLinker.h"
#include "Ui/AcExtensionModule.h"
#include "Ui/Resources.h"

namespace {

// The library's extension-module record, with its build stamp reported at
// attach and detach.
class CBricklayerModule {
 public:
  CBricklayerModule()
  {
    m_instance = qnui::ModuleHandleOf(this);
    m_extension.Attach(m_instance);
    InitAcUiDLL();
    QnFun::oth::QnArxVersion(this, __DATE__, __TIME__);
  }
  ~CBricklayerModule()
  {
    if (m_extension.Attached()) m_extension.Detach();
    QnFun::oth::QnArxUnloadInfo(this, __DATE__, __TIME__);
  }
  CBricklayerModule(const CBricklayerModule&) = delete;
  CBricklayerModule& operator=(const CBricklayerModule&) = delete;

 private:
  CAcExtensionModule m_extension;
  HINSTANCE m_instance = nullptr;
};

CBricklayerModule g_bricklayerModule;

void InitApplication()
{
  for (const bricklayer::CommandRow& row : bricklayer::CommandTable())
    acedRegCmds->addCommand(row.group, row.name, row.name, ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, row.handler,
                            nullptr, -1, nullptr);
  GetGjWallOp();
  GetGjTjOp();
  GetBxWzOp();
  // The custom entities' module; whether it is there is not examined.
  acrxLoadModule("QnShapeKinds15.dbx", false, false);
  // The services for other modules, the property transport among them.
  RegisterWallServices();
}

// Removes the command of the group when it is this module's (its name with
// its handler); a command another module put in the group stays.
void RemoveOwnCommand(const bricklayer::CommandRow& row)
{
  for (AcEdCommand* c : acedRegCmds->commandsOfGroup(row.group)) {
    if (c->functionAddr() != row.handler || strcasecmp(c->globalName(), row.name) != 0) continue;
    const std::string name = c->globalName();
    acedRegCmds->removeCmd(row.group, name.c_str());
    return;
  }
}

void UnloadApplication()
{
  // Only the commands of the table: the group "JXW" is shared with other
  // modules. "KLQ" holds REPAIRWALL alone and goes with it.
  for (const bricklayer::CommandRow& row : bricklayer::CommandTable()) RemoveOwnCommand(row);
  DestroyDlgWall();
  ReleaseGjWallOp();
  ReleaseGjTjOp();
  ReleaseBxWzOp();
  ReleaseWallOp();
  // The services, the transporter and the per-drawing registries.
  UnregisterWallServices();
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxDynamicLinker->unlockApplication(appId);
      acrxDynamicLinker->registerAppMDIAware(appId);
      InitApplication();
      break;
    case AcRx::kUnloadAppMsg:
      UnloadApplication();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
