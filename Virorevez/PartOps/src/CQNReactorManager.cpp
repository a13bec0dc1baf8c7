// The library's own component register: records per floor and type, built
// from a drawing's model space and related by overlapping plan boxes.
#include "PartOps/CQNReactorManager.h"

#include "DrawingStore/QNDWG_GJInfo.h"
#include "RegisterScan.h"

// Relations are keyed by object id, so adding the same partner twice returns 0 the second time.
// The pointer is borrowed: the partner belongs to its type group.
int CQNReactorData_GJInfo::AddRelationGJ(CQNReactorData_GJInfo* record)
{
    if (!record) return 0;
    return m_relations.emplace(record->m_objId, record).second ? 1 : 0;
}

int CQNReactorData_GJInfo::GetRelationGjInfoArr(std::vector<CQNReactorData_GJInfo*>& records) const
{
    // Replaces the content of the list, unlike the GetData_AllGJInfo methods, which append.
    records.clear();
    for (const auto& [id, record] : m_relations) records.push_back(record);
    return 1;
}

CQNReactorData_ComTypeInfo::~CQNReactorData_ComTypeInfo()
{
    for (auto& [id, record] : m_records) delete record;
}

// On 1 the group owns the record and deletes it in its destructor. On 0, for a null record or an
// id already present, ownership stays with the caller.
int CQNReactorData_ComTypeInfo::AddData_GJInfo(CQNReactorData_GJInfo* record)
{
    if (!record) return 0;
    return m_records.emplace(record->m_objId, record).second ? 1 : 0;
}

int CQNReactorData_ComTypeInfo::FindData_GJInfo(const AcDbObjectId& id, CQNReactorData_GJInfo*& record) const
{
    auto it = m_records.find(id);
    if (it == m_records.end()) return 0;
    record = it->second;
    return 1;
}

int CQNReactorData_ComTypeInfo::GetData_AllGJInfo(std::vector<CQNReactorData_GJInfo*>& records) const
{
    // Appending matters here, because the floor calls this for one group after another with the
    // same list.
    for (const auto& [id, record] : m_records) records.push_back(record);
    return 1;
}

CQNReactorData_FloorInfo::~CQNReactorData_FloorInfo()
{
    for (auto& [type, group] : m_groups) delete group;
}

int CQNReactorData_FloorInfo::AddData_GJInfo(CQNReactorData_GJInfo* record)
{
    if (!record) return 0;
    // The reference points into the map slot, so assigning the new group also stores it. The first
    // record of type 27 thus creates group 27, and later ones join it.
    CQNReactorData_ComTypeInfo*& group = m_groups[record->m_comType];
    if (!group) {
        group = new CQNReactorData_ComTypeInfo;
        group->m_comType = record->m_comType;
    }
    return group->AddData_GJInfo(record);
}

int CQNReactorData_FloorInfo::AddData_ComTypeInfo(CQNReactorData_ComTypeInfo* group)
{
    if (!group) return 0;
    // A second group of the same type is refused and remains the caller's; an accepted one is
    // deleted with the floor.
    return m_groups.emplace(group->m_comType, group).second ? 1 : 0;
}

int CQNReactorData_FloorInfo::FindData_ComTypeInfo(int comType, CQNReactorData_ComTypeInfo*& group) const
{
    auto it = m_groups.find(comType);
    if (it == m_groups.end()) return 0;
    group = it->second;
    return 1;
}

int CQNReactorData_FloorInfo::FindData_GJInfo(const AcDbObjectId& id, CQNReactorData_GJInfo*& record) const
{
    // The type is not known here, so the groups are searched in turn until one has the id.
    for (const auto& [type, group] : m_groups)
        if (group->FindData_GJInfo(id, record)) return 1;
    return 0;
}

int CQNReactorData_FloorInfo::GetData_AllGJInfo(std::vector<CQNReactorData_GJInfo*>& records) const
{
    for (const auto& [type, group] : m_groups) group->GetData_AllGJInfo(records);
    return 1;
}

CQNReactorData::~CQNReactorData()
{
    for (auto& [name, floor] : m_floors) delete floor;
}

CQNReactorData_FloorInfo* CQNReactorData::FindFloorInfo(const std::string& floorName) const
{
    auto it = m_floors.find(floorName);
    return it == m_floors.end() ? nullptr : it->second;
}

// Deleting the floor also deletes its groups and their records, so pointers to them obtained
// earlier become invalid.
int CQNReactorData::DelFloorInfo(const std::string& floorName)
{
    auto it = m_floors.find(floorName);
    if (it == m_floors.end()) return 0;
    delete it->second;
    m_floors.erase(it);
    return 1;
}

int CQNReactorData::AddFloorInfo(CQNReactorData_FloorInfo* floor)
{
    if (!floor) return 0;
    return m_floors.emplace(floor->m_floorName, floor).second ? 1 : 0;
}

CQNReactorManager::CQNReactorManager() : m_data(new CQNReactorData) {}

CQNReactorManager::~CQNReactorManager() { delete m_data; }

std::string CQNReactorManager::FloorNameOf(const std::string& path)
{
    return CQNDWG_GJInfoManager::FloorKeyOf(path);
}

// Makes the floor of the given drawing path current. A floor already registered is reused when
// rebuild is 0; otherwise it is built from the database.
int CQNReactorManager::NotifyActiveCurDataBase(AcDbDatabase* db, const std::string& path, int rebuild)
{
    const std::string name = FloorNameOf(path);
    CQNReactorData_FloorInfo* floor = m_data->FindFloorInfo(name);
    if (floor && rebuild == 0) {
        m_curFloor = floor;
        return 1;
    }
    m_curFloor = nullptr;  // the build may delete the floor
    const int result = InitFloorData(db, name);
    // Looked up again rather than taken from the result: when the scan fails, InitFloorData
    // returns 0 before deleting anything, and the earlier floor is still there to be current.
    m_curFloor = m_data->FindFloorInfo(name);
    return result;
}

int CQNReactorManager::CreateGJInfo(AcDbEntity* ent, CQNReactorData_GJInfo*& record)
{
    int comId = 0, comType = 0;
    AcGePoint3d lo, hi;
    if (!partops::RegisterIdentify(ent, comId, comType, lo, hi)) return 0;
    // Allocated only after identification succeeded. The object id stored below is the key under
    // which groups and relations file the record.
    record = new CQNReactorData_GJInfo;
    record->m_comId = comId;
    record->m_comType = comType;
    record->m_objId = ent->objectId();
    record->m_minPt = lo;
    record->m_maxPt = hi;
    return 1;
}

int CQNReactorManager::InitFloorData(AcDbDatabase* db, const std::string& floorName)
{
    std::vector<CQNReactorData_GJInfo*> records;
    // Collecting first keeps the old floor intact if the scan fails.
    if (!partops::RegisterCollect(db, *this, records)) return 0;
    // The current floor may be the one about to be deleted, also when this is called directly, so
    // the pointer is dropped beforehand.
    if (m_data->FindFloorInfo(floorName) == m_curFloor) m_curFloor = nullptr;
    m_data->DelFloorInfo(floorName);
    auto* floor = new CQNReactorData_FloorInfo;
    floor->m_floorName = floorName;
    const std::vector<CQNReactorData_GJInfo*> kept = partops::RegisterFill(*floor, records);
    // The name was freed by DelFloorInfo above, so the insertion cannot meet a duplicate.
    m_data->AddFloorInfo(floor);
    partops::RegisterRelateOverlaps(kept);
    return 1;
}

int CQNReactorManager::RefreshFloorRelation(CQNReactorData_FloorInfo* floor)
{
    return partops::RegisterRefresh<CQNReactorData_GJInfo>(floor);
}
