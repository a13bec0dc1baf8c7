/*
 * Keeps project settings as name and value rows in the ProjectInfo table. Names are not assumed to
 * be unique: reading and updating both take the row with the lowest id, so a value that was set is
 * the one read back. The getters for single settings build on the general one.
 */
#include "ProjectDb/CAccessProject_ProjectInfoTable.h"

#include "ClassLib/StrUtil.h"

int CAccessProject_ProjectInfoTable::GetProjectInfo_ParmValue(const std::string& name, std::string& value) const
{
    CConnect_sqlite* c = GetConnect();
    if (!c) return 0;
    std::string v;
    if (!c->QueryText("SELECT \"parmvalue\" FROM \"ProjectInfo\" WHERE \"parmname\" = ? ORDER BY \"id\" LIMIT 1",
                      {name}, v))
        return 0;
    value = v;
    return 1;
}

int CAccessProject_ProjectInfoTable::SetProjectInfo_ParmValue(const std::string& name, const std::string& value,
                                                              const std::string& displayName,
                                                              const std::string& listData) const
{
    CConnect_sqlite* c = GetConnect();
    if (!c || name.empty()) return 0;
    long long id = 0;
    // An existing row has only its value changed. The display name and list data are used only
    // when the row is first inserted.
    if (c->QueryInt("SELECT \"id\" FROM \"ProjectInfo\" WHERE \"parmname\" = ? ORDER BY \"id\" LIMIT 1", {name}, id))
        return c->ExecuteSQL("UPDATE \"ProjectInfo\" SET \"parmvalue\" = ? WHERE \"id\" = ?", {value, id});
    return c->ExecuteSQL(
        "INSERT INTO \"ProjectInfo\" (\"parmname\", \"disparmname\", \"parmvalue\", \"listdata\") VALUES (?, ?, ?, ?)",
        {name, displayName, value, listData});
}

int CAccessProject_ProjectInfoTable::GetProjectQDMode(int& mode) const
{
    std::string v;
    // Blank text counts as not set and answers 0, whereas a stored "0" answers 1 with mode 0.
    if (!GetProjectInfo_ParmValue(QDMode, v) || qnstr::Trim(v).empty()) return 0;
    mode = qnstr::Atoi(v);
    return 1;
}

int CAccessProject_ProjectInfoTable::GetProjectSWSJDPBG(std::string& elevation) const
{
    return GetProjectInfo_ParmValue(SWSJDPBG, elevation);
}

CSQLDataSet* CAccessProject_ProjectInfoTable::GetDataSet()
{
    // This object owns the set. Each call frees the one before, so callers must not delete the
    // pointer or keep it past the next call.
    m_pRows.reset(GetConnect() ? GetAllDataSet() : nullptr);
    return m_pRows.get();
}
