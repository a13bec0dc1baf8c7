#pragma once
// QnCls::geo::CGeoPlan: the plane through three points, as elevation data
// of sloped components uses it: the height of the plane above a plan point
// and the plane's slope.
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

namespace QnCls {
namespace geo {

class CGeoPlan {
 public:
    CGeoPlan() = default;
    // The plane through the three points; 0 (and no plane) when they lie on
    // one line or two coincide.
    int InitData(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
    bool IsValid() const { return m_valid; }

    // The point of the plane above (or below) `pt` in plan: x and y of `pt`,
    // z on the plane. 0 without a plane or for a vertical plane.
    int GetPtOnPlan(const AcGePoint3d& pt, AcGePoint3d& onPlan) const;
    // The slope: the angle between the plane and the horizontal, in radians
    // (0 to pi/2). 0 without a plane.
    int GetAngle(double& angle) const;
    double GetAngle() const;
    // The unit normal, pointing up (z >= 0).
    AcGeVector3d GetNormal() const { return m_normal; }
    AcGePoint3d GetOrigin() const { return m_origin; }

 private:
    bool m_valid = false;
    AcGePoint3d m_origin;
    AcGeVector3d m_normal{0.0, 0.0, 1.0};
};

}  // namespace geo
}  // namespace QnCls
