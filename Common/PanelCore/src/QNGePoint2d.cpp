#include "PanelCore/QNGe2d.h"
#include "QNGe2dTol.h"

#include <cmath>

CQNGePoint2d& CQNGePoint2d::transformBy(const CQNGeMatrix2d& m)
{
    const double nx = m.entry[0][0] * x + m.entry[0][1] * y + m.entry[0][2];
    const double ny = m.entry[1][0] * x + m.entry[1][1] * y + m.entry[1][2];
    x = nx;
    y = ny;
    return *this;
}

CQNGePoint2d CQNGePoint2d::operator+(const CQNGeVector2d& v) const
{
    return CQNGePoint2d(x + v.x, y + v.y);
}

CQNGePoint2d CQNGePoint2d::operator-(const CQNGeVector2d& v) const
{
    return CQNGePoint2d(x - v.x, y - v.y);
}

CQNGeVector2d CQNGePoint2d::operator-(const CQNGePoint2d& p) const
{
    return CQNGeVector2d(x - p.x, y - p.y);
}

int CQNGePoint2d::operator==(const CQNGePoint2d& p) const
{
    return qnge2d::IsEqual(x, y, p.x, p.y) ? 1 : 0;
}

double CQNGePoint2d::distance(const CQNGePoint2d& p) const
{
    return std::hypot(p.x - x, p.y - y);  // no overflow or underflow of the squares
}
