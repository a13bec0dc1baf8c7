#include "ProjectDb/CAccessSysData_Diagrams.h"

#include "ProjectDb/CConnect_sqlite.h"

#include <memory>

CSysCsfvectordiagramTable::CSysCsfvectordiagramTable() : CSQLDataSet(TableName) {}
int CSysCsfvectordiagramTable::InitFieldStr()
{
    using F = CFieldInfo;
    // In the order of the _Idx constants.
    static const QnFieldDef fields[] = {{F::id, NFT_Integer},       {F::comtype, NFT_Text},
                                         {F::parmName, NFT_Text},    {F::valuevectorid, NFT_Text},
                                         {F::csflibcode, NFT_Text},  {F::viewtext, NFT_Text},
                                         {F::VectorGraph, NFT_Text, true}};
    return QnAddFields(*this, fields);
}

CSysSteelDiagramTable::CSysSteelDiagramTable() : CSQLDataSet(TableName) {}
int CSysSteelDiagramTable::InitFieldStr()
{
    using F = CFieldInfo;
    static const QnFieldDef fields[] = {{F::id, NFT_Integer}, {F::diagram, NFT_Text, true}};
    return QnAddFields(*this, fields);
}

namespace qnsysdata {

int SaveWholeTable(const CAccessProject_Table& table, NDataModelDataSet* set)
{
    CConnect_sqlite* c = table.GetConnect();
    if (!c || !set || !c->HasTable(table.GetTableName())) return 0;
    if (!c->BeginTrans()) return 0;
    // The set is the whole table: what is not in it any more is deleted.
    if (c->DeleteRows(table.GetTableName(), std::string(), {}) && c->SaveRows(table.GetTableName(), *set))
        return c->CommitTrans();
    c->RollbackTrans();
    return 0;
}

int ReadBlob(const CAccessProject_Table& table, const char* key, int value, const char* field,
             std::vector<unsigned char>& bytes, int& length)
{
    bytes.clear();
    length = 0;
    CConnect_sqlite* c = table.GetConnect();
    if (!c) return 0;
    CSQLDataSet* raw = table.GetEmptyDataSet();
    std::unique_ptr<CSQLDataSet> set(raw);
    // The key field is a fixed name of the table layout; the value is bound.
    if (!c->GetDataSet(raw, "\"" + std::string(key) + "\" = ?", {std::to_string(value)}) ||
        set->GetRowCount() < 1)
        return 0;
    const unsigned char* data = nullptr;
    const int n = set->GetBlob(field, 1, data, 0, 0);
    if (n > 0 && data) bytes.assign(data, data + n);
    length = static_cast<int>(bytes.size());
    return 1;
}

int WriteBlobBy(const CAccessProject_Table& table, const char* key, int value, const char* field,
                const void* data, int length)
{
    CConnect_sqlite* c = table.GetConnect();
    if (!c || length < 0 || (length > 0 && !data)) return 0;
    const std::string& name = table.GetTableName();
    // The key and field are fixed names of the table layout; the values are bound.
    const std::string where = "\"id\" = (SELECT min(\"id\") FROM \"" + name + "\" WHERE \"" + key + "\" = ?)";
    long long n = 0;
    if (!c->QueryInt("SELECT count(*) FROM \"" + name + "\" WHERE " + where, {static_cast<long long>(value)}, n) ||
        n == 0)
        return 0;
    CDbBlob blob{std::string(static_cast<const char*>(data), static_cast<std::size_t>(length))};
    return c->ExecuteSQL("UPDATE \"" + name + "\" SET \"" + field + "\" = ? WHERE " + where,
                         {std::move(blob), static_cast<long long>(value)});
}

int WriteBlob(const CAccessProject_Table& table, int id, const char* field, const void* data, int length)
{
    return WriteBlobBy(table, "id", id, field, data, length);
}

}  // namespace qnsysdata

int CAccessSysData_VectorGraph_GjTable::GetVectorGraph(int id, int kind, std::vector<unsigned char>& bytes,
                                                        int& length) const
{
    using F = CSysVectorGraphTable::CFieldInfo;
    return qnsysdata::ReadBlob(*this, F::id, id, kind == 0 ? F::VectorGraph : F::VectorInfo, bytes, length);
}

int CAccessSysData_VectorGraph_GjTable::SetVectorData(int id, const void* data, int length) const
{
    return qnsysdata::WriteBlob(*this, id, CSysVectorGraphTable::CFieldInfo::VectorGraph, data, length);
}

int CAccessSysData_SteelDiagramTable::GetSteeldiagram(int id, std::vector<unsigned char>& bytes, int& length) const
{
    using F = CSysSteelDiagramTable::CFieldInfo;
    return qnsysdata::ReadBlob(*this, F::id, id, F::diagram, bytes, length);
}

int CAccessSysData_SteelDiagramTable::SetSteeldiagram(int id, const void* data, int length) const
{
    return qnsysdata::WriteBlob(*this, id, CSysSteelDiagramTable::CFieldInfo::diagram, data, length);
}
