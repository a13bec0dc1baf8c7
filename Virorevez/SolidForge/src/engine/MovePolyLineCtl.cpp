// Edge offsets of closed outlines and the edge records they work on.
#include "SolidForge/MovePolyLineCtl.h"

#include <cmath>
#include <numbers>

#include "AreaGeom/QNGeoOpr.h"
#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeCircArc3d.h"
#include "Host/AcGeLine3d.h"
#include "Host/AcGeLineSeg3d.h"
#include "Host/AcGeMatrix3d.h"
#include "ToolChest/QnCommon.h"

namespace sfmoveedges {

// Shared by lengths, bulges and distances alike, so an edge whose bulge is at most 0.0001 either
// way is built as a straight segment.
constexpr double kTol = 0.0001;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Meeting points farther than this from an edge belong to nearly parallel
// neighbours and are not corners.
constexpr double kFarLimit = 100000.0;
// Widening of arcs and lengthening of lines before they are intersected.
constexpr double kArcWiden = 0.0001;
constexpr double kLineLengthen = 1.0;

// A list shorter than the outline repeats its last value: {5, 3} on four edges gives 5, 3, 3, 3.
double At(const std::vector<double>& values, std::size_t i)
{
    if (values.empty()) return 0.0;
    return i < values.size() ? values[i] : values.back();
}

// The sweep of an arc brought into one turn, (0, 2pi].
double Sweep(const AcGeCircArc3d& arc)
{
    // fmod keeps the sign of the difference, so an arc from 350 to 10 degrees gives -340 and needs
    // one turn added to become 20. Equal angles come out as a full turn, not as zero.
    double s = std::fmod(arc.endAng() - arc.startAng(), kTwoPi);
    if (s <= 0.0) s += kTwoPi;
    return s;
}

// The x axis of the object coordinate system of a normal.
AcGeVector3d OcsXAxis(const AcGeVector3d& normal)
{
    AcGeVector3d x = AcGeVector3d::kXAxis;
    return x.transformBy(AcGeMatrix3d::planeToWorld(normal));
}

// bulges[i] belongs to the edge from points[i] to the next point, and the last edge runs back to
// points[0].
struct Outline {
    AcGePoint3dArray points;
    std::vector<double> bulges;
    AcGeVector3d normal;
};

Outline ReadOutline(const AcDbPolyline* polyline)
{
    Outline o;
    o.normal = polyline->normal();
    QnPoly::GetPlPtAndBugle(polyline, o.points, o.bulges);
    return o;
}

AcDbPolyline* Build(const AcGePoint3dArray& points, const std::vector<double>& bulges, const AcGeVector3d& normal)
{
    return CQn3DOpr::Instance()->CreatePolyline(points, bulges, normal, 1);
}

// Coordinates, bulges and distances that are numbers: anything else would
// only spread NaN through every corner.
bool Finite(const Outline& o, const std::vector<double>& distances)
{
    for (const AcGePoint3d& p : o.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    for (double b : o.bulges)
        if (!std::isfinite(b)) return false;
    for (double d : distances)
        if (!std::isfinite(d)) return false;
    return true;
}

// An empty list passes as well, so MoveEdges then rebuilds the outline where it is.
bool AllZero(const std::vector<double>& distances)
{
    for (double d : distances)
        if (std::fabs(d) > kTol) return false;
    return true;
}

// CQnGeCurve3D::Offset takes a positive distance to the left of travel about the normal, which is
// inward on a counter-clockwise outline. Flipping the sign there makes positive mean outward for
// both windings, as it does in MoveCircle.
std::vector<double> Signed(const AcDbPolyline* polyline, const std::vector<double>& distances)
{
    std::vector<double> out = distances;
    if (CQNGeoOpr::Instance()->IsConterClock(polyline))
        for (double& d : out) d = -d;
    return out;
}

}  // namespace sfmoveedges

// --- edge records ---

CQnGeCurve3D::CQnGeCurve3D(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, const AcGeVector3d& normal)
{
    // Coincident ends leave m_curve null, which the other methods and OffsetOutline take to mean
    // that there is no edge here.
    if (qncommon::Compare(start, end)) return;
    if (std::fabs(bulge) <= sfmoveedges::kTol) {
        m_curve = new AcGeLineSeg3d(start, end);
    } else {
        const AcGePoint3d m = start + (end - start) * 0.5;
        const double c = (start - m).length();
        // Half the chord times the bulge is the height of the arc above its chord. From (0,0) to
        // (2,0) with bulge 1 and normal +z, c is 1, h becomes -1 and q is (1,-1): a positive bulge
        // lies to the right of the chord.
        double h = std::fabs(c * bulge);
        if (bulge > 0) h = -h;
        const AcGeVector3d u = normal.crossProduct(end - start).normal();
        const AcGePoint3d q = m + u * h;
        if (bulge > 0) {
            m_curve = new AcGeCircArc3d(start, q, end);
        } else {
            // Swapping the ends keeps the arc counter-clockwise about the normal, which Sweep and
            // GetBulgeBetween rely on. m_backward remembers that the curve now starts where the
            // edge ends.
            m_curve = new AcGeCircArc3d(end, q, start);
            m_backward = 1;
        }
    }
    m_normal = normal;
    // Points from the edge's end back to its start, and Offset leaves it alone; OffsetOutline
    // hands it to AddCornerPoint as the direction of the nudge.
    m_chord = start - end;
}

// Each record owns its curve, so copies must be deep: the vectors of records copy and shift them
// while growing, inserting and destroying.
CQnGeCurve3D::CQnGeCurve3D(const CQnGeCurve3D& other)
    : m_backward(other.m_backward),
      m_curve(other.m_curve ? static_cast<AcGeCurve3d*>(other.m_curve->copy()) : nullptr),
      m_normal(other.m_normal),
      m_chord(other.m_chord)
{
}

CQnGeCurve3D& CQnGeCurve3D::operator=(const CQnGeCurve3D& other)
{
    // Without this check a self-assignment would delete the curve it is about to copy.
    if (this == &other) return *this;
    delete m_curve;
    m_curve = other.m_curve ? static_cast<AcGeCurve3d*>(other.m_curve->copy()) : nullptr;
    m_backward = other.m_backward;
    m_normal = other.m_normal;
    m_chord = other.m_chord;
    return *this;
}

CQnGeCurve3D::~CQnGeCurve3D() { delete m_curve; }

// This is the start of the stored curve, so for a backward arc it is the point where the edge
// ends. Without a curve the result is a default point.
AcGePoint3d CQnGeCurve3D::GetPointBegin() const
{
    AcGePoint3d p;
    if (m_curve) m_curve->hasStartPoint(p);
    return p;
}

AcGePoint3d CQnGeCurve3D::GetPointEnd() const
{
    AcGePoint3d p;
    if (m_curve) m_curve->hasEndPoint(p);
    return p;
}

// The result is positive for either direction of travel, since the sweep is; a half circle gives
// tan(45 degrees) = 1. Signed bulges come from GetBulgeBetween.
double CQnGeCurve3D::GetBulge() const
{
    if (!IsArc()) return 0.0;
    return std::tan(sfmoveedges::Sweep(*static_cast<const AcGeCircArc3d*>(m_curve)) / 4.0);
}

// The order of the points sets the sign: a quarter turn from p1 to p2 along the arc gives about
// 0.414, and the same points swapped give -0.414. A backward edge thus gets its negative bulge
// back when asked in outline order. A straight or vanished edge gives 0, and the return value is 1
// either way.
int CQnGeCurve3D::GetBulgeBetween(const AcGePoint3d& p1, const AcGePoint3d& p2, double& bulge) const
{
    bulge = 0.0;
    if (!IsArc()) return 1;
    const auto* arc = static_cast<const AcGeCircArc3d*>(m_curve);
    const AcGePoint3d c = arc->center();
    const AcGePoint3d a0 = arc->startPoint();
    const double s = sfmoveedges::Sweep(*arc);
    // Angles from the arc's start, counter-clockwise about the normal; those
    // past the middle of the gap count backwards from the start.
    const auto angle = [&](const AcGePoint3d& p) {
        if (qncommon::Compare(p, a0)) return 0.0;
        double a = (a0 - c).angleTo(p - c, arc->normal());
        // With a sweep of 90 degrees the limit is 180 + 45 = 225, so a corner at 350 counts as
        // -10, just before the start, and the arc grows a little instead of running almost a full
        // turn.
        if (a > std::numbers::pi + s / 2.0) a -= sfmoveedges::kTwoPi;
        return a;
    };
    bulge = std::tan((angle(p2) - angle(p1)) / 4.0);
    return 1;
}

void CQnGeCurve3D::Offset(double d)
{
    if (!m_curve) return;
    if (m_curve->type() == AcGe::kCircArc3d) {
        auto* arc = static_cast<AcGeCircArc3d*>(m_curve);
        // Stored arcs run counter-clockwise, so left of travel is towards the centre for a forward
        // arc and away from it for a backward one. With radius 5 and d = 2 they become 3 and 7,
        // matching the side to which straight edges shift.
        const double radius = m_backward ? arc->radius() + d : arc->radius() - d;
        if (radius > sfmoveedges::kTol) {
            arc->setRadius(radius);
        } else {
            // Moved past its centre the arc vanishes: its neighbours close
            // the outline without it.
            delete m_curve;
            m_curve = nullptr;
        }
    } else if (m_curve->type() == AcGe::kLineSeg3d) {
        auto* seg = static_cast<AcGeLineSeg3d*>(m_curve);
        const AcGeVector3d shift = m_normal.crossProduct(seg->endPoint() - seg->startPoint()).normal() * d;
        seg->set(seg->startPoint() + shift, seg->endPoint() + shift);
    } else if (m_curve->type() == AcGe::kLine3d) {
        auto* line = static_cast<AcGeLine3d*>(m_curve);
        const AcGeVector3d shift = m_normal.crossProduct(line->direction()).normal() * d;
        line->set(line->pointOnLine() + shift, line->direction());
    }
}

int CQnGeCurve3D::ToDbArc(const AcGeCurve3d* curve, AcDbArc* arc)
{
    if (!curve || !arc || curve->type() != AcGe::kCircArc3d) return 0;
    const auto* ge = static_cast<const AcGeCircArc3d*>(curve);
    const AcGeVector3d n = ge->normal();
    const AcGeVector3d x = sfmoveedges::OcsXAxis(n);
    // A host arc measures its angles from the x axis of its normal's object coordinate system, so
    // the points are turned into angles about that axis and not the world's.
    const double start = x.angleTo(ge->startPoint() - ge->center(), n);
    const double end = x.angleTo(ge->endPoint() - ge->center(), n);
    arc->setNormal(n);
    arc->setCenter(ge->center());
    arc->setRadius(ge->radius());
    arc->setStartAngle(start);
    arc->setEndAngle(end);
    return 1;
}

int CQnGeCurve3D::ToDbLine(const AcGeCurve3d* curve, AcDbLine* line)
{
    if (!curve || !line) return 0;
    if (curve->type() == AcGe::kLineSeg3d) {
        const auto* seg = static_cast<const AcGeLineSeg3d*>(curve);
        line->setStartPoint(seg->startPoint());
        line->setEndPoint(seg->endPoint());
        return 1;
    }
    if (curve->type() == AcGe::kLine3d) {
        const auto* ge = static_cast<const AcGeLine3d*>(curve);
        // An unbounded line has no ends to copy, so a stretch from its base point stands for it;
        // callers that need the whole line must intersect with extension.
        line->setStartPoint(ge->pointOnLine());
        line->setEndPoint(ge->pointOnLine() + ge->direction() * 100.0);
        return 1;
    }
    return 0;
}

void CQnGeCurve3D::ExtendDbLine(AcDbLine* line, double amount)
{
    const AcGeVector3d unit = (line->endPoint() - line->startPoint()).normal();
    const AcGePoint3d start = line->startPoint() - unit * amount;
    const AcGePoint3d end = line->endPoint() + unit * amount;
    line->setStartPoint(start);
    line->setEndPoint(end);
}

// The angle is in radians and applies to each end, so the arc gains twice that sweep.
void CQnGeCurve3D::ExtendDbArc(AcDbArc* arc, double angle)
{
    const double start = arc->startAngle() - angle;
    const double end = arc->endAngle() + angle;
    arc->setStartAngle(start);
    arc->setEndAngle(end);
}

namespace sfmoveedges {

// The curve as a host entity ready to be intersected; null for other kinds.
AcDbCurve* Intersectable(const AcGeCurve3d* curve, AcDbArc& arc, AcDbLine& line)
{
    // The result points at the caller's arc or line, so it lives only as long as they do and must
    // not be deleted.
    if (CQnGeCurve3D::ToDbArc(curve, &arc)) {
        CQnGeCurve3D::ExtendDbArc(&arc, kArcWiden);
        return &arc;
    }
    if (CQnGeCurve3D::ToDbLine(curve, &line)) {
        CQnGeCurve3D::ExtendDbLine(&line, kLineLengthen);
        return &line;
    }
    return nullptr;
}

}  // namespace sfmoveedges

void CQnGeCurve3D::IntersectWith(const CQnGeCurve3D& other, AcGePoint3dArray& points, AcDb::Intersect mode) const
{
    if (!m_curve || !other.m_curve) return;
    AcDbArc thisArc, otherArc;
    AcDbLine thisLine, otherLine;
    const AcDbCurve* mine = sfmoveedges::Intersectable(m_curve, thisArc, thisLine);
    const AcDbCurve* theirs = sfmoveedges::Intersectable(other.m_curve, otherArc, otherLine);
    if (!mine || !theirs) return;
    mine->intersectWith(theirs, mode, points);
    // Neighbours on one line may give no single crossing, so an end they share serves as the
    // meeting point. Points already in the caller's array would suppress this, so pass it in
    // empty.
    if (!points.empty()) return;
    const AcGePoint3d ob = other.GetPointBegin(), oe = other.GetPointEnd();
    for (const AcGePoint3d& p : {GetPointBegin(), GetPointEnd()})
        if (p.distanceTo(ob) <= sfmoveedges::kTol || p.distanceTo(oe) <= sfmoveedges::kTol) points.push_back(p);
}

// The caller owns the new entity. Null comes back for a vanished edge and for curves other than
// arcs and bounded segments.
AcDbEntity* CQnGeCurve3D::CreateDbCurve() const
{
    if (!m_curve) return nullptr;
    auto* arc = new AcDbArc();
    if (ToDbArc(m_curve, arc)) return arc;
    delete arc;
    if (m_curve->type() != AcGe::kLineSeg3d) return nullptr;
    auto* line = new AcDbLine();
    ToDbLine(m_curve, line);
    return line;
}

// Shared ends are appended in the other curve's coordinates, and 0 means that none was found or
// that a curve lacks an end.
int CQnGeCurve3D::GetCommonPoints(const CQnGeCurve3D& other, AcGePoint3dArray& points) const
{
    if (!m_curve || !other.m_curve) return 0;
    AcGePoint3d b, e, ob, oe;
    if (!m_curve->hasStartPoint(b) || !m_curve->hasEndPoint(e) || !other.m_curve->hasStartPoint(ob) ||
        !other.m_curve->hasEndPoint(oe))
        return 0;
    AcGePoint3dArray common;
    if (qncommon::Compare(ob, b) || qncommon::Compare(ob, e)) common.push_back(ob);
    if (qncommon::Compare(oe, e) || qncommon::Compare(oe, b)) common.push_back(oe);
    points.insert(points.end(), common.begin(), common.end());
    return common.empty() ? 0 : 1;
}

int CQnGeCurve3D::GetClosestPoint2d(const AcGePoint3d& /*point*/, AcGePoint3d& /*closest*/) const { return 0; }

int CQnGeCurve3D::GetParamOf(const AcGePoint3d& point, double& param) const
{
    if (!m_curve) return 0;
    AcGePoint3d p = point;
    // Snapping to the exact end keeps a point that merely compares equal to it from being refused
    // by isOn's own tolerance. On failure param is left untouched.
    if (qncommon::Compare(p, GetPointBegin())) p = GetPointBegin();
    else if (qncommon::Compare(p, GetPointEnd())) p = GetPointEnd();
    double t = 0.0;
    if (!m_curve->isOn(p, t)) return 0;
    param = t;
    return 1;
}

int CQnGeCurve3D::IsPointOn(const AcGePoint3d& point) const
{
    if (!m_curve) return 0;
    if (qncommon::Compare(point, GetPointBegin()) || qncommon::Compare(point, GetPointEnd())) return 1;
    return m_curve->isOn(point) ? 1 : 0;
}

int CQnGeCurve3D::IsArc() const { return m_curve && m_curve->type() == AcGe::kCircArc3d ? 1 : 0; }

AcGePoint3d CQnGeCurve3D::GetPointLCent() const
{
    if (!m_curve) return AcGePoint3d();
    // For an arc this is the point halfway along the curve, not the middle of its chord.
    if (IsArc()) return static_cast<const AcGeCircArc3d*>(m_curve)->midPoint();
    return GetPointBegin() + (GetPointEnd() - GetPointBegin()) * 0.5;
}

// --- the control ---

int CMovePolyLineCtl::MoveEdges(const AcDbPolyline* polyline, const std::vector<double>& distances, AcDbPolyline** out)
{
    if (!out) return 1;
    *out = nullptr;
    // The return value is 1 here too: callers can only tell failure by *out being null.
    if (!polyline || !sfmoveedges::Finite(sfmoveedges::ReadOutline(polyline), distances)) return 1;
    // Circles go first and with unsigned distances, because MoveCircle works outward from the
    // centre and does not depend on the winding.
    if (MoveCircle(polyline, distances, out)) return 1;
    if (sfmoveedges::AllZero(distances)) {
        const sfmoveedges::Outline o = sfmoveedges::ReadOutline(polyline);
        *out = sfmoveedges::Build(o.points, o.bulges, o.normal);
        return 1;
    }
    OffsetOutline(polyline, sfmoveedges::Signed(polyline, distances), out);
    return 1;
}

int CMovePolyLineCtl::MoveAllEdges(const AcDbPolyline* polyline, double distance, AcDbPolyline** out)
{
    std::vector<double> distances(polyline ? polyline->numVerts() : 0, distance);
    return MoveEdges(polyline, distances, out);
}

// Appends one record per vertex, including those whose curve is null, so the k-th new record is
// edge k. Neighbours are not trimmed to each other, so their ends may gap or cross.
int CMovePolyLineCtl::GetOffsetCurves(const AcDbPolyline* polyline, const std::vector<double>& distances,
                                      std::vector<CQnGeCurve3D>& curves)
{
    if (!polyline) return 1;
    const std::vector<double> d = sfmoveedges::Signed(polyline, distances);
    const sfmoveedges::Outline o = sfmoveedges::ReadOutline(polyline);
    const std::size_t first = curves.size(), n = o.points.size();
    for (std::size_t i = 0; i < n; ++i) curves.emplace_back(o.points[i], o.points[(i + 1) % n], o.bulges[i], o.normal);
    // Only the records appended here move, each by its own edge's distance:
    // records the caller already had stay where they are.
    for (std::size_t k = 0; k < n; ++k) curves[first + k].Offset(sfmoveedges::At(d, k));
    return 1;
}

int CMovePolyLineCtl::MoveCircle(const AcDbPolyline* polyline, const std::vector<double>& distances, AcDbPolyline** out)
{
    if (!polyline || !out || polyline->numVerts() != 2 || distances.empty()) return 0;
    sfmoveedges::Outline o = sfmoveedges::ReadOutline(polyline);
    // Two vertices joined by two half circles, each with a bulge of size 1, are how a full circle
    // is drawn. Anything else returns 0 and goes through the general path.
    if (std::fabs(std::fabs(o.bulges[0]) - 1.0) > sfmoveedges::kTol ||
        std::fabs(std::fabs(o.bulges[1]) - 1.0) > sfmoveedges::kTol)
        return 0;
    const double d = sfmoveedges::At(distances, 0);
    if (std::fabs(d - sfmoveedges::At(distances, 1)) > sfmoveedges::kTol) return 0;
    // Both points move apart along the diameter, so the centre stays and the bulges still hold:
    // (5,0) and (-5,0) with d = 2 become (7,0) and (-7,0).
    const AcGeVector3d v = (o.points[0] - o.points[1]).normal();
    o.points[0] += v * d;
    o.points[1] -= v * d;
    *out = sfmoveedges::Build(o.points, o.bulges, o.normal);
    return 1;
}

// A corner that falls on the previous one is nudged by 0.0001 instead of dropped, because
// OffsetOutline needs exactly one corner per record.
int CMovePolyLineCtl::AddCornerPoint(AcGePoint3dArray& points, const AcGeVector3d& direction, const AcGePoint3d& point)
{
    AcGePoint3d p = point;
    if (!points.empty() && points.back().distanceTo(p) < sfmoveedges::kTol) p += direction.normal() * sfmoveedges::kTol;
    points.push_back(p);
    return 1;
}

int CMovePolyLineCtl::RemoveFarPoints(const AcGePoint3d& reference, AcGePoint3dArray& points)
{
    // Runs from the back so that an erase does not shift points still to be checked.
    for (std::size_t i = points.size(); i-- > 0;)
        if (points[i].distanceTo(reference) > sfmoveedges::kFarLimit)
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    return 1;
}

// Moves each edge on its own, then finds where neighbours meet and rebuilds the outline from those
// corners. The distances must already be signed for the winding. On a return of 0 *out is null.
int CMovePolyLineCtl::OffsetOutline(const AcDbPolyline* polyline, const std::vector<double>& distances,
                                    AcDbPolyline** out)
{
    if (!polyline || !out) return 0;
    *out = nullptr;
    const sfmoveedges::Outline o = sfmoveedges::ReadOutline(polyline);
    const std::size_t n = o.points.size();
    // One record per edge that has length, with the vertex it ends at: that
    // vertex picks the corner when the moved edges meet twice.
    std::vector<CQnGeCurve3D> records;
    AcGePoint3dArray ends;
    for (std::size_t i = 0; i < n; ++i) {
        CQnGeCurve3D record(o.points[i], o.points[(i + 1) % n], o.bulges[i], o.normal);
        record.Offset(sfmoveedges::At(distances, i));
        if (!record.m_curve) continue;  // a zero-length edge or a vanished arc
        records.push_back(record);
        // Kept in step with records, since skipped edges make a record's index differ from its
        // edge number. The vertex is the original, unmoved one.
        ends.push_back(o.points[(i + 1) % n]);
    }
    if (records.size() < 2) return 0;

    AcGePoint3dArray corners;
    int restarts = 0;
    // Each restart flattens an arc or inserts a link between two straight
    // edges; the cap only guards against input that would never settle.
    const int maxRestarts = 4 * static_cast<int>(records.size()) + 8;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::size_t m = records.size();
        CQnGeCurve3D& cur = records[i];
        CQnGeCurve3D& next = records[(i + 1) % m];
        AcGePoint3dArray p;
        // Extending both lets edges that moved apart still meet; a line can then cross an arc's
        // full circle twice, hence the two-point case.
        cur.IntersectWith(next, p, AcDb::kExtendBoth);
        RemoveFarPoints(cur.GetPointBegin(), p);
        if (p.size() == 1) {
            AddCornerPoint(corners, cur.m_chord, p[0]);
            continue;
        }
        if (p.size() == 2) {
            const AcGePoint3d& vertex = ends[i];
            AddCornerPoint(corners, cur.m_chord, p[1].distanceTo(vertex) < p[0].distanceTo(vertex) ? p[1] : p[0]);
            continue;
        }
        // Both bulges are read before flattening, so an arc straightened in this round is not
        // linked until the next pass has tried to intersect it.
        const double bc = cur.GetBulge(), bn = next.GetBulge();
        bool changed = false;
        // The first three rounds halve the bulge, say 0.4 to 0.2, which may be enough for the
        // neighbours to meet; from the fourth on the arc becomes its chord.
        const auto flatten = [&](CQnGeCurve3D& record) {
            double between = 0.0;
            record.GetBulgeBetween(record.GetPointBegin(), record.GetPointEnd(), between);
            const double bulge = restarts > 2 ? 0.0 : between / 2.0;
            record = CQnGeCurve3D(record.GetPointBegin(), record.GetPointEnd(), bulge, record.m_normal);
            changed = true;
        };
        // Replacing `cur` may not move `next` (they are distinct slots), but
        // an insertion invalidates both references, so it comes last.
        if (std::fabs(bc) > sfmoveedges::kTol) flatten(cur);
        if (std::fabs(bn) > sfmoveedges::kTol) flatten(next);
        if (std::fabs(bc) < sfmoveedges::kTol && std::fabs(bn) < sfmoveedges::kTol) {
            const AcGePoint3d curEnd = cur.GetPointEnd(), nextBegin = next.GetPointBegin();
            // Parallel neighbours moved by different distances end up side by side. If one ends at
            // (10,1) and the next begins at (10,2), a link between those points gives each a
            // crossing in the next pass.
            if (!qncommon::Compare(curEnd, nextBegin)) {
                CQnGeCurve3D link(curEnd, nextBegin, 0.0, o.normal);
                const AcGePoint3d end = ends[i];
                records.insert(records.begin() + static_cast<std::ptrdiff_t>(i + 1), link);
                // The link ends at the same original vertex as the edge before it, and both lists
                // must grow together.
                ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(i + 1), end);
                changed = true;
            } else {
                AddCornerPoint(corners, cur.m_chord, nextBegin);
            }
        }
        if (changed) {
            if (++restarts > maxRestarts) return 0;
            // Corners found so far may rest on a record that has just changed, so all are worked
            // out again.
            corners.clear();
            // The loop's increment wraps this largest value round to 0.
            i = static_cast<std::size_t>(-1);
        }
    }
    // The assembly below indexes corners and records together, so a pass that left some record
    // without a corner cannot be used.
    if (corners.size() != records.size()) return 0;

    // Corner k closes record k; the outline starts at the corner that opens
    // record 0.
    const std::size_t m = corners.size();
    // With four records the points become corners 3, 0, 1, 2, so record k runs from points[k] to
    // points[k + 1].
    AcGePoint3dArray points{corners[m - 1]};
    // Corner 0 was never compared with the last corner while they were collected, so the nudge is
    // applied to this pair here.
    AddCornerPoint(points, records[0].m_chord, corners[0]);
    for (std::size_t k = 1; k + 1 < m; ++k) points.push_back(corners[k]);
    std::vector<double> bulges(m, 0.0);
    // The corners may have trimmed or lengthened an arc, so its old bulge no longer fits and is
    // measured again between the new ends.
    for (std::size_t k = 0; k < m; ++k) records[k].GetBulgeBetween(points[k], points[(k + 1) % m], bulges[k]);
    *out = sfmoveedges::Build(points, bulges, o.normal);
    return *out ? 1 : 0;
}
