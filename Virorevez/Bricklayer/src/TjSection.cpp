// Strip-footing sections (the directions of the centre line at its ends
// and the points half a width to either side) and the offset-side flag.
#include <cmath>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/QnFun.h"
#include "Host/AcGeCircArc2d.h"
#include "Host/AcGeVector3d.h"
#include "WallPrint.h"

namespace {
constexpr const char* kTjSectionUnit = "TjSection";
constexpr double kHalfPi = 1.57079632679489661923;
}  // namespace

namespace WallFun {

// For a straight piece both vectors are the chord from start to end; for an arc each is the radius
// at that end turned by a quarter turn. Their lengths are therefore the chord or the radius, not
// 1, and GetTjSectionPts divides the length out again.
int GetTjSectionVectors(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGeVector3d& startVec,
                        AcGeVector3d& endVec)
{
  return bricklayer::Guarded(kTjSectionUnit, [&] {
    const double tol = QnFun::geo::CalTol();
    if (std::fabs(bulge) < tol) {
      startVec = endVec = end - start;
    } else {
      // The centre is derived from the two ends and the bulge, so a bulge near zero must have been
      // sorted out above, where the centre would be extremely far away.
      const AcGeCircArc2d arc(AcGePoint2d(start.x, start.y), AcGePoint2d(end.x, end.y), bulge, Adesk::kFalse);
      const AcGePoint3d centre(arc.center().x, arc.center().y, 0.0);
      startVec = start - centre;
      endVec = end - centre;
      // With the centre at (0,0) and the start at (5,0) the radius (5,0) becomes (0,5), the
      // tangent there.
      startVec.rotateBy(kHalfPi, AcGeVector3d::kZAxis);
      endVec.rotateBy(kHalfPi, AcGeVector3d::kZAxis);
    }
    // Coinciding ends give a chord without length and hence no direction to build a section on.
    if (startVec.length() < tol || endVec.length() < tol) {
      bricklayer::Located("条基的截面向量计算错误!", kTjSectionUnit, __LINE__);
      return 0;
    }
    return 1;
  });
}

// Steps from pt at right angles to vec, by the left width to one side and the right width to the
// other. With vec (10,0), pt (0,0) and widths of 200, left is (0,200) and right is (0,-200).
int GetTjSectionPts(const AcDbObjectId& zx, AcGePoint3d& left, AcGePoint3d& right, const AcGeVector3d& vec,
                    const AcGePoint3d& pt)
{
  return bricklayer::Guarded(kTjSectionUnit, [&] {
    double leftWidth = 0, rightWidth = 0;
    if (!GetLeftWidthOfWall(zx, leftWidth) || !GetRightWidthOfWall(zx, rightWidth)) {
      bricklayer::Located("严重错误: 取得条基左右宽度失败!", kTjSectionUnit, __LINE__);
      return 0;
    }
    AcGeVector3d toLeft = vec, toRight = vec;
    toLeft.rotateBy(kHalfPi, AcGeVector3d::kZAxis);
    toRight.rotateBy(-kHalfPi, AcGeVector3d::kZAxis);
    // A rotation keeps the length, so this one test covers both divisions below.
    if (toLeft.length() < QnFun::geo::CalTol()) {
      bricklayer::Located("严重错误:除0错误!!", kTjSectionUnit, __LINE__);
      return 0;
    }
    left = pt + toLeft / toLeft.length() * leftWidth;
    right = pt + toRight / toRight.length() * rightWidth;
    return 1;
  });
}

int GetTjPianX(const AcDbObjectId& zx, int& flag)
{
  return bricklayer::Guarded(kTjSectionUnit, [&] {
    CZxData rec;
    if (!IsZx(zx) || !rec.GetDataFrom(zx)) return 0;
    flag = rec.GetTjPianX();
    return 1;
  });
}

int SetTjPianX(const AcDbObjectId& zx, int flag)
{
  return bricklayer::Guarded(kTjSectionUnit, [&] {
    // Without a record nothing is written, and that is no success.
    CZxData rec;
    if (!IsZx(zx) || !rec.GetDataFrom(zx)) return 0;
    rec.SetTjPianX(flag);
    return rec.SetDataTo(zx);
  });
}

// Flips each footing by its own flag, so a mixed selection stays mixed. One failure makes the
// answer 0, but the footings already flipped keep their new flag.
int ToggleTjPianX(const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kTjSectionUnit, [&] {
    if (ids.empty()) return 0;
    int failed = 0;
    for (const AcDbObjectId& id : ids) {
      int flag = 0;
      // The result can be ignored: an id that is no centre line or has no record is refused by
      // SetTjPianX as well and counted there.
      GetTjPianX(id, flag);
      if (!SetTjPianX(id, flag == 0 ? 1 : 0)) ++failed;
    }
    if (failed) {
      QnFun::oth::QnAcutPrintf("\n 条基偏向设置失败:%d个条基未能设置!", failed);
      return 0;
    }
    PrintMsg("条基偏向设置成功!");
    return 1;
  });
}

}  // namespace WallFun
