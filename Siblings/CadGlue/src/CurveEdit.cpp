/*
 * Edits and measures lines, arcs and polylines of a drawing: end points, directions, offsets,
 * splitting, copying and selection. Much of it opens an object by id, reduces it to points plus a
 * bulge (positive when the segment turns counter-clockwise in plan), and computes on those.
 * MakeSegment turns such data back into a line or arc, and AppendLike adds it with the source's
 * properties. Points count as equal within QnFun::geo::CalTol(). Where a source is replaced, it is
 * erased after the new entities have been added.
 */
#include "CadGlue/CurveEdit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "CadGlue/GUtilDb.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "ClassLib/StrUtil.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbText.h"
#include "Host/AcEdSelectionSet.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The distance is taken in space, so two points that coincide in plan but differ in height are not
// near.
bool Near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < QnFun::geo::CalTol(); }

// The database of an object, the working one for a null id.
AcDbDatabase* DbOf(AcDbObjectId id)
{
    AcDbDatabase* db = id.database();
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

// A new entity with the source's layer and colour, appended beside it.
AcDbObjectId AppendLike(AcDbEntity* made, const AcDbEntity* source, AcDbDatabase* db)
{
    // Passing null through lets a caller hand over the result of MakeSegment unchecked and test
    // just the returned id.
    if (!made) return AcDbObjectId::kNull;
    if (source) made->setPropertiesFrom(source);
    return CGUtilDb::append(made, db);
}

// A new line or arc from a to b with the bulge (null for coincident ends).
AcDbCurve* MakeSegment(const AcGePoint3d& a, const AcGePoint3d& b, double bulge)
{
    if (Near(a, b)) return nullptr;
    // The radius grows without bound as the bulge nears 0, so there is no usable centre and the
    // segment becomes a line.
    if (std::fabs(bulge) < 1e-12) return new AcDbLine(a, b);
    AcGePoint3d centre;
    if (!QnFun::geo::GetOrigin(a, b, bulge, centre)) return nullptr;
    return QnFun::ent::CreateArc(centre, a, b, bulge > 0);
}

}  // namespace

namespace QnFun {

namespace oth {
// The tolerance is absolute, the same for large and small values, and a difference equal to it
// counts as unequal.
int IsQual(double a, double b) { return std::fabs(a - b) < geo::CalTol() ? 1 : 0; }

// A backquote makes the next character literal in a wildcard pattern, so A-1* becomes A`-1`* and
// matches just that name.
std::string WcLiteral(const std::string& name)
{
    std::string out;
    for (char c : name) {
        switch (c) {
        case '#': case '@': case '.': case '*': case '?': case '~': case '[': case ']': case '-': case ',':
        case '`':
            out += '`';
            break;
        default:
            break;
        }
        out += c;
    }
    return out;
}
}  // namespace oth

namespace geo {

AcGeVector3d C_Pt2Verctor(const AcGePoint3d& pt) { return AcGeVector3d(pt.x, pt.y, pt.z); }
AcGeVector2d C_Pt2Verctor(const AcGePoint2d& pt) { return AcGeVector2d(pt.x, pt.y); }

int GetArcBugle(const AcDbArc* arc, double& bulge)
{
    if (!arc) return 0;
    // The bulge is the tangent of a quarter of the included angle: a half circle gives tan(45
    // degrees) = 1, a quarter circle about 0.414.
    const double b = std::tan(arc->totalAngle() / 4.0);
    // The included angle is positive whichever way the normal points. A downward normal makes the
    // arc run clockwise in plan, which the negative sign records.
    bulge = arc->normal().z < 0 ? -b : b;
    return 1;
}

int GetArcBugle(AcDbObjectId id, double& bulge)
{
    AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
    return arc.openStatus() == Acad::eOk ? GetArcBugle(arc.object(), bulge) : 0;
}

// Each bulge belongs to the segment leaving its vertex, so the last value for a line or an arc is
// a filler 0. On failure both arrays end up empty, also when they held data before the call.
int GetCurPtAndBulge(AcDbObjectId id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    points.clear();
    bulges.clear();
    AcDbEntity* ent = nullptr;
    if (id.isNull() || acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent) return 0;
    int ok = 1;
    double b = 0.0;
    if (const auto* line = AcDbLine::cast(ent)) {
        points = {line->startPoint(), line->endPoint()};
        bulges = {0.0, 0.0};
    } else if (const auto* arc = AcDbArc::cast(ent); arc && GetArcBugle(arc, b)) {
        AcGePoint3d s, e;
        arc->getStartPoint(s);
        arc->getEndPoint(e);
        points = {s, e};
        bulges = {b, 0.0};
    } else if (const auto* pl = AcDbPolyline::cast(ent)) {
        ok = QnPoly::GetPlPtAndBugle(pl, points, bulges);
    } else {
        ok = 0;
    }
    ent->close();
    if (!ok) {
        points.clear();
        bulges.clear();
    }
    return ok;
}

int GetAngle(const AcGePoint3d& pt, AcDbObjectId id, double& angle)
{
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return 0;
    AcGePoint3d s, e;
    if (!GetEndPt(curve.object(), s, e)) return 0;
    // The start is tested first, so it wins when both ends lie within the tolerance of the point.
    const bool atStart = Near(pt, s);
    if (!atStart && !Near(pt, e)) return 0;
    AcGeVector2d dir;
    if (AcDbLine::cast(curve.object())) {
        // The direction leads from the touched end into the line: for (0,0) to (10,0) the start
        // gives angle 0 and the end gives pi.
        dir = atStart ? AcGeVector2d(e.x - s.x, e.y - s.y) : AcGeVector2d(s.x - e.x, s.y - e.y);
    } else if (const AcDbArc* arc = AcDbArc::cast(curve.object())) {
        // The tangent of the turning sense leaving the start, against it
        // leaving the end; an arc whose normal points down turns clockwise.
        const AcGePoint3d c = arc->center();
        const AcGeVector2d r(pt.x - c.x, pt.y - c.y);
        const bool ccw = arc->normal().z >= 0;
        const bool left = atStart == ccw;  // radius turned +90 degrees
        dir = left ? AcGeVector2d(-r.y, r.x) : AcGeVector2d(r.y, -r.x);
    } else {
        return 0;
    }
    // A line that runs straight up has no plan direction, and atan2 would answer a meaningless 0
    // for it.
    if (dir.length() < CalTol()) return 0;
    double a = std::atan2(dir.y, dir.x);
    if (a < 0) a += 2 * kPi;
    // Adding 2 pi to a tiny negative angle can round to 2 pi itself; this keeps the result in [0,
    // 2 pi).
    if (a >= 2 * kPi) a = 0;
    angle = a;
    return 1;
}

int GetLineAngle(AcDbObjectId id, int mode, double& angle)
{
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk) return 0;
    const AcGePoint3d s = line->startPoint(), e = line->endPoint();
    double a = std::atan2(e.y - s.y, e.x - s.x);
    if (a < 0) a += 2 * kPi;
    // Mode 0 takes the line as undirected and folds the angle by half a turn: 225 degrees becomes
    // 45, the same as with the ends swapped.
    if (mode == 0 && a >= kPi) a -= kPi;
    angle = a;
    return 1;
}

int CalTangentOfArc(AcDbObjectId id, const AcGePoint3d& pt, double& angle)
{
    AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
    if (arc.openStatus() != Acad::eOk) return 0;
    const AcGePoint3d c = arc->center();
    const double rx = pt.x - c.x, ry = pt.y - c.y;
    if (std::hypot(rx, ry) < CalTol()) return 0;
    const bool ccw = arc->normal().z >= 0;
    // The radius (rx, ry) turned by +90 degrees is (-ry, rx), turned by -90 degrees (ry, -rx).
    // East of the centre this gives 90 degrees for a counter-clockwise arc and 270 for a clockwise
    // one. The point need not lie on the arc, since just its direction from the centre counts.
    double a = ccw ? std::atan2(rx, -ry) : std::atan2(-rx, ry);
    if (a < 0) a += 2 * kPi;
    angle = a;
    return 1;
}

// One gap wider than the margin, in x or in y, is enough to separate the boxes; z plays no part.
// With a margin of 1, a box ending at x = 5 and one starting at x = 6 are not excluded, but one
// starting at 6.5 is.
int IsExclude(const AcDbExtents& a, const AcDbExtents& b, double margin)
{
    const AcGePoint3d amin = a.minPoint(), amax = a.maxPoint(), bmin = b.minPoint(), bmax = b.maxPoint();
    return amin.x > bmax.x + margin || bmin.x > amax.x + margin || amin.y > bmax.y + margin ||
                   bmin.y > amax.y + margin
               ? 1
               : 0;
}

}  // namespace geo

namespace ent {

int IsLine(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
    return e.openStatus() == Acad::eOk && AcDbLine::cast(e.object()) ? 1 : 0;
}

int IsArc(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
    return e.openStatus() == Acad::eOk && AcDbArc::cast(e.object()) ? 1 : 0;
}

// Compares the exact classes, so an object of a subclass does not match one of its base class. The
// class descriptor can still be used after the first object is closed.
int IsSameClass(AcDbObjectId a, AcDbObjectId b)
{
    AcDbObjectPointer<AcDbObject> x(a, AcDb::kForRead);
    if (x.openStatus() != Acad::eOk) return 0;
    const AcRxClass* cls = x->isA();
    x.close();
    AcDbObjectPointer<AcDbObject> y(b, AcDb::kForRead);
    return y.openStatus() == Acad::eOk && y->isA() == cls ? 1 : 0;
}

int GetPtOfCurve(const AcGePoint3d& pt, AcDbObjectId curve)
{
    AcGePoint3d s, e;
    if (!geo::GetEndPt(curve, s, e)) return QNE::ePtNone;
    // On a closed curve both ends match, and the start is reported.
    if (Near(pt, s)) return QNE::ePtStart;
    if (Near(pt, e)) return QNE::ePtEnd;
    return QNE::ePtNone;
}

int ModLine(AcDbObjectId id, const AcGePoint3d& oldEnd, const AcGePoint3d& newPt)
{
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForWrite);
    if (line.openStatus() != Acad::eOk) return 0;
    if (Near(oldEnd, line->startPoint())) return line->setStartPoint(newPt) == Acad::eOk ? 1 : 0;
    if (Near(oldEnd, line->endPoint())) return line->setEndPoint(newPt) == Acad::eOk ? 1 : 0;
    return 0;
}

// The arc keeps its centre and radius; just its start or end angle changes, to the direction of
// newPt seen from the centre. The moved end therefore lands on newPt itself only when newPt lies
// at the radius.
int ModArc(AcDbObjectId id, const AcGePoint3d& oldEnd, const AcGePoint3d& newPt)
{
    AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForWrite);
    if (arc.openStatus() != Acad::eOk) return 0;
    AcGePoint3d s, e;
    if (arc->getStartPoint(s) != Acad::eOk || arc->getEndPoint(e) != Acad::eOk) return 0;
    const AcGePoint3d c = arc->center();
    // A point at the centre has no direction, so there is no angle to set.
    if (std::hypot(newPt.x - c.x, newPt.y - c.y) < geo::CalTol()) return 0;
    // The angle in the arc's own plane: a downward normal mirrors x.
    double angle = std::atan2(newPt.y - c.y, newPt.x - c.x);
    if (arc->normal().z < 0) angle = kPi - angle;
    if (Near(oldEnd, s)) return arc->setStartAngle(angle) == Acad::eOk ? 1 : 0;
    if (Near(oldEnd, e)) return arc->setEndAngle(angle) == Acad::eOk ? 1 : 0;
    return 0;
}

int ModCurveEndPt(AcDbObjectId id, const AcGePoint3d& oldEnd, const AcGePoint3d& newPt)
{
    if (IsLine(id)) return ModLine(id, oldEnd, newPt);
    if (IsArc(id)) return ModArc(id, oldEnd, newPt);
    return 0;
}

int OffSetLine(const AcGePoint3d& start, const AcGePoint3d& end, double dist, int side, AcGePoint3d& outStart,
               AcGePoint3d& outEnd)
{
    const double dx = end.x - start.x, dy = end.y - start.y, len = std::hypot(dx, dy);
    if (len < geo::CalTol() || (side != QNE::eTrendLeft && side != QNE::eTrendRight)) return 0;
    // The left normal turns the direction a quarter counter-clockwise.
    const double sign = side == QNE::eTrendLeft ? 1.0 : -1.0;
    // For (0,0) to (10,0) with dist 2, the left side gives n = (0, 2) and the right side (0, -2).
    // The length check above also keeps this division away from zero.
    const AcGeVector3d n(-dy / len * dist * sign, dx / len * dist * sign, 0);
    outStart = start + n;
    outEnd = end + n;
    return 1;
}

int OffSetArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, double dist, int side,
              AcGePoint3d& outStart, AcGePoint3d& outEnd)
{
    if (side != QNE::eTrendLeft && side != QNE::eTrendRight) return 0;
    AcGePoint3d c;
    if (Near(start, end) || !geo::GetOrigin(start, end, bulge, c)) return 0;
    const double r = std::hypot(start.x - c.x, start.y - c.y);
    // A counter-clockwise arc has its centre on the left.
    const bool towardCentre = (side == QNE::eTrendLeft) == (bulge > 0);
    const double nr = towardCentre ? r - dist : r + dist;
    // An offset toward the centre that uses up the whole radius leaves no arc, so it is refused.
    if (nr < geo::CalTol()) return 0;
    auto move = [&](const AcGePoint3d& p) {
        // Both ends are scaled about the centre: radius 10 moved inward by 3 gives k = 0.7, and a
        // point 10 east of the centre goes to 7 east. The included angle stays the same.
        const double k = nr / r;
        return AcGePoint3d(c.x + (p.x - c.x) * k, c.y + (p.y - c.y) * k, p.z);
    };
    outStart = move(start);
    outEnd = move(end);
    return 1;
}

int OffSetCurve(AcDbObjectId id, double dist, int side, AcDbObjectId& newId)
{
    AcDbObjectPointer<AcDbEntity> src(id, AcDb::kForRead);
    if (src.openStatus() != Acad::eOk) return 0;
    AcGePoint3d s, e, os, oe;
    AcDbCurve* made = nullptr;
    if (auto* line = AcDbLine::cast(src.object())) {
        if (!OffSetLine(line->startPoint(), line->endPoint(), dist, side, os, oe)) return 0;
        made = new AcDbLine(os, oe);
    } else if (auto* arc = AcDbArc::cast(src.object())) {
        double b = 0;
        if (arc->getStartPoint(s) != Acad::eOk || arc->getEndPoint(e) != Acad::eOk || !geo::GetArcBugle(arc, b) ||
            !OffSetArc(s, e, b, dist, side, os, oe))
            return 0;
        // The offset arc spans the same angle as the source, so the source's bulge fits the new
        // ends.
        made = MakeSegment(os, oe, b);
    } else {
        return 0;
    }
    const AcDbObjectId made_id = AppendLike(made, src.object(), DbOf(id));
    // A null segment also ends up here as a null id, and newId is written only on success.
    if (made_id.isNull()) return 0;
    newId = made_id;
    return 1;
}

int OffSetCurve(AcDbObjectId id, double dist, const AcGePoint3d& towards, AcDbObjectIdArray& made)
{
    AcGePoint3d s, e;
    if (!geo::GetEndPt(id, s, e)) return 0;
    int side = 0;
    AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
    if (arc.openStatus() == Acad::eOk) {
        // Inside the circle is the left of a counter-clockwise arc.
        const bool inside = AcGePoint3d(towards.x, towards.y, 0).distanceTo(
                                AcGePoint3d(arc->center().x, arc->center().y, 0)) < arc->radius();
        const bool ccw = arc->normal().z >= 0;
        side = inside == ccw ? QNE::eTrendLeft : QNE::eTrendRight;
    } else {
        // The cross product is positive when the point lies left of the way from start to end: for
        // (0,0) to (10,0) and the point (3,2) it is 10 * 2 - 0 * 3 = 20. Near zero the point is in
        // line with the ends and names no side.
        const double cross = (e.x - s.x) * (towards.y - s.y) - (e.y - s.y) * (towards.x - s.x);
        if (std::fabs(cross) < geo::CalTol()) return 0;
        side = cross > 0 ? QNE::eTrendLeft : QNE::eTrendRight;
    }
    // Ends this read access before the other overload opens the same object by its id.
    arc.close();
    AcDbObjectId newId;
    if (!OffSetCurve(id, dist, side, newId)) return 0;
    made.push_back(newId);
    return 1;
}

namespace {
int CopyEntity(AcDbObjectId id, AcDbObjectId& newId, bool withXdata)
{
    AcDbObjectPointer<AcDbEntity> src(id, AcDb::kForRead);
    if (src.openStatus() != Acad::eOk) return 0;
    auto* copy = AcDbEntity::cast(src->clone());
    if (!copy) return 0;
    if (!withXdata) {
        for (const std::string& app : copy->xDataAppNames()) {
            // The clone brings the extended data along. An application name with no values after
            // it tells setXData to remove that application's data.
            resbuf* only = acutBuildList(1001, app.c_str(), 0);
            copy->setXData(only);
            acutRelRb(only);
        }
    }
    const AcDbObjectId made = CGUtilDb::append(copy, DbOf(id));
    if (made.isNull()) return 0;
    newId = made;
    return 1;
}
}  // namespace

namespace {
// Replaces a curve of the given class by its pieces, all or nothing: until the erase near the end
// the source is unchanged, and pieces receives ids only on success. Cutting points at distances 0,
// 4, 4 and 7 on a curve 10 long leave the cuts 4 and 7, hence pieces of length 4, 3 and 3.
int BreakCurveByPtArr(const AcGePoint3dArray& points, AcDbObjectId id, const AcRxClass* kind,
                      AcDbObjectIdArray& pieces)
{
    AcDbObjectPointer<AcDbCurve> src(id, AcDb::kForRead);
    if (src.openStatus() != Acad::eOk || !src->isKindOf(kind)) return 0;
    double total = 0;
    if (!geo::GetLenth(src.object(), total)) return 0;
    // Distances along the curve of the cutting points, ends and repeats left out.
    std::vector<double> at;
    for (const AcGePoint3d& p : points) {
        AcGePoint3d on;
        double d = 0;
        // A closest point exists also for a point far away, so the distance has to show that the
        // point really lies on the curve.
        if (src->getClosestPointTo(p, on) != Acad::eOk || on.distanceTo(p) >= geo::CalTol()) continue;
        if (src->getDistAtPoint(on, d) != Acad::eOk) continue;
        // A cut at an end would ask for a piece of no length.
        if (d < geo::CalTol() || d > total - geo::CalTol()) continue;
        if (std::any_of(at.begin(), at.end(), [&](double x) { return std::fabs(x - d) < geo::CalTol(); })) continue;
        at.push_back(d);
    }
    if (at.empty()) return 0;
    // getSplitCurves expects its parameters in order along the curve, while the points may come in
    // any order.
    std::sort(at.begin(), at.end());
    AcGeDoubleArray params;
    for (double d : at) {
        double t = 0;
        if (src->getParamAtDist(d, t) != Acad::eOk) return 0;
        params.push_back(t);
    }
    std::vector<AcDbCurve*> made;
    // Two cuts must give three pieces. After another outcome the pieces are not in a database yet,
    // so they are deleted here.
    if (src->getSplitCurves(params, made) != Acad::eOk || made.size() != params.size() + 1) {
        for (AcDbCurve* c : made) delete c;
        return 0;
    }
    resbuf* xdata = src->xData();
    AcDbDatabase* db = DbOf(id);
    AcDbObjectIdArray ids;
    for (AcDbCurve* c : made) {
        c->setPropertiesFrom(src.object());
        if (xdata) c->setXData(xdata);
        ids.push_back(CGUtilDb::append(c, db));
    }
    // The chain returned by xData belongs to the caller, so it is freed once, after the last piece
    // has used it.
    if (xdata) acutRelRb(xdata);
    if (std::find(ids.begin(), ids.end(), AcDbObjectId::kNull) != ids.end()) {
        Erase(ids);  // a piece that could not be added: the curve stays whole
        return 0;
    }
    // Erase works by id, so the read access held here has to end first.
    src.close();
    Erase(id);
    pieces.insert(pieces.end(), ids.begin(), ids.end());
    return 1;
}
}  // namespace

int BreakLineByPtArr(const AcGePoint3dArray& points, AcDbObjectId id, AcDbObjectIdArray& pieces)
{
    return BreakCurveByPtArr(points, id, AcDbLine::desc(), pieces);
}

int BreakArcByPtArr(const AcGePoint3dArray& points, AcDbObjectId id, AcDbObjectIdArray& pieces)
{
    return BreakCurveByPtArr(points, id, AcDbArc::desc(), pieces);
}

int Copy(AcDbObjectId id, AcDbObjectId& newId) { return CopyEntity(id, newId, true); }
int CopyGeo(AcDbObjectId id, AcDbObjectId& newId) { return CopyEntity(id, newId, false); }

int CreateText(const AcGePoint3d& position, const std::string& text, double height, double rotation,
               AcDbObjectId& id, AcDbDatabase* db)
{
    auto* t = new AcDbText(position, text.c_str(), AcDbObjectId::kNull, height, rotation);
    const AcDbObjectId made = CGUtilDb::append(t, db);
    // The caller's id is left as it was when the text could not be added.
    if (made.isNull()) return 0;
    id = made;
    return 1;
}

int ChangeCircleTo2Arc(AcDbObjectId circle, AcDbObjectIdArray& arcs)
{
    AcDbObjectPointer<AcDbCircle> c(circle, AcDb::kForWrite);
    if (c.openStatus() != Acad::eOk) return 0;
    AcDbDatabase* db = DbOf(circle);
    // The halves run from 0 to pi and from pi to 2 pi about the circle's own normal, so together
    // they cover it without overlap.
    const AcDbObjectId a = AppendLike(new AcDbArc(c->center(), c->normal(), c->radius(), 0.0, kPi), c.object(), db);
    const AcDbObjectId b =
        AppendLike(new AcDbArc(c->center(), c->normal(), c->radius(), kPi, 2 * kPi), c.object(), db);
    // If just one half could be added it is taken out again, and the circle stays.
    if (a.isNull() || b.isNull()) {
        Erase(a);
        Erase(b);
        return 0;
    }
    c->erase();
    arcs.push_back(a);
    arcs.push_back(b);
    return 1;
}

}  // namespace ent
}  // namespace QnFun

namespace QnFun::cad {

int UserSelect(const char* addPrompt, const char* removePrompt, const resbuf* filter, bool single,
               AcDbObjectIdArray& ids)
{
    const char* const prompts[2] = {addPrompt ? addPrompt : "", removePrompt ? removePrompt : ""};
    ads_name ss = {0, 0};
    // The :$ option makes acedSSGet show the two given prompts in place of its own, and :S limits
    // the user to a single selection.
    const int rc = acedSSGet(single ? ":$:S" : ":$", prompts, nullptr, filter, ss);
    if (rc == RTCAN) return ArxDbgSelSet::kCanceled;
    // A cancel is reported apart above; other failures, such as nothing being selected, count as
    // kNone and leave ids untouched.
    if (rc != RTNORM) return ArxDbgSelSet::kNone;
    ChangeSS2ID(ss, ids);
    // AutoCAD allows a limited number of open selection sets, so this one is freed as soon as its
    // ids are taken.
    acedSSFree(ss);
    return ArxDbgSelSet::kSelected;
}

}  // namespace QnFun::cad

namespace QnPoly {

int BreakPlToLineAndArc(AcDbObjectId plId, AcDbObjectIdArray& pieces, int eraseSource)
{
    AcDbObjectPointer<AcDbPolyline> pl(plId, AcDb::kForRead);
    if (pl.openStatus() != Acad::eOk) return 0;
    const unsigned n = pl->numVerts();
    // Four vertices make 4 segments when closed and 3 when open. The test on n keeps 0 - 1 from
    // wrapping round to a huge unsigned count.
    const unsigned segments = pl->isClosed() ? n : (n > 0 ? n - 1 : 0);
    AcDbDatabase* db = DbOf(plId);
    // Bulges turn counter-clockwise seen from the normal: seen from below
    // (normal -z) they turn the other way in plan.
    const double turn = pl->normal().z < 0 ? -1.0 : 1.0;
    int made = 0;
    for (unsigned i = 0; i < segments; ++i) {
        AcGePoint3d a, b;
        double bulge = 0;
        pl->getPointAt(i, a);
        // The modulo leads the closing segment back to the first vertex: with n = 4, i = 3 gives
        // vertex 0.
        pl->getPointAt((i + 1) % n, b);
        pl->getBulgeAt(i, bulge);
        bulge *= turn;
        const AcDbObjectId id = AppendLike(MakeSegment(a, b, bulge), pl.object(), db);
        // Coincident neighbouring vertices give no segment and are passed over.
        if (id.isNull()) continue;
        pieces.push_back(id);
        ++made;
    }
    // A polyline that yielded no piece is kept even when erasing was asked for.
    if (made && eraseSource) {
        pl.close();
        QnFun::ent::Erase(plId);
    }
    return made ? 1 : 0;
}

}  // namespace QnPoly

namespace QnLayer {

// Walks model space alone and appends to ids, so what the array already holds stays. A layer
// without objects gives 0, the same as a failure.
int GetObjectsOnLayer(const std::string& layer, AcDbObjectIdArray& ids, AcDbDatabase* db)
{
    if (!db) db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return 0;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (ms->newIterator(it) != Acad::eOk || !it) {
        ms->close();
        return 0;
    }
    int found = 0;
    for (it->start(); !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        // An entity that cannot be opened is passed over and does not end the search.
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        if (qnstr::EqualNoCase(e->layer(), layer)) {
            ids.push_back(e->objectId());
            ++found;
        }
        e->close();
    }
    delete it;
    ms->close();
    return found ? 1 : 0;
}

}  // namespace QnLayer

namespace QnCls::ent {
CEraseWhenQuit::~CEraseWhenQuit()
{
    // A null id means there is nothing to erase.
    if (!m_id.isNull()) QnFun::ent::Erase(m_id);
}
}  // namespace QnCls::ent

namespace QnCls::oth {
CGoTo* CGoTo::Instance()
{
    // Built at the first call and shared by the later ones; callers must not delete it.
    static CGoTo one;
    return &one;
}

int CGoTo::ShowMe(const AcDbObjectIdArray& ids) { return ids.empty() ? 0 : QnFun::ent::HighLight(ids); }
}  // namespace QnCls::oth

namespace QnFun::geo {

AcGePoint3d TransPt(const AcGePoint3d& pt, const AcGeVector3d& v) { return pt + v; }

int GetMidPtOfLine(AcDbObjectId id, AcGePoint3d& mid)
{
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    if (!line) return 0;
    const AcGePoint3d a = line->startPoint(), b = line->endPoint();
    mid = AcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    return 1;
}

int GetMidPtOfArc(AcDbObjectId id, AcGePoint3d& mid)
{
    AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
    if (!arc) return 0;
    double start = arc->startAngle(), end = arc->endAngle();
    // An arc from 350 to 10 degrees passes through 0: the end becomes 370 and the middle 360.
    // Without this step the middle would come out at 180, on the opposite side of the circle.
    if (end < start) end += 2 * kPi;
    const double a = (start + end) / 2;
    const AcGePoint3d c = arc->center();
    // The arc runs counter-clockwise about its normal; seen from below the
    // same angle lies mirrored in x.
    const double sx = arc->normal().z < 0 ? -1.0 : 1.0;
    mid = AcGePoint3d(c.x + sx * arc->radius() * std::cos(a), c.y + arc->radius() * std::sin(a), c.z);
    return 1;
}

int IsOnLine(const AcGePoint3d& pt, const AcGePoint3d& a, const AcGePoint3d& b, int infinite)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const double px = pt.x - a.x, py = pt.y - a.y;
    // Coincident ends define no direction, so the test shrinks to being at that point, also with
    // infinite set.
    if (len < CalTol()) return std::hypot(px, py) < CalTol() ? 1 : 0;
    // The cross product divided by the length is the plan distance of the point from the infinite
    // line.
    if (std::fabs(dx * py - dy * px) / len >= CalTol()) return 0;
    if (infinite) return 1;
    const double along = (px * dx + py * dy) / len;
    return along > -CalTol() && along < len + CalTol() ? 1 : 0;
}

int IsOnRay(const AcGePoint3d& pt, const AcGePoint3d& base, const AcGeVector3d& direction)
{
    const double len = std::hypot(direction.x, direction.y);
    const double px = pt.x - base.x, py = pt.y - base.y;
    // Tested before the direction, so the base point lies on the ray even when the direction has
    // no plan length.
    if (std::hypot(px, py) < CalTol()) return 1;
    if (len < 1e-12) return 0;
    if (std::fabs(direction.x * py - direction.y * px) / len >= CalTol()) return 0;
    // A negative projection means the point is behind the base; there is no upper limit as there
    // is in IsOnLine.
    return (px * direction.x + py * direction.y) / len > -CalTol() ? 1 : 0;
}

}  // namespace QnFun::geo

namespace QnFun::ent {

int CreateLineOrArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcDbObjectId& id,
                    AcDbDatabase* db)
{
    // Cleared first, so the caller holds a null id after a failure, whatever it held before.
    id = AcDbObjectId::kNull;
    AcDbCurve* seg = MakeSegment(start, end, bulge);
    if (!seg) return 0;
    id = CGUtilDb::append(seg, db ? db : acdbHostApplicationServices()->workingDatabase());
    return id.isNull() ? 0 : 1;
}

}  // namespace QnFun::ent
