// COwnDrawUI: the suite's own drawing of control parts.
#pragma once

#include "Ui/Dc.h"

class COwnDrawUI {
public:
    // Fills a grid header's background. Mode 0: a light face with a darker
    // line along the bottom edge; any other mode: the plain button face.
    static void DrawOwnHead_FillRect(CDC* dc, const CRect& rect, int mode);
    // The colours mode 0 uses.
    static constexpr COLORREF kHeadFace = 0xF7EFE8;   // red 232, green 239, blue 247
    static constexpr COLORREF kHeadLine = 0xC8B4A0;   // red 160, green 180, blue 200
};
