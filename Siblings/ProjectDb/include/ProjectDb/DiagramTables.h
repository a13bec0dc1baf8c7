// The system tables of rebar shape diagrams beside the section catalogue
// (CSysVectorGraphTable): its graphics variant, the rebar vector graphs, the
// two sketch tables and the steel diagrams. Every diagram field holds the
// bytes of a shape file (ShapePreview's ".ld" text), unchanged; the project
// database does not read them.
#pragma once

#include "ProjectDb/ProjectTables.h"

// The vector graphs as the graphics run mode shows them; the layout of
// CSysVectorGraphTable.
class CSysVectorGraph_GraphicsTable : public CSysVectorGraphTable {
public:
    static constexpr const char* TableName = "VectorGraph_Graphics";
    CSysVectorGraph_GraphicsTable() { SetTableName(TableName); }
};

// The rebar vector graphs (shape diagrams of bent bars), addressed by "id";
// the layout of CSysVectorGraphTable.
class CSysVectorGraph_GjTable : public CSysVectorGraphTable {
public:
    static constexpr const char* TableName = "VectorGraph_GJ";
    CSysVectorGraph_GjTable() { SetTableName(TableName); }
};

// The sketches (simple diagrams of parameters). The _Idx constants are the
// field positions that InitFieldStr gives.
class CSysCsfvectordiagramTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "Csfvectordiagram";
    struct CFieldInfo {
        static constexpr const char* id = "id";                        // 3
        static constexpr const char* comtype = "comtype";              // 15 sketch type
        static constexpr const char* parmName = "parmName";            // 15 parameter name
        static constexpr const char* valuevectorid = "valuevectorid";  // 15 sketch id
        static constexpr const char* csflibcode = "csflibcode";        // 15 parent id
        static constexpr const char* viewtext = "viewtext";            // 15 display name
        static constexpr const char* VectorGraph = "VectorGraph";      // 15 blob
        static constexpr int id_Idx = 0;
        static constexpr int comtype_Idx = 1;
        static constexpr int parmName_Idx = 2;
        static constexpr int valuevectorid_Idx = 3;
        static constexpr int csflibcode_Idx = 4;
        static constexpr int viewtext_Idx = 5;
        static constexpr int VectorGraph_Idx = 6;
    };
    CSysCsfvectordiagramTable();
    int InitFieldStr() override;
};

// The sketches of the rebar run mode; the layout of CSysCsfvectordiagramTable.
class CSysCsfvectordiagram_GjTable : public CSysCsfvectordiagramTable {
public:
    static constexpr const char* TableName = "Csfvectordiagram_GJ";
    CSysCsfvectordiagram_GjTable() { SetTableName(TableName); }
};

// The steel diagrams, addressed by "id".
class CSysSteelDiagramTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "SteelDiagram";
    struct CFieldInfo {
        static constexpr const char* id = "id";            // 3
        static constexpr const char* diagram = "diagram";  // 15 blob
    };
    CSysSteelDiagramTable();
    int InitFieldStr() override;
};
