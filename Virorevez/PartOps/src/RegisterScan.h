#pragma once
// Shared steps of the component registers: a component's plan box, the walk
// over a drawing's model space and relating records whose boxes overlap.
#include <cstdint>
#include <vector>

#include "AreaGeom/BoundIntersect.h"
#include "ComponentClass.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "ShapeKinds/QnComEntity.h"

namespace partops {

// The plan box of a component: its plan outline's extents (an opening's
// outline, a wall's ring), else the entity's own extents. A made-up box
// would relate components that do not meet, so without extents there is no
// box.
inline bool RegisterPlanBox(const AcDbEntity* ent, AcGePoint3d& minPt, AcGePoint3d& maxPt)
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

// What a register records of a component: its id and its project type (1
// or more each) and its plan box; false for anything else.
inline bool RegisterIdentify(const AcDbEntity* ent, int& comId, int& comType, AcGePoint3d& minPt, AcGePoint3d& maxPt)
{
    if (!ent) return false;
    comId = CustomEntPubFun::GetComId(ent);
    if (comId < 1) return false;
    comType = CSLComponentManager::Instance()->GetComType(comId);
    if (comType < 1) return false;
    return RegisterPlanBox(ent, minPt, maxPt);
}

// Calls `visit` with every valid, not erased entity of model space, open for
// read; false when model space cannot be read.
template <class Visit>
bool RegisterWalkModelSpace(AcDbDatabase* db, Visit visit)
{
    return WalkModelSpace(
        db,
        [&](const AcDbObjectId& id) {
            AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
            if (ent) visit(ent.object());
            return true;
        },
        true);
}

// Relates every pair of records whose plan boxes overlap, both ways, through
// the box index (no repeats: AddRelationGJ refuses a related record).
template <class Record>
void RegisterRelateOverlaps(const std::vector<Record*>& records)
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

// The records that `owner.CreateGJInfo` makes for the entities of model
// space (the caller owns them); false when model space cannot be read.
template <class Record, class Owner>
bool RegisterCollect(AcDbDatabase* db, Owner& owner, std::vector<Record*>& records)
{
    return RegisterWalkModelSpace(db, [&](AcDbEntity* ent) {
        Record* record = nullptr;
        if (owner.CreateGJInfo(ent, record) && record) records.push_back(record);
    });
}

// Adds the records to the floor and answers those it took; the refused ones
// are deleted.
template <class Floor, class Record>
std::vector<Record*> RegisterFill(Floor& floor, const std::vector<Record*>& records)
{
    std::vector<Record*> kept;
    for (Record* record : records) {
        if (floor.AddData_GJInfo(record))
            kept.push_back(record);
        else
            delete record;
    }
    return kept;
}

// Adds the overlaps of all the floor's records; 0 without a floor.
template <class Record, class Floor>
int RegisterRefresh(Floor* floor)
{
    if (!floor) return 0;
    std::vector<Record*> records;
    floor->GetData_AllGJInfo(records);
    RegisterRelateOverlaps(records);
    return 1;
}

}  // namespace partops
