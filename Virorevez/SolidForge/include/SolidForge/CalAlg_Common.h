#pragma once
// The common engine of the calculation plug-in: static operations that the
// rule classes, model views and elevation and margin classes share. Nothing
// here keeps state between calls; no instance is ever made.

#include <string>
#include <vector>

class AcDbEntity;
class AcDbPolyline;
class AcGeMatrix3d;
class AcGePoint3d;
class AcGeVector3d;
class CCalEntity;
class CCalItem;
class CComProp;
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

    // Deducts from every solid of the list the neighbours of the types the
    // rule names, the own type included: other components of the own type
    // deduct, the entity itself never does. A solid whose area is below
    // 0.0001 is passed over. The boolean works on the caller's slots, so a
    // solid that a subtraction empties is left null in the list. The removed
    // volume and area are added to the outputs; deducted neighbour views get
    // show mode 1 and their deducted solids are made visible. Under rules
    // 3014 to 3017 and 3087 a neighbour gives only its column deduction
    // solid, otherwise a drain (808) only its drain body. 0 (nothing done)
    // for a rule the table does not describe or a null entity, else 1.
    static int AlgRuleSubtract_Common_OOwn(CCalEntity* entity, std::vector<AcDbEntity*>& solids, int comType,
                                           int ruleId, double& volume, double& area, double tol);
    // The same for one solid at the tolerance 0.01; a solid whose volume is
    // below 0.0001 is left untouched.
    static int AlgRuleSubtract_Common_OOwn(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                           double& volume, double& area);
    // Subtracts every solid of the entity's neighbours of the listed types
    // from `solid`, nothing measured. Always 1.
    static int ModelViewSubtract_Common(AcDbEntity*& solid, std::vector<int>& types, CCalEntity* entity);
    // 1 when `solid` interferes with a solid of a neighbour of the type other
    // than the entity itself; 0 otherwise and for a null solid or entity.
    static int CheckInterference_SameComType(CCalEntity* entity, AcDbEntity* solid, int comType);
    // Cuts `solid` by the neighbouring sloped slabs (401, "BANTYPE" 1) as
    // the item's "与斜现浇板相交时计算部位" asks: "1" removes what lies above
    // each slab's top within its outline, "2" what lies below. The prism
    // spans the lower of the two bottoms to the higher of the two tops
    // ("MostLowBG", "MostHighBG"; 0 when missing). A slab view that gives no
    // prism is passed over. 0 (solid untouched) when the item does not ask
    // for the cut, else 1; a failed subtraction throws CPropException.
    static int CutBySlopeBoard(CCalEntity* entity, AcDbEntity*& solid, CCalItem* item, CComProp* prop);
    // The same for spiral slabs ("BANTYPE" 4, the slab's "TOPBG" and
    // "DOWNBG") as "与螺旋板相交时计算部位" asks.
    static int CutBySpiralBoard(CCalEntity* entity, AcDbEntity*& solid, CCalItem* item, CComProp* prop);
    // Unites the list by pairs, pass after pass, at most passLimit - 1
    // passes; the list is replaced by the united solids (k solids end as at
    // most ceil(k / 2^(passLimit - 1))). A failed union throws
    // CPropException; the list then holds the solids still alive and null
    // where a solid was consumed. Always 1.
    static int UnitEntity(std::vector<AcDbEntity*>& solids, int passLimit);
    // Unites the whole list by pairs into `result` (one solid passes without
    // a boolean). Every slot of the list is null afterwards: the result holds
    // them all. 0 for an empty list (result untouched), else 1; a failed
    // union throws as above.
    static int UnitEntity(std::vector<AcDbEntity*>& solids, AcDbEntity*& result);
    // Subtracts the cutters from every solid: the cutters are first united
    // (five passes at most) and the list replaced by the united ones; each
    // survives the earlier solids and is consumed by the last one (its slot
    // set null). Solids are cut in their slots. A failed subtraction throws
    // CPropException; solids already cut stay cut. Always 1.
    static int SubtractSolids(std::vector<AcDbEntity*>& solids, std::vector<AcDbEntity*>& cutters);
    // A millimetre-based value in the unit: "m3", "m2" and "m" (exactly, case
    // counts) divide by 1e9, 1e6 and 1e3; any other unit keeps the value.
    static double ConvertUnit(double value, const std::string& unit);

    // (end of own-type deduction, slab cuts and unions)

    // --- trimming, placement and channels ---

    // Cuts the solid by the property bag's "TopVector" plane through (base x,
    // base y, top) and then its "DownVector" plane through (base x, base y,
    // bottom), keeping the side each vector points to. A null solid or bag,
    // or a missing vector, skips that cut; failed cuts are not reported.
    static void SliceByTopDownVector(AcDbEntity*& solid, CComProp* prop, const AcGePoint3d& base, double bottom,
                                     double top);
    // The prism from the polygon's lowest level swept by (0, 0, -depth) and
    // cut by the plane of its first three points, keeping the part above
    // that plane. A new solid for the caller, or null (no points, a depth of
    // 0 or not finite, no plane, or nothing above it).
    static AcDbEntity* ExtrudeDownFromPolygon(const std::vector<AcGePoint3d>& points, double depth);
    // Mirrors the entity in place in the plane through (point x, point y, 0)
    // with the normal; flag 0, a null entity or a normal without length do
    // nothing.
    static void MirrorEntity(const AcGePoint3d& point, const AcGeVector3d& normal, int flag, AcDbEntity** entity);
    // The same for every entity of the list, with the plane through the point
    // itself (its z kept).
    static void MirrorEntities(const AcGePoint3d& point, const AcGeVector3d& normal, int flag,
                               const std::vector<AcDbEntity*>& entities);
    // The turn by the angle from `dirFrom` to `dirTo` through `base`, about
    // (0, 0, axisValue) when |axisValue| is 1, else about dirFrom x dirTo
    // (about +Z when that is null), and the move from `base` to `target`.
    // Always 1.
    static int GetRotationMatrix(const AcGePoint3d& base, const AcGeVector3d& dirFrom, const AcGePoint3d& target,
                                 const AcGeVector3d& dirTo, double axisValue, AcGeMatrix3d& move,
                                 AcGeMatrix3d& turn);
    // Appends the entity's related entities of the component types the rule
    // works against, type by type. 0 when the rule names no types.
    static int GetRuleRelatedEntities(CCalEntity* entity, int ruleId, std::vector<CCalEntity*>& out);
    // Keeps in the list, in order, only the entities whose object ids the
    // entity's "GJRelation" names; without that key the list stays. 1.
    static int FilterByGJRelation(CCalEntity* entity, std::vector<CCalEntity*>& list);

    // 1 when the path has an arc or all its elevations are equal (or none
    // are given), else 0.
    static int IsArcOrLevelPath(const AcDbPolyline* path, const std::vector<double>& elevations);
    // The channel body along a straight-segmented path whose vertices carry
    // their bottom elevations: one sloped body of the section per segment,
    // trimmed by the vertical planes through its own ends, all united. With
    // faceBody non-zero the bodies are face bodies. A new body for the
    // caller, or null when no segment made one. `start` is kept for the
    // callers; each segment is trimmed at its own start vertex.
    static AcDbEntity* CreateChannelSolidAlongPath(const AcDbPolyline* path, const std::vector<double>& elevations,
                                                   double sectionHeight, const std::vector<AcGePoint3d>& section,
                                                   const std::vector<double>& bulges, const AcGePoint3d& start,
                                                   int faceBody);

    // (end of trimming, placement and channels)

    // --- solid construction ---
    // (end of solid construction)

    // --- outlines, bands and points ---
    // (end of outlines, bands and points)

    // --- polylines and points ---
    // (end of polylines and points)

    // --- borders and boundaries ---
    // (end of borders and boundaries)

    // --- border matching, splitting and segments ---
    // (end of border matching, splitting and segments)

    // --- offsets, outlines and planes ---
    // (end of offsets, outlines and planes)

    // --- boundary-representation vertices ---
    // (end of boundary-representation vertices)

private:
    std::vector<CMapItem> m_mapItems;
};
