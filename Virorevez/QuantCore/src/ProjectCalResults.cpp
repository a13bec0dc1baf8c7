// The Room and Result rows of a floor's calculated components.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "Finishes/QnRoomInfo.h"
#include "FloorPanel/SL_UIFunction.h"
#include "PartRegistry/CComsService.h"
#include "Planlines/CAxisPosition.h"
#include "ProjectDb/CAccessProject_ResultTables.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ProjectTables.h"
#include "ProjectDb/ResultTables.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ProjectCal.h"
#include "KeptRooms.h"
#include "RunStages.h"

namespace {

const char* const kRoomSaveFailed = "房间信息保存失败!";
const char* const kResultSaveFailed = "计算结果保存失败!";
constexpr int kRoomType = 701;

std::string HandleOf(const AcDbObjectId& id)
{
    std::string h;
    if (!SL_UIFunction::ObjectID2sHandle(id, h)) return std::string();
    return h;
}

// Saves the set when there is one; the error line on failure.
int SaveRows(const CAccessProject_Table& access, CSQLDataSet* set, const char* error, CProjectCal* cal)
{
    if (set && access.SaveDataSet(set)) return 1;
    cal->AddRunFailure(error);
    return 0;
}

}  // namespace

namespace quantcore {

KeptRooms GatherKeptRooms(const std::vector<CCalEntity*>& kept)
{
    KeptRooms rooms;
    for (CCalEntity* e : kept) {
        if (!e || e->GetComType() != kRoomType) continue;
        rooms.comIds.push_back(e->GetComID());
        rooms.floorIds.push_back(e->GetFloorID());
        rooms.objIds.push_back(e->GetAcdbID());
    }
    QnDe::GetRoomInfoByRoomId(rooms.objIds, rooms.records);
    // Only the records of the rooms asked for are used.
    if (rooms.records.size() > rooms.objIds.size()) rooms.records.resize(rooms.objIds.size());
    return rooms;
}

void DeleteRows(CSQLDataSet* set, std::vector<int> rows)
{
    std::sort(rows.rbegin(), rows.rend());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) set->DeleteRow(row);
}

bool RunCalculatesRooms(const std::vector<unsigned>& types)
{
    return std::find(types.begin(), types.end(), static_cast<unsigned>(kRoomType)) != types.end();
}

std::string FinishRoomHandle(const KeptRooms& rooms, CCalEntity* entity)
{
    if (!entity || entity->GetComType() / 100 % 10 != 7) return std::string();
    AcDbObjectIdArray ids;
    entity->GetEntityObjecId_ChildArr(ids);
    const AcDbObjectId own = entity->GetAcdbID();
    for (const auto& r : rooms.records) {
        for (const auto& face : r.m_arrWallFaceId)
            if (std::find(ids.begin(), ids.end(), face) != ids.end()) return HandleOf(r.m_RoomId);
        if (r.m_nCeilingComId >= 1 && r.m_CeilingId == own) return HandleOf(r.m_RoomId);
        if (r.m_nFloorFaceComId >= 1 && r.m_FloorFaceId == own) return HandleOf(r.m_RoomId);
    }
    return std::string();
}

// The error line of a table whose ids went beyond int: its new rows are
// not written.
std::string IdBeyondIntLine(const CAccessProject_Table& table, long long id)
{
    return fmt::format("{}表的最大编号{}超出范围，计算结果未保存!", table.GetTableName(), id);
}

}  // namespace quantcore

void CProjectCal::WriteItemResult(CCalEntity* entity, CCalItem* item, const std::string& formula, CSQLDataSet* rows,
                                  int row)
{
    using F = CProject_ResultTable::CFieldInfo;
    std::string rewritten;
    ChangeFormulas(entity, item, formula, rewritten);
    item->BuildCalItemFormulas(rewritten);
    std::string valueList, transformed;
    double value = 0.0;
    item->GetCalItemResult(valueList, transformed, value);
    rows->SetAsString(F::formula, row, valueList);
    rows->SetAsString(F::quantity, row, fmt::format("{:f}", value));
    rows->SetAsString(F::transformula, row, transformed);
}

int CProjectCal::GetResultMaxID(const CAccessProject_Table& table, int& maxId, const std::string& failed)
{
    if (table.GetTable_MaxID(maxId)) return 1;
    CConnect_sqlite* c = table.GetConnect();
    long long stored = 0;
    if (c && c->GetMaxID(table.GetTableName(), stored) && stored > std::numeric_limits<int>::max())
        AddRunFailure(quantcore::IdBeyondIntLine(table, stored));
    else
        AddRunFailure(failed);
    return 0;
}

int CProjectCal::TakeResultId(const CAccessProject_Table& table, int& id)
{
    if (id < std::numeric_limits<int>::max()) {
        ++id;
        return 1;
    }
    AddRunFailure(quantcore::IdBeyondIntLine(table, static_cast<long long>(id) + 1));
    return 0;
}

int CProjectCal::ReSetReSumResult(std::vector<unsigned>& types, std::vector<CCalEntity*>& entities,
                                  CAccessProject_ResultTable* results, CAccessProject_RoomTable* rooms,
                                  CAccessProject_GJJMInfoTable* sections)
{
    CTiming timing("整栋运算::生成计算结果", 1, "全局统计", 0);
    runstages::Scope stage(runstages::Stage::Writing);
    CAxisPosition* axes = CAxisPosition::Instance();
    axes->RegetAllAxis();
    int ok = 1;

    // Finished entities without a parent: union entities stay, their
    // children do not.
    std::vector<CCalEntity*> kept;
    for (CCalEntity* e : entities)
        if (e && e->IsFinishCal() && !e->GetParentCalEntity()) kept.push_back(e);
    const quantcore::KeptRooms roomList = quantcore::GatherKeptRooms(kept);
    const std::vector<QnDe::QNRoomInfo>& records = roomList.records;

    // Room rows.
    {
        CAccessProject_RoomTable own;
        CAccessProject_RoomTable& access = rooms ? *rooms : own;
        int nextId = 1;
        bool counted = GetResultMaxID(access, nextId, kRoomSaveFailed);
        std::unique_ptr<CSQLDataSet> set(counted ? access.GetEmptyDataSet() : nullptr);
        using F = CProject_RoomTable::CFieldInfo;
        for (std::size_t i = 0; set && i < records.size(); ++i) {
            const QnDe::QNRoomInfo& r = records[i];
            if (!r.isValide) continue;
            const int comId = roomList.comIds[i];
            std::string wallIds, wallHandles;
            for (std::size_t k = 0; k < r.m_arrWallFaceId.size() && k < r.m_arrWallFaceComId.size(); ++k) {
                if (r.m_arrWallFaceComId[k] < 0) continue;
                std::string h;
                if (!SL_UIFunction::ObjectID2sHandle(r.m_arrWallFaceId[k], h)) continue;
                wallIds += fmt::format("{}|", r.m_arrWallFaceComId[k]);
                wallHandles += h + "|";
            }
            CAxisPosition::PosInfo pos;
            const std::string position = axes->GetGJAxisPos(r.m_RoomId, pos);
            const bool hasFloor = r.m_nFloorFaceComId >= 1;
            const bool hasCeiling = r.m_nCeilingComId >= 1;

            if (!TakeResultId(access, nextId)) {
                counted = false;
                break;
            }
            const int row = set->InsertRow(0);
            set->SetAsInteger(F::id, row, nextId);
            set->SetAsString(F::floorid, row, fmt::format("{}", roomList.floorIds[i]));
            set->SetAsInteger(F::fjcomid, row, comId);
            set->SetAsString(F::fjhandle, row, HandleOf(r.m_RoomId));
            set->SetAsString(F::fjname, row, CSLComponentManager::Instance()->GetComName(comId));
            set->SetAsString(F::fjposition, row, position);
            set->SetAsString(F::nqmcomid, row, wallIds);
            set->SetAsString(F::nqmhandle, row, wallHandles);
            set->SetAsInteger(F::ldmcomid, row, hasFloor ? r.m_nFloorFaceComId : 0);
            set->SetAsString(F::ldmhandle, row, hasFloor ? HandleOf(r.m_FloorFaceId) : std::string());
            set->SetAsInteger(F::tpcomid, row, hasCeiling ? r.m_nCeilingComId : 0);
            set->SetAsString(F::tphandle, row, hasCeiling ? HandleOf(r.m_CeilingId) : std::string());
        }
        ok &= counted ? SaveRows(access, set.get(), kRoomSaveFailed, this) : 0;
    }

    // Result rows: one per bill or quota line of each component of a
    // chosen type; the ids start two above the largest stored one.
    {
        CAccessProject_ResultTable own;
        CAccessProject_ResultTable& access = results ? *results : own;
        int nextId = 0;
        bool counted = GetResultMaxID(access, nextId, kResultSaveFailed) && TakeResultId(access, nextId);
        std::unique_ptr<CSQLDataSet> set(counted ? access.GetEmptyDataSet() : nullptr);
        using F = CProject_ResultTable::CFieldInfo;
        using Q = CProject_QDDE_Table::CFieldInfo;
        // Each component's bill and quota lines, read once for all its
        // entities: the writing changes only the result table.
        std::map<int, std::unique_ptr<CSQLDataSet>> linesOf;
        for (CCalEntity* e : kept) {
            if (!set || !counted) break;
            if (std::find(types.begin(), types.end(), static_cast<unsigned>(e->GetComType())) == types.end())
                continue;
            struct Line {
                std::string id;
                int row;
                std::string formula;
            };
            std::vector<Line> lines;

            AcDbObjectIdArray ids;
            e->GetEntityObjecId_ChildArr(ids);
            CAxisPosition::PosInfo pos;
            std::string positions;
            {
                CTiming t("整栋运算::CProjectCal::ReSetReSumResult::GetGJAxisPos", 1, "全局统计", 0);
                positions = axes->GetGJAxisPos(ids, pos);
            }
            const std::string handles = e->GetEntityObjecId_ChildHandle();
            const std::string roomHandle = quantcore::FinishRoomHandle(roomList, e);

            auto [at, fresh] = linesOf.try_emplace(e->GetComID());
            if (fresh) at->second.reset(CComsService::Instance()->GetQDDEData(e->GetComID()));
            CSQLDataSet* qdde = at->second.get();
            if (!qdde) continue;
            for (int k = 1; k <= qdde->GetRowCount(); ++k) {
                CTiming t("整栋运算::生成计算结果::装载清单、定额", 1, "DoCal", 0);
                const std::string lineId = qdde->GetAsString(Q::id, k);
                const int rowType = qdde->GetAsInteger(Q::RowType, k);
                if (rowType != 2 && rowType != 4) continue;
                const std::string nodeId = rowType == 2 ? qdde->GetAsString(Q::NodeID, k) : std::string();
                int rationRow = qdde->GetAsInteger(Q::RationRow, k);
                if (rationRow == 0) rationRow = -1;
                std::string formula = qdde->GetAsString(Q::Formulas, k);
                if (formula.empty()) formula = "A";

                if (!TakeResultId(access, nextId)) {
                    counted = false;
                    break;
                }
                const int row = set->InsertRow(0);
                set->SetAsInteger(F::id, row, nextId);
                set->SetAsInteger(F::comid, row, e->GetComID());
                set->SetAsString(F::cadhandle, row, handles);
                set->SetAsString(F::positions, row, positions);
                set->SetAsString(F::qddeid, row, qdde->GetAsString(Q::DEID, k));
                set->SetAsString(F::qddename, row, qdde->GetAsString(Q::DEName, k));
                set->SetAsString(F::unit, row, qdde->GetAsString(Q::Unit, k));
                set->SetAsString(F::mainmode, row, rowType == 2 ? "1" : "0");
                set->SetAsInteger(F::topaxis, row, pos.top);
                set->SetAsInteger(F::buttonaxis, row, pos.bottom);
                set->SetAsInteger(F::leftaxis, row, pos.left);
                set->SetAsInteger(F::rightaxis, row, pos.right);
                set->SetAsInteger(F::rationrow, row, rationRow);
                set->SetAsString(F::nodeid, row, nodeId);
                set->SetAsString(F::fjhandle, row, roomHandle);
                set->SetAsInteger(F::gjmode, row, e->GetSpecGJMode());
                set->SetAsString(F::calitemid, row, lineId);
                lines.push_back({lineId, row, formula});
            }

            // Each item fills the first line of its rule id; the line of an
            // item without a known quantity (a rule without calculation, a
            // failed or skipped item) is dropped, not left at 0.
            std::vector<int> dropped;
            for (CCalItem* item : *e->GetCalItems()) {
                if (!item) continue;
                const std::string key = item->GetItemRuleID();
                auto line = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.id == key; });
                if (line == lines.end()) continue;
                if (item->LacksCalculation()) {
                    dropped.push_back(line->row);
                    continue;
                }
                WriteItemResult(e, item, line->formula, set.get(), line->row);
                set->SetAsString(F::calitemname, line->row, item->GetItemName());
            }
            quantcore::DeleteRows(set.get(), dropped);
        }
        ok &= counted ? SaveRows(access, set.get(), kResultSaveFailed, this) : 0;
    }

    ok &= ReSetSumResult_GJJM(kept, sections);
    CAxisPosition::Release();
    return ok;
}
