// The system variables of the current document's view: VIEWDIR, VIEWCTR,
// VIEWSIZE and VIEWTWIST (which may be set), and DWGTITLED. Without a
// document they cannot be read.
#include "Host/AcApDocManager.h"
#include "Host/AcEdInput.h"
#include "Host/HostView.h"

namespace qned {

namespace {

// The current view as drawn (a fit view has the drawing's extents).
bool CurrentView(HostView& v) {
  AcApDocument* doc = acDocManager->curDocument();
  if (!doc) return false;
  // Works on a copy, so reading a variable never turns a stored fit view into a fixed one.
  v = doc->viewState().view;
  if (v.isFit()) v = ZoomedToExtents(v, doc->database());
  return true;
}

// restype tells the reader which member of resval is valid, so the two must be set together.
int PutPoint(resbuf* out, double x, double y, double z) {
  out->restype = RT3DPOINT;
  out->resval.rpoint[0] = x;
  out->resval.rpoint[1] = y;
  out->resval.rpoint[2] = z;
  return RTNORM;
}

int PutReal(resbuf* out, double value) {
  out->restype = RTREAL;
  out->resval.rreal = value;
  return RTNORM;
}

// Integer and real buffers are both accepted, so 1 and 1.0 set the same value. A null buffer or
// another type gives false and leaves value alone.
bool TakeNumber(const resbuf* in, double& value) {
  if (!in) return false;
  switch (in->restype) {
    case RTREAL:
    case RTANG: value = in->resval.rreal; return true;
    case RTSHORT: value = in->resval.rint; return true;
    case RTLONG: value = in->resval.rlong; return true;
    default: return false;
  }
}

void DefineViewVariables() {
  // The first function reads the variable; a second one, as VIEWTWIST has, handles setting it.
  DefineSystemVariable("VIEWDIR", [](resbuf* out) {
    HostView v;
    if (!CurrentView(v)) return RTERROR;
    return PutPoint(out, v.direction.x, v.direction.y, v.direction.z);
  });
  DefineSystemVariable("VIEWCTR", [](resbuf* out) {
    HostView v;
    if (!CurrentView(v)) return RTERROR;
    return PutPoint(out, v.target.x, v.target.y, v.target.z);
  });
  DefineSystemVariable("VIEWSIZE", [](resbuf* out) {
    HostView v;
    if (!CurrentView(v)) return RTERROR;
    return PutReal(out, v.height);
  });
  DefineSystemVariable(
      "VIEWTWIST",
      [](resbuf* out) {
        HostView v;
        if (!CurrentView(v)) return RTERROR;
        return PutReal(out, v.twist);
      },
      [](const resbuf* in) {
        double twist = 0.0;
        ViewState* vs = CurrentViewState();
        if (!vs || !TakeNumber(in, twist)) return RTREJ;
        // Starts from the stored view, not from CurrentView, so twisting a fit view does not
        // replace it with its present extents.
        HostView v = vs->view;
        v.twist = twist;
        vs->setView(v);
        return RTNORM;
      });
  DefineSystemVariable("DWGTITLED", [](resbuf* out) {
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) return RTERROR;
    out->restype = RTSHORT;
    out->resval.rint = doc->isNamedDrawing() ? 1 : 0;
    return RTNORM;
  });
}

// Initialising this constant runs the definitions during static initialisation, with no call from
// elsewhere; the comma expression only supplies the value true.
[[maybe_unused]] const bool g_defined = (DefineViewVariables(), true);

}  // namespace

}  // namespace qned
