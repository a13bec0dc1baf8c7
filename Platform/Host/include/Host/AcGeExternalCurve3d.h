#pragma once
// A 3D curve of the solid modeller (an OpenCASCADE curve over a parameter
// range), as the boundary-representation traversal hands out edge curves.
// It answers the curve queries itself; isNativeCurve gives the same curve
// as a geometry-library curve where there is one (lines and circles).
#include <memory>

#include "Host/AcGeCurve3d.h"

// The modeller's curve and range, kept out of the callers' way; it never
// changes once made, so copies share it.
namespace acbr {
struct CurveData;
}  // namespace acbr

class AcGeExternalCurve3d : public AcGeCurve3d {
public:
  AcGeExternalCurve3d() = default;  // undefined
  explicit AcGeExternalCurve3d(std::shared_ptr<const acbr::CurveData> data) : m_data(std::move(data)) {}

  // True when it holds a curve.
  Adesk::Boolean isDefined() const { return m_data != nullptr; }
  // A new line segment (a line) or circular arc (a circle) with the same
  // points and sense, owned by the caller; false and null for other kinds
  // (ellipses, splines and the like) and for an undefined curve.
  Adesk::Boolean isNativeCurve(AcGeCurve3d*& nativeCurve) const;
  const std::shared_ptr<const acbr::CurveData>& data() const { return m_data; }

  AcGe::EntityId type() const override { return AcGe::kExternalCurve3d; }
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeExternalCurve3d(*this); }
  Adesk::Boolean isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;
  // Similarity matrices only; another matrix leaves the curve as it is.
  AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) override;
  void getInterval(AcGeInterval& intrvl) const override;
  AcGePoint3d evalPoint(double param) const override;
  double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  AcGeCurve3d& reverseParam() override;
  AcGeExtents3d boundBlock() const override;
  using AcGeCurve3d::isOn;
  using AcGeCurve3d::length;

private:
  std::shared_ptr<const acbr::CurveData> m_data;
};
