#pragma once
// The model view of column caps (type 205): the cap's parametric body, set
// on the column top.
#include "QuantCore/ModelView.h"

class CModelViewZhuMao : public CModelView {
    DECLARE_DYNCREATE(CModelViewZhuMao)
public:
    CModelViewZhuMao();
    ~CModelViewZhuMao() override = default;

    // The body at "Pt_InsertPt" raised to "d_dDingbg", turned by
    // "d_RoteAngle" (each 0 / the origin when absent): 1, or 0 when the
    // shape gives no body (the run then sees a cap without solids).
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
};
