// Tooltips (the "tooltips_class32" class and CToolTipCtrl).
#include <algorithm>
#include <cstring>

#include "Models.h"
#include "Ui/Controls.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace qnui::detail {

namespace {

class ToolTipModel : public WrapperOf<CToolTipCtrl> {
public:
    struct Tool {
        UINT flags;
        HWND hwnd;
        UINT_PTR id;
        RECT rect;
        std::string text;
    };

    bool Handle(HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        auto* info = reinterpret_cast<TOOLINFO*>(lp);
        switch (msg) {
        case TTM_ACTIVATE:
            m_active = wp != 0;
            result = 0;
            return true;
        case TTM_SETMAXTIPWIDTH:
            result = m_maxWidth;
            m_maxWidth = static_cast<int>(lp);
            return true;
        case TTM_GETMAXTIPWIDTH:
            result = m_maxWidth;
            return true;
        case TTM_GETTOOLCOUNT:
            result = static_cast<LRESULT>(m_tools.size());
            return true;
        case TTM_ADDTOOL:
            if (!info || FindTool(*info) != m_tools.end()) {
                result = FALSE;
                return true;
            }
            m_tools.push_back(Tool{info->uFlags, info->hwnd, info->uId, info->rect,
                                   info->lpszText && IS_INTRESOURCE(info->lpszText) ? "" : (info->lpszText ? info->lpszText : "")});
            result = TRUE;
            return true;
        case TTM_DELTOOL:
            if (info) {
                auto it = FindTool(*info);
                if (it != m_tools.end()) m_tools.erase(it);
            }
            result = 0;
            return true;
        case TTM_UPDATETIPTEXT:
            if (info) {
                auto it = FindTool(*info);
                if (it != m_tools.end()) it->text = info->lpszText ? info->lpszText : "";
            }
            result = 0;
            return true;
        case TTM_GETTEXT:
            if (info && info->lpszText) {
                auto it = FindTool(*info);
                int size = wp ? static_cast<int>(wp) : 80 * 3;
                CopyText(it != m_tools.end() ? it->text : std::string(), info->lpszText, size);
            }
            result = 0;
            return true;
        case TTM_GETTOOLINFO:
            if (info) {
                auto it = FindTool(*info);
                if (it == m_tools.end()) {
                    result = FALSE;
                    return true;
                }
                info->uFlags = it->flags;
                info->rect = it->rect;
            }
            result = TRUE;
            return true;
        case TTM_RELAYEVENT:
            result = 0;
            return true;
        default:
            return false;
        }
    }

private:
    std::vector<Tool>::iterator FindTool(const TOOLINFO& info)
    {
        return std::find_if(m_tools.begin(), m_tools.end(),
                            [&](const Tool& t) { return t.hwnd == info.hwnd && t.id == info.uId; });
    }

    std::vector<Tool> m_tools;
    bool m_active = true;
    int m_maxWidth = -1;
};

}  // namespace

std::unique_ptr<WindowModel> MakeToolTipModel() { return std::make_unique<ToolTipModel>(); }

}  // namespace qnui::detail

namespace {

TOOLINFO ToolFor(CWnd* wnd, UINT_PTR id)
{
    TOOLINFO ti{};
    ti.cbSize = sizeof(TOOLINFO);
    if (id == 0 && wnd) {
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = ::GetParent(wnd->m_hWnd) ? ::GetParent(wnd->m_hWnd) : wnd->m_hWnd;
        ti.uId = reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
    } else {
        ti.hwnd = wnd ? wnd->m_hWnd : nullptr;
        ti.uId = id;
    }
    return ti;
}

}  // namespace

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    HWND owner = parent ? ::GetAncestor(parent->m_hWnd, GA_ROOT) : nullptr;
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | style, 0, 0, 0, 0, owner,
                    nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, qnui::TextRef text, LPCRECT rect, UINT_PTR toolId)
{
    TOOLINFO ti = ToolFor(wnd, toolId);
    std::string t = text.Str();
    ti.lpszText = t.data();
    if (rect) ti.rect = *rect;
    else if (wnd) ::GetClientRect(wnd->m_hWnd, &ti.rect);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR toolId)
{
    TOOLINFO ti = ToolFor(wnd, toolId);
    SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(qnui::TextRef text, CWnd* wnd, UINT_PTR toolId)
{
    TOOLINFO ti = ToolFor(wnd, toolId);
    std::string t = text.Str();
    ti.lpszText = t.data();
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(std::string& text, CWnd* wnd, UINT_PTR toolId) const
{
    TOOLINFO ti = ToolFor(wnd, toolId);
    std::string buf(4096, '\0');
    ti.lpszText = buf.data();
    SendMessage(TTM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(&ti));
    text = buf.c_str();
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
void CToolTipCtrl::Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
int CToolTipCtrl::SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
int CToolTipCtrl::GetMaxTipWidth() const { return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH)); }
void CToolTipCtrl::RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
