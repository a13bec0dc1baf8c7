// The result, room and section-information tables and their
// physical-quantity twins.
//
// Deleting by floor and type: a result row belongs to the floor and type of
// its component (Components table), a room row to its floorid, a section row
// to its floorid and comtype. Floor and type lists may also be given as text
// (QnParseIdList); an invalid list deletes nothing and answers 0.
#pragma once

#include "ProjectDb/CAccessProject_Table.h"
#include "ProjectDb/ResultTables.h"

// An accessor of a table whose rows are deleted by floor and component type;
// each table tells how its rows name them (FloorTypeCondition).
template <class T>
class CAccessProject_FloorTypeTableOf : public CAccessProject_TableOf<T> {
public:
    int DelResultFloor_ComType(const std::vector<int>& floors, const std::vector<int>& types) const;
    int DelResultFloor_ComType(const std::vector<unsigned>& floors, const std::vector<unsigned>& types) const;
    int DelResultFloor_ComType(const std::string& floors, const std::string& types) const;

protected:
    CAccessProject_FloorTypeTableOf(const char* table, CConnect_sqlite* connect)
        : CAccessProject_TableOf<T>(table, connect) {}
    // The condition on the rows of the floors and types, given the value
    // marks of each list ("?, ?").
    virtual std::string FloorTypeCondition(const std::string& floorMarks, const std::string& typeMarks) const = 0;
};

class CAccessProject_ResultTable : public CAccessProject_FloorTypeTableOf<CProject_ResultTable> {
public:
    explicit CAccessProject_ResultTable(CConnect_sqlite* connect = nullptr)
        : CAccessProject_FloorTypeTableOf(CProject_ResultTable::TableName, connect) {}

    // A new set of the rows of the components of that floor and type (the
    // caller saves it back with SaveDataSet and deletes it). 1, also for no
    // rows; 0 without a connection (set null).
    int GetDataSet_FloorComType(int floor, int type, CSQLDataSet*& set) const;

    // Deletes the rows of the components of these drawing handles (see
    // QnDelResultRows_Handles). 1 on success.
    int DelResult_Handles(const std::vector<std::string>& handles) const;
    // The same, only of component `comId` of floor `floor`.
    int DelResult_ComHandles(int floor, int comId, const std::vector<std::string>& handles) const;

protected:
    CAccessProject_ResultTable(const char* table, CConnect_sqlite* connect)
        : CAccessProject_FloorTypeTableOf(table, connect) {}
    std::string FloorTypeCondition(const std::string& floorMarks, const std::string& typeMarks) const override;
};

class CAccessProject_SwlResultTable : public CAccessProject_ResultTable {
public:
    explicit CAccessProject_SwlResultTable(CConnect_sqlite* connect = nullptr)
        : CAccessProject_ResultTable(CProject_ResultTable::SwlTableName, connect) {}
};

class CAccessProject_RoomTable : public CAccessProject_TableOf<CProject_RoomTable> {
public:
    explicit CAccessProject_RoomTable(CConnect_sqlite* connect = nullptr)
        : CAccessProject_TableOf(CProject_RoomTable::TableName, connect) {}

    int DelResultFloor(const std::vector<int>& floors) const;
    int DelResultFloor(const std::vector<unsigned>& floors) const;
    int DelResultFloor(const std::string& floors) const;
    // Deletes the rows of the rooms of these drawing handles (fjhandle).
    int DelResult_Handles(const std::vector<std::string>& handles) const;
    // The same, only of room component `comId` (fjcomid) of floor `floor`.
    int DelResult_ComHandles(int floor, int comId, const std::vector<std::string>& handles) const;

protected:
    CAccessProject_RoomTable(const char* table, CConnect_sqlite* connect)
        : CAccessProject_TableOf(table, connect) {}
};

class CAccessProject_SwlRoomTable : public CAccessProject_RoomTable {
public:
    explicit CAccessProject_SwlRoomTable(CConnect_sqlite* connect = nullptr)
        : CAccessProject_RoomTable(CProject_RoomTable::SwlTableName, connect) {}
};

class CAccessProject_GJJMInfoTable : public CAccessProject_FloorTypeTableOf<CProject_GJJMInfoTable> {
public:
    explicit CAccessProject_GJJMInfoTable(CConnect_sqlite* connect = nullptr)
        : CAccessProject_FloorTypeTableOf(CProject_GJJMInfoTable::TableName, connect) {}

    // Deletes the rows of the components of these drawing handles.
    int DelResult_Handles(const std::vector<std::string>& handles) const;
    // The same, only of component `comId` of floor `floor`.
    int DelResult_ComHandles(int floor, int comId, const std::vector<std::string>& handles) const;

protected:
    CAccessProject_GJJMInfoTable(const char* table, CConnect_sqlite* connect)
        : CAccessProject_FloorTypeTableOf(table, connect) {}
    std::string FloorTypeCondition(const std::string& floorMarks, const std::string& typeMarks) const override;
};

class CAccessProject_SwlGJJMInfoTable : public CAccessProject_GJJMInfoTable {
public:
    explicit CAccessProject_SwlGJJMInfoTable(CConnect_sqlite* connect = nullptr)
        : CAccessProject_GJJMInfoTable(CProject_GJJMInfoTable::SwlTableName, connect) {}
};

// Deleting the rows of given components, by the handles of their drawing
// objects: a result or section row goes when one of the handles is a whole
// entry of its "|"-joined cadhandle ("1A" takes "1A" and "B2|1A", never
// "1A0" or "A1"), a room row when its fjhandle is one of them. Handles are
// compared exactly and bound as values; empty entries are passed over. The
// deletions run on the connection as it is, inside the caller's transaction
// when one is open.
//
// The rows of the components in the result, room and section tables (the
// physical-quantity twins with `physical` 1). 1 when every table was
// cleared; 0 without a connection or on a failed statement.
int QnDelResultRows_Handles(const std::vector<std::string>& handles, int physical = 0,
                            CConnect_sqlite* connect = nullptr);
// The handles as text: entries joined by "|" (a trailing "|" allowed).
int QnDelResultRows_Handles(const std::string& handles, int physical = 0, CConnect_sqlite* connect = nullptr);
// The rows of one component: as above, and only those of component `comId`
// on floor `floor` (handles repeat across the floor drawings). A result row
// names its component (comid) and that component's floor; a room row its
// floorid and fjcomid; a section row its floorid and comid.
int QnDelResultRows_ComHandles(int floor, int comId, const std::vector<std::string>& handles, int physical = 0,
                               CConnect_sqlite* connect = nullptr);

extern template class CAccessProject_FloorTypeTableOf<CProject_ResultTable>;
extern template class CAccessProject_FloorTypeTableOf<CProject_GJJMInfoTable>;
