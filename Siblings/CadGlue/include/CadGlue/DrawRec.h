#pragma once
// A rectangle drawn by the user as four lines: two opposite corners asked
// on the command line; the sides run from the first corner along x, then
// around.
#include "Host/AcDbObjectId.h"

class CDrawRec {
 public:
    // 1 with the four lines drawn; 0 when a prompt is cancelled or the
    // rectangle has no width or height (nothing is drawn then).
    int DoDrawRec();
    // The four lines of the last DoDrawRec; 1 when there are any.
    int GetIdArr(AcDbObjectIdArray& ids) const;

 private:
    AcDbObjectIdArray m_ids;
};
