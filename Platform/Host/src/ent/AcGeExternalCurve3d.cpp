// The modeller's curves as geometry-library curves.
#include "Host/AcGeExternalCurve3d.h"

#include <algorithm>
#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <BndLib_Add3dCurve.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <gp_Trsf.hxx>
#pragma GCC diagnostic pop

#include "Host/AcGeCircArc3d.h"
#include "Host/AcGeExtents3d.h"
#include "Host/AcGeInterval.h"
#include "Host/AcGeLineSeg3d.h"
#include "ent/ExternalCurveData.h"

namespace acgeext {

AcGePoint3d Point(const gp_Pnt& p) { return {p.X(), p.Y(), p.Z()}; }
AcGeVector3d Vector(const gp_Dir& d) { return {d.X(), d.Y(), d.Z()}; }

// The basis curve of a trimmed curve: the parameter range is kept apart.
Handle(Geom_Curve) Basis(const Handle(Geom_Curve)& curve)
{
  Handle(Geom_Curve) c = curve;
  // Nested trims come off one per turn, so a trim of a trim also ends at the untrimmed curve. A
  // null handle comes straight back, and callers test for it.
  while (!c.IsNull() && c->IsKind(STANDARD_TYPE(Geom_TrimmedCurve)))
    c = Handle(Geom_TrimmedCurve)::DownCast(c)->BasisCurve();
  return c;
}

}  // namespace acgeext

namespace acbr {

// A null curve gives a null pointer, the same state as a curve without data. Reversing swaps the
// ends as well as mapping them, so that first stays below last: a line's reversed parameter is -u,
// so the range 2..5 becomes -5..-2.
std::shared_ptr<const CurveData> MakeCurveData(const Handle(Geom_Curve)& curve, double first, double last,
                                               bool reversed)
{
  if (curve.IsNull()) return nullptr;
  if (!reversed) return std::make_shared<const CurveData>(CurveData{curve, first, last});
  return std::make_shared<const CurveData>(
      CurveData{curve->Reversed(), curve->ReversedParameter(last), curve->ReversedParameter(first)});
}

}  // namespace acbr

// Looks under the trims for a line or circle and rebuilds it as a new object, which passes to the
// caller through nativeCurve; on kFalse that pointer is null. The stored range can be used on the
// basis curve directly, because a trimmed curve keeps the parameters of its basis.
Adesk::Boolean AcGeExternalCurve3d::isNativeCurve(AcGeCurve3d*& nativeCurve) const
{
  nativeCurve = nullptr;
  if (!m_data) return Adesk::kFalse;
  const Handle(Geom_Curve) basis = acgeext::Basis(m_data->curve);
  const double first = m_data->first, last = m_data->last;
  if (basis.IsNull()) return Adesk::kFalse;
  if (basis->IsKind(STANDARD_TYPE(Geom_Line))) {
    nativeCurve = new AcGeLineSeg3d(acgeext::Point(basis->Value(first)), acgeext::Point(basis->Value(last)));
    return Adesk::kTrue;
  }
  if (const Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(basis); !circle.IsNull()) {
    // Angles of the circle's own parameter, measured from its x direction
    // about its axis.
    const gp_Ax2& ax = circle->Position();
    nativeCurve = new AcGeCircArc3d(acgeext::Point(ax.Location()), acgeext::Vector(ax.Direction()),
                                    acgeext::Vector(ax.XDirection()), circle->Radius(), first, last);
    return Adesk::kTrue;
  }
  return Adesk::kFalse;
}

Adesk::Boolean AcGeExternalCurve3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kExternalCurve3d || AcGeCurve3d::isKindOf(entType);
}

// The type test must come first, since the static_cast relies on it. Different curve objects are
// compared at the start, the middle parameter and the end of their ranges.
Adesk::Boolean AcGeExternalCurve3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  if (ent.type() != AcGe::kExternalCurve3d) return Adesk::kFalse;
  const auto& other = static_cast<const AcGeExternalCurve3d&>(ent);
  if (!m_data || !other.m_data) return isDefined() == other.isDefined();
  const double a0 = m_data->first, a1 = m_data->last, b0 = other.m_data->first, b1 = other.m_data->last;
  // Both share one curve object, so the geometry agrees and the ranges alone decide.
  if (m_data->curve == other.m_data->curve)
    return std::fabs(a0 - b0) <= tol.equalPoint() && std::fabs(a1 - b1) <= tol.equalPoint();
  return evalPoint(a0).isEqualTo(other.evalPoint(b0), tol) && evalPoint(a1).isEqualTo(other.evalPoint(b1), tol) &&
         evalPoint((a0 + a1) / 2).isEqualTo(other.evalPoint((b0 + b1) / 2), tol);
}

AcGeEntity3d& AcGeExternalCurve3d::transformBy(const AcGeMatrix3d& xfm)
{
  if (!m_data) return *this;
  try {
    gp_Trsf t;
    t.SetValues(xfm(0, 0), xfm(0, 1), xfm(0, 2), xfm(0, 3), xfm(1, 0), xfm(1, 1), xfm(1, 2), xfm(1, 3), xfm(2, 0),
                xfm(2, 1), xfm(2, 2), xfm(2, 3));
    Handle(Geom_Curve) moved = Handle(Geom_Curve)::DownCast(m_data->curve->Transformed(t));
    // The data is const and may be shared, so a new object replaces it and other holders keep
    // theirs. The assignment comes after the calls that can throw, which leaves the old curve
    // whole on failure. The range is mapped too: scaling a line by 2 turns 0..3 into 0..6.
    m_data = std::make_shared<const acbr::CurveData>(acbr::CurveData{
        moved, moved->TransformedParameter(m_data->first, t), moved->TransformedParameter(m_data->last, t)});
  } catch (const Standard_Failure&) {
    // Not a similarity: the curve stays as it was.
  }
  return *this;
}

void AcGeExternalCurve3d::getInterval(AcGeInterval& intrvl) const
{
  if (m_data) intrvl.set(m_data->first, m_data->last);
  else intrvl.set(0.0, 0.0);
}

AcGePoint3d AcGeExternalCurve3d::evalPoint(double param) const
{
  return m_data ? acgeext::Point(m_data->curve->Value(param)) : AcGePoint3d();
}

// Returns a parameter within the stored range even where no perpendicular foot exists. On a line
// with range 0..10, a point beyond the far end has no foot inside, and the result is 10.
double AcGeExternalCurve3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
  if (!m_data) return 0.0;
  const Handle(Geom_Curve)& c = m_data->curve;
  const double first = m_data->first, last = m_data->last;
  const gp_Pnt p(pnt.x, pnt.y, pnt.z);
  // The ends first: a projection may miss them.
  double best = first, bestDist = c->Value(first).Distance(p);
  if (const double d = c->Value(last).Distance(p); d < bestDist) {
    best = last;
    bestDist = d;
  }
  try {
    GeomAPI_ProjectPointOnCurve projection(p, c, first, last);
    // NbPoints is tested first because LowerDistance throws when there is no solution. A throw
    // here leaves the nearer end as the answer.
    if (projection.NbPoints() > 0 && projection.LowerDistance() < bestDist) best = projection.LowerDistanceParameter();
  } catch (const Standard_Failure&) {
  }
  return best;
}

AcGePoint3d AcGeExternalCurve3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  return evalPoint(paramOf(pnt, tol));
}

// The two parameters may come in either order. The adaptor is built without the stored range, so
// they are measured on the whole underlying curve; a failed integration gives 0.
double AcGeExternalCurve3d::length(double fromParam, double toParam, double) const
{
  if (!m_data) return 0.0;
  try {
    GeomAdaptor_Curve adaptor(m_data->curve);
    return std::fabs(GCPnts_AbscissaPoint::Length(adaptor, std::min(fromParam, toParam), std::max(fromParam, toParam)));
  } catch (const Standard_Failure&) {
    return 0.0;
  }
}

AcGeCurve3d& AcGeExternalCurve3d::reverseParam()
{
  if (m_data) m_data = acbr::MakeCurveData(m_data->curve, m_data->first, m_data->last, true);
  return *this;
}

// The adaptor carries the stored range, so the box belongs to that part of the curve and not to
// the whole circle or endless line beneath it.
AcGeExtents3d AcGeExternalCurve3d::boundBlock() const
{
  if (!m_data) return AcGeExtents3d();
  Bnd_Box box;
  BndLib_Add3dCurve::Add(GeomAdaptor_Curve(m_data->curve, m_data->first, m_data->last), 0.0, box);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return AcGeExtents3d(AcGePoint3d(x0, y0, z0), AcGePoint3d(x1, y1, z1));
}
