/*
 * Finds plug-in libraries by name, opens them and drives them through messages to their
 * acrxEntryPoint. A load resolves the name, opens the file and sends kInitAppMsg; the record waits
 * in the loading list meanwhile and moves to the loaded list only if the plug-in accepts. The
 * address of that record is the application id the plug-in passes back to the lock and MDI calls,
 * so records live on the heap and keep their address when they change lists. Unloading sends
 * kUnloadAppMsg, then withdraws the plug-in's commands, then closes the library.
 */
#include "Host/AcRxDynamicLinker.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "ClassLib/StrUtil.h"
#include "ClassLib/StructuredException.h"
#include "Host/AcApDocManager.h"
#include "Host/AcEdCommandStack.h"
#include "Host/HostSession.h"
#include "Ui/CommandLine.h"
#include "Win/Paths.h"

namespace fs = std::filesystem;

namespace {

struct Module {
  std::string requested;  // the name it was asked for by
  std::string path;       // the file it was loaded from
  void* handle = nullptr;
  AcRxEntryPointFn entry = nullptr;
  // Load address of the library, compared with AcEdCommand::moduleBase to tell which commands
  // belong to it.
  const void* base = nullptr;
  // Locked from the start: unloadModule refuses until the plug-in has called unlockApplication.
  // unloadAll does not look at it.
  bool locked = true;
  bool mdiAware = false;
};

struct LinkerState {
  std::vector<std::unique_ptr<Module>> loaded;   // in load order
  std::vector<std::unique_ptr<Module>> loading;  // being initialised
};

LinkerState& State() {
  static LinkerState state;
  return state;
}

using qnui::Say;

std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

// The same file, whatever the spelling of its path.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  // Also reached when a file does not exist and equivalent cannot compare; the normalised paths
  // decide then.
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

Module* FindByAppId(void* appId) {
  auto& st = State();
  // Both lists are searched because a plug-in may use its id while it is still handling
  // kInitAppMsg. The id is only compared, so an unknown one gives null.
  for (auto* list : {&st.loaded, &st.loading})
    for (auto& m : *list)
      if (m.get() == appId) return m.get();
  return nullptr;
}

// Matches the name used for loading, the bare file name, or the same file on disk. With an empty
// resolved path just the two names count.
Module* FindLoaded(const std::string& name, const std::string& resolved) {
  for (auto& m : State().loaded) {
    if (qnstr::EqualNoCase(m->requested, name) || qnstr::EqualNoCase(FileNameOf(m->path), name) ||
        (!resolved.empty() && SameFile(m->path, resolved)))
      return m.get();
  }
  return nullptr;
}

// Catches a plug-in that, while initialising, asks directly or through another plug-in to be
// loaded again; it would otherwise be initialised twice.
bool IsLoading(const std::string& path) {
  for (auto& m : State().loading)
    if (SameFile(m->path, path)) return true;
  return false;
}

std::string OwnLibraryFolder() {
  // Asking for the address of this very function yields the library the host code itself sits in.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OwnLibraryFolder), &info) && info.dli_fname)
    return fs::path(info.dli_fname).parent_path().string();
  return {};
}

std::string ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// File names a module name may stand for, in the order they are tried.
std::vector<std::string> CandidateNames(const std::string& name) {
  // The name as given comes first. QnTools24.arx then gives the stems QnTools24, QnTools, Tools24
  // and Tools, each tried as stem.so and libstem.so.
  std::vector<std::string> out{name};
  auto add = [&](const std::string& n) {
    if (!n.empty() && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  };
  fs::path p(name);
  std::string ext = qnstr::ToLower(p.extension().string());
  std::string stem = p.stem().string();
  // An unknown extension counts as part of the name: my.tool keeps the stem my.tool and leads to
  // my.tool.so.
  if (ext != ".so" && ext != ".arx" && ext != ".dbx" && ext != ".crx" && ext != ".dll" && !ext.empty()) {
    stem = p.filename().string();  // a dot inside the name, not an extension
  }
  std::vector<std::string> stems{stem};
  std::string noRelease = stem;
  while (!noRelease.empty() && std::isdigit(static_cast<unsigned char>(noRelease.back()))) noRelease.pop_back();
  // A name made of digits alone, such as 2024, would leave nothing, so it gets no shortened stem.
  if (!noRelease.empty() && noRelease != stem) stems.push_back(noRelease);
  // The count is fixed beforehand because the loop appends to stems; the stems it adds are not
  // stripped a second time.
  for (std::size_t i = 0, n = stems.size(); i < n; ++i) {
    if (stems[i].size() > 2 && qnstr::EqualNoCase(stems[i].substr(0, 2), "qn")) stems.push_back(stems[i].substr(2));
  }
  for (const auto& s : stems) {
    add(s + ".so");
    add("lib" + s + ".so");
  }
  return out;
}

// The entry of `folder` named `name` ignoring ASCII case ("" when none).
std::string FindInFolder(const std::string& folder, const std::string& name) {
  std::error_code ec;
  fs::path exact = fs::path(folder) / name;
  // The exact spelling wins over another entry that differs only in case, and saves reading the
  // folder.
  if (fs::is_regular_file(exact, ec)) return exact.string();
  // A folder that is missing or cannot be read sets ec, which ends the loop and gives the empty
  // result.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (qnstr::EqualNoCase(it->path().filename().string(), name) && it->is_regular_file(ec))
      return it->path().string();
  }
  return {};
}

}  // namespace

AcRxDynamicLinker& AcRxDynamicLinker::instance() {
  static AcRxDynamicLinker linker;
  return linker;
}

AcRxDynamicLinker* AcRxDynamicLinker::cast(const AcRxObject* p) {
  return dynamic_cast<AcRxDynamicLinker*>(const_cast<AcRxObject*>(p));
}

// Empty and repeated folders are ignored. These folders are searched last.
void AcRxDynamicLinker::addSearchPath(const std::string& folder) {
  if (!folder.empty() && std::find(m_extraPaths.begin(), m_extraPaths.end(), folder) == m_extraPaths.end())
    m_extraPaths.push_back(folder);
}

std::vector<std::string> AcRxDynamicLinker::searchFolders() const {
  std::vector<std::string> folders;
  auto add = [&](const std::string& f) {
    if (!f.empty() && std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
  };
  // Folders of loaded plug-ins come first, in load order, so a module lying beside one of them is
  // found before its namesakes elsewhere.
  for (const auto& m : State().loaded) add(fs::path(m->path).parent_path().string());
  add(ProgramFolder());
  add(OwnLibraryFolder());
  for (const auto& f : m_extraPaths) add(f);
  return folders;
}

std::string AcRxDynamicLinker::findModule(const std::string& name) const {
  if (name.empty()) return {};
  // A name with a path is looked for in that folder alone; the search folders are not consulted.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
    std::string path = qnwin::ResolvePath(name);
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return fs::absolute(path, ec).string();
    std::string folder = fs::path(path).parent_path().string();
    for (const auto& candidate : CandidateNames(fs::path(path).filename().string())) {
      std::string found = FindInFolder(folder.empty() ? "." : folder, candidate);
      if (!found.empty()) return fs::absolute(found, ec).string();
    }
    return {};
  }
  const auto candidates = CandidateNames(name);
  // Folders form the outer loop, so a variant of the name in an earlier folder beats the exact
  // name in a later one.
  for (const auto& folder : searchFolders())
    for (const auto& candidate : candidates) {
      std::string found = FindInFolder(folder, candidate);
      if (!found.empty()) return found;
    }
  return {};
}

namespace {
// A module name with the custom-entity module extension ".dbx".
bool IsObjectEnablerName(const std::string& name) {
  const std::string ext = fs::path(name).extension().string();
  return ext.size() == 4 && qnstr::EqualNoCase(ext, ".dbx");
}
}  // namespace

// Also returns true when the module is already loaded or is just being initialised; the entry
// point is not called again then.
bool AcRxDynamicLinker::loadModule(const ACHAR* fileName, bool printit, bool /*asCmd*/) {
  std::string name = fileName ? fileName : "";
  std::string path = findModule(name);
  if (path.empty()) {
    Say("Unable to load " + name + ": no such module.");
    return false;
  }
  if (FindLoaded(name, path) || IsLoading(path)) {
    if (printit) Say(name + " is already loaded.");
    return true;
  }

  // Clears any older error, so that the text read after a failure belongs to this dlopen.
  dlerror();
  // RTLD_NOW makes an unresolved symbol fail here and not at a later call; RTLD_GLOBAL offers this
  // library's symbols to those opened after it.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    const char* why = dlerror();
    Say("Unable to load " + name + ": " + (why ? why : "the library cannot be opened") + ".");
    return false;
  }
  auto entry = reinterpret_cast<AcRxEntryPointFn>(dlsym(handle, "acrxEntryPoint"));
  // Goes by the requested name, not the file found: parts.dbx counts even if it resolved to
  // libparts.so, while plain parts does not.
  if (!entry && IsObjectEnablerName(name)) {
    // A custom-entity module (.dbx) here is a class library whose classes
    // register when it is opened: it stays open for the process, as an
    // object enabler does, and gets no application messages.
    if (printit) Say(name + " loaded.");
    return true;
  }
  if (!entry) {
    dlclose(handle);
    Say("Unable to load " + name + ": it has no acrxEntryPoint.");
    return false;
  }

  auto mod = std::make_unique<Module>();
  mod->requested = name;
  mod->path = path;
  mod->handle = handle;
  mod->entry = entry;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(entry), &info)) mod->base = info.dli_fbase;
  Module* rec = mod.get();
  auto& st = State();
  // Must be listed before the entry point runs, or calls such as unlockApplication made during
  // initialisation would not find the id.
  st.loading.push_back(std::move(mod));

  // Takes the record back out of the loading list.
  auto takeBack = [&]() {
    // Searched for afresh by address, since nested loads during initialisation may have changed
    // the list.
    auto it = std::find_if(st.loading.begin(), st.loading.end(), [&](auto& m) { return m.get() == rec; });
    std::unique_ptr<Module> own = std::move(*it);
    st.loading.erase(it);
    return own;
  };
  auto refuse = [&](std::unique_ptr<Module> own) {
    // Commands registered during initialisation point into the library, so they must go before it
    // is closed.
    AcEdCommandStack::instance().removeCommandsOfModule(own->base);
    dlclose(own->handle);
  };

  AcRx::AppRetCode rc = AcRx::kRetError;
  std::string why = "its initialisation failed";
  try {
    rc = entry(AcRx::kInitAppMsg, rec);
  } catch (const CStructuredException&) {
    refuse(takeBack());
    throw;
  } catch (const std::exception& e) {
    // rc is still kRetError here, so the refusal below cleans up and reports this text.
    why = std::string("its initialisation threw: ") + e.what();
  }
  std::unique_ptr<Module> own = takeBack();
  if (rc != AcRx::kRetOK) {
    refuse(std::move(own));
    Say("Unable to load " + name + ": " + why + ".");
    return false;
  }
  // Appending keeps load order, which searchFolders and unloadAll rely on.
  st.loaded.push_back(std::move(own));
  if (printit) Say(name + " loaded.");
  return true;
}

namespace {

// Sends the unload message and closes the library. With `forced` a refusal
// of the unload message is overruled (end of the session).
bool UnloadModule(Module* rec, bool forced) {
  // The code of a running command is still on the call stack, so its library must stay mapped;
  // this holds even when forced.
  for (const auto& running : qned::RunningCommands()) {
    if (running.command && running.command->moduleBase() == rec->base) {
      Say("Unable to unload " + rec->requested + " while its command " + running.command->globalName() +
          " runs.");
      return false;
    }
  }
  AcRx::AppRetCode rc = AcRx::kRetOK;
  try {
    rc = rec->entry(AcRx::kUnloadAppMsg, rec);
  } catch (const CStructuredException&) {
    throw;
  } catch (const std::exception& e) {
    Say("Unloading " + rec->requested + " threw: " + e.what());
    // A throw counts as a refusal, which forced overrules as well.
    rc = AcRx::kRetError;
  }
  if (rc != AcRx::kRetOK && !forced) {
    Say("Unable to unload " + rec->requested + ": it refused to be unloaded.");
    return false;
  }
  auto& st = State();
  // Looked up again because the entry point may itself have loaded or unloaded modules and shifted
  // the list.
  auto it = std::find_if(st.loaded.begin(), st.loaded.end(), [&](auto& m) { return m.get() == rec; });
  if (it == st.loaded.end()) return false;  // unloaded meanwhile by its own unload step
  // Keeps the record alive after it leaves the list, as its base and handle are still needed.
  std::unique_ptr<Module> own = std::move(*it);
  st.loaded.erase(it);
  AcEdCommandStack::instance().removeCommandsOfModule(own->base);
  dlclose(own->handle);
  return true;
}

}  // namespace

bool AcRxDynamicLinker::unloadModule(const ACHAR* fileName, bool asCmd) {
  std::string name = fileName ? fileName : "";
  Module* rec = FindLoaded(name, findModule(name));
  if (!rec) {
    Say(name + " is not loaded.");
    return false;
  }
  if (rec->locked) {
    Say("Unable to unload " + name + ": the application is locked.");
    return false;
  }
  // Copied because a successful unload destroys the record.
  std::string shown = rec->requested;
  bool ok = UnloadModule(rec, false);
  if (ok && asCmd) Say(shown + " unloaded.");
  return ok;
}

// Goes from the newest module to the oldest, so a plug-in leaves before the ones that were loaded
// ahead of it.
void AcRxDynamicLinker::unloadAll() {
  auto& st = State();
  while (!st.loaded.empty()) {
    Module* last = st.loaded.back().get();
    // If the module is still last after a failed unload, it has to be dropped here, or the loop
    // would try it forever.
    if (!UnloadModule(last, true) && !st.loaded.empty() && st.loaded.back().get() == last) {
      // A command of it is still running (cannot be at the end of a
      // session); leave the library mapped but forget it.
      st.loaded.pop_back();
    }
  }
}

void AcRxDynamicLinker::sendToAll(AcRx::AppMsgCode msg) {
  // A copy: a plug-in may load or unload others while it is told.
  std::vector<Module*> mods;
  for (auto& m : State().loaded) mods.push_back(m.get());
  for (Module* m : mods) {
    // An earlier plug-in may have unloaded this one, so the pointer is checked before use. Modules
    // loaded during the round do not get this message.
    if (!FindByAppId(m)) continue;
    try {
      m->entry(msg, m);
    } catch (const CStructuredException&) {
      throw;
    } catch (const std::exception& e) {
      // The failure is reported and the remaining plug-ins are still told; a structured exception
      // ends the round instead.
      Say(m->requested + " threw on message " + std::to_string(static_cast<int>(msg)) + ": " + e.what());
    }
  }
}

bool AcRxDynamicLinker::unlockApplication(void* appId) {
  Module* m = FindByAppId(appId);
  if (!m) return false;
  m->locked = false;
  return true;
}

bool AcRxDynamicLinker::lockApplication(void* appId) {
  Module* m = FindByAppId(appId);
  if (!m) return false;
  m->locked = true;
  return true;
}

// No file search is made, so the name must be the one used for loading or the bare file name.
// False also when nothing matches.
bool AcRxDynamicLinker::isApplicationLocked(const ACHAR* name) const {
  Module* m = FindLoaded(name ? name : "", {});
  return m && m->locked;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) {
  Module* m = FindByAppId(appId);
  if (!m) return false;
  m->mdiAware = true;
  return true;
}

bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) {
  Module* m = FindByAppId(appId);
  if (!m) return false;
  m->mdiAware = false;
  return true;
}

bool AcRxDynamicLinker::isAppMDIAware(const ACHAR* name) const {
  Module* m = FindLoaded(name ? name : "", {});
  return m && m->mdiAware;
}

std::vector<std::string> AcRxDynamicLinker::loadedModules() const {
  std::vector<std::string> out;
  for (const auto& m : State().loaded) out.push_back(m->path);
  return out;
}

bool AcRxDynamicLinker::isModuleLoaded(const ACHAR* name) const {
  std::string n = name ? name : "";
  // Resolving the name first lets other spellings match: tools finds a loaded libtools.so if the
  // search leads to that file.
  return FindLoaded(n, findModule(n)) != nullptr;
}

bool acrxLoadModule(const ACHAR* moduleName, bool printit, bool asCmd) {
  return acrxDynamicLinker->loadModule(moduleName, printit, asCmd);
}

// asCmd decides whether a successful unload is announced.
bool acrxUnloadModule(const ACHAR* moduleName, bool asCmd) {
  return acrxDynamicLinker->unloadModule(moduleName, asCmd);
}
