// QnFun::dat: extended data of drawing objects.
#include "CadGlue/QnFun.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbSymbolTable.h"

namespace QnFun::dat {

namespace {

// Registers every application a chain names in the database.
bool RegisterApps(AcDbDatabase* db, const resbuf* data)
{
    // Without a database there is nothing to register in, and that counts as success, so SetXdata
    // goes on and lets its own open of the object decide.
    if (!db) return true;
    for (const resbuf* rb = data; rb; rb = rb->rbnext) {
        if (rb->restype != 1001 || !rb->resval.rstring) continue;
        AcDbRegAppTable* apps = nullptr;
        if (db->getRegAppTable(apps, AcDb::kForRead) != Acad::eOk) return false;
        const bool has = apps->has(rb->resval.rstring);
        // Opened for read and upgraded only for a missing name, so a chain whose applications are
        // all registered needs no write access.
        if (!has && apps->upgradeOpen() != Acad::eOk) {
            apps->close();
            return false;
        }
        if (!has) {
            auto* rec = new AcDbRegAppTableRecord;
            if (rec->setName(rb->resval.rstring) != Acad::eOk || apps->add(rec) != Acad::eOk) {
                // Until add succeeds the table does not own the record, so it is deleted here;
                // afterwards it may only be closed.
                delete rec;
                apps->close();
                return false;
            }
            rec->close();
        }
        apps->close();
    }
    return true;
}

}  // namespace

int GetXdata(AcDbObjectId id, const char* appName, resbuf*& data)
{
    data = nullptr;
    if (!appName || !*appName) return 0;
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
    if (!obj) return 0;
    data = obj->xData(appName);
    return data ? 1 : 0;
}

int SetXdata(AcDbObjectId id, const resbuf* data)
{
    // Registration comes before the object is opened. If setXData then fails, the names registered
    // here stay in the table.
    if (!data || !RegisterApps(id.database(), data)) return 0;
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite);
    if (!obj) return 0;
    return obj->setXData(data) == Acad::eOk ? 1 : 0;
}

}  // namespace QnFun::dat
