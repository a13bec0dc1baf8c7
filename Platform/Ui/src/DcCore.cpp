// Device contexts behind HDC handles: state, selection and the drawing record.
#include <algorithm>
#include <string>
#include <type_traits>

#include "GdiCore.h"
#include "Ui/Dc.h"
#include "WindowCore.h"

namespace qnui::detail {

namespace {

// Keeps one DcRecord per HDC in GdiTable and turns drawing calls into DrawOps stored there. A
// drawing function builds its operation in logical coordinates, and Record shifts it by the origin
// and appends it to the list chosen by RecordOf. For a memory DC (kind 3) that list lives in the
// selected bitmap, so it outlasts the DC and can serve as a BitBlt source. For a window DC it
// lives in the state until FinishWindowDc hands it to the window and removes the DC.
DcRecord* Dc(HDC dc) { return GdiTable::Instance().FindDc(dc); }

// Puts value in one field of the DC's state; the field's old value, or
// `failure` for an unknown DC.
template <class T>
T ReplaceState(HDC dc, T DcState::*field, std::type_identity_t<T> value, std::type_identity_t<T> failure)
{
    // T is deduced from the field pointer alone; type_identity_t keeps the other arguments out of
    // deduction, so a plain 0 or CLR_INVALID converts to the field's type.
    DcRecord* r = Dc(dc);
    if (!r) return failure;
    T old = r->state.*field;
    r->state.*field = value;
    return old;
}

// The first `count` bytes of text (all of it for a negative count; "" for none).
std::string CountedText(LPCTSTR text, int count)
{
    return text ? (count < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(count))) : "";
}

void Shift(DrawOp& op, int dx, int dy)
{
    op.rect.left += dx;
    op.rect.right += dx;
    op.rect.top += dy;
    op.rect.bottom += dy;
    op.from.x += dx;
    op.from.y += dy;
    op.to.x += dx;
    op.to.y += dy;
    // A blit carries its source operations inside it, so they have to move with the outer one at
    // every depth.
    for (DrawOp& s : op.source) Shift(s, dx, dy);
}

COLORREF BrushColour(HBRUSH brush, bool& none)
{
    none = false;
    auto v = reinterpret_cast<std::uintptr_t>(brush);
    // Handle values 1 to 32 are system colour indexes plus one: COLOR_WINDOW is 5, so 6 asks for
    // colour 5. This test has to come before the table lookup, as such values are no table
    // handles.
    if (v > 0 && v <= 32) return ::GetSysColor(static_cast<int>(v) - 1);  // (HBRUSH)(COLOR_x + 1)
    GdiObject* o = GdiTable::Instance().Find(brush);
    if (!o || o->type != OBJ_BRUSH || o->brush.lbStyle == BS_NULL) {
        none = true;
        return 0;
    }
    return o->brush.lbColor;
}

// Copies the text attributes into the operation, so later changes to the DC or deletion of the
// font don't alter text already recorded.
void FillTextStyle(const DcState& s, DrawOp& op)
{
    op.color = s.textColor;
    op.background = s.bkColor;
    op.opaque = s.bkMode == OPAQUE;
    if (GdiObject* f = GdiTable::Instance().Find(s.font); f && f->type == OBJ_FONT) {
        op.fontFace = f->font.lfFaceName;
        // A weight of 0 means "don't care" in a LOGFONT and is recorded as normal.
        op.fontWeight = f->font.lfWeight ? f->font.lfWeight : FW_NORMAL;
    }
    op.fontHeight = FontPixelHeight(s.font);
}

// Makes the bitmap a new memory DC starts with, as GDI does, so that SelectObject has an old
// bitmap to return. It is created once, marked as stock and shared by the DCs.
HBITMAP OneByOne()
{
    static HBITMAP bitmap = nullptr;
    if (!bitmap) {
        BitmapData d;
        d.width = d.height = 1;
        d.pixels.assign(1, 0);
        bitmap = NewBitmap(std::move(d));
        GdiTable::Instance().Find(bitmap)->stock = true;
    }
    return bitmap;
}

}  // namespace

// Finds the list that drawing on this DC goes to, or null for an unknown DC or a memory DC without
// a valid bitmap. The pointer leads into the record or the bitmap, so don't hold it across a
// removal or a new bitmap selection.
std::vector<DrawOp>* RecordOf(HDC dc)
{
    DcRecord* r = Dc(dc);
    if (!r) return nullptr;
    if (r->state.kind == 3) {
        BitmapData* b = BitmapOf(r->state.bitmap);
        return b ? &b->ops : nullptr;
    }
    return &r->state.ops;
}

void Record(HDC dc, DrawOp op)
{
    DcRecord* r = Dc(dc);
    if (!r) return;
    // The one place where the origin is added. Callers pass logical coordinates; adding it earlier
    // would shift the operation twice.
    Shift(op, r->state.origin.x, r->state.origin.y);
    if (std::vector<DrawOp>* rec = RecordOf(dc)) rec->push_back(std::move(op));
}

// Creates a DC for a window, or for the whole screen when hwnd is null. A handle that is neither
// null nor a known window returns null, and the unfinished record is freed.
HDC NewWindowDc(HWND hwnd, int kind)
{
    auto rec = std::make_unique<DcRecord>();
    DcState& s = rec->state;
    s.window = hwnd;
    s.kind = kind;
    s.pen = ::GetStockObject(BLACK_PEN);
    s.brush = ::GetStockObject(WHITE_BRUSH);
    s.font = ::GetStockObject(SYSTEM_FONT);
    if (Window* w = Find(hwnd)) {
        if (w->font) s.font = w->font;
        RECT c = ClientRectOf(*w);
        // Kind 2 covers the whole window, in coordinates starting at its own corner: a window at
        // 100,50 to 400,250 gets the clip 0,0,300,200. Other kinds are limited to the client area.
        s.clip = kind == 2 ? RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top} : c;
    } else if (hwnd == nullptr) {
        s.clip = RECT{0, 0, 1920, 1080};
    } else {
        return nullptr;
    }
    return GdiTable::Instance().AddDc(std::move(rec));
}

void FinishWindowDc(HDC dc)
{
    DcRecord* r = Dc(dc);
    // A memory DC has no window to deliver to; DeleteDC removes it directly.
    if (!r || r->state.kind == 3) return;
    if (Window* w = Find(r->state.window)) {
        // A paint pass (kind 0) replaces the window's previous picture, while other window DCs add
        // to what was drawn before. If the window has gone, the operations are dropped but the DC
        // is still removed.
        if (r->state.kind == 0) w->paint = std::move(r->state.ops);
        else w->clientDrawing.insert(w->clientDrawing.end(), r->state.ops.begin(), r->state.ops.end());
    }
    GdiTable::Instance().RemoveDc(dc);
}

// The pointer is valid only until the DC is removed, so fetch it again after any call that may end
// the DC.
DcState* StateOf(HDC dc)
{
    DcRecord* r = Dc(dc);
    return r ? &r->state : nullptr;
}

}  // namespace qnui::detail

using namespace qnui::detail;
using qnui::DrawOp;

HDC CreateCompatibleDC(HDC)
{
    auto rec = std::make_unique<DcRecord>();
    DcState& s = rec->state;
    s.kind = 3;
    s.bitmap = OneByOne();
    s.pen = ::GetStockObject(BLACK_PEN);
    s.brush = ::GetStockObject(WHITE_BRUSH);
    s.font = ::GetStockObject(SYSTEM_FONT);
    // Fits the 1 by 1 starting bitmap; selecting a real bitmap widens the clip to that bitmap's
    // size.
    s.clip = RECT{0, 0, 1, 1};
    return GdiTable::Instance().AddDc(std::move(rec));
}

BOOL DeleteDC(HDC dc)
{
    DcRecord* r = Dc(dc);
    if (!r) return FALSE;
    if (r->state.kind != 3) {
        // Delivers the drawing to the window and removes the DC itself, so RemoveDc must not
        // follow.
        FinishWindowDc(dc);
        return TRUE;
    }
    GdiTable::Instance().RemoveDc(dc);
    return TRUE;
}

// Uses the object's own type to choose the slot to replace and returns the previous handle. An
// unknown DC or object returns null and changes nothing.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    DcRecord* r = Dc(dc);
    GdiObject* o = GdiTable::Instance().Find(object);
    if (!r || !o) return nullptr;
    DcState& s = r->state;
    HGDIOBJ old = nullptr;
    switch (o->type) {
    case OBJ_PEN:
        old = s.pen;
        s.pen = object;
        break;
    case OBJ_BRUSH:
        old = s.brush;
        s.brush = object;
        break;
    case OBJ_FONT:
        old = s.font;
        s.font = object;
        break;
    case OBJ_BITMAP:
        // Only memory DCs accept a bitmap, because only their drawing is stored in one.
        if (s.kind != 3) return nullptr;
        old = s.bitmap;
        s.bitmap = object;
        // Selecting a bitmap discards any earlier clip in favour of the full bitmap area.
        s.clip = RECT{0, 0, o->bitmap.width, o->bitmap.height};
        break;
    case kObjRegion:
        s.clip = o->region;
        // For a region the result is a complexity code, not the previous object, so it can't be
        // selected back.
        return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(SIMPLEREGION));
    default:
        return nullptr;
    }
    return old;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    DcRecord* r = Dc(dc);
    if (!r) return nullptr;
    switch (type) {
    case OBJ_PEN: return r->state.pen;
    case OBJ_BRUSH: return r->state.brush;
    case OBJ_FONT: return r->state.font;
    case OBJ_BITMAP: return r->state.bitmap;
    default: return nullptr;
    }
}

COLORREF SetTextColor(HDC dc, COLORREF color) { return ReplaceState(dc, &DcState::textColor, color, CLR_INVALID); }

COLORREF SetBkColor(HDC dc, COLORREF color) { return ReplaceState(dc, &DcState::bkColor, color, CLR_INVALID); }

// 0 can signal failure here because it is neither TRANSPARENT nor OPAQUE; for the colours above it
// would mean black.
int SetBkMode(HDC dc, int mode) { return ReplaceState(dc, &DcState::bkMode, mode, 0); }

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (!Dc(dc) || !rect) return 0;
    bool none = false;
    COLORREF c = BrushColour(brush, none);
    // A hollow brush counts as success although nothing is recorded.
    if (none) return 1;
    DrawOp op;
    op.kind = DrawOp::Kind::FillRect;
    op.rect = *rect;
    op.color = c;
    Record(dc, std::move(op));
    return 1;
}

BOOL TextOut(HDC dc, int x, int y, LPCTSTR text, int count)
{
    DcRecord* r = Dc(dc);
    if (!r) return FALSE;
    std::string t = CountedText(text, count);
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    // Must run before the measuring below, which uses the font height it puts into op.
    FillTextStyle(r->state, op);
    SIZE sz = qnui::MeasureText(t, op.fontHeight);
    op.rect = RECT{x, y, x + sz.cx, y + sz.cy};
    op.text = std::move(t);
    Record(dc, std::move(op));
    return TRUE;
}

int DrawText(HDC dc, LPCTSTR text, int count, LPRECT rect, UINT format)
{
    DcRecord* r = Dc(dc);
    if (!r || !rect) return 0;
    std::string t = CountedText(text, count);
    int height = FontPixelHeight(r->state.font);
    SIZE sz = qnui::MeasureText(t, height);
    // A single line is one font height tall, even if the text contains line breaks.
    if (format & DT_SINGLELINE) sz.cy = height;
    // Only measures: right and bottom are set from the text size, left and top stay, and nothing
    // is recorded.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + sz.cx;
        rect->bottom = rect->top + sz.cy;
        return sz.cy;
    }
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    FillTextStyle(r->state, op);
    op.rect = *rect;
    op.text = std::move(t);
    op.format = format;
    Record(dc, std::move(op));
    return sz.cy;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop)
{
    DcRecord* d = Dc(dest);
    if (!d) return FALSE;
    DrawOp op;
    op.kind = DrawOp::Kind::BitBlt;
    op.rect = RECT{x, y, x + width, y + height};
    op.rop = rop;
    if (source) {
        std::vector<DrawOp>* src = RecordOf(source);
        if (!src) return FALSE;
        DcRecord* s = Dc(source);
        // Takes a snapshot, so later drawing on the source doesn't change this blit and a DC can
        // be copied onto itself.
        op.source = *src;
        // Source operations already include the source origin, so it is taken out here; Record
        // then adds the destination origin. With x 100, xSrc 2 and a source origin of 3, dx is 95:
        // an operation stored at 8 moves to 103, and to 113 if the destination origin is 10.
        int dx = x - xSrc - s->state.origin.x, dy = y - ySrc - s->state.origin.y;
        for (DrawOp& o : op.source) Shift(o, dx, dy);
    } else if (rop == PATCOPY) {
        bool none = false;
        op.color = BrushColour(static_cast<HBRUSH>(d->state.brush), none);
    } else if (rop == WHITENESS) {
        op.color = RGB(255, 255, 255);
    }
    Record(dest, std::move(op));
    return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT)
{
    BitmapData* b = BitmapOf(icon);
    if (!Dc(dc) || !b) return FALSE;
    DrawOp op;
    op.kind = DrawOp::Kind::Image;
    // A width or height of 0 means the icon's own size, which is how DrawIcon calls this.
    op.rect = RECT{x, y, x + (cx ? cx : b->width), y + (cy ? cy : b->height)};
    op.image = icon;
    Record(dc, std::move(op));
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

int GetClipBox(HDC dc, LPRECT rect)
{
    DcRecord* r = Dc(dc);
    if (!r || !rect) return 0;
    *rect = r->state.clip;
    // Converts the stored device rectangle back to logical coordinates, the reverse of
    // IntersectClipRect: 10,20,60,70 with origin (10,20) is reported as 0,0,50,50.
    rect->left -= r->state.origin.x;
    rect->right -= r->state.origin.x;
    rect->top -= r->state.origin.y;
    rect->bottom -= r->state.origin.y;
    return (rect->right > rect->left && rect->bottom > rect->top) ? SIMPLEREGION : NULLREGION;
}

BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int count, LPSIZE size)
{
    DcRecord* r = Dc(dc);
    if (!r || !size) return FALSE;
    std::string t = CountedText(text, count);
    *size = qnui::MeasureText(t, FontPixelHeight(r->state.font));
    return TRUE;
}
