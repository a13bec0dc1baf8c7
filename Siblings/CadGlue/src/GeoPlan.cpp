#include "CadGlue/GeoPlan.h"

#include <algorithm>
#include <cmath>

namespace QnCls {
namespace geo {

namespace {
// Points closer than this, or a normal shorter than this relative to the
// sides, make no plane.
constexpr double kPlaneTol = 1e-9;
}  // namespace

int CGeoPlan::InitData(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) {
  m_valid = false;
  AcGeVector3d a = p2 - p1, b = p3 - p1;
  AcGeVector3d n = a.crossProduct(b);
  double scale = a.length() * b.length();
  if (scale <= kPlaneTol || n.length() <= kPlaneTol * scale) return 0;
  n /= n.length();
  if (n.z < 0.0) n = -n;
  m_origin = p1;
  m_normal = n;
  m_valid = true;
  return 1;
}

int CGeoPlan::GetPtOnPlan(const AcGePoint3d& pt, AcGePoint3d& onPlan) const {
  if (!m_valid || std::fabs(m_normal.z) <= kPlaneTol) return 0;
  // n . (q - o) = 0 with q = (pt.x, pt.y, z).
  double z = m_origin.z -
             (m_normal.x * (pt.x - m_origin.x) + m_normal.y * (pt.y - m_origin.y)) / m_normal.z;
  onPlan = AcGePoint3d(pt.x, pt.y, z);
  return 1;
}

int CGeoPlan::GetAngle(double& angle) const {
  if (!m_valid) return 0;
  angle = std::acos(std::min(1.0, std::fabs(m_normal.z)));
  return 1;
}

double CGeoPlan::GetAngle() const {
  double angle = 0.0;
  GetAngle(angle);
  return angle;
}

}  // namespace geo
}  // namespace QnCls
