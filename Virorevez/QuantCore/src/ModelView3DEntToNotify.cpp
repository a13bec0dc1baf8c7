#include "QuantCore/ModelView3DEntToNotify.h"

#include "Host/AcDb3dSolid.h"
#include "Host/AcDbFiler.h"

ACRX_DXF_DEFINE_MEMBERS(CModelView3DEntToNotify, AcDbObject, 29, 63, 0, CModelView3DEntToNotify, QuantCore)

CModelView3DEntToNotify::~CModelView3DEntToNotify() = default;

void CModelView3DEntToNotify::rxUninit()
{
    if (gpDesc && acrxFindClass("CModelView3DEntToNotify") == gpDesc) deleteAcRxClass(gpDesc);
    gpDesc = nullptr;
}

// Each filing step passes a failure of the base object's filing (a missing
// filer among them) on, as every filer of the drawing does.
Acad::ErrorStatus CModelView3DEntToNotify::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    return filer->filerStatus();
}

Acad::ErrorStatus CModelView3DEntToNotify::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    return filer->filerStatus();
}

Acad::ErrorStatus CModelView3DEntToNotify::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    return filer->filerStatus();
}

Acad::ErrorStatus CModelView3DEntToNotify::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(100, "CModelView3DEntToNotify");
    return filer->filerStatus();
}

void CModelView3DEntToNotify::modified(const AcDbObject* obj)
{
    // Solids are told apart only; nothing follows from a change.
    (void)AcDb3dSolid::cast(obj);
}
