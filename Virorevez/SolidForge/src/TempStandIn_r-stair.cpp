// Stand-in until the beam view builds its formwork templates: hands out the
// templates already held in the view's companion cache.
#include "SolidForge/ModelViewGrider.h"

int CModelViewGrider::GetMoBanSolids(CCalEntity*, AcDbEntity*& side, AcDbEntity*& bottom)
{
    side = m_companions.Get("侧面实体模版");
    bottom = m_companions.Get("底面实体模版");
    return 1;
}
