#pragma once
// The host's dynamic linker: loads plug-ins (shared libraries) and tells them
// when they are loaded and unloaded.
//
// A plug-in exports
//     extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);
// It is opened with dlopen (RTLD_NOW | RTLD_GLOBAL) and receives
// kInitAppMsg; a plug-in without the entry point, or whose kInitAppMsg
// answers kRetError, is refused with a message on the command line and closed
// again (commands it had already added go with it). On unload it receives
// kUnloadAppMsg; kLoadDwgMsg and kUnloadDwgMsg follow the documents as they
// open and close. unloadAll unloads in the reverse order of loading.
//
// A plug-in is locked when loaded: unloadModule refuses it until it has
// called unlockApplication (at the end of the session every plug-in is
// unloaded, locked or not). Loading a loaded plug-in again does nothing
// more; unloading one that is not loaded releases nothing.
//
// Finding a plug-in by name (loadModule, acrxLoadModule): a name holding a
// '/' is a path (resolved the Windows way, relative to the current folder).
// A bare name is looked for in the plug-in folders: the folders of the
// plug-ins loaded so far, the folder of the host program, the folder of the
// host's own library and those given with addSearchPath. In each folder the
// name is tried as written, then with a Windows module extension (.arx,
// .dbx, .crx, .dll) or none replaced by ".so", each with and without the
// "lib" prefix, then the same for the stem without a trailing release number
// ("QnShapeKinds15.dbx" -> "QnShapeKinds") and without a leading "Qn"
// ("ShapeKinds"). Names compare ignoring ASCII case.
//
// A plug-in needs an acrxEntryPoint. A custom-entity module asked for by
// its ".dbx" name may be a plain library whose classes register when it is
// opened (ShapeKinds): it is opened, stays open for the process and counts
// as loaded, without messages of its own.
#include <string>
#include <vector>

#include "Host/AcRxObject.h"
#include "Host/AdsDef.h"

namespace AcRx {

enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
  kSuspendMsg = 16,
};

enum AppRetCode {
  kRetOK = 0,
  kRetError = 3,
};

}  // namespace AcRx

typedef AcRx::AppRetCode (*AcRxEntryPointFn)(AcRx::AppMsgCode msg, void* appId);

class AcRxDynamicLinker : public AcRxObject {
 public:
  static AcRxDynamicLinker* cast(const AcRxObject* p);

  // Loads a plug-in (see above); true when it is loaded afterwards. With
  // printit, success is reported on the command line too (failures always
  // are).
  bool loadModule(const ACHAR* fileName, bool printit, bool asCmd = false);
  // Unloads a loaded plug-in by the name it was loaded with, its file name or
  // its path; false (with a message) when it is not loaded, is locked or
  // refuses the unload message.
  bool unloadModule(const ACHAR* fileName, bool asCmd = false);

  // The application id is the one the entry point was given.
  bool unlockApplication(void* appId);
  bool lockApplication(void* appId);
  bool isApplicationLocked(const ACHAR* name) const;
  bool registerAppMDIAware(void* appId);
  bool registerAppNotMDIAware(void* appId);
  bool isAppMDIAware(const ACHAR* name) const;

  // Paths of the loaded plug-ins, in the order they were loaded.
  std::vector<std::string> loadedModules() const;
  bool isModuleLoaded(const ACHAR* name) const;
  // Unloads every plug-in, last loaded first, whether locked or not.
  void unloadAll();
  // Sends a message (kLoadDwgMsg, ...) to every loaded plug-in in load order.
  void sendToAll(AcRx::AppMsgCode msg);

  // Another folder to look for plug-ins in (searched after the built-in ones).
  void addSearchPath(const std::string& folder);
  // The path a name would be loaded from, or "" when no file is found.
  std::string findModule(const std::string& name) const;

  static AcRxDynamicLinker& instance();

 private:
  AcRxDynamicLinker() = default;
  std::vector<std::string> searchFolders() const;
  std::vector<std::string> m_extraPaths;
};

// The dynamic linker of the host (the registry entry "DynamicLinker").
#define acrxDynamicLinker (&AcRxDynamicLinker::instance())

// Loading by name as a plug-in asks for it; the answers of loadModule / unloadModule.
bool acrxLoadModule(const ACHAR* moduleName, bool printit, bool asCmd = false);
bool acrxUnloadModule(const ACHAR* moduleName, bool asCmd = false);
