#pragma once
// The model view of doors and openings. Its body comes with the door's own
// builders; here the deduction opening solid, kept per solid service mode.
#include "QuantCore/ModelView.h"
#include "SolidForge/CompanionSolids.h"

class CModelViewDoor : public CModelView {
    DECLARE_DYNCREATE(CModelViewDoor)
public:
    CModelViewDoor();
    ~CModelViewDoor() override;

    // The opening solid of the current mode for the component, built on
    // first use; the view owns it. Null when it cannot be built (the next
    // call tries again).
    AcDbEntity* GetOpeningSolid(int comId);

    // Frees the opening solids, then the base's.
    void ReleaseSolids() override;

protected:
    // A new opening solid for the current mode, or null; the base builds none.
    virtual AcDbEntity* CreateOpeningSolid(int comId);

private:
    CModeSolidSlot m_openingSolid;
};
