#pragma once
// The services the wall module offers other modules while it is loaded:
// callbacks on the component framework's board (wall angle marks, the wall
// angle at a point, hidden-column sections), its property transporter and
// its named object "WALL".
#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"

// The crossing points of the walls (kind 1) or strip footings (any other
// kind) crossing the window, each once, and the angle of the direction
// there to +Y, appended to `angles`. Always 0.
int WallAngleMarks(const AcGePoint3d& first, const AcGePoint3d& second, AcGeDoubleArray& angles,
                   AcGePoint3dArray& pts, int kind);
// The direction angle of a wall centre line ending at the point: 1, or 0
// with the angle unchanged.
int WallAngleAtPt(const AcGePoint3d& pt, double& angle);
// The section of a hidden column laid into the walls under the window,
// relative to its insertion point: 1 on success; the arrays are emptied.
int AnZhuSectionFromWall(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint2dArray& section,
                         AcGeDoubleArray& bulges, AcGePoint3d& insert);

// Registers the services (the last step of the load): the result of the
// hidden-column registration, 0 after an exception.
int RegisterWallServices();
// Takes them back and frees the per-drawing caches (the last step of the
// unload), the transporter unregistered and deleted: 1, 0 after an
// exception.
int UnregisterWallServices();
