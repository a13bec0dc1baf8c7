#include "PanelCore/UIFunction.h"

namespace UIFunction {

QNMfc_ResourceOverride::QNMfc_ResourceOverride(HINSTANCE module) : m_hSaved(AfxGetResourceHandle())
{
    AfxSetResourceHandle(module);
}

QNMfc_ResourceOverride::~QNMfc_ResourceOverride() { AfxSetResourceHandle(m_hSaved); }

}  // namespace UIFunction
