// The result tables a calculation run writes: results per bill or quota
// line, rooms, and the descriptive section row of each calculated component.
// The physical-quantity run writes the same layouts to its own tables, whose
// names are given by the *Swl* names below.
#pragma once

#include "TableCache/CSQLDataSet.h"

// One row per bill or quota line of a calculated component. Rows carry no
// floor or type: they belong to the floor and type of their component.
class CProject_ResultTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "Result";
    static constexpr const char* SwlTableName = "SwlResult";
    struct CFieldInfo {
        static constexpr const char* id = "id";                      // 3
        static constexpr const char* comid = "comid";                // 3
        static constexpr const char* cadhandle = "cadhandle";        // 15 handles joined by "|"
        static constexpr const char* positions = "positions";        // 15 axis position text
        static constexpr const char* qddeid = "qddeid";              // 15
        static constexpr const char* qddename = "qddename";          // 15
        static constexpr const char* unit = "unit";                  // 15
        static constexpr const char* mainmode = "mainmode";          // 15 "1" bill line, "0" quota line
        static constexpr const char* topaxis = "topaxis";            // 3
        static constexpr const char* buttonaxis = "buttonaxis";      // 3
        static constexpr const char* leftaxis = "leftaxis";          // 3
        static constexpr const char* rightaxis = "rightaxis";        // 3
        static constexpr const char* rationrow = "rationrow";        // 3
        static constexpr const char* nodeid = "nodeid";              // 15
        static constexpr const char* fjhandle = "fjhandle";          // 15 room of a finish
        static constexpr const char* gjmode = "gjmode";              // 3
        static constexpr const char* calitemid = "calitemid";        // 15
        static constexpr const char* formula = "formula";            // 15 rule detail text
        static constexpr const char* quantity = "quantity";          // 15
        static constexpr const char* transformula = "transformula";  // 15
        static constexpr const char* calitemname = "calitemname";    // 15
    };
    explicit CProject_ResultTable(const char* tableName = TableName);
    int InitFieldStr() override;
};

// One row per room of a floor with the finish components that bound it.
class CProject_RoomTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "Room";
    static constexpr const char* SwlTableName = "SwlRoom";
    struct CFieldInfo {
        static constexpr const char* id = "id";                  // 3
        static constexpr const char* floorid = "floorid";        // 15 the floor id as decimal text
        static constexpr const char* fjcomid = "fjcomid";        // 3
        static constexpr const char* fjhandle = "fjhandle";      // 15
        static constexpr const char* fjname = "fjname";          // 15
        static constexpr const char* fjposition = "fjposition";  // 15
        static constexpr const char* nqmcomid = "nqmcomid";      // 15 "id|id|"
        static constexpr const char* nqmhandle = "nqmhandle";    // 15 "handle|handle|"
        static constexpr const char* ldmcomid = "ldmcomid";      // 3
        static constexpr const char* ldmhandle = "ldmhandle";    // 15
        static constexpr const char* tpcomid = "tpcomid";        // 3
        static constexpr const char* tphandle = "tphandle";      // 15
    };
    explicit CProject_RoomTable(const char* tableName = TableName);
    int InitFieldStr() override;
};

// One descriptive row per calculated component.
class CProject_GJJMInfoTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "GJJMInfo";
    static constexpr const char* SwlTableName = "SwlGJJMInfo";
    struct CFieldInfo {
        static constexpr const char* id = "id";                  // 3
        static constexpr const char* cadhandle = "cadhandle";    // 15
        static constexpr const char* comid = "comid";            // 3
        static constexpr const char* comtype = "comtype";        // 3
        static constexpr const char* floorid = "floorid";        // 3
        static constexpr const char* pathlength = "pathlength";  // 15
        static constexpr const char* jminfo = "jminfo";          // 15 section label
        static constexpr const char* jmarea = "jmarea";          // 15
        static constexpr const char* width = "width";            // 15
        static constexpr const char* dingbg = "dingbg";          // 15 top elevation
        static constexpr const char* dibg = "dibg";              // 15 bottom elevation
        static constexpr const char* jmgirth = "jmgirth";        // 15
        static constexpr const char* jmb = "jmb";                // 15 section width
        static constexpr const char* jmh = "jmh";                // 15 section height
        static constexpr const char* pmxz = "pmxz";              // 3 plan shape flag
        static constexpr const char* extend = "extend";          // 15 "key|value;..."
    };
    explicit CProject_GJJMInfoTable(const char* tableName = TableName);
    int InitFieldStr() override;
};
