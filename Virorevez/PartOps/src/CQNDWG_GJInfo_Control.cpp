// The register builder: model-space records with their components' plan
// boxes, related through AreaGeom's box-overlap index.
#include "PartOps/CQNDWG_GJInfo_Control.h"

#include <algorithm>
#include <vector>

#include "PartRegistry/CComsService.h"
#include "RegisterScan.h"

namespace {

// The types shown with the type in 3D, as ints.
std::vector<int> RegisterShownTypes(int comType)
{
    // The context fills unsigned values; they are converted so that they compare directly with the
    // int from GetComType.
    std::vector<unsigned> types;
    CQNUI_Context::Instance()->GetShowModelView_RelationComType(comType, types);
    return std::vector<int>(types.begin(), types.end());
}

}  // namespace

// Turns one entity into a register record. Identification comes before a record is requested, so
// an entity that is turned down costs no allocation and leaves the caller's pointer as it was. On
// success the caller receives a record that no floor holds yet.
int CQNDWG_GJInfo_Control::CreateGJInfo(AcDbEntity* ent, CQNDWGData_GJInfo*& record)
{
    int comId = 0, comType = 0;
    AcGePoint3d lo, hi;
    if (!partops::RegisterIdentify(ent, comId, comType, lo, hi)) return 0;
    record = CQNDWG_GJInfoManager::Instance()->GetNewGJInfo();
    if (!record) return 0;
    record->SetComID(comId);
    record->SetComType(comType);
    record->SetMin_MaxPt(lo, hi);
    record->SetHandle(ent->objectId().handle());
    return 1;
}

// Rebuilds the floor stored under floorKey. The scan runs before the old floor is removed, so a
// failed scan leaves the old one in place; failures after that point leave no floor under the key.
int CQNDWG_GJInfo_Control::InitFloorData(AcDbDatabase* db, const std::string& floorKey)
{
    if (!m_data) return 0;
    std::vector<CQNDWGData_GJInfo*> records;
    if (!partops::RegisterCollect(db, *this, records)) return 0;
    m_data->DelFloorInfo(floorKey);
    CQNDWGData_FloorInfo* floor = CQNDWG_GJInfoManager::Instance()->GetNewFloorInfo();
    if (!floor) {
        // No floor has taken these records over yet, so they must be deleted here.
        for (CQNDWGData_GJInfo* record : records) delete record;
        return 0;
    }
    const std::vector<CQNDWGData_GJInfo*> kept = partops::RegisterFill(*floor, records);
    floor->SetDWGFileName(floorKey);
    if (!m_data->AddFloorInfo(floor)) {
        delete floor;
        return 0;
    }
    // Relations are built last, among the records RegisterFill returned, once the register has
    // accepted the floor they belong to.
    partops::RegisterRelateOverlaps(kept);
    return 1;
}

int CQNDWG_GJInfo_Control::RefreshFloorRelation(CQNDWGData_FloorInfo* floor)
{
    return partops::RegisterRefresh<CQNDWGData_GJInfo>(floor);
}

// Appends the related records whose type is shown together with comType; existing entries in
// records stay. If no types are shown with it, the result is 1 with nothing added, even for a null
// floor. Otherwise a missing floor, group or record gives 0.
int CQNDWG_GJInfo_Control::GetRelationHandles_3DShow(CQNDWGData_FloorInfo* floor, int comType,
                                                     const AcDbHandle& handle,
                                                     std::vector<CQNDWGData_GJInfo*>& records)
{
    const std::vector<int> shown = RegisterShownTypes(comType);
    if (shown.empty()) return 1;
    CQNDWGData_ComTypeInfo* group = nullptr;
    CQNDWGData_GJInfo* record = nullptr;
    if (!floor || !floor->FindData_ComTypeInfo(comType, group) || !group ||
        !group->FindData_GJInfo(handle, record) || !record)
        return 0;
    std::vector<CQNDWGData_GJInfo*> related;
    record->GetRelationGjInfoArr(related);
    // With shown types {0, 27}, related records of types 0, 12 and 27 yield the first and the
    // last.
    for (CQNDWGData_GJInfo* r : related)
        if (std::find(shown.begin(), shown.end(), r->GetComType()) != shown.end()) records.push_back(r);
    return 1;
}

int CQNDWG_GJInfo_Control::ClearRelation_3DShow(CQNDWGData_FloorInfo* floor, int comType, AcDbObjectId id)
{
    if (RegisterShownTypes(comType).empty()) return 1;
    CQNDWGData_ComTypeInfo* group = nullptr;
    CQNDWGData_GJInfo* record = nullptr;
    if (!floor || !floor->FindData_ComTypeInfo(comType, group) || !group || !group->FindData_GJInfo(id, record) ||
        !record)
        return 0;
    return 1;
}
