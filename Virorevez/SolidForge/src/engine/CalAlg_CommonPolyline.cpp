// Polyline and point operations of the common engine: outline area and
// length, extreme and farthest points, vertex lookup, one-sided bands,
// curve offsets, outlines moved onto a section line, arc bulges and the
// scaling of a drawing entity.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "ClassLib/StructuredException.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcEdSelectionSet.h"
#include "Host/AcGeCircArc3d.h"
#include "Host/AcGeLine3d.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "Host/AdsDef.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

namespace sfpolyline {

// Coordinates closer than this are the same point.
constexpr double kSamePoint = 0.03;
// Bulges below this count as straight.
constexpr double kArcBulge = 0.03;
// Distances below this offset a curve to itself.
constexpr double kNoOffset = 0.003;

}  // namespace sfpolyline

int CCalAlg_Common::GetPolylineAreaAndLength(const std::vector<AcGePoint3d>& points,
                                             const std::vector<double>& bulges, double& area, double& length,
                                             const AcGeVector3d& normal, int closed)
{
    std::unique_ptr<AcDbPolyline> outline(CQn3DOpr::Instance()->CreatePolyline(points, bulges, normal, closed));
    if (!outline) return 0;
    double value = 0.0;
    if (closed == 1 && outline->getArea(value) == Acad::eOk) area = value;
    if (!QnFun::geo::GetLenth(outline.get(), value)) return 0;
    length = value;
    return 1;
}

int CCalAlg_Common::GetPolylineLength(const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges,
                                      double& area, double& length, const AcGeVector3d& normal, int closed)
{
    return GetPolylineAreaAndLength(points, bulges, area, length, normal, closed);
}

int CCalAlg_Common::GetExtremePointsAlong(const std::vector<AcGePoint3d>& points, AcGeVector3d& direction,
                                          AcGePoint3d& first, AcGePoint3d& last)
{
    if (points.size() < 2 || direction.isZeroLength()) return 0;
    first = last = points.front();
    direction.normalize();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const AcGePoint3d& p = points[i];
        // Only a point straight behind the first (ahead of the last) along
        // the direction moves that end.
        if (!p.isEqualTo(first)) {
            const AcGeVector3d u = (p - first).normal();
            if (std::fabs(u.x + direction.x) < sfpolyline::kSamePoint &&
                std::fabs(u.y + direction.y) < sfpolyline::kSamePoint)
                first = p;
        }
        if (!p.isEqualTo(last)) {
            const AcGeVector3d v = (p - last).normal();
            if (std::fabs(v.x - direction.x) < sfpolyline::kSamePoint &&
                std::fabs(v.y - direction.y) < sfpolyline::kSamePoint)
                last = p;
        }
    }
    return 1;
}

int CCalAlg_Common::IsSamePoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return IsSamePoint(a.asVector(), b.asVector());
}

int CCalAlg_Common::IsSamePoint(const AcGeVector3d& a, const AcGeVector3d& b)
{
    return std::fabs(a.x - b.x) < sfpolyline::kSamePoint && std::fabs(a.y - b.y) < sfpolyline::kSamePoint &&
                   std::fabs(a.z - b.z) < sfpolyline::kSamePoint
               ? 1
               : 0;
}

int CCalAlg_Common::GetFarthestPointPair(const std::vector<AcGePoint3d>& points, int& first, int& second)
{
    double best = 0.0;
    int bi = -1, bj = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const double d = points[i].distanceTo(points[j]);
            if (d > best) {
                best = d;
                bi = static_cast<int>(i);
                bj = static_cast<int>(j);
            }
        }
    }
    if (bi < 0) return 0;
    first = bi;
    second = bj;
    return 1;
}

int CCalAlg_Common::FindVertexIndex(const AcDbPolyline* polyline, const AcGePoint3d& point)
{
    if (!polyline) return -1;
    std::vector<AcGePoint3d> vertices;
    std::vector<double> bulges;
    QnPoly::GetPlPtAndBugle(polyline, vertices, bulges);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (qncommon::IsSamePt(vertices[i], point, 0.1)) return static_cast<int>(i);
    }
    return -1;
}

int CCalAlg_Common::SegmentToSideBand(std::vector<AcGePoint3d>& points, std::vector<double>& bulges,
                                      const AcGeVector3d& axis, double width)
{
    if (points.size() != 2 || bulges.empty()) return 0;
    const AcGePoint3d p1 = points[0], p2 = points[1];
    const double b = bulges[0];
    const AcGeVector3d along = p1 - p2;
    const AcGeVector3d left = along.crossProduct(axis);
    if (left.isZeroLength()) return 0;

    if (-1e-8 < b && b < 1e-7) {
        const AcGeVector3d o = left.normal() * width;
        points = {p1, p2, p2 + o, p1 + o};
        bulges.assign(4, 0.0);
        return 1;
    }
    // The arc's middle lies a sagitta from the chord's midpoint, on the side
    // the bulge turns away from; the circle through the ends and it gives
    // the centre. The turn follows the bulge's sign, so that small positive
    // bulges find the same circle as the arc drawn.
    const AcGePoint3d mid = p1 + (p2 - p1) / 2.0;
    const double sagitta = std::fabs(b) * p1.distanceTo(mid);
    AcGeVector3d across = along;
    across.rotateBy(b > 0.0 ? std::numbers::pi / 2.0 : 3.0 * std::numbers::pi / 2.0, axis);
    const AcGeCircArc3d circle(p1, mid + across.normal() * sagitta, p2);
    const double inner = circle.radius() - width;
    if (!(inner > 0.0)) return 0;
    const AcGePoint3d c = circle.center();
    const AcGePoint3d q1 = c + (p1 - c).normal() * inner, q2 = c + (p2 - c).normal() * inner;
    points = {p1, p2, q2, q1};
    // The inner arc runs back over the same angle: the opposite bulge.
    bulges = {b, 0.0, -b, 0.0};
    return 1;
}

int CCalAlg_Common::OffsetCurve(const AcDbCurve* curve, double distance, std::vector<AcDbCurve*>& result)
{
    if (!curve) return 0;
    try {
        if (std::fabs(distance) < sfpolyline::kNoOffset) {
            AcDbCurve* copy = AcDbCurve::cast(curve->clone());
            if (!copy) return 0;
            result.push_back(copy);
            return 1;
        }
        std::vector<AcDbCurve*> offsets;
        if (curve->getOffsetCurves(distance, offsets) != Acad::eOk) {
            for (AcDbCurve* c : offsets) delete c;
            return 0;
        }
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            if (!offsets[i]) {
                QnFun::oth::QnAcutPrintf("\n %s,<file:%s>,<Line:%d>", "强制转换失败!", "CalAlg_Common", 1731);
                // What the host made after the empty entry is nobody's.
                for (std::size_t k = i + 1; k < offsets.size(); ++k) delete offsets[k];
                return 0;
            }
            result.push_back(offsets[i]);
        }
        return 1;
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        acutPrintf("\n FILE:QnBasePubFun 28/12/2007 13:26");
        return 0;
    }
}

int CCalAlg_Common::ProjectOutlineToSectionLine(const AcDbPolyline* outline, const AcDbPolyline* section,
                                                std::vector<AcGePoint3d>& result)
{
    if (!outline || !section) return 0;
    result.clear();
    std::vector<AcGePoint3d> sectionPoints, outlinePoints;
    std::vector<double> sectionBulges, outlineBulges;
    QnPoly::GetPlPtAndBugle(section, sectionPoints, sectionBulges);
    if (sectionPoints.size() < 2) return 0;
    QnPoly::GetPlPtAndBugle(outline, outlinePoints, outlineBulges);
    const AcGePoint3d s0 = sectionPoints[0], s1 = sectionPoints[1];
    const AcGeVector3d d = s0 - s1;
    const AcGeVector3d up(0, 0, 1);
    const AcGeVector3d n = up.crossProduct(d);
    // A vertical or empty first segment spans no vertical plane.
    if (n.isZeroLength()) return 0;
    const AcGeVector3d unit = n.normal();

    // Onto the vertical plane of the section's first segment. The far
    // points of arcs go there too, so that every point of the result lies in
    // that plane (the probes below move along its normal anyway).
    auto onPlane = [&](const AcGePoint3d& p) { return p - unit * (p - s0).dotProduct(unit); };
    const std::size_t count = outlinePoints.size();
    for (std::size_t i = 0; i < count; ++i) {
        const AcGePoint3d& p = outlinePoints[i];
        result.push_back(onPlane(p));
        const double bulge = outlineBulges[i];
        if (std::fabs(bulge) < sfpolyline::kArcBulge) continue;
        const CGeBorder arc(p, outlinePoints[(i + 1) % count], bulge);
        AcGePoint3d c = arc.GetPointCent();
        c.z = 0.0;
        const AcGeCircArc3d circle(c, up, arc.GetRadius());
        int found = 0;
        AcGePoint3d x1, x2;
        circle.intersectWith(AcGeLine3d(c, d), found, x1, x2);
        if (found == 1) result.push_back(onPlane(x1));
        if (found == 2) result.push_back(onPlane(x2));
    }
    if (section->hasBulges() && std::fabs(sectionBulges[0]) < sfpolyline::kArcBulge) return 1;

    // Onto the section line itself: a probe across the plane from each point.
    std::vector<std::unique_ptr<AcDbPolyline>> probes;
    for (const AcGePoint3d& p : result) {
        probes.emplace_back(CQn3DOpr::Instance()->CreatePolyline({p, p + unit}, {0.0}, up, 0));
        if (!probes.back()) return 0;
    }
    AcGePoint3d reference;
    for (const auto& probe : probes) {
        AcGePoint3dArray hits;
        probe->intersectWith(section, AcDb::kExtendThis, hits);
        if (!hits.empty()) reference = hits.front();
    }
    for (std::size_t j = 0; j < probes.size(); ++j) {
        AcGePoint3dArray hits;
        probes[j]->intersectWith(section, AcDb::kExtendBoth, hits);
        if (hits.size() == 1) {
            result[j] = hits[0];
        } else if (hits.size() == 2) {
            result[j] = reference.distanceTo(hits[0]) < reference.distanceTo(hits[1]) ? hits[0] : hits[1];
        }
    }
    return 1;
}

double CCalAlg_Common::GetArcBulge(const AcDbEntity* entity)
{
    const AcDbArc* arc = AcDbArc::cast(entity);
    if (!arc) return 0.0;
    double sweep = arc->endAngle() - arc->startAngle();
    if (CompareWithPrecision(sweep, 0.0, 6) == -1) sweep += 2.0 * std::numbers::pi;
    const double bulge = std::tan(sweep / 4.0);
    return arc->normal().isEqualTo(AcGeVector3d(0, 0, -1)) ? -bulge : bulge;
}

int CCalAlg_Common::ScaleEntity(const AcDbObjectId& id, const AcGePoint3d& base, double factor)
{
    ads_name ss = {0, 0};
    if (QnFun::cad::ChangeID2SS(id, ss) != RTNORM) return 0;
    const AcGeMatrix3d m = AcGeMatrix3d::scaling(factor, base);
    ads_matrix raw;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) raw[i][j] = m.entry[i][j];
    }
    const int status = acedXformSS(ss, raw);
    acedSSFree(ss);
    if (status != RTNORM) {
        acutPrintf("\nFailed in transformation of selection set：缩放失败 ");
        return 0;
    }
    return 1;
}
