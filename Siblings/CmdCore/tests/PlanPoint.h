#pragma once
// A point of the plan (z = 0), as the tests write them.
#include "Host/AcGePoint3d.h"

inline AcGePoint3d P(double x, double y) { return {x, y, 0.0}; }
