#include "SharedPanels/CPlugInModule.h"

// The object is a static of the plug-in, so its address names the plug-in's
// library, not this one.
CPlugInModule::CPlugInModule() : m_module(qnui::ModuleHandleOf(this))
{
    m_extension.Attach(m_module);
    InitAcUiDLL();
}

CPlugInModule::~CPlugInModule()
{
    if (m_extension.Attached()) m_extension.Detach();
}
