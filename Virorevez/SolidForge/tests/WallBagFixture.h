#pragma once
// The property bag of a plain wall view for tests that need a real wall.
#include "PolylineFixture.h"
#include "ValuesFixture.h"

namespace sftest {

// A straight wall 1000 long along x, 240 thick (y 0 to 240), 3000 high.
inline sfvalues::Bag StraightWall()
{
    return {{"d_BgOfStartPt", 3000.0},
            {"d_BgOfEndPt", 3000.0},
            {"d_dStartDibg", 0.0},
            {"d_dEndDibg", 0.0},
            {"Poly", CPropVariant(*Rect(0, 0, 1000, 240))},
            {"Pt_StartPtOfZx", AcGePoint3d(0, 120, 0)},
            {"Pt_EndPtOfZx", AcGePoint3d(1000, 120, 0)},
            {"d_ZxBugle", 0.0},
            {"Width", "240"}};
}

}  // namespace sftest
