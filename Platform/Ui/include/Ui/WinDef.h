// The basic types of the window system: handles, message parameters, points,
// sizes, rectangles, colours and the text arguments of our functions.
//
// Handles are opaque: a window handle (HWND) is an id of the headless window
// table, never reused while the session runs, so a stale handle is detected
// (IsWindow answers FALSE) instead of reaching another window. GDI handles,
// image lists and tree items work the same way. A module handle (HINSTANCE)
// is the base address of the shared library or program it names.
//
// Text is UTF-8. The Windows text-pointer names (LPCTSTR, LPCWSTR, ...) are
// char pointers here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Win/Types.h"

using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using ULONG = std::uint32_t;
using COLORREF = DWORD;
using ATOM = WORD;
using LPVOID = void*;
using LPCVOID = const void*;
using LPINT = int*;
using HANDLE = void*;
using HGDIOBJ = void*;

// UTF-8 text pointers (the Windows names of the suite's signatures).
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPWSTR = char*;
using LPCWSTR = const char*;

#define QN_DECLARE_HANDLE(name) \
    struct name##__;            \
    using name = name##__*

QN_DECLARE_HANDLE(HWND);
QN_DECLARE_HANDLE(HINSTANCE);
QN_DECLARE_HANDLE(HMENU);
QN_DECLARE_HANDLE(HDC);
QN_DECLARE_HANDLE(HPEN);
QN_DECLARE_HANDLE(HBRUSH);
QN_DECLARE_HANDLE(HFONT);
QN_DECLARE_HANDLE(HBITMAP);
QN_DECLARE_HANDLE(HICON);
QN_DECLARE_HANDLE(HRGN);
QN_DECLARE_HANDLE(HPALETTE);
using HMODULE = HINSTANCE;
using HCURSOR = HICON;

#ifndef NULL
#define NULL 0
#endif
#define CALLBACK
#define WINAPI
#define afx_msg

#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a) & 0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b) & 0xff))) << 8))
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a) & 0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// Signed coordinates packed in an LPARAM (mouse messages).
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_WHEEL_DELTA_WPARAM(wParam) ((short)HIWORD(wParam))
#define GET_KEYSTATE_WPARAM(wParam) (LOWORD(wParam))

// A resource named by number instead of by text.
#define MAKEINTRESOURCE(i) ((LPCTSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

#define MAX_PATH 260

// Colours: red in the lowest byte, then green, then blue.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xff); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xff); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xff); }
#define CLR_NONE 0xFFFFFFFFu
#define CLR_INVALID 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// A posted or sent message as the message loop and PreTranslateMessage see it.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

// The header every WM_NOTIFY record starts with.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;  // notification codes are negative numbers stored unsigned
};
using LPNMHDR = NMHDR*;

namespace qnui {

// A text argument: accepts a C string (nullptr is "no text"), a std::string
// or a std::string_view, so callers pass whatever they hold.
class TextRef {
public:
    TextRef() = default;
    TextRef(std::nullptr_t) {}
    TextRef(const char* s) : m_text(s ? std::string_view(s) : std::string_view()), m_null(s == nullptr) {}
    TextRef(const std::string& s) : m_text(s), m_null(false) {}
    TextRef(std::string_view s) : m_text(s), m_null(false) {}

    std::string_view View() const { return m_text; }
    std::string Str() const { return std::string(m_text); }
    bool IsNull() const { return m_null; }
    bool Empty() const { return m_text.empty(); }

private:
    std::string_view m_text;
    bool m_null = true;
};

}  // namespace qnui
