// The floor table. Lookups of a floor that is not stored answer 0 and leave
// the output as it was.
#pragma once

#include "ProjectDb/CAccessProject_Table.h"

class CAccessProject_FloorTable : public CAccessProject_TableOf<CProject_FloorTable> {
public:
    explicit CAccessProject_FloorTable(CConnect_sqlite* connect = nullptr) : CAccessProject_TableOf(connect) {}

    // The largest floor number a name may carry, below and above ground: a
    // range row ("3~5") stands for floors numbered within it, as the floor
    // ids kept in 16-bit drawing data are.
    static constexpr int MaxFloorNumber = 32767;

    // A new set of every floor in sort order (sortid, then id), bottom floor
    // first; null without a connection. The caller deletes it.
    CSQLDataSet* GetSortDataSet() const;
    int GetFloorLCMC(int floor, std::string& name) const;
    // Ground elevation in mm.
    int GetFloorLDMBG(int floor, double& elevation) const;
    int GetFloorLDMBG(int floor, std::string& elevation) const;  // as stored
    // Floor height in mm: the stored text, or as a number.
    int GetFloorCg(int floor, std::string& height) const;
    int GetFloorCg(int floor, int& height) const;
    int GetFloorCg(int floor, double& height) const;
    // The path of the floor's drawing (the project folder joined with the
    // stored name); 0 when the floor has no drawing, or when the name leads
    // out of the project folder ("..", an absolute path elsewhere, a link to
    // a file elsewhere): `why` then says which ("没有图形文件", "图形文件…不在
    // 工程文件夹内").
    int GetFloorDwgName(int floor, std::string& path) const;
    int GetFloorDwgName(int floor, std::string& path, std::string& why) const;
    // 1 when the floor lies under the first floor (the foundation level and
    // the basements: ids 0 and below, -1000 excepted); the form without an
    // argument asks it of the current floor.
    int CheckUnderBaseFloor() const;
    int CheckUnderBaseFloor(int floor) const;
    // 1 when the floor is the last in sort order; without an argument, the
    // current floor.
    int IsTopFloor() const;
    int IsTopFloor(int floor) const;
    // Every floor id in sort order.
    int GetAllFloorIDArr(std::vector<int>& ids) const;
};
