// Drawing without a screen: pens, brushes, fonts, bitmaps and icons as
// objects with handles, system colours, and the record of what a device
// context was asked to draw.
//
// Nothing is rasterised. A device context keeps, in order, the operations
// drawn into it (qnui::DrawOp): fills, lines, rectangles, texts, images and
// copies from other contexts. A memory context records into the bitmap
// selected into it, so BitBlt from it copies that bitmap's record into the
// destination (nested, shifted to the destination's coordinates). What a
// window painted in its last WM_PAINT is kept with the window
// (qnui::PaintRecord).
//
// Bitmaps and icons loaded from .bmp and .ico files carry their size and, for
// uncompressed bitmaps, their pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Ui/WinUser.h"

// --- constants ---------------------------------------------------------------------
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

#define TRANSPARENT 1
#define OPAQUE 2

#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define PATCOPY 0x00F00021u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define GB2312_CHARSET 134
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0

#define MM_TEXT 1

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x00000000
#define LR_LOADFROMFILE 0x00000010
#define LR_DEFAULTSIZE 0x00000040
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003

// System images (module handle nullptr).
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WINLOGO MAKEINTRESOURCE(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK
#define OBM_CLOSE 32754
#define OBM_CHECK 32760
#define OBM_SIZE 32766
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_WAIT MAKEINTRESOURCE(32514)

// UTF-8 face names of Chinese fonts need up to three bytes per character.
#define LF_FACESIZE 32
#define QN_LF_FACEBYTES (LF_FACESIZE * 3)

struct LOGFONT {
    LONG lfHeight;  // negative: character height in pixels; positive: cell height
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[QN_LF_FACEBYTES];  // UTF-8, zero-terminated
};
using LOGFONTW = LOGFONT;
using LPLOGFONT = LOGFONT*;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;  // the pixels as 32-bit 0x00RRGGBB values, top row first, or nullptr
};

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
};

// --- objects -----------------------------------------------------------------------------
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCTSTR face);
// A bitmap of the size given; its pixels start white.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HGDIOBJ GetStockObject(int index);
// FALSE for an unknown handle; stock objects are never deleted.
BOOL DeleteObject(HGDIOBJ object);
// Fills LOGPEN, LOGBRUSH, LOGFONT or BITMAP; answers the bytes written, 0 for
// an unknown handle or a buffer too small.
int GetObject(HGDIOBJ object, int size, LPVOID out);
DWORD GetObjectType(HGDIOBJ object);
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// Images: from a file (LR_LOADFROMFILE, `name` is the path, resolved as the
// suite's paths are) or a module's resources (`name` is MAKEINTRESOURCE(id);
// module nullptr gives the system images). cx, cy 0 keep the image's own
// size. nullptr when the file or resource is missing or not a readable image.
HANDLE LoadImage(HINSTANCE module, LPCTSTR name, UINT type, int cx, int cy, UINT flags);
HICON LoadIcon(HINSTANCE module, LPCTSTR name);
HBITMAP LoadBitmap(HINSTANCE module, LPCTSTR name);
HCURSOR LoadCursor(HINSTANCE module, LPCTSTR name);
BOOL DestroyIcon(HICON icon);
HICON CopyIcon(HICON icon);
BOOL GetIconInfo(HICON icon, ICONINFO* info);

namespace qnui {

// One operation a device context was asked to draw. Coordinates are those
// of the context (client coordinates for a window's context).
struct DrawOp {
    enum class Kind {
        FillRect,   // rect filled with `color`
        FrameRect,  // rect outlined with `color`
        Rectangle,  // rect filled with `color` (unless !filled), outlined with `lineColor`
        Ellipse,    // as Rectangle
        Line,       // from -> to with `lineColor`
        Pixel,      // `from` set to `color`
        Text,       // `text` at rect.left/top (TextOut) or in rect (DrawText, `format`)
        Image,      // an icon, bitmap or image-list entry at rect: `image`, `imageIndex`
        BitBlt,     // `source` copied into rect with `rop`
    };
    Kind kind = Kind::FillRect;
    RECT rect{};
    POINT from{};
    POINT to{};
    COLORREF color = 0;      // fill, text or pixel colour
    COLORREF lineColor = 0;  // pen colour
    bool filled = true;      // Rectangle/Ellipse drawn with a non-null brush
    std::string text;
    COLORREF background = 0;  // text background, when `opaque`
    bool opaque = false;
    std::string fontFace;
    int fontHeight = 0;  // pixels
    int fontWeight = FW_NORMAL;
    UINT format = 0;        // DrawText flags
    DWORD rop = 0;          // BitBlt raster operation
    void* image = nullptr;  // HICON, HBITMAP or HIMAGELIST
    int imageIndex = -1;
    std::vector<DrawOp> source;  // BitBlt: the source's record, moved into rect's coordinates
};

// The texts in a record, nested copies included, in drawing order.
std::vector<std::string> TextsOf(const std::vector<DrawOp>& ops);

// Width and height of a text in the font (a fixed metric: ASCII characters
// are half the font height wide, all others the full height).
SIZE MeasureText(std::string_view text, int fontHeight);

}  // namespace qnui
