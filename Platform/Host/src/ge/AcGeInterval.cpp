/*
 * Sorts the two ends of a range when both are given, and tests values against whichever ends
 * exist, widened by the tolerance.
 */
#include "Host/AcGeInterval.h"

#include <algorithm>

void AcGeInterval::set(double lower, double upper) {
  m_lower = std::min(lower, upper);
  m_upper = std::max(lower, upper);
  m_hasLower = m_hasUpper = true;
}

Adesk::Boolean AcGeInterval::contains(double val, double tol) const {
  if (m_hasLower && val < m_lower - tol) return Adesk::kFalse;
  if (m_hasUpper && val > m_upper + tol) return Adesk::kFalse;
  return Adesk::kTrue;
}
