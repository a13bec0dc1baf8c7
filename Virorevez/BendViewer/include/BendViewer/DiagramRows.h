// Row helpers of the diagram lists.
#pragma once

#include "ProjectDb/CAccessSysData_Diagrams.h"

#include <string>

class CWnd;
class NDataModelDataSet;

namespace bendviewer {

// The id for a new row: the largest integer `field` of the set + 1 (1 for an
// empty set), whatever the order of the rows.
int NextRowId(const NDataModelDataSet& set, const char* field);

// Calls `use` with the access class of the run mode's vector graph table:
// the vector graph table in run mode 0, its graphics variant in any other.
template <class Use>
auto WithGraphTable(int runMode, Use&& use)
{
    if (runMode == 0) return use(CAccessSysData_VectorGraphTable());
    return use(CAccessSysData_VectorGraph_GraphicsTable());
}

// The text of the window's child control `id`.
std::string ItemText(const CWnd& window, int id);

}  // namespace bendviewer
