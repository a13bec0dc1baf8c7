// FaultPost as an extension module of the class library: its dialog
// template joins the resource chain while the library is loaded.
#include "Dialog_QNNetError.h"
#include "FaultPost/QNTryCatch.h"
#include "Ui/Resources.h"

namespace {

qnui::ResourceRegistration g_resources([](qnui::ResourceSet& r) { r.Dialog(CDialog_QNNetError::MakeTemplate()); });

struct ExtensionModule {
    ExtensionModule()
    {
        AfxInitExtensionModule(state, g_resources.Module());
        library = new CDynLinkLibrary(state);
    }
    ~ExtensionModule()
    {
        CQNTryCatch::Release();
        delete library;
        AfxTermExtensionModule(state);
    }
    AFX_EXTENSION_MODULE state;
    CDynLinkLibrary* library = nullptr;
};
ExtensionModule g_module;

}  // namespace

// The module handle FaultPost keeps from its load.
HINSTANCE FaultPostModuleHandle()
{
    return g_resources.Module();
}
