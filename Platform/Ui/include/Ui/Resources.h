// Per-module resources: dialog templates, string tables, bitmaps and icons,
// and the class library's current resource module.
//
// A module (the program or a shared library) registers its resources with a
// static qnui::ResourceRegistration; they belong to the module that holds
// the registration object and go away when it is unloaded:
//
//   static qnui::ResourceRegistration g_resources([](qnui::ResourceSet& r) {
//       r.Dialog(MakeMyDialogTemplate());
//       r.String(IDS_TITLE, "构件");
//       r.Bitmap(IDB_LOGO, "config/SoftLogBit.bmp");  // below the data folder, or absolute
//   });
//
// Lookups by id search the current resource module (AfxGetResourceHandle)
// first, then the extension modules of the chain (CDynLinkLibrary, in the
// order they joined), then the program. A module that shows its own dialogs
// makes itself current for the time (AfxSetResourceHandle, or a scope that
// sets and restores it), as on the original platform; a template found in
// no module of the chain makes DoModal fail with -1.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Ui/DialogTemplate.h"
#include "Ui/Gdi.h"

namespace qnui {

// The module whose code or data holds `address` (its base address); the
// program's for an address outside every module.
HINSTANCE ModuleHandleOf(const void* address);
// The program's module.
HINSTANCE ProgramModule();

// Resources of one module.
class ResourceSet {
public:
    ResourceSet& Dialog(DialogTemplate dialogTemplate);
    ResourceSet& String(UINT id, std::string text);
    ResourceSet& Bitmap(UINT id, std::string file);
    ResourceSet& Icon(UINT id, std::string file);

    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, std::string> strings;
    std::map<UINT, std::string> bitmapFiles;
    std::map<UINT, std::string> iconFiles;
};

class ResourceRegistration {
public:
    explicit ResourceRegistration(const std::function<void(ResourceSet&)>& fill);
    ~ResourceRegistration();
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;

    HINSTANCE Module() const { return m_module; }

private:
    HINSTANCE m_module;
};

// Direct registration for a module handle (what ResourceRegistration does).
void AddResources(HINSTANCE module, const ResourceSet& set);
void RemoveResources(HINSTANCE module);

// Lookups along the chain (see above); nullptr / false when not found.
const DialogTemplate* FindDialogTemplate(UINT id);
bool FindString(UINT id, std::string& text);
// The file of a bitmap or icon resource, resolved; empty when not found.
std::string FindImageFile(UINT id, UINT type);
// In one module only.
const DialogTemplate* FindDialogTemplateIn(HINSTANCE module, UINT id);
std::string ImageFileIn(HINSTANCE module, UINT id, UINT type);

// Sets the current resource module for the life of the object.
class ResourceScope {
public:
    explicit ResourceScope(HINSTANCE module);
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    HINSTANCE m_saved;
};

}  // namespace qnui

// The class library's resource module calls.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxFindResourceHandle(LPCTSTR name, UINT type);
HMODULE GetModuleHandle(LPCTSTR moduleName);  // nullptr: the program
#define RT_BITMAP 2
#define RT_ICON 3
#define RT_DIALOG 5
#define RT_STRING 6
#define RT_GROUP_ICON 14

// An extension module joins the chain of resource modules while its
// CDynLinkLibrary object lives.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

class CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
    CDynLinkLibrary(HINSTANCE module, HINSTANCE resource);
    virtual ~CDynLinkLibrary();
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
};

// Strings: the text of the id along the chain; 0 (and empty text) when missing.
int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int maxBytes);
BOOL AfxLoadString(UINT id, std::string& text);
