#pragma once
// The walk around the outside of a connected group of centre lines, the
// outer edge lines of external walls it flags, and the outer strip
// footings it finds.
#include <set>
#include <vector>

#include "Bricklayer/ZxInfo.h"
#include "CadGlue/LineGeoInfo.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"

class CDrawWall;

namespace WallFun {

// One walk keeps the outside of the group on its right: from a centre line
// on the group's box, junction by junction, each time into the sharpest
// right turn; around a free end it comes back along the other side. It
// collects the lines of the outer face (and, with the mark flag, flags them
// as outer edge lines) and the centre lines on the outside.
class CZxOuterLoop {
 public:
  explicit CZxOuterLoop(const AcDbObjectIdArray& group) : m_group(group) {}
  CZxOuterLoop(const CZxOuterLoop&) = delete;
  CZxOuterLoop& operator=(const CZxOuterLoop&) = delete;

  // 1 on success; a group of one centre line collects all its lines.
  int Walk();
  // The collected lines in order; 1 when there are any.
  int GetOuterBxArr(AcDbObjectIdArray& ids) const;
  // Appends the outer centre lines; 1 when `ids` is not empty afterwards.
  int GetOuterZxArr(AcDbObjectIdArray& ids) const;
  // The one closed outline of the collected lines; 0 without lines.
  int GetOutlineOfOuterBx(AcGePoint3dArray& points, AcGeDoubleArray& bulges) const;

  int m_nMark = 1;

 private:
  int FindStart(AcDbObjectId& start, AcDbExtents& box) const;
  int SideLineAt(const AcDbObjectId& zx, const AcGePoint3d& pt, int side, AcDbObjectId& line) const;
  int TakeRightLine(const AcDbObjectId& zx, const AcGePoint3d& pt);
  int TakeLeftLine(const AcDbObjectId& zx, const AcGePoint3d& pt);
  int TakeAllLines(const AcDbObjectId& zx);
  void AddLine(const AcDbObjectId& zx, const AcDbObjectId& line);
  int AddCloseLineIfMeets(const AcDbObjectId& zx, const AcGePoint3d& pt, const AcDbObjectId& side);

  AcDbObjectIdArray m_group;
  BricklayerPubCls::CZxJdMap m_jds;
  AcDbObjectIdArray m_outerBx;
  std::set<AcDbObjectId> m_outerZx;
};

// Flags the outer edge lines of every group of walls (types 301-305, 308);
// with `outline` 1 the outline of each group is appended to `outlines`;
// with `areaCheck` 1 only groups forming one closed area are walked. The
// result of the last group walked, 0 when none was. `failedWalks`, when
// given, counts the groups whose walk failed ("绘制失败出现!").
int CreateWqwbxOfGroups(std::vector<QnCls::geo::CLineGeoInfo>& outlines, int mark, int outline, int areaCheck,
                        int* failedWalks = nullptr);
// The centre lines on the outside of their groups, appended; 1 when any.
int CreateNwTjOfZxArr(const AcDbObjectIdArray& ids, AcDbObjectIdArray& outer);

}  // namespace WallFun

// The XCWQWBX body on the engine of its command: 0 also when the walk of
// any group failed, so that the command ends as failed.
int CreateWqwbxCmd(CDrawWall& engine);
