// Booleans and interference.
#include <algorithm>
#include <cmath>

#include "ShapeKit.h"
#include "SolidMaker/EntityFactory.h"

using namespace smk;

namespace {

bool commonThickerThan(const TopoDS_Shape& a, const TopoDS_Shape& b, double fuzzy, double limit);

// Whether a subtraction that left the solid's volume as it was must be made
// again at the smallest fuzzy value: the modeller merges faces closer than
// about twice the fuzzy value, and where a tool's face lies that close to
// one of the solid's it may leave the solid whole and answer success
// although the tool reaches well into it. Only a tool whose common part
// with the solid, made at the smallest fuzzy value, is thicker than twice
// the fuzzy value counts: a thinner overlap is what the fuzzy value is
// meant to pass over.
bool cutTookNothingWrongly(const TopoDS_Shape& a, const std::vector<TopoDS_Shape>& tools, double fuzzy,
                           const TopoDS_Shape& result) {
  if (!(fuzzy > kMinFuzzy) || dimension(result) != 3) return false;
  const double before = measure(a).volume, after = measure(result).volume;
  if (!(std::fabs(before - after) <= 1e-9 * std::max(1.0, std::fabs(before)))) return false;
  for (const TopoDS_Shape& t : tools)
    if (dimension(t) == 3 && commonThickerThan(a, t, kMinFuzzy, 2 * fuzzy)) return true;
  return false;
}

// The shape of a boolean of a with tools of one dimension, made tidy; an
// empty result is a null shape. Mixed dimensions follow the header's rules.
bool combine(int type, const TopoDS_Shape& a, const std::vector<TopoDS_Shape>& tools, double fuzzy, TopoDS_Shape& out) {
  const int da = dimension(a);
  int dt = 0;
  for (const TopoDS_Shape& t : tools) dt = std::max(dt, dimension(t));
  if (type == CEntityFactory::kUnion && da != dt) {
    // A solid and a sheet: one body holding both.
    TopoDS_Shape all = a;
    for (const TopoDS_Shape& t : tools) all = compoundOf(all, t);
    out = all;
    return true;
  }
  if (type == CEntityFactory::kSubtract && da == 3 && dt < 3) {
    out = a;  // a sheet takes no volume away
    return true;
  }
  TopTools_ListOfShape list;
  for (const TopoDS_Shape& t : tools) list.Append(t);
  TopoDS_Shape result;
  if (!runBoolean(type, a, list, fuzzy, result)) return false;
  if (type == CEntityFactory::kSubtract && da == 3 && cutTookNothingWrongly(a, tools, fuzzy, result) &&
      !runBoolean(type, a, list, kMinFuzzy, result))
    return false;
  int expected = type == CEntityFactory::kUnion      ? std::max(da, dt)
                 : type == CEntityFactory::kSubtract ? da
                                                     : std::min(da, dt);
  if (dimension(result) < expected) {
    out = TopoDS_Shape();
    return true;
  }
  out = tidy(result);
  if (dimension(out) < expected) out = tidy(result, false);
  return true;
}

bool boxesApart(const TopoDS_Shape& a, const TopoDS_Shape& b, double tol) {
  Bnd_Box ba = boundsOf(a), bb = boundsOf(b);
  if (ba.IsVoid() || bb.IsVoid()) return true;
  ba.Enlarge(tol);
  return ba.IsOut(bb);
}

// Whether the common part of a and b is thicker (solids) or wider (sheets)
// than the tolerance.
// Where a face of one lies within about the fuzzy value of a face of the
// other, the modeller merges them and the common part made at the fuzzy
// value may vanish although the overlap is thicker than the tolerance: such
// a common part is made again at the smallest fuzzy value.
bool interferes(const TopoDS_Shape& a, const TopoDS_Shape& b, double tol) {
  const double limit = std::max(tol, kMinFuzzy);
  if (commonThickerThan(a, b, tol, limit)) return true;
  return tol > kMinFuzzy && commonThickerThan(a, b, kMinFuzzy, limit);
}

// Whether the common part of a and b (made at the fuzzy value) is thicker
// (solids) or wider (sheets) than the limit.
bool commonThickerThan(const TopoDS_Shape& a, const TopoDS_Shape& b, double fuzzy, double limit) {
  if (dimension(a) == 0 || dimension(b) == 0) return false;
  if (boxesApart(a, b, std::max(fuzzy, limit))) return false;
  TopTools_ListOfShape tools;
  tools.Append(b);
  TopoDS_Shape common;
  if (!runBoolean(CEntityFactory::kIntersect, a, tools, fuzzy, common)) return false;
  if (dimension(common) == 3) {
    Measures m = measure(common);
    return m.volume > 0 && m.area > 0 && 2 * m.volume / m.area > limit;
  }
  if (dimension(common) == 2) {
    double area = 0, length = 0;
    sheetMeasure(common, area, length);
    return area > 0 && length > 0 && 2 * area / length > limit;
  }
  return false;
}

}  // namespace

int CEntityFactory::booleanOper(int type, AcDbEntity*& a, AcDbEntity*& b, int keep, double tol) {
  if (a && a == b) return 0;
  auto consume = [&] {
    if (keep == 0) dropEntity(b);
  };
  if (type != kUnion && type != kSubtract && type != kIntersect) {
    consume();
    return 0;
  }
  if ((a && !bodyOf(a)) || (b && !bodyOf(b))) {
    consume();
    return 0;
  }
  const bool aEmpty = !hasShape(a);
  const bool bEmpty = !hasShape(b);
  if (aEmpty) {
    if (type == kUnion && !bEmpty) {
      if (a) {
        bool ok = replaceShape(a, bodyOf(b)->shape());
        consume();
        return ok ? 1 : 0;
      }
      if (keep == 0 && b->objectId().isNull()) {
        a = b;  // handed over whole
        b = nullptr;
        return 1;
      }
      a = clone(b);
      return a ? 1 : 0;
    }
    if (a) replaceShape(a, TopoDS_Shape());
    consume();
    return 1;
  }
  if (bEmpty) {
    bool ok = type == kIntersect ? replaceShape(a, TopoDS_Shape()) : true;
    consume();
    return ok ? 1 : 0;
  }
  TopoDS_Shape result;
  if (!combine(type, bodyOf(a)->shape(), {bodyOf(b)->shape()}, tol, result)) {
    consume();
    return 0;
  }
  bool ok = replaceShape(a, result);
  consume();
  return ok ? 1 : 0;
}

int CEntityFactory::booleanOperMany(int type, AcDbEntity*& a, std::vector<AcDbEntity*>& tools, int keep, double tol) {
  auto consumeAll = [&] {
    if (keep != 0) return;
    for (AcDbEntity*& t : tools)
      if (t != a) dropEntity(t);
  };
  bool usable = (type == kUnion || type == kSubtract) && (!a || bodyOf(a));
  std::vector<TopoDS_Shape> shapes;
  for (AcDbEntity* t : tools) {
    if (!t) continue;
    if (t == a || !bodyOf(t))
      usable = false;
    else if (hasShape(t))
      shapes.push_back(bodyOf(t)->shape());
  }
  if (!usable) {
    consumeAll();
    return 0;
  }
  if (shapes.empty()) {
    consumeAll();
    return 1;
  }
  TopoDS_Shape result;
  bool ok = true;
  if (!hasShape(a)) {
    if (type == kSubtract) {
      if (a) replaceShape(a, TopoDS_Shape());
      consumeAll();
      return 1;
    }
    std::vector<TopoDS_Shape> rest(shapes.begin() + 1, shapes.end());
    result = shapes.front();
    if (!rest.empty()) ok = combine(kUnion, shapes.front(), rest, tol, result);
    if (ok) {
      if (a)
        ok = replaceShape(a, result);
      else
        a = newBody(result);
    }
  } else {
    ok = combine(type, bodyOf(a)->shape(), shapes, tol, result) && replaceShape(a, result);
  }
  consumeAll();
  return ok ? 1 : 0;
}

int CEntityFactory::checkInterference(const AcDbEntity* a, const AcDbEntity* b, double tol) {
  if (!hasShape(a) || !hasShape(b) || a == b) return 0;
  return interferes(bodyOf(a)->shape(), bodyOf(b)->shape(), tol) ? 1 : 0;
}

int CEntityFactory::checkInterference_booleanOper(int type, AcDbEntity*& a, AcDbEntity*& b, int keep, double tol) {
  if (!checkInterference(a, b, tol)) return 0;
  return booleanOper(type, a, b, keep, tol);
}
