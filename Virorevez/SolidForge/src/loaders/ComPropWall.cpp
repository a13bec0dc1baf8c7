#include "SolidForge/ComPropWall.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropWall, CComProp)

namespace ComPropWallEdges {

constexpr int kPlainWall = 301;
// Below this plan length (mm) a centre line gives no edge direction.
constexpr double kMinPlanLength = 1e-6;

// The unit normal of the sloped edge from (start, zStart) to (end, zEnd) in
// the vertical plane of the centre line, turned away from `away`; none when
// the edge is level (within 0.001) or the centre line has no plan length.
std::optional<AcGeVector3d> SlopedEdgeNormal(const AcGePoint3d& start, const AcGePoint3d& end, double zStart,
                                             double zEnd, const AcGeVector3d& away)
{
    if (CCalAlg_Common::CompareWithPrecision(zStart, zEnd, 3) == 0) return std::nullopt;
    const AcGeVector3d d(end.x - start.x, end.y - start.y, zEnd - zStart);
    // A centre line without plan length has no vertical plane of its own.
    if (!(std::hypot(d.x, d.y) > kMinPlanLength)) return std::nullopt;
    const AcGeVector3d side = d.crossProduct(AcGeVector3d::kZAxis);
    AcGeVector3d n = d.crossProduct(side);
    if (n.isZeroLength() || !std::isfinite(n.length())) return std::nullopt;
    n.normalize();
    if (CCalAlg_Common::CompareWithPrecision(n.angleTo(away), std::numbers::pi / 2.0, 6) < 0) n = -n;
    return n.normalize();
}

}  // namespace ComPropWallEdges

void CComPropWall::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    using namespace ComPropWallEdges;
    CTiming timing("CComPropWall::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_WALLCOM, id, comId, comType);
    if (comType == kPlainWall) return;

    m_props.AddValue("TSWNUMBER", CPropVariant(0));

    // Missing keys count as the origin and 0.
    AcGePoint3d start, end;
    double topStart = 0.0, topEnd = 0.0, bottomStart = 0.0, bottomEnd = 0.0;
    VF::GetValueFromVariants(m_props, "Pt_StartPtOfZx", start);
    VF::GetValueFromVariants(m_props, "Pt_EndPtOfZx", end);
    VF::GetValueFromVariants(m_props, "d_BgOfStartPt", topStart);
    VF::GetValueFromVariants(m_props, "d_BgOfEndPt", topEnd);
    VF::GetValueFromVariants(m_props, "d_dStartDibg", bottomStart);
    VF::GetValueFromVariants(m_props, "d_dEndDibg", bottomEnd);

    // The top edge's normal points down, the bottom edge's up.
    if (auto top = SlopedEdgeNormal(start, end, topStart, topEnd, AcGeVector3d::kZAxis))
        m_props.AddValue("TopVector", CPropVariant(*top));
    if (auto bottom = SlopedEdgeNormal(start, end, bottomStart, bottomEnd, -AcGeVector3d::kZAxis))
        m_props.AddValue("DownVector", CPropVariant(*bottom));
}
