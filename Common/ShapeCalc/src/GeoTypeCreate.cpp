#include "ShapeCalc/GeoTypeCreate.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "Host/AcDbPolyline.h"
#include "ShapeCalc/StandardSection.h"
#include "SideMath.h"

namespace {

struct Corner {
  double x;
  double y;
  double bulge = 0.0;
};

// Adds the corners in front of the polyline's vertices and closes it.
bool AddCorners(AcDbPolyline& poly, std::initializer_list<Corner> corners) {
  unsigned int i = 0;
  for (const Corner& c : corners) poly.addVertexAt(i++, AcGePoint2d(c.x, c.y), c.bulge, -1.0, -1.0);
  poly.setClosed(true);
  return true;
}

// Every size is a finite length above 0; only the haunches of an I2 (its
// last two sizes) may be 0, as the recognisers read an I2 with one haunch.
// The corners add sizes up, so their sum must stay finite too.
bool SizesHold(const CGeoTypeParam& param) {
  const std::vector<double>& d = param.m_dims;
  double sum = 0.0;
  for (std::size_t i = 0; i < d.size(); ++i) {
    const bool haunch = param.m_type == CGeoTypeParam::kI2Section && i >= 6;
    if (!std::isfinite(d[i])) return false;
    if (!(d[i] > 0.0) && !(haunch && d[i] == 0.0)) return false;
    sum += d[i];
  }
  return std::isfinite(sum);
}

}  // namespace

bool CGeoTypeCreate::CreateRectange(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 2) return false;
  const double w = d[0] / 2.0, h = d[1] / 2.0;
  return AddCorners(poly, {{-w, -h}, {w, -h}, {w, h}, {-w, h}});
}

bool CGeoTypeCreate::CreateCircle(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 1) return false;
  const double r = d[0] / 2.0;
  return AddCorners(poly, {{-r, 0.0, 1.0}, {r, 0.0, 1.0}});
}

bool CGeoTypeCreate::CreateT(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 5) return false;
  const double a = d[1] / 2.0, b = d[3] / 2.0;
  return AddCorners(poly, {{-a, -b - d[4]},
                           {a, -b - d[4]},
                           {a, -b},
                           {a + d[2], -b},
                           {a + d[2], b},
                           {-a - d[0], b},
                           {-a - d[0], -b},
                           {-a, -b}});
}

bool CGeoTypeCreate::CreateL(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 4) return false;
  const double a = d[0] / 2.0, b = d[3] / 2.0;
  return AddCorners(poly, {{-a, -b}, {a + d[1], -b}, {a + d[1], b}, {a, b}, {a, b + d[2]}, {-a, b + d[2]}});
}

bool CGeoTypeCreate::CreateSemiCircle(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 2) return false;
  const double c = d[0], h = d[1];
  const double r = h / 2.0 + c * c / (8.0 * h);
  if (!std::isfinite(r)) return false;  // a chord too long for its height
  double bulge = 1.0;
  if (std::fabs(r - h) > 0.1) {
    // Higher than the radius: the major arc on the chord, whose bulge is
    // the height over half the chord.
    bulge = h > r ? 2.0 * h / c : std::tan(std::asin(c / (2.0 * r)) / 2.0);
  }
  if (!std::isfinite(bulge)) return false;
  return AddCorners(poly, {{-c / 2.0, 0.0, 0.0}, {c / 2.0, 0.0, bulge}});
}

bool CGeoTypeCreate::CreateCross(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 6) return false;
  const double x = d[1] / 2.0, a = d[4] / 2.0;
  return AddCorners(poly, {{-x, -a - d[5]},
                           {x, -a - d[5]},
                           {x, -a},
                           {x + d[2], -a},
                           {x + d[2], a},
                           {x, a},
                           {x, a + d[3]},
                           {-x, a + d[3]},
                           {-x, a},
                           {-x - d[0], a},
                           {-x - d[0], -a},
                           {-x, -a}});
}

bool CGeoTypeCreate::CreateZ(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 6) return false;
  const double a = d[1] / 2.0, b = d[5] / 2.0;
  const double top = b + d[4] + d[3];
  return AddCorners(poly, {{-a, -b},
                           {a + d[2], -b},
                           {a + d[2], b},
                           {a, b},
                           {a, top},
                           {-a - d[0], top},
                           {-a - d[0], b + d[4]},
                           {-a, b + d[4]}});
}

bool CGeoTypeCreate::CreateIsoscelesTrapezoidParam(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 3) return false;
  const double c = std::fabs(d[1] / 2.0 - d[0] / 2.0);
  if (c > d[2]) return false;
  const double h = std::sqrt(d[2] * d[2] - c * c);
  return AddCorners(poly, {{-d[1] / 2.0, -h / 2.0}, {d[1] / 2.0, -h / 2.0}, {d[0] / 2.0, h / 2.0}, {-d[0] / 2.0, h / 2.0}});
}

bool CGeoTypeCreate::CreateEvenPolygon(AcDbPolyline& poly, const Dims& d, int sides) {
  if (d.size() != 1) return false;
  const double s = d[0];
  const double apothem = (s / 2.0) / std::tan(shapecalc::kPi / sides);
  AcGePoint2d p(-s / 2.0, -apothem);
  AcGeVector2d step(s, 0.0);
  for (int i = 0; i < sides; ++i) {
    poly.addVertexAt(static_cast<unsigned int>(i), p, 0.0, -1.0, -1.0);
    p += step;
    step.rotateBy(shapecalc::kTwoPi / sides);
  }
  poly.setClosed(true);
  return true;
}

bool CGeoTypeCreate::CreateI1Param(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 6) return false;
  const double y = d[5] / 2.0 + d[4];
  return AddCorners(poly, {{-d[2] / 2.0, y},
                           {-d[0] / 2.0, y},
                           {-d[0] / 2.0, d[5] / 2.0},
                           {-d[1] / 2.0, d[5] / 2.0},
                           {-d[1] / 2.0, -d[5] / 2.0},
                           {d[1] / 2.0, -d[5] / 2.0},
                           {d[1] / 2.0, d[5] / 2.0},
                           {d[0] / 2.0, d[5] / 2.0},
                           {d[0] / 2.0, y},
                           {d[2] / 2.0, y},
                           {d[2] / 2.0, y + d[3]},
                           {-d[2] / 2.0, y + d[3]}});
}

bool CGeoTypeCreate::CreateI2Param(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 8) return false;
  const double h = d[5] / 2.0;
  const double web0 = h + d[7], web1 = web0 + d[4], top0 = web1 + d[6], top1 = top0 + d[3];
  return AddCorners(poly, {{-d[2] / 2.0, top1},
                           {-d[2] / 2.0, top0},
                           {-d[0] / 2.0, web1},
                           {-d[0] / 2.0, web0},
                           {-d[1] / 2.0, h},
                           {-d[1] / 2.0, -h},
                           {d[1] / 2.0, -h},
                           {d[1] / 2.0, h},
                           {d[0] / 2.0, web0},
                           {d[0] / 2.0, web1},
                           {d[2] / 2.0, top0},
                           {d[2] / 2.0, top1}});
}

bool CGeoTypeCreate::CreateFParam(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 7) return false;
  const double s = d[1] / 2.0, t = d[6] / 2.0, y = d[5] + t;
  return AddCorners(poly, {{-d[0] - s, -t},
                           {s, -t},
                           {s, y},
                           {s + d[2], y},
                           {s + d[2], y + d[4]},
                           {s, y + d[4]},
                           {s, y + d[4] + d[3]},
                           {-s, y + d[4] + d[3]},
                           {-s, t},
                           {-d[0] - s, t}});
}

bool CGeoTypeCreate::CreateSzctzjbParam(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 4) return false;
  return AddCorners(poly, {{-d[1] / 2.0, -d[2] / 2.0},
                           {-d[1] / 2.0, -d[2] / 2.0 - d[3]},
                           {d[1] / 2.0, -d[2] / 2.0 - d[3]},
                           {d[1] / 2.0, -d[2] / 2.0},
                           {d[0] / 2.0, d[2] / 2.0},
                           {-d[0] / 2.0, d[2] / 2.0}});
}

bool CGeoTypeCreate::CreateZdcszctParam(AcDbPolyline& poly, const Dims& d) {
  if (d.size() != 5) return false;
  const double H = d[3] + d[4];
  return AddCorners(poly, {{-d[2] / 2.0, H / 2.0},
                           {-d[0] / 2.0 - d[1], -H / 2.0 + d[4]},
                           {-d[0] / 2.0, -H / 2.0},
                           {d[0] / 2.0, -H / 2.0},
                           {d[0] / 2.0 + d[1], -H / 2.0 + d[4]},
                           {d[2] / 2.0, H / 2.0}});
}

bool CGeoTypeCreate::CreateOriginalGeo(AcDbPolyline& poly, const CGeoTypeParam& param) {
  const Dims& d = param.m_dims;
  if (!SizesHold(param)) return false;
  bool built = false;
  switch (param.m_type) {
    case CGeoTypeParam::kRectangle: built = CreateRectange(poly, d); break;
    case CGeoTypeParam::kCircle: built = CreateCircle(poly, d); break;
    case CGeoTypeParam::kTSection: built = CreateT(poly, d); break;
    case CGeoTypeParam::kLSection: built = CreateL(poly, d); break;
    case CGeoTypeParam::kCircularSegment: built = CreateSemiCircle(poly, d); break;
    case CGeoTypeParam::kCross: built = CreateCross(poly, d); break;
    case CGeoTypeParam::kZSection: built = CreateZ(poly, d); break;
    case CGeoTypeParam::kIsoscelesTrapezoid: built = CreateIsoscelesTrapezoidParam(poly, d); break;
    case CGeoTypeParam::kHexagon: built = CreateEvenPolygon(poly, d, 6); break;
    case CGeoTypeParam::kOctagon: built = CreateEvenPolygon(poly, d, 8); break;
    case CGeoTypeParam::kI1Section: built = CreateI1Param(poly, d); break;
    case CGeoTypeParam::kI2Section: built = CreateI2Param(poly, d); break;
    case CGeoTypeParam::kFSection: built = CreateFParam(poly, d); break;
    case CGeoTypeParam::kSZCT: built = CreateSzctzjbParam(poly, d); break;
    case CGeoTypeParam::kZDCSZCT: built = CreateZdcszctParam(poly, d); break;
    default: return false;
  }
  if (!built) return false;
  CStandardSection::Standardization(poly);
  return true;
}

bool CGeoTypeCreate::CreateOriginalGeo(AcGePoint3dArray& points, std::vector<double>& bulges,
                                       const CGeoTypeParam& param) {
  AcDbPolyline poly;
  if (!CreateOriginalGeo(poly, param) || poly.numVerts() == 0) return false;
  points.clear();
  bulges.clear();
  for (unsigned int i = 0; i < poly.numVerts(); ++i) {
    AcGePoint2d p;
    double b = 0.0;
    poly.getPointAt(i, p);
    poly.getBulgeAt(i, b);
    points.emplace_back(p.x, p.y, 0.0);
    bulges.push_back(b);
  }
  return true;
}

bool CGeoTypeCreate::CreateFromGeoParam(AcDbPolyline& poly, const CGeoTypeParam& param) {
  // Built aside first, so that a record that builds nothing leaves the
  // polyline as it was.
  AcDbPolyline built;
  if (!CreateOriginalGeo(built, param)) return false;
  // A placement of no finite value would put every vertex nowhere.
  for (unsigned int r = 0; r < 4; ++r)
    for (unsigned int c = 0; c < 4; ++c)
      if (!std::isfinite(param.m_matrix(r, c))) return false;
  poly.reset(false, 0);
  for (unsigned int i = 0; i < built.numVerts(); ++i) {
    AcGePoint2d p;
    double b = 0.0;
    built.getPointAt(i, p);
    built.getBulgeAt(i, b);
    poly.addVertexAt(i, p, b, -1.0, -1.0);
  }
  poly.setClosed(true);
  poly.transformBy(param.m_matrix);
  return true;
}
