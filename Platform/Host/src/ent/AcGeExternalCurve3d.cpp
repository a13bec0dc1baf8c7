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

namespace {

AcGePoint3d Point(const gp_Pnt& p) { return {p.X(), p.Y(), p.Z()}; }
AcGeVector3d Vector(const gp_Dir& d) { return {d.X(), d.Y(), d.Z()}; }

// The basis curve of a trimmed curve: the parameter range is kept apart.
Handle(Geom_Curve) Basis(const Handle(Geom_Curve)& curve)
{
  Handle(Geom_Curve) c = curve;
  while (!c.IsNull() && c->IsKind(STANDARD_TYPE(Geom_TrimmedCurve)))
    c = Handle(Geom_TrimmedCurve)::DownCast(c)->BasisCurve();
  return c;
}

}  // namespace

AcGeExternalCurve3d::AcGeExternalCurve3d(const Handle(Geom_Curve)& curve, double first, double last, bool reversed)
    : m_curve(curve), m_first(first), m_last(last)
{
  if (reversed) reverseParam();
}

Adesk::Boolean AcGeExternalCurve3d::isNativeCurve(AcGeCurve3d*& nativeCurve) const
{
  nativeCurve = nullptr;
  const Handle(Geom_Curve) basis = Basis(m_curve);
  if (basis.IsNull()) return Adesk::kFalse;
  if (basis->IsKind(STANDARD_TYPE(Geom_Line))) {
    nativeCurve = new AcGeLineSeg3d(Point(basis->Value(m_first)), Point(basis->Value(m_last)));
    return Adesk::kTrue;
  }
  if (const Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(basis); !circle.IsNull()) {
    // Angles of the circle's own parameter, measured from its x direction
    // about its axis.
    const gp_Ax2& ax = circle->Position();
    nativeCurve = new AcGeCircArc3d(Point(ax.Location()), Vector(ax.Direction()), Vector(ax.XDirection()),
                                    circle->Radius(), m_first, m_last);
    return Adesk::kTrue;
  }
  return Adesk::kFalse;
}

Adesk::Boolean AcGeExternalCurve3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kExternalCurve3d || AcGeCurve3d::isKindOf(entType);
}

Adesk::Boolean AcGeExternalCurve3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  if (ent.type() != AcGe::kExternalCurve3d) return Adesk::kFalse;
  const auto& other = static_cast<const AcGeExternalCurve3d&>(ent);
  if (!isDefined() || !other.isDefined()) return isDefined() == other.isDefined();
  if (m_curve != other.m_curve)
    return evalPoint(m_first).isEqualTo(other.evalPoint(other.m_first), tol) &&
           evalPoint(m_last).isEqualTo(other.evalPoint(other.m_last), tol) &&
           evalPoint((m_first + m_last) / 2).isEqualTo(other.evalPoint((other.m_first + other.m_last) / 2), tol);
  return std::fabs(m_first - other.m_first) <= tol.equalPoint() && std::fabs(m_last - other.m_last) <= tol.equalPoint();
}

AcGeEntity3d& AcGeExternalCurve3d::transformBy(const AcGeMatrix3d& xfm)
{
  if (!isDefined()) return *this;
  try {
    gp_Trsf t;
    t.SetValues(xfm(0, 0), xfm(0, 1), xfm(0, 2), xfm(0, 3), xfm(1, 0), xfm(1, 1), xfm(1, 2), xfm(1, 3), xfm(2, 0),
                xfm(2, 1), xfm(2, 2), xfm(2, 3));
    Handle(Geom_Curve) moved = Handle(Geom_Curve)::DownCast(m_curve->Transformed(t));
    const double a = moved->TransformedParameter(m_first, t), b = moved->TransformedParameter(m_last, t);
    m_curve = moved;
    m_first = a;
    m_last = b;
  } catch (const Standard_Failure&) {
    // Not a similarity: the curve stays as it was.
  }
  return *this;
}

void AcGeExternalCurve3d::getInterval(AcGeInterval& intrvl) const { intrvl.set(m_first, m_last); }

AcGePoint3d AcGeExternalCurve3d::evalPoint(double param) const
{
  return isDefined() ? Point(m_curve->Value(param)) : AcGePoint3d();
}

double AcGeExternalCurve3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
  if (!isDefined()) return 0.0;
  const gp_Pnt p(pnt.x, pnt.y, pnt.z);
  // The ends first: a projection may miss them.
  double best = m_first, bestDist = m_curve->Value(m_first).Distance(p);
  if (const double d = m_curve->Value(m_last).Distance(p); d < bestDist) {
    best = m_last;
    bestDist = d;
  }
  try {
    GeomAPI_ProjectPointOnCurve projection(p, m_curve, m_first, m_last);
    if (projection.NbPoints() > 0 && projection.LowerDistance() < bestDist) best = projection.LowerDistanceParameter();
  } catch (const Standard_Failure&) {
  }
  return best;
}

AcGePoint3d AcGeExternalCurve3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  return evalPoint(paramOf(pnt, tol));
}

double AcGeExternalCurve3d::length(double fromParam, double toParam, double) const
{
  if (!isDefined()) return 0.0;
  try {
    GeomAdaptor_Curve adaptor(m_curve);
    return std::fabs(GCPnts_AbscissaPoint::Length(adaptor, std::min(fromParam, toParam), std::max(fromParam, toParam)));
  } catch (const Standard_Failure&) {
    return 0.0;
  }
}

AcGeCurve3d& AcGeExternalCurve3d::reverseParam()
{
  if (!isDefined()) return *this;
  const double a = m_curve->ReversedParameter(m_last), b = m_curve->ReversedParameter(m_first);
  m_curve = m_curve->Reversed();
  m_first = a;
  m_last = b;
  return *this;
}

AcGeExtents3d AcGeExternalCurve3d::boundBlock() const
{
  if (!isDefined()) return AcGeExtents3d();
  Bnd_Box box;
  BndLib_Add3dCurve::Add(GeomAdaptor_Curve(m_curve, m_first, m_last), 0.0, box);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return AcGeExtents3d(AcGePoint3d(x0, y0, z0), AcGePoint3d(x1, y1, z1));
}
