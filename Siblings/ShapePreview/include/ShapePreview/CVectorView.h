// The shape view: a window that shows a shape file's document, scaled by
// ZoomAll to fit its client rectangle, drawn with cairo. Bound to a window
// (a dialog's control), it draws its picture into the screen capture.
#pragma once

#include "ShapePreview/CGraphicDocument.h"
#include "Ui/Wnd.h"

#include <cairo.h>

#include <string>

class CVectorView : public CWnd {
public:
    CVectorView() = default;
    ~CVectorView() override;

    CGraphicDocument* GetDocument() { return &m_doc; }
    // Reads the shape file's bytes into the document (CGraphicDocument::Load).
    int LoadFile(const unsigned char* data, int length);
    // Fits the document into the view: the scale and offset that map its box,
    // with a margin of 5% each side, into the client rectangle (a view
    // without a window: 400 x 300).
    void ZoomAll();
    double Scale() const { return m_scale; }

    // Draws the document into `cr`, a surface of width x height pixels:
    // white background, black items, with the scale of the last ZoomAll.
    virtual void Draw(cairo_t* cr, int width, int height) const;
    // Draws the view at its size into a PNG file, written as an output file
    // (Win/OutputFile.h: a regular file or a link to one in its own folder,
    // replaced through a temporary). 1 on success.
    int SaveAsPng(const std::string& path) const;
    void GetViewSize(int& width, int& height) const;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The window drawn into the screen capture no longer is.
    void EndCapture();

    CGraphicDocument m_doc;
    HWND m_captured = nullptr;
    double m_scale = 1.0;
    double m_offsetX = 0.0, m_offsetY = 0.0;  // pixel = point * scale + offset, y turned down
};

// The shape view of the sketch dialog.
class CVectorViewParm : public CVectorView {
public:
    CVectorViewParm() = default;
};
