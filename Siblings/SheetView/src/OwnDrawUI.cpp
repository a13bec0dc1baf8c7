/*
 * Fills a header background with one colour; in mode 0 the bottom line must follow the face fill.
 */
#include "SheetView/OwnDrawUI.h"

void COwnDrawUI::DrawOwnHead_FillRect(CDC* dc, const CRect& rect, int mode)
{
    if (!dc)
        return;
    if (mode != 0) {
        dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
        return;
    }
    dc->FillSolidRect(&rect, kHeadFace);
    CRect line(rect.left, rect.bottom - 1, rect.right, rect.bottom);
    dc->FillSolidRect(&line, kHeadLine);
}
