#pragma once
// The model view of building-area components (809): one prism of the outline
// over the floor's whole elevation range. It serves the calculation only and
// is never shown.
#include "QuantCore/ModelView.h"

class CModelViewHJD : public CModelView {
    DECLARE_DYNCREATE(CModelViewHJD)
public:
    CModelViewHJD();
    ~CModelViewHJD() override = default;

    // 1 when the prism was handed over; 0 for an empty outline or a range
    // under 0.03.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
    // Keeps show mode 0, so that no display run takes the solid.
    void SetModelViewShowMode(int mode) override;
};
