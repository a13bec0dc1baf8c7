#pragma once
// Property loader of beams (101, 102, 104-108, 111-113): the component's
// parameters, the beam module's properties, "IsOutFloor" (1 when the beam's
// elevations "MostHighBG" and "MostLowBG" reach out of the run floor's
// height range, 0 inside; absent when either is unknown) and
// "HasNewPolyLine" = 0, the mark under which the beam rules build a beam's
// extended path once per run.
#include "QuantCore/ComProp.h"

class CComPropGirder : public CComProp {
    DECLARE_DYNCREATE(CComPropGirder)
public:
    CComPropGirder() = default;
    ~CComPropGirder() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
