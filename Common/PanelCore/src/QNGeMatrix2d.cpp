#include "PanelCore/QNGe2d.h"

#include <cmath>

CQNGeMatrix2d::CQNGeMatrix2d()
    : entry{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}
{
}

CQNGeMatrix2d::~CQNGeMatrix2d() = default;

CQNGeMatrix2d CQNGeMatrix2d::rotation(double angle, CQNGePoint2d centre)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    CQNGeMatrix2d m;
    m.entry[0][0] = c;
    m.entry[0][1] = -s;
    m.entry[0][2] = centre.x - c * centre.x + s * centre.y;
    m.entry[1][0] = s;
    m.entry[1][1] = c;
    m.entry[1][2] = centre.y - s * centre.x - c * centre.y;
    return m;
}

CQNGeMatrix2d CQNGeMatrix2d::translation(const CQNGeVector2d& v)
{
    CQNGeMatrix2d m;
    m.entry[0][2] = v.x;
    m.entry[1][2] = v.y;
    return m;
}

CQNGeMatrix2d CQNGeMatrix2d::scaling(double factor, CQNGePoint2d centre)
{
    CQNGeMatrix2d m;
    m.entry[0][0] = factor;
    m.entry[0][2] = centre.x - factor * centre.x;
    m.entry[1][1] = factor;
    m.entry[1][2] = centre.y - factor * centre.y;
    return m;
}

CQNGeMatrix2d CQNGeMatrix2d::mirroring(const CQNGePoint2d& p1, const CQNGePoint2d& p2)
{
    // The line's direction, taken in the upper half-plane so that both
    // orders of the two points give the same angle.
    const CQNGeVector2d d = p2 - p1;
    const double pi = 3.141592653589793;
    double theta;
    if (CQNGeVector2d(1.0, 0.0).CrossProduct(d) < 0.0)
        theta = d.negate().angle() + pi;
    else
        theta = d.angle();
    const double c = std::cos(2.0 * theta);
    const double s = std::sin(2.0 * theta);
    CQNGeMatrix2d m;
    m.entry[0][0] = c;
    m.entry[0][1] = s;
    m.entry[0][2] = p1.x - c * p1.x - s * p1.y;
    m.entry[1][0] = s;
    m.entry[1][1] = -c;
    m.entry[1][2] = p1.y - s * p1.x + c * p1.y;
    return m;
}

CQNGeMatrix2d CQNGeMatrix2d::operator*(const CQNGeMatrix2d& b) const
{
    CQNGeMatrix2d r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k)
                sum += entry[i][k] * b.entry[k][j];
            r.entry[i][j] = sum;
        }
    return r;
}
