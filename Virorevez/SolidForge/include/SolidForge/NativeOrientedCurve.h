#pragma once
// The curve check of the B-rep vertex walk (CCalAlg_Common::GetSolidFaceVertices).
#include "Host/AcBr.h"

class AcGeCurve3d;

// The current edge's oriented curve (an external 3D curve) and its native
// curve, both new and owned by the caller (delete both whatever the
// result). 0 when both are there; the traverser's own status when it gives
// no oriented curve; 153 when the curve is missing, of another kind,
// undefined or without a native form. Each failure prints its message.
AcBr::ErrorStatus getNativeOrientedCurve(const AcBrLoopEdgeTraverser& loopEdge, AcGeCurve3d*& curve,
                                         AcGeCurve3d*& nativeCurve);
