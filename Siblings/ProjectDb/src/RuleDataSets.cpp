/*
 * Defines the rule parameter data sets and hands them out with their fields already in place. Two
 * of them share the eight fields of AddRuleParmFields, one adding an output column; the third has
 * its own layout. Static assertions tie the field counts to the index constants.
 */
#include "ProjectDb/RuleDataSets.h"

#include "ProjectDb/ProjectTables.h"

#include <iterator>

namespace {

// The constructors leave the set without these fields, so InitFieldStr has to run before it is
// handed out. The caller owns the result.
template <class T>
T* NewWithFields()
{
    T* set = new T();
    set->InitFieldStr();
    return set;
}

}  // namespace

int CRuleParmDataSet::AddRuleParmFields()
{
    static const QnFieldDef fields[] = {{id, NFT_Integer},     {ParmID, NFT_Text},  {ParmName, NFT_Text},
                                         {Value, NFT_Text},     {DefValue, NFT_Text}, {ListData, NFT_Text},
                                         {IniType, NFT_Text},   {Desc, NFT_Text}};
    static_assert(std::size(fields) == Desc_Index + 1);
    return QnAddFields(*this, fields);
}

CQDDE_JSGZ_Com::CQDDE_JSGZ_Com() : CRuleParmDataSet(TableName) {}
int CQDDE_JSGZ_Com::InitFieldStr()
{
    return AddRuleParmFields();
}
CQDDE_JSGZ_Com* CQDDE_JSGZ_Com::GetDataSet() { return NewWithFields<CQDDE_JSGZ_Com>(); }

CDE_SWL_Com::CDE_SWL_Com() : CRuleParmDataSet(TableName) {}
int CDE_SWL_Com::InitFieldStr()
{
    static const QnFieldDef output[] = {{Output, NFT_Text}};
    static_assert(Output_Index == Desc_Index + 1);
    // The shared fields must go in first: they take positions 0 to 7, which leaves 8 for Output,
    // as Output_Index expects.
    AddRuleParmFields();
    return QnAddFields(*this, output);
}
CDE_SWL_Com* CDE_SWL_Com::GetDataSet() { return NewWithFields<CDE_SWL_Com>(); }

CQDDE_FJCC_Com::CQDDE_FJCC_Com() : CSQLDataSet(TableName) {}
int CQDDE_FJCC_Com::InitFieldStr()
{
    static const QnFieldDef fields[] = {{id, NFT_Integer},         {ComType, NFT_Text},
                                         {ParmDisplayName, NFT_Text}, {ParmValue, NFT_Text},
                                         {ListData, NFT_Text},       {InputMode, NFT_Text},
                                         {CheckReg, NFT_Text}};
    static_assert(std::size(fields) == CheckReg_Index + 1);
    return QnAddFields(*this, fields);
}
CQDDE_FJCC_Com* CQDDE_FJCC_Com::GetDataSet() { return NewWithFields<CQDDE_FJCC_Com>(); }
