// Deleting the result, room and section rows of components by the handles
// of their drawing objects.
#include <algorithm>

#include "ProjectDb/CAccessProject_ResultTables.h"
#include "ProjectDb/CConnectManager.h"

namespace {

// Handles per statement, well below SQLite's limit of bound values.
constexpr std::size_t kBatch = 400;

// The handles that can be whole entries of a "|"-joined list.
std::vector<std::string> Usable(const std::vector<std::string>& handles)
{
    // An empty handle would search for "||" and so match rows whose list is empty. A handle with a
    // bar, such as "1A|1B", would match two neighbouring entries as if they were one.
    std::vector<std::string> out;
    for (const std::string& h : handles)
        if (!h.empty() && h.find('|') == std::string::npos) out.push_back(h);
    return out;
}

}  // namespace

// Deletes the rows whose column holds one of the handles, limited to the owner condition if one is
// given. Each batch is a statement of its own, so when one fails the call answers 0 with the
// earlier batches already carried out, unless the caller holds a transaction.
int CAccessProject_Table::DeleteByHandles(const char* column, bool joined, const std::vector<std::string>& handles,
                                          const std::string& owner, const CDbParams& ownerParams) const
{
    if (!GetConnect()) return 0;
    const std::vector<std::string> usable = Usable(handles);
    // A column name cannot be a bound value, so it is written into the SQL; the callers pass
    // constants of the table layouts.
    const std::string quoted = std::string("\"") + column + "\"";
    // Bars around both sides make only whole entries match. The cell "1A|2B" becomes "|1A|2B|",
    // which contains "|2B|" but not "|B|". One matching handle deletes the whole row, even if its
    // other handles were not asked for.
    const std::string term =
        joined ? "instr('|' || " + quoted + " || '|', '|' || ? || '|') > 0" : quoted + " = ?";
    // 900 usable handles run as 400, 400 and 100. With none the loop is skipped and the answer is
    // 1, so an empty list deletes nothing and never becomes a delete without a condition.
    for (std::size_t from = 0; from < usable.size(); from += kBatch) {
        const std::size_t to = std::min(usable.size(), from + kBatch);
        std::string where;
        CDbParams params;
        for (std::size_t i = from; i < to; ++i) {
            where += (i > from ? " OR " : "") + term;
            params.emplace_back(usable[i]);
        }
        // The brackets hold the OR terms together under the AND; without them every handle after
        // the first would match rows of other owners. The owner's values go in front because its
        // placeholders come first in the statement.
        if (!owner.empty()) {
            where = "(" + owner + ") AND (" + where + ")";
            params.insert(params.begin(), ownerParams.begin(), ownerParams.end());
        }
        if (!Delete(where, params)) return 0;
    }
    return 1;
}

int CAccessProject_ResultTable::DelResult_Handles(const std::vector<std::string>& handles) const
{
    // A result row can list several handles in one cell, hence the search for an entry in a joined
    // list.
    return DeleteByHandles(CProject_ResultTable::CFieldInfo::cadhandle, true, handles);
}

int CAccessProject_RoomTable::DelResult_Handles(const std::vector<std::string>& handles) const
{
    // A room row holds a single handle, so plain equality is enough.
    return DeleteByHandles(CProject_RoomTable::CFieldInfo::fjhandle, false, handles);
}

int CAccessProject_GJJMInfoTable::DelResult_Handles(const std::vector<std::string>& handles) const
{
    return DeleteByHandles(CProject_GJJMInfoTable::CFieldInfo::cadhandle, true, handles);
}

int QnDelResultRows_Handles(const std::vector<std::string>& handles, int physical, CConnect_sqlite* connect)
{
    // Without a connection from the caller, the one the connection manager currently gives is
    // used.
    if (!connect) connect = CConnectManager::Instance()->GetConnectCtrl();
    if (!connect) return 0;
    // The tables are handled in turn, and the first failure stops the rest, so a 0 can mean that
    // some tables were already done.
    if (physical)
        return CAccessProject_SwlResultTable(connect).DelResult_Handles(handles) &&
               CAccessProject_SwlRoomTable(connect).DelResult_Handles(handles) &&
               CAccessProject_SwlGJJMInfoTable(connect).DelResult_Handles(handles);
    return CAccessProject_ResultTable(connect).DelResult_Handles(handles) &&
           CAccessProject_RoomTable(connect).DelResult_Handles(handles) &&
           CAccessProject_GJJMInfoTable(connect).DelResult_Handles(handles);
}

int CAccessProject_ResultTable::DelResult_ComHandles(int floor, int comId, const std::vector<std::string>& handles) const
{
    using F = CProject_ResultTable::CFieldInfo;
    // Result rows carry no floor, so the floor is checked through the component's row in
    // Components. That row must still exist at this point: once the component is deleted there, no
    // result row matches any more.
    return DeleteByHandles(F::cadhandle, true, handles,
                           std::string("\"") + F::comid + "\" = ? AND \"" + F::comid +
                               "\" IN (SELECT id FROM Components WHERE floorid = ?)",
                           {static_cast<long long>(comId), static_cast<long long>(floor)});
}

int CAccessProject_RoomTable::DelResult_ComHandles(int floor, int comId, const std::vector<std::string>& handles) const
{
    using F = CProject_RoomTable::CFieldInfo;
    // The room table keeps its floor id as decimal text, so the floor is bound as text while the
    // component id is bound as a number.
    return DeleteByHandles(F::fjhandle, false, handles,
                           std::string("\"") + F::floorid + "\" = ? AND \"" + F::fjcomid + "\" = ?",
                           {std::to_string(floor), static_cast<long long>(comId)});
}

int CAccessProject_GJJMInfoTable::DelResult_ComHandles(int floor, int comId,
                                                       const std::vector<std::string>& handles) const
{
    using F = CProject_GJJMInfoTable::CFieldInfo;
    // Section rows store their own floor as a number, so no look into Components is needed here.
    return DeleteByHandles(F::cadhandle, true, handles,
                           std::string("\"") + F::floorid + "\" = ? AND \"" + F::comid + "\" = ?",
                           {static_cast<long long>(floor), static_cast<long long>(comId)});
}

int QnDelResultRows_ComHandles(int floor, int comId, const std::vector<std::string>& handles, int physical,
                               CConnect_sqlite* connect)
{
    // The same fallback and stop at the first failure as in QnDelResultRows_Handles, but limited
    // to one component on one floor. Only the result table depends on the Components row still
    // being there.
    if (!connect) connect = CConnectManager::Instance()->GetConnectCtrl();
    if (!connect) return 0;
    if (physical)
        return CAccessProject_SwlResultTable(connect).DelResult_ComHandles(floor, comId, handles) &&
               CAccessProject_SwlRoomTable(connect).DelResult_ComHandles(floor, comId, handles) &&
               CAccessProject_SwlGJJMInfoTable(connect).DelResult_ComHandles(floor, comId, handles);
    return CAccessProject_ResultTable(connect).DelResult_ComHandles(floor, comId, handles) &&
           CAccessProject_RoomTable(connect).DelResult_ComHandles(floor, comId, handles) &&
           CAccessProject_GJJMInfoTable(connect).DelResult_ComHandles(floor, comId, handles);
}

int QnDelResultRows_Handles(const std::string& handles, int physical, CConnect_sqlite* connect)
{
    std::vector<std::string> list;
    std::size_t from = 0;
    // The loop also runs when from equals the size, which gives an empty last piece for "1A|2B|"
    // and for an empty string; DeleteByHandles drops such pieces. For "1A|2B" the bar is found at
    // 2, then the end at 5 stands in for a missing bar, and from becomes 6 and ends the loop.
    while (from <= handles.size()) {
        const std::size_t bar = std::min(handles.find('|', from), handles.size());
        list.push_back(handles.substr(from, bar - from));
        from = bar + 1;
    }
    return QnDelResultRows_Handles(list, physical, connect);
}
