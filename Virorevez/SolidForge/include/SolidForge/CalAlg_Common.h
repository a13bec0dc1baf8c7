#pragma once
// The common engine of the calculation plug-in: static operations that the
// rule classes, model views and elevation and margin classes share. Nothing
// here keeps state between calls; no instance is ever made.

#include <vector>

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

    // (end of deduction and addition)

    // --- own-type deduction, slab cuts and unions ---

    // (end of own-type deduction, slab cuts and unions)

    // --- trimming, placement and channels ---

    // (end of trimming, placement and channels)

private:
    std::vector<CMapItem> m_mapItems;
};
