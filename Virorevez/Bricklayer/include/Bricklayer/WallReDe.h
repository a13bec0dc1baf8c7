#pragma once
// The side links of a wall: its edge lines and the insulation layers and
// finishes linked to its sides by the relation record "WallOfRelation" on
// the centre line (tag 0 finish side 1, 1 finish side 2, 2 insulation side
// 1, 3 insulation side 2); and the closed-area selection of centre lines.
#include "Host/AcDbObjectId.h"

class CWallReDe {
 public:
  // Fills the ids from the centre line; a missing record leaves them null.
  int GetDataFrom(const AcDbObjectId& zx);
  // The valid ones of: side 1 insulation, side 1 finish, side 2 insulation,
  // side 2 finish.
  int GetReIds(AcDbObjectIdArray& ids) const;
  int EraseReEnts() const;

  AcDbObjectId m_bx1, m_insulation1, m_finish1;
  AcDbObjectId m_bx2, m_insulation2, m_finish2;
  AcDbObjectId m_zx;
};

// The user's centre lines when they close an area: 5100 with the ids;
// -5001 when they form no closed area (a notice printed, the ids kept);
// the selection's answer otherwise.
int SelZxOfClosedArea(AcDbObjectIdArray& ids);
