#pragma once
// Which line slots of centre lines carried outer edge lines, remembered
// before a redraw and marked outer again after it (by slot, not by line id,
// so the memory survives lines drawn anew in the same slot).
#include <map>
#include <vector>

#include "Host/AcDbObjectId.h"

namespace BricklayerPubCls {

class CWqwbxInfo {
 public:
  // The slots (types 1-4) of the centre line's record whose lines are
  // marked outer and owned by it; 0 when there are none.
  int Init(const AcDbObjectId& zx);
  // Marks the lines now in the remembered slots outer.
  int Restore(const AcDbObjectId& zx) const;

  AcDbObjectId m_zxId;
  std::vector<int> m_slots;
};

class CWqwbxInfoMap {
 public:
  // Remembers (or forgets, when none is left) the outer slots of each
  // centre line; with bSaveWqwbxInfo off it changes nothing and gives 1.
  int Save(const AcDbObjectIdArray& ids);
  int Restore(const AcDbObjectId& zx);
  int Clear();
  int Has(const AcDbObjectId& zx) const { return m_map.count(zx) ? 1 : 0; }

 private:
  std::map<AcDbObjectId, CWqwbxInfo> m_map;
};

}  // namespace BricklayerPubCls
