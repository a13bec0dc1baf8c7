#pragma once
// The model view of foundations; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"
#include "SolidForge/CompanionSolids.h"

class AcDbEntity;
class CCalEntity;

class CModelViewBase : public CModelView {
    DECLARE_DYNCREATE(CModelViewBase)
public:
    CModelViewBase();
    ~CModelViewBase() override;

    // Frees the cached companions, then the base's solids.
    void ReleaseSolids() override;

    // --- raft box ---

    // The raft's box (see CreateMTJ_MaxBoxSolid), built on first use per
    // solid service mode and kept, a failed build included; the view owns it.
    AcDbEntity* GetMTJ_MaxBoxModelView(CCalEntity* raft);
    // A new box over the floor's elevation range covering in plan the raft,
    // its related rafts and the excavation of its sump wells, less the
    // space under the rafts' plane; null when it cannot be made.
    AcDbEntity* CreateMTJ_MaxBoxSolid(CCalEntity* raft);
    // A new prism over the floor's elevation range of the component's section
    // outline ("PI_JMPath") widened by its cushion's outward width; null when
    // it cannot be made.
    AcDbEntity* CreateJSJ_DCSolid(CCalEntity* component);

    // (end of raft box)

protected:
    CModeSolidMap m_solids;
};
