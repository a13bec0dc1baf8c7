#pragma once
// What each document's window would show: the view that the host commands
// ZOOM, PLAN, -VIEW, SHADEMODE, VSCURRENT, SHADE, 3DORBIT and REGEN set. It
// is kept per document so that a picture of the screen (crash report,
// screenshot) can draw the drawing as the user last saw it.
//
// The view looks along -direction at `target`, which is the centre of the
// picture; the picture spans `width` x `height` drawing units in the view
// plane, turned by `twist`. A view whose height is 0 has not been zoomed yet
// and shows the whole drawing, whatever it holds when it is drawn.
#include <string>
#include <vector>

#include "Host/AcDbExtents.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcApDocument;
class AcDbDatabase;

namespace qned {

struct HostView {
  AcGeVector3d direction{0.0, 0.0, 1.0};  // from the target towards the viewer
  AcGePoint3d target;                      // centre of the picture
  double width = 0.0;                      // drawing units across the picture
  double height = 0.0;                     // 0: fit the whole drawing when drawn
  double twist = 0.0;                      // radians, counter-clockwise
  std::string visualStyle = "2dWireframe";

  bool isFit() const { return height <= 0.0; }
  bool isPlan() const;
  // The view plane's axes: screen right and screen up (twist applied).
  AcGeVector3d rightAxis() const;
  AcGeVector3d upAxis() const;
  // A world point in view-plane coordinates relative to the target.
  AcGePoint2d toView(const AcGePoint3d& p) const;
  // The world point at view-plane coordinates (on the plane through the target).
  AcGePoint3d fromView(const AcGePoint2d& p) const;
};

// A document's view with its history and its named views.
struct ViewState {
  HostView view;
  std::vector<HostView> previous;  // for ZOOM Previous, the latest last (at most 10)
  std::vector<std::pair<std::string, HostView>> named;  // -VIEW Save / Restore
  int regenCount = 0;
  int orbitCount = 0;  // 3DORBIT runs
  // Changes the view, keeping the one it replaces for ZOOM Previous.
  void setView(const HostView& v);
};

// The view state of a document (null for null); of the current document.
ViewState* ViewStateOf(AcApDocument* doc);
ViewState* CurrentViewState();

// Extents of a database's model space (visible entities with extents). Empty
// when none has.
AcDbExtents ModelSpaceExtents(AcDbDatabase* db);
// The same in the view plane of `view` (x, y relative to the target; z unused).
AcDbExtents ModelSpaceViewExtents(AcDbDatabase* db, const HostView& view);
// The view zoomed to fit `db`'s model space (a fit view when it is empty).
HostView ZoomedToExtents(const HostView& view, AcDbDatabase* db);

// A named preset direction ("top", "seiso", ...; ignoring case and a leading
// '_'); false for other names.
bool PresetViewDirection(const std::string& name, AcGeVector3d& direction);
// The canonical visual style for a name or option of SHADEMODE / VSCURRENT
// ("r" -> "Realistic"); "" for an unknown one.
std::string VisualStyleName(const std::string& option);

}  // namespace qned
