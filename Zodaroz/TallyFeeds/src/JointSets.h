// The parts the joint summaries share: the outline of nested runs with their joint counts, and the cross table of
// joints per grade and diameter range.
#pragma once

#include "BarOrder.h"
#include "ReportSets.h"

#include <functional>
#include <memory>
#include <vector>

class NDataModelDataSet;

namespace qnreport {

// Appends one row per run of the ordered bars (runs numbered as the bars),
// ahead of its inner runs, with every text field of `out` empty but for
// what `label` (level, new row, first bar of the run) writes, "jtgs" the
// run's joint count; then numbers the rows.
void JointOutline(const BarOrder& bars, NDataModelDataSet& out, const std::vector<SameRows>& same,
                  const std::function<void(std::size_t level, int row, int first)>& label);

// The cross table of joints. `bars` is ordered by `outer` (an integer of
// a set row), "djxs", the display grade, "sortzj". Fills "connecttype" (one
// row per joint form code, by code), adds to "connect" one integer column
// per grade and range (named range "|" grade), the row-number field and
// `extra`, then one row per outer key and code that `write` (row, outer
// key, code) accepts, with "hj" its sum; rows with "hj" 0 are dropped. The
// caller sorts and numbers "connect".
void JointRanges(const BarOrder& bars, const std::function<int(int row)>& outer, NDataModelDataSet& types,
                 NDataModelDataSet& connect, const std::vector<const char*>& extra,
                 const std::function<bool(int outerKey)>& accept,
                 const std::function<void(int row, int outerKey, int code)>& write);

}  // namespace qnreport
