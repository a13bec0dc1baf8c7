// Invalidation and painting, and the log line of a modeless dialog's first showing.
#include "Ui/CommandLine.h"
#include "Ui/DialogScript.h"
#include "WindowCore.h"

namespace qnui::detail {

// Marks windows as needing a repaint and later sends them WM_PAINT. Invalidation just sets the
// dirty and erase flags in the window's table record; PaintPending and UpdateWindow turn a dirty
// flag into a message, and BeginPaint clears both. Regions are not tracked: the rectangle
// arguments are ignored and the whole client area counts as dirty. A window whose redraw flag is
// off drops invalidation requests, they are not kept for later.
void Invalidate(HWND hwnd, bool erase)
{
    Window* w = Find(hwnd);
    if (!w || !w->redraw) return;
    w->dirty = true;
    w->erase = w->erase || erase;
}

namespace {

void PaintTree(HWND h)
{
    Window* w = Find(h);
    // A hidden window cuts off its whole subtree; its dirty flag stays set for a later pass.
    if (!w || !(w->style & WS_VISIBLE)) return;
    if (w->dirty && w->redraw) ::SendMessage(h, WM_PAINT, 0, 0);
    // The paint handler may have destroyed the window, so it is looked up again before its
    // children are read.
    if (!(w = Find(h))) return;
    std::vector<HWND> kids = w->children;
    // Bottom of the z-order first, so the top child paints last.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) PaintTree(*it);
}

}  // namespace

void PaintPending()
{
    DispatchScope scope;
    std::vector<HWND> top = Table().topLevel;
    for (auto it = top.rbegin(); it != top.rend(); ++it) PaintTree(*it);
}

void NoteShown(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w || w->logged || !w->isDialog || (w->style & WS_CHILD) || !(w->style & WS_VISIBLE)) return;
    w->logged = true;
    qnui::CommandLine::Instance().WriteLine("[dialog] " + qnui::DialogLogName(hwnd) + " (modeless)");
}

}  // namespace qnui::detail

using namespace qnui::detail;

BOOL InvalidateRect(HWND hwnd, LPCRECT, BOOL erase)
{
    if (!hwnd) {
        for (HWND h : Table().topLevel) Invalidate(h, erase != 0);
        return TRUE;
    }
    if (!Find(hwnd)) return FALSE;
    Invalidate(hwnd, erase != 0);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    w->dirty = false;
    w->erase = false;
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    if (w->dirty && IsReallyVisible(hwnd)) ::SendMessage(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

namespace {

void ForTree(HWND h, bool all, void (*fn)(HWND))
{
    fn(h);
    if (!all) return;
    if (Window* w = Find(h)) {
        std::vector<HWND> kids = w->children;
        for (HWND k : kids) ForTree(k, true, fn);
    }
}

}  // namespace

BOOL RedrawWindow(HWND hwnd, LPCRECT, void*, UINT flags)
{
    if (!Find(hwnd)) return FALSE;
    bool all = (flags & RDW_ALLCHILDREN) != 0;
    if (flags & RDW_INVALIDATE) {
        // ForTree takes a plain function pointer, so the lambdas cannot capture the erase value
        // and there is one for either case.
        if (flags & RDW_ERASE) ForTree(hwnd, all, [](HWND h) { Invalidate(h, true); });
        else ForTree(hwnd, all, [](HWND h) { Invalidate(h, false); });
    }
    // Runs between invalidation and update, so with all three flags set validation wins and the
    // update finds nothing dirty.
    if (flags & RDW_VALIDATE) ForTree(hwnd, all, [](HWND h) { ::ValidateRect(h, nullptr); });
    if (flags & RDW_UPDATENOW) ForTree(hwnd, all, [](HWND h) { ::UpdateWindow(h); });
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    bool erase = w->erase;
    // Cleared before WM_ERASEBKGND goes out, so that an invalidation made by the erase handler
    // survives for the next paint.
    w->dirty = false;
    w->erase = false;
    w->clientDrawing.clear();
    HDC dc = NewWindowDc(hwnd, 0);
    PAINTSTRUCT local{};
    PAINTSTRUCT& p = ps ? *ps : local;
    p.hdc = dc;
    p.rcPaint = ClientRectOf(*w);
    p.fErase = FALSE;
    // fErase ends up TRUE when an erase was pending and the handler returned 0, which leaves the
    // background to the caller.
    if (erase) p.fErase = ::SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps)
{
    if (!ps || !ps->hdc) return FALSE;
    FinishWindowDc(ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) { return NewWindowDc(hwnd, 1); }
HDC GetWindowDC(HWND hwnd) { return NewWindowDc(hwnd, 2); }

int ReleaseDC(HWND, HDC dc)
{
    if (!dc) return 0;
    FinishWindowDc(dc);
    return 1;
}

std::vector<qnui::DrawOp> qnui::PaintRecord(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return {};
    std::vector<DrawOp> all = w->paint;
    all.insert(all.end(), w->clientDrawing.begin(), w->clientDrawing.end());
    return all;
}
