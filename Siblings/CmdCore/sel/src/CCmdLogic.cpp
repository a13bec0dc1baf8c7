/*
 * Filters object ids and writes the neighbour relations of component entities. Relations come
 * either from a relation set the caller hands in or from a fresh geometric test of the drawing,
 * where components whose plan boxes overlap or touch are neighbours. Both ways gather complete
 * lists in a local CGjRelativeInfo first and hand them over in one UpdateToCust call at the end.
 */
#include "CmdCore/CCmdLogic.h"

#include <utility>
#include <vector>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "PartOps/CGjRelativeInfo.h"
#include "ShapeKinds/CustomEntPubFun.h"

namespace {

bool StillThere(const AcDbObjectId& id) { return !id.isNull() && id.isValid() && !id.isErased(); }

// The plan extents of a live component entity; false for any other object.
bool ComponentExtents(const AcDbObjectId& id, AcDbExtents& extents)
{
    if (!StillThere(id)) return false;
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent) return false;
    // The component check comes first, so extents are never asked of another kind of object. The
    // result is kept in ok because the entity has to be closed whether or not the extents were
    // found.
    const bool ok = CustomEntPubFun::IsQnGj(ent) && ent->getGeomExtents(extents) == Acad::eOk;
    ent->close();
    return ok;
}

bool PlanOverlap(const AcDbExtents& a, const AcDbExtents& b)
{
    // The tolerance lets boxes that merely share an edge count: one ending at x = 10 and one
    // starting at 10.0000005 touch, while a start at 10.00001 leaves them apart. Height is
    // ignored.
    constexpr double kTouch = 1e-6;
    return a.minPoint().x <= b.maxPoint().x + kTouch && b.minPoint().x <= a.maxPoint().x + kTouch &&
           a.minPoint().y <= b.maxPoint().y + kTouch && b.minPoint().y <= a.maxPoint().y + kTouch;
}

// The component entities of the database's model space with their extents.
std::vector<std::pair<AcDbObjectId, AcDbExtents>> DrawingComponents(AcDbDatabase* db)
{
    std::vector<std::pair<AcDbObjectId, AcDbExtents>> out;
    AcDbBlockTableRecord* ms = nullptr;
    if (!db || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk || !ms) return out;
    const AcDbObjectIdArray ids = ms->entityIds();
    // The ids are held in a local array, so the block table record can be closed before the
    // entities are opened one by one.
    ms->close();
    for (const AcDbObjectId& id : ids) {
        AcDbExtents extents;
        if (ComponentExtents(id, extents)) out.emplace_back(id, extents);
    }
    return out;
}

}  // namespace

int CCmdLogic::DeleteObjInValid(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid)
{
    // Survivors are appended in their given order, duplicates included; valid is not cleared first
    // and the input stays as it is.
    for (const AcDbObjectId& id : ids)
        if (StillThere(id)) valid.push_back(id);
    return 1;
}

int CCmdLogic::UpdateAttachRelation(const std::vector<int>& comIds, const std::vector<int>& comTypes,
                                    const AcDbObjectIdArray& objIds, const CGjRelativeInfo& relatives)
{
    // The three lists run in parallel, so a length mismatch returns 0 before anything is written.
    if (comIds.size() != objIds.size() || comTypes.size() != objIds.size()) return 0;
    // Only the given components, each with its whole list: a component
    // without neighbours loses the relations it had.
    CGjRelativeInfo update;
    for (const AcDbObjectId& id : objIds) {
        AcDbObjectIdArray list;
        relatives.GetRelative(id, list);
        update.AddRelative(id, list);
    }
    update.UpdateToCust(kRelationMode);
    return 1;
}

int CCmdLogic::UpdateRelation(const AcDbObjectIdArray& ids)
{
    CGjRelativeInfo update;
    int written = 0;
    AcDbDatabase* scanned = nullptr;
    std::vector<std::pair<AcDbObjectId, AcDbExtents>> components;
    for (const AcDbObjectId& id : ids) {
        AcDbExtents own;
        // An erased id or a non-component gets no entry at all, which differs from a component
        // without neighbours: that one is written with an empty list.
        if (!ComponentExtents(id, own)) continue;
        // The model space scan is costly, so it is reused while consecutive ids share a database
        // and repeated only when the database changes.
        if (id.database() != scanned) {
            scanned = id.database();
            components = DrawingComponents(scanned);
        }
        AcDbObjectIdArray neighbours;
        for (const auto& [other, extents] : components)
            if (other != id && PlanOverlap(own, extents)) neighbours.push_back(other);
        update.AddRelative(id, neighbours);
        ++written;
    }
    update.UpdateToCust(kRelationMode);
    return written;
}
