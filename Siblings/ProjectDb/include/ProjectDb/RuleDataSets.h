// The rule data sets: default calculation rules, attachment sizes and
// physical-quantity rules, in the layouts the rule loaders fill. GetDataSet
// answers a new empty set with the fields (the caller deletes it). A project
// may keep its own rows of each in the table of the same name.
#pragma once

#include "TableCache/CSQLDataSet.h"

// The calculation-rule layout, shared by the default calculation rules and
// the physical-quantity rules.
class CRuleParmDataSet : public CSQLDataSet {
public:
    // Field names (all text but "id") and their indexes.
    static constexpr const char* id = "id";
    static constexpr const char* ParmID = "parmid";
    static constexpr const char* ParmName = "parmname";
    static constexpr const char* Value = "value";
    static constexpr const char* DefValue = "defvalue";
    static constexpr const char* ListData = "listdata";
    static constexpr const char* IniType = "initype";
    static constexpr const char* Desc = "desc";
    static constexpr int id_Index = 0;
    static constexpr int ParmID_Index = 1;
    static constexpr int ParmName_Index = 2;
    static constexpr int Value_Index = 3;
    static constexpr int DefValue_Index = 4;
    static constexpr int ListData_Index = 5;
    static constexpr int IniType_Index = 6;
    static constexpr int Desc_Index = 7;

protected:
    explicit CRuleParmDataSet(const char* tableName) : CSQLDataSet(tableName) {}
    // Adds the fields above in the order of their indexes; answers the field
    // count.
    int AddRuleParmFields();
};

class CQDDE_JSGZ_Com : public CRuleParmDataSet {
public:
    static constexpr const char* TableName = "QDDE_JSGZ";

    CQDDE_JSGZ_Com();
    int InitFieldStr() override;
    static CQDDE_JSGZ_Com* GetDataSet();
};

// The physical-quantity rules: the calculation-rule layout and "output".
class CDE_SWL_Com : public CRuleParmDataSet {
public:
    static constexpr const char* TableName = "DE_SWL";
    static constexpr const char* Output = "output";
    static constexpr int Output_Index = 8;

    CDE_SWL_Com();
    int InitFieldStr() override;
    static CDE_SWL_Com* GetDataSet();
};

class CQDDE_FJCC_Com : public CSQLDataSet {
public:
    static constexpr const char* TableName = "QDDE_FJCC";
    static constexpr const char* id = "id";
    static constexpr const char* ComType = "comtype";
    static constexpr const char* ParmDisplayName = "parmdisplayname";
    static constexpr const char* ParmValue = "parmvalue";
    static constexpr const char* ListData = "listdata";
    static constexpr const char* InputMode = "inputmode";
    static constexpr const char* CheckReg = "checkreg";
    static constexpr int id_Index = 0;
    static constexpr int ComType_Index = 1;
    static constexpr int ParmDisplayName_Index = 2;
    static constexpr int ParmValue_Index = 3;
    static constexpr int ListData_Index = 4;
    static constexpr int InputMode_Index = 5;
    static constexpr int CheckReg_Index = 6;

    CQDDE_FJCC_Com();
    int InitFieldStr() override;
    static CQDDE_FJCC_Com* GetDataSet();
};
