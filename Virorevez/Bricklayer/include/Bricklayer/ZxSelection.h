#pragma once
// Selections of wall centre lines (entities carrying the centre-line record)
// and the host selection filters of the wall model. A filter is a new chain
// the caller frees with acutRelRb, or null when it cannot be built.
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

struct resbuf;

// -3; 1001 "ZxOfWallOfGjModel".
resbuf* BuildZxFilter();
// -3; 1001 "AssOfWallOfGjModel"; 0 "line,arc".
resbuf* BuildBxFilter();
// -3; 1001 "ZxOfWallOfGjModel"; 8 the types' layer names joined by ",";
// null when a type has no layer row (the filter is refused, not shortened).
resbuf* BuildLayerFilterOfComTypes(const std::vector<int>& types);
// The layers of 302, 303, 304, 305, 307, 308, 309, 301; of 501, 502.
resbuf* BuildWallSelFilter();
resbuf* BuildTjSelFilter();

// Every centre line (straight ones, arcs) of the working drawing; 1 when
// any was found.
int SelAllZx(AcDbObjectIdArray& ids);
int SelAllLineZx(AcDbObjectIdArray& ids);
int SelAllArcZx(AcDbObjectIdArray& ids);
// The centre lines on the layers of the component types; 1 when any.
int SelAllZxOfComTypes(const std::vector<int>& types, AcDbObjectIdArray& ids);
// The user picks centre lines: 5100, -5002 when cancelled, -5001 otherwise.
int UserSelZx(const std::string& prompt, AcDbObjectIdArray& ids);
// Centre lines crossing or inside the window.
int SelZxByCrossing(const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectIdArray& ids);
// 1 when the project has a current component.
int IsCurComSet();
