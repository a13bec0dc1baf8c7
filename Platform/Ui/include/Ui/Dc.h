// CDC: a device context that records what it is asked to draw (see Gdi.h).
//
// A window's context (CPaintDC, CClientDC, CWindowDC) records into the
// window's paint record (qnui::PaintRecord); a memory context
// (CreateCompatibleDC) records into the bitmap selected into it. Selection,
// colours, background mode, the current position and the clip box behave as
// the suite expects; text extents come from a fixed metric (Gdi.h).
#pragma once

#include <string>
#include <vector>

#include "Ui/GdiObjects.h"
#include "Ui/Geometry.h"
#include "Ui/WinApi.h"

class CWnd;

class CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL DeleteDC();
    static CDC* FromHandle(HDC dc);

    // A memory context (its first bitmap is 1 x 1).
    BOOL CreateCompatibleDC(CDC* dc);

    // --- selection ---------------------------------------------------------------------
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    HGDIOBJ SelectObject(HGDIOBJ object);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // --- attributes -------------------------------------------------------------------------
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const;
    int SaveDC();
    BOOL RestoreDC(int saved);

    // --- clipping -------------------------------------------------------------------------------
    int GetClipBox(LPRECT rect) const;
    int SelectClipRgn(CRgn* region);
    int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(LPCRECT rect);

    // --- drawing -----------------------------------------------------------------------------------
    void FillRect(LPCRECT rect, CBrush* brush);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(LPCRECT rect);
    BOOL Ellipse(int l, int t, int r, int b);
    BOOL Ellipse(LPCRECT rect);
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p);
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p);
    COLORREF SetPixel(int x, int y, COLORREF color);
    BOOL TextOut(int x, int y, qnui::TextRef text);
    // DT_CALCRECT measures only: rect gets the text's extent and nothing is drawn.
    int DrawText(qnui::TextRef text, LPRECT rect, UINT format);
    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIcon(POINT p, HICON icon);
    BOOL DrawState(CPoint p, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr);
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int wSrc,
                    int hSrc, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    CSize GetTextExtent(qnui::TextRef text) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    int GetDeviceCaps(int index) const;

    // What this context recorded (a memory context: its bitmap's record).
    std::vector<qnui::DrawOp> Recorded() const;
};
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define DSS_NORMAL 0x0000
#define DST_BITMAP 0x0004

// The context of a WM_PAINT: BeginPaint on construction, EndPaint on
// destruction; its clip box is the area to paint.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};

// A window's client area (GetDC/ReleaseDC).
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// The whole window, frame included.
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};

// Handle-level drawing, for code that works with HDC.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL TextOut(HDC dc, int x, int y, LPCTSTR text, int count);
int DrawText(HDC dc, LPCTSTR text, int count, LPRECT rect, UINT format);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker, UINT flags);
int GetClipBox(HDC dc, LPRECT rect);
BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int count, LPSIZE size);
