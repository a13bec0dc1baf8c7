#pragma once
// The model view of stairs (type 403) and stair flights (408): the solid of
// the stair builder placed at the component's base point and rotation.
#include "QuantCore/ModelView.h"

class CModelViewStair : public CModelView {
    DECLARE_DYNCREATE(CModelViewStair)
public:
    CModelViewStair();
    ~CModelViewStair() override = default;

    // Reads "BASEPT" and "rotateAngle" (0 when one is absent). A stair is
    // built from its shape parameters and then placed by "MATRIX" when
    // present; a flight from its bag's record, mirrored about the base
    // point and "vctPerpY" when "bMirror" is set. The solid, when there is
    // one, is held: 1; 0 when a property is absent or nothing was built.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
};
