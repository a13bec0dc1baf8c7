/*
 * Extrudes the POLY outline by the thickness in hd into a plate with its top at TOPGB, and adds it
 * to the view. Without any one of the three values it returns 0 before building anything.
 */
#include "SolidForge/ModelViewYTYPZS.h"

#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/Create3DEntity.h"

IMPLEMENT_DYNCREATE(CModelViewYTYPZS, CModelView)

CModelViewYTYPZS::CModelViewYTYPZS() = default;

int CModelViewYTYPZS::DoGenModelView(AcDbObjectId, int, int)
{
    CComProp* prop = GetPropW();
    if (!prop) return 0;
    CPropVariant* poly = nullptr;
    CPropVariant* top = nullptr;
    CPropVariant* thick = nullptr;
    if (!prop->GetPropW("POLY", poly) || !prop->GetPropW("TOPGB", top) || !prop->GetPropW("hd", thick)) return 0;
    AcDbPolyline* outline = poly->GetAsPolyline();
    if (!outline) return 0;
    // The thickness is the text's leading number (0 without one).
    const double t = thick->GetAsDouble();
    AcDbEntity* plate = CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, t));
    if (!plate) return 0;
    // For an outline at elevation 0, a top of 3000 and t = 100 lift the plate by 2900.
    plate->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, top->GetAsDouble() - t)));
    AddSolid(plate);
    return 1;
}
