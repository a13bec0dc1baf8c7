#include "PanelCore/QNGe2d.h"
#include "QNGe2dTol.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

CQNGeVector2d::~CQNGeVector2d() = default;

double CQNGeVector2d::CrossProduct(const CQNGeVector2d& v) const
{
    return x * v.y - y * v.x;
}

double CQNGeVector2d::dotProduct(const CQNGeVector2d& v) const
{
    return x * v.x + y * v.y;
}

CQNGeVector2d CQNGeVector2d::perpVector() const
{
    return CQNGeVector2d(-y, x);
}

CQNGeVector2d CQNGeVector2d::negate() const
{
    return CQNGeVector2d(-x, -y);
}

CQNGeVector2d CQNGeVector2d::operator*(double s) const
{
    return CQNGeVector2d(s * x, s * y);
}

CQNGeVector2d CQNGeVector2d::operator+(const CQNGeVector2d& v) const
{
    return CQNGeVector2d(x + v.x, y + v.y);
}

int CQNGeVector2d::operator==(const CQNGeVector2d& v) const
{
    return qnge2d::IsEqual(x, y, v.x, v.y) ? 1 : 0;
}

double CQNGeVector2d::length() const
{
    // Squaring the components would overflow above 1e154 and underflow
    // below 1e-154.
    return std::hypot(x, y);
}

CQNGeVector2d CQNGeVector2d::rotateBy(double angle) const
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return CQNGeVector2d(x * c - y * s, x * s + y * c);
}

CQNGeVector2d CQNGeVector2d::normal() const
{
    // A zero vector has no direction: it stays zero rather than turning into
    // NaN that every later product would carry.
    const double len = length();
    if (len == 0.0) return CQNGeVector2d(0.0, 0.0);
    return CQNGeVector2d(x / len, y / len);
}

double CQNGeVector2d::angle() const
{
    if (x == 0.0 && y == 0.0) return 0.0;  // no direction
    const CQNGeVector2d xAxis(1.0, 0.0);
    double a = std::acos(std::clamp(xAxis.dotProduct(normal()), -1.0, 1.0));
    if (xAxis.CrossProduct(*this) < 0.0)
        a = kTwoPi - a;
    return a;
}
