#pragma once
// An elevation per point, in insertion order; points match when closer
// than the drawing tolerance (3D), read when the list is made.
#include <vector>

#include "Host/AcGePoint3d.h"

namespace BricklayerPubCls {

class CZxBgMap {
 public:
  CZxBgMap();
  int IsEmpty() const { return m_entries.empty() ? 1 : 0; }
  // The elevation at the point; 0 (bg untouched) when none matches.
  int GetBgAtPt(const AcGePoint3d& pt, double& bg) const;
  // Replaces the elevation of the first matching entry, else appends; 1.
  int SetBgAtPt(const AcGePoint3d& pt, double bg);
  int Count() const { return static_cast<int>(m_entries.size()); }

 private:
  struct Entry {
    AcGePoint3d pt;
    double bg = 0;
  };
  std::vector<Entry> m_entries;
  double m_dTol;
};

}  // namespace BricklayerPubCls
