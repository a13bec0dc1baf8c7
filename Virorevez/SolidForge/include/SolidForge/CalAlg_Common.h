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

private:
    std::vector<CMapItem> m_mapItems;
};
