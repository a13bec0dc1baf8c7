#pragma once
// The selection sets of the process, by name.
#include <cstdint>
#include <map>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AdsDef.h"

namespace qned {

class SelectionSetTable {
 public:
  static SelectionSetTable& Instance();

  // A new set holding the ids (null ids and repeats dropped, order kept).
  void Create(std::vector<AcDbObjectId> ids, ads_name name);
  // The set of this name, null when there is none.
  std::vector<AcDbObjectId>* Find(const ads_name name);
  bool Free(const ads_name name);
  std::size_t Count() const { return m_sets.size(); }

  // name[1] of every set name.
  static constexpr std::int64_t kTag = 0x7173736574;

 private:
  std::map<std::int64_t, std::vector<AcDbObjectId>> m_sets;
  std::int64_t m_next = 1;
};

// The ids in order with every repeat after the first left out. The repeats
// are found in a sorted copy, so that a long list costs n log n.
std::vector<AcDbObjectId> FirstOfEach(std::vector<AcDbObjectId> ids);

}  // namespace qned
