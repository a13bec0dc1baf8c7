// Loading icons and bitmaps from files, module resources and the system.
#include <fstream>
#include <iterator>
#include <map>

#include "GdiCore.h"
#include "Ui/Resources.h"
#include "Win/Paths.h"

namespace qnui::detail {

namespace {

// Turns an image name or id into a bitmap or icon handle. LoadImage picks the source: a file path,
// a file that belongs to a module's resource id, or, without a module, a built-in system image.
// File contents are decoded, scaled if a size is asked for, and registered as a new object. System
// images are made once, cached and marked, so that DestroyIcon leaves them in place.
bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Images the system has without a module: icons, cursors and the OEM bitmaps.
HANDLE SystemImage(UINT id, UINT type)
{
    // Repeated requests for an id share one handle, so the cached objects must stay alive.
    static std::map<UINT, HANDLE> images;
    auto it = images.find(id);
    if (it != images.end()) return it->second;
    bool icon = id >= 32512 && id <= 32517;
    bool oem = id >= 32734 && id <= 32767;
    if ((type == IMAGE_ICON || type == IMAGE_CURSOR) && !icon) return nullptr;
    if (type == IMAGE_BITMAP && !oem) return nullptr;
    BitmapData d;
    d.width = d.height = icon ? 32 : 16;
    // Icons are plain white squares and the bitmaps light grey ones.
    d.pixels.assign(static_cast<std::size_t>(d.width) * d.height, icon ? 0xFFFFFF : 0xF0F0F0);
    // Draws the diagonals where x + y is 16, 20, 24 or 28, all in the lower right half.
    if (id == OBM_SIZE) {
        // The grip's diagonal ridges.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if ((x + y) % 4 == 0 && x + y >= 15) d.pixels[static_cast<std::size_t>(y) * 16 + x] = 0xA0A0A0;
    }
    HANDLE h = icon ? static_cast<HANDLE>(NewIcon(std::move(d))) : static_cast<HANDLE>(NewBitmap(std::move(d)));
    // Makes DestroyIcon report success without removing the object, which would leave a dead
    // handle in the cache.
    GdiTable::Instance().Find(h)->system = true;
    images[id] = h;
    return h;
}

HANDLE LoadFromFile(const std::string& file, UINT type, int cx, int cy, UINT flags)
{
    std::string bytes;
    if (file.empty() || !ReadFile(file, bytes)) return nullptr;
    BitmapData d;
    if (type == IMAGE_BITMAP) {
        if (!DecodeBmp(bytes, d)) return nullptr;
    } else {
        // Only icons and cursors get the default of 32; a bitmap without a requested size keeps
        // its own.
        if (cx == 0 && (flags & LR_DEFAULTSIZE)) cx = cy = 32;
        if (!DecodeIco(bytes, cx, d)) return nullptr;
    }
    // DecodeIco may have picked another width than the one asked for. A side not given keeps the
    // picture's size, so 48 by 48 with only cx = 16 becomes 16 by 48.
    if (cx > 0 || cy > 0) d = Scaled(d, cx > 0 ? cx : d.width, cy > 0 ? cy : d.height);
    if (type == IMAGE_BITMAP) return NewBitmap(std::move(d));
    return NewIcon(std::move(d));
}

}  // namespace

}  // namespace qnui::detail

using namespace qnui::detail;

// A name is either a string or a small id stored in the pointer itself. Loading from a file needs
// the string, the other sources need the id, and a mismatch returns null.
HANDLE LoadImage(HINSTANCE module, LPCTSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (!name) return nullptr;
    if (flags & LR_LOADFROMFILE) {
        if (IS_INTRESOURCE(name)) return nullptr;
        return LoadFromFile(qnwin::ResolvePath(name), type, cx, cy, flags);
    }
    if (!IS_INTRESOURCE(name)) return nullptr;
    UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    if (!module) return SystemImage(id, type);
    // Cursors are looked up as icons.
    UINT fileType = type == IMAGE_BITMAP ? IMAGE_BITMAP : IMAGE_ICON;
    // The added flag makes an icon requested with width 0 load at 32.
    return LoadFromFile(qnui::ImageFileIn(module, id, fileType), type, cx, cy, flags | LR_DEFAULTSIZE);
}

HICON LoadIcon(HINSTANCE module, LPCTSTR name)
{
    return static_cast<HICON>(LoadImage(module, name, IMAGE_ICON, 32, 32, 0));
}

HBITMAP LoadBitmap(HINSTANCE module, LPCTSTR name)
{
    // Zero sizes keep the bitmap as large as it is stored.
    return static_cast<HBITMAP>(LoadImage(module, name, IMAGE_BITMAP, 0, 0, 0));
}

HCURSOR LoadCursor(HINSTANCE module, LPCTSTR name)
{
    return static_cast<HCURSOR>(LoadImage(module, name, IMAGE_CURSOR, 32, 32, 0));
}

// Only handles of icon objects are accepted; for others it returns FALSE.
BOOL DestroyIcon(HICON icon)
{
    GdiObject* o = GdiTable::Instance().Find(icon);
    if (!o || o->type != kObjIcon) return FALSE;
    if (o->system) return TRUE;
    return GdiTable::Instance().Remove(icon) ? TRUE : FALSE;
}

// The copy is an object of its own and needs its own DestroyIcon, even when the source is a system
// icon.
HICON CopyIcon(HICON icon)
{
    BitmapData* b = BitmapOf(icon);
    if (!b) return nullptr;
    return NewIcon(*b);
}

// The hotspot is the middle, 16 and 16 for a 32 by 32 icon. Both bitmaps are new objects that the
// caller must delete.
BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    BitmapData* b = BitmapOf(icon);
    if (!b || !info) return FALSE;
    info->fIcon = TRUE;
    info->xHotspot = static_cast<DWORD>(b->width / 2);
    info->yHotspot = static_cast<DWORD>(b->height / 2);
    info->hbmColor = NewBitmap(*b);
    // The mask has the icon's size but no pixels.
    BitmapData mask;
    mask.width = b->width;
    mask.height = b->height;
    mask.bitsPerPixel = 1;
    info->hbmMask = NewBitmap(std::move(mask));
    return TRUE;
}
