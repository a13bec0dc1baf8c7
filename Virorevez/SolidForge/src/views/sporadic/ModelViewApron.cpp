#include "SolidForge/ModelViewApron.h"

#include <cmath>
#include <memory>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/ApronData.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidMaker/EntityFactory.h"

IMPLEMENT_DYNCREATE(CModelViewApron, CModelView)

namespace sfapronview {

// The cross-section in the plane of the section frame at `base`: x across
// the apron (right of the direction), z up; its top at the base's elevation.
void SectionPoints(const CApronData& d, const AcGePoint3d& base, const AcGeVector3d& across,
                   AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    const double toeInner = d.B - d.b;
    const double haunchEnd = d.VectorID == 80402 ? toeInner : toeInner - d.b1;
    const double local[6][2] = {{0, 0}, {d.B, 0}, {d.B, -d.H}, {toeInner, -d.H}, {haunchEnd, -d.h1}, {0, -d.h1}};
    const AcGeVector3d up(0, 0, 1);
    points.clear();
    for (const auto& [x, z] : local) points.push_back(base + across * x + up * z);
    bulges.assign(points.size(), 0.0);
}

}  // namespace sfapronview

CModelViewApron::CModelViewApron() = default;

int CModelViewApron::DoGenModelView(AcDbObjectId, int comId, int)
{
    CModelViewTiming timing("CModelViewApron");
    CComProp* prop = GetPropW();
    if (!prop) return 0;

    CPropVariant* value = nullptr;
    AcGePoint3d base(0, 0, 0);
    if (prop->GetPropW("PTBASE", value) && value) base = value->GetAsPoint3d();
    AcDbPolyline* poly = nullptr;
    if (prop->GetPropW("POLY", value) && value) poly = value->GetAsPolyline();
    if (!poly) return 0;
    // Without a direction there is no section frame to build in.
    if (!prop->GetPropW("VECTOR", value) || !value) return 0;
    const AcGeVector3d dir = value->GetAsVector3d();
    const AcGeVector3d across = dir.crossProduct(AcGeVector3d(0, 0, 1));
    if (!std::isfinite(across.length()) || across.isZeroLength()) return 0;

    CApronData data;
    if (!data.GetApronData(comId)) return 0;

    int isMirror = 1;
    if (prop->GetPropW("IsMIRROR", value) && value) isMirror = value->GetAsInteger();
    // Only 0 and 1 are drawn; the path is mirrored and the solid mirrored
    // back under the same condition, so that the two always pair up.
    const int flag = isMirror == 1 ? 1 : 0;

    // The bag keeps its own polyline: a mirrored path is a clone.
    std::unique_ptr<AcDbEntity> clone;
    const AcDbCurve* path = poly;
    if (flag) {
        clone.reset(CEntityFactory::Instance()->clone(poly));
        AcDbEntity* mirrored = clone.get();
        CCalAlg_Common::MirrorEntity(base, dir, flag, &mirrored);
        path = dynamic_cast<const AcDbCurve*>(clone.get());
        if (!path) return 0;
    }

    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfapronview::SectionPoints(data, base, across.normal(), points, bulges);
    AcDbEntity* solid = CEntityFactory::Instance()->extrudeAlongPath(points, bulges, dir.normal(), path);
    clone.reset();
    if (!solid) return 0;
    CCalAlg_Common::MirrorEntity(base, dir, flag, &solid);
    AddSolid(solid);
    return 1;
}
