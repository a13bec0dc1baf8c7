// The library's start-up and shut-down: it joins the class library's chain
// of extension modules while it is loaded, so its dialog templates and
// resources are found by the modules that use them.
#include "PanelCore/UIFunction.h"

namespace {

AFX_EXTENSION_MODULE g_extension;
HINSTANCE g_module = nullptr;

struct ModuleEntry {
    ModuleEntry()
    {
        g_module = PanelCore::ModuleHandle();
        if (AfxInitExtensionModule(g_extension, g_module)) link = new CDynLinkLibrary(g_extension, FALSE);
    }
    ~ModuleEntry()
    {
        AfxTermExtensionModule(g_extension, FALSE);
        delete link;
    }
    ModuleEntry(const ModuleEntry&) = delete;
    ModuleEntry& operator=(const ModuleEntry&) = delete;

    CDynLinkLibrary* link = nullptr;
};

ModuleEntry g_entry;

}  // namespace

HINSTANCE PanelCore::ModuleHandle()
{
    // Computed on first use, so that other start-up code of this library may
    // ask before g_entry has run.
    static const HINSTANCE module = qnui::ModuleHandleOf(&g_extension);
    return module;
}
