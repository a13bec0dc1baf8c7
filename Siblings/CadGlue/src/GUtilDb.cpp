/*
 * Adds entities to a drawing's model space and empties drawings given by path, whether they are
 * open in the editor or not.
 */
#include "CadGlue/GUtilDb.h"

#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"

// Takes over a new entity: it is closed once appended and deleted on failure, so the caller must
// not use the pointer afterwards.
AcDbObjectId CGUtilDb::append(AcDbEntity* ent, AcDbDatabase* db)
{
    if (!ent) return AcDbObjectId();
    if (!db) db = acdbCurDwg();
    // An entity already in a database is neither moved nor freed; its id comes back only if that
    // database is the one asked for.
    if (!ent->isNewObject()) return ent->database() == db ? ent->objectId() : AcDbObjectId();
    AcDbObjectId id;
    AcDbBlockTableRecord* space = nullptr;
    if (db && acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) == Acad::eOk) {
        const Acad::ErrorStatus es = space->appendAcDbEntity(id, ent);
        space->close();
        if (es == Acad::eOk) {
            ent->close();
            return id;
        }
    }
    delete ent;
    return AcDbObjectId();
}

int CGUtilDb::ClearDwgFile(const std::string& path)
{
    if (path.empty()) return 0;
    // An open drawing is emptied in memory and not saved here. One entity that cannot be opened or
    // erased makes the result 0, but the rest are still erased.
    if (AcApDocument* doc = acDocManager->findDocument(path.c_str())) {
        AcDbDatabase* db = doc->database();
        if (!db) return 0;
        AcDbBlockTableRecord* space = nullptr;
        if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
        const std::vector<AcDbObjectId> ids = space->entityIds();
        space->close();
        int ok = 1;
        for (const AcDbObjectId& id : ids) {
            if (id.isErased()) continue;
            AcDbObject* obj = nullptr;
            if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) {
                ok = 0;
                continue;
            }
            if (obj->erase() != Acad::eOk) ok = 0;
            obj->close();
        }
        return ok;
    }
    // A path that is not open gets a new, empty database written to it.
    AcDbDatabase empty;
    return empty.saveAs(path.c_str()) == Acad::eOk ? 1 : 0;
}
