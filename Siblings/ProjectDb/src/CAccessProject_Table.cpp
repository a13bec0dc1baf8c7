#include "ProjectDb/CAccessProject_Table.h"

#include "ClassLib/StrUtil.h"
#include "ProjectDb/CConnectManager.h"

#include <cctype>
#include <limits>

bool QnParseIdList(const std::string& text, std::vector<int>& ids)
{
    ids.clear();
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == ',' || c == '|') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // One trailing separator is allowed; its empty rest is no entry.
    if (!qnstr::Trim(current).empty() || parts.empty()) parts.push_back(current);
    std::vector<int> out;
    for (const std::string& p : parts) {
        const std::string t = qnstr::Trim(p);
        if (t.empty()) {
            if (parts.size() == 1) break;  // "" is the empty list
            return false;
        }
        std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
        if (i == t.size() || t.size() - i > 10) return false;
        for (std::size_t k = i; k < t.size(); ++k)
            if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
        const long long v = std::stoll(t);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out.push_back(static_cast<int>(v));
    }
    ids = std::move(out);
    return true;
}

CAccessProject_Table::CAccessProject_Table(std::string tableName, CConnect_sqlite* connect)
    : m_table(std::move(tableName)), m_connect(connect)
{
}

CAccessProject_Table::~CAccessProject_Table() = default;

CConnect_sqlite* CAccessProject_Table::GetConnect() const
{
    if (m_connect) return m_connect->IsOpen() ? m_connect : nullptr;
    return CConnectManager::Instance()->GetConnectCtrl(CQnDataBase::ProjectDataBase);
}

int CAccessProject_Table::GetTable_MaxID(int& maxId) const
{
    CConnect_sqlite* c = GetConnect();
    long long v = 0;
    if (!c || !c->GetMaxID(m_table, v)) return 0;
    // An id beyond int is refused, not cut to fit.
    if (v > std::numeric_limits<int>::max()) return 0;
    maxId = static_cast<int>(v);
    return 1;
}

int CAccessProject_Table::SaveDataSet(NDataModelDataSet* set) const
{
    CConnect_sqlite* c = GetConnect();
    if (!c || !set) return 0;
    return c->SaveRows(m_table, *set);
}

CSQLDataSet* CAccessProject_Table::Query(const std::string& where, const std::vector<std::string>& params) const
{
    CConnect_sqlite* c = GetConnect();
    if (!c) return nullptr;
    CSQLDataSet* set = GetEmptyDataSet();
    if (!c->GetDataSet(set, where, params)) {
        delete set;
        return nullptr;
    }
    return set;
}

int CAccessProject_Table::Delete(const std::string& where, const CDbParams& params) const
{
    CConnect_sqlite* c = GetConnect();
    return c ? c->DeleteRows(m_table, where, params) : 0;
}

CSQLDataSet* CAccessProject_Table::GetAllDataSet() const
{
    return Query(std::string(), {});
}

CQNSQLTableCtrl* CAccessProject_Table::GetAllRow_TableCtrl() const
{
    CConnect_sqlite* c = GetConnect();
    if (!c || !c->HasTable(m_table)) return nullptr;
    return c->QueryCursor("SELECT * FROM \"" + m_table + "\" ORDER BY \"id\"").release();
}

CSQLDataSet* CAccessProject_Table::GetRowOfID(int id) const
{
    CSQLDataSet* set = Query("\"id\" = ?", {std::to_string(id)});
    if (set && set->GetRowCount() == 0) {
        delete set;
        return nullptr;
    }
    return set;
}

int CAccessProject_Table::DeleteRowOfID(int id) const
{
    return Delete("\"id\" = ?", {static_cast<long long>(id)});
}
