// Whether a beam or wall that meets a wall face reaches out past the face
// far enough to form an internal corner with it.
#include <cmath>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "QuantCore/CalEntity.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"

#include "MeshSteps.h"

namespace sfmeshcorner {

AcGeVector3d PlanUnit(const AcGeVector3d& v) { return AcGeVector3d(v.x, v.y, 0.0).normal(); }

// The distance from p along the direction to the outline's farthest point
// that way, unsigned.
double Reach(const AcDbPolyline* outline, const AcGeVector3d& dir, const AcGePoint3d& p)
{
    AcGePoint3d far = p;
    QnPoly::GetFarPoint(outline, dir, far);
    return std::fabs(QnFun::geo::GetProjectionDist(p, dir, far));
}

int Corner(double reach, double shortSide)
{
    return CCalAlg_Common::CompareWithPrecision(reach, shortSide, 3) == -1 ? 0 : 1;
}

bool Along(int code) { return code >= eGeBorderMeet; }

}  // namespace sfmeshcorner

int CCalAlgMethodWall::IsYinJiaoOverFace(CCalEntity* entity, const CGeBorder& face, AcGePoint3d point,
                                         const AcDbPolyline* outline, double shortSide)
{
    using namespace sfmeshcorner;
    AcDbPolyline* own = entity ? entity->GetBoundPoly() : nullptr;
    CGeArea area;
    if (!own || !area.ResignFrom(own) || area.GetBorderCount() < 3) return 0;
    const CGeBorder& s0 = area.GetBorder(0);
    const CGeBorder& s2 = area.GetBorder(2);
    const bool along0 = Along(face.GetRelationWith(s0, 1.0));
    const bool along2 = !along0 && Along(face.GetRelationWith(s2, 1.0));
    if (along0 || along2) {
        // An arched face gives no internal corner here.
        if (CCalAlg_Common::CompareWithPrecision(face.GetBulge(), 0.0, 6) != 0) return 0;
        // Across the wall and out through the face.
        const AcGeVector3d out = along0 ? PlanUnit(s0.GetPointLCent() - s2.GetPointLCent())
                                        : PlanUnit(s2.GetPointLCent() - s0.GetPointLCent());
        return Corner(Reach(outline, out, point), shortSide);
    }
    // A face along neither side: the wall's own extent along the face, from
    // the end it lies nearer.
    const AcGeVector3d v = PlanUnit(face.GetVectorLCent());
    const double ahead = Reach(own, v, point);
    const double behind = Reach(own, -v, point);
    const double reach = CCalAlg_Common::CompareWithPrecision(ahead, behind, 6) == -1
                             ? Reach(own, v, face.GetPointEnd())
                             : Reach(own, -v, face.GetPointBegin());
    return Corner(reach, shortSide);
}
