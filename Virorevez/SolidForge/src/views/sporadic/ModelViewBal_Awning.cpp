#include "SolidForge/ModelViewBal_Awning.h"

#include <cmath>
#include <string>
#include <vector>

#include "BoolFailure.h"
#include "CadGlue/PropVariant.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "PartOps/CPropException.h"
#include "PolylineVertices.h"
#include "QuantCore/ComProp.h"
#include "ShapeRecordRows.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidMaker/EntityFactory.h"

IMPLEMENT_DYNCREATE(CModelViewBal_Awning, CModelView)

namespace sfbalconyview {

// The leading number of a text value; false when the property is absent.
bool ReadNumber(CComProp* prop, const char* name, double& out)
{
    CPropVariant* value = nullptr;
    if (!prop->GetPropW(name, value) || !value) return false;
    out = shaperows::LeadingReal(value->GetAsString());
    return true;
}

}  // namespace sfbalconyview

CModelViewBal_Awning::CModelViewBal_Awning() = default;

int CModelViewBal_Awning::DoGenModelView(AcDbObjectId, int, int)
{
    CModelViewTiming timing("CModelViewBal_Awning");
    CComProp* prop = GetPropW();
    if (!prop) return 0;

    CPropVariant* value = nullptr;
    AcDbPolyline* poly = nullptr;
    if (prop->GetPropW("POLY", value) && value) poly = value->GetAsPolyline();
    if (!poly) return 0;
    if (!prop->GetPropW("STRINFO", value) || !value) return 0;
    const std::string edges = value->GetAsString();

    // The bag's loader supplies all four; a body without them is not built.
    double slab = 0, parapet = 0, parapetHeight = 0;
    if (!sfbalconyview::ReadNumber(prop, "ctbhd", slab) || !sfbalconyview::ReadNumber(prop, "lbhd", parapet) ||
        !sfbalconyview::ReadNumber(prop, "lbgd", parapetHeight))
        return 0;
    if (!prop->GetPropW("BBG", value) || !value) return 0;
    const double elevation = value->GetAsDouble();
    if (!std::isfinite(elevation)) return 0;

    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(poly, points, bulges);

    // Bands of twice the parapet thickness astride the marked edges; the
    // outline's prism keeps their inner half.
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    if (!CCreate3DEntity::GetSpecialBorderInfo(points, bulges, AcGeVector3d(0, 0, 1), edges, 2, 1, sections,
                                               2 * parapet))
        return 0;
    const double height = slab + parapetHeight;
    AcDbEntity* body = CCreate3DEntity::CreateYT_YP(poly, sections, slab, parapet, height);
    AcDbEntity* prism = CCreate3DEntity::EntityCreate(poly, AcGeVector3d(0, 0, height));
    sfbool::OperOrThrow(CEntityFactory::kIntersect, body, prism);
    if (!body) return 0;
    body->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, elevation)));
    AddSolid(body);
    return 1;
}
