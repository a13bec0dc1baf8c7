#pragma once
// SQSET: a run of walls connected end to end gets its own top elevations,
// given at the two ends of the run and spread along it by length.
#include <string>

#include "Host/AcGePoint3d.h"

class CDrawWall;

class CSetWallBg {
 public:
  // 1 when the elevations of every wall of the run were written.
  int Run();
};

// The elevation at the point, asked as a floor elevation or, after the
// keyword G (F back), as a project elevation that is stored less the
// floor's base elevation; Enter keeps `value` (a floor elevation) in both
// modes. 1 for a value or Enter, 0 when cancelled or without floor data.
int AskElevationAtPt(const AcGePoint3d& pt, const std::string& caption, double& value);

// The SQSET body on the engine of its command.
int SetWallBgCmd(CDrawWall& engine);
