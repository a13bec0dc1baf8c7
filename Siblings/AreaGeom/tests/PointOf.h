#pragma once
// A point as the tests write them (z defaults to 0).
#include "Host/AcGePoint3d.h"

inline AcGePoint3d P(double x, double y, double z = 0.0) { return {x, y, z}; }
