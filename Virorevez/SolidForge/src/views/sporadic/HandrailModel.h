#pragma once
// The two bodies of a handrail, shared by its view and its rules: a round
// rail of radius 50 "lggd" above the path and a row of balusters of radius
// 20 standing under it, at most 20 intervals apart. A path with an arc, no
// bottom elevations or equal ones is swept in plan at the first elevation;
// otherwise the rail runs segment by segment along the sloped chain of the
// vertices raised to their elevations.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/ComProp.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "BoolFailure.h"
#include "ViewBagValues.h"

namespace sfhandrail {

constexpr double kRailRadius = 50;
constexpr double kPostRadius = 20;
constexpr int kMostIntervals = 20;

inline double Real(CComProp* bag, const char* name)
{
    double value = 0.0;
    viewbag::Real(bag, name, value);
    return value;
}

inline void Move(AcDbEntity* e, const AcGeVector3d& by)
{
    if (e) e->transformBy(AcGeMatrix3d::translation(by));
}

// Unites `part` into `whole` (the first part becomes the whole). A failed
// union throws the boolean failure when `checked`, the whole freed.
inline void Unite(AcDbEntity*& whole, AcDbEntity* part, bool checked)
{
    if (!part) return;
    if (!whole) {
        whole = part;
        return;
    }
    if (!CEntityFactory::Instance()->booleanOper(0, whole, part, 0, 0.01) && checked) {
        delete whole;
        whole = nullptr;
        sfbool::ThrowBoolFailed();
    }
}

// The rail's circular section across u, centred on `at`; none when u has no
// horizontal part, as a vertical run gives the section no direction.
struct Profile {
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    AcGeVector3d normal;
};

inline std::optional<Profile> PlaceProfile(const AcGeVector3d& u, const AcGePoint3d& at)
{
    const AcGeVector3d across = AcGeVector3d::kZAxis.crossProduct(u);
    if (u.isZeroLength() || across.isZeroLength()) return std::nullopt;
    const AcGeVector3d x = across.normal();
    return Profile{{at + x * kRailRadius, at - x * kRailRadius}, {1.0, 1.0}, u.normal()};
}

// The sloped path's points: the vertices raised to their elevations, with
// one more point back over the first vertex when the list carries the
// elevation there; `closed` when a closed path comes back to its first
// vertex at that vertex's elevation (its first point then ends the list
// again): with one elevation per vertex always, with one more when that
// closing elevation is the first's. None with fewer elevations than vertices.
inline AcGePoint3dArray RaisedPoints(const AcDbPolyline& path, const AcGeDoubleArray& levels, bool& closed)
{
    const unsigned n = path.numVerts();
    closed = false;
    if (n == 0 || levels.size() < n) return {};
    closed = path.isClosed() && (levels.size() == n || qncommon::CompareDbl(levels[0], levels[n]) == 0);
    AcGePoint3dArray points;
    for (unsigned i = 0; i < n; ++i) {
        AcGePoint3d p;
        path.getPointAt(i, p);
        points.push_back(AcGePoint3d(p.x, p.y, levels[i]));
    }
    if (!closed && levels.size() > n) points.push_back(AcGePoint3d(points[0].x, points[0].y, levels[n]));
    if (closed) points.push_back(points[0]);
    return points;
}

// The first point of the raised path above or below the plan point.
inline std::optional<AcGePoint3d> PointAbove(const AcGePoint3dArray& raised, const AcGePoint3d& plan)
{
    for (size_t i = 0; i + 1 < raised.size(); ++i) {
        const AcGePoint3d& s = raised[i];
        const AcGeVector3d run(raised[i + 1].x - s.x, raised[i + 1].y - s.y, 0);
        const double len2 = run.lengthSqrd();
        if (len2 < 1e-12) continue;
        const AcGeVector3d to(plan.x - s.x, plan.y - s.y, 0);
        const double t = to.dotProduct(run) / len2;
        if (t < -1e-9 || t > 1 + 1e-9 || (to - run * t).length() > 1e-3) continue;
        return AcGePoint3d(plan.x, plan.y, s.z + (raised[i + 1].z - s.z) * std::clamp(t, 0.0, 1.0));
    }
    return std::nullopt;
}

// The distances along the path at which balusters stand: a closed path
// evenly by L / n to its start again, an open one from "fswt" to L - "fswt"
// (just those two when no interval fits). A run a rounding short of a whole
// number of spacings still holds that number.
inline std::vector<double> Stations(double len, double spacing, double endGap, bool closed)
{
    std::vector<double> at;
    const double rounding = qncommon::kDblTolerance;
    if (closed) {
        const double n = std::min(std::floor((len + rounding) / spacing) + 1, double(kMostIntervals));
        for (int i = 1; i <= n; ++i) at.push_back(len * i / n);
        return at;
    }
    const double n = std::min(std::floor((len - 2 * endGap + rounding) / spacing), double(kMostIntervals));
    if (!(n > 0)) return {endGap, len - endGap};
    for (int i = 0; i <= n; ++i) at.push_back(endGap + (len - 2 * endGap) * i / n);
    return at;
}

// What one build gives: the two bodies (the caller's) and how the path ran.
struct Parts {
    AcDbEntity* rail = nullptr;
    AcDbEntity* posts = nullptr;
    bool sweep = true;
    bool closed = false;
    double planLength = 0.0;
    double chainLength = 0.0;  // the sloped chain, its closing segment included
    Parts() = default;
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;
    ~Parts()
    {
        delete rail;
        delete posts;
    }
};

// Builds the handrail of the bag into `parts`. 0 without a path of two
// vertices, with a spacing "jj" of 0, or with fewer bottom elevations than
// the sloped path has vertices; else 1 (bodies that cannot be built stay
// null). `checked` makes a failed union throw the boolean failure.
inline int Build(CComProp* bag, Parts& parts, bool checked)
{
    double bottom = Real(bag, "dibg");
    const AcDbPolyline* path = viewbag::Polyline(bag, "POLY");
    if (!path || path->numVerts() < 2) return 0;
    const CPropVariant* levelsValue = viewbag::Find(bag, "DiBGARR");
    const AcGeDoubleArray levels = levelsValue ? levelsValue->GetAsDoubleArray() : AcGeDoubleArray();
    const double height = Real(bag, "lggd");
    const double spacing = Real(bag, "jj");
    if (qncommon::CompareDbl(spacing, 0) == 0) return 0;
    const double endGap = Real(bag, "fswt");
    AcGeVector3d startDir(0, 0, 0);
    viewbag::Vector(bag, "VECT", startDir);

    bool level = levels.empty() ||
                 std::all_of(levels.begin(), levels.end(),
                             [&](double z) { return qncommon::CompareDbl(z, levels.front()) == 0; });
    for (unsigned i = 0; i < path->numVerts() && !level; ++i) {
        double bulge = 0;
        path->getBulgeAt(i, bulge);
        level = qncommon::CompareDbl(bulge, 0) != 0;
    }
    if (!levels.empty()) bottom = levels.front();
    if (!level && levels.size() < path->numVerts()) return 0;
    parts.sweep = level;
    QnFun::geo::GetLenth(path, parts.planLength);

    CEntityFactory* factory = CEntityFactory::Instance();
    const AcGeVector3d up(0, 0, height);
    AcGePoint3dArray raised;
    parts.closed = path->isClosed();
    if (level) {
        AcGePoint3d start;
        path->getStartPoint(start);
        if (auto profile = PlaceProfile(startDir, start + up)) {
            parts.rail = factory->extrudeAlongPath(profile->points, profile->bulges, profile->normal, path);
            Move(parts.rail, AcGeVector3d(0, 0, bottom));
        }
    } else {
        raised = RaisedPoints(*path, levels, parts.closed);
        for (size_t i = 0; i + 1 < raised.size(); ++i) {
            const AcGeVector3d run = raised[i + 1] - raised[i];
            parts.chainLength += run.length();
            auto profile = PlaceProfile(run, raised[i] + up);
            if (!profile) continue;
            Unite(parts.rail,
                  factory->extrude(profile->points, profile->bulges, profile->points[0], profile->normal, run, 1.0,
                                   0.0),
                  checked);
        }
    }

    if (AcDbEntity* post = factory->createCone(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, height), kPostRadius,
                                               kPostRadius)) {
        for (double at : Stations(parts.planLength, spacing, endGap, parts.closed)) {
            AcGePoint3d plan;
            if (path->getPointAtDist(at, plan) != Acad::eOk) continue;
            std::optional<AcGePoint3d> base = AcGePoint3d(plan.x, plan.y, bottom);
            if (!level) base = PointAbove(raised, plan);
            if (!base) continue;
            AcDbEntity* copy = factory->clone(post);
            Move(copy, base->asVector());
            try {
                Unite(parts.posts, copy, checked);
            } catch (...) {
                delete post;
                throw;
            }
        }
        delete post;
    }
    return 1;
}

}  // namespace sfhandrail
