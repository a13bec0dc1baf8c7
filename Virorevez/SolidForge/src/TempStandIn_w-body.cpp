// Temporary stand-ins for builders written elsewhere; they build nothing.
#include "SolidForge/CalAlgMethodWall.h"

AcDbEntity* CCalAlgMethodWall::GetAttachedWallSolid(CCalEntity*, CComProp*, CCalItem*, std::string) { return nullptr; }

AcDbEntity* CCalAlgMethodWall::GetCopingSolid(CCalEntity*, CComProp*, CCalItem*, AcGePoint3d, AcGePoint3d, std::string)
{
    return nullptr;
}

AcDbEntity* CCalAlgMethodWall::GetLongerBxFaceSolid(CCalEntity*, CCalItem*, CComProp*, int, std::string)
{
    return nullptr;
}
