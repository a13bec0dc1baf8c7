/*
 * Answers floor lookups from a cached list and computes building areas directly from the project
 * database. One shared instance, created on demand and deleted by Release, holds the floors. Name
 * and display-number lookups go through Find, which fills the list on first use. The area totals
 * bypass that cache and run a query on each call, so they follow saved data without a reread.
 */
#include "SheetFeed/CManageDataSource.h"

#include "ClassLib/StrUtil.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CConnectManager.h"
#include "ToolChest/QnMfcFun.h"

#include <memory>

CManageDataSource* CManageDataSource::s_instance = nullptr;

CManageDataSource* CManageDataSource::Instance()
{
    if (!s_instance) s_instance = new CManageDataSource();
    return s_instance;
}

void CManageDataSource::Release()
{
    delete s_instance;
    s_instance = nullptr;
}

void CManageDataSource::InitFloorArray()
{
    m_floors.clear();
    // Set before the table is read, so a read that yields no data set also counts as loaded; the
    // list then stays empty until InitFloorArray is called again.
    m_loaded = true;
    CAccessProject_FloorTable table;
    std::unique_ptr<CSQLDataSet> set(table.GetSortDataSet());
    if (!set) return;
    using F = CProject_FloorTable::CFieldInfo;
    // Data set rows are counted from 1, hence the inclusive upper bound.
    for (int row = 1; row <= set->GetRowCount(); ++row)
        m_floors.push_back({set->GetAsInteger(F::id, row), set->GetAsString(F::lcmc, row),
                            set->IsNull(set->GetFieldIndex(F::showid), row) ? -1 : set->GetAsInteger(F::showid, row)});
}

// The pointer aims into m_floors and holds until the next InitFloorArray, which clears the vector.
const CManageDataSource::Floor* CManageDataSource::Find(int floor)
{
    if (!m_loaded) InitFloorArray();
    for (const Floor& f : m_floors)
        if (f.id == floor) return &f;
    return nullptr;
}

std::string CManageDataSource::GetFloorName(int floor)
{
    const Floor* f = Find(floor);
    return f ? f->name : std::string();
}

int CManageDataSource::GetFloorShowID(int floor)
{
    const Floor* f = Find(floor);
    return f ? f->showid : -1;
}

std::string CManageDataSource::CutZero(const std::string& number, const std::string& /*unit*/) const
{
    return QnMfc::Fun::DoubleToString(qnstr::Atof(number), 3);
}

namespace {

double SumAreas(const std::string& floorCondition, const CDbParams& extra)
{
    CConnect_sqlite* c = CConnectManager::Instance()->GetConnectCtrl();
    if (!c) return 0;
    // Values bind to the question marks in order: the component type first, then whatever
    // floorCondition adds.
    CDbParams params{static_cast<long long>(CManageDataSource::BuildingAreaType)};
    params.insert(params.end(), extra.begin(), extra.end());
    std::unique_ptr<CQNSQLTableCtrl> cursor = c->QueryCursor(
        "SELECT \"quantity\" FROM \"Result\" WHERE \"mainmode\" = '1' AND \"comid\" IN (SELECT \"id\" FROM "
        "\"Components\" WHERE \"comtype\" = ?" + floorCondition + ")",
        params);
    double area = 0;
    if (!cursor) return 0;
    while (cursor->TableNextRow()) {
        std::string q;
        if (cursor->GetAsString(0, q)) area += qnstr::Atof(q);
    }
    return area;
}

}  // namespace

double CManageDataSource::GetTotalArea() const
{
    return SumAreas("", {});
}

double CManageDataSource::GetTotalArea(int floor) const
{
    return SumAreas(" AND \"floorid\" = ?", {static_cast<long long>(floor)});
}
