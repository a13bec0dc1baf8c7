// Floor values by floor id, over the floor table of the project.
#pragma once

#include <string>

class CSQLDataSet;

class CProjectFloorOpr {
public:
    // The floor's ground elevation, mm. 1 when the floor is known.
    static int GetFloorLDMBG(int floor, double& elevation);
    // The floor height, mm. 1 when the floor is known.
    static int GetFloorCg(int floor, std::string& height);
    static int GetFloorCg(int floor, double& height);
    // As CAccessProject_FloorTable::GetSortDataSet.
    static CSQLDataSet* GetSortDataSet();
};
