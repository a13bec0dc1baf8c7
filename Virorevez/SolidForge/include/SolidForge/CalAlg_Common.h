#pragma once
// The common engine of the calculation plug-in: static operations that the
// rule classes, model views and elevation and margin classes share. Nothing
// here keeps state between calls; no instance is ever made.

#include <string>
#include <vector>

class AcDbCurve;
class AcDbEntity;
class AcDbObjectId;
class AcDbPolyline;
class AcGeMatrix3d;
class AcGePlane;
class AcGePoint3d;
class AcGeVector3d;
class CCalEntity;
class CCalItem;
class CComProp;
class CGeArea;
class CGeBorder;
class CProject_ParmValueTable;
class CQNVectorEntityInfo;
namespace CreateEntityPubFun {
class CEntityinfo;
}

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
    // The same with `solid` cut as if moved by the opposite of `toolShift`:
    // the neighbours' solids are moved by it for the cut and back, and
    // `solid` stays where it is.
    static int AlgRuleSubtract_Common(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                      double tol, const AcGeVector3d& toolShift, double& volume, double& area);
    // Several such rules on each of the solids, in one call of the solid
    // service per solid (subtractInterfering of all their tools in the
    // rules' order): each rule's share of what a call takes is what its own
    // tools take, as the rules in turn would take it; it is added to the
    // rule's entry of `volumes` and `areas` (sized to the rules). 0 (nothing
    // done) when a rule is not described, else 1.
    static int AlgRulesSubtract_Common(CCalEntity* entity, std::vector<AcDbEntity*>& solids, int comType,
                                       const std::vector<int>& ruleIds, double tol, std::vector<double>& volumes,
                                       std::vector<double>& areas);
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
    // solid, otherwise a drain (808) only its drain body. A neighbour the
    // solid service refuses gives the run's item an error line; the others
    // are still deducted. 0 (nothing done) for a rule the table does not
    // describe or a null entity, else 1.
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
    // Unites the list as passLimit - 1 passes by pairs would: each run of
    // 2^(passLimit - 1) slots into its first, in one boolean where it can;
    // the list is replaced by the united solids (k solids end as at most
    // ceil(k / 2^(passLimit - 1))). A failed union throws
    // CPropException; the list then holds the solids still alive and null
    // where a solid was consumed. Always 1.
    static int UnitEntity(std::vector<AcDbEntity*>& solids, int passLimit);
    // Unites the whole list into `result` as passes by pairs would, in one
    // boolean where it can (one solid passes without a boolean). Every slot
    // of the list is null afterwards: the result holds them all. 0 for an
    // empty list (result untouched), else 1; a failed union throws as above.
    static int UnitEntity(std::vector<AcDbEntity*>& solids, AcDbEntity*& result);
    // Subtracts the cutters from every solid: the cutters are first united
    // (five passes at most) and the list replaced by the united ones, then
    // taken from each solid in one boolean where they can; each cutter
    // survives the earlier solids and is consumed by the last one (its slot
    // set null). Solids are cut in their slots. A failed subtraction throws
    // CPropException; solids already cut stay cut. A cutter that no
    // subtraction consumed (every cutter, united, when the solid list is
    // empty; those after a failure) stays in its slot and belongs to the
    // caller, who deletes it. Always 1.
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

    // The body or skin between two curves that run side by side, their
    // heights rising linearly from the start to the end height of each: the
    // curves are sampled at steps + 1 equal distances; bodyFlag 0 makes a
    // body of closed sections reaching the thickness below the curves, 1 a
    // skin through the pairs of points. Null for a curve shorter than 2.0, a
    // step count below 1 or nothing built.
    static AcDbEntity* CreateSkinBetweenCurves(AcDbCurve*& curveA, AcDbCurve*& curveB, double startA, double endA,
                                               double startB, double endB, double thickness, int bodyFlag,
                                               double steps);
    // The top and bottom outlines (new closed polylines) of the simple body
    // at the index of a shape description: a frustum's end and start
    // sections, or a box's base rectangle and that raised by its height.
    // Any other kind of body is reported in a message box. 0 for no such
    // body, another kind, or outlines that cannot be built (both then null).
    static int GetSimEntityInfo_TopBottomPolyline(const CQNVectorEntityInfo* info, int index, AcDbPolyline*& top,
                                                  AcDbPolyline*& bottom);
    // The band section first, second and both moved by the width across the
    // segment (square to the normal) swept along the path; its volume and
    // area go to info. Null when nothing is built.
    static AcDbEntity* SweepBandSectionAlongPath(AcGePoint3d first, AcGePoint3d second, double width,
                                                 AcGeVector3d normal, AcDbPolyline* path,
                                                 CreateEntityPubFun::CEntityinfo& info);
    // The solid between outline B (at its first vertex's height) and outline
    // A (at its own): B's prism up to A's height with a sloped wedge added
    // for each pair of parallel edges whose side is not parallel to the
    // direction. Null when the prism cannot be built.
    static AcDbEntity* CreateSolidBetweenPolylines(AcDbPolyline* outlineA, AcDbPolyline* outlineB,
                                                   AcGeVector3d direction);
    // The slab of the thickness on the plane through planePoint with the
    // normal, cut out of the outline's prism from the base's height up to
    // the top point raised by the slab's vertical thickness. The top point
    // is raised and the plane point moved to the slab's far face. Null, both
    // points untouched, for a null outline, a normal without length or a
    // plumb plane; null also when nothing is built.
    static AcDbEntity* ExtrudeAndSlice(AcDbPolyline* outline, AcGePoint3d& top, AcGePoint3d base,
                                       AcGePoint3d& planePoint, AcGeVector3d normal, double thickness);

    // (end of solid construction)

    // --- outlines, bands and points ---
    // The ends of two borders as a quadrilateral whose sides do not cross:
    // A's begin and end, then B's ends in the order that keeps the sides
    // apart. The four points are appended. Always 1.
    static int GetBorderEndPoints(const CGeBorder& a, const CGeBorder& b, std::vector<AcGePoint3d>& points);
    // 1 when the closed outline of the points and bulges (in the plane of
    // the normal) crosses itself; 0 otherwise, for 2 points or fewer and
    // when no outline can be made of them.
    static int IsSelfIntersect(const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges,
                               const AcGeVector3d& normal);
    // The plan outline lifted vertically onto the plane, arcs divided into
    // straight pieces: `out` becomes a new closed polyline (the caller's) in
    // the plane and `texts` one text per new vertex, that of the edge it
    // starts (an edge without a text gets ""). `unused` is not read. 0, with
    // nothing changed, for a null polyline, a plane that a vertical line
    // does not cross or no polyline made; else 1.
    static int ProjectPolylineToPlane(const AcDbPolyline* polyline, const AcGePlane& plane, int unused,
                                      std::vector<std::string>& texts, AcDbPolyline*& out);
    // The segment (2 points, first bulge) turned into the outline of a band
    // of the width centred on it: 4 points and 4 bulges, its arcs concentric
    // with the segment's. 0, lists untouched, when the lists are not one
    // segment or no side of it can be told (coincident points, a normal
    // along it or zero).
    static int SegmentToBand(std::vector<AcGePoint3d>& points, std::vector<double>& bulges,
                             const AcGeVector3d& normal, double width);
    // The same band on one side of the segment: along `side` for a straight
    // segment; for an arc towards its centre when `side` is the segment's
    // left ((P0 - P1) x normal), else away from it. Points P0, P1 and their
    // offsets; 0 as above, or for a zero side direction.
    static int SegmentToBandByDirs(std::vector<AcGePoint3d>& points, std::vector<double>& bulges,
                                   const AcGeVector3d& normal, const AcGeVector3d& side, double width);
    // Points drawn in a local plan frame put in place: into the frame of the
    // normal (unless it is +Z or -Z or zero), turned about Z by the angle
    // when it is above 0.03, then moved by the base point. Always 1.
    static int TransformPoints(std::vector<AcGePoint3d>& points, const AcGePoint3d& base,
                               const AcGeVector3d& normal, double angle);
    // Length of the segment: its chord, or its arc for a bulge that is not 0
    // at 6 digits.
    static double GetSegmentLength(const AcGePoint3d& first, const AcGePoint3d& second, double bulge);
    // The part A-B of the arc of a one-segment polyline (A and B on it) as a
    // new open polyline for the caller, in the polyline's plane; `turn` is
    // the vector that (P0 - P1) is turned a quarter about, then reversed, to
    // point from the chord to the arc's middle for a positive bulge. Null
    // for a null polyline, an arc without a chord, a zero turning vector, or
    // A at B.
    static AcDbPolyline* CreateSubSegmentPolyline(const AcDbPolyline* polyline, const AcGePoint3d& a,
                                                  const AcGePoint3d& b, const AcGeVector3d& turn);
    // The point of the circle (normal +Z) at the angle in degrees,
    // counter-clockwise from its X axis.
    static void GetPointOnCircle(double radius, const AcGePoint3d& centre, double degrees, AcGePoint3d& point);
    // (end of outlines, bands and points)

    // --- polylines and points ---
    // Area (when closed is 1; else `area` is left) and length of the outline
    // of the points and bulges in the plane of the normal. 1 when the length
    // was measured, 0 when no outline could be made or measured.
    static int GetPolylineAreaAndLength(const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges,
                                        double& area, double& length, const AcGeVector3d& normal, int closed);
    // The same, under the name the sporadic rules call it by.
    static int GetPolylineLength(const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges,
                                 double& area, double& length, const AcGeVector3d& normal, int closed);
    // The lowest and the highest point along the direction among the points
    // that lie, in plan, on the line through the first point along it. The
    // direction is normalised in place. 0 for fewer than 2 points or a zero
    // direction (outputs untouched), else 1.
    static int GetExtremePointsAlong(const std::vector<AcGePoint3d>& points, AcGeVector3d& direction,
                                     AcGePoint3d& first, AcGePoint3d& last);
    // 1 when every coordinate differs by less than 0.03, else 0.
    static int IsSamePoint(const AcGePoint3d& a, const AcGePoint3d& b);
    static int IsSamePoint(const AcGeVector3d& a, const AcGeVector3d& b);
    // The indices (i < j) of the two points farthest apart, the first such
    // pair on a tie. 0, outputs untouched, when no two points are apart.
    static int GetFarthestPointPair(const std::vector<AcGePoint3d>& points, int& first, int& second);
    // Index of the first vertex within 0.1 of the point, or -1.
    static int FindVertexIndex(const AcDbPolyline* polyline, const AcGePoint3d& point);
    // The segment (2 points, first bulge) turned into a band of the width on
    // one side: a straight one to its left about the axis, an arc towards
    // its centre (the inner arc concentric). 0, lists untouched, when the
    // lists are not one segment, the axis gives no side or the width reaches
    // the arc's centre.
    static int SegmentToSideBand(std::vector<AcGePoint3d>& points, std::vector<double>& bulges,
                                 const AcGeVector3d& axis, double width);
    // The curve's offset curves at the distance appended (new, the caller's);
    // a copy for a distance below 0.003. 0 for a null curve or when the host
    // cannot offset it; on an empty entry the ones before it stay appended.
    static int OffsetCurve(const AcDbCurve* curve, double distance, std::vector<AcDbCurve*>& result);
    // The outline's vertices (each arc adding the far point of its circle
    // along the section's first segment) moved across onto the vertical
    // plane of that segment and then, unless the section has arcs but its
    // first segment is straight, onto the section line (where a probe meets
    // it twice, the meeting nearer the reference found first). `result` is
    // rewritten. 0 for a
    // missing polyline, a section of fewer than two vertices, a vertical or
    // zero first segment or a probe that cannot be made; else 1.
    static int ProjectOutlineToSectionLine(const AcDbPolyline* outline, const AcDbPolyline* section,
                                           std::vector<AcGePoint3d>& result);
    // The bulge of an arc entity (negative when its normal is -Z); 0 for any
    // other entity.
    static double GetArcBulge(const AcDbEntity* entity);
    // Scales the drawing entity by the factor about the base point. 1 when
    // it was scaled; 0 when no selection could be made of the id or the host
    // refused the transform (printed).
    static int ScaleEntity(const AcDbObjectId& id, const AcGePoint3d& base, double factor);
    // (end of polylines and points)

    // --- borders and boundaries ---

    // Appends, whole, the borders of the examined component's boundary that
    // lie inside the reference component's boundary or touch it, passing over
    // the indices of `skip`. 0 when either component has no operation
    // object, else 1.
    static int GetBordersInComBoundary(const AcDbObjectId& refId, const AcDbObjectId& examinedId,
                                       const std::vector<int>& skip, std::vector<CGeBorder>& result);
    // 1 when the border lies inside the component's four-sided boundary, or a
    // piece of it cut off by that boundary lies inside and is at least 50
    // long. 0 otherwise, for a boundary of any other number of sides and for
    // a component without an operation object.
    static int IsBorderInComBoundary(const AcDbObjectId& id, const CGeBorder& border);
    // The smallest distance from the border to those of the list: to the
    // vertical plane along the border for two straight borders, the
    // difference of the radii for arcs about one centre, the distance of the
    // nearest points otherwise. +infinity for an empty list.
    static double GetMinBorderDistance(const CGeBorder& border, const std::vector<CGeBorder>& list);
    // Appends the pieces into which the polyline's outline cuts the border,
    // in order from its begin, each with the bulge of its part (the whole
    // border when it is not cut); crossings within 0.000001 of each other or
    // of an end are one point. 0, nothing appended, when the points cannot
    // be ordered along the border (a border without length), else 1. The
    // second form finds the crossings within `tol` instead of 0.000001.
    static int SplitBorderByPolyline(const CGeBorder& border, const AcDbPolyline* polyline,
                                     std::vector<CGeBorder>& result);
    static int SplitBorderByPolyline(const CGeBorder& border, const AcDbPolyline* polyline,
                                     std::vector<CGeBorder>& result, double tol);
    // The border's relation to the outline: 0 outside, 1 inside, 2 on the
    // outline, 3 anything else (crossing, or an outline that cannot be read).
    static int GetBorderRelation(const AcDbPolyline* polyline, const CGeBorder& border);
    // 1 when a border of the polyline's outline with length is parallel to
    // the border (within 0.087 rad) and at most 1 away from it, else 0 (also
    // for an outline without such borders).
    static int HasParallelBorderNearby(const AcDbPolyline* polyline, const CGeBorder& border);

    // (end of borders and boundaries)

    // --- border matching, splitting and segments ---

    // Pairs the edges of outline B, in order, with parallel edges of outline
    // A (chords within 0.0001 rad, either sense), each B edge searching A's
    // edges after the last match; both lists gain a new border at the same
    // index (the caller deletes them). Two arc edges pair whatever their
    // directions and are divided into chords of about 5 degrees, appended
    // pairwise after the straight pairs. The edge of each last vertex runs
    // back to vertex 0. 0 for a null outline, else 1.
    static int MatchParallelBorders(const AcDbPolyline* outlineA, const AcDbPolyline* outlineB,
                                    std::vector<CGeBorder*>& listA, std::vector<CGeBorder*>& listB);
    // The chord points of the arc from start to end by steps of 5 degrees
    // about its centre (a short remainder of at most 0.03 rad joins the last
    // chord), every bulge 0; both outputs are replaced. A straight segment
    // (|bulge| < 0.0001) appends its two points and two bulges 0 instead.
    static void SplitArcSegment(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                                std::vector<AcGePoint3d>& points, std::vector<double>& bulges);
    // The border moved by the offset.
    static CGeBorder MoveBorder(const CGeBorder& border, const AcGeVector3d& offset);
    // `out` set to the border moved by the vector (both ends moved, the bulge
    // kept); answers `out`.
    static CGeBorder& CreateBorderWithBulge(CGeBorder& out, const CGeBorder& border, const AcGeVector3d& offset);
    // Replaces `out` with the pieces of the border, in order along it, that
    // lie outside every polyline (flag 1), or with the rest of the border,
    // on or inside them (any other flag). Null polylines are passed over.
    // Answers the number of polylines given.
    static int CutBorderByPolylines(const CGeBorder& border, const std::vector<AcDbPolyline*>& polylines,
                                    std::vector<CGeBorder>& out, int flag);
    // 1 when the segment runs along the first border of the entity's plan
    // outline: two arcs about one centre, or two lines parallel within 5
    // degrees in plan. 0 otherwise and without an entity or outline.
    static int IsSegmentOnBoundary(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                                   CCalEntity* entity);
    // The signed position along the border of the point's projection on its
    // line or circle, negative before the begin. Off an arc, mode 1 reaches
    // the point back from the begin, any other mode on from the end.
    static double GetDistAlongBorder(const CGeBorder& border, const AcGePoint3d& point, int mode);
    // Appends for each distance along the polyline, in order, the unit
    // tangent there; a distance beyond the polyline's length gets none. 0 for
    // a null polyline, else 1.
    static int GetTangentsAtDistances(const AcDbPolyline* polyline, const std::vector<double>& distances,
                                      std::vector<AcGeVector3d>& tangents);
    // 3 when the value exceeds 0.03; else 0 when the points' y differ by less
    // than 0.03 (level), 1 when their x do (upright), 2 otherwise.
    static int ClassifySegment(const AcGePoint3d& a, const AcGePoint3d& b, double value);
    // The segment lengthened along its line or circle: mode 1 before its
    // start by lengths[0], mode 2 past its end by lengths[1], mode 3 both;
    // mode 0 (and any other) copies it. 0, outputs untouched, when a length
    // is missing or the segment cannot be lengthened so (no length, or a
    // whole circle or less than nothing would result), else 1.
    static int ExtendSegment(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, int mode,
                             const std::vector<double>& lengths, AcGePoint3d& outStart, AcGePoint3d& outEnd,
                             double& outBulge);
    // 1 when p1 -> p2 runs on from p0 -> p1: two lines along one direction
    // (either sense, vector tolerance 0.01) or two arcs on one circle.
    static int IsSegmentContinuation(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2,
                                     double bulge1, double bulge2);
    // The middle of the segment: the chord's middle for a line (|bulge| at
    // most 0.0001), else where the line through it along (end - start) x
    // normal meets the arc, at the chord middle's z (the chord middle when it
    // does not meet it once).
    static AcGePoint3d GetSegmentMidpoint(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                                          const AcGeVector3d& normal);
    // The first border of A that has a parallel border in B (chords within
    // 0.0001 rad), with the B border nearest to its middle: 1 with both
    // indices, else 0 (indices -1 when A has borders).
    static int FindNearestParallelBorders(CGeArea areaA, CGeArea areaB, int& indexA, int& indexB);

    // (end of border matching, splitting and segments)

    // --- offsets, outlines and planes ---
    // The closed outline (normal +Z) of the points and bulges with every edge
    // moved outward by the distance (inward when negative); null when the
    // outline cannot be made.
    static AcDbPolyline* CreateOffsetPolyline(const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges,
                                              double distance);
    // Every edge moved by the one distance into a new closed polyline. Always 1.
    static int OffsetPolyline(const AcDbPolyline* polyline, double distance, AcDbPolyline*& out);
    // Edge i moved by distance i (positive away from the enclosed area) into
    // a new closed polyline; a closed copy when all distances are within
    // 0.0001 of 0. Always 1: callers test `out`.
    static int MovePolylineEdges(const AcDbPolyline* polyline, const std::vector<double>& distances,
                                 AcDbPolyline*& out);
    // The older border-wise offset: edge i moved to its left by distance i
    // (the last distance beyond the list), the corners written into `result`.
    // 0 for a null or too short polyline, else 1.
    static int OffsetPolylineByBorders(const AcDbPolyline* polyline, const std::vector<double>& distances,
                                       AcDbPolyline& result);
    // The outline of the first closed area the polyline forms, new; null
    // when it forms none.
    static AcDbPolyline* GetOutlineOfAreas(const AcDbPolyline* polyline);
    // A new open polyline from `first` to `second` with the source's first
    // bulge and normal.
    static AcDbPolyline* CreateTwoPointPolyline(const AcDbPolyline* source, const AcGePoint3d& first,
                                                const AcGePoint3d& second);
    // A new closed polyline with the same vertices and bulges, normal +Z;
    // null for a null polyline.
    static AcDbPolyline* CopyAsClosedPolyline(const AcDbPolyline* polyline);
    // 1 when the curve meets the vertical line through the point.
    static int IsCurveOnPlumbLine(const AcGePoint3d& point, const AcDbEntity* curve);
    // The points of the plane above the polyline's two extremes along the
    // plane's fall (the higher one `high`); a level plane gives the first
    // vertex at the plane's height twice. 0 for a null or empty polyline.
    static int GetPlaneFarPoints(const AcDbPolyline* polyline, const AcGePlane& plane, AcGePoint3d& high,
                                 AcGePoint3d& low);
    // The highest and lowest z of the points; 0, outputs untouched, for none.
    static int GetMinMaxZ(const std::vector<AcGePoint3d>& points, double& maxZ, double& minZ);
    // 0 when `first` is met before `second` in the list, 1 when `second` is,
    // 2 when neither is in it.
    static int WhichComesFirst(const std::vector<AcDbEntity*>& list, const AcDbEntity* first,
                               const AcDbEntity* second);
    // (end of offsets, outlines and planes)

    // --- boundary-representation vertices ---
    // Walks the solid's faces in B-rep order and gives the vertices of the
    // first face whose later vertices all keep 0.03 or more from its first
    // one (a face without loops gives none). 1 when the walk ends normally
    // (`points` replaced only when a face qualified), 0 with a message on
    // the command line when the B-rep library fails; 0 silently for an
    // entity it cannot take. The check of each edge's curve is
    // getNativeOrientedCurve (SolidForge/NativeOrientedCurve.h).
    static int GetSolidFaceVertices(const AcDbEntity* entity, std::vector<AcGePoint3d>& points);
    // (end of boundary-representation vertices)

private:
    std::vector<CMapItem> m_mapItems;
};
