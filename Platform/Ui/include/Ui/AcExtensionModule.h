#pragma once
// The host's extension-module record of a plug-in library: attaching joins
// the library's resources to the chain of resource modules (once), detaching
// leaves it again.
#include "Ui/Resources.h"

class CAcExtensionModule {
public:
    CAcExtensionModule() = default;
    ~CAcExtensionModule() { Detach(); }
    CAcExtensionModule(const CAcExtensionModule&) = delete;
    CAcExtensionModule& operator=(const CAcExtensionModule&) = delete;

    // TRUE when attached (now or before); FALSE, unattached, when the
    // extension module cannot be initialised.
    BOOL Attach(HINSTANCE module);
    // Ends the extension module when attached; nothing otherwise.
    void Detach();

    BOOL Attached() const { return m_bAttached; }
    HINSTANCE DefaultResourceInstance() const { return m_hDefaultResource; }
    HINSTANCE ModuleResourceInstance() const { return m_hModuleResource; }
    AFX_EXTENSION_MODULE& ExtensionModule() { return m_module; }

private:
    BOOL m_bAttached = FALSE;
    HINSTANCE m_hDefaultResource = nullptr;
    HINSTANCE m_hModuleResource = nullptr;
    AFX_EXTENSION_MODULE m_module;
    CDynLinkLibrary* m_link = nullptr;
};

// Initialises the host's user-interface library for a plug-in; the
// stand-in host needs nothing.
void InitAcUiDLL();
