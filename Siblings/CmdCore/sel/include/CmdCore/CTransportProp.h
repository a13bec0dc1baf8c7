#pragma once
// A property transporter: moves the drawing-side properties of the
// components of one module into a property bag. A module registers one with
// CDataTransportManager::RegisterTreeProps; the base answers as a module
// that knows no component.
#include "CadGlue/PropVariant.h"
#include "ClassLib/Object.h"
#include "Host/AcDbObjectId.h"

class CTransportProp : public CObject {
    DECLARE_DYNAMIC(CTransportProp)

public:
    ~CTransportProp() override = default;

    // Fills the bag with the properties of the entity: 1, or 0 when the
    // module does not know the entity. May throw CPropException.
    virtual int GetComProps(const AcDbObjectId& id, CPropVariants& props);
    // Draws a component of the module from a property set: 1 and its id.
    virtual int CreateCom(const CPropVariants& props, AcDbObjectId& id);
    // Removes components of the module: 1 when removed.
    virtual int DeleteComs(const AcDbObjectIdArray& ids);
    // 1 when the component's data are consistent.
    virtual int CheckLogicalValid(const AcDbObjectId& id);
    // Work on components shown in 3D: 1.
    virtual int ActOnShowGJ(const AcDbObjectIdArray& ids);
    // Brings the module's components up to date after walls changed: 1.
    virtual int UpgradeByWall(const AcDbObjectIdArray& walls);

protected:
    CTransportProp() = default;
};
