#pragma once
// One wall's centre line moved sideways by a distance toward a picked
// point, or by a plan vector, with the ends of the walls joined to it
// dragged along so that the junctions stay closed. The moved wall and every
// dragged one lose their lines and name text; GetMovedIds gives all of
// them (and the linked ones that stayed) for the caller to redraw.
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector2d.h"

namespace WallFun {

class CMoveWall {
 public:
  struct CEndPtInfo {
    AcGePoint3d oldPt, newPt;
    AcDbObjectIdArray linked;     // the other centre lines ending at the old point
    AcDbObjectIdArray followers;  // those whose end is dragged to the new point
  };

  // 0 for an invalid id or a point on the centre line (it names no side).
  int MoveByDist(const AcDbObjectId& zx, double dist, const AcGePoint3d& towards);
  // 0 for an invalid id or a vector without length.
  int MoveByVector(const AcDbObjectId& zx, const AcGeVector2d& vec);
  // The touched centre lines, repeats removed; 0 when there are none.
  int GetMovedIds(AcDbObjectIdArray& ids);
  // Centre lines moved by the same vector one after the other: they move
  // themselves, so their ends are not dragged along (twice) by this wall.
  void SetMovedTogether(const AcDbObjectIdArray& ids) { m_together = ids; }

 private:
  int Move(const AcDbObjectId& zx, double dist, const AcGeVector2d& vec, const AcGePoint3d& refPt);
  int BuildEnds();
  void ChooseFollowers(CEndPtInfo& end) const;
  int MoveSelf();
  int DragFollowers();

  AcDbObjectId m_zx;
  double m_dDist = 0;
  AcGePoint3d m_refPt;
  AcGeVector2d m_vec;
  AcDbObjectIdArray m_movedIds;
  AcDbObjectIdArray m_together;
  int m_bByDist = 0;
  int m_bByVector = 0;
  std::vector<CEndPtInfo> m_ends;
};

}  // namespace WallFun
