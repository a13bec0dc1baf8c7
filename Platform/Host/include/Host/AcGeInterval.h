// A parameter interval of a curve; either end may be unbounded.
#pragma once

#include "Host/AcGeDefs.h"

class AcGeInterval {
public:
  AcGeInterval() = default;  // unbounded both ways
  AcGeInterval(double lower, double upper) { set(lower, upper); }

  void set(double lower, double upper);
  void setLower(double lower) { m_lower = lower; m_hasLower = true; }
  void setUpper(double upper) { m_upper = upper; m_hasUpper = true; }
  void set() { m_hasLower = m_hasUpper = false; }

  double lowerBound() const { return m_lower; }
  double upperBound() const { return m_upper; }
  Adesk::Boolean isBoundedBelow() const { return m_hasLower; }
  Adesk::Boolean isBoundedAbove() const { return m_hasUpper; }
  Adesk::Boolean isBounded() const { return m_hasLower && m_hasUpper; }
  double length() const { return isBounded() ? m_upper - m_lower : -1.0; }
  // Within the bounds, widened by tol at each bounded end.
  Adesk::Boolean contains(double val, double tol = 1e-12) const;

private:
  double m_lower = 0.0;
  double m_upper = 0.0;
  bool m_hasLower = false;
  bool m_hasUpper = false;
};
