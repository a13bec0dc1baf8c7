/*
 * Lets MFC create CEntityModeSTJSJ by runtime class, with CEntityMode as base.
 */
#include "SolidForge/EntityModeSTJSJ.h"

IMPLEMENT_DYNCREATE(CEntityModeSTJSJ, CEntityMode)

CEntityModeSTJSJ::CEntityModeSTJSJ() = default;
