#pragma once
// The arc stair of the arc stair tests and bench: a quarter turn about the
// centre (3000, 0), the inner edge of radius 3000 from O to E (3000, 3000),
// the outer one of 4000 from A (-1000, 0) to B (3000, 4000); treads 300 by
// 150, slab 100, rails 100 in and 900 high.
#include "SolidForge/StairData.h"

namespace sftest {

inline CStairData ArcStairRecord(int n)
{
    CStairData d;
    d.LW = d.LH = d.R = 3000;
    d.D1 = 1000;
    d.N1 = n;
    d.tbk1 = 300;
    d.tbg1 = 150;
    d.tbh1 = 100;
    d.fsjb = 100;
    d.lhg = 900;
    return d;
}

}  // namespace sftest
