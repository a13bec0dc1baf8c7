/*
 * Combines entity extents into one box, tests an entity against a box, and stores a point list
 * with its bulges.
 */
#include "CadGlue/LineGeoInfo.h"

#include "CadGlue/QnFun.h"

namespace QnFun::geo {

// Entities without extents are passed over; if none has any, box is left untouched and the result
// is 0.
int GetExtenOfEntArr(const AcDbObjectIdArray& ids, AcDbExtents& box)
{
    int found = 0;
    for (const AcDbObjectId& id : ids) {
        AcDbExtents ext;
        if (!GetExtentOfEnt(id, ext)) continue;
        if (!found)
            box = ext;
        else
            box.addExt(ext);
        found = 1;
    }
    return found;
}

// Compares x and y only, so height plays no part.
int IsInRect(AcDbObjectId id, const AcDbExtents& box)
{
    AcDbExtents ext;
    if (!GetExtentOfEnt(id, ext)) return 0;
    const double tol = CalTol();
    const AcGePoint3d &lo = box.minPoint(), &hi = box.maxPoint();
    return ext.minPoint().x >= lo.x - tol && ext.minPoint().y >= lo.y - tol && ext.maxPoint().x <= hi.x + tol &&
                   ext.maxPoint().y <= hi.y + tol
               ? 1
               : 0;
}

}  // namespace QnFun::geo

namespace QnCls::geo {

int CLineGeoInfo::SetPtAndBulgeArr(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges)
{
    if (points.empty()) return 0;
    m_points = points;
    // Each point gets exactly one bulge: missing ones stay 0, a straight segment, and surplus ones
    // are dropped.
    m_bulges.assign(points.size(), 0.0);
    for (std::size_t i = 0; i < points.size() && i < bulges.size(); ++i) m_bulges[i] = bulges[i];
    return 1;
}

}  // namespace QnCls::geo
