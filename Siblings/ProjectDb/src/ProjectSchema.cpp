#include "ProjectDb/ProjectSchema.h"

#include "ProjectDb/CConnect_sqlite.h"
#include "ProjectDb/DiagramTables.h"
#include "ProjectDb/ProjectTables.h"
#include "ProjectDb/RebarTables.h"
#include "ProjectDb/ResultTables.h"
#include "ProjectDb/RuleDataSets.h"

#include "ClassLib/StrUtil.h"
#include "TableCache/CQNSQLTableCtrl.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace qnprojectdb {

namespace {

struct TableDef {
    std::function<std::unique_ptr<CSQLDataSet>()> make;
    const char* constraints;
    std::vector<const char*> indexed;  // fields with an index
};

template <class T>
std::function<std::unique_ptr<CSQLDataSet>()> Maker(const char* name = T::TableName)
{
    return [name] {
        auto set = std::make_unique<T>();
        set->SetTableName(name);
        set->InitFieldStr();
        return std::unique_ptr<CSQLDataSet>(std::move(set));
    };
}

const std::vector<TableDef>& Tables()
{
    // Component ids must fit the 16-bit records of centre lines.
    static const std::vector<TableDef> tables = {
        {Maker<CProject_FloorTable>(), "", {}},
        {Maker<CProject_ComponentsTable>(), "CHECK (\"id\" BETWEEN 102 AND 32767)", {"floorid", "comtype"}},
        {Maker<CSysComParamsSetTable>(), "", {"comid"}},
        {Maker<CProject_VectorParmsTable>(), "", {"comid"}},
        {Maker<CSysVectorGraphTable>(), "", {"VectorIndex"}},
        // The shape diagram tables (DiagramTables.h).
        {Maker<CSysVectorGraph_GraphicsTable>(), "", {"VectorIndex"}},
        {Maker<CSysVectorGraph_GjTable>(), "", {}},
        {Maker<CSysCsfvectordiagramTable>(), "", {}},
        {Maker<CSysCsfvectordiagram_GjTable>(), "", {}},
        {Maker<CSysSteelDiagramTable>(), "", {}},
        {Maker<CProject_LayerInfoTable>(), "", {"comtype"}},
        {Maker<CProject_ProjectInfoTable>(), "", {"parmname"}},
        {Maker<CProject_QDDE_Table>(), "", {"comid"}},
        {Maker<CProject_ResultTable>(), "", {"comid"}},
        {Maker<CProject_ResultTable>(CProject_ResultTable::SwlTableName), "", {"comid"}},
        {Maker<CProject_RoomTable>(), "", {"floorid"}},
        {Maker<CProject_RoomTable>(CProject_RoomTable::SwlTableName), "", {"floorid"}},
        {Maker<CProject_GJJMInfoTable>(), "", {"floorid"}},
        {Maker<CProject_GJJMInfoTable>(CProject_GJJMInfoTable::SwlTableName), "", {"floorid"}},
        {Maker<CQDDE_JSGZ_Com>(), "", {}},
        {Maker<CQDDE_FJCC_Com>(), "", {}},
        {Maker<CDE_SWL_Com>(), "", {}},
        {Maker<CProject_Components_GJTable>(), "", {"floorid"}},
        {Maker<CProject_CustomSteelComponentsTable>(), "", {}},
        {Maker<CProject_ComponentResultTable>(), "", {"comid"}},
        {Maker<CProject_GraphicsResultTable>(), "", {"comid"}},
        {Maker<CProject_CustomSteelResultTable>(), "", {"comid"}},
        {Maker<CProject_SpecificGravityTable>(), "", {}},
    };
    return tables;
}

std::string IndexName(const std::string& table, const char* field)
{
    return "ix_" + table + "_" + field;
}

}  // namespace

const std::vector<std::string>& ProjectTableNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const TableDef& t : Tables()) out.push_back(t.make()->GetTableName());
        return out;
    }();
    return names;
}

int IsProjectFile(CConnect_sqlite& connect)
{
    long long appId = 0;
    return connect.QueryInt("PRAGMA application_id", {}, appId) && appId == kApplicationId ? 1 : 0;
}

const std::vector<std::string>& CoreTableNames()
{
    static const std::vector<std::string> names = {CProject_FloorTable::TableName, CProject_ComponentsTable::TableName,
                                                   CSysComParamsSetTable::TableName, CProject_QDDE_Table::TableName,
                                                   CProject_ProjectInfoTable::TableName};
    return names;
}

std::string ProjectDamage(CConnect_sqlite& connect)
{
    std::vector<std::string> faults;
    for (const std::string& table : CoreTableNames()) {
        if (!connect.HasTable(table)) {
            faults.push_back("its table \"" + table + "\" is missing");
            continue;
        }
        // A table stored without its primary key (a hand-made copy) may
        // hold an id twice: every floor or component of it would count twice.
        // With the id as its key (every table this library makes) it cannot.
        const std::vector<std::string> columns = connect.GetTableColumns(table);
        if (std::none_of(columns.begin(), columns.end(), [](const std::string& c) { return qnstr::EqualNoCase(c, "id"); }))
            continue;
        long long keyed = 0;
        if (connect.QueryInt("SELECT count(*) = 1 AND sum(name = 'id' COLLATE NOCASE) = 1 FROM pragma_table_info(?) "
                             "WHERE pk > 0",
                             {table}, keyed) &&
            keyed == 1)
            continue;
        std::string repeated;
        // The table names are the layouts' constants.
        if (connect.QueryText("SELECT group_concat(id, ', ') FROM (SELECT \"id\" AS id FROM \"" + table +
                                  "\" WHERE \"id\" IS NOT NULL GROUP BY \"id\" HAVING count(*) > 1 ORDER BY \"id\")",
                              {}, repeated) &&
            !repeated.empty())
            faults.push_back("its table \"" + table + "\" holds the id " + repeated + " more than once");
    }
    std::unique_ptr<CQNSQLTableCtrl> stored = connect.QueryCursor(
        "SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('trigger', 'view') ORDER BY type, name");
    if (!stored) return connect.GetLastError();
    while (stored->TableNextRow()) {
        std::string type, name, table;
        stored->GetAsString(0, type);
        stored->GetAsString(1, name);
        stored->GetAsString(2, table);
        faults.push_back(type == "trigger" ? "it holds the trigger \"" + name + "\" on table \"" + table + "\""
                                           : "it holds the view \"" + name + "\"");
    }
    std::string text;
    for (const std::string& fault : faults) text += (text.empty() ? "" : "; ") + fault;
    return text;
}

int HasProjectTables(CConnect_sqlite& connect)
{
    long long version = 0;
    if (!connect.QueryInt("PRAGMA user_version", {}, version) || version < kSchemaVersion) return 0;
    for (const TableDef& t : Tables()) {
        const std::unique_ptr<CSQLDataSet> set = t.make();
        const std::string table = set->GetTableName();
        const std::vector<std::string> columns = connect.GetTableColumns(table);
        for (int i = 0; i < set->GetFieldCount(); ++i) {
            const std::string& field = set->GetField(i)->GetFieldName();
            if (std::none_of(columns.begin(), columns.end(),
                             [&field](const std::string& c) { return qnstr::EqualNoCase(c, field); }))
                return 0;
        }
        for (const char* field : t.indexed) {
            long long n = 0;
            if (!connect.QueryInt("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?",
                                  {IndexName(table, field)}, n) ||
                n == 0)
                return 0;
        }
    }
    return 1;
}

int CreateProjectTables(CConnect_sqlite& connect)
{
    if (!connect.BeginWriteTrans()) return 0;
    bool ok = true;
    for (const TableDef& t : Tables()) {
        const std::unique_ptr<CSQLDataSet> set = t.make();
        ok = connect.DoCreateSQLTable(*set, t.constraints) == 1;
        for (const char* field : t.indexed) {
            if (!ok) break;
            const std::string table = set->GetTableName();
            // Index names are made of the fixed table and field names.
            ok = connect.ExecuteSQL("CREATE INDEX IF NOT EXISTS \"" + IndexName(table, field) + "\" ON \"" + table +
                                    "\" (\"" + field + "\")") == 1;
        }
        if (!ok) break;
    }
    long long version = 0;
    if (ok) ok = connect.QueryInt("PRAGMA user_version", {}, version) == 1;
    if (ok)
        ok = connect.ExecuteSQL("PRAGMA application_id = " + std::to_string(kApplicationId)) == 1 &&
             (version >= kSchemaVersion ||
              connect.ExecuteSQL("PRAGMA user_version = " + std::to_string(kSchemaVersion)) == 1);
    if (!ok) {
        connect.RollbackTrans();
        return 0;
    }
    return connect.CommitTrans();
}

}  // namespace qnprojectdb
