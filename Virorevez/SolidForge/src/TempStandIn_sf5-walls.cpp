// Stand-in for a member built on another branch; dropped when that lands.
#include "SolidForge/Create3DEntity.h"

void CCreate3DEntity::GetMidpoint(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& mid)
{
    mid = first + (second - first) / 2;
}
