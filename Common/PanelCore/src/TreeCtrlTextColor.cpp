#include "PanelCore/TreeCtrlTextColor.h"

#include <cstring>

#include "Ui/Dc.h"
#include "Ui/GdiObjects.h"

IMPLEMENT_DYNAMIC(CTreeCtrlTextColor, CTreeCtrl)

BEGIN_MESSAGE_MAP(CTreeCtrlTextColor, CTreeCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
constexpr COLORREF kNoColor = 0xFFFFFFFFu;
}

CTreeCtrlTextColor::CTreeCtrlTextColor() = default;

CTreeCtrlTextColor::~CTreeCtrlTextColor() { m_mapColorFont.clear(); }

void CTreeCtrlTextColor::SetItemColor(HTREEITEM item, COLORREF color)
{
    // A new entry starts with an empty face name (value-initialised).
    m_mapColorFont[item].color = color;
}

void CTreeCtrlTextColor::SetItemFont(HTREEITEM item, LOGFONTW& logfont)
{
    // A new entry starts with no colour.
    m_mapColorFont[item].logfont = logfont;
}

void CTreeCtrlTextColor::SetItemBold(HTREEITEM item, int bold)
{
    SetItemState(item, bold ? TVIS_BOLD : 0, TVIS_BOLD);
}

COLORREF CTreeCtrlTextColor::GetItemColor(HTREEITEM item)
{
    auto it = m_mapColorFont.find(item);
    return it == m_mapColorFont.end() ? kNoColor : it->second.color;
}

int CTreeCtrlTextColor::GetItemFont(HTREEITEM item, LOGFONTW* logfont)
{
    auto it = m_mapColorFont.find(item);
    if (it == m_mapColorFont.end() || it->second.logfont.lfFaceName[0] == '\0')
        return 0;
    if (logfont)
        *logfont = it->second.logfont;
    return 1;
}

int CTreeCtrlTextColor::GetItemBold(HTREEITEM item) { return static_cast<int>(GetItemState(item, TVIS_BOLD) & TVIS_BOLD); }

void CTreeCtrlTextColor::OnPaint()
{
    CPaintDC dc(this);
    CRect clip;
    dc.GetClipBox(&clip);
    CRect client;
    GetClientRect(&client);

    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    CRgn region;
    region.CreateRectRgnIndirect(&clip);
    mem.SelectClipRgn(&region);

    // The tree draws itself into the memory context first.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), 0);

    const bool focused = CWnd::GetFocus() == this;
    HTREEITEM item = GetFirstVisibleItem();
    for (int left = static_cast<int>(GetVisibleCount()) + 1; item && left > 0; --left, item = GetNextVisibleItem(item)) {
        auto it = m_mapColorFont.find(item);
        if (it == m_mapColorFont.end())
            continue;
        UINT state = GetItemState(item, TVIS_SELECTED | TVIS_DROPHILITED);
        if ((state & (TVIS_SELECTED | TVIS_DROPHILITED)) && focused)
            continue;  // the tree's own highlight stays
        LOGFONT lf{};
        if (it->second.logfont.lfFaceName[0] != '\0') {
            lf = it->second.logfont;
        } else {
            HFONT current = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0));
            if (!current || !::GetObject(current, sizeof(lf), &lf))
                ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        }
        if (GetItemBold(item))
            lf.lfWeight = FW_BOLD;
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* oldFont = mem.SelectObject(&font);
        COLORREF color = it->second.color;
        mem.SetTextColor(color == kNoColor ? GetSysColor(COLOR_WINDOWTEXT) : color);
        mem.SetBkColor(GetSysColor(COLOR_WINDOW));
        CRect rect;
        GetItemRect(item, &rect, TRUE);
        mem.TextOut(rect.left + 2, rect.top + 1, GetItemText(item));
        mem.SelectObject(oldFont);
        font.DeleteObject();
    }

    dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &mem, clip.left, clip.top, SRCCOPY);
    mem.SelectObject(oldBitmap);
    bitmap.DeleteObject();
    region.DeleteObject();
    mem.DeleteDC();
}
