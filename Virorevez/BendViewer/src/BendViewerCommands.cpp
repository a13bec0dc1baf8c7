#include "BendViewer/BendViewerCommands.h"

#include "BendViewer/DiagramExport.h"

namespace bendviewer {

void TestDataSetCommand()
{
    // A diagnostic run: the result and the counts are not shown.
    int types = 0, items = 0, rules = 0;
    CheckDefaultRuleXml(types, items, rules);
}

void OutPutVectorCommand()
{
    ExportAllDiagrams();
}

// The dialog commands; their dialogs are not built yet, so they do nothing.
void VectorInfoCommand() {}
void SPVectorInfoCommand() {}
void CSFVectorInfoCommand() {}
void GJVectorInfoCommand() {}
void SteelDiagramCommand() {}

}  // namespace bendviewer
