#pragma once
// The quantity rules of slabs; they answer as the rule base until their own
// rules come. The stair deduction is here already: the slab view uses it.
#include "QuantCore/CalAlgRule.h"

class AcDbEntity;
class CCalEntity;
class CComProp;

class CCalAlgMethodBoard : public CCalMethod {
public:
    CCalAlgMethodBoard();
    ~CCalAlgMethodBoard() override = default;

    // Cuts the related stairs (type 403) whose plan outline exceeds 300,000
    // mm² (rule 3035) or 1,000,000 mm² (rule 3083) out of the slab solid,
    // each with its outline extruded up to the slab's top plus its
    // thickness, and adds the volume and area removed to the two totals.
    // 1; with no related stair the totals stay as they are. A failed
    // subtraction throws CPropException.
    static int SubtractStairs(CCalEntity* entity, AcDbEntity*& solid, CComProp* prop, int ruleId, double& volume,
                              double& area);
};
