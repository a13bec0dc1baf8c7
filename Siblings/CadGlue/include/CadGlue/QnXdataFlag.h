#pragma once
// A flag kept on a drawing object as the xdata of an application: one
// 16-bit integer (1070). It is saved and read with the drawing. Clearing a
// flag (0) removes the application's data from the object.
#include "Host/AcDbObjectId.h"

class AcRxClass;

namespace QnFun::dat {

// With a class, only objects of that class (or a subclass) carry the flag:
// others answer 0 and are not changed.
//
// The flag of the object (0 when it has none or cannot be opened).
int GetXdataFlag(AcDbObjectId id, const char* appName, const AcRxClass* kind = nullptr);
// Sets the flag (the object is opened for write; a value outside the 16-bit
// range is refused). 1 when the object carries the value afterwards.
int SetXdataFlag(AcDbObjectId id, const char* appName, int flag, const AcRxClass* kind = nullptr);

}  // namespace QnFun::dat
