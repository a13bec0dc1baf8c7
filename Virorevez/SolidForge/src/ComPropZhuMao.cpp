/*
 * Lets MFC create CComPropZhuMao by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropZhuMao.h"

IMPLEMENT_DYNCREATE(CComPropZhuMao, CComProp)

CComPropZhuMao::CComPropZhuMao() = default;
