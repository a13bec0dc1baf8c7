// The application object, its profile and its main window.
//
// There is one CWinApp per process: the host program may declare its own
// (the last one constructed is AfxGetApp's); otherwise a default one exists.
// The profile calls go to the per-user application profile of Win
// (qnwin::GetProfileInt and friends). The main window is the application's
// m_pMainWnd; qnui::MainFrame makes one when the program has none: a frame
// over the work area, captioned with the application's name.
#pragma once

#include <string>

#include "Ui/Wnd.h"

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    std::string GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);

    HICON LoadIcon(UINT id) const;
    HICON LoadStandardIcon(LPCTSTR name) const;
    HCURSOR LoadStandardCursor(LPCTSTR name) const;
    void DoWaitCursor(int) {}

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    std::string m_pszAppName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCTSTR menuName = nullptr,
                DWORD exStyle = 0, CCreateContext* context = nullptr);
    static const CRect rectDefault;
    void RecalcLayout(BOOL = TRUE) {}
    void SetMessageText(qnui::TextRef text);
    std::string GetMessageText() const { return m_statusText; }

protected:
    void PostNcDestroy() override;

private:
    std::string m_statusText;
};

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;
};

namespace qnui {
// The application's main window, made on first use when the program set
// none; it covers the work area and is visible.
CWnd* MainFrame();
}  // namespace qnui
