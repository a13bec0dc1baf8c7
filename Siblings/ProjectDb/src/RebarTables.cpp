/*
 * Lays out the rebar result and component tables and opens filtered cursors over the results. The
 * three result tables share one field list through AddResultFields, to which the graphics results
 * add four fields of their own. GetTableCtrl turns lists of floors and component types into one
 * parameterised query. Result rows carry a component id but no component type, so each result
 * table is paired with the component table where the type is looked up.
 */
#include "ProjectDb/RebarTables.h"

#include "ProjectDb/CConnect_sqlite.h"

namespace {

// The fields of every result layout, in order; `extra` follows "djxs".
int AddResultFields(NDataModelDataSet& set, const QnFieldDef* extra = nullptr, int count = 0)
{
    using F = CRebarResultFieldInfo;
    static const QnFieldDef fields[] = {
        {F::id, NFT_Integer},    {F::comid, NFT_Integer},   {F::floorid, NFT_Integer}, {F::index, NFT_Integer},
        {F::cc, NFT_Integer},    {F::ccamount, NFT_Integer}, {F::gjlb, NFT_Text},       {F::gjjb, NFT_Text},
        {F::gjlx, NFT_Text},     {F::zj, NFT_Double},       {F::gs, NFT_Integer},      {F::cd, NFT_Double},
        {F::zz, NFT_Double},     {F::jt, NFT_Integer},      {F::jtparms, NFT_Text},    {F::jsgs, NFT_Text},
        {F::jtgs, NFT_Integer},  {F::djxs, NFT_Integer}};
    QnAddFields(set, fields);
    // Returns the total after both steps: 18 fields for the plain layouts, 22 with the graphics
    // extras. Without extras this call adds nothing and just reports the count.
    return QnAddFields(set, extra, count);
}

// Placeholders for an SQL IN list: 3 gives "?, ?, ?" and 0 gives an empty string.
std::string Marks(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
    return out;
}

}  // namespace

CProject_ComponentResultTable::CProject_ComponentResultTable() : CSQLDataSet(TableName) {}
int CProject_ComponentResultTable::InitFieldStr() { return AddResultFields(*this); }

CProject_CustomSteelResultTable::CProject_CustomSteelResultTable() : CSQLDataSet(TableName) {}
int CProject_CustomSteelResultTable::InitFieldStr() { return AddResultFields(*this); }

CProject_GraphicsResultTable::CProject_GraphicsResultTable() : CSQLDataSet(TableName) {}
int CProject_GraphicsResultTable::InitFieldStr()
{
    static const QnFieldDef extra[] = {{CFieldInfo::cadhandle, NFT_Text},
                                       {CFieldInfo::positions, NFT_Text},
                                       {CFieldInfo::jtdrawbuffer, NFT_Text, true},
                                       {CFieldInfo::mtgs, NFT_Integer}};
    // The array decays to a pointer here, so its length is passed by hand and must change along
    // with the entries of `extra`.
    return AddResultFields(*this, extra, 4);
}

CProject_Components_GJTable::CProject_Components_GJTable() : CSQLDataSet(TableName) {}
int CProject_Components_GJTable::InitFieldStr()
{
    using F = CFieldInfo;
    static const QnFieldDef fields[] = {{F::id, NFT_Integer},       {F::comtype, NFT_Integer},
                                        {F::comname, NFT_Text},     {F::floorid, NFT_Integer},
                                        {F::folderid, NFT_Integer}, {F::sumvolume, NFT_Integer},
                                        {F::showid, NFT_Integer}};
    return QnAddFields(*this, fields);
}

CProject_CustomSteelComponentsTable::CProject_CustomSteelComponentsTable() : CSQLDataSet(TableName) {}
int CProject_CustomSteelComponentsTable::InitFieldStr()
{
    using F = CFieldInfo;
    static const QnFieldDef fields[] = {{F::id, NFT_Integer},
                                        {F::comtype, NFT_Integer},
                                        {F::comname, NFT_Text},
                                        {F::sumvolume, NFT_Integer}};
    return QnAddFields(*this, fields);
}

CProject_SpecificGravityTable::CProject_SpecificGravityTable() : CSQLDataSet(TableName) {}
int CProject_SpecificGravityTable::InitFieldStr()
{
    using F = CFieldInfo;
    static const QnFieldDef fields[] = {
        {F::id, NFT_Integer}, {F::gjjb, NFT_Text}, {F::zj, NFT_Double}, {F::bz, NFT_Double}};
    return QnAddFields(*this, fields);
}

// Opens a cursor over the result rows matching both lists, ordered by id. It returns 0 with a null
// cursor if a list does not parse, there is no connection or table, or the query fails. A list
// that parses to no ids sets no condition, so two such lists select the whole table.
template <class T, class ComTable>
int CAccessProject_RebarResultTableOf<T, ComTable>::GetTableCtrl(const std::string& floors, const std::string& types,
                                                                 CQNSQLTableCtrl*& cursor) const
{
    cursor = nullptr;
    std::vector<int> f, t;
    if (!QnParseIdList(floors, f) || !QnParseIdList(types, t)) return 0;
    CConnect_sqlite* c = this->GetConnect();
    if (!c || !c->HasTable(this->GetTableName())) return 0;
    std::string sql = "SELECT * FROM \"" + this->GetTableName() + "\"";
    std::string where;
    CDbParams params;
    if (!f.empty()) {
        where = "\"floorid\" IN (" + Marks(f.size()) + ")";
        for (int v : f) params.emplace_back(static_cast<long long>(v));
    }
    // Values are bound in the order of their marks, floors before types. Floors 1 and 2 with type
    // 302 give "floorid" IN (?, ?) AND "comid" IN (SELECT ... "comtype" IN (?)), bound to 1, 2,
    // 302.
    if (!t.empty()) {
        if (!where.empty()) where += " AND ";
        where += std::string("\"comid\" IN (SELECT \"id\" FROM \"") + ComTable::TableName + "\" WHERE \"comtype\" IN (" +
                 Marks(t.size()) + "))";
        for (int v : t) params.emplace_back(static_cast<long long>(v));
    }
    if (!where.empty()) sql += " WHERE " + where;
    sql += " ORDER BY \"id\"";
    // Ownership passes to the caller through the raw pointer.
    cursor = c->QueryCursor(sql, params).release();
    return cursor ? 1 : 0;
}

// The member's body is visible only in this source file, so a new pairing of result and component
// table needs its own line here, or its callers will not link.
template class CAccessProject_RebarResultTableOf<CProject_ComponentResultTable, CProject_Components_GJTable>;
template class CAccessProject_RebarResultTableOf<CProject_GraphicsResultTable, CProject_ComponentsTable>;
template class CAccessProject_RebarResultTableOf<CProject_CustomSteelResultTable, CProject_CustomSteelComponentsTable>;
