#pragma once
// QIANGSJCDG: the bottoms of picked walls set to the top of a picked
// foundation under them.
#include "Host/AcDbObjectId.h"

class AcDbPolyline;
class CDrawWall;
namespace SLPubFun::Data {
struct CBgInfo;
}

// Each wall whose top lies above the foundation top at both ends gets its
// own bottoms at the foundation top there (done); a wall with an end off
// the foundation's plan outline (when one is given), or one that cannot be
// read or written, is failed; the others are left unchanged in neither list.
void SetWallDibgToJc(const AcDbObjectIdArray& walls, const SLPubFun::Data::CBgInfo& top,
                     const AcDbPolyline* outline, AcDbObjectIdArray& done, AcDbObjectIdArray& failed);

// The QIANGSJCDG body on the engine of its command: always 0.
int SetWallDibgByJcCmd(CDrawWall& engine);
