/*
 * Lets MFC create CEntityModeBase by runtime class, with CEntityMode as base.
 */
#include "SolidForge/EntityModeBase.h"

IMPLEMENT_DYNCREATE(CEntityModeBase, CEntityMode)

CEntityModeBase::CEntityModeBase() = default;
