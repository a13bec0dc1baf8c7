// CGdiObject and its kinds: pens, brushes, fonts, bitmaps and regions.
#include "Ui/GdiObjects.h"

#include <cstring>

#include "GdiCore.h"
#include "Ui/Dc.h"
#include "Ui/Resources.h"

// Wraps drawing handles in C++ objects on top of GdiTable. The Create and Load methods obtain a
// handle from the matching global function and pass it to Attach, which makes the wrapper
// responsible for it until Detach, DeleteObject or destruction. FromHandle goes the other way: it
// returns the wrapper registered for a handle, or a temporary one that the table owns. When an
// object leaves the table, the table clears the handle in both kinds of wrapper, so neither
// deletes it again.
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

using namespace qnui::detail;

CGdiObject::~CGdiObject()
{
    if (!m_hObject) return;
    GdiObject* o = GdiTable::Instance().Find(m_hObject);
    // A temporary wrapper belongs to the table entry and must not delete the object it only
    // describes.
    if (o && o->temporary.get() == this) return;
    // Unregisters before deleting. Deletion of a stock object is refused, and its entry would
    // otherwise keep pointing to a destroyed wrapper.
    if (o && o->permanent == this) o->permanent = nullptr;
    ::DeleteObject(m_hObject);
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    GdiObject* o = GdiTable::Instance().Find(object);
    // A wrapper that already holds a handle refuses another, so a second CreatePen on the same
    // CPen fails until DeleteObject or Detach has run.
    if (!o || m_hObject) return FALSE;
    m_hObject = object;
    // The first wrapper stays registered; a later one for the same handle does not replace it in
    // FromHandle.
    if (!o->permanent) o->permanent = this;
    return TRUE;
}

// Hands responsibility to the caller: after this the wrapper is empty and its destructor deletes
// nothing.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (GdiObject* o = GdiTable::Instance().Find(h); o && o->permanent == this) o->permanent = nullptr;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    // Detaches first, so the wrapper is empty even when the deletion is refused, as for a stock
    // object.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID out) const { return ::GetObject(m_hObject, size, out); }
UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }

BOOL CGdiObject::CreateStockObject(int index)
{
    HGDIOBJ h = ::GetStockObject(index);
    // The handle is shared with other users of the same index. Destroying this wrapper does not
    // remove it, because the table refuses to delete stock objects.
    return h ? Attach(h) : FALSE;
}

// The result is borrowed. A temporary wrapper is reused by later calls and dies with the table
// entry, so callers must neither delete it nor keep it past the object's life.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ object)
{
    GdiObject* o = GdiTable::Instance().Find(object);
    if (!o) return nullptr;
    if (o->permanent) return o->permanent;
    if (!o->temporary) {
        CGdiObject* t = nullptr;
        // The real class matters, because the FromHandle of each derived class does a checked
        // downcast. Icons have no class here and get a plain CGdiObject.
        switch (o->type) {
        case OBJ_PEN: t = new CPen; break;
        case OBJ_BRUSH: t = new CBrush; break;
        case OBJ_FONT: t = new CFont; break;
        case OBJ_BITMAP: t = new CBitmap; break;
        case kObjRegion: t = new CRgn; break;
        default: t = new CGdiObject; break;
        }
        // Set directly, since Attach would register this wrapper as the permanent one.
        t->m_hObject = object;
        o->temporary.reset(t);
    }
    return o->temporary.get();
}

CPen::CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
BOOL CPen::CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
BOOL CPen::CreatePenIndirect(const LOGPEN* pen)
{
    // LOGPEN stores the width as a point, of which only x is used.
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : FALSE;
}
CPen* CPen::FromHandle(HPEN pen) { return DYNAMIC_DOWNCAST(CPen, CGdiObject::FromHandle(pen)); }

CBrush::CBrush(COLORREF color) { CreateSolidBrush(color); }
CBrush::CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(::GetSysColor(index))); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return DYNAMIC_DOWNCAST(CBrush, CGdiObject::FromHandle(brush)); }

BOOL CFont::CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirect(font)); }
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR face)
{
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                               charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face));
}
BOOL CFont::CreatePointFont(int pointSize, LPCTSTR face, CDC*)
{
    LOGFONT lf{};
    // The size is in tenths of a point and the screen is taken as 96 dots per inch: 90 gives 90 *
    // 96 / 720 = 12. The minus sign asks for character height, not cell height. The device context
    // is ignored.
    lf.lfHeight = -MulDiv(pointSize, 96, 720);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // lf starts zeroed and one byte is left over, so a long face name is cut but still terminated.
    if (face) std::strncpy(lf.lfFaceName, face, sizeof(lf.lfFaceName) - 1);
    return CreateFontIndirect(&lf);
}
CFont* CFont::FromHandle(HFONT font) { return DYNAMIC_DOWNCAST(CFont, CGdiObject::FromHandle(font)); }

BOOL CBitmap::LoadBitmap(UINT id)
{
    // Looks up the module that holds the resource, where LoadOEMBitmap passes null to ask for a
    // system bitmap.
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_BITMAP);
    HBITMAP h = ::LoadBitmap(module, MAKEINTRESOURCE(id));
    return h ? Attach(h) : FALSE;
}
BOOL CBitmap::LoadBitmap(LPCTSTR name)
{
    // Only numeric ids packed into the pointer are accepted; a real string name returns FALSE.
    if (!IS_INTRESOURCE(name)) return FALSE;
    return LoadBitmap(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
}
BOOL CBitmap::LoadOEMBitmap(UINT id)
{
    HBITMAP h = ::LoadBitmap(nullptr, MAKEINTRESOURCE(id));
    return h ? Attach(h) : FALSE;
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
CSize CBitmap::GetBitmapDimension() const
{
    BitmapData* b = BitmapOf(m_hObject);
    // Gives the size in pixels, or 0 by 0 when the wrapper holds no bitmap.
    return b ? CSize(b->width, b->height) : CSize(0, 0);
}
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return DYNAMIC_DOWNCAST(CBitmap, CGdiObject::FromHandle(bitmap)); }

BOOL CRgn::CreateRectRgn(int l, int t, int r, int b)
{
    auto o = std::make_unique<GdiObject>();
    // A region is a single rectangle stored in the table under a type private to this code, so it
    // is added directly.
    o->type = kObjRegion;
    o->region = RECT{l, t, r, b};
    return Attach(GdiTable::Instance().Add(std::move(o)));
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) { return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }
int CRgn::GetRgnBox(LPRECT rect) const
{
    GdiObject* o = GdiTable::Instance().Find(m_hObject);
    if (!o || o->type != kObjRegion || !rect) return RGN_ERROR;
    *rect = o->region;
    // The rectangle has been filled in by now, even when the region is empty.
    return CRect(o->region).IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}
