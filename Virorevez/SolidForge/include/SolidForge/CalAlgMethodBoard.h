#pragma once
// The quantity rules of slabs: one rule object serving every slab rule id,
// dispatching each rule to its family (base body, opening additions,
// deductions). The stair deduction is also used by the slab view.
#include <string>
#include <vector>

#include "QuantCore/CalAlgRule.h"

class AcDbEntity;
class CCalEntity;
class CCalItem;
class CComProp;

class CCalAlgMethodBoard : public CCalMethod {
public:
    CCalAlgMethodBoard();
    ~CCalAlgMethodBoard() override = default;

    // --- rule dispatch ---
    // Runs the slab rule `ruleId` (taken modulo 10,000, so group * 1,000 +
    // n) for the item: 1033-1036 the body, 2005 and 2025 the opening
    // additions, 3001 and the deductions of the slab table each to their
    // family. The routine's result; 0 for an id without a route.
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;
    // (end of rule dispatch)

    // --- body and face bodies ---
    // The slab body of the kind in "BANTYPE" (a 0.03 plate for rule 1034 or
    // an "m2" item), cut by neighbouring sloped and spiral slabs, measured
    // and handed to the item; writes volume, area and, for "m3", the plan
    // area by thickness formula. 0 with nothing set when no body results.
    int CalBoardSolid(CCalEntity* entity, CCalItem* item, int ruleId, CComProp* prop, int comType,
                      const std::string& unit);
    // The face body of a flat or sloped slab (its side faces over the
    // thickness), or the spiral edge strips of a type-406 slab; measured,
    // handed to the item, volume and area written. 0 when none is built.
    int CalBoardFaceBody(CCalEntity* entity, CCalItem* item, CComProp* prop);
    // The two edge strips (0.03 wide) of a spiral slab united, lifted by the
    // thickness, measured and handed to the item. 0 with nothing set when
    // either strip cannot be built.
    int CalSpiralBoardEdges(CCalEntity* entity, CCalItem* item, CComProp* prop);
    // (end of body and face bodies)

    // --- opening additions ---
    // The pieces of the view's slab solids at the openings (rule 2025 only
    // those over 1 m²): each handed to the item, visible, lineweight 5.
    // Volume 0, area the pieces' total. 0 when a piece step fails.
    int CalOpeningAddition(CCalEntity* entity, CCalItem* item, int ruleId, CComProp* prop);
    // Intersects `piece` (a copy the caller hands over) with the side faces
    // of the slab's openings; hands what is left to the item and adds its
    // area to `area`; `piece` ends null (handed over or deleted). 1; a
    // failed intersection throws CPropException.
    int IntersectOpenings(CCalItem* item, CComProp* prop, int ruleId, AcDbEntity*& piece, double& area);
    // (end of opening additions)

    // --- deductions ---
    // Runs the deduction of the rule on every calculation solid of the item,
    // in place, and writes the removed volume and area. Type 402 deducts
    // under 3020 and 3036 only (1, nothing removed, for the others). 0 with
    // nothing written when a step fails.
    int CalDeduction(CCalEntity* entity, CCalItem* item, int ruleId, CComProp* prop, int comType);
    // Cuts the openings over 300,000 mm² (rule 3036) or 1,000,000 mm² (rule
    // 3083) out of the solid and adds what went to the totals. A solid of
    // lineweight 5 (an opening piece) is left alone. 1; a failed subtraction
    // throws CPropException.
    int SubtractOpenings(CComProp* prop, int ruleId, AcDbEntity*& solid, double& volume, double& area);
    // Cuts the overlap with other slabs of the entity's own type out of the
    // solid where this slab gives way (YieldsToPeer), marking the cut
    // neighbour for display; adds what went to the totals. 1; a failed
    // subtraction throws CPropException. The item id is not looked at.
    int SubtractSameType(CCalEntity* entity, int itemId, AcDbEntity*& solid, double& volume, double& area);
    // 1 when `entity` gives way to `other`: its "JMPOLY" outline is the
    // larger, or the outlines are equal and it comes first in `related`.
    // 0 otherwise, also when either slab has no outline.
    int YieldsToPeer(const std::vector<CCalEntity*>& related, CCalEntity* entity, CCalEntity* other);

    // Cuts the related stairs (type 403) whose plan outline exceeds 300,000
    // mm² (rule 3035) or 1,000,000 mm² (rule 3083) out of the slab solid,
    // each with its outline extruded up to the slab's top plus its
    // thickness, and adds the volume and area removed to the two totals.
    // 1; with no related stair the totals stay as they are. A failed
    // subtraction throws CPropException.
    static int SubtractStairs(CCalEntity* entity, AcDbEntity*& solid, CComProp* prop, int ruleId, double& volume,
                              double& area);
    // (end of deductions)

    // The top elevation of the slab by its kind: "TOPBG" (kinds 0 and 4),
    // the highest point's z (1), the span start's z plus the rise (2), the
    // centre's z plus the rise (3), the highest corner (6), else 0.
    static double TopElevation(CComProp* prop);
};
