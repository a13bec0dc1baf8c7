// Access to the system tables of shape diagrams (DiagramTables.h and the
// section catalogue), on the project connection like every accessor of
// CAccessProject_Table.
//
// GetDataSet hands out the whole table in id order (the caller deletes it;
// null without a connection). SaveDataSet makes the stored table the set:
// its rows are stored (a row without an id gets the next one) and stored
// rows that are no longer in the set are deleted, all or nothing. Reads and
// writes of one diagram by key go to the database at once.
#pragma once

#include "ProjectDb/CAccessProject_Table.h"
#include "ProjectDb/DiagramTables.h"

#include <vector>

namespace qnsysdata {
int SaveWholeTable(const CAccessProject_Table& table, NDataModelDataSet* set);
// The blob `field` of the first row (lowest id) whose integer `key` equals
// `value`: 1 with the bytes (length may be 0); 0 when there is no such row
// or no connection (bytes emptied, length 0).
int ReadBlob(const CAccessProject_Table& table, const char* key, int value, const char* field,
             std::vector<unsigned char>& bytes, int& length);
// Writes the blob `field` of the row whose "id" is `id`. 0 when there is no
// such row or the write fails.
int WriteBlob(const CAccessProject_Table& table, int id, const char* field, const void* data, int length);
// Writes the blob `field` of the row ReadBlob reads for `key` = `value` (the
// lowest id among them). 0 when there is none or the write fails.
int WriteBlobBy(const CAccessProject_Table& table, const char* key, int value, const char* field,
                const void* data, int length);
}  // namespace qnsysdata

template <class T>
class CAccessSysData_TableOf : public CAccessProject_TableOf<T> {
public:
    explicit CAccessSysData_TableOf(CConnect_sqlite* connect = nullptr) : CAccessProject_TableOf<T>(connect) {}
    CSQLDataSet* GetDataSet() const { return this->GetAllDataSet(); }
    int SaveDataSet(NDataModelDataSet* set) const { return qnsysdata::SaveWholeTable(*this, set); }
};

// The vector graph tables, whose diagrams are read by shape number.
template <class T>
class CAccessSysData_VectorGraphOf : public CAccessSysData_TableOf<T> {
public:
    explicit CAccessSysData_VectorGraphOf(CConnect_sqlite* connect = nullptr) : CAccessSysData_TableOf<T>(connect) {}
    // The diagram of the graph whose VectorIndex is `vectorIndex`.
    int GetVectorGraph_VectorID(int vectorIndex, std::vector<unsigned char>& bytes, int& length) const
    {
        return qnsysdata::ReadBlob(*this, CSysVectorGraphTable::CFieldInfo::VectorIndex, vectorIndex,
                                   CSysVectorGraphTable::CFieldInfo::VectorGraph, bytes, length);
    }
    // The information blob (CQNVectorEntityInfo bytes) of that graph.
    int GetVectorInfo_VectorID(int vectorIndex, std::vector<unsigned char>& bytes, int& length) const
    {
        return qnsysdata::ReadBlob(*this, CSysVectorGraphTable::CFieldInfo::VectorIndex, vectorIndex,
                                   CSysVectorGraphTable::CFieldInfo::VectorInfo, bytes, length);
    }
    // Stores the information blob of that graph at once.
    int SetVectorInfo_VectorID(int vectorIndex, const void* data, int length) const
    {
        return qnsysdata::WriteBlobBy(*this, CSysVectorGraphTable::CFieldInfo::VectorIndex, vectorIndex,
                                      CSysVectorGraphTable::CFieldInfo::VectorInfo, data, length);
    }
};

using CAccessSysData_VectorGraphTable = CAccessSysData_VectorGraphOf<CSysVectorGraphTable>;
using CAccessSysData_VectorGraph_GraphicsTable = CAccessSysData_VectorGraphOf<CSysVectorGraph_GraphicsTable>;
using CAccessSysData_CsfvectordiagramTable = CAccessSysData_TableOf<CSysCsfvectordiagramTable>;
using CAccessSysData_Csfvectordiagram_GjTable = CAccessSysData_TableOf<CSysCsfvectordiagram_GjTable>;

// The rebar vector graphs, whose diagrams are read and written by id.
class CAccessSysData_VectorGraph_GjTable : public CAccessSysData_VectorGraphOf<CSysVectorGraph_GjTable> {
public:
    explicit CAccessSysData_VectorGraph_GjTable(CConnect_sqlite* connect = nullptr)
        : CAccessSysData_VectorGraphOf(connect) {}
    // `kind` 0 reads the diagram (VectorGraph), any other value the
    // information blob (VectorInfo).
    int GetVectorGraph(int id, int kind, std::vector<unsigned char>& bytes, int& length) const;
    int SetVectorData(int id, const void* data, int length) const;
};

class CAccessSysData_SteelDiagramTable : public CAccessSysData_TableOf<CSysSteelDiagramTable> {
public:
    explicit CAccessSysData_SteelDiagramTable(CConnect_sqlite* connect = nullptr) : CAccessSysData_TableOf(connect) {}
    int GetSteeldiagram(int id, std::vector<unsigned char>& bytes, int& length) const;
    int SetSteeldiagram(int id, const void* data, int length) const;
};
