// The product's logo pictures from the installation's config folder:
// SoftLogIcon.ico and SoftLogBit.bmp. The caller owns a returned handle
// (DestroyIcon / DeleteObject); a missing or unreadable file gives nullptr.
#pragma once

#include <string>

#include "Ui/Gdi.h"
#include "Ui/Geometry.h"

class CSoftShowPicInfoOpr {
public:
    CSoftShowPicInfoOpr() = default;
    CSoftShowPicInfoOpr(const CSoftShowPicInfoOpr&) = default;
    CSoftShowPicInfoOpr& operator=(const CSoftShowPicInfoOpr&) = default;
    virtual ~CSoftShowPicInfoOpr() = default;

    // The icon at the file's own size.
    static HICON GetSoftLogIcon(HINSTANCE module);
    // The bitmap at rect.right by rect.bottom pixels (0 keeps the file's
    // own width or height).
    static HBITMAP GetSoftLogBit(HINSTANCE module, CRect rect);

protected:
    // The picture folder, ending in a backslash.
    static std::string GetPicDirPath();
};
