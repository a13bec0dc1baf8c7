// The application object, its profile and the main frame.
#include "Ui/App.h"

#include "Ui/Gdi.h"
#include "Ui/Resources.h"
#include "Ui/Screen.h"
#include "Ui/WinApi.h"
#include "Win/AppProfile.h"
#include "Win/System.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

namespace {

// The pointer is a function-local static, so it is ready even when a global CWinApp in another
// source file is constructed before this file's own statics.
CWinApp*& CurrentApp()
{
    static CWinApp* app = nullptr;
    return app;
}

// Keeps what follows the last slash: "/opt/demo/viewer" gives "viewer", and a path without a slash
// comes back whole.
std::string ProgramName()
{
    std::string path = qnwin::ExecutablePath();
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Null becomes an empty string, since a std::string must not be built from a null pointer.
std::string Text(LPCTSTR s) { return s ? s : ""; }

}  // namespace

CWinApp::CWinApp(LPCTSTR appName) : m_hInstance(qnui::ProgramModule()), m_pszAppName(appName ? appName : ProgramName())
{
    CurrentApp() = this;
}

CWinApp::~CWinApp()
{
    // Clears only its own registration, so destroying an object that a newer one has replaced
    // leaves the newer one current.
    if (CurrentApp() == this) CurrentApp() = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    return static_cast<UINT>(qnwin::GetProfileInt(Text(section), Text(entry), defaultValue));
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    return qnwin::WriteProfileInt(Text(section), Text(entry), value) ? TRUE : FALSE;
}

std::string CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    return qnwin::GetProfileString(Text(section), Text(entry), Text(defaultValue));
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    // Only the section gets the null-to-empty step; entry and value are handed on as they came.
    return qnwin::WriteProfileString(Text(section), entry, value) ? TRUE : FALSE;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_ICON), MAKEINTRESOURCE(id));
}

HICON CWinApp::LoadStandardIcon(LPCTSTR name) const { return ::LoadIcon(nullptr, name); }
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR name) const { return ::LoadCursor(nullptr, name); }

CWinApp* AfxGetApp()
{
    if (!CurrentApp()) {
        static CWinApp fallback;
        // The constructor registers the fallback on the first pass only. If another application
        // object has since come and gone, the static is not built again and this line puts it
        // back.
        CurrentApp() = &fallback;
    }
    return CurrentApp();
}

// A main window object without a window handle counts as no main window.
CWnd* AfxGetMainWnd()
{
    CWnd* main = AfxGetApp()->m_pMainWnd;
    return main && main->m_hWnd ? main : nullptr;
}

const char* AfxGetAppName() { return AfxGetApp()->m_pszAppName.c_str(); }

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCTSTR,
                       DWORD exStyle, CCreateContext*)
{
    int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    // Only left is tested: CW_USEDEFAULT there, as in rectDefault, gives the whole position and
    // size over to the default.
    if (rect.left == CW_USEDEFAULT) {
        x = y = cx = cy = CW_USEDEFAULT;
    }
    return CreateEx(exStyle, className, title, style, x, y, cx, cy, parent ? parent->m_hWnd : nullptr, nullptr);
}

void CFrameWnd::SetMessageText(qnui::TextRef text) { m_statusText = text.Str(); }

// Drops the application's pointer to this frame, so AfxGetMainWnd and MainFrame do not go on using
// a destroyed main window.
void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

CWnd* qnui::MainFrame()
{
    CWinApp* app = AfxGetApp();
    if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) return app->m_pMainWnd;
    // The frame object is static and outlives its window, so after the window is destroyed the
    // next call creates a new one on the same object, over the screen's work area.
    static CMDIFrameWnd frame;
    if (!frame.m_hWnd) {
        RECT work = Screen::Instance().WorkArea();
        frame.CreateEx(WS_EX_APPWINDOW, nullptr, app->m_pszAppName.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                       work.left, work.top, work.right - work.left, work.bottom - work.top, nullptr, nullptr);
    }
    app->m_pMainWnd = &frame;
    return &frame;
}
