#include "SolidForge/ModelViewHandrail.h"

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
#include "SolidForge/ModelViewTiming.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"
#include "ViewBagValues.h"

IMPLEMENT_DYNCREATE(CModelViewHandrail, CModelView)

namespace modelviewhandrail {

constexpr double kRailRadius = 50;
constexpr double kPostRadius = 20;
constexpr int kMostIntervals = 20;

double Real(CComProp* bag, const char* name)
{
    double value = 0.0;
    viewbag::Real(bag, name, value);
    return value;
}

void Move(AcDbEntity* e, const AcGeVector3d& by)
{
    if (e) e->transformBy(AcGeMatrix3d::translation(by));
}

// Unites `part` into `whole` (the first part becomes the whole).
void Unite(AcDbEntity*& whole, AcDbEntity* part)
{
    if (!part) return;
    if (!whole) {
        whole = part;
        return;
    }
    CEntityFactory::Instance()->booleanOper(0, whole, part, 0, 0.01);
    delete part;
}

// The rail's circular section across u, centred on `at`; none when u has no
// horizontal part, as a vertical run gives the section no direction.
struct Profile {
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    AcGeVector3d normal;
};

std::optional<Profile> PlaceProfile(const AcGeVector3d& u, const AcGePoint3d& at)
{
    const AcGeVector3d across = AcGeVector3d::kZAxis.crossProduct(u);
    if (u.isZeroLength() || across.isZeroLength()) return std::nullopt;
    const AcGeVector3d x = across.normal();
    return Profile{{at + x * kRailRadius, at - x * kRailRadius}, {1.0, 1.0}, u.normal()};
}

// The sloped path's points: the vertices raised to their elevations, with
// one more point back over the first vertex when the list carries the
// elevation there; `closed` when the path closes with level ends.
AcGePoint3dArray RaisedPoints(const AcDbPolyline& path, const AcGeDoubleArray& levels, bool& closed)
{
    const unsigned n = path.numVerts();
    closed = path.isClosed() && qncommon::CompareDbl(levels.front(), levels.back()) == 0;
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
std::optional<AcGePoint3d> PointAbove(const AcGePoint3dArray& raised, const AcGePoint3d& plan)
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

// The distances along the path at which posts stand.
std::vector<double> Stations(double len, double spacing, double endGap, bool closed)
{
    std::vector<double> at;
    if (closed) {
        const double n = std::min(std::floor(len / spacing) + 1, double(kMostIntervals));
        for (int i = 1; i <= n; ++i) at.push_back(len * i / n);
        return at;
    }
    const double n = std::min(std::floor((len - 2 * endGap) / spacing), double(kMostIntervals));
    if (!(n > 0)) return {endGap, len - endGap};
    for (int i = 0; i <= n; ++i) at.push_back(endGap + (len - 2 * endGap) * i / n);
    return at;
}

}  // namespace modelviewhandrail

CModelViewHandrail::CModelViewHandrail() = default;

int CModelViewHandrail::DoGenModelView(AcDbObjectId, int, int)
{
    namespace hr = modelviewhandrail;
    CModelViewTiming timing("CModelViewHandrail");
    CComProp* bag = GetPropW();
    double bottom = hr::Real(bag, "dibg");
    const AcDbPolyline* path = viewbag::Polyline(bag, "POLY");
    if (!path || path->numVerts() < 2) return 0;
    const CPropVariant* levelsValue = viewbag::Find(bag, "DiBGARR");
    const AcGeDoubleArray levels = levelsValue ? levelsValue->GetAsDoubleArray() : AcGeDoubleArray();
    const double height = hr::Real(bag, "lggd");
    const double spacing = hr::Real(bag, "jj");
    if (qncommon::CompareDbl(spacing, 0) == 0) return 0;
    const double endGap = hr::Real(bag, "fswt");
    const CPropVariant* startDir = viewbag::Find(bag, "VECT");
    if (!startDir) return 0;

    bool level = levels.empty() ||
                 std::all_of(levels.begin(), levels.end(),
                             [&](double z) { return qncommon::CompareDbl(z, levels.front()) == 0; });
    for (unsigned i = 0; i < path->numVerts() && !level; ++i) {
        double bulge = 0;
        path->getBulgeAt(i, bulge);
        level = bulge != 0;
    }
    if (!levels.empty()) bottom = levels.front();
    if (!level && levels.size() < path->numVerts()) return 0;

    CEntityFactory* factory = CEntityFactory::Instance();
    const AcGeVector3d up(0, 0, height);
    AcDbEntity* rail = nullptr;
    AcGePoint3dArray raised;
    bool closed = path->isClosed();
    if (level) {
        AcGePoint3d start;
        path->getStartPoint(start);
        if (auto profile = hr::PlaceProfile(startDir->GetAsVector3d(), start + up)) {
            rail = factory->extrudeAlongPath(profile->points, profile->bulges, profile->normal, path);
            hr::Move(rail, AcGeVector3d(0, 0, bottom));
        }
    } else {
        raised = hr::RaisedPoints(*path, levels, closed);
        for (size_t i = 0; i + 1 < raised.size(); ++i) {
            const AcGeVector3d run = raised[i + 1] - raised[i];
            auto profile = hr::PlaceProfile(run, raised[i] + up);
            if (!profile) continue;
            hr::Unite(rail, factory->extrude(profile->points, profile->bulges, profile->points[0], profile->normal,
                                             run, 1.0, 0.0));
        }
    }

    AcDbEntity* posts = nullptr;
    if (AcDbEntity* post = factory->createCone(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, height), hr::kPostRadius,
                                               hr::kPostRadius)) {
        double len = 0;
        QnFun::geo::GetLenth(path, len);
        for (double at : hr::Stations(len, spacing, endGap, closed)) {
            AcGePoint3d plan;
            if (path->getPointAtDist(at, plan) != Acad::eOk) continue;
            std::optional<AcGePoint3d> base = AcGePoint3d(plan.x, plan.y, bottom);
            if (!level) base = hr::PointAbove(raised, plan);
            if (!base) continue;
            AcDbEntity* copy = factory->clone(post);
            hr::Move(copy, base->asVector());
            hr::Unite(posts, copy);
        }
        delete post;
    }
    if (posts) AddSolid(posts);
    if (rail) AddSolid(rail);
    return 1;
}
