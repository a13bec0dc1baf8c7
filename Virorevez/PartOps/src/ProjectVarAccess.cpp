/*
 * Forwards calls to the shared project-variable and component-service instances, with arguments
 * and results unchanged. No state is kept here, so a caller sees whatever the shared instance
 * holds at that moment.
 */
#include "ProjectVarAccess.h"

#include "PartRegistry/CComsService.h"
#include "SharedPanels/CProjectVar.h"

namespace partops {

int CurrentRunMode() { return CProjectVar::Instance()->GetRunMode(); }

void PassJZBZConfig(int size, int span, double distXRate, int distY, int color)
{
    CProjectVar::Instance()->SetJZBZConfig(size, span, distXRate, distY, color);
}

void PassYWBZConfig(int size, int span, int dist, int color, int toZzPt)
{
    CProjectVar::Instance()->SetYWBZConfig(size, span, dist, color, toZzPt);
}

int GetGjTypeName(int comId, std::string& typeName)
{
    return CComsService::Instance()->GetGjTypeName(comId, typeName);
}

}  // namespace partops
