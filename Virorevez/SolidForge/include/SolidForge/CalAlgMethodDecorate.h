#pragma once
// The quantity rules of finishes: one rule object serving every finish rule
// id, dispatching each rule by the finish's component type. Floor finishes
// (702) are measured here; the wall, column, ceiling, roof and insulation
// families answer as the rule base until their own rules come.
#include <string>
#include <vector>

#include "Host/AcGeMatrix3d.h"
#include "QuantCore/CalAlgRule.h"

class AcDbEntity;
class AcDbPolyline;
class CCalEntity;
class CCalItem;
class CComProp;

class CCalAlgMethodDecorate : public CCalMethod {
public:
    CCalAlgMethodDecorate();
    ~CCalAlgMethodDecorate() override = default;

    // --- rule dispatch ---
    // Runs the finish rule for the entity's component type: 702 the floor
    // finishes; 704, 705, 707 (wall and column faces), 710, 711 (ceilings and
    // roofs) and 712 (insulation) have no rules here yet and answer as the
    // rule base (no calculation, 0); any other type 0 with the values as
    // reset. The family's answer otherwise.
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;
    // (end of rule dispatch)

    // --- floor finishes ---
    // Every rule of a floor finish: 1087 the base body (and the upturn of an
    // item ending in 3), the deductions of the floor table on the item's own
    // solids. 1 when done (also for a rule it does not measure), 0 when a
    // called deduction fails or no body could be built.
    int DoCal_Flooring(CCalEntity* entity, CCalItem* item, int ruleId);
    // Rule 1087: the body over "Pl_Pl" at "d_dBgForNoXie" (a solid "厚度(mm)"
    // thick for "m3", 0.03 without the attribute; a face otherwise), the
    // perimeter as length for "m", and for an item ending in 3 the upturn as
    // second solid. 0 without a body.
    int CalBase_Flooring(CCalEntity* entity, CCalItem* item, CComProp* props);
    // The body over the outline at the outline's own elevation; a new entity
    // for the caller, or null for no, an open or an empty outline.
    AcDbEntity* CreateFlooringEntity(CCalItem* item, AcDbPolyline* outline, const std::string& unit);
    // The upturn faces, "起卷高度(mm)" high, along the parts of the finish's
    // plan outline that lie on or inside the outlines of its columns and
    // walls, united; a new entity for the caller, or null (no attribute, no
    // such part). A failed union throws CPropException.
    AcDbEntity* CreateQiJuanEntity(CCalEntity* entity, CCalItem* item);
    // The outline of the largest closed area the source polyline's borders
    // bound, written into `result` (cleared first). 1, or 0 when the
    // analysis finds no area.
    int GetMaxAreaPolyline(AcDbPolyline* source, AcDbPolyline* result);
    // Rule 3036: the slab holes over 300,000 mm² cut out of every solid of
    // the item; adds what went to the totals. A failed cut throws.
    int SubtractSlabHoles(CCalEntity* entity, CCalItem* item, CComProp* props, const std::string& unit,
                          double& volume, double& area);
    // (end of floor finishes)

    // --- rule-table and stair deductions ---
    // Subtracts from each solid (the item's slots, in place) the solids of
    // the neighbours of the types the rule names (its own type's first entry
    // dropped): the column deduction solid under 3015 (columns over 300,000
    // mm² overlapping the finish by more), the opening solid under 3037,
    // 3038, 3040 and 3079, else all view solids. Each subtracted neighbour is
    // shown. Adds the removed volume and area; the length stays. 0 when the
    // rule is not described, else 1.
    int AlgRuleSubtract_ByRule(CCalEntity* entity, std::vector<AcDbEntity*>& solids, int comType, int ruleId,
                               const std::string& unit, double& volume, double& area, double& length);
    // Rule 3035: the related stairs over 300,000 mm² cut out of each solid
    // by their footprint prism, which reaches the finish elevation + 0.03
    // (+ "厚度(mm)" for "m3") and spans every solid's height. Adds what went.
    // 1; a failed cut throws CPropException.
    int SubtractStairs(CCalEntity* entity, CCalItem* item, std::vector<AcDbEntity*>& solids, CComProp* props,
                       int ruleId, const std::string& unit, double& volume, double& area);
    // (end of rule-table and stair deductions)

    // --- local and same-type deductions ---
    // Rules 3110 and 3111: the item's solids lose what the smaller finishes
    // of the component type cover where they lie on the finish's sloped
    // plane or inside its elevation band; adds to the rule's volume and
    // area. Always 1. A failed boolean throws CPropException.
    int AlgRuleSubtract_Local(CCalEntity* entity, CComProp* props, CCalItem* item, int comType);
    // Rule 3001 of ceilings and roofs: the same for the smaller finishes on
    // the very plane of the finish. Always 1.
    int AlgRuleSubtract_ZXJ(CCalEntity* entity, CComProp* props, CCalItem* item, int comType);
    // (end of local and same-type deductions)

    // --- deductions that rebuild the upturn ---
    // Rules 3035 (stairs) and 3068 (steps, 806) of an item with an upturn:
    // the floor and the upturn lose each footprint, the upturn gains faces
    // along the footprint inside the finish. Adds to the three totals (the
    // upturn's negative when it grew). 0 when the finish has no prism.
    int AlgRuleSubtract_Stairs_Qj(CCalEntity* entity, CCalItem* item, AcDbEntity*& floor, AcDbEntity*& upturn,
                                  CComProp* props, int ruleId, double& volume, double& area, double& upturnArea);
    // Rules 3074 (walls 302 to 309) and 3086 (columns 201 to 204 touching no
    // wall): the same with each deducted solid, its upturn along the
    // column's section or the wall's outline. 0 when the finish has no prism.
    int AlgRuleSubtract_IndPole(CCalEntity* entity, CCalItem* item, AcDbEntity*& floor, AcDbEntity*& upturn,
                                int ruleId, double& volume, double& area, double& upturnArea);
    // The other table rules of an item with an upturn: the neighbours of the
    // rule (3015 filtered as AlgRuleSubtract_ByRule) out of floor and upturn,
    // new upturn along each neighbour that took more than 1 mm³ of the
    // floor. 0 when the rule is not described or the finish has no prism.
    int AlgRuleSubtract_ByRule_Qj(CCalEntity* entity, CCalItem* item, CComProp* props, AcDbEntity*& floor,
                                  int comType, int ruleId, AcDbEntity*& upturn, double& volume, double& area,
                                  double& upturnArea);
    // Upright faces h high along every segment of the polyline, moved by the
    // matrix; a new entity for the caller, or null for h not above 0.
    AcDbEntity* CreateQjFaceBody(AcDbPolyline* polyline, double height, const AcGeMatrix3d& move);
    // Rules 3037 and 3038 of "m" items: the rule's length becomes the part
    // of the finish's perimeter on or inside the outlines of the rule's
    // neighbours whose "BOTTOMBG" is not above the finish; untouched without
    // such a neighbour or a description of the rule.
    void AlgRuleSubtract_OpeningLength(CCalEntity* entity, int comType, int ruleId, CComProp* props);
    // (end of deductions that rebuild the upturn)

private:
    // The two-solid deduction's result: the area the finish and the upturn
    // changed by, and the second formula from the rule's name.
    void WriteUpturnResult(int ruleId, double removedArea, double upturnChange);
    // The deduction of the floor table for an item of one or two solids.
    int FlooringDeduction(CCalEntity* entity, CCalItem* item, CComProp* props, int comType, int ruleId,
                          const std::string& unit);
};
