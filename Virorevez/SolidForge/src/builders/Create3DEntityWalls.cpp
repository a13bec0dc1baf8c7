// Upright and tilted walls swept from an axis segment, solid or face.
#include <algorithm>
#include <cmath>

#include "Host/AcGeTol.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

namespace wallbuild {

// Axis ends within this distance are one point.
constexpr double kSamePoint = 2.0;
// Widths up to this are measured as a face.
constexpr double kFaceWidth = 0.06;

bool SamePoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
    AcGeTol tol;
    tol.setEqualPoint(kSamePoint);
    return a.isEqualTo(b, tol) != 0;
}

bool IsSolid(double width)
{
    return qncommon::CompareDbl(width, kFaceWidth) == 1;
}

// The lower bound is ten times smaller in magnitude than the upper one.
bool IsStraight(double bulge)
{
    return bulge > -1e-8 && bulge < 1e-7;
}

bool SameHeight(double a, double b)
{
    return CCalAlg_Common::CompareWithPrecision(a, b, 3) == 0;
}

bool Usable(const AcGeVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && !v.isZeroLength();
}

struct Profile {
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
};

// The closed plan profile of a wall of the width on the axis segment; `side`
// is across the axis (to its left for a positive extrusion). The ends are
// straight caps; on an arc the sides are the concentric arcs of the axis's
// sweep, the outer one run backwards. False when `side` is unusable.
bool WallProfile(double bulge, const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d& side, double width,
                 Profile& out)
{
    if (!Usable(side)) return false;
    const double chord = start.distanceTo(end);
    // An arc within 0.0001 of its chord is built as the chord: the modeller
    // cannot make a circle of such a radius.
    if (IsStraight(bulge) || std::fabs(bulge) * chord / 2 < 1e-4) {
        const AcGeVector3d n = side * (width / (2 * side.length()));
        out.points = {start + n, start - n, end - n, end + n};
        out.bulges = {0, 0, 0, 0};
        return true;
    }
    const double radius = 0.25 * chord * (bulge + 1 / bulge);
    // The centre's distance from the chord's midpoint, towards `side`.
    const double offset = radius - 0.5 * bulge * chord;
    AcGePoint3d mid;
    CCreate3DEntity::GetMidpoint(start, end, mid);
    const AcGePoint3d centre = mid + side * (offset / side.length());
    const AcGeVector3d r1 = (start - centre) * (width / (2 * radius));
    const AcGeVector3d r2 = (end - centre) * (width / (2 * radius));
    out.points = {start + r1, start - r1, end - r2, end + r2};
    out.bulges = {0, bulge, 0, -bulge};
    for (const AcGePoint3d& p : out.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

AcDbEntity* Extrude(const Profile& profile, const AcGeVector3d& normal, const AcGeVector3d& sweep)
{
    if (!Usable(sweep)) return nullptr;
    return CEntityFactory::Instance()->extrude(profile.points, profile.bulges, profile.points[0], normal, sweep, 1.0,
                                               0.0);
}

// Cuts the body along the line from s to e in the vertical plane through q
// (a point of that plane below or above s), keeping the part below the line
// (or above it when `keepAbove`). The body may come back null.
void CutSlope(AcDbEntity*& body, const AcGePoint3d& s, const AcGePoint3d& e, AcGePoint3d q, bool keepAbove)
{
    if (!body) return;
    if (q.isEqualTo(s)) q -= AcGeVector3d(0, 0, 100);
    const AcGeVector3d plane = (s - q).crossProduct(e - q);
    if (!Usable(plane)) return;
    AcGeVector3d keep = (s - e).rotateBy(M_PI / 2, plane);
    const AcGeVector3d away = keepAbove ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis;
    if (CCalAlg_Common::CompareWithPrecision(keep.angleTo(away), M_PI / 2, 6) == -1) keep = -keep;
    if (!Usable(keep)) return;
    AcDbEntity* rest = nullptr;
    CEntityFactory::Instance()->getSlice(s, keep.normal(), body, 0, rest);
}

// The sloped top of a wall whose top lies startHeight above start and
// endHeight above end, when the two differ.
void CutTop(AcDbEntity*& body, const AcGePoint3d& start, const AcGePoint3d& end, double startHeight, double endHeight)
{
    if (SameHeight(startHeight, endHeight)) return;
    CutSlope(body, start + AcGeVector3d(0, 0, startHeight), end + AcGeVector3d(0, 0, endHeight), start, false);
}

AcGePoint3d At(AcGePoint3d p, double z)
{
    p.z = z;
    return p;
}

// The sweep along `direction` that rises by `rise`; zero for a level or
// zero direction.
AcGeVector3d Rising(const AcGeVector3d& direction, double rise)
{
    if (!Usable(direction)) return AcGeVector3d();
    const double slope = std::sin(M_PI / 2 - direction.angleTo(AcGeVector3d::kZAxis));
    if (std::fabs(slope) < 1e-9) return AcGeVector3d();
    return direction.normal() * (rise / slope);
}

// A tilted wall: a solid swept by `sweep`, or a face swept by `faceSweep`.
AcDbEntity* Tilted(double bulge, const AcGePoint3d& start, const AcGePoint3d& end, double startHeight, double endHeight,
                   double width, const AcGeVector3d& direction, const AcGeVector3d& sweep,
                   const AcGeVector3d& faceSweep)
{
    if (SamePoint(start, end)) return nullptr;
    AcDbEntity* body = nullptr;
    if (IsSolid(width)) {
        Profile profile;
        if (!WallProfile(bulge, start, end, (start - end).crossProduct(direction), width, profile)) return nullptr;
        body = Extrude(profile, AcGeVector3d::kZAxis, sweep);
    } else {
        if (!Usable(faceSweep)) return nullptr;
        body = CEntityFactory::Instance()->CreateFaceBody_extrude(AcGePoint3dArray{start, end}, AcGeDoubleArray{bulge},
                                                                  AcGeVector3d::kZAxis, faceSweep);
    }
    CutTop(body, start, end, startHeight, endHeight);
    return body;
}

}  // namespace wallbuild

AcDbEntity* CCreate3DEntity::CreateWall(double bulge, AcGePoint3d start, AcGePoint3d end, double startHeight,
                                        double endHeight, double width, double height)
{
    if (!wallbuild::IsSolid(width)) return CreateFaceEnt(bulge, start, end, startHeight, endHeight, height);
    if (wallbuild::SamePoint(start, end)) return nullptr;
    const AcGeVector3d up(0, 0, height);
    wallbuild::Profile profile;
    if (!wallbuild::WallProfile(bulge, start, end, (start - end).crossProduct(up), width, profile)) return nullptr;
    AcDbEntity* wall = wallbuild::Extrude(profile, up, up);
    wallbuild::CutTop(wall, start, end, startHeight, endHeight);
    return wall;
}

AcDbEntity* CCreate3DEntity::CreateWall(double bulge, AcGePoint3d start, AcGePoint3d end,
                                        const AcGeDoubleArray& elevations, double width)
{
    if (elevations.size() != 4) return nullptr;
    const double topStart = elevations[0], topEnd = elevations[1];
    const double bottomStart = elevations[2], bottomEnd = elevations[3];
    const double lowest = std::min(bottomStart, bottomEnd);
    const double height = std::max(topStart, topEnd) - lowest;
    if (!wallbuild::IsSolid(width))
        return CreateFaceEnt(bulge, wallbuild::At(start, bottomStart), wallbuild::At(end, bottomEnd),
                             topStart - bottomStart, topEnd - bottomEnd, height);
    start.z = end.z = lowest;
    if (wallbuild::SamePoint(start, end)) return nullptr;
    const AcGeVector3d up(0, 0, height);
    wallbuild::Profile profile;
    if (!wallbuild::WallProfile(bulge, start, end, (start - end).crossProduct(up), width, profile)) return nullptr;
    AcDbEntity* wall = wallbuild::Extrude(profile, up, up);
    AcGePoint3d above = start;
    if (!wallbuild::SameHeight(topStart, topEnd)) {
        wallbuild::CutSlope(wall, wallbuild::At(start, topStart), wallbuild::At(end, topEnd), start, false);
        above.z = topStart;
    }
    if (!wallbuild::SameHeight(bottomStart, bottomEnd))
        wallbuild::CutSlope(wall, wallbuild::At(start, bottomStart), wallbuild::At(end, bottomEnd), above, true);
    return wall;
}

AcDbEntity* CCreate3DEntity::CreateXQiang(double bulge, AcGePoint3d start, AcGePoint3d end, double startHeight,
                                          double endHeight, double width, const AcGeVector3d& direction)
{
    return wallbuild::Tilted(bulge, start, end, startHeight, endHeight, width, direction, direction,
                             wallbuild::Rising(direction, startHeight));
}

AcDbEntity* CCreate3DEntity::CreateXQiang(double bulge, AcGePoint3d start, AcGePoint3d end, double startHeight,
                                          double endHeight, double width, const AcGeVector3d& direction, double height)
{
    const AcGeVector3d sweep = wallbuild::Rising(direction, height);
    return wallbuild::Tilted(bulge, start, end, startHeight, endHeight, width, direction, sweep, sweep);
}
