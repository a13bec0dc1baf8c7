// Point queries on curves and segments, the cut of a line or arc by other
// curves, and the draw-order change of entities.
#include <algorithm>
#include <cmath>
#include <vector>

#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbLine.h"
#include "Host/DrawOrder.h"

namespace QnFun {

namespace geo {

int GetClosePt(const AcDbCurve* curve, const AcGePoint3d& pt, AcGePoint3d& closest, bool extend)
{
    AcGePoint3d on;
    if (!curve || curve->getClosestPointTo(pt, on, extend) != Acad::eOk) return 0;
    closest = on;
    return 1;
}

int GetClosePt(AcDbObjectId id, const AcGePoint3d& pt, AcGePoint3d& closest, bool extend)
{
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return 0;
    return GetClosePt(curve.object(), pt, closest, extend);
}

int GetMinDisPt(const AcGePoint3dArray& points, const AcGePoint3d& pt, AcGePoint3d& nearest)
{
    if (points.empty()) return 0;
    const AcGePoint3d* best = &points.front();
    for (const AcGePoint3d& p : points)
        if (p.distanceTo(pt) < best->distanceTo(pt)) best = &p;
    nearest = *best;
    return 1;
}

int GetDirectOfPlSeg(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, const AcGePoint3d& pt,
                     AcGeVector2d& direction)
{
    AcGeVector2d dir(end.x - start.x, end.y - start.y);
    if (std::fabs(bulge) > 1e-12) {
        AcGePoint3d c;
        if (!GetOrigin(start, end, bulge, c)) return 0;
        const AcGeVector2d r(pt.x - c.x, pt.y - c.y);
        dir = bulge > 0 ? AcGeVector2d(-r.y, r.x) : AcGeVector2d(r.y, -r.x);
    }
    if (!(dir.length() >= CalTol())) return 0;
    direction = dir.normal();
    return 1;
}

}  // namespace geo

namespace ent {

int BreakLineOrArcByOther(AcDbObjectId id, const AcDbObjectIdArray& others, AcDbObjectIdArray& pieces)
{
    const bool line = IsLine(id), arc = !line && IsArc(id);
    if (!line && !arc) return 0;
    AcGePoint3dArray pts;
    for (const AcDbObjectId& other : others) {
        if (other == id) continue;
        geo::GetIntersectPts(id, other, pts, AcDb::kOnBothOperands);
        // A curve lying along this one meets it in no crossing: its ends
        // that lie on this one cut it too (points off it are passed over).
        AcGePoint3d s, e;
        if (geo::GetEndPt(other, s, e)) pts.insert(pts.end(), {s, e});
    }
    if (pts.empty()) return 0;
    return line ? BreakLineByPtArr(pts, id, pieces) : BreakArcByPtArr(pts, id, pieces);
}

}  // namespace ent
}  // namespace QnFun

namespace QnCls::ent {

int CChangeEntDrawOrder::moveToBottom(const AcDbObjectIdArray& ids)
{
    // The entities of each drawing, in the order given, drawings in order of
    // first appearance.
    std::vector<std::pair<AcDbDatabase*, AcDbObjectIdArray>> byDb;
    bool all = true;
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
        if (ent.openStatus() != Acad::eOk || !ent->database()) {
            all = false;
            continue;
        }
        AcDbDatabase* db = ent->database();
        auto it = std::find_if(byDb.begin(), byDb.end(), [&](const auto& e) { return e.first == db; });
        if (it == byDb.end()) it = byDb.insert(byDb.end(), {db, {}});
        it->second.push_back(id);
    }
    for (const auto& [db, moved] : byDb)
        if (qndb::MoveToBottom(db, moved) != Acad::eOk) all = false;
    return all ? 1 : 0;
}

}  // namespace QnCls::ent
