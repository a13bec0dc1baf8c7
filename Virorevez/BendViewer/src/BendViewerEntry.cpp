// The plug-in frame: the library joins the resource chain when it is
// attached; the load message adds the seven commands and registers the
// window classes of the dialog templates' custom controls; the unload
// message removes the command groups "QN" and "QNQN".
#include "BendViewer/BendViewerCommands.h"

#include "Host/AcApDocManager.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDynamicLinker.h"
#include "SharedPanels/CPlugInModule.h"
#include "Ui/Gdi.h"
#include "Ui/Resources.h"
#include "Ui/WinApi.h"

#include <stdexcept>

namespace {

CPlugInModule g_bendViewerModule;

struct CommandEntry {
    const char* group;
    const char* name;
    AcRxFunctionPtr handler;
};

const CommandEntry kCommands[] = {
    {bendviewer::kGroupQN, "VECTORINFO", &bendviewer::VectorInfoCommand},
    {bendviewer::kGroupQN, "TESTDATASET", &bendviewer::TestDataSetCommand},
    {bendviewer::kGroupQN, "SPVECTORINFO", &bendviewer::SPVectorInfoCommand},
    {bendviewer::kGroupQNQN, "CSFVECTORINFO", &bendviewer::CSFVectorInfoCommand},
    {bendviewer::kGroupQN, "GJVECTORINFO", &bendviewer::GJVectorInfoCommand},
    {bendviewer::kGroupQNQN, "SteelDiagram", &bendviewer::SteelDiagramCommand},
    {bendviewer::kGroupQNQN, "OutPutVector", &bendviewer::OutPutVectorCommand},
};

// Registers the class unless it is there already (then it stays as it is).
void RegisterWindowClass(const char* name, UINT style, HINSTANCE instance, HCURSOR cursor, int brush)
{
    WNDCLASS wc{};
    if (GetClassInfo(instance, name, &wc)) return;
    wc = WNDCLASS{};
    wc.style = style;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = instance;
    wc.hCursor = cursor;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(brush));
    wc.lpszClassName = name;
    if (!RegisterClass(&wc)) throw std::runtime_error(std::string("window class not registered: ") + name);
}

void RegisterWindowClasses()
{
    constexpr UINT kRedraw = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;  // 11
    RegisterWindowClass("CVectorView", kRedraw, g_bendViewerModule.Handle(), LoadCursor(nullptr, IDC_ARROW), 5);
    RegisterWindowClass("CGridCtrl", kRedraw, g_bendViewerModule.Handle(), LoadCursor(nullptr, IDC_ARROW), 5);
    HINSTANCE current = AfxGetInstanceHandle();
    RegisterWindowClass("ZTitleTip", 0x0800 /* save bits */, current, LoadCursor(current, IDC_ARROW), 25);
}

}  // namespace

namespace bendviewer {

HINSTANCE ModuleHandle()
{
    return g_bendViewerModule.Handle();
}

}  // namespace bendviewer

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
        for (const CommandEntry& c : kCommands)
            acedRegCmds->addCommand(c.group, c.name, c.name, ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, c.handler,
                                    nullptr, -1, nullptr);
        RegisterWindowClasses();
        break;
    case AcRx::kUnloadAppMsg:
        // Every command of the two groups goes, also those of other plug-ins.
        acedRegCmds->removeGroup(bendviewer::kGroupQN);
        acedRegCmds->removeGroup(bendviewer::kGroupQNQN);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
