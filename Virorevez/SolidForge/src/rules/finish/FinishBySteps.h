#pragma once
// The neighbours of a finish deduction under the rule table and the solids
// each gives up, shared by the plain and the upturn deductions.
#include <vector>

class AcDbEntity;
class CCalEntity;

namespace sffinishby {

// The related entities of the listed types, in list order; under 3015 only
// columns over 300,000 mm² that overlap the finish by more.
std::vector<CCalEntity*> RuleNeighbours(CCalEntity* entity, const std::vector<int>& types, int ruleId);

// The solids the neighbour gives up under the rule: its column deduction
// solid (3015), its opening solid (3037, 3038, 3040, 3079) or its view's
// solids. The view keeps them.
std::vector<AcDbEntity*> DeductionSolids(CCalEntity* nb, int ruleId);

}  // namespace sffinishby
