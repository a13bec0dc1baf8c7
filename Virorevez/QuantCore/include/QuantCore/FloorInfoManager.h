#pragma once
// The whole building as an ordered list of single floors: range rows (3~5)
// and list rows (2/3) of the floor table are expanded, floors ordered by the
// number in their names (unnumbered ones first, latest in front), and bottom
// elevations computed outward from the floor of id 1.

#include <string>
#include <vector>

class CCalEntity;

struct SFloorInfo {
    int nFloorID = 0;
    std::string strFloorName;
    double dFloorHeight = 0.0;  // mm
    double dFloorBG = 0.0;      // bottom elevation, m
};

class CFloorInfoManager {
public:
    CFloorInfoManager() = default;
    virtual ~CFloorInfoManager();
    CFloorInfoManager(const CFloorInfoManager&) = delete;
    CFloorInfoManager& operator=(const CFloorInfoManager&) = delete;

    // 1 when built with its numbering intact or with fewer than two floors.
    int InitFloorInfo();
    // Ordered insert, taking ownership: 1, or 0 (record deleted) for a
    // duplicate number.
    int AddFloorInfo(SFloorInfo* info);
    // The records of one range row, their numbers ascending, inserted in one
    // pass as AddFloorInfo would insert them in turn; at a duplicate the
    // records before it stay and it and the rest are deleted (0). Takes
    // ownership and empties `range`.
    int AddFloorRange(std::vector<SFloorInfo*>& range);
    // Gives every entity the elevations (mm) of the further floors its row
    // stands for (none when the build could not compute elevations), and its
    // floor's ground elevation.
    void SetEntityFloorElevations(std::vector<CCalEntity*>* entities);
    // Appends the elevations (mm) of every floor of the row; 1 when the
    // floor table knows the floor's ground elevation.
    int GetFloorElevations(int floorId, std::vector<double>& out);

    const std::vector<SFloorInfo*>& GetFloors() const { return m_Floors; }
    void Clear();

private:
    std::vector<SFloorInfo*> m_Floors;
    bool m_bElevations = false;  // the last build computed the elevations
};
