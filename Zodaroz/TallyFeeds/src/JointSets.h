// The parts the joint summaries share: the working copy of a bar set, the
// outline of nested runs with their joint counts, and the cross table of
// joints per grade and diameter range.
#pragma once

#include "ReportSets.h"

#include <functional>
#include <memory>
#include <vector>

class NDataModelDataSet;

namespace qnreport {

// A copy of the bars (the provider's set stays as it is) with every row's
// grade replaced by its display name and `prepare` run on it; rows without
// joints ("jtgs" 0) are dropped when `dropNoJoints`.
std::unique_ptr<NDataModelDataSet> JointBars(NDataModelDataSet* source, bool dropNoJoints,
                                             const std::function<void(NDataModelDataSet&, int row)>& prepare);

// Appends one row per run of the sorted bars, ahead of its inner runs, with
// every text field of `out` empty but for what `label` (level, new row,
// first bar row of the run) writes, "jtgs" the run's joint count; then
// numbers the rows.
void JointOutline(NDataModelDataSet& bars, NDataModelDataSet& out, const std::vector<SameRows>& same,
                  const std::function<void(std::size_t level, int row, int first)>& label);

// The cross table of joints. `bars` is sorted by `outer`, "djxs", "gjjb",
// "sortzj". Fills "connecttype" (one row per joint form code, by code),
// adds to "connect" one integer column per grade and range (named
// range "|" grade), the row-number field and `extra`, then one row per
// outer key and code that `write` (row, outer key, code) accepts, with
// "hj" its sum; rows with "hj" 0 are dropped. The caller sorts and
// numbers "connect".
void JointRanges(NDataModelDataSet& bars, const char* outer, NDataModelDataSet& types, NDataModelDataSet& connect,
                 const std::vector<const char*>& extra, const std::function<bool(int outerKey)>& accept,
                 const std::function<void(int row, int outerKey, int code)>& write);

}  // namespace qnreport
