/*
 * Lets MFC create CEntityModeGrider by runtime class, with CEntityMode as base.
 */
#include "SolidForge/EntityModeGrider.h"

IMPLEMENT_DYNCREATE(CEntityModeGrider, CEntityMode)

CEntityModeGrider::CEntityModeGrider() = default;
