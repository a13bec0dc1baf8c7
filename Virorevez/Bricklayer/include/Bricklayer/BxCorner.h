#pragma once
// The corner of two neighbouring centre lines at a junction: the edge
// lines that bound the sector between them are trimmed or extended to one
// corner point, or joined by connecting pieces where they cannot meet.
#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"

class CBxEndInfo {
 public:
  AcDbObjectId zxId;
  AcDbObjectId bxId;
  AcGePoint3d nearPt;
  AcGePoint3d farPt;
};

class CBxCorner {
 public:
  CBxCorner(const AcGePoint3d& pt, const AcDbObjectId& zx1, const AcDbObjectId& zx2) : pt(pt), zx1(zx1), zx2(zx2) {}
  // The edge line on side 0 of zx1 and on side 1 of zx2 with their ends.
  int Prepare();
  // Computes the new ends and moves the edge lines; 0 when the computation
  // or a move fails (only what moved is registered).
  int Adjust();
  int Run();
  int Calc();
  int CalcByIntersectPts(const AcGePoint3dArray& candidates);
  int HasLineBx() const;

  AcGePoint3d pt;
  AcDbObjectId zx1, zx2;
  CBxEndInfo first, second;
  AcGePoint3d tzPt1, tzPt2;

 private:
  int MoveSide(const CBxEndInfo& side, const AcGePoint3d& to, const AcDbObjectId& cutter);
  int m_nConnect = 1;
};

namespace WallFun {
// Candidate corner points of the two sides' unadjusted edge lines.
int IntersectOriBx(const CBxEndInfo& first, const CBxEndInfo& second, AcGePoint3dArray& pts);
int IsParallelLineBx(const AcDbObjectId& a, const AcDbObjectId& b);
int GetOptimalPt(const CBxEndInfo& first, const CBxEndInfo& second, const AcGePoint3dArray& pts, AcGePoint3d& best);
int GetTzDistance(const CBxEndInfo& side, const AcGePoint3d& pt, double& dist);
int FilterPtsForBx(const AcGePoint3d& pt, const CBxEndInfo& side);
int IsBxSameDirWithZx(const CBxEndInfo& side);
int IsZeroLengthBx(const AcDbObjectId& bx);
// Pieces where two edge lines cannot meet: 1 when what was needed was added.
int ConnectBxEnds(const CBxEndInfo& first, const AcGePoint3d& pt, const CBxEndInfo& second);
// A piece on the side's wall in the closing-line slot at `pt`.
int CreateBxPiece(const AcGePoint3d& from, const AcGePoint3d& to, const AcGePoint3d& pt, const CBxEndInfo& side,
                  AcDbObjectId& piece);
int IsSameWallWidth(const AcDbObjectId& a, const AcDbObjectId& b);
int IsSameCircleZx(const AcDbObjectId& a, const AcDbObjectId& b);
int IsLineBx(const AcDbObjectId& bx);
}  // namespace WallFun
