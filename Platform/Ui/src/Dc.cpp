// CDC and the window contexts CPaintDC, CClientDC and CWindowDC.
#include "Ui/Dc.h"

#include "GdiCore.h"
#include "Ui/Wnd.h"

// Wraps HDC handles in CDC objects whose methods either forward to the global GDI functions or
// edit the DcState that StateOf finds for the handle. Drawing produces no pixels here: an
// operation becomes a DrawOp and goes through Record, which applies the viewport origin and
// appends it to the context's list. CDC::Recorded hands back a copy of that list. The window
// contexts acquire their handle in the constructor and must give it back in the destructor before
// ~CDC runs, since ~CDC deletes a handle it still holds.
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

using namespace qnui::detail;
using qnui::DrawOp;

namespace {

// Looks up the colour of a pen or a brush. An unknown handle, an object of the wrong type and a
// null style all set none and return 0. As 0 is also black, callers have to test none instead of
// the colour.
COLORREF ColourOf(HGDIOBJ obj, bool pen, bool& none)
{
    GdiObject* o = GdiTable::Instance().Find(obj);
    if (pen) {
        none = !o || o->type != OBJ_PEN || o->pen.lopnStyle == PS_NULL;
        return none ? 0 : o->pen.lopnColor;
    }
    none = !o || o->type != OBJ_BRUSH || o->brush.lbStyle == BS_NULL;
    return none ? 0 : o->brush.lbColor;
}

// Shared body of Rectangle and Ellipse: the fill comes from the selected brush and the outline
// colour from the selected pen, both read now, so later selections don't alter the recorded shape.
void Shape(HDC dc, DrawOp::Kind kind, int l, int t, int r, int b)
{
    DcState* s = StateOf(dc);
    if (!s) return;
    DrawOp op;
    op.kind = kind;
    op.rect = RECT{l, t, r, b};
    bool noBrush = false, noPen = false;
    op.color = ColourOf(s->brush, false, noBrush);
    // A hollow brush yields colour 0, the same as a black one; only this flag tells them apart.
    op.filled = !noBrush;
    op.lineColor = ColourOf(s->pen, true, noPen);
    Record(dc, std::move(op));
}

}  // namespace

CDC::~CDC()
{
    if (!m_hDC) return;
    DcRecord* r = GdiTable::Instance().FindDc(m_hDC);
    // A wrapper made by FromHandle belongs to the DC's record and doesn't own the handle, so its
    // end must not delete the DC.
    if (r && r->temporary.get() == this) return;
    ::DeleteDC(m_hDC);
}

BOOL CDC::Attach(HDC dc)
{
    // Refuses a second handle while one is held; replacing it would lose the first one without
    // deleting it.
    if (!dc || m_hDC) return FALSE;
    m_hDC = m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC) return FALSE;
    // Detach empties the members first, so the destructor finds no handle and can't delete the
    // same DC twice.
    return ::DeleteDC(Detach());
}

// Returns the one wrapper cached in the DC's record, made on first use, so repeated calls for a
// handle give the same pointer. The record keeps ownership: callers must not delete the result or
// keep it after the DC is gone.
CDC* CDC::FromHandle(HDC dc)
{
    DcRecord* r = GdiTable::Instance().FindDc(dc);
    if (!r) return nullptr;
    if (!r->temporary) {
        r->temporary = std::make_unique<CDC>();
        r->temporary->m_hDC = r->temporary->m_hAttribDC = dc;
    }
    return r->temporary.get();
}

CDC* qnui::DcFromHandle(HDC hdc) { return CDC::FromHandle(hdc); }

BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

// The typed overloads return a wrapper for the object selected before, which callers keep in order
// to select it back. A null argument returns null and leaves the selection alone.
CPen* CDC::SelectObject(CPen* pen) { return pen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject))) : nullptr; }
CBrush* CDC::SelectObject(CBrush* brush)
{
    return brush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject))) : nullptr;
}
CFont* CDC::SelectObject(CFont* font)
{
    return font ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject))) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject))) : nullptr;
}
CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return object ? CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject)) : nullptr;
}
HGDIOBJ CDC::SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
CGdiObject* CDC::SelectStockObject(int index) { return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index))); }
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH))); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
// CLR_INVALID marks an unknown DC, as it does in SetTextColor; 0 would read as black.
COLORREF CDC::GetTextColor() const { DcState* s = StateOf(m_hDC); return s ? s->textColor : CLR_INVALID; }
COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
COLORREF CDC::GetBkColor() const { DcState* s = StateOf(m_hDC); return s ? s->bkColor : CLR_INVALID; }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::GetBkMode() const { DcState* s = StateOf(m_hDC); return s ? s->bkMode : 0; }

int CDC::SetMapMode(int mode)
{
    DcState* s = StateOf(m_hDC);
    if (!s) return 0;
    int old = s->mapMode;
    s->mapMode = mode;
    return old;
}
int CDC::GetMapMode() const { DcState* s = StateOf(m_hDC); return s ? s->mapMode : 0; }

CPoint CDC::SetViewportOrg(int x, int y)
{
    DcState* s = StateOf(m_hDC);
    if (!s) return CPoint();
    CPoint old(s->origin);
    // Affects later drawing only. Operations already recorded had the earlier origin added when
    // they were stored.
    s->origin = POINT{x, y};
    return old;
}
CPoint CDC::GetViewportOrg() const { DcState* s = StateOf(m_hDC); return s ? CPoint(s->origin) : CPoint(); }

// Pushes a copy of the state and returns its level, counted from 1; 0 means there is no such DC.
int CDC::SaveDC()
{
    DcRecord* r = GdiTable::Instance().FindDc(m_hDC);
    if (!r) return 0;
    DcState copy = r->state;
    // What has been drawn is not part of the saved state, so the copy drops it.
    copy.ops.clear();
    r->saved.push_back(std::move(copy));
    return static_cast<int>(r->saved.size());
}

// Takes a level from SaveDC or a negative count back from the newest one. With three saved states,
// -1 gives index 2 and level 1 gives index 0. The restored level and those above it are discarded.
BOOL CDC::RestoreDC(int saved)
{
    DcRecord* r = GdiTable::Instance().FindDc(m_hDC);
    if (!r || r->saved.empty()) return FALSE;
    // A count beyond the stack wraps to a huge unsigned index: -5 with two states fails the range
    // check below instead of reading before the start.
    std::size_t index = saved < 0 ? r->saved.size() - static_cast<std::size_t>(-saved) : static_cast<std::size_t>(saved) - 1;
    if (saved == 0 || index >= r->saved.size()) return FALSE;
    // Drawing done since SaveDC must survive the restore, so the list is set aside while the state
    // is overwritten and then put back.
    std::vector<DrawOp> ops = std::move(r->state.ops);
    r->state = r->saved[index];
    r->state.ops = std::move(ops);
    r->saved.resize(index);
    return TRUE;
}

int CDC::GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }

// The clip is a single rectangle, so a region counts only by its bounding box, taken without
// adding the viewport origin. A null region resets the clip to the selected bitmap's area for a
// memory DC (kind 3), otherwise to the window's client area.
int CDC::SelectClipRgn(CRgn* region)
{
    DcState* s = StateOf(m_hDC);
    if (!s) return RGN_ERROR;
    if (region) {
        RECT r{};
        region->GetRgnBox(&r);
        s->clip = r;
    } else if (s->kind == 3) {
        BitmapData* b = BitmapOf(s->bitmap);
        s->clip = b ? RECT{0, 0, b->width, b->height} : RECT{};
    } else {
        RECT c{};
        ::GetClientRect(s->window, &c);
        s->clip = c;
    }
    return CRect(s->clip).IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::IntersectClipRect(int l, int t, int r, int b)
{
    DcState* s = StateOf(m_hDC);
    if (!s) return RGN_ERROR;
    CRect c;
    // The clip is kept in device coordinates while the arguments are logical. With origin (10,20),
    // the rectangle 0,0,50,50 becomes 10,20,60,70 before the intersection.
    CRect with(l + s->origin.x, t + s->origin.y, r + s->origin.x, b + s->origin.y);
    c.IntersectRect(&s->clip, &with);
    s->clip = c;
    return c.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::IntersectClipRect(LPCRECT rect)
{
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : RGN_ERROR;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr); }

// Fills with a plain colour and needs no brush. As a side effect the DC's background colour stays
// changed to this colour, which later opaque text will use.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (!rect) return;
    ::SetBkColor(m_hDC, color);
    DrawOp op;
    op.kind = DrawOp::Kind::FillRect;
    op.rect = *rect;
    op.color = color;
    Record(m_hDC, std::move(op));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush) return;
    bool none = false;
    COLORREF c = ColourOf(brush->m_hObject, false, none);
    // A hollow brush has no colour to frame with, so nothing is recorded.
    if (none) return;
    DrawOp op;
    op.kind = DrawOp::Kind::FrameRect;
    op.rect = *rect;
    op.color = c;
    Record(m_hDC, std::move(op));
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (!rect) return;
    int x = rect->left, y = rect->top, cx = rect->right - rect->left, cy = rect->bottom - rect->top;
    // The top and left strips stop one pixel short, leaving the far corners to bottomRight.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // The width of -1 reaches inward from the right edge: for 0,0,10,10 the recorded strip has
    // left 10 and right 9. Code that reads the record has to accept such reversed rectangles, here
    // and for the bottom strip.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

BOOL CDC::Rectangle(int l, int t, int r, int b)
{
    Shape(m_hDC, DrawOp::Kind::Rectangle, l, t, r, b);
    // Shape returns nothing and ignores an unknown DC, so success is judged by whether the DC
    // exists.
    return StateOf(m_hDC) != nullptr;
}
BOOL CDC::Rectangle(LPCRECT rect) { return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }
BOOL CDC::Ellipse(int l, int t, int r, int b)
{
    Shape(m_hDC, DrawOp::Kind::Ellipse, l, t, r, b);
    return StateOf(m_hDC) != nullptr;
}
BOOL CDC::Ellipse(LPCRECT rect) { return rect ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }

CPoint CDC::MoveTo(int x, int y)
{
    DcState* s = StateOf(m_hDC);
    if (!s) return CPoint();
    CPoint old(s->pos);
    // The position is stored in logical coordinates; Record adds the origin when a line is drawn
    // from it.
    s->pos = POINT{x, y};
    return old;
}
CPoint CDC::MoveTo(POINT p) { return MoveTo(p.x, p.y); }

// Draws from the current position to the point and makes that point the new position, so
// successive calls form a connected path.
BOOL CDC::LineTo(int x, int y)
{
    DcState* s = StateOf(m_hDC);
    if (!s) return FALSE;
    bool none = false;
    COLORREF c = ColourOf(s->pen, true, none);
    if (!none) {
        DrawOp op;
        op.kind = DrawOp::Kind::Line;
        op.from = s->pos;
        op.to = POINT{x, y};
        op.lineColor = c;
        Record(m_hDC, std::move(op));
    }
    // The position advances even when a null pen drew nothing, or the next segment would start in
    // the wrong place.
    s->pos = POINT{x, y};
    return TRUE;
}
BOOL CDC::LineTo(POINT p) { return LineTo(p.x, p.y); }

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Pixel;
    op.from = POINT{x, y};
    op.rect = RECT{x, y, x + 1, y + 1};
    op.color = color;
    Record(m_hDC, std::move(op));
    return color;
}

BOOL CDC::TextOut(int x, int y, qnui::TextRef text)
{
    // The local string keeps the characters alive during the call, and the explicit length carries
    // text with embedded nulls whole.
    std::string t = text.Str();
    return ::TextOut(m_hDC, x, y, t.c_str(), static_cast<int>(t.size()));
}

int CDC::DrawText(qnui::TextRef text, LPRECT rect, UINT format)
{
    std::string t = text.Str();
    return ::DrawText(m_hDC, t.c_str(), static_cast<int>(t.size()), rect, format);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
BOOL CDC::DrawIcon(POINT p, HICON icon) { return ::DrawIcon(m_hDC, p.x, p.y, icon); }

BOOL CDC::DrawState(CPoint p, CSize size, HBITMAP bitmap, UINT, HBRUSH)
{
    if (!BitmapOf(bitmap)) return FALSE;
    DrawOp op;
    op.kind = DrawOp::Kind::Image;
    op.rect = RECT{p.x, p.y, p.x + size.cx, p.y + size.cy};
    // Only the handle is recorded, not the picture, so the bitmap has to exist for as long as the
    // record is used.
    op.image = bitmap;
    Record(m_hDC, std::move(op));
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int, int, DWORD rop)
{
    return BitBlt(x, y, width, height, source, xSrc, ySrc, rop);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    // Without a source, BitBlt takes the colour from the raster operation: the selected brush for
    // PATCOPY, white for WHITENESS.
    return ::BitBlt(m_hDC, x, y, width, height, nullptr, 0, 0, rop);
}

CSize CDC::GetTextExtent(qnui::TextRef text) const
{
    SIZE s{0, 0};
    std::string t = text.Str();
    ::GetTextExtentPoint32(m_hDC, t.c_str(), static_cast<int>(t.size()), &s);
    return CSize(s);
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    DcState* s = StateOf(m_hDC);
    if (!s || !metrics) return FALSE;
    int h = FontPixelHeight(s->font);
    *metrics = TEXTMETRIC{};
    metrics->tmHeight = h;
    metrics->tmAscent = h * 4 / 5;
    // Descent is the remainder, not a fifth of its own, so both parts add up to the height despite
    // integer division: 16 gives 12 and 4.
    metrics->tmDescent = h - h * 4 / 5;
    metrics->tmAveCharWidth = h / 2;
    metrics->tmMaxCharWidth = h;
    metrics->tmWeight = FW_NORMAL;
    return TRUE;
}

// Describes a fixed display instead of asking the system. The 1920 by 1080 size matches the clip
// NewWindowDc gives a DC without a window, so the two must change together.
int CDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return 1920;
    case VERTRES: return 1080;
    case BITSPIXEL: return 32;
    default: return 0;
    }
}

// Returns a copy that later drawing doesn't change, with coordinates already shifted by the
// origin. For a memory DC these are the operations of its selected bitmap; an unknown DC gives an
// empty list.
std::vector<DrawOp> CDC::Recorded() const
{
    std::vector<DrawOp>* r = RecordOf(m_hDC);
    return r ? *r : std::vector<DrawOp>{};
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // Leaves ~CDC no handle to delete, since EndPaint has already ended the paint DC.
    Detach();
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
// Detach supplies the handle and clears it in one step, so ReleaseDC is the only call that gives
// it up.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
