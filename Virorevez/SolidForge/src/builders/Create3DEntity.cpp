/*
 * Assignment that copies no state, and a destructor that calls a message box.
 */
#include "SolidForge/Create3DEntity.h"

#include "PanelCore/UIFunction.h"

CCreate3DEntity& CCreate3DEntity::operator=(const CCreate3DEntity&) { return *this; }

CCreate3DEntity::~CCreate3DEntity() { UIFunction::QNMessageBox("Release CCreate3DEntity", "", 0); }
