#pragma once
// A flag kept on a drawing object as the xdata of an application: one
// 16-bit integer (1070). It is saved and read with the drawing. Clearing a
// flag (0) removes the application's data from the object.
#include "Host/AcDbObjectId.h"

namespace QnFun::dat {

// The flag of the object (0 when it has none or cannot be opened).
int GetXdataFlag(AcDbObjectId id, const char* appName);
// Sets the flag (the object is opened for write; a value outside the 16-bit
// range is refused). 1 when the object carries the value afterwards.
int SetXdataFlag(AcDbObjectId id, const char* appName, int flag);

}  // namespace QnFun::dat
