// Static texts and pictures (the "Static" class and CStatic), and scroll bars.
#include "Models.h"
#include "Ui/Controls.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace qnui::detail {

namespace {

class StaticModel : public WrapperOf<CStatic> {
public:
    bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        Window* w = Find(hwnd);
        switch (msg) {
        case STM_SETIMAGE:
        case STM_SETICON: {
            bool icon = msg == STM_SETICON || wp == IMAGE_ICON || wp == IMAGE_CURSOR;
            result = ReplaceHandle(hwnd, icon ? m_icon : m_bitmap, msg == STM_SETICON ? static_cast<LPARAM>(wp) : lp);
            return true;
        }
        case STM_GETIMAGE:
            result = reinterpret_cast<LRESULT>(wp == IMAGE_BITMAP ? m_bitmap : m_icon);
            return true;
        case STM_GETICON:
            result = reinterpret_cast<LRESULT>(m_icon);
            return true;
        case WM_LBUTTONUP:
            if (w->style & SS_NOTIFY) NotifyParentCommand(hwnd, STN_CLICKED);
            result = 0;
            return true;
        case WM_LBUTTONDBLCLK:
            if (w->style & SS_NOTIFY) NotifyParentCommand(hwnd, STN_DBLCLK);
            result = 0;
            return true;
        default:
            return false;
        }
    }

    void Paint(HWND hwnd, HDC dc) override
    {
        Window* w = Find(hwnd);
        if (!w) return;
        UINT kind = w->style & SS_TYPEMASK;
        if (kind == SS_BITMAP || kind == SS_ICON) {
            HBRUSH brush = ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC);
            RECT c{};
            ::GetClientRect(hwnd, &c);
            if (brush) ::FillRect(dc, &c, brush);
            if (kind == SS_ICON && m_icon) ::DrawIcon(dc, 0, 0, static_cast<HICON>(m_icon));
            if (kind == SS_BITMAP && m_bitmap) CDC::FromHandle(dc)->DrawState(CPoint(0, 0), CSize(c.right, c.bottom),
                                                                               static_cast<HBITMAP>(m_bitmap), 0);
            return;
        }
        UINT format = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
        if (kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE) format |= DT_WORDBREAK;
        PaintControlText(hwnd, dc, w->text, WM_CTLCOLORSTATIC, format);
    }

private:
    HANDLE m_bitmap = nullptr;
    HANDLE m_icon = nullptr;
};

}  // namespace

std::unique_ptr<WindowModel> MakeStaticModel() { return std::make_unique<StaticModel>(); }

}  // namespace qnui::detail

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("Static", text, style, rect, parent, id);
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
HICON CStatic::SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))); }
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
