// Solids and face bodies from plane outlines.
#include <cmath>

#include "Host/AcDbPolyline.h"
#include "Host/AcGeTol.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "PolylineVertices.h"

namespace {

// Two outline points within this distance are the same point.
constexpr double kSamePoint = 2.0;

bool SamePoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
    AcGeTol tol;
    tol.setEqualPoint(kSamePoint);
    return a.isEqualTo(b, tol) != 0;
}

bool FiniteVector(const AcGeVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A closed outline as two sheets: the closing segment swept on its own,
// then united with the sweep of the remaining open path. Points that fall
// on the first point are dropped first.
template <class SweepFn>
AcDbEntity* ClosedSheets(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, SweepFn sweep)
{
    if (points.size() < 2) return nullptr;
    AcGePoint3dArray pts = points;
    AcGeDoubleArray blg = bulges;
    blg.resize(pts.size(), 0.0);
    for (size_t k = pts.size() - 1; k >= 1; --k) {
        if (SamePoint(pts[k], pts[0])) {
            pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(k));
            blg.erase(blg.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    const size_t m = pts.size();
    if (m < 2) return nullptr;
    AcDbEntity* closing = sweep(AcGePoint3dArray{pts[0], pts[m - 1]}, AcGeDoubleArray{-blg.back()});
    if (!closing) return nullptr;
    blg.pop_back();
    AcDbEntity* rest = sweep(pts, blg);
    if (rest) {
        CEntityFactory::Instance()->booleanOper(0, closing, rest, 0, 0.01);
        delete rest;  // null when the union consumed it
    }
    return closing;
}

// A polyline outline: closed ones as two sheets, open ones as one sheet.
template <class SweepFn>
AcDbEntity* PolylineSheets(const AcDbPolyline* outline, SweepFn sweep)
{
    if (!outline) return nullptr;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(outline, points, bulges);
    if (outline->isClosed()) return ClosedSheets(points, bulges, sweep);
    if (points.size() < 2) return nullptr;
    bulges.pop_back();
    return sweep(points, bulges);
}

bool PositiveLength(double length)
{
    return std::isfinite(length) && qncommon::CompareDbl(length, 0) == 1;
}

auto ByLength(const AcGeVector3d& dir, double length)
{
    return [dir, length](const AcGePoint3dArray& p, const AcGeDoubleArray& b) {
        return CEntityFactory::Instance()->CreateFaceBody_extrude(p, b, dir, length);
    };
}

auto ByVector(const AcGeVector3d& normal, const AcGeVector3d& vec)
{
    return [normal, vec](const AcGePoint3dArray& p, const AcGeDoubleArray& b) {
        return CEntityFactory::Instance()->CreateFaceBody_extrude(p, b, normal, vec);
    };
}

auto AlongPath(const AcGeVector3d& normal, const AcDbPolyline* path)
{
    return [normal, path](const AcGePoint3dArray& p, const AcGeDoubleArray& b) {
        return CEntityFactory::Instance()->CreateFaceBody_extrudeAlongPath(p, b, normal, path);
    };
}

}  // namespace

AcDbEntity* CCreate3DEntity::EntityCreate(AcDbPolyline* outline, const AcGeVector3d& vec)
{
    if (!outline || !outline->isClosed()) return nullptr;
    if (!FiniteVector(vec) || qncommon::CompareDbl(vec.length(), 0) != 1) return nullptr;
    double area = 0;
    outline->getArea(area);
    if (CCalAlg_Common::CompareWithPrecision(area, 0, 6) != 1) return nullptr;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(outline, points, bulges);
    if (points.empty()) return nullptr;
    // The bulges are drawn about the outline's own normal, so the profile
    // stays in the outline's plane whatever the direction of the vector.
    return CEntityFactory::Instance()->extrude(points, bulges, points[0], outline->normal(), vec, 1.0, 0.0);
}

AcDbEntity* CCreate3DEntity::CreateFaceBody_By_Section(const AcDbPolyline* outline, AcGeVector3d dir, double length)
{
    if (!PositiveLength(length)) return nullptr;
    return PolylineSheets(outline, ByLength(dir, length));
}

AcDbEntity* CCreate3DEntity::CreateFaceBody_By_Section(const AcDbPolyline* outline, const AcGeVector3d& normal,
                                                       const AcGeVector3d& vec)
{
    if (!FiniteVector(vec) || !PositiveLength(vec.length())) return nullptr;
    return PolylineSheets(outline, ByVector(normal, vec));
}

AcDbEntity* CCreate3DEntity::CreateFaceBody_By_Section(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                                       AcGeVector3d dir, double length)
{
    if (!PositiveLength(length)) return nullptr;
    return ClosedSheets(points, bulges, ByLength(dir, length));
}

AcDbEntity* CCreate3DEntity::CreateFaceBody_By_Section(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                                       AcGeVector3d normal, const AcGeVector3d& vec)
{
    if (!FiniteVector(vec) || !PositiveLength(vec.length())) return nullptr;
    return ClosedSheets(points, bulges, ByVector(normal, vec));
}

AcDbEntity* CCreate3DEntity::CreateFaceEnt(double bulge, AcGePoint3d start, AcGePoint3d end, double startTop,
                                           double endTop, double faceHeight)
{
    if (SamePoint(start, end)) return nullptr;
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* face = factory->CreateFaceBody_extrude(AcGePoint3dArray{start, end}, AcGeDoubleArray{bulge},
                                                       AcGeVector3d(0, 0, 1), faceHeight);
    if (!face) return nullptr;
    if (CCalAlg_Common::CompareWithPrecision(startTop, endTop, 3) == 0) return face;
    const AcGePoint3d topStart = start + AcGeVector3d(0, 0, startTop);
    const AcGePoint3d topEnd = end + AcGeVector3d(0, 0, endTop);
    AcGePoint3d base = start;
    if (base.isEqualTo(topStart)) base -= AcGeVector3d(0, 0, 100);
    const AcGeVector3d planeNormal = (topStart - base).crossProduct(topEnd - base);
    AcGeVector3d down = (topStart - topEnd).rotateBy(M_PI / 2, planeNormal);
    if (CCalAlg_Common::CompareWithPrecision(down.angleTo(AcGeVector3d::kZAxis), M_PI / 2, 6) == -1) down = -down;
    AcDbEntity* rest = nullptr;
    factory->getSlice(topStart, down.normal(), face, 0, rest);
    return face;
}

AcDbEntity* CCreate3DEntity::extrudeAlongPath_SameJM(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                                     AcGeVector3d normal, AcDbPolyline* path)
{
    return CEntityFactory::Instance()->extrudeAlongPath(points, bulges, normal, path);
}

AcDbEntity* CCreate3DEntity::CreateFaceBody_extrudeAlongPathBy_Section(const AcDbPolyline* section,
                                                                       AcGeVector3d normal, AcDbPolyline* path)
{
    if (!section) return nullptr;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(section, points, bulges);
    return CreateFaceBody_extrudeAlongPathBy_Section(points, bulges, normal, path);
}

AcDbEntity* CCreate3DEntity::CreateFaceBody_extrudeAlongPathBy_Section(const AcGePoint3dArray& points,
                                                                       const AcGeDoubleArray& bulges,
                                                                       AcGeVector3d normal, AcDbPolyline* path)
{
    if (!path) return nullptr;
    return ClosedSheets(points, bulges, AlongPath(normal, path));
}
