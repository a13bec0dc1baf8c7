/*
 * Keeps the registered commands in named groups and finds them by name, ignoring case. Groups are
 * searched front to back, so their order decides which command wins when two groups share a name.
 * The stack holds its commands through shared pointers, while lookups hand out raw ones that are
 * good only until the command is removed; share turns such a pointer into an owner. Each command
 * also remembers the load address of the library its function lives in, which lets the dynamic
 * linker withdraw a library's commands before closing it.
 */
#include "Host/AcEdCommandStack.h"

#include <dlfcn.h>

#include <algorithm>

#include "ClassLib/StrUtil.h"

namespace {

// Load address of the module containing func, or null when func is null or dladdr finds no module
// for it. removeCommandsOfModule matches commands by this value.
const void* ModuleBaseOf(AcRxFunctionPtr func) {
  Dl_info info{};
  if (func && dladdr(reinterpret_cast<void*>(func), &info) != 0) return info.dli_fbase;
  return nullptr;
}

// Blanks and line ends are refused anywhere in the name: MYCMD passes, MY CMD does not.
bool ValidName(const ACHAR* name) {
  if (!name || !*name) return false;
  for (const ACHAR* p = name; *p; ++p)
    if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') return false;
  return true;
}

}  // namespace

AcEdCommand::AcEdCommand(std::string group, std::string globalName, std::string localName,
                         Adesk::Int32 flags, AcRxFunctionPtr func, AcEdUIContext* uiContext,
                         int fcode, const void* resourceHandle)
    : m_group(std::move(group)),
      m_global(std::move(globalName)),
      m_local(std::move(localName)),
      m_flags(flags),
      m_func(func),
      m_uiContext(uiContext),
      m_fcode(fcode),
      m_resource(resourceHandle),
      m_moduleBase(ModuleBaseOf(func)) {}

AcEdCommandStack& AcEdCommandStack::instance() {
  static AcEdCommandStack stack;
  return stack;
}

AcEdCommandStack* AcEdCommandStack::cast(const AcRxObject* p) {
  return dynamic_cast<AcEdCommandStack*>(const_cast<AcRxObject*>(p));
}

// The result points into the m_groups vector, so it must not be kept across an insertion, erasure
// or reordering of groups.
AcEdCommandStack::Group* AcEdCommandStack::findGroup(const ACHAR* name) {
  if (!name) return nullptr;
  for (auto& g : m_groups)
    if (qnstr::EqualNoCase(g.name, name)) return &g;
  return nullptr;
}

// Both names must be new within the group, but another group may use them already. A missing local
// name falls back to the global one.
Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                               const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                               AcRxFunctionPtr functionAddr, AcEdUIContext* UIContext,
                                               int fcode, const void* hResourceHandle,
                                               AcEdCommand** cmdPtrRet) {
  // Cleared first, so that the error returns leave the caller with null and not an old pointer.
  if (cmdPtrRet) *cmdPtrRet = nullptr;
  if (!cmdGroupName || !*cmdGroupName || !ValidName(cmdGlobalName) || !functionAddr)
    return Acad::eInvalidInput;
  const ACHAR* local = (cmdLocalName && *cmdLocalName) ? cmdLocalName : cmdGlobalName;
  if (!ValidName(local)) return Acad::eInvalidInput;

  Group* group = findGroup(cmdGroupName);
  if (group) {
    for (const auto& c : group->commands)
      if (qnstr::EqualNoCase(c->globalName(), cmdGlobalName) || qnstr::EqualNoCase(c->localName(), local))
        return Acad::eDuplicateKey;
  } else {
    // A new group goes to the front, so its commands are found before older ones of the same name.
    // The insertion may move the vector's storage, hence the fresh pointer.
    m_groups.insert(m_groups.begin(), Group{cmdGroupName, {}});
    group = &m_groups.front();
  }
  auto cmd = std::make_shared<AcEdCommand>(group->name, cmdGlobalName, local, commandFlags, functionAddr,
                                           UIContext, fcode, hResourceHandle);
  group->commands.push_back(cmd);
  if (cmdPtrRet) *cmdPtrRet = cmd.get();
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName) {
  Group* group = findGroup(cmdGroupName);
  if (!group || !cmdGlobalName) return Acad::eKeyNotFound;
  auto& cmds = group->commands;
  auto it = std::find_if(cmds.begin(), cmds.end(), [&](const std::shared_ptr<AcEdCommand>& c) {
    return qnstr::EqualNoCase(c->globalName(), cmdGlobalName);
  });
  if (it == cmds.end()) return Acad::eKeyNotFound;
  cmds.erase(it);
  if (cmds.empty()) {
    // removeGroup destroys the group together with its name, so it is given a copy.
    std::string name = group->name;
    return removeGroup(name.c_str());
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* groupName) {
  if (!groupName) return Acad::eKeyNotFound;
  auto it = std::find_if(m_groups.begin(), m_groups.end(),
                         [&](const Group& g) { return qnstr::EqualNoCase(g.name, groupName); });
  if (it == m_groups.end()) return Acad::eKeyNotFound;
  m_groups.erase(it);
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::popGroupToTop(const ACHAR* groupName) {
  auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& g) {
    return groupName && qnstr::EqualNoCase(g.name, groupName);
  });
  if (it == m_groups.end()) return Acad::eKeyNotFound;
  // Moves the one group forward and keeps the order of the rest: A, B, C with C popped becomes C,
  // A, B.
  std::rotate(m_groups.begin(), it, it + 1);
  return Acad::eOk;
}

// With skipUndefed an undefined command is passed over and the search goes on, so a later command
// of the same name can still answer. Without allGroups just the front group is searched.
AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* cmdName, bool globalFlag, bool allGroups,
                                         bool skipUndefed) const {
  if (!cmdName || !*cmdName) return nullptr;
  for (const auto& g : m_groups) {
    for (const auto& c : g.commands) {
      if (skipUndefed && (c->commandFlags() & ACRX_CMD_UNDEFINED)) continue;
      if (qnstr::EqualNoCase(globalFlag ? c->globalName() : c->localName(), cmdName)) return c.get();
    }
    if (!allGroups) break;
  }
  return nullptr;
}

std::vector<std::string> AcEdCommandStack::groupNames() const {
  std::vector<std::string> names;
  for (const auto& g : m_groups) names.push_back(g.name);
  return names;
}

std::vector<AcEdCommand*> AcEdCommandStack::commandsOfGroup(const ACHAR* groupName) const {
  std::vector<AcEdCommand*> out;
  for (const auto& g : m_groups)
    if (groupName && qnstr::EqualNoCase(g.name, groupName))
      for (const auto& c : g.commands) out.push_back(c.get());
  return out;
}

bool AcEdCommandStack::hasGroup(const ACHAR* groupName) const {
  return std::any_of(m_groups.begin(), m_groups.end(),
                     [&](const Group& g) { return groupName && qnstr::EqualNoCase(g.name, groupName); });
}

std::size_t AcEdCommandStack::removeCommandsOfModule(const void* moduleBase) {
  // Commands whose module could not be determined have a null base, and a null argument would
  // remove them all.
  if (!moduleBase) return 0;
  std::size_t removed = 0;
  for (auto& g : m_groups) {
    auto& cmds = g.commands;
    auto end = std::remove_if(cmds.begin(), cmds.end(), [&](const std::shared_ptr<AcEdCommand>& c) {
      return c->moduleBase() == moduleBase;
    });
    removed += static_cast<std::size_t>(cmds.end() - end);
    cmds.erase(end, cmds.end());
  }
  // Emptied groups are dropped after the loop, because erasing them inside it would invalidate the
  // iteration.
  m_groups.erase(std::remove_if(m_groups.begin(), m_groups.end(), [](const Group& g) { return g.commands.empty(); }),
                 m_groups.end());
  return removed;
}

std::shared_ptr<AcEdCommand> AcEdCommandStack::share(const AcEdCommand* cmd) const {
  for (const auto& g : m_groups)
    for (const auto& c : g.commands)
      if (c.get() == cmd) return c;
  return nullptr;
}

// Commands that someone holds through share outlive this.
void AcEdCommandStack::clear() { m_groups.clear(); }
