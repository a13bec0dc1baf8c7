#pragma once
// The hand switch of the edge-line mark: NBXBWBX marks the selected edge
// lines outer, WBXBNBX inner, REVERSENWBX swaps each one's mark. Only the
// association records of the lines are written; nothing is redrawn.
#include "Host/AcDbObjectId.h"

class CChangeBx {
 public:
  // NBXBWBX (flag 1) and WBXBNBX (flag 0), pass after pass until the
  // selection ends or keeps no edge line (1); 0 when a write fails.
  static int ChangeNwbx(int flag);
  // REVERSENWBX, the same loop with the swap.
  static int ReverseNwbx();
  // The ids that carry the edge-line association record; 1 when any.
  static int FilterBx(const AcDbObjectIdArray& ids, AcDbObjectIdArray& out);
  // Every edge line given the mark (1 outer when the flag is 1, else 0);
  // 0 for an empty array or at the first failed write.
  static int ChangeToWbx(const AcDbObjectIdArray& ids, int flag);
  static int ChangeOneToWbx(const AcDbObjectId& id, int flag);
  // Every edge line's mark swapped: 1 becomes 0, anything else 1.
  static int ReverseNw(const AcDbObjectIdArray& ids);
  static int ReverseOneNw(const AcDbObjectId& id);
  // After each successful write; nothing.
  static void AfterChange(const AcDbObjectId& id, int flag);
};
