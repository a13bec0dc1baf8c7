// Stand-in for the beam view's lintel getter until the view's builders come.
#include "SolidForge/ModelViewGrider.h"

AcDbEntity* CModelViewGrider::GetLintelSolid(CCalEntity*) { return m_companions.Get("m_GuoLiangSolid"); }
