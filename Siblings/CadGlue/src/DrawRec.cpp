/*
 * Draws an axis-aligned rectangle from two picked corners as four separate lines, all or none, and
 * keeps their ids for GetIdArr.
 */
#include "CadGlue/DrawRec.h"

#include <cmath>

#include "CadGlue/QnFun.h"
#include "Host/AcEdInput.h"

int CDrawRec::DoDrawRec()
{
    m_ids.clear();
    ads_point first, second;
    if (acedGetPoint(nullptr, "\n 请输入矩形第一角点:", first) != RTNORM) return 0;
    if (acedGetCorner(first, "\n 请输入矩形另一角点:", second) != RTNORM) return 0;
    const double tol = QnFun::geo::CalTol();
    // Corners level in x or y would give sides of no length.
    if (std::fabs(second[0] - first[0]) < tol || std::fabs(second[1] - first[1]) < tol) return 0;
    const double z = first[2];
    const AcGePoint3d corners[4] = {AcGePoint3d(first[0], first[1], z), AcGePoint3d(second[0], first[1], z),
                                    AcGePoint3d(second[0], second[1], z), AcGePoint3d(first[0], second[1], z)};
    for (int i = 0; i < 4; ++i) {
        AcDbObjectId id;
        // The modulo closes the outline: i = 3 draws from corner 3 back to corner 0. A failed side
        // takes the earlier ones out again.
        if (!QnFun::ent::CreateLine(corners[i], corners[(i + 1) % 4], id)) {
            QnFun::ent::Erase(m_ids);
            m_ids.clear();
            return 0;
        }
        m_ids.push_back(id);
    }
    return 1;
}

int CDrawRec::GetIdArr(AcDbObjectIdArray& ids) const
{
    ids = m_ids;
    return ids.empty() ? 0 : 1;
}
