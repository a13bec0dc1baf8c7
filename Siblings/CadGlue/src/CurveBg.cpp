/*
 * Interpolates a value linearly along a private copy of a curve: Init stores the copy, its length
 * and the two end values, which GetBgAtPt and, through it, GetBgInfo use.
 */
#include <memory>

#include "CadGlue/CurveEdit.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbObject.h"

namespace QnCls::geo {

CCurveBg::~CCurveBg() { delete m_curve; }

int CCurveBg::Init(const AcDbCurve* curve, double startBg, double endBg, const AcDbObjectIdArray& pieces)
{
    if (!curve) return 0;
    std::unique_ptr<AcDbCurve> copy(AcDbCurve::cast(curve->clone()));
    double length = 0;
    if (!copy || !QnFun::geo::GetLenth(copy.get(), length) || length <= QnFun::geo::CalTol()) return 0;
    // The old curve goes only once the new copy and its length have passed, so a failed Init keeps
    // the earlier state.
    delete m_curve;
    m_curve = copy.release();
    m_length = length;
    m_startBg = startBg;
    m_endBg = endBg;
    m_pieces = pieces;
    return 1;
}

int CCurveBg::GetBgAtPt(const AcGePoint3d& pt, double& bg) const
{
    if (!m_curve) return 0;
    AcGePoint3d on;
    double dist = 0;
    if (m_curve->getClosestPointTo(pt, on) != Acad::eOk || m_curve->getDistAtPoint(on, dist) != Acad::eOk) return 0;
    // With values 100 to 110 over a length of 50, distance 20 gives 104. Init refuses lengths near
    // zero, so the division holds.
    bg = m_startBg + (m_endBg - m_startBg) * dist / m_length;
    return 1;
}

int CCurveBg::GetBgInfo(AcDbObjectId piece, CBgInfo& info) const
{
    AcGePoint3d s, e;
    double a = 0, b = 0;
    if (!QnFun::geo::GetEndPt(piece, s, e) || !GetBgAtPt(s, a) || !GetBgAtPt(e, b)) return 0;
    const double v[6] = {s.x, s.y, a, e.x, e.y, b};
    for (int i = 0; i < 6; ++i) info.m_values[i] = v[i];
    return 1;
}

}  // namespace QnCls::geo
