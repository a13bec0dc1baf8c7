#pragma once
// An entity mode by which the entities registered with it span the
// elevations "bottom" to "top" of their bags: tests set the floor's
// elevation range with one such entity.
#include "CadGlue/PropVariant.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/EntityMode.h"

namespace sftest {

class RangeMode : public CEntityMode {
    DECLARE_DYNCREATE(RangeMode)
public:
    int GetEntityTop_BottomBG(CCalEntity* e, double& top, double& bottom) override
    {
        CPropVariant* value = nullptr;
        top = e->GetPropW()->GetPropW("top", value) ? value->GetAsDouble() : 0.0;
        bottom = e->GetPropW()->GetPropW("bottom", value) ? value->GetAsDouble() : 0.0;
        return 1;
    }
};

}  // namespace sftest
