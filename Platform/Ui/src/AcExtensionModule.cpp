/*
 * Sets an extension module up and tears it down again, with one flag making a second Attach, or a
 * Detach without a successful Attach, do nothing.
 */
#include "Ui/AcExtensionModule.h"

BOOL CAcExtensionModule::Attach(HINSTANCE module)
{
    if (m_bAttached) return TRUE;
    if (!AfxInitExtensionModule(m_module, module)) return FALSE;
    m_hDefaultResource = AfxGetResourceHandle();
    m_hModuleResource = module;
    m_link = new CDynLinkLibrary(m_module);
    m_bAttached = TRUE;
    return TRUE;
}

void CAcExtensionModule::Detach()
{
    if (!m_bAttached) return;
    AfxTermExtensionModule(m_module, FALSE);
    delete m_link;
    m_link = nullptr;
    m_bAttached = FALSE;
}

void InitAcUiDLL() {}
