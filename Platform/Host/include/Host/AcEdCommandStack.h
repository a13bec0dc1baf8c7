#pragma once
// The host's command stack: the commands plug-ins add, in named groups.
//
// A command has a global name (the one scripts reach with a leading '_') and
// a local name, both compared ignoring ASCII case, flags, and a handler
// without arguments. Groups are searched from the most recently added one
// down (popGroupToTop moves a group to the top), so a plug-in may redefine a
// command of an older group under the same name.
//
// removeGroup removes every command of the group, whichever module added it.
// A command that is running while it is removed stays alive until its handler
// returns. When a plug-in is unloaded, the commands whose handlers lie in its
// code are removed too, so that no command can call into an unloaded module.
//
// How a command runs (document, locks, cancelling) is told in Host/HostSession.h.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcRxObject.h"
#include "Host/AcadStatus.h"
#include "Host/AdsDef.h"
#include "Host/Adesk.h"

// Command flags (addCommand).
#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001   // may run while another command waits for input
#define ACRX_CMD_USEPICKSET 0x00000002    // sees the pick-first selection
#define ACRX_CMD_REDRAW 0x00000004        // keeps the pick-first and grip sets
#define ACRX_CMD_NOPERSPECTIVE 0x00000008
#define ACRX_CMD_NOTILEMODE 0x00000010
#define ACRX_CMD_NOPAPERSPACE 0x00000020
#define ACRX_CMD_NOOEM 0x00000100
#define ACRX_CMD_UNDEFINED 0x00000200
#define ACRX_CMD_INPROGRESS 0x00000400
#define ACRX_CMD_DEFUN 0x00000800
#define ACRX_CMD_NONEWSTACK 0x00010000
#define ACRX_CMD_NOINTERNALLOCK 0x00020000  // the document is not locked while it runs
#define ACRX_CMD_DOCREADLOCK 0x00080000     // the document is locked for read only
#define ACRX_CMD_DOCEXCLUSIVELOCK 0x00100000
#define ACRX_CMD_SESSION 0x00200000  // runs in the application context, across documents
#define ACRX_CMD_INTERRUPTIBLE 0x00400000
#define ACRX_CMD_NOHISTORY 0x00800000
#define ACRX_CMD_NO_UNDO_MARKER 0x01000000
#define ACRX_CMD_NOBEDIT 0x02000000

typedef void (*AcRxFunctionPtr)();
class AcEdUIContext;

class AcEdCommand : public AcRxObject {
 public:
  AcEdCommand(std::string group, std::string globalName, std::string localName, Adesk::Int32 flags,
              AcRxFunctionPtr func, AcEdUIContext* uiContext, int fcode, const void* resourceHandle);

  const ACHAR* globalName() const { return m_global.c_str(); }
  const ACHAR* localName() const { return m_local.c_str(); }
  const ACHAR* groupName() const { return m_group.c_str(); }
  Adesk::Int32 commandFlags() const { return m_flags; }
  AcRxFunctionPtr functionAddr() const { return m_func; }
  int functionCode() const { return m_fcode; }
  AcEdUIContext* UIContext() const { return m_uiContext; }
  const void* resourceHandle() const { return m_resource; }
  // The load address of the shared object holding the handler (null when
  // it cannot be told); the dynamic linker uses it at unload.
  const void* moduleBase() const { return m_moduleBase; }

  bool isSession() const { return (m_flags & ACRX_CMD_SESSION) != 0; }
  bool isTransparent() const { return (m_flags & ACRX_CMD_TRANSPARENT) != 0; }

 private:
  std::string m_group, m_global, m_local;
  Adesk::Int32 m_flags;
  AcRxFunctionPtr m_func;
  AcEdUIContext* m_uiContext;
  int m_fcode;
  const void* m_resource;
  const void* m_moduleBase;
};

class AcEdCommandStack : public AcRxObject {
 public:
  static AcEdCommandStack* cast(const AcRxObject* p);

  // Adds a command to a group (the group is made, on top, when it is new).
  // eInvalidInput for a missing group, name or handler, or a name holding a
  // blank; eDuplicateKey when the group already holds the global or local
  // name. The local name defaults to the global one when null or empty.
  Acad::ErrorStatus addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                               const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                               AcRxFunctionPtr functionAddr, AcEdUIContext* UIContext = nullptr,
                               int fcode = -1, const void* hResourceHandle = nullptr,
                               AcEdCommand** cmdPtrRet = nullptr);

  // eKeyNotFound when the group or the command is not there. The group goes
  // when its last command does.
  Acad::ErrorStatus removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName);
  Acad::ErrorStatus removeGroup(const ACHAR* groupName);
  Acad::ErrorStatus popGroupToTop(const ACHAR* groupName);

  // By global name (globalFlag) or local name; only the top group unless
  // allGroups. Null when not found.
  AcEdCommand* lookupCmd(const ACHAR* cmdName, bool globalFlag, bool allGroups = true,
                         bool skipUndefed = false) const;
  AcEdCommand* lookupGlobalCmd(const ACHAR* cmdName) const { return lookupCmd(cmdName, true); }
  AcEdCommand* lookupLocalCmd(const ACHAR* cmdName) const { return lookupCmd(cmdName, false); }

  // Group names, top first; the commands of a group in the order added.
  std::vector<std::string> groupNames() const;
  std::vector<AcEdCommand*> commandsOfGroup(const ACHAR* groupName) const;
  bool hasGroup(const ACHAR* groupName) const;

  // Removes every command whose handler lies in the module loaded at
  // `moduleBase`; answers how many went.
  std::size_t removeCommandsOfModule(const void* moduleBase);
  // The shared owner of a command of this stack (keeps it alive while it runs).
  std::shared_ptr<AcEdCommand> share(const AcEdCommand* cmd) const;
  // Removes every command (end of a session, tests).
  void clear();

  static AcEdCommandStack& instance();

 private:
  struct Group {
    std::string name;
    std::vector<std::shared_ptr<AcEdCommand>> commands;
  };
  std::vector<Group> m_groups;  // top first

  Group* findGroup(const ACHAR* name);
};

// The command stack of the host (the registry entry "ACAD_REGISTERED_COMMANDS").
#define acedRegCmds (&AcEdCommandStack::instance())
