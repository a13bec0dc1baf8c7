#pragma once
// A drawing-database object class with no data of its own, registered at
// load under the plug-in's application name so that drawings holding such
// objects read back; its only behaviour is the (empty) modified notification.

#include "Host/AcDbObject.h"
#include "Host/AcRxObject.h"

class AcDbDwgFiler;
class AcDbDxfFiler;

class CModelView3DEntToNotify : public AcDbObject {
public:
    // desc, isA, cast; rxInit registers the class once (a second call with
    // the same descriptor stored does nothing).
    ACRX_DECLARE_MEMBERS(CModelView3DEntToNotify);

    CModelView3DEntToNotify() = default;
    ~CModelView3DEntToNotify() override;

    // Removes the class again (the plug-in's unload step).
    static void rxUninit();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    void modified(const AcDbObject* obj) override;
};
