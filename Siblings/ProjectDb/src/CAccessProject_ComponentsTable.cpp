/*
 * Looks up components in the Components table by id, by name and type, or as a list. Most lookups
 * run on the connection this object holds and answer 0 when it has none. Vector parameters take
 * another route, through the component manager singleton, so they do not follow this object's own
 * connection.
 */
#include "ProjectDb/CAccessProject_ComponentsTable.h"

#include "ProjectDb/CSLComponentManager.h"

#include <memory>

int CAccessProject_ComponentsTable::GetAllComIDArr(std::vector<int>& ids) const
{
    // Cleared before the connection is checked, so a failed call leaves an empty list and not the
    // ids of an earlier one.
    ids.clear();
    CConnect_sqlite* c = GetConnect();
    if (!c) return 0;
    auto cursor = c->QueryCursor("SELECT \"id\" FROM \"Components\" ORDER BY \"id\"");
    if (!cursor) return 0;
    while (cursor->TableNextRow()) {
        int id = 0;
        if (cursor->GetAsInteger(0, id)) ids.push_back(id);
    }
    return 1;
}

CSQLDataSet* CAccessProject_ComponentsTable::GetComponentsOfIDs(const std::string& ids) const
{
    std::vector<int> list;
    if (!QnParseIdList(ids, list)) return nullptr;
    // Three ids give "id" IN (?, ?, ?) with one bound value each. An id given twice still yields
    // its row once.
    std::string where = "\"id\" IN (";
    std::vector<std::string> params;
    for (std::size_t i = 0; i < list.size(); ++i) {
        where += i ? ", ?" : "?";
        params.push_back(std::to_string(list[i]));
    }
    where += ")";
    return Query(where, params);
}

int CAccessProject_ComponentsTable::FindComponent_ComName(const std::string& name, int type, int& comId,
                                                          int floor) const
{
    CConnect_sqlite* c = GetConnect();
    if (!c) return 0;
    long long id = 0;
    // Several components may share a name and type; the lowest id wins. min() over no rows still
    // gives one row holding null, so a miss is told only by what QueryInt answers for it.
    const int found =
        floor == CSLComponentManager::NoFloor
            ? c->QueryInt("SELECT min(\"id\") FROM \"Components\" WHERE \"comname\" = ? AND \"comtype\" = ?",
                          {name, static_cast<long long>(type)}, id)
            : c->QueryInt("SELECT min(\"id\") FROM \"Components\" WHERE \"comname\" = ? AND \"comtype\" = ? "
                          "AND \"floorid\" = ?",
                          {name, static_cast<long long>(type), static_cast<long long>(floor)}, id);
    if (!found) return 0;
    comId = static_cast<int>(id);
    return 1;
}

int CAccessProject_ComponentsTable::GetComponentBz(int comId, std::string& bz) const
{
    CConnect_sqlite* c = GetConnect();
    if (!c) return 0;
    // The row is counted first so that a component without a bz text still answers 1 with an empty
    // one. The result of the text read is ignored for that reason.
    long long n = 0;
    if (!c->QueryInt("SELECT count(*) FROM \"Components\" WHERE \"id\" = ?", {static_cast<long long>(comId)}, n) ||
        n == 0)
        return 0;
    std::string v;
    c->QueryText("SELECT \"bz\" FROM \"Components\" WHERE \"id\" = ?", {static_cast<long long>(comId)}, v);
    bz = v;
    return 1;
}

int CAccessProject_ComponentsTable::GetVectorParmValue(int comId, const std::string& name, std::string& value) const
{
    // The set is owned here and freed on every return. Rows count from 1, and the first row with
    // the name wins.
    std::unique_ptr<CProject_VectorParmsTable> set(CSLComponentManager::Instance()->GetVectorParmDataSet(comId));
    if (!set) return 0;
    using F = CProject_VectorParmsTable::CFieldInfo;
    for (int row = 1; row <= set->GetRowCount(); ++row) {
        if (set->GetAsString(F::parmname, row) == name) {
            value = set->GetAsString(F::parmvalue, row);
            return 1;
        }
    }
    return 0;
}
