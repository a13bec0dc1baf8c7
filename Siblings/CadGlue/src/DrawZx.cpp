/*
 * Draws a chain of separate lines through picked points, each starting where the one before ended,
 * and keeps their ids for getZxIdArr.
 */
#include "CadGlue/DrawZx.h"

#include "CadGlue/QnFun.h"
#include "Host/AcEdInput.h"

int CDrawZx::DoLxDraw()
{
    m_ids.clear();
    ads_point first;
    if (acedGetPoint(nullptr, "\n 请输入起点:", first) != RTNORM) return 0;
    m_startPt = AcGePoint3d(first[0], first[1], first[2]);
    AcGePoint3d last = m_startPt;
    for (;;) {
        ads_point from{last.x, last.y, last.z}, next;
        const int rc = acedGetPoint(from, "\n 请输入下一点<回车结束>:", next);
        // Enter ends the chain and keeps its lines; any other reply that is not a point erases
        // what this run drew.
        if (rc == RTNONE) break;
        if (rc != RTNORM) {
            QnFun::ent::Erase(m_ids);
            m_ids.clear();
            return 0;
        }
        const AcGePoint3d pt(next[0], next[1], next[2]);
        // A point on the last one draws nothing.
        if (pt.distanceTo(last) < QnFun::geo::CalTol()) continue;
        AcDbObjectId id;
        if (!QnFun::ent::CreateLine(last, pt, id)) {
            QnFun::ent::Erase(m_ids);
            m_ids.clear();
            return 0;
        }
        m_ids.push_back(id);
        last = pt;
    }
    // Enter straight after the start point leaves no line, which counts as nothing drawn.
    return m_ids.empty() ? 0 : 1;
}

int CDrawZx::getZxIdArr(AcDbObjectIdArray& ids) const
{
    ids = m_ids;
    return ids.empty() ? 0 : 1;
}
