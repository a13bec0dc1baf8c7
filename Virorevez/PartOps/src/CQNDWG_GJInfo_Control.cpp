// The register builder: model-space records with their components' plan
// boxes, related through AreaGeom's box-overlap index.
#include "PartOps/CQNDWG_GJInfo_Control.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "AreaGeom/BoundIntersect.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "ShapeKinds/QnComEntity.h"

namespace {

// The plan box of a component: its plan outline's extents (an opening's
// outline, a wall's ring), else the entity's own extents. A record with a
// made-up box would relate components that do not meet, so there is none
// without extents.
bool RegisterPlanBox(const AcDbEntity* ent, AcGePoint3d& minPt, AcGePoint3d& maxPt)
{
    AcDbExtents ext;
    bool found = false;
    if (const QnComEntity* com = QnComEntity::Of(ent)) {
        AcDbPolyline outline;
        found = com->GetPlanOutline(outline) && outline.numVerts() > 0 && outline.getGeomExtents(ext) == Acad::eOk;
    }
    if (!found) found = ent->getGeomExtents(ext) == Acad::eOk;
    if (!found) return false;
    minPt = ext.minPoint();
    maxPt = ext.maxPoint();
    return true;
}

// Records of every valid, not erased entity of model space that gives one;
// false when model space cannot be read.
bool RegisterCollect(CQNDWG_GJInfo_Control& control, AcDbDatabase* db, std::vector<CQNDWGData_GJInfo*>& records)
{
    if (!db) return false;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table) return false;
    AcDbBlockTableRecord* ms = nullptr;
    const Acad::ErrorStatus es = table->getAt("*Model_Space", ms, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk || !ms) return false;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (ms->newIterator(it, true, true) != Acad::eOk || !it) {
        ms->close();
        return false;
    }
    for (; !it->done(); it->step(true, true)) {
        AcDbObjectId id;
        if (it->getEntityId(id) != Acad::eOk || !id.isValid() || id.isErased()) continue;
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
        if (!ent) continue;
        CQNDWGData_GJInfo* record = nullptr;
        if (control.CreateGJInfo(ent.object(), record) && record) records.push_back(record);
    }
    delete it;
    ms->close();
    return true;
}

// Relates every pair of records whose plan boxes overlap, both ways.
void RegisterRelate(const std::vector<CQNDWGData_GJInfo*>& records)
{
    CBoundIntersect index;
    for (size_t i = 0; i < records.size(); ++i) {
        AcGePoint3d lo, hi;
        records[i]->GetMin_MaxPt(lo, hi);
        index.AddRegion(static_cast<std::int64_t>(i), lo.x, lo.y, hi.x, hi.y);
    }
    std::vector<_boundInItem> items;
    index.GetInBound(items);
    for (const _boundInItem& item : items)
        for (std::int64_t other : item.ids)
            if (other != item.id)
                records[static_cast<size_t>(item.id)]->AddRelationGJ(records[static_cast<size_t>(other)]);
}

// The types shown with the type in 3D, as ints.
std::vector<int> RegisterShownTypes(int comType)
{
    std::vector<unsigned> types;
    CQNUI_Context::Instance()->GetShowModelView_RelationComType(comType, types);
    return std::vector<int>(types.begin(), types.end());
}

}  // namespace

int CQNDWG_GJInfo_Control::CreateGJInfo(AcDbEntity* ent, CQNDWGData_GJInfo*& record)
{
    if (!ent) return 0;
    const int comId = CustomEntPubFun::GetComId(ent);
    if (comId < 1) return 0;
    const int comType = CSLComponentManager::Instance()->GetComType(comId);
    if (comType < 1) return 0;
    AcGePoint3d lo, hi;
    if (!RegisterPlanBox(ent, lo, hi)) return 0;
    record = CQNDWG_GJInfoManager::Instance()->GetNewGJInfo();
    if (!record) return 0;
    record->SetComID(comId);
    record->SetComType(comType);
    record->SetMin_MaxPt(lo, hi);
    record->SetHandle(ent->objectId().handle());
    return 1;
}

int CQNDWG_GJInfo_Control::InitFloorData(AcDbDatabase* db, const std::string& floorKey)
{
    if (!m_data) return 0;
    std::vector<CQNDWGData_GJInfo*> records;
    if (!RegisterCollect(*this, db, records)) return 0;
    m_data->DelFloorInfo(floorKey);
    CQNDWGData_FloorInfo* floor = CQNDWG_GJInfoManager::Instance()->GetNewFloorInfo();
    if (!floor) {
        for (CQNDWGData_GJInfo* record : records) delete record;
        return 0;
    }
    std::vector<CQNDWGData_GJInfo*> kept;
    for (CQNDWGData_GJInfo* record : records) {
        if (floor->AddData_GJInfo(record))
            kept.push_back(record);
        else
            delete record;
    }
    floor->SetDWGFileName(floorKey);
    if (!m_data->AddFloorInfo(floor)) {
        delete floor;
        return 0;
    }
    RegisterRelate(kept);
    return 1;
}

int CQNDWG_GJInfo_Control::RefreshFloorRelation(CQNDWGData_FloorInfo* floor)
{
    if (!floor) return 0;
    std::vector<CQNDWGData_GJInfo*> records;
    floor->GetData_AllGJInfo(records);
    RegisterRelate(records);
    return 1;
}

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
