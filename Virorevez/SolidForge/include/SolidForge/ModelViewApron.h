#pragma once
// The model view of aprons: the apron's cross-section swept along its path.
#include "QuantCore/ModelView.h"

class CModelViewApron : public CModelView {
    DECLARE_DYNCREATE(CModelViewApron)
public:
    CModelViewApron();
    ~CModelViewApron() override = default;

    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
};
