// The drawing system's objects behind GDI handles and device contexts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Ui/Gdi.h"

class CGdiObject;
class CDC;

namespace qnui::detail {

constexpr DWORD kObjIcon = 100;
constexpr DWORD kObjRegion = 101;

struct BitmapData {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first; may be empty
    std::vector<DrawOp> ops;            // what memory contexts drew into it
};

struct GdiObject {
    DWORD type = 0;
    bool stock = false;
    bool system = false;  // a shared system image, never destroyed
    LOGPEN pen{};
    LOGBRUSH brush{};
    LOGFONT font{};
    BitmapData bitmap;  // bitmaps and icons
    RECT region{};
    std::unique_ptr<CGdiObject> temporary;
    CGdiObject* permanent = nullptr;
};

struct DcState {
    HWND window = nullptr;
    int kind = 0;  // 0 paint, 1 client, 2 window, 3 memory
    HGDIOBJ bitmap = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int mapMode = MM_TEXT;
    POINT pos{};
    POINT origin{};
    RECT clip{};
    std::vector<DrawOp> ops;  // window contexts
};

struct DcRecord {
    DcState state;
    std::vector<DcState> saved;
    std::unique_ptr<CDC> temporary;
};

class GdiTable {
public:
    static GdiTable& Instance();
    ~GdiTable();
    GdiObject* Find(HGDIOBJ h);
    HGDIOBJ Add(std::unique_ptr<GdiObject> obj);
    bool Remove(HGDIOBJ h);
    DcRecord* FindDc(HDC dc);
    HDC AddDc(std::unique_ptr<DcRecord> rec);
    void RemoveDc(HDC dc);

    std::unordered_map<std::uintptr_t, std::unique_ptr<GdiObject>> objects;
    std::unordered_map<std::uintptr_t, std::unique_ptr<DcRecord>> dcs;
    std::uintptr_t nextId = 0x100000;
};

// Appends an operation to what the context records (its bitmap's record for
// a memory context), with the context's origin applied.
void Record(HDC dc, DrawOp op);
std::vector<DrawOp>* RecordOf(HDC dc);
DcState* StateOf(HDC dc);

// A new bitmap or icon object.
HBITMAP NewBitmap(BitmapData data);
HICON NewIcon(BitmapData data);
BitmapData* BitmapOf(HGDIOBJ h);  // bitmaps and icons

// Images from .bmp and .ico files; false when the bytes are not one.
bool DecodeBmp(const std::string& bytes, BitmapData& out);
bool DecodeIco(const std::string& bytes, int wantWidth, BitmapData& out);
// Nearest-neighbour scaling to the size (pixels kept only when present).
BitmapData Scaled(const BitmapData& in, int width, int height);

// The font's pixel height (12 for the default).
int FontPixelHeight(HGDIOBJ font);

}  // namespace qnui::detail
