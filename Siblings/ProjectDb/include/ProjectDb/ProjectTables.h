// The table layouts of the project database: one data set class per table.
//
// Each class is a CSQLDataSet named after its stored table; InitFieldStr adds
// its fields (calling it again adds nothing) and answers the field count. The
// nested CFieldInfo holds the field names, and where callers address fields
// by position, their indexes (the field order below). Field names match
// without regard to case, as in every data set; stored values are compared
// exactly. Units: lengths and elevations in millimetres unless a field says
// otherwise.
//
// Type codes: 3 integer, 6 double, 15 text; a blob is a text field marked
// with SetUpdateAsBlobFiled.
#pragma once

#include "TableCache/CSQLDataSet.h"

#include <cstddef>
#include <string>

// A field of a layout.
struct QnFieldDef {
    const char* name;
    int type;
    bool blob = false;
};

// The floors of the project. Floor ids: 1 is the first floor, 2, 3, ... the
// floors above, -1, -2, ... the basements and 0 the foundation level.
class CProject_FloorTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "Floor";
    struct CFieldInfo {
        static constexpr const char* id = "id";            // 3 floor id
        static constexpr const char* lcmc = "lcmc";        // 15 floor name ("1", "3~5", "基础层")
        static constexpr const char* cg = "cg";            // 15 floor height, mm, as text
        static constexpr const char* ldmbg = "ldmbg";      // 6 ground elevation of the floor, mm
        static constexpr const char* dwgname = "dwgname";  // 15 drawing file, relative to the project folder
        static constexpr const char* sortid = "sortid";    // 3 sort order, bottom floor first
        static constexpr const char* showid = "showid";    // 3 display number of the floor
    };
    CProject_FloorTable();
    int InitFieldStr() override;
};

// The components. Ids run from 102 to 32767 (centre lines keep them in 16-bit
// records); a component without a floor has floorid -1000.
class CProject_ComponentsTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "Components";
    struct CFieldInfo {
        static constexpr const char* id = "id";            // 3 component id
        static constexpr const char* comtype = "comtype";  // 3 component type id
        static constexpr const char* comname = "comname";  // 15 name
        static constexpr const char* floorid = "floorid";  // 3 floor id
        static constexpr const char* bz = "bz";            // 15 remark: the section label
        static constexpr const char* showid = "showid";    // 3 display order of the component
        static constexpr const char* volume = "volume";    // 3 number of identical components
    };
    // Values of component parameters.
    struct CTableData {
        // Anchorage vector ids of the floor-joint faces of columns and beams:
        // their mechanical anchorage is counted at both ends.
        static constexpr const char* strLcthmj_Zhu = "lcthmj_zhu";
        static constexpr const char* strLcthmj_Liang = "lcthmj_liang";
    };
    CProject_ComponentsTable();
    int InitFieldStr() override;
};

// Component parameters, one row per parameter of a component. parmtype tells
// the kind of parameter: 1 general attributes (material, grade), 2 the
// quantity parameters (CComParmsSet_ParmName::SL_ParmType), 3 rebar
// parameters. A value may hold variables (see CComponentsContainer).
// InvalidMsg is the message shown for a value out of range; in the VectorID
// row it is the shape's parameter description ("info#name&key&value&list|...").
class CSysComParamsSetTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "ComParms";
    struct CFieldInfo {
        static constexpr const char* id = "id";                  // 3
        static constexpr const char* comid = "comid";            // 3
        static constexpr const char* parmname = "parmname";      // 15 key, e.g. "Width"
        static constexpr const char* parmdisname = "parmdisname";  // 15 display name, e.g. "宽度(mm)"
        static constexpr const char* parmvalue = "parmvalue";    // 15 value text as stored
        static constexpr const char* parmtype = "parmtype";      // 3 kind of parameter
        static constexpr const char* parmlist = "parmlist";      // 15 choices, separated by ','
        static constexpr const char* InvalidMsg = "InvalidMsg";  // 15
    };
    CSysComParamsSetTable();
    int InitFieldStr() override;
};

// Shape parameters of components (the values a shape's formulas name).
// parmmode: "TextParm" for a size entered as a number, "ListParm" for a
// choice. vectorid: the shape number of the component.
class CProject_VectorParmsTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "VectorParms";
    struct CFieldInfo {
        static constexpr const char* id = "id";                    // 3
        static constexpr const char* comid = "comid";              // 3
        static constexpr const char* vectorid = "vectorid";        // 3 shape number
        static constexpr const char* parmmode = "parmmode";        // 15
        static constexpr const char* parmname = "parmname";        // 15 name used in the formulas
        static constexpr const char* parmdisname = "parmdisname";  // 15 display name
        static constexpr const char* parmvalue = "parmvalue";      // 15
        static constexpr const char* parmlist = "parmlist";        // 15 choices
    };
    CProject_VectorParmsTable();
    int InitFieldStr() override;
};

// The section catalogue: one shape description per shape number. VectorInfo
// holds CQNVectorEntityInfo::WriteToBuffer bytes, VectorGraph the bytes of
// the shape's diagram file (not read by the project database).
class CSysVectorGraphTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "VectorGraph";
    struct CFieldInfo {
        static constexpr const char* id = "id";                    // 3
        static constexpr const char* VectorIndex = "VectorIndex";  // 3 shape number (e.g. 20101)
        static constexpr const char* name = "name";                // 15
        static constexpr const char* VectorInfo = "VectorInfo";    // 15 blob
        static constexpr const char* VectorGraph = "VectorGraph";  // 15 blob
        static constexpr const char* comtype = "comtype";          // 3 component type of the graph
        static constexpr const char* VectorGraphName = "VectorGraphName";  // 15 file name of the diagram
    };
    CSysVectorGraphTable();
    int InitFieldStr() override;
};

// Display layers of the component types. floorid -1000 is the project's row
// of a type; a row with a floor id overrides it on that floor. showcolor is
// an RGB colour word 0x00RRGGBB. layerlist: "|"-separated layer names for
// types drawn on several layers, else empty.
class CProject_LayerInfoTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "LayerInfo";
    struct CFieldInfo {
        static constexpr const char* id = "id";                // 3
        static constexpr const char* comtype = "comtype";      // 3
        static constexpr const char* floorid = "floorid";      // 3
        static constexpr const char* layername = "layername";  // 15
        static constexpr const char* layerlist = "layerlist";  // 15
        static constexpr const char* showcolor = "showcolor";  // 3
        static constexpr const char* linetype = "linetype";    // 15
        static constexpr const char* layer3d = "layer3d";      // 15 layer of the 3D display
    };
    CProject_LayerInfoTable();
    int InitFieldStr() override;
};

// Project information as named values (see CAccessProject_ProjectInfoTable
// for the names). An item chosen from a list keeps the list in listdata,
// entries "text\value" separated by ";", and the value in parmvalue.
class CProject_ProjectInfoTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "ProjectInfo";
    struct CFieldInfo {
        static constexpr const char* id = "id";
        static constexpr const char* parmname = "parmname";
        static constexpr const char* disparmname = "disparmname";  // 15 the name shown, e.g. "工程名称"
        static constexpr const char* parmvalue = "parmvalue";
        static constexpr const char* listdata = "listdata";        // 15 the choices of a list item
    };
    CProject_ProjectInfoTable();
    int InitFieldStr() override;
};

// Bill and quota lines of the components, in order per component. RowType:
// 1 a note (not calculated), 2 a bill line (清单), 3 a heading, 4 a quota
// line (定额). name: the item number (the calculation item id is component
// type x 100 + that number). Formulas: the line's formula over the item value
// "A" (empty: "A"). Quantity: the chosen rule values ("parmid\value;...").
// Sections: the attachment sizes ("name\value;...").
class CProject_QDDE_Table : public CSQLDataSet {
public:
    static constexpr const char* TableName = "QDDE";
    struct CFieldInfo {
        static constexpr const char* id = "id";                        // 3
        static constexpr const char* comid = "comid";                  // 3
        static constexpr const char* RowType = "RowType";              // 3
        static constexpr const char* name = "name";                    // 15
        static constexpr const char* subname = "subname";              // 15
        static constexpr const char* calitemname = "calitemname";      // 15
        static constexpr const char* DEID = "DEID";                    // 15 code of the bill or quota
        static constexpr const char* DECode = "DECode";                // 15
        static constexpr const char* DEName = "DEName";                // 15
        static constexpr const char* Unit = "Unit";                    // 15
        static constexpr const char* Formulas = "Formulas";            // 15
        static constexpr const char* Quantity = "Quantity";            // 15
        static constexpr const char* Sections = "Sections";            // 15
        static constexpr const char* NodeID = "NodeID";                // 15
        static constexpr const char* RationRow = "RationRow";          // 3
        static constexpr const char* ItemCharacter = "ItemCharacter";  // 15
        static constexpr const char* EditMode = "EditMode";            // 15
        static constexpr int id_Index = 0;
        static constexpr int comid_Index = 1;
        static constexpr int RowType_Index = 2;
        static constexpr int name_Index = 3;
        static constexpr int subname_Index = 4;
        static constexpr int calitemname_Index = 5;
        static constexpr int DEID_Index = 6;
        static constexpr int DECode_Index = 7;
        static constexpr int DEName_Index = 8;
        static constexpr int Unit_Index = 9;
        static constexpr int Formulas_Index = 10;
        static constexpr int Quantity_Index = 11;
        static constexpr int Sections_Index = 12;
        static constexpr int NodeID_Index = 13;
        static constexpr int RationRow_Index = 14;
        static constexpr int ItemCharacter_Index = 15;
        static constexpr int EditMode_Index = 16;
    };
    CProject_QDDE_Table();
    int InitFieldStr() override;
};

// The body rows of a shape description's text form (not a stored table; see
// CQNVectorEntityInfo.h).
class CProject_VectorBuildInfoTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "VectorBuildInfo";
    struct CFieldInfo {
        static constexpr const char* id = "id";      // 3
        static constexpr const char* hzxx = "hzxx";  // 15 kind and points
        static constexpr const char* qdm = "qdm";    // 15 edge list (start face)
        static constexpr const char* zzm = "zzm";    // 15 end edge list
        static constexpr const char* gd = "gd";      // 15 height formula
        static constexpr const char* tgx = "tgx";    // 15 relation
        static constexpr const char* dtbl = "dtbl";  // 15 multiplier formula
    };
    CProject_VectorBuildInfoTable();
    int InitFieldStr() override;
};

// A working table of a shape's parameters (not stored). Its users add the
// text field "parmdisplayname" themselves.
class CProject_ParmValueTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "ParmValue";
    struct CFieldInfo {
        static constexpr const char* id = "id";                // 3
        static constexpr const char* parmname = "parmname";    // 15
        static constexpr const char* parmvalue = "parmvalue";  // 15
        static constexpr const char* parmlist = "parmlist";    // 15
    };
    CProject_ParmValueTable();
    int InitFieldStr() override;
};

// Macro scripts kept in a database (the macro loader's table).
class CSysMacrosTable : public CSQLDataSet {
public:
    static constexpr const char* TableName = "macros";
    struct CFieldInfo {
        static constexpr const char* id = "id";          // 3
        static constexpr const char* key_ch = "key_ch";  // 15 path of the script below its folder
        static constexpr const char* content = "content";  // 15 script text
    };
    CSysMacrosTable();
    int InitFieldStr() override;
};

// Adds the fields of a layout to a set (fields it has already are skipped)
// and answers the set's field count.
int QnAddFields(NDataModelDataSet& set, const QnFieldDef* fields, int count);
template <std::size_t N>
int QnAddFields(NDataModelDataSet& set, const QnFieldDef (&fields)[N])
{
    return QnAddFields(set, fields, static_cast<int>(N));
}

// Working copies of a table's layout.
class CQnSpecialDataSetOpr {
public:
    // A new plain set (the caller deletes it) with the fields, blob marks and
    // table name of `table`, and no rows.
    static NDbDataSet* GetNDbDataSet(const NDataModelDataSet& table);
    // Appends copies of the rows of `source` to `target` (NDataModelDataSet::
    // RowsCopy: fields matched by name, blobs included); the rows copied.
    static int RowsCopy(NDataModelDataSet& target, const NDataModelDataSet& source);
};
