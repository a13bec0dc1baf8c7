#include "BendViewer/BendViewerCommands.h"

#include "BendViewer/CDialog_CSFVectorInfo.h"
#include "BendViewer/CDialog_DiagramImport.h"
#include "BendViewer/CDialog_SPVectorInfo.h"
#include "BendViewer/CDialog_VectorInfo.h"
#include "BendViewer/DiagramExport.h"
#include "Host/AcApDocManager.h"

namespace {

// Runs the dialog modally with the plug-in's resources current; the
// resource handle is popped also when an exception leaves the dialog.
template <class Dialog>
void RunDialog()
{
    struct ResourceScope {
        ResourceScope() { acDocManager->pushResourceHandle(bendviewer::ModuleHandle()); }
        ~ResourceScope() { acDocManager->popResourceHandle(); }
    } scope;
    Dialog dialog(nullptr);
    dialog.DoModal();
}

}  // namespace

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

void VectorInfoCommand()
{
    RunDialog<CDialog_VectorInfo>();
}

void SPVectorInfoCommand()
{
    RunDialog<CDialog_SPVectorInfo>();
}

void CSFVectorInfoCommand()
{
    RunDialog<CDialog_CSFVectorInfo>();
}

void GJVectorInfoCommand()
{
    RunDialog<CDialog_GJVectorInfo>();
}

void SteelDiagramCommand()
{
    RunDialog<CDialog_SteelVectorInfo>();
}

}  // namespace bendviewer
