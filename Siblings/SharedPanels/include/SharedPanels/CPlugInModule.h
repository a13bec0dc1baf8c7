// A plug-in library's extension-module record. Define one as a static object
// of the plug-in: when the library is loaded it joins the library's
// resources to the resource chain and initialises the dialog library; when
// it is unloaded it leaves the chain again.
#pragma once

#include "Ui/AcExtensionModule.h"

class CPlugInModule {
public:
    CPlugInModule();
    ~CPlugInModule();
    CPlugInModule(const CPlugInModule&) = delete;
    CPlugInModule& operator=(const CPlugInModule&) = delete;

    // The library the object lies in.
    HINSTANCE Handle() const { return m_module; }
    CAcExtensionModule& Extension() { return m_extension; }

private:
    CAcExtensionModule m_extension;
    HINSTANCE m_module = nullptr;
};
