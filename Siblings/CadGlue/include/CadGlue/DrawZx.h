#pragma once
// A run of straight centre lines drawn by picking points one after the
// other on the command line, ended by Enter.
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

class CDrawZx {
 public:
    // 1 with the lines of the run drawn; 0 when a prompt is cancelled or the
    // run has no line (what was drawn is erased then).
    int DoLxDraw();
    // The lines of the last DoLxDraw in drawing order; 1 when there are any.
    int getZxIdArr(AcDbObjectIdArray& ids) const;
    // The first point of the last run.
    AcGePoint3d GetStartPt() const { return m_startPt; }

 private:
    AcDbObjectIdArray m_ids;
    AcGePoint3d m_startPt;
};
