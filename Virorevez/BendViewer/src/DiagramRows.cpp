#include "BendViewer/DiagramRows.h"

#include "TableCache/NDataModelDataSet.h"
#include "Ui/Wnd.h"

#include <algorithm>

namespace bendviewer {

int NextRowId(const NDataModelDataSet& set, const char* field)
{
    int largest = 0;
    for (int r = 1; r <= set.GetRowCount(); ++r) largest = std::max(largest, set.GetAsInteger(field, r, 0, 0));
    return largest + 1;
}

std::string ItemText(const CWnd& window, int id)
{
    std::string text;
    window.GetDlgItemText(id, text);
    return text;
}

}  // namespace bendviewer
