/*
 * A scope guard: saves the factory's mode, sets another, and restores the saved one on
 * destruction.
 */
#include "SolidMaker/EntityCreateModeCtl.h"

#include "SolidMaker/EntityFactory.h"

CEntityCreateModeCtl::CEntityCreateModeCtl(int mode) : m_previous(CEntityFactory::GetMode()) {
  CEntityFactory::SetMode(mode);
}

CEntityCreateModeCtl::~CEntityCreateModeCtl() { CEntityFactory::SetMode(m_previous); }
