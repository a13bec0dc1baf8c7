// The sheet-data side of the rebar reports: the row-number field that report
// sets carry, the project floors as the reports name them, and the display
// text of report numbers.
#pragma once

#include <string>
#include <vector>

struct CReportDataField {
    // The integer field holding a row's number, 1 to n in final row order.
    // No stored table and no report column uses this name for anything else.
    static constexpr const char* RowID = "qn_rowid";
};

class CManageDataSource {
public:
    static CManageDataSource* Instance();
    static void Release();

    // Rereads the project floors (ProjectDb's floor order); without a
    // project the list is empty.
    void InitFloorArray();
    // The name ("lcmc") and display number ("showid") of a floor; "" and -1
    // for a floor the list lacks. The list is read on first use.
    std::string GetFloorName(int floor);
    int GetFloorShowID(int floor);
    // A number text as the reports show it: at most 3 decimals, trailing
    // zeros and a trailing point dropped ("23.000000" gives "23", "0.12500"
    // "0.125", "2.00049" "2"). The unit word ("kg", "m") is not appended.
    // A text that holds no number gives "0".
    std::string CutZero(const std::string& number, const std::string& unit) const;
    // The building area, m2: the quantities of the bill lines (Result rows
    // with "mainmode" "1") of the building-area components (type 812) of the
    // project, or of one floor. 0 without a project.
    double GetTotalArea() const;
    double GetTotalArea(int floor) const;
    static constexpr int BuildingAreaType = 812;

private:
    CManageDataSource() = default;
    struct Floor {
        int id;
        std::string name;
        int showid;
    };
    const Floor* Find(int floor);
    std::vector<Floor> m_floors;
    bool m_loaded = false;
    static CManageDataSource* s_instance;
};
