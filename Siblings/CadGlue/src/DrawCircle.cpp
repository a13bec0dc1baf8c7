/*
 * Draws a circle from a picked centre and radius as two half arcs and keeps their ids for
 * GetIdArr; the list stays empty when input or drawing fails.
 */
#include "CadGlue/DrawCircle.h"

#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AcEdInput.h"

int CDrawCircle::DoDrawCircle()
{
    m_ids.clear();
    ads_point centre;
    if (acedGetPoint(nullptr, "\n 请输入圆心:", centre) != RTNORM) return 0;
    ads_real radius = 0;
    if (acedGetDist(centre, "\n 请输入半径:", &radius) != RTNORM) return 0;
    if (radius <= QnFun::geo::CalTol()) return 0;
    const AcGePoint3d east(centre[0] + radius, centre[1], centre[2]), west(centre[0] - radius, centre[1], centre[2]);
    // Two counter-clockwise halves: east to west over the top, back under.
    AcDbObjectId upper, lower;
    // A bulge is the tangent of a quarter of the swept angle, so 1.0 gives exactly 180 degrees.
    if (!QnFun::ent::CreateLineOrArc(east, west, 1.0, upper)) return 0;
    if (!QnFun::ent::CreateLineOrArc(west, east, 1.0, lower)) {
        QnFun::ent::Erase(upper);
        return 0;
    }
    m_ids = {upper, lower};
    return 1;
}

int CDrawCircle::GetIdArr(AcDbObjectIdArray& ids) const
{
    ids = m_ids;
    return ids.empty() ? 0 : 1;
}
