/*
 * Lets MFC create CModelViewZhuMao by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewZhuMao.h"

IMPLEMENT_DYNCREATE(CModelViewZhuMao, CModelView)

CModelViewZhuMao::CModelViewZhuMao() = default;
