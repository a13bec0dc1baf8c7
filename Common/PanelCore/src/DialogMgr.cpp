/*
 * A resizable dialog laid out by a pane tree, with an optional size grip in its lower right
 * corner. OnInitDialog restores the layout stored under the profile key and creates the grip; each
 * OnSize moves the grip and then updates the layout; DestroyWindow saves the layout and deletes
 * the tree.
 */
#include "PanelCore/DialogMgr.h"

#include "Ui/WinApi.h"

IMPLEMENT_DYNAMIC(CDialogMgr, CDialog_Common)

BEGIN_MESSAGE_MAP(CDialogMgr, CDialog_Common)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

namespace {
constexpr int kGripSize = 24;
constexpr UINT kGripId = 0xFFFF;
}  // namespace

CDialogMgr::CDialogMgr(UINT templateId, CWnd* parent, LPCWSTR name, bool gripper)
    : CDialog_Common(templateId, parent), CLayoutMgr(this), m_bGripper(gripper)
{
    if (name) m_strProfileKey = name;
}

CDialogMgr::~CDialogMgr()
{
    // A window destroyed without DestroyWindow (the object deleted while its
    // window exists) leaves the tree here.
    delete m_pRootPane;
    m_pRootPane = nullptr;
}

BOOL CDialogMgr::OnInitDialog()
{
    CDialog_Common::OnInitDialog();
    if (!m_strProfileKey.empty()) Load(m_strProfileKey.c_str());
    if (!m_bGripper) return TRUE;
    // Without the system bitmap the dialog simply runs without a grip; GetRect and OnSize test for
    // its window.
    if (!m_bmpGrip.LoadOEMBitmap(OBM_SIZE)) return TRUE;

    CRect client;
    GetClientRect(&client);
    const int cw = client.Width(), ch = client.Height();
    if (!m_wndGrip.Create(nullptr, WS_CHILD | SS_BITMAP, CRect(cw - kGripSize, ch - kGripSize, cw, ch), this,
                          kGripId))
        return TRUE;
    m_wndGrip.SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_bmpGrip.GetSafeHandle()));
    AnchorGrip();
    m_wndGrip.ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialogMgr::AnchorGrip()
{
    CRect client;
    GetClientRect(&client);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    m_wndGrip.GetWindowPlacement(&wp);
    wp.flags = 0;
    CRect normal(wp.rcNormalPosition);
    // Moves the grip by the gap between its corner and the client corner. In a 300 by 200 client
    // area, a grip ending at 290, 190 moves by 10, 10. Its size is read back because a bitmap
    // static can take the size of its image.
    normal.OffsetRect(client.Width() - normal.right, client.Height() - normal.bottom);
    wp.rcNormalPosition = normal;
    m_wndGrip.SetWindowPlacement(&wp);
    m_wndGrip.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CDialogMgr::OnSize(UINT, int cx, int cy)
{
    Default();
    // A size of 0 by 0 arrives on minimising; laying out for it would squeeze the panes to
    // nothing.
    if (cx == 0 && cy == 0) return;
    if (::IsWindow(m_wndGrip.GetSafeHwnd())) AnchorGrip();
    UpdateLayout();
}

void CDialogMgr::OnGetMinMaxInfo(MINMAXINFO* info) { FillMinMaxInfo(info); }

CRect CDialogMgr::GetRect()
{
    CRect r;
    GetClientRect(&r);
    if (m_bGripper && ::IsWindow(m_wndGrip.GetSafeHwnd())) {
        CRect grip;
        m_wndGrip.GetWindowRect(&grip);
        // Reserves the grip's strip, less the border already kept there: height 24 with a border
        // of 5 takes 19 off the bottom.
        r.bottom -= grip.Height() - m_rootBorders.cy;
    }
    return r;
}

BOOL CDialogMgr::DestroyWindow()
{
    // Saving must come first, while the window and its pane tree still exist.
    if (!m_strProfileKey.empty()) Save(m_strProfileKey.c_str());
    delete m_pRootPane;
    m_pRootPane = nullptr;
    return CDialog_Common::DestroyWindow();
}
