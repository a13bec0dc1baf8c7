#pragma once
// Property loader of stairs (403, 408): the component's parameters, the slab
// module's properties and, for a stair flight (408), its shape number and
// shape parameters from the project, three older parameter names taken under
// their present ones ("Lsn" and "Llsn" as "Ln", "ml" as "m").
#include "QuantCore/ComProp.h"

class CComPropStair : public CComProp {
    DECLARE_DYNCREATE(CComPropStair)
public:
    CComPropStair() = default;
    ~CComPropStair() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
