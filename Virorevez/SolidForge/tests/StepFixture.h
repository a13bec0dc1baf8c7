#pragma once
// Step and ramp components written straight into the project: shape
// parameter rows and a shape id.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ValuesFixture.h"

namespace steptest {

using Rows = sfvalues::Rows;

class StepComponentTest : public sfvalues::ValuesTest {
protected:
    int Component(int comType, const Rows& rows, int vectorId)
    {
        return ShapeComponent(comType, rows, vectorId, "TJ1");
    }

    // Three risers of 150 with treads of 300, 1500 deep and 450 high, 3000
    // wide: the profile (dy, dz) (-1500, 0), (-1500, 150), (-1200, 150),
    // (-1200, 300), (-900, 300), (-900, 450), (0, 450), (0, 0) bounds
    // 150 * (1500 + 1200 + 900) = 540000 mm2.
    static Rows StepRows(Rows extra = {})
    {
        Rows rows = {{"A", "3000"}, {"N", "3"}, {"H1", "150"}, {"B1", "300"}, {"W1", "600"},
                     {"W2", "900"}, {"H", "450"}};
        rows.insert(rows.end(), extra.begin(), extra.end());
        return rows;
    }
    static constexpr double kStepVolume = 540000.0 * 3000;

    // A straight ramp rising 3000 * 0.1 = 300 to a platform 1500 deep, 2000
    // wide between walls 200 thick, its slabs 150 thick.
    static Rows RampRows(Rows extra = {})
    {
        Rows rows = {{"A", "2000"},  {"QB", "200"}, {"W", "3000"}, {"N", "10%"}, {"W1", "1500"}, {"W2", "500"},
                     {"h1", "150"}, {"h2", "100"}, {"H", "100"},  {"W4", "500"}, {"W5", "1000"}, {"W6", "1500"}};
        rows.insert(rows.end(), extra.begin(), extra.end());
        return rows;
    }
};

}  // namespace steptest
