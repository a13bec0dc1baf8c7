// The screen: metrics, the cursor, and the capture drawn with cairo.
#include "Ui/Screen.h"

#include "Ui/Gdi.h"
#include "Ui/WinApi.h"
#include "Win/OutputFile.h"
#include "WindowCore.h"

namespace qnui {

Screen& Screen::Instance()
{
    static Screen screen;
    return screen;
}

HWND Screen::Focus() const { return ::GetFocus(); }
HWND Screen::ActiveWindow() const { return ::GetActiveWindow(); }

void Screen::SetCursor(POINT p)
{
    p.x = std::max<LONG>(0, std::min<LONG>(p.x, kWidth - 1));
    p.y = std::max<LONG>(0, std::min<LONG>(p.y, kHeight - 1));
    m_cursor = p;
}

void Screen::SetPainter(Painter painter) { m_painter = std::move(painter); }
void Screen::ClearPainter() { m_painter = nullptr; }

void Screen::SetWindowPainter(HWND window, Painter painter)
{
    for (auto& wp : m_windowPainters)
        if (wp.first == window) {
            wp.second = std::move(painter);
            return;
        }
    m_windowPainters.emplace_back(window, std::move(painter));
}

void Screen::ClearWindowPainter(HWND window)
{
    std::erase_if(m_windowPainters, [window](const auto& wp) { return wp.first == window; });
}

namespace {

void SetColour(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// A visible top-level window: its frame, caption bar and caption.
void DrawFrame(cairo_t* cr, HWND h)
{
    detail::Window* w = detail::Find(h);
    if (!w) return;
    RECT r = w->rect;
    double x = r.left, y = r.top, cx = r.right - r.left, cy = r.bottom - r.top;
    if (cx <= 0 || cy <= 0) return;
    SetColour(cr, ::GetSysColor(COLOR_BTNFACE));
    cairo_rectangle(cr, x, y, cx, cy);
    cairo_fill(cr);
    if ((w->style & WS_CAPTION) == WS_CAPTION) {
        SetColour(cr, ::GetSysColor(h == ::GetActiveWindow() ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        cairo_rectangle(cr, x, y, cx, 23 + 3);
        cairo_fill(cr);
        SetColour(cr, ::GetSysColor(COLOR_CAPTIONTEXT));
        cairo_set_font_size(cr, 12);
        cairo_move_to(cr, x + 8, y + 18);
        cairo_show_text(cr, w->text.c_str());
    }
    SetColour(cr, ::GetSysColor(COLOR_WINDOWFRAME));
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y + 0.5, cx - 1, cy - 1);
    cairo_stroke(cr);
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

cairo_surface_t* Screen::Render() const
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    SetColour(cr, ::GetSysColor(COLOR_DESKTOP));
    cairo_paint(cr);
    if (m_painter) {
        cairo_save(cr);
        m_painter(cr, kWidth, kHeight);
        cairo_restore(cr);
    }
    std::vector<HWND> top = ::TopLevelWindows();
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        detail::Window* w = detail::Find(*it);
        if (w && (w->style & WS_VISIBLE) && !(w->exStyle & WS_EX_TOOLWINDOW)) DrawFrame(cr, *it);
    }
    for (const auto& [h, paint] : m_windowPainters) {
        RECT client{};
        POINT origin{0, 0};
        if (!paint || !::IsWindow(h) || !::IsWindowVisible(h) || !::GetClientRect(h, &client) ||
            !::ClientToScreen(h, &origin))
            continue;
        const int cx = client.right - client.left, cy = client.bottom - client.top;
        if (cx <= 0 || cy <= 0) continue;
        cairo_save(cr);
        cairo_translate(cr, origin.x, origin.y);
        cairo_rectangle(cr, 0, 0, cx, cy);
        cairo_clip(cr);
        paint(cr, cx, cy);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

bool Screen::CapturePng(const std::string& path) const
{
    // Encoded whole first, then written as an output file: a link out of
    // its folder, a FIFO or a folder is not written through, and a failed
    // write leaves an earlier capture whole.
    const std::vector<unsigned char> bytes = CapturePngBytes();
    if (bytes.empty()) return false;
    std::string why;
    return qnwin::WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                  "", why);
}

std::vector<unsigned char> Screen::CapturePngBytes() const
{
    std::vector<unsigned char> bytes;
    cairo_surface_t* s = Render();
    if (cairo_surface_write_to_png_stream(s, AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    cairo_surface_destroy(s);
    return bytes;
}

}  // namespace qnui

int GetSystemMetrics(int index)
{
    using qnui::Screen;
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN: return Screen::kWidth;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return Screen::kHeight;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CXFULLSCREEN: return Screen::kWidth;
    case SM_CYFULLSCREEN: return Screen::kHeight - Screen::kTaskBarHeight - 23;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return 17;
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CYSMCAPTION: return 17;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CXSIZE:
    case SM_CYSIZE: return 22;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXMINTRACK: return 136;
    case SM_CYMINTRACK: return 39;
    case SM_CXMAXTRACK: return Screen::kWidth + 2 * 4;
    case SM_CYMAXTRACK: return Screen::kHeight + 2 * 4;
    case SM_CXMAXIMIZED: return Screen::kWidth + 2 * 4;
    case SM_CYMAXIMIZED: return Screen::kHeight - Screen::kTaskBarHeight + 2 * 4;
    case SM_CXDOUBLECLK: return 4;
    case SM_CYDOUBLECLK: return 4;
    case SM_MOUSEPRESENT: return 1;
    case SM_CMONITORS: return 1;
    default: return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT, LPVOID pvParam, UINT)
{
    if (action == SPI_GETWORKAREA && pvParam) {
        *static_cast<RECT*>(pvParam) = qnui::Screen::Instance().WorkArea();
        return TRUE;
    }
    return FALSE;
}
