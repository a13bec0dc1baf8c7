#pragma once
// Measures of the openings of a drawing: doors, windows, wall holes and the
// other opening entities (CQnDbDWH, CQnDbDWH_Diff and their subclasses), in
// drawing units (mm).
//
//  - Length: the opening's width along its wall, the longest edge of its
//    plan outline (arcs by their length); an open outline counts whole.
//  - Girth: the run of its frame in elevation: both sides, each the height,
//    and the head and sill, each the length; a door
//    (CQnDbDoor) has no sill. An opening's height is its component's
//    "Width" attribute (its "Length" is the width the outline shows).
//
// Each answers 1 with the value, or 0 with the value 0 when the object is no
// opening, has no outline, or (girth) its height cannot be read.
#include "Host/AcDbObjectId.h"

class CDWHExport {
 public:
    static int GetDWHLength(AcDbObjectId id, double& length);
    static int GetDWHGirth(AcDbObjectId id, double& girth);
};
