// Row helpers of the diagram lists.
#pragma once

class NDataModelDataSet;

namespace bendviewer {

// The id for a new row: the largest integer `field` of the set + 1 (1 for an
// empty set), whatever the order of the rows.
int NextRowId(const NDataModelDataSet& set, const char* field);

}  // namespace bendviewer
