#pragma once
// The end points of a set of centre lines, each with its centre line, in
// insertion order (start point, then end point): the walk that puts
// centre lines into chain order through shared end points. Points match
// when closer than the drawing tolerance (3D).
#include <functional>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

namespace BricklayerPubCls {

class CZxEndPtMap {
 public:
  struct Entry {
    AcGePoint3d pt;
    AcDbObjectId id;
  };
  using Filter = std::function<int(const AcDbObjectId&)>;

  // Empties the list and adds both ends of every curve that has them; 0
  // for no ids.
  int AddZxArr(const AcDbObjectIdArray& ids);
  // The first entry alone at its point; 0 when empty or none is (loops).
  int GetChainStart(Entry& out) const;
  // Takes out the first entry at the point; 0 when none.
  int TakeAtPt(const AcGePoint3d& pt, Entry& out);
  // Takes out the first entry of the centre line; 0 when none.
  int TakeOtherEnd(const AcDbObjectId& id, Entry& out);
  // Takes one chain out, from a free end on; each centre line taken is
  // passed to the filter (0 aborts). 1 when the chain is not empty;
  // "错误:找不到另外一个端点!" and 0 when a centre line's other end is gone.
  int TakeChain(AcDbObjectIdArray& chain, const Filter& filter);
  int IsEmpty() const { return m_entries.empty() ? 1 : 0; }
  int Count() const { return static_cast<int>(m_entries.size()); }

 private:
  std::vector<Entry> m_entries;
};

}  // namespace BricklayerPubCls
