// Section bodies swept along paths, arched and dome slabs, and small point
// functions.
#include <algorithm>
#include <cmath>
#include <vector>

#include "BoolFailure.h"
#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "PolylineVertices.h"

namespace sfvaults {

const char* const kBoolFailed = sfbool::kBoolFailedText;

bool Finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A failed boolean empties the builder's work: the partial body goes and the
// caller learns why.
[[noreturn]] void Fail(AcDbEntity*& body)
{
    delete body;
    body = nullptr;
    throw CPropException(kBoolFailed, 0);
}

}  // namespace sfvaults

AcDbEntity* CCreate3DEntity::CreateEntity_JM(int comId, AcGePoint3d start, AcDbPolyline* path,
                                             AcGeVector3d startDirection)
{
    if (!path) return nullptr;
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    if (!CreateEntityPubFun::GetSectionPolyLine(comId, start, startDirection, sections) || sections.empty())
        return nullptr;
    return CEntityFactory::Instance()->extrudeAlongPath(sections.front().GetPtArr(), sections.front().GetBulgeArr(),
                                                        startDirection, path);
}

AcDbEntity* CCreate3DEntity::CreateEntity_JM_Path(AcGePoint3dArray& sectionPoints, AcGeDoubleArray& sectionBulges,
                                                  AcGeVector3d direction, AcDbPolyline* path,
                                                  CreateEntityPubFun::CEntityinfo& info)
{
    if (!path) return nullptr;
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* solid = factory->extrudeAlongPath(sectionPoints, sectionBulges, direction, path);
    if (!solid) return nullptr;
    double volume = 0.0, area = 0.0;
    factory->getMassProp(solid, volume, area);
    info.SetValue("Volume", volume);
    info.SetValue("Area", area);
    return solid;
}

AcDbEntity* CCreate3DEntity::CreateGB(AcGePoint3d ptBegin, AcGePoint3d ptEnd, double rise, double bulge,
                                      AcGePoint3d ptFar, AcGePoint3d ptNear, double thickness, AcDbPolyline* outline,
                                      int solid)
{
    (void)bulge;
    if (!outline || !outline->isClosed() || outline->numVerts() < 3) return nullptr;
    if (!std::isfinite(rise) || rise == 0.0 || !std::isfinite(thickness) || !sfvaults::Finite(ptBegin) ||
        !sfvaults::Finite(ptEnd) || !sfvaults::Finite(ptFar) || !sfvaults::Finite(ptNear))
        return nullptr;

    // The chord, the vault's axis (level, square to the chord) and the
    // chord's normal in its vertical plane.
    const AcGeVector3d v = ptEnd - ptBegin;
    const double c = v.length();
    const AcGeVector3d u1 = v.crossProduct(AcGeVector3d::kZAxis);
    const AcGeVector3d u2 = u1.crossProduct(v);
    if (!(c > 0.0) || u1.length() == 0.0) return nullptr;  // no chord, or a plumb one: no vault axis
    const AcGeVector3d axis = u1.normal();
    const AcGeVector3d up = u2.normal();

    const double R = (0.25 * c * c + rise * rise) / (2.0 * rise);
    const double h = std::sqrt(std::max(0.0, R * R - 0.25 * c * c));
    const AcGePoint3d chordMid = ptBegin + v / 2.0;
    // More than a half circle: the centre lies above the chord.
    const AcGePoint3d M =
        qncommon::CompareDbl(std::fabs(R), rise) < 0 ? chordMid + up * h : chordMid - up * h;

    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(outline, points, bulges);
    if (points.size() < 3) return nullptr;

    double Ri = R < 0.0 ? R + thickness : R - thickness;
    // A thickness past the centre leaves no hollow.
    if ((R > 0.0 && Ri < 0.0) || (R < 0.0 && Ri > 0.0)) Ri = 0.0;

    ptFar.z = M.z;
    ptNear.z = M.z;
    const double L = M.distanceTo(ptFar) + M.distanceTo(ptNear);
    const AcGePoint3d A = M - axis * L;
    const AcGePoint3d B = M + axis * L;

    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* vault = solid ? factory->createPipe(A, B, axis, std::fabs(R), std::fabs(Ri))
                              : factory->create_face_cylinder_cone(A, B, std::fabs(R), std::fabs(R), 0.0, 360.0);
    if (!vault) return nullptr;
    AcDbEntity* rest = nullptr;
    factory->getSlice(ptBegin, up, vault, 0, rest);
    if (!vault) return nullptr;

    // The outline's prism reaches from below the vault (the outline's level
    // or the lower springing, whichever is lower) up to the crown, so that
    // the vault is clipped in plan only, at whatever level the outline lies.
    const double crown = M.z + std::fabs(R);
    const double floor = std::min({points.front().z, ptBegin.z, ptEnd.z});
    for (AcGePoint3d& p : points) p.z = floor;
    AcDbEntity* prism = factory->extrude(points, bulges, points.front(), AcGeVector3d::kZAxis,
                                         AcGeVector3d(0, 0, crown - floor), 1.0, 0.0);
    if (!prism) {  // an outline that bounds no area
        delete vault;
        return nullptr;
    }
    if (!factory->booleanOper(CEntityFactory::kIntersect, vault, prism, 0, CEntityFactory::kDefaultTol))
        sfvaults::Fail(vault);
    if (!vault) return nullptr;

    // Springings at different heights: trim plumb at the higher one and level
    // at the lower one.
    const AcGeVector3d g = AcGeVector3d(v.x, v.y, 0.0).normal();
    switch (CCalAlg_Common::CompareWithPrecision(ptBegin.z, ptEnd.z, 6)) {
    case 1:
        factory->getSlice(ptBegin, g, vault, 0, rest);
        if (vault) factory->getSlice(ptEnd, AcGeVector3d::kZAxis, vault, 0, rest);
        break;
    case -1:
        factory->getSlice(ptBegin, AcGeVector3d::kZAxis, vault, 0, rest);
        if (vault) factory->getSlice(ptEnd, -g, vault, 0, rest);
        break;
    default:
        break;
    }
    return vault;
}

AcDbEntity* CCreate3DEntity::CreateQB(AcGePoint3d base, double radius, double rise, double thickness, int mode)
{
    if (!std::isfinite(rise) || rise == 0.0 || !std::isfinite(radius) || radius == 0.0 ||
        !std::isfinite(thickness) || !sfvaults::Finite(base))
        return nullptr;
    const double R = (rise * rise + radius * radius) / (2.0 * rise);
    const AcGePoint3d C = base + AcGeVector3d(0, 0, rise - R);

    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* dome = nullptr;
    if (mode == 0) {
        dome = factory->createSphere(C, R);
        if (!dome) return nullptr;
        // A thickness reaching the centre leaves a solid cap.
        AcDbEntity* inner = R - thickness > 0.0 ? factory->createSphere(C, R - thickness) : nullptr;
        if (inner && !factory->booleanOper(CEntityFactory::kSubtract, dome, inner, 0, CEntityFactory::kDefaultTol))
            sfvaults::Fail(dome);
    } else {
        dome = factory->createSphereFace(C, mode == 2 ? R - thickness : R);
    }
    if (!dome) return nullptr;
    AcDbEntity* rest = nullptr;
    factory->getSlice(base, AcGeVector3d::kZAxis, dome, 0, rest);
    return dome;
}

void CCreate3DEntity::GetMidpoint(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& mid)
{
    mid = AcGePoint3d(first.x + (second.x - first.x) / 2.0, first.y + (second.y - first.y) / 2.0,
                      first.z + (second.z - first.z) / 2.0);
}

int CCreate3DEntity::ExcursionPoint(AcGePoint3d point, AcGePoint3d from, double distance, AcGePoint3d& result)
{
    return ExcursionPoint(point, point - from, distance, result);
}

int CCreate3DEntity::ExcursionPoint(AcGePoint3d point, AcGeVector3d direction, double distance, AcGePoint3d& result)
{
    // normal() leaves a vector without length as it is, so the point stays.
    result = point + direction.normal() * distance;
    return 1;
}
