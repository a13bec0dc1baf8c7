#include "App/ViewPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "ClassLib/StrUtil.h"
#include "Host/AcApDocManager.h"
#include "Host/AcCmColor.h"
#include "Host/AcDb3dPolyline.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPoint.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbText.h"
#include "Host/AcGiWorldDraw.h"
#include "Host/DrawOrder.h"
#include "Host/DrawingPath.h"
#include "Host/HostView.h"
#include "Ui/CommandLine.h"
#include "Win/OutputFile.h"

namespace qnapp {

namespace {

constexpr double kMargin = 0.9;  // share of the picture the view fills
constexpr int kCurveSteps = 72;  // steps of a full curve
constexpr int kArcSegmentSteps = 16;

// World to picture: the view plane scaled into the picture, y up.
struct Projection {
  qned::HostView view;
  double scale = 1.0, cx = 0.0, cy = 0.0;

  void map(const AcGePoint3d& p, double& x, double& y) const {
    AcGePoint2d q = view.toView(p);
    x = cx + q.x * scale;
    y = cy - q.y * scale;
  }
};

struct Rgb {
  double r, g, b;
};

Rgb FromRgb(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// The entity's colour and whether its layer shows it.
bool EntityLook(const AcDbEntity* ent, Rgb& colour) {
  AcCmColor c = ent->color();
  AcDbLayerTableRecord* layer = nullptr;
  bool shown = true;
  AcCmColor layerColour;
  layerColour.setColorIndex(7);
  if (acdbOpenObject(layer, ent->layerId(), AcDb::kForRead) == Acad::eOk && layer) {
    shown = !layer->isOff() && !layer->isFrozen();
    layerColour = layer->color();
    layer->close();
  }
  if (c.isByLayer()) c = layerColour;
  if (c.isByBlock() || c.isByLayer()) c.setColorIndex(7);
  colour = FromRgb(c.rgb());
  return shown;
}

// The colour of an index on an entity of `ent`'s layer: 1 to 255 from the
// palette, 256 the layer's colour, 0 (by block) white.
Rgb IndexLook(const AcDbEntity* ent, int index) {
  AcCmColor c;
  c.setColorIndex(7);
  if (index == 256) {
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, ent->layerId(), AcDb::kForRead) == Acad::eOk && layer) {
      c = layer->color();
      layer->close();
    }
    if (c.isByBlock() || c.isByLayer()) c.setColorIndex(7);
  } else if (index >= 1 && index <= 255) {
    c.setColorIndex(static_cast<std::int16_t>(index));
  }
  return FromRgb(c.rgb());
}

void PolylineTo(cairo_t* cr, const Projection& pr, const std::vector<AcGePoint3d>& pts, bool closed) {
  if (pts.size() < 2) return;
  double x, y;
  pr.map(pts[0], x, y);
  cairo_move_to(cr, x, y);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    pr.map(pts[i], x, y);
    cairo_line_to(cr, x, y);
  }
  if (closed) cairo_close_path(cr);
}

// Points along a curve from parameter a to b.
void SampleCurve(const AcDbCurve* c, double a, double b, int steps, std::vector<AcGePoint3d>& out) {
  for (int i = 0; i <= steps; ++i) {
    AcGePoint3d p;
    if (c->getPointAtParam(a + (b - a) * i / steps, p) == Acad::eOk) out.push_back(p);
  }
}

void DrawPolyline(cairo_t* cr, const Projection& pr, const AcDbPolyline* pl) {
  unsigned int n = pl->numVerts();
  if (n == 0) return;
  unsigned int segments = pl->isClosed() ? n : n - 1;
  std::vector<AcGePoint3d> pts;
  AcGePoint3d first;
  pl->getPointAt(0, first);
  pts.push_back(first);
  for (unsigned int i = 0; i < segments; ++i) {
    double bulge = 0.0;
    pl->getBulgeAt(i, bulge);
    std::vector<AcGePoint3d> seg;
    SampleCurve(pl, i, i + 1.0, std::fabs(bulge) > 1e-12 ? kArcSegmentSteps : 1, seg);
    if (!seg.empty()) pts.insert(pts.end(), seg.begin() + 1, seg.end());
  }
  if (n == 1) {  // a lone vertex: a dot
    double x, y;
    pr.map(first, x, y);
    cairo_rectangle(cr, x - 0.5, y - 0.5, 1, 1);
    return;
  }
  PolylineTo(cr, pr, pts, false);
}

// A text line: its box, and its letters when they are large enough to read.
void DrawText(cairo_t* cr, const Projection& pr, const AcGePoint3d& p, const AcGeVector3d& along, double h,
              double widthFactor, const char* textString) {
  if (h <= 0) h = 1.0;
  double w = h * 0.8 * std::max<std::size_t>(1, qnstr::CodePointCount(textString)) * widthFactor;
  AcGeVector3d up(-along.y, along.x, 0.0);
  PolylineTo(cr, pr, {p, p + along * w, p + along * w + up * h, p + up * h}, true);
  double x, y;
  pr.map(p, x, y);
  double px = h * pr.scale;
  if (px >= 4.0) {  // too small to read otherwise
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    cairo_set_font_size(cr, px);
    cairo_text_path(cr, textString);
    cairo_restore(cr);
  }
}

void DrawText(cairo_t* cr, const Projection& pr, const AcDbText* text) {
  double a = text->rotation();
  DrawText(cr, pr, text->position(), AcGeVector3d(std::cos(a), std::sin(a), 0.0), text->height(), text->widthFactor(),
           text->textStringConst());
}

// The twelve edges of the entity's extents box.
void DrawExtentsBox(cairo_t* cr, const Projection& pr, const AcDbEntity* ent) {
  AcDbExtents e;
  if (ent->getGeomExtents(e) != Acad::eOk || !e.isValidExtents()) return;
  AcGePoint3d lo = e.minPoint(), hi = e.maxPoint();
  auto corner = [&](int i) {
    return AcGePoint3d((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
  };
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4})
      if (!(i & bit)) PolylineTo(cr, pr, {corner(i), corner(i | bit)}, false);
}

void DrawText(cairo_t* cr, const Projection& pr, const AcGePoint3d& p, const AcGeVector3d& along,
              double h, double widthFactor, const char* textString);

// What an entity that draws itself hands over: paths in the current colour,
// each colour change stroking what was drawn so far.
class PainterDraw : public AcGiWorldDraw, AcGiWorldGeometry, AcGiSubEntityTraits {
 public:
  PainterDraw(cairo_t* cr, const Projection& pr, const AcDbEntity* ent) : m_cr(cr), m_pr(pr), m_ent(ent) {}
  AcGiWorldGeometry& geometry() const override { return const_cast<PainterDraw&>(*this); }
  AcGiSubEntityTraits& subEntityTraits() const override { return const_cast<PainterDraw&>(*this); }

  void setColor(Adesk::UInt16 color) override {
    cairo_stroke(m_cr);
    m_color = color;
    Rgb c = IndexLook(m_ent, color);
    cairo_set_source_rgb(m_cr, c.r, c.g, c.b);
  }
  Adesk::UInt16 color() const override { return m_color; }

  Adesk::Boolean polyline(Adesk::UInt32 n, const AcGePoint3d* pts, const AcGeVector3d*, Adesk::LongPtr) const override {
    if (!pts || n < 2) return Adesk::kFalse;
    PolylineTo(m_cr, m_pr, std::vector<AcGePoint3d>(pts, pts + n), false);
    return Adesk::kTrue;
  }
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d&, const AcGeVector3d& direction, double height,
                      double width, double, const ACHAR* msg) const override {
    if (!msg) return Adesk::kFalse;
    AcGeVector3d along = direction.length() > 0 ? direction / direction.length() : AcGeVector3d(1, 0, 0);
    DrawText(m_cr, m_pr, position, along, height, width > 0 ? width : 1.0, msg);
    return Adesk::kTrue;
  }

 private:
  cairo_t* m_cr;
  const Projection& m_pr;
  const AcDbEntity* m_ent;
  Adesk::UInt16 m_color = 256;
};

void DrawEntity(cairo_t* cr, const Projection& pr, const AcDbEntity* ent) {
  // Custom entities draw themselves first; the rest by their class.
  PainterDraw self(cr, pr, ent);
  if (const_cast<AcDbEntity*>(ent)->worldDraw(&self)) return;
  if (auto* line = AcDbLine::cast(ent)) {
    PolylineTo(cr, pr, {line->startPoint(), line->endPoint()}, false);
  } else if (auto* pl = AcDbPolyline::cast(ent)) {
    DrawPolyline(cr, pr, pl);
  } else if (auto* p3 = AcDb3dPolyline::cast(ent)) {
    std::vector<AcGePoint3d> pts;
    for (unsigned int i = 0; i < p3->numVerts(); ++i) {
      AcGePoint3d p;
      if (p3->vertexAt(i, p) == Acad::eOk) pts.push_back(p);
    }
    PolylineTo(cr, pr, pts, p3->isClosed());
  } else if (auto* curve = AcDbCurve::cast(ent)) {
    double a = 0.0, b = 0.0;
    std::vector<AcGePoint3d> pts;
    if (curve->getStartParam(a) == Acad::eOk && curve->getEndParam(b) == Acad::eOk && b > a)
      SampleCurve(curve, a, b, kCurveSteps, pts);
    if (pts.size() >= 2)
      PolylineTo(cr, pr, pts, curve->isClosed());
    else
      DrawExtentsBox(cr, pr, ent);
  } else if (auto* text = AcDbText::cast(ent)) {
    DrawText(cr, pr, text);
  } else if (auto* point = AcDbPoint::cast(ent)) {
    double x, y;
    pr.map(point->position(), x, y);
    cairo_move_to(cr, x - 3, y);
    cairo_line_to(cr, x + 3, y);
    cairo_move_to(cr, x, y - 3);
    cairo_line_to(cr, x, y + 3);
  } else {
    DrawExtentsBox(cr, pr, ent);
  }
}

}  // namespace

void PaintDocumentView(cairo_t* cr, AcApDocument* doc, int width, int height) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 33 / 255.0, 40 / 255.0, 48 / 255.0);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  if (!db || width <= 0 || height <= 0) {
    cairo_restore(cr);
    return;
  }
  Projection pr;
  pr.view = doc->viewState().view;
  if (pr.view.isFit()) pr.view = qned::ZoomedToExtents(pr.view, db);
  if (pr.view.isFit()) {  // nothing to show
    cairo_restore(cr);
    return;
  }
  pr.scale = kMargin * std::min(width / pr.view.width, height / pr.view.height);
  pr.cx = width / 2.0;
  pr.cy = height / 2.0;

  cairo_set_line_width(cr, 1.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  {
    // Bottom-most first: what lies on top is painted last.
    const std::vector<AcDbObjectId> ids = qndb::EntitiesInDrawOrder(db->modelSpaceId());
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent) continue;
      Rgb c;
      if (ent->visibility() == AcDb::kVisible && EntityLook(ent, c)) {
        cairo_new_path(cr);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        DrawEntity(cr, pr, ent);
        cairo_stroke(cr);
      }
      ent->close();
    }
  }
  cairo_restore(cr);
}

void PaintActiveView(cairo_t* cr, int width, int height) {
  PaintDocumentView(cr, acDocManager->mdiActiveDocument(), width, height);
}

namespace {

cairo_status_t AppendPngBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool WriteActiveViewPng(const std::string& path, int width, int height, std::string& why) {
  why.clear();
  if (width <= 0 || height <= 0) {
    why = "the picture has no size";
    return false;
  }
  // The picture is made whole in memory first: the file is then replaced in
  // one rename, or not at all.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  PaintActiveView(cr, width, height);
  cairo_destroy(cr);
  std::string bytes;
  const bool encoded = cairo_surface_write_to_png_stream(surface, AppendPngBytes, &bytes) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!encoded) {
    why = "the picture could not be encoded";
    return false;
  }
  return qnwin::WriteOutputFile(path, bytes, qndb::DrawingFolder(), why);
}

bool WriteActiveViewPng(const std::string& path, int width, int height) {
  std::string why;
  if (WriteActiveViewPng(path, width, height, why)) return true;
  qnui::Say("Cannot write " + path + ": " + why + ".");
  return false;
}

}  // namespace qnapp
