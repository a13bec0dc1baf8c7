// Project information: named values. The names this library reads are the
// constants below; a value that is not stored leaves the output as it was.
#pragma once

#include "ProjectDb/CAccessProject_Table.h"

#include <memory>

class CAccessProject_ProjectInfoTable : public CAccessProject_TableOf<CProject_ProjectInfoTable> {
public:
    static constexpr const char* ProjectName = "ProjectName";  // 工程名称
    static constexpr const char* QDMode = "QDMode";            // bill mode, integer (1 by default)
    static constexpr const char* SWSJDPBG = "SWSJDPBG";        // outdoor design ground, m
    static constexpr const char* ZRDPG = "ZRDPG";              // natural ground, mm
    static constexpr const char* DXSW = "DXSW";                // ground water, m
    static constexpr const char* DXSWMode = "DXSWMode";        // "0": ground water not considered
    static constexpr const char* LockGjColor = "LockGjColor";  // colour index of locked components
    static constexpr const char* CurFloorID = "CurFloorID";    // the floor current when last left
    static constexpr const char* CurComID = "CurComID";        // the component current when last left

    explicit CAccessProject_ProjectInfoTable(CConnect_sqlite* connect = nullptr) : CAccessProject_TableOf(connect) {}

    int GetProjectInfo_ParmValue(const std::string& name, std::string& value) const;
    // Sets the value (adding the row when missing; the display name and the
    // list of choices only for a new row). 1 on success.
    int SetProjectInfo_ParmValue(const std::string& name, const std::string& value,
                                 const std::string& displayName = std::string(),
                                 const std::string& listData = std::string()) const;
    // Every row in id order, owned by the accessor until its next call or its
    // end; null without a project.
    CSQLDataSet* GetDataSet();
    int GetProjectQDMode(int& mode) const;
    int GetProjectSWSJDPBG(std::string& elevation) const;

private:
    std::unique_ptr<CSQLDataSet> m_pRows;
};
