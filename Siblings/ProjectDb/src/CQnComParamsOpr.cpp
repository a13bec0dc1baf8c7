#include "ProjectDb/CQnComParamsOpr.h"

#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CConnect_sqlite.h"

#include <memory>

int CQnComParamsOpr::GetComParms_TotalTable_ParmValueList(const std::string& name, std::string& value,
                                                          std::string& list)
{
    CConnect_sqlite* c = CConnectManager::Instance()->GetConnectCtrl();
    if (!c) return 0;
    std::unique_ptr<CQNSQLTableCtrl> cursor = c->QueryCursor(
        "SELECT \"parmvalue\", \"parmlist\" FROM \"ComParms\" WHERE \"comid\" = 0 AND \"parmname\" = ? ORDER BY \"id\" "
        "LIMIT 1",
        {name});
    if (!cursor || !cursor->TableNextRow()) return 0;
    std::string v, l;
    cursor->GetAsString(0, v);
    cursor->GetAsString(1, l);
    value = v;
    list = l;
    return 1;
}

int CQnComParamsOpr::SetComParms_TotalTable_ParmValue(const std::string& name, const std::string& value)
{
    CConnect_sqlite* c = CConnectManager::Instance()->GetConnectCtrl();
    if (!c || name.empty()) return 0;
    long long id = 0;
    if (c->QueryInt("SELECT \"id\" FROM \"ComParms\" WHERE \"comid\" = 0 AND \"parmname\" = ? ORDER BY \"id\" LIMIT 1",
                    {name}, id))
        return c->ExecuteSQL("UPDATE \"ComParms\" SET \"parmvalue\" = ? WHERE \"id\" = ?", {value, id});
    return c->ExecuteSQL("INSERT INTO \"ComParms\" (\"comid\", \"parmname\", \"parmvalue\") VALUES (0, ?, ?)", {name, value});
}
