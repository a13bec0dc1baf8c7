// The table of drawing objects, stock objects and system colours.
#include <cstring>
#include <map>

#include "ClassLib/StrUtil.h"
#include "GdiCore.h"
#include "Ui/Dc.h"
#include "Ui/GdiObjects.h"

namespace qnui::detail {

// Keeps the drawing objects and device contexts in one process-wide table and builds the GDI calls
// for creating, querying and deleting objects on it. A handle is a counter value used as a map
// key, not a pointer, so a stale one finds nothing instead of freed memory. The creation functions
// fill a GdiObject and pass it to Add, and DeleteObject ends in Remove, which also clears the
// wrappers' handles. Stock objects and system colour brushes are made on first request, cached and
// protected from deletion. The last functions list and measure text without a real device.
GdiTable& GdiTable::Instance()
{
    static GdiTable table;
    return table;
}

namespace {
// Objects that outlive the table at the end of the process find nothing.
bool g_gdiGone = false;
}  // namespace

// Wrappers can outlive the table, for instance as globals. Clearing their handles makes their
// destructors return at once instead of asking for a deletion.
GdiTable::~GdiTable()
{
    // Set before the rest, because the maps are destroyed after this body and must not be searched
    // from then on.
    g_gdiGone = true;
    for (auto& [id, o] : objects) {
        if (o->temporary) o->temporary->m_hObject = nullptr;
        if (o->permanent) o->permanent->m_hObject = nullptr;
    }
    for (auto& [id, d] : dcs)
        if (d->temporary) d->temporary->m_hDC = nullptr;
}

// The pointer stays good until the object is removed. Adding others does not move it, because the
// map holds owning pointers and not the objects themselves.
GdiObject* GdiTable::Find(HGDIOBJ h)
{
    if (!h || g_gdiGone) return nullptr;
    auto it = objects.find(reinterpret_cast<std::uintptr_t>(h));
    return it == objects.end() ? nullptr : it->second.get();
}

HGDIOBJ GdiTable::Add(std::unique_ptr<GdiObject> obj)
{
    // Objects and device contexts draw from the same counter, so their handles cannot coincide;
    // GetObjectType relies on that. Removed ids are not handed out again.
    std::uintptr_t id = nextId;
    nextId += 4;
    objects[id] = std::move(obj);
    return reinterpret_cast<HGDIOBJ>(id);
}

bool GdiTable::Remove(HGDIOBJ h)
{
    if (g_gdiGone) return false;
    auto it = objects.find(reinterpret_cast<std::uintptr_t>(h));
    // Stock and system objects are shared between callers, so deleting them is refused and the
    // caller sees FALSE.
    if (it == objects.end() || it->second->stock || it->second->system) return false;
    // A temporary wrapper must not delete the handle again.
    if (it->second->temporary) it->second->temporary->m_hObject = nullptr;
    // The permanent wrapper belongs to other code, so it is emptied here and not destroyed.
    if (it->second->permanent) it->second->permanent->m_hObject = nullptr;
    objects.erase(it);
    return true;
}

DcRecord* GdiTable::FindDc(HDC dc)
{
    if (!dc || g_gdiGone) return nullptr;
    auto it = dcs.find(reinterpret_cast<std::uintptr_t>(dc));
    return it == dcs.end() ? nullptr : it->second.get();
}

HDC GdiTable::AddDc(std::unique_ptr<DcRecord> rec)
{
    std::uintptr_t id = nextId;
    nextId += 4;
    dcs[id] = std::move(rec);
    return reinterpret_cast<HDC>(id);
}

void GdiTable::RemoveDc(HDC dc)
{
    if (g_gdiGone) return;
    auto it = dcs.find(reinterpret_cast<std::uintptr_t>(dc));
    if (it == dcs.end()) return;
    // The record is taken out of the map before it is destroyed, so anything its wrapper's
    // destructor looks up no longer finds this entry. It dies at the end of the function, after
    // the wrapper's handle has been cleared.
    std::unique_ptr<DcRecord> rec = std::move(it->second);
    dcs.erase(it);
    if (rec->temporary) rec->temporary->m_hDC = nullptr;
}

HBITMAP NewBitmap(BitmapData data)
{
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_BITMAP;
    o->bitmap = std::move(data);
    return static_cast<HBITMAP>(GdiTable::Instance().Add(std::move(o)));
}

HICON NewIcon(BitmapData data)
{
    auto o = std::make_unique<GdiObject>();
    // Icons share the bitmap storage but have their own type, so GetObject and GetObjectType do
    // not report them as bitmaps.
    o->type = kObjIcon;
    o->bitmap = std::move(data);
    return static_cast<HICON>(GdiTable::Instance().Add(std::move(o)));
}

// Returns a pointer into the table's own object, so changes through it alter the bitmap, and it
// must not be used after the handle is deleted.
BitmapData* BitmapOf(HGDIOBJ h)
{
    GdiObject* o = GdiTable::Instance().Find(h);
    if (!o || (o->type != OBJ_BITMAP && o->type != kObjIcon)) return nullptr;
    return &o->bitmap;
}

// Follows the sign rule of lfHeight: -12 is a character height and gives 12, while 16 is a cell
// height and gives 16 * 3 / 4 = 12. A height of 1 would round down to 0, so it is returned as it
// is. Zero, an unknown handle or another kind of object gives 12.
int FontPixelHeight(HGDIOBJ font)
{
    GdiObject* o = GdiTable::Instance().Find(font);
    if (!o || o->type != OBJ_FONT) return 12;
    LONG h = o->font.lfHeight;
    if (h < 0) return -h;
    if (h > 0) return h * 3 / 4 > 0 ? h * 3 / 4 : h;  // a cell height: about a quarter is leading
    return 12;
}

namespace {

LOGFONT DefaultLogFont()
{
    LOGFONT lf{};
    // Matches the 12 pixels that FontPixelHeight falls back to, so text with a stock font measures
    // the same as text with none.
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    std::strcpy(lf.lfFaceName, "宋体");
    return lf;
}

HGDIOBJ MakeStock(int index)
{
    auto o = std::make_unique<GdiObject>();
    o->stock = true;
    switch (index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH: {
        // Indexed by the stock number itself. WHITE_BRUSH to BLACK_BRUSH are 0 to 4, so the
        // colours must stay in that order.
        static const COLORREF colours[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                           RGB(64, 64, 64), RGB(0, 0, 0)};
        o->type = OBJ_BRUSH;
        o->brush = LOGBRUSH{BS_SOLID, colours[index], 0};
        break;
    }
    case NULL_BRUSH:
        o->type = OBJ_BRUSH;
        o->brush = LOGBRUSH{BS_NULL, 0, 0};
        break;
    case WHITE_PEN:
    case BLACK_PEN:
        o->type = OBJ_PEN;
        o->pen = LOGPEN{PS_SOLID, POINT{1, 0}, index == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0)};
        break;
    case NULL_PEN:
        o->type = OBJ_PEN;
        o->pen = LOGPEN{PS_NULL, POINT{0, 0}, 0};
        break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    // The stock fonts differ only in their handles; they all get the same default face and size.
    case DEFAULT_GUI_FONT:
        o->type = OBJ_FONT;
        o->font = DefaultLogFont();
        break;
    default:
        // An unknown index adds nothing to the table; the half-filled object is released here.
        return nullptr;
    }
    return GdiTable::Instance().Add(std::move(o));
}

}  // namespace

}  // namespace qnui::detail

using namespace qnui::detail;

HPEN CreatePen(int style, int width, COLORREF color)
{
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_PEN;
    o->pen = LOGPEN{static_cast<UINT>(style), POINT{width, 0}, color};
    return static_cast<HPEN>(GdiTable::Instance().Add(std::move(o)));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_BRUSH;
    o->brush = LOGBRUSH{BS_SOLID, color, 0};
    return static_cast<HBRUSH>(GdiTable::Instance().Add(std::move(o)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_BRUSH;
    // The hatch pattern number travels in the field that solid brushes leave at zero.
    o->brush = LOGBRUSH{BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)};
    return static_cast<HBRUSH>(GdiTable::Instance().Add(std::move(o)));
}

HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (!font) return nullptr;
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_FONT;
    o->font = *font;
    // The caller's face name may fill the whole array without a terminator, so the last byte is
    // forced to zero.
    o->font.lfFaceName[sizeof(o->font.lfFaceName) - 1] = '\0';
    return static_cast<HFONT>(GdiTable::Instance().Add(std::move(o)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCTSTR face)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // Takes the low byte of each flag, so a value of 256 would be stored as 0.
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face) std::strncpy(lf.lfFaceName, face, sizeof(lf.lfFaceName) - 1);
    // CreateFontIndirect makes the object, so both ways of creating a font store it alike.
    return CreateFontIndirect(&lf);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    // Multiplying as long long keeps the check itself from overflowing: 100000 by 100000 is
    // 10,000,000,000, above the cap of 67,108,864 pixels, and is refused. A zero width or height
    // is allowed and gives an empty pixel array.
    if (width < 0 || height < 0 || static_cast<long long>(width) * height > 64LL * 1024 * 1024) return nullptr;
    BitmapData d;
    d.width = width;
    d.height = height;
    // The new bitmap starts white, whatever device context was passed, whereas CreateBitmap starts
    // from black.
    d.pixels.assign(static_cast<std::size_t>(width) * height, 0xFFFFFF);
    return NewBitmap(std::move(d));
}

HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits)
{
    if (width < 0 || height < 0 || static_cast<long long>(width) * height > 64LL * 1024 * 1024) return nullptr;
    BitmapData d;
    d.width = width;
    d.height = height;
    d.bitsPerPixel = static_cast<int>(bitsPerPixel);
    d.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    // Pixels are copied only from 32-bit data; other depths keep the black fill, and their depth
    // is still reported by GetObject. The caller must supply width * height values.
    if (bits && bitsPerPixel == 32) {
        const auto* p = static_cast<const std::uint32_t*>(bits);
        // Clears the top byte, because stored pixels have the form 0x00RRGGBB.
        for (std::size_t i = 0; i < d.pixels.size(); ++i) d.pixels[i] = p[i] & 0xFFFFFF;
    }
    return NewBitmap(std::move(d));
}

HGDIOBJ GetStockObject(int index)
{
    // Repeated calls for an index return the same handle, so callers may compare handles. A failed
    // index is not stored.
    static std::map<int, HGDIOBJ> stock;
    auto it = stock.find(index);
    if (it != stock.end()) return it->second;
    HGDIOBJ h = MakeStock(index);
    if (h) stock[index] = h;
    return h;
}

BOOL DeleteObject(HGDIOBJ object) { return GdiTable::Instance().Remove(object) ? TRUE : FALSE; }

// Returns the number of bytes of the structure. A null out asks for that size alone, while a
// buffer that is too small gets nothing written and returns 0.
int GetObject(HGDIOBJ object, int size, LPVOID out)
{
    GdiObject* o = GdiTable::Instance().Find(object);
    if (!o) return 0;
    auto copy = [&](const void* src, int n) {
        if (!out) return n;
        if (size < n) return 0;
        std::memcpy(out, src, static_cast<std::size_t>(n));
        return n;
    };
    switch (o->type) {
    case OBJ_PEN:
        return copy(&o->pen, sizeof(LOGPEN));
    case OBJ_BRUSH:
        return copy(&o->brush, sizeof(LOGBRUSH));
    case OBJ_FONT:
        return copy(&o->font, sizeof(LOGFONT));
    case OBJ_BITMAP: {
        BITMAP bm{};
        bm.bmWidth = o->bitmap.width;
        bm.bmHeight = o->bitmap.height;
        bm.bmBitsPixel = static_cast<WORD>(o->bitmap.bitsPerPixel);
        bm.bmPlanes = 1;
        // Rows are rounded up to whole 16-bit words: 3 pixels at 24 bits are 72 bits, (72 + 15) /
        // 16 is 5 words, so 10 bytes.
        bm.bmWidthBytes = ((o->bitmap.width * o->bitmap.bitsPerPixel + 15) / 16) * 2;
        // The caller borrows the table's own pixel buffer, which goes away with the bitmap.
        bm.bmBits = o->bitmap.pixels.empty() ? nullptr : o->bitmap.pixels.data();
        return copy(&bm, sizeof(BITMAP));
    }
    default:
        return 0;
    }
}

DWORD GetObjectType(HGDIOBJ object)
{
    GdiObject* o = GdiTable::Instance().Find(object);
    // The icon and region types are private numbers, so callers get 0 for them as for an unknown
    // handle.
    if (o) return o->type == kObjIcon || o->type == kObjRegion ? 0 : o->type;
    if (GdiTable::Instance().FindDc(static_cast<HDC>(object))) {
        return GdiTable::Instance().FindDc(static_cast<HDC>(object))->state.kind == 3 ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}

// The colours are a fixed set and do not follow the desktop's settings, so drawing gives the same
// result on each machine. An unknown index gives black.
COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_SCROLLBAR: return RGB(200, 200, 200);
    case COLOR_BACKGROUND: return RGB(0, 99, 177);
    case COLOR_ACTIVECAPTION: return RGB(153, 180, 209);
    case COLOR_INACTIVECAPTION: return RGB(191, 205, 219);
    case COLOR_MENU: return RGB(240, 240, 240);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_MENUTEXT: return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_ACTIVEBORDER: return RGB(180, 180, 180);
    case COLOR_INACTIVEBORDER: return RGB(244, 247, 252);
    case COLOR_APPWORKSPACE: return RGB(171, 171, 171);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_HOTLIGHT: return RGB(0, 102, 204);
    default: return 0;
    }
}

HBRUSH GetSysColorBrush(int index)
{
    static std::map<int, HBRUSH> brushes;
    auto it = brushes.find(index);
    if (it != brushes.end()) return it->second;
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_BRUSH;
    // Marked as stock so that DeleteObject refuses it; the cached handle would otherwise go stale
    // for later callers. Two indexes with the same colour still get separate brushes.
    o->stock = true;
    o->brush = LOGBRUSH{BS_SOLID, GetSysColor(index), 0};
    HBRUSH h = static_cast<HBRUSH>(GdiTable::Instance().Add(std::move(o)));
    brushes[index] = h;
    return h;
}

// Collects texts in drawing order and goes into copied bitmaps where they were drawn. Text "a", a
// copy of a bitmap holding "b", then text "c" gives a, b, c.
std::vector<std::string> qnui::TextsOf(const std::vector<DrawOp>& ops)
{
    std::vector<std::string> out;
    for (const DrawOp& op : ops) {
        if (op.kind == DrawOp::Kind::Text) out.push_back(op.text);
        if (op.kind == DrawOp::Kind::BitBlt) {
            auto inner = TextsOf(op.source);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }
    return out;
}

// Estimates the size without a font: ASCII characters are half the height wide and others the full
// height. At height 12, "ab宋" measures 6 + 6 + 12 = 24 by 12. Empty text is 0 wide but one line
// high.
SIZE qnui::MeasureText(std::string_view text, int fontHeight)
{
    if (fontHeight <= 0) fontHeight = 12;
    int widest = 0, width = 0, lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the UTF-8 sequence, so a multi-byte character adds its
        // width once and not once per byte.
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (c == '\n') {
            // A newline closes the line and opens another, so text that ends in one counts an
            // extra empty line.
            widest = std::max(widest, width);
            width = 0;
            ++lines;
        } else if (c != '\r') {
            width += c < 0x80 ? fontHeight / 2 : fontHeight;
        }
        i += len;
    }
    // The last line has no newline to close it, so its width is compared here.
    widest = std::max(widest, width);
    return SIZE{widest, lines * fontHeight};
}
