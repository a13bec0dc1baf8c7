// Module handles, per-module resources, the resource chain and strings.
#include "Ui/Resources.h"

#include <link.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "Win/Paths.h"

namespace qnui {

namespace {

// Identifies loaded modules by their base address and finds dialogs, strings and image files
// registered under those handles. ResourceRegistration fills a set and files it under the module
// that contains the registration object; its destructor takes the module's resources out again.
// Lookups by id alone walk SearchOrder: the current resource handle, then the extension chain,
// then the program. The resource map, chain and current handle live in one shared ResourceState,
// which the Afx functions and CDynLinkLibrary also change, so the same id can resolve differently
// after a handle switch.
struct ModuleSearch {
    std::uintptr_t address;
    std::uintptr_t base;
    bool first;
    std::uintptr_t programBase;
};

// The base of a loaded object: where its lowest loadable segment is mapped.
std::uintptr_t BaseOf(const dl_phdr_info* info)
{
    std::uintptr_t lowest = UINTPTR_MAX;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_LOAD)
            lowest = std::min<std::uintptr_t>(lowest, info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    // Rounds down to a 4 KiB boundary, so 0x401234 becomes 0x401000.
    return lowest & ~static_cast<std::uintptr_t>(0xFFF);
}

// Callback for dl_iterate_phdr: returning 1 ends the walk, 0 moves on to the next object. The
// first object reported is the main program, so its base is noted before any address test.
int FindModule(dl_phdr_info* info, size_t, void* data)
{
    auto* s = static_cast<ModuleSearch*>(data);
    if (s->first) {
        s->programBase = BaseOf(info);
        s->first = false;
    }
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        // The end is exclusive. The size in memory is used rather than the size in the file, so
        // zero-initialised static objects are found too.
        if (s->address >= start && s->address < start + ph.p_memsz) {
            s->base = BaseOf(info);
            return 1;
        }
    }
    return 0;
}

struct ResourceState {
    std::map<HINSTANCE, ResourceSet> modules;
    std::vector<HINSTANCE> chain;  // extension modules, in the order they joined
    HINSTANCE current = nullptr;
    // Tells "never set" from "set to null": only the former makes AfxGetResourceHandle fall back
    // to the program.
    bool currentSet = false;
};

ResourceState& State()
{
    // Built on first use, so static ResourceRegistration objects can add to it during start-up
    // whatever their order. Its construction ends before theirs, so it also outlives them.
    static ResourceState state;
    return state;
}

// The modules searched, in order.
std::vector<HINSTANCE> SearchOrder()
{
    ResourceState& s = State();
    std::vector<HINSTANCE> order;
    auto add = [&](HINSTANCE h) {
        // Null handles are dropped and a repeated module keeps its earliest place, so the program
        // isn't searched twice when it is also the current handle.
        if (h && std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
    };
    add(AfxGetResourceHandle());
    for (HINSTANCE h : s.chain) add(h);
    add(ProgramModule());
    return order;
}

std::string ResolveResourceFile(const std::string& file)
{
    // Empty stays empty instead of becoming the data folder, because callers read an empty result
    // as "no image".
    if (file.empty()) return {};
    std::string p = qnwin::NormalizeSeparators(file);
    // Only relative names are placed under the data folder; rooted and drive paths keep their own
    // location.
    if (!p.empty() && p[0] != '/' && !qnwin::IsDrivePath(p)) p = qnwin::JoinPath(qnwin::DataFolder(), p);
    return qnwin::ResolvePath(p);
}

}  // namespace

HINSTANCE ModuleHandleOf(const void* address)
{
    ModuleSearch s{reinterpret_cast<std::uintptr_t>(address), 0, true, 0};
    dl_iterate_phdr(FindModule, &s);
    // An address in no loaded segment, such as one on the heap or stack, counts as the program's.
    return reinterpret_cast<HINSTANCE>(s.base ? s.base : s.programBase);
}

HINSTANCE ProgramModule()
{
    static HINSTANCE program = [] {
        // Address 0 is just a filler: this search needs only the program base that the first
        // callback records.
        ModuleSearch s{0, 0, true, 0};
        dl_iterate_phdr(FindModule, &s);
        return reinterpret_cast<HINSTANCE>(s.programBase);
    }();
    return program;
}

ResourceSet& ResourceSet::Dialog(DialogTemplate t)
{
    // Read before the template is moved from. Adding an id again replaces the earlier entry, here
    // and in the other setters.
    UINT id = t.id;
    dialogs[id] = std::move(t);
    return *this;
}

ResourceSet& ResourceSet::String(UINT id, std::string text)
{
    strings[id] = std::move(text);
    return *this;
}

ResourceSet& ResourceSet::Bitmap(UINT id, std::string file)
{
    bitmapFiles[id] = std::move(file);
    return *this;
}

ResourceSet& ResourceSet::Icon(UINT id, std::string file)
{
    iconFiles[id] = std::move(file);
    return *this;
}

// The object's own address selects the module, so it should be a static object inside the module
// whose resources it registers. An empty fill function still creates the module's entry.
ResourceRegistration::ResourceRegistration(const std::function<void(ResourceSet&)>& fill)
    : m_module(ModuleHandleOf(this))
{
    ResourceSet set;
    if (fill) fill(set);
    AddResources(m_module, set);
}

ResourceRegistration::~ResourceRegistration() { RemoveResources(m_module); }

void AddResources(HINSTANCE module, const ResourceSet& set)
{
    // Merges into what the module already has: new ids are added, and a repeated id takes the
    // later value.
    ResourceSet& mine = State().modules[module];
    for (const auto& [id, t] : set.dialogs) mine.dialogs[id] = t;
    for (const auto& [id, t] : set.strings) mine.strings[id] = t;
    for (const auto& [id, t] : set.bitmapFiles) mine.bitmapFiles[id] = t;
    for (const auto& [id, t] : set.iconFiles) mine.iconFiles[id] = t;
}

// Drops the module's whole set, whichever AddResources calls filled it. Template pointers obtained
// from it are invalid afterwards.
void RemoveResources(HINSTANCE module) { State().modules.erase(module); }

const DialogTemplate* FindDialogTemplateIn(HINSTANCE module, UINT id)
{
    auto& modules = State().modules;
    auto it = modules.find(module);
    if (it == modules.end()) return nullptr;
    auto d = it->second.dialogs.find(id);
    // Points into the stored map, so the caller doesn't own it. Adding other ids leaves it valid;
    // removing the module ends it.
    return d == it->second.dialogs.end() ? nullptr : &d->second;
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    for (HINSTANCE h : SearchOrder())
        if (const DialogTemplate* t = FindDialogTemplateIn(h, id)) return t;
    return nullptr;
}

bool FindString(UINT id, std::string& text)
{
    auto& modules = State().modules;
    for (HINSTANCE h : SearchOrder()) {
        auto it = modules.find(h);
        if (it == modules.end()) continue;
        auto s = it->second.strings.find(id);
        if (s != it->second.strings.end()) {
            text = s->second;
            return true;
        }
    }
    // A miss clears the caller's string, so no earlier text is mistaken for the result.
    text.clear();
    return false;
}

std::string ImageFileIn(HINSTANCE module, UINT id, UINT type)
{
    auto& modules = State().modules;
    auto it = modules.find(module);
    if (it == modules.end()) return {};
    // Any type other than IMAGE_BITMAP is looked up among the icons.
    const auto& files = type == IMAGE_BITMAP ? it->second.bitmapFiles : it->second.iconFiles;
    auto f = files.find(id);
    return f == files.end() ? std::string() : ResolveResourceFile(f->second);
}

std::string FindImageFile(UINT id, UINT type)
{
    for (HINSTANCE h : SearchOrder()) {
        std::string f = ImageFileIn(h, id, type);
        if (!f.empty()) return f;
    }
    return {};
}

// The old handle is saved in the initialiser, before the body replaces it. Nested scopes must end
// in reverse order to restore the right one.
ResourceScope::ResourceScope(HINSTANCE module) : m_saved(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
ResourceScope::~ResourceScope() { AfxSetResourceHandle(m_saved); }

}  // namespace qnui

HINSTANCE AfxGetResourceHandle()
{
    auto& s = qnui::State();
    return s.currentSet ? s.current : qnui::ProgramModule();
}

void AfxSetResourceHandle(HINSTANCE module)
{
    auto& s = qnui::State();
    s.current = module;
    s.currentSet = true;
}

HINSTANCE AfxGetInstanceHandle() { return qnui::ProgramModule(); }

HINSTANCE AfxFindResourceHandle(LPCTSTR name, UINT type)
{
    // Only numeric ids can be searched for; a resource given by a string name gets the current
    // handle at once.
    if (!IS_INTRESOURCE(name)) return AfxGetResourceHandle();
    UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    auto& modules = qnui::State().modules;
    for (HINSTANCE h : qnui::SearchOrder()) {
        auto it = modules.find(h);
        if (it == modules.end()) continue;
        const qnui::ResourceSet& r = it->second;
        bool has = (type == RT_DIALOG && r.dialogs.count(id)) || (type == RT_STRING && r.strings.count(id)) ||
                   (type == RT_BITMAP && r.bitmapFiles.count(id)) ||
                   ((type == RT_ICON || type == RT_GROUP_ICON) && r.iconFiles.count(id));
        if (has) return h;
    }
    return AfxGetResourceHandle();
}

HMODULE GetModuleHandle(LPCTSTR moduleName)
{
    // Null asks for the program itself; any named module gets null.
    if (!moduleName) return qnui::ProgramModule();
    return nullptr;
}

// Only fills in the state record. The module joins the search order when a CDynLinkLibrary is
// constructed from it.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
    state.hModule = module;
    state.hResource = module;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
    auto& chain = qnui::State().chain;
    chain.erase(std::remove(chain.begin(), chain.end(), state.hModule), chain.end());
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system)
    : CDynLinkLibrary(state.hModule, state.hResource)
{
    m_bSystem = system;
}

// Without a separate resource handle the module serves as its own. A handle already in the chain
// keeps its place and isn't added twice.
CDynLinkLibrary::CDynLinkLibrary(HINSTANCE module, HINSTANCE resource)
    : m_hModule(module), m_hResource(resource ? resource : module), m_bSystem(FALSE)
{
    auto& chain = qnui::State().chain;
    if (std::find(chain.begin(), chain.end(), m_hResource) == chain.end()) chain.push_back(m_hResource);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    auto& chain = qnui::State().chain;
    chain.erase(std::remove(chain.begin(), chain.end(), m_hResource), chain.end());
}

int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int maxBytes)
{
    std::string text;
    bool found = false;
    // A given module is searched alone, with no fallback to others; null searches the full order.
    if (module) {
        auto& modules = qnui::State().modules;
        auto it = modules.find(module);
        if (it != modules.end()) {
            auto s = it->second.strings.find(id);
            if (s != it->second.strings.end()) {
                text = s->second;
                found = true;
            }
        }
    } else {
        found = qnui::FindString(id, text);
    }
    // Without a usable buffer the full length is returned, so a caller can measure the string
    // first.
    if (!buffer || maxBytes <= 0) return found ? static_cast<int>(text.size()) : 0;
    // Leaves room for the terminator: "Cancel" with maxBytes 5 stores "Canc" and returns 4. A
    // missing string stores an empty one and returns 0.
    int n = found ? std::min<int>(static_cast<int>(text.size()), maxBytes - 1) : 0;
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

BOOL AfxLoadString(UINT id, std::string& text) { return qnui::FindString(id, text) ? TRUE : FALSE; }
