// The finish rule object's dispatch by component type.
#include "SolidForge/CalAlgMethodDecorate.h"

#include "ConvKit/Timing.h"
#include "QuantCore/CalEntity.h"

// Routes one item by the entity's component type to the method that calculates it and passes that
// method's result through unchanged; a null argument or a type without a case gives 0.
CCalAlgMethodDecorate::CCalAlgMethodDecorate() = default;

int CCalAlgMethodDecorate::DoCal(CCalEntity* entity, CCalItem* item, int ruleId)
{
    CTiming timing("CCalAlgMethodDecorate::DoCal", "CreateEntity");
    if (!entity || !item) return 0;
    switch (entity->GetComType()) {
    case 702:
        return DoCal_Flooring(entity, item, ruleId);
    case 704:
    case 705:
    case 707:
        return DoCal_Metope_Cylinder(entity, item, ruleId);
    case 710:
    case 711:
        return DoCal_Sunshade_Roofing(entity, item, ruleId);
    case 712:
        return DoCal_BWC(entity, item, ruleId);
    default:
        return 0;
    }
}
