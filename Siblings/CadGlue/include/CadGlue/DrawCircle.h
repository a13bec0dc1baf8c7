#pragma once
// A circle drawn by the user as two half arcs (centre and radius asked on
// the command line): curves that take part in junctions have ends, a whole
// circle has none.
#include "Host/AcDbObjectId.h"

class CDrawCircle {
 public:
    // 1 with the two arcs drawn; 0 when a prompt is cancelled or the radius
    // is not above CalTol (nothing is drawn then).
    int DoDrawCircle();
    // The two arcs of the last DoDrawCircle; 1 when there are any.
    int GetIdArr(AcDbObjectIdArray& ids) const;

 private:
    AcDbObjectIdArray m_ids;
};
