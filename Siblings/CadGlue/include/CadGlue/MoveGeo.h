#pragma once
// Geometry of walls moved sideways: square and radial tests of lines to
// lines and arcs, the concentric offset of an arc in place and where its
// end points go, and the screen refresh after a move.
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

namespace QnFun::geo {

// 1 when the plan lines P1-P2 and Q1-Q2 stand square to each other; 0 for
// a line shorter than CalTol().
int LineZjLine(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& q1, const AcGePoint3d& q2);
// 1 when the line runs along a radius of the arc (in plan).
int ArcZjLine(AcDbObjectId arc, AcDbObjectId line);
// Where the arc's point `oldPt` goes when the arc is offset concentrically
// by `dist` toward `towards` (inside the circle: smaller); 0 when the
// radius would not stay above CalTol().
int CalNewPtWhenOffSetArc(AcDbObjectId arc, double dist, const AcGePoint3d& towards, const AcGePoint3d& oldPt,
                          AcGePoint3d& newPt);

}  // namespace QnFun::geo

namespace QnFun::ent {

// The arc itself offset concentrically by `dist` toward `towards`.
int OffSetArc(AcDbObjectId arc, double dist, const AcGePoint3d& towards);

}  // namespace QnFun::ent

namespace QnFun::cad {

// Asks the display to show the drawing's changes (nothing to do headless).
void FlashGraphics();

}  // namespace QnFun::cad
