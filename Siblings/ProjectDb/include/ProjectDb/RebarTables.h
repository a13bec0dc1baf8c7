// The rebar results of the three take-off methods and their component
// tables: the component method (results per bar line of the rebar
// components, CProject_Components_GJTable), the graphics method (results of
// the drawn components, Components) and the parameter method (custom steel
// components).
//
// A result row is one bar line of one component on one counting floor:
// "floorid" the component's floor, "cc" the floor the line counts on,
// "ccamount" the line's multiplier, "gs" bars, "cd" length of one bar (mm),
// "zj" diameter (mm), "zz" weight of the line (kg), "jtgs" joints per bar.
#pragma once

#include "ProjectDb/CAccessProject_Table.h"
#include "ProjectDb/ProjectTables.h"

#include <string>

// Fields shared by the three result layouts.
struct CRebarResultFieldInfo {
    static constexpr const char* id = "id";              // 3
    static constexpr const char* comid = "comid";        // 3 component id
    static constexpr const char* floorid = "floorid";    // 3 floor of the component
    static constexpr const char* index = "index";        // 3 order of the line within the component
    static constexpr const char* cc = "cc";              // 3 counting floor of the line
    static constexpr const char* ccamount = "ccamount";  // 3 multiplier of the line
    static constexpr const char* gjlb = "gjlb";          // 15 bar name ("箍筋", "上部钢筋", ...)
    static constexpr const char* gjjb = "gjjb";          // 15 grade code ("A", "C")
    static constexpr const char* gjlx = "gjlx";          // 15 bar type suffix ("E")
    static constexpr const char* zj = "zj";              // 6 diameter, mm
    static constexpr const char* gs = "gs";              // 3 bars
    static constexpr const char* cd = "cd";              // 6 length of one bar, mm
    static constexpr const char* zz = "zz";              // 6 weight of the line, kg
    static constexpr const char* jt = "jt";              // 3 joint kind (shape number)
    static constexpr const char* jtparms = "jtparms";    // 15 shape parameters
    static constexpr const char* jsgs = "jsgs";          // 15 length formula
    static constexpr const char* jtgs = "jtgs";          // 3 joints per bar
    static constexpr const char* djxs = "djxs";          // 3
};

class CProject_ComponentResultTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "ComponentResult";
    struct CFieldInfo : CRebarResultFieldInfo {};
    CProject_ComponentResultTable();
    int InitFieldStr() override;
};

class CProject_GraphicsResultTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "GraphicsResult";
    struct CFieldInfo : CRebarResultFieldInfo {
        static constexpr const char* cadhandle = "cadhandle";        // 15 handle of the drawn object
        static constexpr const char* positions = "positions";        // 15 axis position text
        static constexpr const char* jtdrawbuffer = "jtdrawbuffer";  // 15 blob: the drawn shape
        static constexpr const char* mtgs = "mtgs";                  // 3 mechanical anchor heads of the line
    };
    CProject_GraphicsResultTable();
    int InitFieldStr() override;
};

class CProject_CustomSteelResultTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "CustomSteelResult";
    struct CFieldInfo : CRebarResultFieldInfo {};
    CProject_CustomSteelResultTable();
    int InitFieldStr() override;
};

// The components of the component method.
class CProject_Components_GJTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "Components_GJ";
    struct CFieldInfo {
        static constexpr const char* id = "id";                // 3
        static constexpr const char* comtype = "comtype";      // 3
        static constexpr const char* comname = "comname";      // 15
        static constexpr const char* floorid = "floorid";      // 3
        static constexpr const char* folderid = "folderid";    // 3
        static constexpr const char* sumvolume = "sumvolume";  // 3 number of identical components
        static constexpr const char* showid = "showid";        // 3 display order
    };
    CProject_Components_GJTable();
    int InitFieldStr() override;
};

// The components of the parameter method.
class CProject_CustomSteelComponentsTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "CustomSteelComponents";
    struct CFieldInfo {
        static constexpr const char* id = "id";                // 3
        static constexpr const char* comtype = "comtype";      // 3
        static constexpr const char* comname = "comname";      // 15
        static constexpr const char* sumvolume = "sumvolume";  // 3
    };
    CProject_CustomSteelComponentsTable();
    int InitFieldStr() override;
};

// The weight per metre of a bar by grade and diameter ("bz", kg/m).
class CProject_SpecificGravityTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "SpecificGravity";
    struct CFieldInfo {
        static constexpr const char* id = "id";      // 3
        static constexpr const char* gjjb = "gjjb";  // 15 grade code ("C")
        static constexpr const char* zj = "zj";      // 6 diameter, mm
        static constexpr const char* bz = "bz";      // 6 weight per metre, kg/m
    };
    CProject_SpecificGravityTable();
    int InitFieldStr() override;
};

// An accessor of a result table whose components are listed in `ComTable`.
//
// GetTableCtrl opens a cursor (the caller deletes it) over the rows, in id
// order, whose "floorid" is in the floor list and whose component's type is
// in the type list; an empty list text does not restrict. The lists are
// texts of ids (QnParseIdList), bound as values. 1 with the cursor set; 0
// with it null for an invalid list or without a connection.
template <class T, class ComTable>
class CAccessProject_RebarResultTableOf : public CAccessProject_TableOf<T> {
public:
    explicit CAccessProject_RebarResultTableOf(CConnect_sqlite* connect = nullptr)
        : CAccessProject_TableOf<T>(connect) {}
    int GetTableCtrl(const std::string& floors, const std::string& types, CQNSQLTableCtrl*& cursor) const;
};

using CAccessProject_ComponentResultTable =
    CAccessProject_RebarResultTableOf<CProject_ComponentResultTable, CProject_Components_GJTable>;
using CAccessProject_GraphicsResultTable =
    CAccessProject_RebarResultTableOf<CProject_GraphicsResultTable, CProject_ComponentsTable>;
using CAccessProject_CustomSteelResultTable =
    CAccessProject_RebarResultTableOf<CProject_CustomSteelResultTable, CProject_CustomSteelComponentsTable>;

using CAccessProject_Components_GJTable = CAccessProject_TableOf<CProject_Components_GJTable>;
using CAccessProject_CustomSteelComponents = CAccessProject_TableOf<CProject_CustomSteelComponentsTable>;
using CAccessProject_SpecificGravityTable = CAccessProject_TableOf<CProject_SpecificGravityTable>;

extern template class CAccessProject_RebarResultTableOf<CProject_ComponentResultTable, CProject_Components_GJTable>;
extern template class CAccessProject_RebarResultTableOf<CProject_GraphicsResultTable, CProject_ComponentsTable>;
extern template class CAccessProject_RebarResultTableOf<CProject_CustomSteelResultTable,
                                                        CProject_CustomSteelComponentsTable>;
