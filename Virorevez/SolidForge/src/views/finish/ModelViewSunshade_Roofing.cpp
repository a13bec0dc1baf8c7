#include "SolidForge/ModelViewSunshade_Roofing.h"

#include <algorithm>
#include <cmath>

#include "Host/AcDbEntity.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"
#include "SlabOutline.h"

namespace sfroofview {

// The finish is measured as a plate of this thickness.
constexpr double kPlate = 0.03;

// The plate of the finish's kind and its reference top elevation, or null.
AcDbEntity* BuildPlate(CComProp* prop, const AcDbPolyline* outline, double& top)
{
    using sfbag::Value;
    const int kind = sfbag::Integer(prop, "b_Type");
    if (kind == 0) {
        const CPropVariant* bottom = Value(prop, "d_dBgForNoXie");
        if (!bottom) return nullptr;
        top = bottom->GetAsDouble() + kPlate;
        return sfslab::OutlinePrism(outline, bottom->GetAsDouble(), kPlate);
    }
    if (kind != 1) return nullptr;
    const CPropVariant* p[5] = {Value(prop, "Pt_Pt1"), Value(prop, "Pt_Pt2"), Value(prop, "Pt_Pt3"),
                                Value(prop, "Pt_TopMost"), Value(prop, "Pt_BotMost")};
    for (const CPropVariant* one : p)
        if (!one) return nullptr;
    top = p[3]->GetAsPoint3d().z;
    return sfslab::SlopedPlate(outline, p[0]->GetAsPoint3d(), p[1]->GetAsPoint3d(), p[2]->GetAsPoint3d(), top,
                               p[4]->GetAsPoint3d().z, kPlate);
}

}  // namespace sfroofview

IMPLEMENT_DYNCREATE(CModelViewSunshade_Roofing, CModelView)

CModelViewSunshade_Roofing::CModelViewSunshade_Roofing() = default;

int CModelViewSunshade_Roofing::DoGenModelView(AcDbObjectId, int, int)
{
    CModelViewTiming timing("CModelViewSunshade_Roofing");
    CComProp* prop = GetPropW();
    const AcDbPolyline* outline = sfslab::Outline(prop, "Pl_Pl");
    if (!outline) return 0;
    double top = 0.0;
    AcDbEntity* plate = sfroofview::BuildPlate(prop, outline, top);
    if (!plate) return 0;
    // The opening prisms stand symmetrically about the outlines' elevation,
    // as high as the plate's top above or as deep as its bottom below, and
    // deeper still where the plate reaches further below that elevation (a
    // plate under it, or sloping down past the mirror of its top): they pass
    // through the whole plate.
    double height = CCalAlg_Common::CompareWithPrecision(top, 0.0, 6) == 1 ? 2.0 * top
                                                                             : 2.0 * (sfroofview::kPlate - top);
    AcDbExtents extents;
    if (CEntityFactory::Instance()->GetExtents(plate, extents))
        height = std::max({height, 2.0 * std::fabs(extents.minPoint().z), 2.0 * std::fabs(extents.maxPoint().z)}) +
                 2.0 * sfroofview::kPlate;
    sfslab::SubtractOpenings(plate, prop, [&](const AcDbPolyline&, double& base, double& h) {
        base = -height / 2.0;
        h = height;
    });
    if (!plate) return 0;
    AddSolid(plate);
    return 1;
}
