/*
 * Describes the columns of the project database's tables as static arrays and turns them into data
 * set fields. The constructors pass on just the table name; the fields come when InitFieldStr
 * hands its array to QnAddFields. Array order becomes field order, so access by index depends on
 * it while access by name does not. CQnSpecialDataSetOpr works on finished sets instead: it clones
 * a layout into a new set and copies rows between sets.
 */
#include "ProjectDb/ProjectTables.h"

#include "TableCache/NDbDataSet.h"

#include <iterator>

// Appends the fields the set does not have yet and returns the set's total field count, not the
// number added. A name already present is skipped, with its position, type and blob flag left
// alone, so repeating a call with the same array changes nothing. With a count of 0 the array is
// not read and may be null; AddResultFields in RebarTables.cpp relies on that.
int QnAddFields(NDataModelDataSet& set, const QnFieldDef* fields, int count)
{
    for (int i = 0; i < count; ++i) {
        if (set.GetFieldIndex(fields[i].name) >= 0)
            continue;
        const int index = set.AddField(fields[i].name, fields[i].type);
        // The flag is set by position, so it needs the index AddField gave back. The loop counter
        // would be off as soon as the set held earlier fields or an entry was skipped.
        if (index >= 0 && fields[i].blob)
            set.SetUpdateAsBlobFiled(index, 1);
    }
    return set.GetFieldCount();
}

// Builds a set with the same names, types, widths, blob flags and table name as `table`, but
// copies no rows. The caller owns the returned set.
NDbDataSet* CQnSpecialDataSetOpr::GetNDbDataSet(const NDataModelDataSet& table)
{
    auto* set = new NDbDataSet();
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        const NDataField* f = table.GetField(i);
        set->AddField(f->GetFieldName(), f->GetFieldType(), f->GetFieldWidth());
        // Source index i fits the new set too, because it receives its fields in the same order
        // from the start.
        set->SetUpdateAsBlobFiled(i, f->IsUpdateAsBlobFiled() ? 1 : 0);
    }
    set->SetTableName(table.GetTableName());
    return set;
}

// The destination comes first; the result is whatever the target's own RowsCopy returns.
int CQnSpecialDataSetOpr::RowsCopy(NDataModelDataSet& target, const NDataModelDataSet& source)
{
    return target.RowsCopy(source);
}

CProject_FloorTable::CProject_FloorTable() : CSQLDataSet(TableName) {}
int CProject_FloorTable::InitFieldStr()
{
    using F = CFieldInfo;
    static const QnFieldDef fields[] = {{F::id, NFT_Integer},    {F::lcmc, NFT_Text},
                                         {F::cg, NFT_Text},       {F::ldmbg, NFT_Double},
                                         {F::dwgname, NFT_Text},  {F::sortid, NFT_Integer},
                                         {F::showid, NFT_Integer}};
    return QnAddFields(*this, fields);
}

CProject_ComponentsTable::CProject_ComponentsTable() : CSQLDataSet(TableName) {}
int CProject_ComponentsTable::InitFieldStr()
{
    using F = CFieldInfo;
    // The rebar query for CProject_GraphicsResultTable looks up "id" and "comtype" in this table
    // with the names spelled out in its SQL, so renaming either column here has to be matched
    // there.
    static const QnFieldDef fields[] = {{F::id, NFT_Integer},
                                         {F::comtype, NFT_Integer},
                                         {F::comname, NFT_Text},
                                         {F::floorid, NFT_Integer},
                                         {F::bz, NFT_Text},
                                         {F::showid, NFT_Integer},
                                         {F::volume, NFT_Integer}};
    return QnAddFields(*this, fields);
}

CSysComParamsSetTable::CSysComParamsSetTable() : CSQLDataSet(TableName) {}
int CSysComParamsSetTable::InitFieldStr()
{
    using F = CFieldInfo;
    static const QnFieldDef fields[] = {{F::id, NFT_Integer},       {F::comid, NFT_Integer},
                                         {F::parmname, NFT_Text},    {F::parmdisname, NFT_Text},
                                         {F::parmvalue, NFT_Text},   {F::parmtype, NFT_Integer},
                                         {F::parmlist, NFT_Text},    {F::InvalidMsg, NFT_Text}};
    return QnAddFields(*this, fields);
}

CProject_VectorParmsTable::CProject_VectorParmsTable() : CSQLDataSet(TableName) {}
int CProject_VectorParmsTable::InitFieldStr()
{
    using F = CFieldInfo;
    // Parameter values are text even when they hold numbers: a width of 1200 is kept as "1200",
    // and readers convert it themselves.
    static const QnFieldDef fields[] = {{F::id, NFT_Integer},        {F::comid, NFT_Integer},
                                         {F::vectorid, NFT_Integer},  {F::parmmode, NFT_Text},
                                         {F::parmname, NFT_Text},     {F::parmdisname, NFT_Text},
                                         {F::parmvalue, NFT_Text},    {F::parmlist, NFT_Text}};
    return QnAddFields(*this, fields);
}

CSysVectorGraphTable::CSysVectorGraphTable() : CSQLDataSet(TableName) {}
int CSysVectorGraphTable::InitFieldStr()
{
    using F = CFieldInfo;
    // The third value in an entry asks for the field to be updated as a blob, although its type
    // stays NFT_Text. Leaving it out would still compile and change only how the field is written.
    static const QnFieldDef fields[] = {{F::id, NFT_Integer},
                                         {F::VectorIndex, NFT_Integer},
                                         {F::name, NFT_Text},
                                         {F::VectorInfo, NFT_Text, true},
                                         {F::VectorGraph, NFT_Text, true},
                                         {F::comtype, NFT_Integer},
                                         {F::VectorGraphName, NFT_Text}};
    return QnAddFields(*this, fields);
}

CProject_LayerInfoTable::CProject_LayerInfoTable() : CSQLDataSet(TableName) {}
int CProject_LayerInfoTable::InitFieldStr()
{
    using F = CFieldInfo;
    static const QnFieldDef fields[] = {{F::id, NFT_Integer},         {F::comtype, NFT_Integer},
                                         {F::floorid, NFT_Integer},    {F::layername, NFT_Text},
                                         {F::layerlist, NFT_Text},     {F::showcolor, NFT_Integer},
                                         {F::linetype, NFT_Text},      {F::layer3d, NFT_Text}};
    return QnAddFields(*this, fields);
}

CProject_ProjectInfoTable::CProject_ProjectInfoTable() : CSQLDataSet(TableName) {}
int CProject_ProjectInfoTable::InitFieldStr()
{
    using F = CFieldInfo;
    static const QnFieldDef fields[] = {{F::id, NFT_Integer},
                                         {F::parmname, NFT_Text},
                                         {F::disparmname, NFT_Text},
                                         {F::parmvalue, NFT_Text},
                                         {F::listdata, NFT_Text}};
    return QnAddFields(*this, fields);
}

CProject_QDDE_Table::CProject_QDDE_Table() : CSQLDataSet(TableName) {}
int CProject_QDDE_Table::InitFieldStr()
{
    using F = CFieldInfo;
    // In the order of the _Index constants.
    static const QnFieldDef fields[] = {
        {F::id, NFT_Integer},      {F::comid, NFT_Integer},   {F::RowType, NFT_Integer},
        {F::name, NFT_Text},       {F::subname, NFT_Text},    {F::calitemname, NFT_Text},
        {F::DEID, NFT_Text},       {F::DECode, NFT_Text},     {F::DEName, NFT_Text},
        {F::Unit, NFT_Text},       {F::Formulas, NFT_Text},   {F::Quantity, NFT_Text},
        {F::Sections, NFT_Text},   {F::NodeID, NFT_Text},     {F::RationRow, NFT_Integer},
        {F::ItemCharacter, NFT_Text}, {F::EditMode, NFT_Text}};
    // The 17 entries match an EditMode_Index of 16, so adding or removing an entry without
    // adjusting the constants stops the build. Only the number is compared: two swapped entries
    // would compile and give index-based readers the wrong column.
    static_assert(std::size(fields) == F::EditMode_Index + 1);
    return QnAddFields(*this, fields);
}

CProject_VectorBuildInfoTable::CProject_VectorBuildInfoTable() : CSQLDataSet(TableName) {}
int CProject_VectorBuildInfoTable::InitFieldStr()
{
    using F = CFieldInfo;
    static const QnFieldDef fields[] = {{F::id, NFT_Integer}, {F::hzxx, NFT_Text}, {F::qdm, NFT_Text},
                                         {F::zzm, NFT_Text},   {F::gd, NFT_Text},   {F::tgx, NFT_Text},
                                         {F::dtbl, NFT_Text}};
    return QnAddFields(*this, fields);
}

CProject_ParmValueTable::CProject_ParmValueTable() : CSQLDataSet(TableName) {}
int CProject_ParmValueTable::InitFieldStr()
{
    using F = CFieldInfo;
    static const QnFieldDef fields[] = {{F::id, NFT_Integer},
                                         {F::parmname, NFT_Text},
                                         {F::parmvalue, NFT_Text},
                                         {F::parmlist, NFT_Text}};
    return QnAddFields(*this, fields);
}

CSysMacrosTable::CSysMacrosTable() : CSQLDataSet(TableName) {}
int CSysMacrosTable::InitFieldStr()
{
    using F = CFieldInfo;
    static const QnFieldDef fields[] = {{F::id, NFT_Integer}, {F::key_ch, NFT_Text}, {F::content, NFT_Text}};
    return QnAddFields(*this, fields);
}
