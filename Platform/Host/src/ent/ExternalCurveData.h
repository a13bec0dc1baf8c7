// The modeller's side of AcGeExternalCurve3d (internal to this library).
#pragma once

#include <memory>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <Geom_Curve.hxx>
#pragma GCC diagnostic pop

namespace acbr {

struct CurveData {
  Handle(Geom_Curve) curve;
  double first = 0.0, last = 0.0;
};

// The curve from `first` to `last`; `reversed` runs it from last to first.
// Null for a null curve.
std::shared_ptr<const CurveData> MakeCurveData(const Handle(Geom_Curve)& curve, double first, double last,
                                               bool reversed);

}  // namespace acbr
