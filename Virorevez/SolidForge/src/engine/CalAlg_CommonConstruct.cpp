// Solids, and outlines of solids, that several component kinds share: bodies
// and skins between curves, the outlines of a shape's simple body, band
// sweeps, solids between two outlines and slabs under sloped planes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/GeBorder.h"
#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/PropVariant.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbPolyline.h"
#include "PanelCore/UIFunction.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"

namespace sfconstruct {

// Curves shorter than this give no body.
constexpr double kMinCurveLength = 2.0;
// Consecutive outline vertices closer than this are one vertex.
constexpr double kMinVertexGap = 0.3;

// The point of the curve at the distance (held within the curve) with its
// height set.
bool PointAt(const AcDbCurve* curve, double dist, double length, double z, AcGePoint3d& pt)
{
    if (curve->getPointAtDist(std::fmin(std::fmax(dist, 0.0), length), pt) != Acad::eOk) return false;
    pt.z = z;
    return true;
}

// The multiplier and height texts of a body, read as numbers.
int TextAsInt(const std::string& text) { return CPropVariant(text).GetAsInteger(); }
double TextAsDouble(const std::string& text) { return CPropVariant(text).GetAsDouble(); }

// Whether the plan segments p0-p1 and q0-q1 meet.
bool PlanSegmentsMeet(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& q0, const AcGePoint3d& q1)
{
    const CGeBorder p(AcGePoint3d(p0.x, p0.y, 0), AcGePoint3d(p1.x, p1.y, 0));
    const CGeBorder q(AcGePoint3d(q0.x, q0.y, 0), AcGePoint3d(q1.x, q1.y, 0));
    if (p.IsNull() || q.IsNull()) return false;
    int count = 0;
    AcGePoint3dArray hits;
    return p.IntersectWith(q, count, hits) != 0 && count > 0;
}

// The wedge that slopes from A's border down (or up) to B's border, as the
// part of their plan quad's prism on the inner side of the plane through
// both borders; null when that side is parallel to the direction or nothing
// is built.
AcDbEntity* SideWedge(const CGeBorder& a, const CGeBorder& b, double zA, double zB, const AcGeVector3d& direction)
{
    const AcGePoint3d a0 = a.GetPointBegin(), a1 = a.GetPointEnd();
    const AcGePoint3d b0 = b.GetPointBegin(), b1 = b.GetPointEnd();

    AcGeVector3d n = (b0 - a1).crossProduct(b1 - a1);
    if (n.length() == 0.0 || direction.length() == 0.0) return nullptr;
    n.normalize();
    const double angle = n.angleTo(direction);
    if (std::fabs(angle - M_PI / 2) < 0.0001) return nullptr;
    if (angle < M_PI / 2) n = -n;

    AcGePoint3dArray quad = PlanSegmentsMeet(a0, b0, a1, b1) ? AcGePoint3dArray{a0, a1, b0, b1}
                                                              : AcGePoint3dArray{a0, a1, b1, b0};
    for (AcGePoint3d& p : quad) p.z = zA;
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* wedge = factory->extrude(quad, AcGeDoubleArray(4, 0.0), quad.front(), -AcGeVector3d::kZAxis,
                                         AcGeVector3d(0, 0, zB - zA), 1.0, 0.0);
    if (!wedge) return nullptr;
    AcDbEntity* rest = nullptr;
    factory->getSlice(b0, n, wedge, 0, rest);
    return wedge;
}

}  // namespace sfconstruct

AcDbEntity* CCalAlg_Common::CreateSkinBetweenCurves(AcDbCurve*& curveA, AcDbCurve*& curveB, double startA,
                                                    double endA, double startB, double endB, double thickness,
                                                    int bodyFlag, double steps)
{
    using namespace sfconstruct;
    if (!curveA || !curveB) return nullptr;
    double lenA = 0.0, lenB = 0.0;
    if (!QnFun::geo::GetLenth(curveA, lenA) || !QnFun::geo::GetLenth(curveB, lenB)) return nullptr;
    if (!(lenA >= kMinCurveLength) || !(lenB >= kMinCurveLength)) return nullptr;
    if (!(steps >= 1.0) || !std::isfinite(steps) || !std::isfinite(startA + endA + startB + endB + thickness))
        return nullptr;

    const double stepA = (endA - startA) / steps;
    const double stepB = (endB - startB) / steps;
    const AcGeVector3d down(0, 0, -thickness);
    std::vector<AcGePoint3dArray> sections;
    for (int i = 0; i < steps + 1; ++i) {
        AcGePoint3d a, b;
        if (!PointAt(curveA, lenA / steps * i, lenA, startA + i * stepA, a) ||
            !PointAt(curveB, lenB / steps * i, lenB, startB + i * stepB, b))
            return nullptr;
        AcGePoint3dArray section{a, b};
        if (bodyFlag == 0) {
            section.push_back(b + down);
            section.push_back(a + down);
        }
        sections.push_back(section);
    }
    return CEntityFactory::Instance()->create_by_faces_to_skin(sections, bodyFlag);
}

int CCalAlg_Common::GetSimEntityInfo_TopBottomPolyline(const CQNVectorEntityInfo* info, int index,
                                                       AcDbPolyline*& top, AcDbPolyline*& bottom)
{
    using namespace sfconstruct;
    if (!info || index < 0) return 0;
    const auto& bodies = info->GetVectorDrawInfo();
    if (static_cast<std::size_t>(index) >= bodies.size()) return 0;
    const CQNVectorEntityInfo_SimEnt* body = bodies[static_cast<std::size_t>(index)];

    AcGePoint3dArray topPts, bottomPts;
    AcGeDoubleArray topBulges, bottomBulges;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    if (const auto* frustum = qnclass::DynamicDowncast<CQNVectorEntityInfo_TAI>(body)) {
        // Both sections lie in planes of one normal: the start's serves both.
        const int n = TextAsInt(body->GetDTBL());
        CreateEntityPubFun::GetSectionInfo(frustum->GetEndBianArr(), n, topPts, topBulges, normal);
        CreateEntityPubFun::GetSectionInfo(frustum->GetStartBianArr(), n, bottomPts, bottomBulges, normal);
    } else if (const auto* box = qnclass::DynamicDowncast<CQNVectorEntityInfo_CFT>(body)) {
        // A point that cannot be read leaves both outlines unmade rather than
        // one drawn through the origin.
        AcGePoint3d p1, p2, p3;
        if (CreateEntityPubFun::GetPoint3d_PtInfo(box->GetPt1(), p1) &&
            CreateEntityPubFun::GetPoint3d_PtInfo(box->GetPt2(), p2) &&
            CreateEntityPubFun::GetPoint3d_PtInfo(box->GetPt3(), p3)) {
            bottomPts = {p1, p2, p3, p1 + (p3 - p2)};
            const AcGeVector3d height(0, 0, TextAsDouble(body->GetGD()));
            for (const AcGePoint3d& p : bottomPts) topPts.push_back(p + height);
            topBulges.assign(4, 0.0);
            bottomBulges.assign(4, 0.0);
        }
    } else {
        UIFunction::QNMessageBox("CCalAlg_Common::GetSimEntityInfo_TopBottomPolyline::出现未知的数据", "", 0);
        return 0;
    }

    const CQn3DOpr* maker = CQn3DOpr::Instance();
    top = maker->CreatePolyline(topPts, topBulges, normal, 1);
    bottom = maker->CreatePolyline(bottomPts, bottomBulges, normal, 1);
    if (top && bottom) return 1;
    // Half a body is no body: neither outline is handed out.
    delete top;
    delete bottom;
    top = nullptr;
    bottom = nullptr;
    return 0;
}

AcDbEntity* CCalAlg_Common::SweepBandSectionAlongPath(AcGePoint3d first, AcGePoint3d second, double width,
                                                      AcGeVector3d normal, AcDbPolyline* path,
                                                      CreateEntityPubFun::CEntityinfo& info)
{
    const AcGeVector3d across = (first - second).crossProduct(normal);
    if (across.length() == 0.0 || !std::isfinite(width) || width == 0.0) return nullptr;
    const AcGeVector3d N = across.normal() * width;
    AcGePoint3dArray section{first, second, second + N, first + N};
    AcGeDoubleArray bulges(4, 0.0);
    return CCreate3DEntity::CreateEntity_JM_Path(section, bulges, normal, path, info);
}

AcDbEntity* CCalAlg_Common::CreateSolidBetweenPolylines(AcDbPolyline* outlineA, AcDbPolyline* outlineB,
                                                        AcGeVector3d direction)
{
    using namespace sfconstruct;
    if (!outlineA || !outlineB || outlineA->numVerts() == 0 || outlineB->numVerts() == 0) return nullptr;
    AcGePoint3d firstA, firstB;
    outlineA->getPointAt(0, firstA);
    outlineB->getPointAt(0, firstB);
    const double zA = firstA.z, zB = firstB.z;

    std::vector<CGeBorder*> bordersA, bordersB;
    MatchParallelBorders(outlineA, outlineB, bordersA, bordersB);
    auto freeBorders = [&] {
        for (CGeBorder* b : bordersA) delete b;
        for (CGeBorder* b : bordersB) delete b;
    };

    AcGePoint3dArray profile;
    AcGeDoubleArray bulges;
    if (AcDbPolyline* outline = GetOutlineOfAreas(outlineB)) {
        QnPoly::GetPlPtAndBugle(outline, profile, bulges);
        delete outline;
    }
    for (AcGePoint3d& p : profile) p.z = zB;
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* solid = profile.empty() ? nullptr
                                        : factory->extrude(profile, bulges, profile.front(), AcGeVector3d::kZAxis,
                                                           AcGeVector3d(0, 0, zA - zB), 1.0, 0.0);
    if (!solid) {
        freeBorders();
        return nullptr;
    }

    const std::size_t pairs = std::min(bordersA.size(), bordersB.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        AcDbEntity* wedge = SideWedge(*bordersA[i], *bordersB[i], zA, zB, direction);
        if (!wedge) continue;
        factory->booleanOper(CEntityFactory::kUnion, solid, wedge, 0, CEntityFactory::kDefaultTol);
        delete wedge;  // null once the union consumed it
    }
    freeBorders();
    return solid;
}

AcDbEntity* CCalAlg_Common::ExtrudeAndSlice(AcDbPolyline* outline, AcGePoint3d& top, AcGePoint3d base,
                                            AcGePoint3d& planePoint, AcGeVector3d normal, double thickness)
{
    using namespace sfconstruct;
    if (!outline || normal.length() == 0.0 || !std::isfinite(thickness)) return nullptr;
    // A normal given downward names the same plane: the slab lies on its
    // upper side either way.
    const AcGeVector3d unit = normal.z < 0 ? -normal.normal() : normal.normal();
    // The slab's thickness measured plumb; a plumb plane has none.
    const double cosine = std::cos(unit.angleTo(AcGeVector3d::kZAxis));
    if (std::fabs(cosine) < 1e-9) return nullptr;
    top.z += thickness / cosine;

    AcGePoint3dArray points, kept;
    AcGeDoubleArray bulges, keptBulges;
    QnPoly::GetPlPtAndBugle(outline, points, bulges);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const AcGePoint3d p(points[i].x, points[i].y, base.z);
        if (!kept.empty() && p.distanceTo(kept.back()) < kMinVertexGap) continue;
        kept.push_back(p);
        keptBulges.push_back(bulges[i]);
    }
    if (kept.empty()) return nullptr;

    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* solid = factory->extrude(kept, keptBulges, kept.front(), AcGeVector3d::kZAxis,
                                         AcGeVector3d(0, 0, top.z - kept.front().z), 1.0, 0.0);
    if (!solid) return nullptr;
    AcDbEntity* rest = nullptr;
    factory->getSlice(planePoint, unit, solid, 0, rest);
    planePoint += unit * thickness;
    if (solid) factory->getSlice(planePoint, -unit, solid, 0, rest);
    return solid;
}
