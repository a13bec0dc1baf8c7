#pragma once
// Property loader of wall and column finishes and insulation layers (704, 705, 707, 712): the component's parameters, then the
// drawing-side properties of its module. A wall face (704, 705) drawn on a
// wall's edge line also gets that wall ("id_RelateWall") and the side of its
// layer ("vDir_Dir") when the transport gives none.
#include "QuantCore/ComProp.h"

class CComPropMetope_Cylinder : public CComProp {
    DECLARE_DYNCREATE(CComPropMetope_Cylinder)
public:
    CComPropMetope_Cylinder() = default;
    ~CComPropMetope_Cylinder() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
