/*
 * Finds the model space entities whose bounding box overlaps that of a polyline, and appends their
 * ids. Only boxes are compared, so an entity may be listed without touching the polyline itself.
 */
#include "AreaGeom/ViewSearch.h"

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"

namespace QnFun::ent {

namespace {

// Compares x and y only; boxes that just touch count as overlapping.
bool BoxesOverlap(const AcDbExtents& a, const AcDbExtents& b)
{
    return a.minPoint().x <= b.maxPoint().x && b.minPoint().x <= a.maxPoint().x &&
           a.minPoint().y <= b.maxPoint().y && b.minPoint().y <= a.maxPoint().y;
}

}  // namespace

int GetObjInView(const AcDbPolyline* poly, AcDbObjectIdArray& ids)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbExtents box;
    if (!db || !poly || poly->numVerts() == 0 || poly->getGeomExtents(box) != Acad::eOk) return 0;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk || !ms) return 0;
    int found = 0;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (ms->newIterator(it) == Acad::eOk && it) {
        for (it->start(true); !it->done(); it->step(true, true)) {
            AcDbEntity* ent = nullptr;
            if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk || !ent) continue;
            AcDbExtents ext;
            // Entities without extents are passed over. The polyline is not excluded, so it finds
            // itself if it stands in model space.
            const bool near = !ent->isErased() && ent->getGeomExtents(ext) == Acad::eOk && BoxesOverlap(box, ext);
            const AcDbObjectId id = ent->objectId();
            // The id is taken while the entity is open, and it is closed before the next step
            // whether it matched or not.
            ent->close();
            if (!near) continue;
            ids.push_back(id);
            found = 1;
        }
        delete it;
    }
    ms->close();
    return found;
}

}  // namespace QnFun::ent
