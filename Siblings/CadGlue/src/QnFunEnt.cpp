// QnFun::ent: validity, erasing, moving, visibility and point lists.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "AreaGeom/GeBorder.h"
#include "CadGlue/GUtilDb.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbLine.h"
#include "Host/AcRxObject.h"

namespace QnFun::ent {

namespace {

// Runs f on every id even after one fails, so a bad id does not stop the rest; the result only
// tells whether all succeeded. An empty list gives 1.
template <class F>
int ForEachOk(const AcDbObjectIdArray& ids, F&& f)
{
    int ok = 1;
    for (const AcDbObjectId& id : ids)
        if (!f(id)) ok = 0;
    return ok;
}

int Highlight(AcDbObjectId id, bool on)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (!ent) return 0;
    return (on ? ent->highlight() : ent->unhighlight()) == Acad::eOk ? 1 : 0;
}

}  // namespace

int IsObjectValid(AcDbObjectId id) { return id.isValid() && !id.isErased() ? 1 : 0; }

// Appends to what valid already holds and returns the number added by this call, not the size of
// valid.
int GetObjectValid(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid)
{
    int n = 0;
    for (const AcDbObjectId& id : ids)
        if (IsObjectValid(id)) {
            valid.push_back(id);
            ++n;
        }
    return n;
}

// Filters the array in place, keeping the order, and returns how many ids are left, not how many
// went.
int GetObjectValid(AcDbObjectIdArray& ids)
{
    ids.erase(std::remove_if(ids.begin(), ids.end(), [](AcDbObjectId id) { return !IsObjectValid(id); }),
              ids.end());
    return static_cast<int>(ids.size());
}

int IsKindOf(AcDbObjectId id, const AcRxClass* cls)
{
    if (!cls) return 0;
    // The class is read from the id, so the object need not be opened.
    AcRxClass* own = id.objectClass();
    return own && own->isDerivedFrom(cls) ? 1 : 0;
}

// With erase false this brings an erased object back. An object already in the wanted state is a
// success and is not opened at all.
int Erase(AcDbObjectId id, bool erase)
{
    if (!id.isValid()) return 0;
    if (id.isErased() == erase) return 1;
    AcDbObject* obj = nullptr;
    // The last argument allows an erased object to be opened; without it, undoing an erase would
    // fail here.
    if (acdbOpenObject(obj, id, AcDb::kForWrite, true) != Acad::eOk) return 0;
    const Acad::ErrorStatus es = obj->erase(erase);
    obj->close();
    return es == Acad::eOk ? 1 : 0;
}

int Erase(const AcDbObjectIdArray& ids, bool erase)
{
    return ForEachOk(ids, [&](AcDbObjectId id) { return Erase(id, erase); });
}

int HighLight(AcDbObjectId id) { return Highlight(id, true); }
int HighLight(const AcDbObjectIdArray& ids) { return ForEachOk(ids, [](AcDbObjectId id) { return HighLight(id); }); }
int UnHighLight(AcDbObjectId id) { return Highlight(id, false); }
int UnHighLight(const AcDbObjectIdArray& ids)
{
    return ForEachOk(ids, [](AcDbObjectId id) { return UnHighLight(id); });
}

// The Move functions return RTNORM or RTERROR, unlike the 1 or 0 of their neighbours, so results
// must not be tested as plain truth values.
int Move(AcDbObjectId id, const AcGeVector3d& offset)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    if (!ent) return RTERROR;
    return ent->transformBy(AcGeMatrix3d::translation(offset)) == Acad::eOk ? RTNORM : RTERROR;
}

int Move(const AcDbObjectIdArray& ids, const AcGeVector3d& offset)
{
    // The comparison turns the status of each move into the true or false that ForEachOk expects.
    // Entities that were moved stay moved when another one fails.
    return ForEachOk(ids, [&](AcDbObjectId id) { return Move(id, offset) == RTNORM; }) ? RTNORM : RTERROR;
}

int Move(AcDbObjectId id, const AcGePoint3d& from, const AcGePoint3d& to) { return Move(id, to - from); }
int Move(const AcDbObjectIdArray& ids, const AcGePoint3d& from, const AcGePoint3d& to)
{
    return Move(ids, to - from);
}

int CreateLine(const AcGePoint3d& start, const AcGePoint3d& end, AcDbObjectId& id, AcDbDatabase* db)
{
    AcDbObjectId made = CGUtilDb::append(new AcDbLine(start, end), db);
    // id is written only on success, so a failed call leaves the caller's value alone.
    if (made.isNull()) return 0;
    id = made;
    return 1;
}

// Works in plan: the z of start and end is ignored. The radius comes from start alone, and end
// gives only an angle. With centre (0,0), start (2,0), end (0,5) and ccw, the arc has radius 2 and
// stops at (0,2). The new arc is in no database, so the caller owns it.
AcDbArc* CreateArc(const AcGePoint3d& centre, const AcGePoint3d& start, const AcGePoint3d& end, bool ccw)
{
    const AcGeVector3d toStart(start.x - centre.x, start.y - centre.y, 0);
    const AcGeVector3d toEnd(end.x - centre.x, end.y - centre.y, 0);
    const double radius = toStart.length();
    // The finite tests are needed besides the tolerance tests, because a NaN length compares false
    // with <= and would get through.
    if (!std::isfinite(radius) || !std::isfinite(toEnd.length()) || radius <= AcGeContext::gTol.equalPoint() ||
        toEnd.length() <= AcGeContext::gTol.equalPoint())
        return nullptr;
    const double a = std::atan2(toStart.y, toStart.x), b = std::atan2(toEnd.y, toEnd.x);
    // The host's arcs run counter-clockwise: a clockwise arc is the one from
    // the end to the start.
    return ccw ? new AcDbArc(centre, radius, a, b) : new AcDbArc(centre, radius, b, a);
}

int SetEntVisible(AcDbObjectId id, int visible)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    if (!ent) return 0;
    return ent->setVisibility(visible ? AcDb::kVisible : AcDb::kInvisible) == Acad::eOk ? 1 : 0;
}

int ChangeEntColor(AcDbObjectId id, unsigned short colorIndex)
{
    // Checked before the cast to 16 signed bits, where a value such as 65535 would turn into -1.
    if (colorIndex > 256) return 0;
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    if (!ent) return 0;
    return ent->setColorIndex(static_cast<std::int16_t>(colorIndex)) == Acad::eOk ? 1 : 0;
}

namespace {
// A point within `tol` of a kept one goes (strictly closer with `strict`).
template <class P>
int DropNear(std::vector<P>& points, double tol, bool strict = false)
{
    // Each point is compared only with points already kept, so the first of a cluster stays and
    // the order is preserved. With tol 1 and points at x = 0, 0.8 and 1.6, 0.8 goes but 1.6 stays,
    // being 1.6 away from 0. The work grows with the square of the number of points.
    std::vector<P> kept;
    kept.reserve(points.size());
    for (const P& p : points) {
        const bool near = std::any_of(kept.begin(), kept.end(), [&](const P& k) {
            const double d = k.distanceTo(p);
            // The two tests differ at the limit: with tol 0, exact duplicates go in the loose form
            // and stay in the strict one.
            return strict ? d < tol : d <= tol;
        });
        if (!near) kept.push_back(p);
    }
    const int removed = static_cast<int>(points.size() - kept.size());
    points.swap(kept);
    return removed;
}
}  // namespace

int MoveSamePoints(AcGePoint3dArray& points, double tol) { return DropNear(points, tol); }
int MoveSamePoints(AcGePoint2dArray& points, double tol) { return DropNear(points, tol); }

}  // namespace QnFun::ent

namespace QnFun::oth {

// Uses the strict test, so points exactly tol apart both stay, whereas MoveSamePoints would drop
// the later one.
int RemovePtSamePt(AcGePoint3dArray& points, double tol) { return ent::DropNear(points, tol, true); }

int RemovePt(AcGePoint3dArray& points, const AcGePoint3d& pt, double tol)
{
    const std::size_t before = points.size();
    points.erase(std::remove_if(points.begin(), points.end(), [&](const AcGePoint3d& p) { return p.distanceTo(pt) < tol; }),
                 points.end());
    return static_cast<int>(before - points.size());
}

}  // namespace QnFun::oth

namespace QnFun::ent {

int SortPoints(AcGePoint3dArray& points, const AcGeVector3d& direction)
{
    // Written as a negated comparison so that a NaN length is refused along with a zero one.
    if (!(direction.length() > 0.0)) return 0;
    // The direction need not be a unit vector, since a positive scale does not change the order.
    // Points level with each other keep their given order.
    std::stable_sort(points.begin(), points.end(), [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        return a.asVector().dotProduct(direction) < b.asVector().dotProduct(direction);
    });
    return 1;
}

int SortPoints(AcGePoint3dArray& points, const CGeBorder& border)
{
    if (border.IsNull()) return 0;
    // The distance along the border is worked out once per point here, not again in each
    // comparison of the sort.
    std::vector<std::pair<double, AcGePoint3d>> keyed;
    keyed.reserve(points.size());
    for (const AcGePoint3d& p : points) {
        double dist = 0.0;
        border.GetDistAtPoint(p, dist);
        keyed.emplace_back(dist, p);
    }
    // Compares the distances only; points at equal distance keep their given order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) points[i] = keyed[i].second;
    return 1;
}

}  // namespace QnFun::ent
