// Components lying in a region of the plan: a box pass on the outlines'
// extents, then an exact outline test on the pairs it keeps.
#include <cstdint>
#include <vector>

#include "AreaGeom/BoundIntersect.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/SLPubFun.h"
#include "ShapeKinds/QnAcDbPLEntBase.h"
#include "ShapeKinds/QnDbEntBase.h"

namespace SLPubFun {

namespace {

// The key of the query outline among the candidates' regions.
constexpr std::int64_t kQueryRegionKey = -1;

// The plan box of an outline (z dropped); 0 when it has no extents.
int OutlineBox(const AcDbPolyline& outline, double box[4])
{
    AcDbExtents extents;
    if (outline.getGeomExtents(extents) != Acad::eOk) return 0;
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    box[0] = lo.x;
    box[1] = lo.y;
    box[2] = hi.x;
    box[3] = hi.y;
    return 1;
}

}  // namespace

int GetBound(const AcDbObjectId& id, AcDbPolyline& bound)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (!ent) return 0;
    AcDbEntity* e = ent.object();
    // The first class that matches gives the outline.
    if (auto* p = QnAcDbPLEntBase::cast(e)) return p->GetBound(bound);
    if (auto* p = CQnDbEntBase::cast(e)) return p->GetOutline(bound);
    if (auto* p = CQnDbLiang::cast(e)) return p->GetOutline(bound);
    if (auto* p = CQnDbTrimable::cast(e)) return p->GetBoundRect(bound);
    if (auto* p = CQnDbBan::cast(e)) return p->GetOutline(bound);
    if (auto* p = CQnDbMTJC::cast(e)) return p->GetOutline(bound);
    return 0;
}

int GetObjInPerhaps(const AcDbPolyline& poly, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& out)
{
    out.clear();
    CRegionIntersect index;
    double box[4];
    for (const AcDbObjectId& c : candidates) {
        AcDbPolyline outline;
        if (GetBound(c, outline) && OutlineBox(outline, box)) index.AddRegion(c.asOldId(), box);
    }
    if (!OutlineBox(poly, box)) return 0;
    index.AddRegion(kQueryRegionKey, box);
    std::vector<std::int64_t> keys;
    index.GetIntersects(kQueryRegionKey, keys);
    for (std::int64_t key : keys) {
        AcDbObjectId id;
        id.setFromOldId(key);
        if (QnFun::ent::IsObjectValid(id)) out.push_back(id);
    }
    return out.empty() ? 0 : 1;
}

int GetObjInPerhaps(AcDbObjectId region, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& out)
{
    AcDbPolyline outline;
    if (!GetBound(region, outline)) return 0;
    AcDbObjectIdArray found;
    GetObjInPerhaps(outline, candidates, found);
    out.insert(out.end(), found.begin(), found.end());
    return out.empty() ? 0 : 1;
}

int GetObjIn(const AcDbPolyline& poly, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& out)
{
    AcDbObjectIdArray near;
    GetObjInPerhaps(poly, candidates, near);
    for (const AcDbObjectId& id : near) {
        AcDbPolyline outline;
        if (GetBound(id, outline) && IsObjIntersectWith(poly, outline)) out.push_back(id);
    }
    return out.empty() ? 0 : 1;
}

int GetObjIn(AcDbObjectId region, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& out)
{
    AcDbPolyline outline;
    if (!GetBound(region, outline)) return 0;
    return GetObjIn(outline, candidates, out);
}

}  // namespace SLPubFun
