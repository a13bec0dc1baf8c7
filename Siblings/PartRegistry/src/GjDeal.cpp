#include "PartRegistry/CComsService.h"
#include "ProjectDb/CSLComponentManager.h"

namespace {

// 3 for a wall, 5 for a strip footing, 0 for anything else or an unknown id.
int DealFamily(int comId)
{
    CSLComponentManager* registry = CSLComponentManager::Instance();
    int type = -1;
    if (!registry->IsComponent(comId) || !registry->GetComType(comId, type)) return 0;
    if (type >= 301 && type <= 309) return 3;
    if (type == 501 || type == 502) return 5;
    return 0;
}

}  // namespace

int CComsService::CheckGJDeal(int comIdA, int comIdB)
{
    const int a = DealFamily(comIdA);
    return a != 0 && a == DealFamily(comIdB) ? 1 : 0;
}
