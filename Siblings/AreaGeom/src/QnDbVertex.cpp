/*
 * Adds a point entity to the model space of the working database and returns its id.
 */
#include "AreaGeom/QnDbVertex.h"

#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbPoint.h"
#include "Host/AcDbSymbolTable.h"

namespace QnFun::ent {

int CreateQnDbVertex(const AcGePoint3d& pt, AcDbObjectId& id)
{
    id = AcDbObjectId::kNull;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return 0;
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId(), AcDb::kForWrite);
    if (!ms) return 0;
    auto* marker = new AcDbPoint(pt);
    if (ms->appendAcDbEntity(id, marker) != Acad::eOk) {
        // The block did not take the point, so it is still ours to delete, and the id goes back to
        // null.
        delete marker;
        id = AcDbObjectId::kNull;
        return 0;
    }
    marker->close();
    return 1;
}

}  // namespace QnFun::ent
