#pragma once
// Closing lines across the free ends of a wall and its name text.
#include <string>

#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

struct CZxFreeEnd_T {
  AcDbObjectId zxId;
  int comId = -1;
  AcGePoint3dArray pts;  // the free end points of the sub-group
  AcDbObjectId longestBx;
};

namespace WallFun {
int InitZxFreeEnd(CZxFreeEnd_T& rec, const AcDbObjectId& zx, const AcGePoint3dArray& pts);
// 1 when every free end has its closing line (also with nothing to draw).
int DrawCloseLines(CZxFreeEnd_T& rec);
// 1 when the wall has a name text afterwards.
int DrawNameText(CZxFreeEnd_T& rec);
int DrawCloseLineAtPt(CZxFreeEnd_T& rec, const AcGePoint3d& pt);
int HasCloseLineAtPt(const AcDbObjectId& zx, const AcGePoint3d& pt);
// 4 at the start, 3 at the end.
int GetCloseLineType(const AcGePoint3d& pt, const AcDbObjectId& zx, int& type);
int ResetBxEndsAtPt(const AcDbObjectId& zx, const AcGePoint3d& pt);
int CreateCloseLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcDbObjectId& id);
int HasNameText(const AcDbObjectId& zx);
int GetNameTextPos(const AcDbObjectId& zx, AcGePoint3d& pos, AcGeVector3d& dir);
int GetNameTextAngle(const AcDbObjectId& zx, const AcGeVector3d& dir, double& angle);
int CreateNameText(const CZxFreeEnd_T& rec, const std::string& name, const AcGePoint3d& pos, double angle);
}  // namespace WallFun
