// The screen of a headless session: its size, the work area, the cursor,
// the focus and active windows, and the screen capture.
//
// The screen is 1920 x 1080 pixels; the work area leaves a 40-pixel task
// bar at the bottom. The capture draws the screen into a cairo image: the
// desktop background, then what the host program's painter draws (qnhost
// registers one that draws the active drawing's current view), then the
// frames and captions of the visible top-level windows, then the client
// areas of the visible windows that have a window painter (a control that
// draws itself, such as a picture view). Without a painter the desktop
// stays empty.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>

#include "Ui/WinDef.h"

namespace qnui {

class Screen {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    static constexpr int kTaskBarHeight = 40;

    static Screen& Instance();

    int Width() const { return kWidth; }
    int Height() const { return kHeight; }
    RECT Bounds() const { return RECT{0, 0, kWidth, kHeight}; }
    RECT WorkArea() const { return RECT{0, 0, kWidth, kHeight - kTaskBarHeight}; }

    HWND Focus() const;
    HWND ActiveWindow() const;
    POINT Cursor() const { return m_cursor; }
    void SetCursor(POINT p);

    // Draws the view into cr, which covers the whole screen (width x height).
    using Painter = std::function<void(cairo_t* cr, int width, int height)>;
    void SetPainter(Painter painter);
    void ClearPainter();
    bool HasPainter() const { return static_cast<bool>(m_painter); }

    // A window that draws its client area into the capture: cr's origin is
    // the client's top left corner, clipped to its width x height. Drawn
    // while the window and its ancestors are visible, in the order set;
    // a window that is gone is skipped. Setting again replaces it.
    void SetWindowPainter(HWND window, Painter painter);
    void ClearWindowPainter(HWND window);

    // The screen as a PNG file, written as an output file (Win/OutputFile.h:
    // a regular file or a link to one in its own folder, replaced through a
    // temporary); false when it is refused or cannot be written.
    bool CapturePng(const std::string& path) const;
    // The screen as PNG bytes.
    std::vector<unsigned char> CapturePngBytes() const;

private:
    Screen() = default;
    cairo_surface_t* Render() const;

    Painter m_painter;
    std::vector<std::pair<HWND, Painter>> m_windowPainters;
    POINT m_cursor{kWidth / 2, kHeight / 2};
};

}  // namespace qnui
