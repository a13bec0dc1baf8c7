#pragma once
// Property loader of aprons (804): the component's parameters, the sporadic
// module's properties, then the apron is lifted to its top elevation
// "TOPGB": the base point "PTBASE" takes it as its z, and the outline "POLY"
// is moved up by it (added to the outline's own elevation).
#include "QuantCore/ComProp.h"

class CComPropApron : public CComProp {
    DECLARE_DYNCREATE(CComPropApron)
public:
    CComPropApron() = default;
    ~CComPropApron() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
