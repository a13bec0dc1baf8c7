#pragma once
// The model view of balconies and awnings: the slab over its outline with
// parapets on the marked edges, clipped to the outline.
#include "QuantCore/ModelView.h"

class CModelViewBal_Awning : public CModelView {
    DECLARE_DYNCREATE(CModelViewBal_Awning)
public:
    CModelViewBal_Awning();
    ~CModelViewBal_Awning() override = default;

    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
};
