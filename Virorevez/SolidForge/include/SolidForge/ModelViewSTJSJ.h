#pragma once
// The model view of pits and sump wells. Its bodies come with the well's own
// builders; here the companion solids kept by name per solid service mode.
#include "QuantCore/ModelView.h"
#include "SolidForge/CompanionSolids.h"

class CModelViewSTJSJ : public CModelView {
    DECLARE_DYNCREATE(CModelViewSTJSJ)
public:
    CModelViewSTJSJ();
    ~CModelViewSTJSJ() override;

    // Frees the mode-1 companions, the other-mode companions, then the
    // base's solids.
    void ReleaseSolids() override;

protected:
    CModeSolidMap m_companions;
};
