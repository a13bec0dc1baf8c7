// Sloped slabs cut out of an outline's prism, and cuts along a vertical arc.
#include <cmath>

#include "AreaGeom/GeBorder.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDb3dSolid.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGeTol.h"
#include "PartOps/CPropException.h"
#include "BoolFailure.h"
#include "SlopePlane.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

namespace {

// Points a normal downward (or level), the side slabs and faces keep.
AcGeVector3d Downward(AcGeVector3d n)
{
    if (CCalAlg_Common::CompareWithPrecision(n.angleTo(AcGeVector3d::kZAxis), M_PI / 2, 6) == -1) n = -n;
    return n;
}

int Incise(const AcGePoint3d& first, const AcGePoint3d& second, double bulge, AcDbEntity*& solid,
           const AcGeVector3d* side)
{
    if (!solid) return 0;
    if (qncommon::CompareDbl(first.z, second.z) != 0) return 0;
    AcGePoint3d centre;
    if (!QnFun::geo::GetOrigin(first, second, bulge, centre)) return 0;
    centre.z = first.z;
    AcGePoint3d mid = CGeBorder(AcGePoint3d(first.x, first.y, 0), AcGePoint3d(second.x, second.y, 0), bulge)
                          .GetPointLCent();
    mid.z = first.z;
    const double radius = centre.distanceTo(mid);
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* cylinder = factory->createCone(AcGePoint3d(centre.x, centre.y, -300000),
                                               AcGePoint3d(centre.x, centre.y, 300000), radius, radius);
    bool inside = true;
    if (side) {
        AcGeTol tol;
        tol.setEqualVector(0.001);
        inside = side->normal().isEqualTo((centre - mid).normal(), tol) != 0;
    }
    const int done = cylinder ? factory->booleanOper(inside ? 2 : 1, solid, cylinder, 0, 0.01) : 0;
    delete cylinder;  // null when the boolean consumed it
    if (!done) {
        delete solid;
        solid = nullptr;
        sfbool::ThrowBoolFailed();
    }
    // Nothing left: the caller gets no solid.
    const AcDb3dSolid* body = AcDb3dSolid::cast(solid);
    if (body && body->isNull()) {
        delete solid;
        solid = nullptr;
    }
    if (!solid) return 0;

    // The radial planes through the end points; their normals point into the
    // arc's sweep: the arc's direction leaving the first point, and against
    // its direction arriving at the second.
    const double turn = bulge > 0 ? 1.0 : -1.0;
    auto travel = [&](const AcGePoint3d& p) {
        return AcGeVector3d(-(p.y - centre.y) * turn, (p.x - centre.x) * turn, 0).normal();
    };
    const AcGeVector3d inFirst = travel(first), inSecond = -travel(second);
    AcDbEntity* rest = nullptr;
    if (qncommon::CompareDbl(bulge, 1) == 1 || qncommon::CompareDbl(bulge, -1) == -1) {
        // More than half a turn: take away the wedge the arc does not sweep.
        AcDbEntity* unswept = factory->clone(solid);
        if (unswept) factory->getSlice(first, -inFirst, unswept, 0, rest);
        if (unswept) factory->getSlice(second, -inSecond, unswept, 0, rest);
        if (unswept) factory->booleanOper(1, solid, unswept, 0, 0.01);
        delete unswept;
    } else {
        factory->getSlice(first, inFirst, solid, 0, rest);
        if (solid) factory->getSlice(second, inSecond, solid, 0, rest);
    }
    return 1;
}

}  // namespace

AcDbEntity* CCreate3DEntity::CreateEntity_Slice(AcDbPolyline* outline, AcGeVector3d normal, const AcGePoint3d& pt,
                                                double highest, double lowest, double thickness, int faceFlag)
{
    // A normal without length gives no plane; an upright plane no plumb
    // thickness (the thickness over cos 90 degrees): no slab either way.
    if (!sfslope::IsSlopePlane(normal)) return nullptr;
    const AcGeVector3d n = Downward(normal.normal());
    double d = thickness;
    if (CCalAlg_Common::CompareWithPrecision(lowest, highest, 6) != 0)
        d = thickness / std::fabs(std::cos(n.angleTo(AcGeVector3d::kZAxis)));
    // The prism reaches 0.03 past both planes, so that neither cut runs
    // along one of its faces or edges.
    AcDbEntity* prism = EntityCreate(outline, AcGeVector3d(0, 0, highest - lowest + d + 0.06));
    if (!prism) return nullptr;
    prism->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, lowest - d - 0.03)));
    CEntityFactory* factory = CEntityFactory::Instance();
    if (faceFlag) {
        factory->getSliceFace(prism, pt, n);
        return prism;
    }
    AcDbEntity* rest = nullptr;
    factory->getSlice(pt, n, prism, 0, rest);
    // The lower plane lies the thickness below the top one, square to it.
    const AcGePoint3d lower = pt + n * thickness;
    if (!prism) return nullptr;
    factory->getSlice(lower, -n, prism, 0, rest);
    return prism;
}

int CCreate3DEntity::InciseEntity(AcGePoint3d first, AcGePoint3d second, double bulge, AcDbEntity*& solid)
{
    return Incise(first, second, bulge, solid, nullptr);
}

int CCreate3DEntity::InciseEntity(AcGePoint3d first, AcGePoint3d second, double bulge, AcDbEntity*& solid,
                                  AcGeVector3d side)
{
    return Incise(first, second, bulge, solid, &side);
}
