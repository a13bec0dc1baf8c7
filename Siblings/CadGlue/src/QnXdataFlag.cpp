/*
 * Keeps one 16-bit flag per application name in an object's extended data. Reading gives the first
 * 1070 item, or 0 when the object, its class, the name or the data is missing or does not fit.
 * Zero thus means no flag, and writing it removes the data instead of storing a 0.
 */
#include "CadGlue/QnXdataFlag.h"

#include <cstdint>

#include "CadGlue/QnFun.h"
#include "Host/AcDbObject.h"
#include "Host/AdsDef.h"

namespace QnFun::dat {

int GetXdataFlag(AcDbObjectId id, const char* appName, const AcRxClass* kind)
{
    resbuf* data = nullptr;
    {
        AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
        if (!obj || (kind && !obj->isKindOf(kind)) || !appName || !*appName) return 0;
        data = obj->xData(appName);
    }
    if (!data) return 0;
    int flag = 0;
    for (const resbuf* rb = data->rbnext; rb; rb = rb->rbnext)
        if (rb->restype == 1070) {
            flag = rb->resval.rint;
            break;
        }
    acutRelRb(data);
    return flag;
}

int SetXdataFlag(AcDbObjectId id, const char* appName, int flag, const AcRxClass* kind)
{
    if (!appName || !*appName || flag < INT16_MIN || flag > INT16_MAX) return 0;
    {
        // This scope closes the object before SetXdata is called with its id; an object still open
        // for read could not be opened for write.
        AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
        if (!obj || (kind && !obj->isKindOf(kind))) return 0;
        if (flag == 0) {
            resbuf* old = obj->xData(appName);
            if (!old) return 1;  // nothing to clear: the drawing stays unchanged
            acutRelRb(old);
        }
    }
    // A chain of the name alone removes the application's data.
    resbuf* data = flag ? acutBuildList(1001, appName, 1070, flag, 0) : acutBuildList(1001, appName, 0);
    const int ok = SetXdata(id, data);
    acutRelRb(data);
    return ok;
}

}  // namespace QnFun::dat
