/*
 * Lets MFC create CEntityModeWall by runtime class, with CEntityMode as base.
 */
#include "SolidForge/EntityModeWall.h"

IMPLEMENT_DYNCREATE(CEntityModeWall, CEntityMode)

CEntityModeWall::CEntityModeWall() = default;
