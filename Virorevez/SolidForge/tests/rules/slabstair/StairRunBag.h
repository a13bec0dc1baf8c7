#pragma once
// The stair run of the rule tests: kind 40801, 1200 wide, 2600 long, ten
// steps of 260 x 150 rising 1500 on a slab 100 thick, its high edge at
// y 6000 and its low edge at y 3400.
#include "ValuesFixture.h"

namespace sftest {

// a = sqrt(150^2 + 260^2) = 300.167; c = a * 100 / 260, the slab's depth
// measured upright.
constexpr double kRunSlabDepth = 115.44870015233565;

inline sfvalues::Bag StairRun(int kind = 40801)
{
    return {{"BASEPT", AcGePoint3d(0, 6000, 0)},
            {"rotateAngle", 0.0},
            {"ltk", 1200.0},
            {"Ln", 2600.0},
            {"m", 10},
            {"bs", 260.0},
            {"hs", 150.0},
            {"TBGD", 1500.0},
            {"tbh", 100.0},
            {"lhg", 900.0},
            {"VectorID", kind},
            {"kqsz", "1"}};
}

}  // namespace sftest
