#include "ShapePreview/CVectorView.h"

#include "Ui/Screen.h"
#include "Win/OutputFile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

CVectorView::~CVectorView()
{
    EndCapture();
}

void CVectorView::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    EndCapture();
    m_captured = m_hWnd;
    qnui::Screen::Instance().SetWindowPainter(m_captured, [this](cairo_t* cr, int width, int height) {
        Draw(cr, width, height);
    });
}

LRESULT CVectorView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) EndCapture();
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVectorView::EndCapture()
{
    if (m_captured) qnui::Screen::Instance().ClearWindowPainter(m_captured);
    m_captured = nullptr;
}

int CVectorView::LoadFile(const unsigned char* data, int length)
{
    if (!data || length <= 0) {
        m_doc.Reset();
        return 0;
    }
    return m_doc.Load(std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length)));
}

void CVectorView::GetViewSize(int& width, int& height) const
{
    width = 400;
    height = 300;
    if (GetSafeHwnd()) {
        RECT r{};
        GetClientRect(&r);
        if (r.right - r.left > 0 && r.bottom - r.top > 0) {
            width = r.right - r.left;
            height = r.bottom - r.top;
        }
    }
}

void CVectorView::ZoomAll()
{
    int width = 0, height = 0;
    GetViewSize(width, height);
    const CShapeBox box = m_doc.Extents();
    if (box.empty) {
        m_scale = 1.0;
        m_offsetX = m_offsetY = 0.0;
        return;
    }
    const double w = std::max(box.maxX - box.minX, 1e-9), h = std::max(box.maxY - box.minY, 1e-9);
    m_scale = std::min(0.9 * width / w, 0.9 * height / h);
    // The box's centre at the view's centre.
    m_offsetX = width / 2.0 - m_scale * (box.minX + box.maxX) / 2.0;
    m_offsetY = height / 2.0 - m_scale * (box.minY + box.maxY) / 2.0;
}

void CVectorView::Draw(cairo_t* cr, int width, int height) const
{
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.5);
    const auto px = [this](double x) { return x * m_scale + m_offsetX; };
    const auto py = [this, height](double y) { return height - (y * m_scale + m_offsetY); };
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    for (const CShapeItem& it : m_doc.Items()) {
        switch (it.kind) {
        case CShapeItem::Line:
            cairo_move_to(cr, px(it.x1), py(it.y1));
            cairo_line_to(cr, px(it.x2), py(it.y2));
            cairo_stroke(cr);
            break;
        case CShapeItem::Arc: {
            // y turns down on the surface, so counter-clockwise becomes negative.
            double start = 0, sweep = 0;
            ArcSweep(it, start, sweep);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, px(it.x1), py(it.y1), it.radius * m_scale, -start * kRad, -(start + sweep) * kRad);
            cairo_stroke(cr);
            break;
        }
        case CShapeItem::Text:
            cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, it.height * m_scale);
            cairo_move_to(cr, px(it.x1), py(it.y1));
            cairo_show_text(cr, it.text.c_str());
            cairo_new_path(cr);
            break;
        }
    }
    cairo_restore(cr);
}

int CVectorView::SaveAsPng(const std::string& path) const
{
    int width = 0, height = 0;
    GetViewSize(width, height);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
    Draw(cr.get(), width, height);
    cairo_surface_flush(surface.get());
    // Encoded whole first, then written as an output file: a link out of its
    // folder, a FIFO or a folder is not written through, and a failed write
    // leaves an earlier picture whole.
    std::string bytes;
    const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface.get(), append, &bytes) != CAIRO_STATUS_SUCCESS) return 0;
    std::string why;
    return qnwin::WriteOutputFile(path, bytes, "", why) ? 1 : 0;
}
