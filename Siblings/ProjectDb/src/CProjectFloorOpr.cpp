/*
 * Forwards each floor query to a temporary CAccessProject_FloorTable and returns its result
 * unchanged; GetFloorCg is overloaded so a caller can take the value as text or as a double.
 */
#include "ProjectDb/CProjectFloorOpr.h"

#include "ProjectDb/CAccessProject_FloorTable.h"

int CProjectFloorOpr::GetFloorLDMBG(int floor, double& elevation)
{
    return CAccessProject_FloorTable().GetFloorLDMBG(floor, elevation);
}

int CProjectFloorOpr::GetFloorCg(int floor, std::string& height)
{
    return CAccessProject_FloorTable().GetFloorCg(floor, height);
}

int CProjectFloorOpr::GetFloorCg(int floor, double& height)
{
    return CAccessProject_FloorTable().GetFloorCg(floor, height);
}

CSQLDataSet* CProjectFloorOpr::GetSortDataSet()
{
    return CAccessProject_FloorTable().GetSortDataSet();
}
