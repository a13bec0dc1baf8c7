/*
 * Lets MFC create CEntityModeBoard by runtime class, with CEntityMode as base.
 */
#include "SolidForge/EntityModeBoard.h"

IMPLEMENT_DYNCREATE(CEntityModeBoard, CEntityMode)

CEntityModeBoard::CEntityModeBoard() = default;
