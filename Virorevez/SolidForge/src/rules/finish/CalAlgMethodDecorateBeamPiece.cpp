// Ceilings and roofs: where a beam's two side lines lie against a wall it
// runs along, seen from points of the wall's centre line.
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"

namespace sfbeampiece {

int Cmp(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 6); }

// The codes of the left and right side lines at distances x and y from a
// wall point, h half the wall's width and m the beam's width.
void SideCodes(double x, double y, double h, double m, int& left, int& right)
{
    if (Cmp(y, x + m) == 0) {
        // The wall point lies beyond the left line.
        left = 1;
        if (Cmp(y, h) == 0)
            right = 4;
        else if (Cmp(y, h) == 1)
            right = Cmp(x, h) == 0 ? 2 : (Cmp(x, h) == 1 ? 1 : 3);
        else
            right = 5;
        return;
    }
    if (Cmp(x, y + m) == 0) {
        // Beyond the right line.
        right = 5;
        if (Cmp(x, h) == 0)
            left = 2;
        else if (Cmp(x, h) == 1)
            left = Cmp(y, h) == 0 ? 4 : (Cmp(y, h) == 1 ? 5 : 3);
        else
            left = 1;
        return;
    }
    // Between the lines.
    left = Cmp(x, h) == -1 ? 1 : (Cmp(x, h) == 0 ? 2 : 3);
    right = Cmp(y, h) == -1 ? 5 : (Cmp(y, h) == 0 ? 4 : 3);
}

}  // namespace sfbeampiece

void CCalAlgMethodDecorate::GetLiangPosOnWall(double d1, double d2, double d3, double d4, double wallWidth,
                                              double beamWidth, int& c1, int& c2, int& c3, int& c4)
{
    const double h = wallWidth / 2.0;
    sfbeampiece::SideCodes(d1, d2, h, beamWidth, c1, c2);
    sfbeampiece::SideCodes(d3, d4, h, beamWidth, c3, c4);
}
