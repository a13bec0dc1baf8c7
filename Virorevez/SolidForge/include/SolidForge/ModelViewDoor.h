#pragma once
// The model view of doors, windows and wall openings (types 601, 602, 603,
// 607): the opening body, the void the component takes out of its host wall,
// at the wall's thickness (leaning with a slanted wall); and the deduction
// opening solid, 0.06 thicker and always upright, kept per solid service mode.
#include "QuantCore/ModelView.h"
#include "SolidForge/CompanionSolids.h"

class CModelViewDoor : public CModelView {
    DECLARE_DYNCREATE(CModelViewDoor)
public:
    CModelViewDoor();
    ~CModelViewDoor() override;

    // Builds the opening body and hands it over: 1, or 0 when none was made.
    // A failed union of its sections throws CPropException.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
    // As the base view.
    void ShowModelViewEntity() override;

    // The opening solid of the current mode for the component, built on
    // first use; the view owns it. Null when it cannot be built (the next
    // call tries again).
    AcDbEntity* GetOpeningSolid(int comId);

    // The window-sill solid of the entity: the solid of its window-sill view,
    // lent (the view owns it); null when the entity has no sill view or the
    // view builds no solid.
    static AcDbEntity* GetSillSolid(CCalEntity* entity);

    // Frees the opening solids, then the base's.
    void ReleaseSolids() override;

protected:
    // A new deduction opening solid for the current mode, or null.
    virtual AcDbEntity* CreateOpeningSolid(int comId);

private:
    CModeSolidSlot m_openingSolid;
};
