// The components table and the components' stored data.
#pragma once

#include "ProjectDb/CAccessProject_Table.h"

class CAccessProject_ComponentsTable : public CAccessProject_TableOf<CProject_ComponentsTable> {
public:
    explicit CAccessProject_ComponentsTable(CConnect_sqlite* connect = nullptr) : CAccessProject_TableOf(connect) {}

    // Every component id in ascending order (ids, emptied first). 1 on success.
    int GetAllComIDArr(std::vector<int>& ids) const;
    // The components of the ids given as text (QnParseIdList); null for an
    // invalid list or without a connection. The caller deletes the set.
    CSQLDataSet* GetComponentsOfIDs(const std::string& ids) const;
    // The first component (lowest id) of that name and type on the floor
    // (-1000: any floor); the name compares exactly. 1 with `comId` set.
    int FindComponent_ComName(const std::string& name, int type, int& comId, int floor = -1000) const;
    // The stored remark (section label). 1 when the component exists.
    int GetComponentBz(int comId, std::string& bz) const;
    // The value of a shape parameter of the component as the component
    // registry holds it (CSLComponentManager::GetVectorParmDataSet). 1 when
    // the parameter exists; `value` unchanged otherwise.
    int GetVectorParmValue(int comId, const std::string& name, std::string& value) const;
};

// Access to the other stored tables by their layouts.
using CAccessProject_ComParmsTable = CAccessProject_TableOf<CSysComParamsSetTable>;
using CAccessProject_VectorParmsTable = CAccessProject_TableOf<CProject_VectorParmsTable>;
using CAccessProject_VectorGraphTable = CAccessProject_TableOf<CSysVectorGraphTable>;
using CAccessProject_QDDETable = CAccessProject_TableOf<CProject_QDDE_Table>;
