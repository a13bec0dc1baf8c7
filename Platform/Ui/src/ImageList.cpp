// Image lists and CImageList.
#include "Ui/ImageList.h"

#include <map>
#include <memory>

#include "GdiCore.h"
#include "Ui/Dc.h"
#include "Ui/Resources.h"

// Keeps the image lists of the process in one map and hands out made-up handles to them. The
// ImageList_ functions look the handle up and work on its record, and CImageList's methods mostly
// forward their own handle to these functions. A record also knows its wrapper objects, so that
// destroying a list can clear their handles. Drawing only records an operation on the device
// context, holding the list's handle and the image index instead of pixels.
IMPLEMENT_DYNCREATE(CImageList, CObject)

using namespace qnui::detail;

namespace {

// One image list. The size is fixed at creation, and images added from bitmaps or icons are cut or
// scaled to it.
struct ImageListRecord {
    int cx = 16;
    int cy = 16;
    UINT flags = 0;
    COLORREF bk = CLR_NONE;
    std::vector<BitmapData> images;
    // The wrapper FromHandle makes when no other is attached. The record owns it, so it lives as
    // long as the list.
    std::unique_ptr<CImageList> temporary;
    // The first CImageList attached to this list. It is not owned, and Detach clears it.
    CImageList* permanent = nullptr;
};

// Set when the map is torn down at exit. A plain bool can still be read then, so CImageList
// objects destroyed later can tell that the map is gone.
bool g_listsGone = false;

struct ImageLists {
    std::map<std::uintptr_t, std::unique_ptr<ImageListRecord>> lists;
    // Handles go up by 4 and are not given out again when a list is destroyed, so an old handle
    // finds nothing instead of a newer list.
    std::uintptr_t next = 0x800000;
    ~ImageLists()
    {
        // The flag comes first, then the handles are cleared. The temporary wrappers are destroyed
        // right after this body, and their destructors must find a null handle and stop.
        g_listsGone = true;
        for (auto& [id, r] : lists) {
            if (r->temporary) r->temporary->m_hImageList = nullptr;
            if (r->permanent) r->permanent->m_hImageList = nullptr;
        }
    }
};

// Created on first use, so code running during static initialization can already make lists.
ImageLists& Lists()
{
    static ImageLists lists;
    return lists;
}

// Returns null for a null or unknown handle, which the callers turn into their own failure value.
// The flag is tested before the map is touched.
ImageListRecord* Find(HIMAGELIST h)
{
    if (g_listsGone) return nullptr;
    auto it = Lists().lists.find(reinterpret_cast<std::uintptr_t>(h));
    return it == Lists().lists.end() ? nullptr : it->second.get();
}

// The cx-wide tiles of a strip.
std::vector<BitmapData> Cut(const BitmapData& strip, int cx, int cy)
{
    std::vector<BitmapData> out;
    // Also guards the division below.
    if (cx <= 0) return out;
    // Columns left over at the right are dropped: a strip 50 wide cut at 16 gives three images and
    // ignores the last 2 columns.
    int count = strip.width / cx;
    for (int i = 0; i < count; ++i) {
        BitmapData d;
        d.width = cx;
        d.height = cy;
        d.bitsPerPixel = strip.bitsPerPixel;
        // A strip that has a size but no pixels gives tiles of the same kind.
        if (!strip.pixels.empty()) {
            d.pixels.resize(static_cast<std::size_t>(cx) * cy, 0);
            // Rows beyond cy are cut off; if the strip is shorter, the remaining rows keep the 0
            // they were filled with.
            for (int y = 0; y < cy && y < strip.height; ++y)
                for (int x = 0; x < cx; ++x)
                    d.pixels[static_cast<std::size_t>(y) * cx + x] =
                        strip.pixels[static_cast<std::size_t>(y) * strip.width + i * cx + x];
        }
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace

// The list starts empty; the two unnamed counts have no effect. A side of zero or less gives a
// null handle.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    if (cx <= 0 || cy <= 0) return nullptr;
    auto rec = std::make_unique<ImageListRecord>();
    rec->cx = cx;
    rec->cy = cy;
    rec->flags = flags;
    std::uintptr_t id = Lists().next;
    Lists().next += 4;
    Lists().lists[id] = std::move(rec);
    return reinterpret_cast<HIMAGELIST>(id);
}

// Returns FALSE for an unknown handle, so a second call with the same one does no harm.
BOOL ImageList_Destroy(HIMAGELIST list)
{
    if (g_listsGone) return FALSE;
    auto it = Lists().lists.find(reinterpret_cast<std::uintptr_t>(list));
    if (it == Lists().lists.end()) return FALSE;
    // Must happen before the erase. Erasing deletes the temporary wrapper, whose destructor would
    // otherwise look the list up in the map again; the permanent one lives on with a null handle.
    if (it->second->temporary) it->second->temporary->m_hImageList = nullptr;
    if (it->second->permanent) it->second->permanent->m_hImageList = nullptr;
    Lists().lists.erase(it);
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    ImageListRecord* r = Find(list);
    return r ? static_cast<int>(r->images.size()) : 0;
}

// Growing appends images that have a size but no pixels; shrinking drops images from the end.
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count)
{
    ImageListRecord* r = Find(list);
    if (!r) return FALSE;
    BitmapData blank;
    blank.width = r->cx;
    blank.height = r->cy;
    r->images.resize(count, blank);
    return TRUE;
}

// A wide bitmap adds several images at once, and the index of the first is returned: a 48-wide
// strip added to a 16-wide list of two images returns 2 and leaves five.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP)
{
    ImageListRecord* r = Find(list);
    GdiObject* o = GdiTable::Instance().Find(image);
    // The table holds other kinds of objects too, so the type is checked before the bitmap is
    // used.
    if (!r || !o || o->type != OBJ_BITMAP) return -1;
    std::vector<BitmapData> tiles = Cut(o->bitmap, r->cx, r->cy);
    // Happens when the bitmap is narrower than one image.
    if (tiles.empty()) return -1;
    int first = static_cast<int>(r->images.size());
    for (auto& p : tiles) r->images.push_back(std::move(p));
    return first;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF) { return ImageList_Add(list, image, nullptr); }

// The icon is scaled to the list's size. Index -1 appends; another index must already exist.
// Returns the index used, or -1 on failure.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon)
{
    ImageListRecord* r = Find(list);
    BitmapData* b = BitmapOf(icon);
    if (!r || !b) return -1;
    BitmapData d = Scaled(*b, r->cx, r->cy);
    if (index == -1) {
        r->images.push_back(std::move(d));
        return static_cast<int>(r->images.size()) - 1;
    }
    if (index < 0 || index >= static_cast<int>(r->images.size())) return -1;
    r->images[static_cast<std::size_t>(index)] = std::move(d);
    return index;
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP)
{
    ImageListRecord* r = Find(list);
    GdiObject* o = GdiTable::Instance().Find(image);
    if (!r || !o || o->type != OBJ_BITMAP || index < 0 || index >= static_cast<int>(r->images.size())) return FALSE;
    std::vector<BitmapData> tiles = Cut(o->bitmap, r->cx, r->cy);
    if (tiles.empty()) return FALSE;
    // Only the first tile is used, even when the bitmap is wide enough for more.
    r->images[static_cast<std::size_t>(index)] = std::move(tiles.front());
    return TRUE;
}

// Index -1 empties the list.
BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    ImageListRecord* r = Find(list);
    if (!r) return FALSE;
    if (index == -1) {
        r->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(r->images.size())) return FALSE;
    // Later images move down by one, so indexes a caller has kept for them must be adjusted.
    r->images.erase(r->images.begin() + index);
    return TRUE;
}

// Either pointer may be null when only one side is wanted.
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    ImageListRecord* r = Find(list);
    if (!r) return FALSE;
    if (cx) *cx = r->cx;
    if (cy) *cy = r->cy;
    return TRUE;
}

// Returns the previous colour. CLR_NONE can mean an unknown list as well as a list without a
// colour.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color)
{
    ImageListRecord* r = Find(list);
    if (!r) return CLR_NONE;
    COLORREF old = r->bk;
    r->bk = color;
    return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list)
{
    ImageListRecord* r = Find(list);
    return r ? r->bk : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT)
{
    ImageListRecord* r = Find(list);
    // The index and the device context are checked now, before anything is recorded.
    if (!r || index < 0 || index >= static_cast<int>(r->images.size()) || !StateOf(dc)) return FALSE;
    qnui::DrawOp op;
    op.kind = qnui::DrawOp::Kind::Image;
    op.rect = RECT{x, y, x + r->cx, y + r->cy};
    op.image = list;
    op.imageIndex = index;
    Record(dc, std::move(op));
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT)
{
    ImageListRecord* r = Find(list);
    if (!r || index < 0 || index >= static_cast<int>(r->images.size())) return nullptr;
    return NewIcon(r->images[static_cast<std::size_t>(index)]);
}

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // When creation fails, Attach gets a null handle, finds no record and returns FALSE.
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

// The bitmap's height becomes the image height and cx the width: a 64 by 16 bitmap with cx 16
// gives four 16 by 16 images.
BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(bitmapId)) return FALSE;
    CSize size = bitmap.GetBitmapDimension();
    if (!Create(cx, size.cy, ILC_COLOR32 | ILC_MASK, 0, grow)) return FALSE;
    return ImageList_AddMasked(m_hImageList, bitmap, mask) >= 0;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList) return FALSE;
    ImageListRecord* r = Find(m_hImageList);
    // A temporary wrapper belongs to the record, so destroying the list through it would delete
    // this object while its method is still running.
    if (r && r->temporary.get() == this) return FALSE;
    // Detach clears this object's handle first and returns it for the destruction.
    return ImageList_Destroy(Detach());
}

// Fails for an unknown list, or when this object already holds one.
BOOL CImageList::Attach(HIMAGELIST list)
{
    ImageListRecord* r = Find(list);
    if (!r || m_hImageList) return FALSE;
    m_hImageList = list;
    // The first wrapper stays the permanent one. Later ones hold the handle too, but FromHandle
    // keeps returning the first.
    if (!r->permanent) r->permanent = this;
    return TRUE;
}

// The list itself stays in the map, so whoever takes the handle must destroy it.
HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    if (ImageListRecord* r = Find(h); r && r->permanent == this) r->permanent = nullptr;
    m_hImageList = nullptr;
    return h;
}

// Prefers the attached wrapper and otherwise makes one temporary wrapper per list, returned again
// on later calls. The caller must not delete it, and it is gone once the list is destroyed.
CImageList* CImageList::FromHandle(HIMAGELIST list)
{
    ImageListRecord* r = Find(list);
    if (!r) return nullptr;
    if (r->permanent) return r->permanent;
    if (!r->temporary) {
        r->temporary = std::make_unique<CImageList>();
        // Set directly, because Attach would register the temporary wrapper as the permanent one.
        r->temporary->m_hImageList = list;
    }
    return r->temporary.get();
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
BOOL CImageList::SetImageCount(UINT count) { return ImageList_SetImageCount(m_hImageList, count); }
int CImageList::Add(CBitmap* image, CBitmap* mask)
{
    return image ? ImageList_Add(m_hImageList, *image, mask ? static_cast<HBITMAP>(*mask) : nullptr) : -1;
}
int CImageList::Add(CBitmap* image, COLORREF mask) { return image ? ImageList_AddMasked(m_hImageList, *image, mask) : -1; }
// Index -1 makes ImageList_ReplaceIcon append.
int CImageList::Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
int CImageList::Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask)
{
    return image ? ImageList_Replace(m_hImageList, index, *image, mask ? static_cast<HBITMAP>(*mask) : nullptr) : FALSE;
}
BOOL CImageList::Remove(int index) { return ImageList_Remove(m_hImageList, index); }
COLORREF CImageList::SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
BOOL CImageList::GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }
HICON CImageList::ExtractIcon(int index) { return ImageList_GetIcon(m_hImageList, index, ILD_NORMAL); }
BOOL CImageList::Draw(CDC* dc, int index, POINT p, UINT style)
{
    return dc ? ImageList_Draw(m_hImageList, index, dc->m_hDC, p.x, p.y, style) : FALSE;
}
