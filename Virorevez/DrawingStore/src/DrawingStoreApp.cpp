// The library's start-up and shut-down, and its application entry point with
// the command TESTD (group "JXW"). When the library is only linked, the entry
// point is never called and the command does not exist.
#include <strings.h>

#include <string>

#include "DrawingStore/CTestArxDbgTable.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDictionary.h"
#include "Host/AcRxDynamicLinker.h"

namespace {

// The module record: whether the library was initialised (once per process).
struct ModuleRecord {
  bool initialised = false;
};
ModuleRecord g_module;

__attribute__((constructor)) void LibraryAttach() {
  if (!g_module.initialised) g_module.initialised = true;
}

__attribute__((destructor)) void LibraryDetach() { g_module.initialised = false; }

const char* const kGroup = "JXW";

// Adds a command; resource id -1 keeps the local name as given (this build
// has no string resources, so every id does).
void AddCommand(const char* group, const char* globalName, const char* localName, int flags,
                AcRxFunctionPtr handler, int resourceId) {
  (void)resourceId;
  std::string local(localName);
  if (local.size() > 63) local.resize(63);  // the name buffer holds 64 characters
  acedRegCmds->addCommand(group, globalName, local.c_str(), flags, handler, nullptr, -1, nullptr);
}

// Removes the command of the group when it is this module's (its name with
// its handler); one another module put there under the name stays.
void RemoveOwnCommand(const char* group, const char* globalName, AcRxFunctionPtr handler) {
  for (AcEdCommand* c : acedRegCmds->commandsOfGroup(group)) {
    if (c->functionAddr() != handler || strcasecmp(c->globalName(), globalName) != 0) continue;
    const std::string name = c->globalName();
    acedRegCmds->removeCmd(group, name.c_str());
    return;
  }
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg: {
      if (auto* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER))) {
        linker->unlockApplication(appId);
        linker->registerAppMDIAware(appId);
      }
      AddCommand(kGroup, "TESTD", "TESTD", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, &QnData::TestDbgCommand, -1);
      break;
    }
    case AcRx::kUnloadAppMsg:
      // Only TESTD: the group is shared with the wall module's commands.
      RemoveOwnCommand(kGroup, "TESTD", &QnData::TestDbgCommand);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
