#pragma once
// Draws what a document's window would show: its model space in its current
// view (Host/HostView.h), with cairo. Lines, arcs, circles, ellipses and
// polylines (bulges as arcs) are drawn as curves, texts as their outline
// boxes with the text, points as small crosses, and every other entity
// (solids, custom entities) as the outline of its extents in the view. Each
// entity has its colour (by layer through its layer); entities that are
// invisible or on a layer that is off or frozen are left out. A view that was
// never zoomed shows the whole drawing. Entities are painted in the drawing's
// draw order (Host/DrawOrder.h), the bottom-most first.
#include <string>

typedef struct _cairo cairo_t;
class AcApDocument;

namespace qnapp {

// Paints into `cr` a picture of width x height pixels (the background
// included). Nothing but the background without a document.
void PaintDocumentView(cairo_t* cr, AcApDocument* doc, int width, int height);
// The same for the active document.
void PaintActiveView(cairo_t* cr, int width, int height);
// Writes the active document's picture as a PNG file, as the host writes
// its output files (Win/OutputFile.h): only a regular file, or a link to one
// inside the project folder, is replaced, through a temporary and a rename.
// False when it cannot, with the reason ("it is a FIFO, not a regular file",
// the failed write's) in `why`.
bool WriteActiveViewPng(const std::string& path, int width, int height, std::string& why);
// The same, the reason printed on the command line ("Cannot write <path>:
// <reason>.").
bool WriteActiveViewPng(const std::string& path, int width, int height);

}  // namespace qnapp
