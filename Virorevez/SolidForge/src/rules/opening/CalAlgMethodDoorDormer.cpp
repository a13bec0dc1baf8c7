#include "SolidForge/CalAlgMethodDoor.h"

int CCalAlgMethodDoor::DoCal_TigerWin(CCalEntity* entity, CCalItem* item, int ruleId)
{
    return CCalMethod::DoCal(entity, item, ruleId);
}
