// Tolerances of the geometry library.
#pragma once

// Two tolerances: equalPoint is a distance (two points are equal when they
// lie no farther apart), equalVector applies to unit-length directions (two
// directions are equal or parallel when they differ by no more).
class AcGeTol {
public:
  AcGeTol() = default;
  AcGeTol(double equalPoint, double equalVector) : m_point(equalPoint), m_vector(equalVector) {}

  double equalPoint() const { return m_point; }
  double equalVector() const { return m_vector; }
  void setEqualPoint(double val) { m_point = val; }
  void setEqualVector(double val) { m_vector = val; }

private:
  double m_point = 1e-10;
  double m_vector = 1e-12;
};

// The library's global settings; gTol is the tolerance of every call that
// does not pass one.
struct AcGeContext {
  static AcGeTol gTol;
};
