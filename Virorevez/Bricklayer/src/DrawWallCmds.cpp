// The command bodies that a command runs with a wall drawing engine in
// place of one of its runners.
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallFun.h"
#include "WallPrint.h"

int SetTjPianXCmd(CDrawWall&)
{
  return bricklayer::Guarded("DrawWallCmds", [] {
    // Only footings of type 501 are offered.
    AcDbObjectIdArray ids;
    if (WallFun::SelWallsOfComTypes({501}, ids, 1) != 1) return 0;
    return WallFun::ToggleTjPianX(ids);
  });
}
