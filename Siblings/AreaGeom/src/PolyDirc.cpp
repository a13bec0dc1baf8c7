#include "AreaGeom/PolyDirc.h"

#include <cmath>

#include "Host/AcDbPolyline.h"

namespace QnPoly {

int GetPolyDirc(const AcDbPolyline* pl, AcGeVector3d& dir) {
  dir = AcGeVector3d(0.0, 0.0, 0.0);
  if (!pl || pl->numVerts() < 2) return 0;
  // Twice the signed area in the polyline's plane: the shoelace sum of the
  // chords plus each arc's segment (positive bulge: the arc bulges to the
  // right of the chord, adding area on a counter-clockwise run).
  unsigned int n = pl->numVerts();
  double twice = 0.0;
  for (unsigned int i = 0; i < n; ++i) {
    AcGePoint2d a, b;
    pl->getPointAt(i, a);
    pl->getPointAt((i + 1) % n, b);
    twice += a.x * b.y - b.x * a.y;
    double bulge = 0.0;
    pl->getBulgeAt(i, bulge);
    if (std::fabs(bulge) > 1e-12) {
      double chord = std::hypot(b.x - a.x, b.y - a.y);
      double sweep = 4.0 * std::atan(bulge);  // signed
      double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
      double segment = 0.5 * radius * radius * (std::fabs(sweep) - std::sin(std::fabs(sweep)));
      twice += 2.0 * (sweep > 0 ? segment : -segment);
    }
  }
  if (std::fabs(twice) <= 1e-9) return 0;
  dir = pl->normal() * (twice > 0 ? 1.0 : -1.0);
  return 1;
}

AcGeVector3d GetPolyDirc(const AcDbPolyline* pl) {
  AcGeVector3d dir;
  GetPolyDirc(pl, dir);
  return dir;
}

}  // namespace QnPoly
