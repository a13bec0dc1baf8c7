/*
 * Draws the base shape view first and then the text, so the text lies on top.
 */
#include "SharedPanels/CVectorViewParm_Parms.h"

void CVectorViewParm_Parms::SetValue(const std::string& text)
{
    m_value = text;
    // Without a window the text is only stored, for a later Draw.
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CVectorViewParm_Parms::Draw(cairo_t* cr, int width, int height) const
{
    CVectorView::Draw(cr, width, height);
    if (m_value.empty()) return;
    // Save and restore keep the colour and font from leaking to the caller's context.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0.6);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, 4, 14);
    cairo_show_text(cr, m_value.c_str());
    cairo_restore(cr);
}
