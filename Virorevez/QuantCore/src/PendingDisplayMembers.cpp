// Stand-ins for display and check members whose real bodies are on their
// way: each does nothing and answers as a stopped display would.
#include "QuantCore/ProjectCal.h"
#include "QuantCore/ProjectShowModelView.h"

namespace {
CProjectShowModelView* g_pShowModelView = nullptr;
}

CProjectShowModelView* GetProjectShowModelView()
{
    if (!g_pShowModelView) g_pShowModelView = new CProjectShowModelView();
    return g_pShowModelView;
}

void ReleaseProjectShowModelView()
{
    delete g_pShowModelView;
    g_pShowModelView = nullptr;
}

int CProjectShowModelView::ShowCurFloorByModelView() { return 0; }
int CProjectShowModelView::ShowAreaByModelView() { return 0; }
int CProjectCal::ShowAllFloor_V2() { return 1; }
void CProjectCal::DoSingleCal() {}
