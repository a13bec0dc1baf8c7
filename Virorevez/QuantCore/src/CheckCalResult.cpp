/*
 * Compares one result table of two project databases and reports the differences component by
 * component as error lines. CompareDataBase reads both tables into row sets keyed by component id,
 * pairs the sets and passes each pair to CompareComResult, which sends the lines and raises the
 * caller's count. The return value of CompareDataBase tells only whether both tables could be
 * read. The count is added to and not reset here, so one counter can run over several tables.
 */
#include "QuantCore/CheckCalResult.h"

#include "SharedPanels/CQNFileDialogEx.h"

#include <map>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/CAccessProject_Table.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ResultTables.h"
#include "RuleBook/CGJType_ListArray.h"
#include "TableCache/NDataModelDataSet.h"

namespace {

using ResultAccess = CAccessProject_TableOf<CProject_ResultTable>;

// The rows of each component of a result table, by component id, each in id
// order; false when the table cannot be read.
bool RowsByComponent(const ResultAccess& access, std::map<int, std::unique_ptr<NDataModelDataSet>>& sets)
{
    std::unique_ptr<CSQLDataSet> all(access.GetAllDataSet());
    if (!all)
        return false;
    const int comCol = all->GetFieldIndex(CProject_ResultTable::CFieldInfo::comid);
    const int fields = all->GetFieldCount();
    for (int row = 1; row <= all->GetRowCount(); ++row) {
        // The first row of a component creates an empty slot here, so a component without rows
        // gets no entry in the map.
        auto& set = sets[all->GetAsInteger(comCol, row)];
        if (!set)
            set.reset(access.GetEmptyDataSet());
        const int to = set->InsertRow(0);
        // Fields are numbered from 0 and rows from 1, and the row number that InsertRow returned
        // is the one written to.
        for (int f = 0; f < fields; ++f)
            set->SetAsString(f, to, all->GetAsString(f, row));
    }
    return true;
}

}  // namespace

int CCheckCalResult::SelectCompareDataBase()
{
    CQNFileDialogEx::FileDialogInfo info;
    info.m_bOpenFileDialog = 1;
    info.m_strFileName = "新建算量工程";
    info.m_lpszTitle = "请选择Qn算量数据库文件(*.mdb)";
    info.m_strDefExt = ".mdb";
    std::string path;
    return CQNFileDialogEx::GetFilePath(info, path) ? 1 : 0;
}

void CCheckCalResult::CompareComResult(unsigned comId, NDataModelDataSet* source, NDataModelDataSet* target,
                                       int& count)
{
    const int id = static_cast<int>(comId);
    CSLComponentManager* components = CSLComponentManager::Instance();
    const int type = components->GetComType(id);
    std::string typeName, comName;
    CGJType_ListArray::Instance()->GetComTypeName(type, typeName);
    components->GetComName(id, comName);

    // A component found in only one database arrives with a null set, which counts as 0 rows.
    // Against 3 rows on the other side this gives one error line and raises the count by 1.
    const int sourceRows = source ? source->GetRowCount() : 0;
    const int targetRows = target ? target->GetRowCount() : 0;
    if (sourceRows != targetRows) {
        SL_UIFunction::sendErrorMsg(fmt::format("构件ID：{} {} 构件类型：{} {} 有新布构件或新套清单、定额", comName,
                                                id, typeName, type),
                                    1000);
        ++count;
        // Rows are matched by position, so with unequal row counts a field comparison would set
        // unrelated rows against each other.
        return;
    }
    if (!source || !target)
        return;
    using F = CProject_ResultTable::CFieldInfo;
    const int fields = source->GetFieldCount();
    for (int row = 1; row <= sourceRows; ++row) {
        // The comparison starts at field 1, so a difference in field 0 is not reported.
        for (int f = 1; f < fields; ++f) {
            const std::string from = source->GetAsString(f, row);
            const std::string to = target->GetAsString(f, row);
            // Values are compared as text, so "1.0" and "1.00" differ. Each differing field counts
            // by itself: two in one row add 2.
            if (from == to)
                continue;
            SL_UIFunction::sendErrorMsg(
                fmt::format("构件ID：{} {} 构件类型：{} {} 句柄:{} 计算项目编号:{} 计算项目名称:{} 在{} 出现不同:源：{} 目标：{}",
                            comName, id, typeName, type, source->GetAsString(F::cadhandle, row),
                            source->GetAsString(F::calitemid, row), source->GetAsString(F::calitemname, row),
                            source->GetFieldName(f), from, to),
                1000);
            ++count;
        }
    }
}

int CCheckCalResult::CompareDataBase(CConnect_sqlite* source, CConnect_sqlite* target, const std::string& table,
                                     int& count)
{
    const ResultAccess fromAccess(table.c_str(), source), toAccess(table.c_str(), target);
    std::map<int, std::unique_ptr<NDataModelDataSet>> from, to;
    // A null connection or a table that cannot be read ends the comparison with 0 and leaves the
    // count as it was.
    if (!source || !target || !RowsByComponent(fromAccess, from) || !RowsByComponent(toAccess, to))
        return 0;
    // These pointers are borrowed from the two maps above, which must live until the loop is done.
    // An id found on one side only keeps a null pointer for the other.
    std::map<int, std::pair<NDataModelDataSet*, NDataModelDataSet*>> pairs;
    for (auto& [comId, set] : from)
        pairs[comId].first = set.get();
    for (auto& [comId, set] : to)
        pairs[comId].second = set.get();
    for (auto& [comId, pair] : pairs)
        CompareComResult(static_cast<unsigned>(comId), pair.first, pair.second, count);
    return 1;
}
