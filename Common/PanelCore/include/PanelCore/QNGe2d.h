// Plane geometry without the CAD host: a point, a vector, a 3 x 3 affine
// matrix and a helper that transforms an array of points.
//
// Coordinates are doubles in any unit; angles are radians, counterclockwise
// positive. Points are column vectors: the matrix maps (x, y) to
// (e00*x + e01*y + e02, e10*x + e11*y + e12); the third row is 0, 0, 1.
//
// Degenerate input stays finite: a zero vector's normal() is the zero vector
// and its angle() 0, so mirroring() through two equal points mirrors in the
// horizontal line through them.
#pragma once

#include <vector>

#include "Ui/Geometry.h"

class CQNGeVector2d;
class CQNGeMatrix2d;

class CQNGePoint2d {
public:
    CQNGePoint2d() : x(0.0), y(0.0) {}
    CQNGePoint2d(double x0, double y0) : x(x0), y(y0) {}
    CQNGePoint2d(CPoint p) : x(p.x), y(p.y) {}

    // Replaces this point by its image under `m`.
    CQNGePoint2d& transformBy(const CQNGeMatrix2d& m);
    void SetPoint(double x0, double y0) { x = x0; y = y0; }

    CQNGePoint2d operator+(const CQNGeVector2d& v) const;
    CQNGePoint2d operator-(const CQNGeVector2d& v) const;
    // The vector from `p` to this point.
    CQNGeVector2d operator-(const CQNGePoint2d& p) const;
    // 1 when both coordinates differ by less than 1e-15 times the largest
    // magnitude of the four coordinates (at least 1), else 0.
    int operator==(const CQNGePoint2d& p) const;
    double distance(const CQNGePoint2d& p) const;

    double x;
    double y;
};

// No operation changes the vector it is called on.
class CQNGeVector2d {
public:
    CQNGeVector2d(double x0, double y0) : x(x0), y(y0) {}
    CQNGeVector2d() : x(0.0), y(0.0) {}
    // to - from.
    CQNGeVector2d(const CQNGePoint2d& from, const CQNGePoint2d& to) : x(to.x - from.x), y(to.y - from.y) {}
    CQNGeVector2d(const CQNGeVector2d&) = default;
    CQNGeVector2d& operator=(const CQNGeVector2d&) = default;
    virtual ~CQNGeVector2d();

    double CrossProduct(const CQNGeVector2d& v) const;   // x*v.y - y*v.x
    double dotProduct(const CQNGeVector2d& v) const;
    CQNGeVector2d perpVector() const;                     // a quarter turn counterclockwise
    CQNGeVector2d negate() const;
    CQNGeVector2d operator*(double s) const;
    CQNGeVector2d operator+(const CQNGeVector2d& v) const;
    // 1 when both components differ by less than 1e-15 times the largest
    // magnitude of the four components (at least 1), else 0.
    int operator==(const CQNGeVector2d& v) const;
    double length() const;
    CQNGeVector2d rotateBy(double angle) const;
    CQNGeVector2d normal() const;                         // unit vector; zero for a zero vector
    // Direction from the positive x axis, counterclockwise, in [0, 2*pi).
    double angle() const;

    double x;
    double y;
};

class CQNGeMatrix2d {
public:
    CQNGeMatrix2d();   // the identity
    CQNGeMatrix2d(const CQNGeMatrix2d&) = default;
    CQNGeMatrix2d& operator=(const CQNGeMatrix2d&) = default;
    virtual ~CQNGeMatrix2d();

    // Turn by `angle` counterclockwise about `centre`.
    static CQNGeMatrix2d rotation(double angle, CQNGePoint2d centre);
    static CQNGeMatrix2d translation(const CQNGeVector2d& v);
    // Uniform scaling by `factor` about `centre`.
    static CQNGeMatrix2d scaling(double factor, CQNGePoint2d centre);
    // Reflection in the line through p1 and p2.
    static CQNGeMatrix2d mirroring(const CQNGePoint2d& p1, const CQNGePoint2d& p2);

    // this x b: applying the product applies b first, then this matrix.
    CQNGeMatrix2d operator*(const CQNGeMatrix2d& b) const;

    // Row-major: entry[row][column]; entry[0][2] and entry[1][2] hold the shift.
    double entry[3][3];
};

class CQNLogicGraphic {
public:
    CQNLogicGraphic() = default;
    CQNLogicGraphic(const CQNLogicGraphic&) = default;
    CQNLogicGraphic& operator=(const CQNLogicGraphic&) = default;
    virtual ~CQNLogicGraphic();

    // Transforms every pointed-to point in place, in array order; answers 1.
    static int TransformBy_PointArr(std::vector<CQNGePoint2d*>& points, const CQNGeMatrix2d& m);
};
