#pragma once
// The common engine of the calculation plug-in: static operations that the
// rule classes, model views and elevation and margin classes share. Nothing
// here keeps state between calls; no instance is ever made.

#include <string>
#include <vector>

class AcDbEntity;
class CCalEntity;
class CCalItem;
class CProject_ParmValueTable;

class CCalAlg_Common {
public:
    // One key with its list of ints (kept for the class's layout; unused).
    struct CMapItem {
        int m_nKey = 0;
        std::vector<int> m_arr;
    };

    virtual ~CCalAlg_Common() = default;

    // 0 when a and b differ by at most 0.1^digits, else 1 (a larger) or -1.
    static int CompareWithPrecision(double a, double b, int digits);

    // The cushion layers under the item's component, from the attributes of
    // the entity's items that share the item's id: `offset` where this item's
    // layer starts (sum of the layers below its position), `maxExtend` the
    // largest extension, `totalThick` the sum over positions 0, 1 and 2 of
    // the thickest layer at each. Null arguments leave the outputs as they
    // are. Always 1.
    static int GetCushionParams(CCalEntity* entity, CCalItem* item, double& offset, double& maxExtend,
                                double& totalThick);

    // The shape parameter table of a component, parsed from the description
    // text of its VectorID parameter ("info#name&key&value&list|..."): one row
    // per entry ("id" from 0, "parmdisplayname", "parmname", "parmvalue",
    // "parmlist"). The caller owns the table. A malformed text is reported
    // with code 1000 and thrown as CPropException (no table is left).
    static CProject_ParmValueTable* CreateParmValueTable(int comId);

    // --- deduction and addition ---

    // Deducts from `solid` the neighbours of the types the rule names (the
    // own type once less), filtered by the neighbour's "d_dArea" for some
    // rules; adds the removed volume and area to the outputs. The entity's
    // own solids are never subtracted. Deducted neighbour views get show
    // mode 1 and their deducted solids are made visible. 0 (nothing changed)
    // when the rule is not described, else 1.
    static int AlgRuleSubtract_Common(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                      double& volume, double& area);
    // The same at the caller's boolean tolerance.
    static int AlgRuleSubtract_Common(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                      double tol, double& volume, double& area);
    // Subtracts the neighbours of the rule's types from `solid` and measures
    // what they cut: `volume` is set to the volume left, `area` gains the
    // whole area of every cutting neighbour solid plus the change of the
    // solid's own area. With no neighbours the outputs are untouched. 0 when
    // the rule is not described, else 1.
    static int AlgRuleADD_Common(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                 double& volume, double& area);
    // Deducts the free-standing columns (types 201 and 204 touching no wall
    // of types 302 to 309) from every solid of the list; the removed volume
    // and area are added to the outputs, `length` is left as it is. Always 1.
    static int AlgRuleSubtract_IndPole(CCalEntity* entity, std::vector<AcDbEntity*>& solids,
                                       const std::string& unit, double& volume, double& area, double& length);
    // Subtracts every solid of the neighbours of the listed types. Always 1.
    static int ModelViewSubtract_Common(CCalEntity* entity, AcDbEntity*& solid, std::vector<int>& types);
    // The same, passing over the entity itself. Always 1.
    static int Subtract_Common(AcDbEntity*& solid, std::vector<int>& types, CCalEntity* entity);

    // (end of deduction and addition)

    // --- own-type deduction, slab cuts and unions ---

    // (end of own-type deduction, slab cuts and unions)

    // --- trimming, placement and channels ---

    // (end of trimming, placement and channels)

private:
    std::vector<CMapItem> m_mapItems;
};
