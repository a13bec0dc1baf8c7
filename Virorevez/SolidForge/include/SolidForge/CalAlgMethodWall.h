#pragma once
// The quantity rules of walls: one rule object serving every wall rule id,
// dispatching each rule to its member.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"
#include "QuantCore/CalAlgRule.h"
#include "SolidForge/TswPiece.h"

class AcDbEntity;
class AcDbPolyline;
class CCalEntity;
class CCalItem;
class CComProp;
class CGeBorder;
class CPropVariants;

// Test access to the private members; see the friend declaration below.
template <int N>
struct CCalAlgMethodWallTestAccess;

class CCalAlgMethodWall : public CCalMethod {
public:
    CCalAlgMethodWall();
    ~CCalAlgMethodWall() override = default;

    // --- rule dispatch ---
    // Runs the wall rule `ruleId` (taken modulo 10,000, so group * 1,000 + n)
    // for the item: base quantities, additions, openings, end formwork and
    // deductions each go to their family. 1 when the rule's branch ran; 0 for
    // an id without a branch, a failed step or nothing to measure.
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;
    // (end of rule dispatch)

    // --- body quantities and solids ---
    // The base quantity of a body item: builds the solids the item id asks
    // for, adds their volume and area to the rule and hands them to the item.
    // 0 when an extra-height item has nothing above its threshold, else 1.
    int AlgRuleBody(CCalEntity* entity, CComProp* prop, CCalItem* item, int floorId);
    // (end of body quantities and solids)

    // --- attached walls and copings ---
    // The attached wall of the item ("附墙厚度(mm)" thick, "附墙高度(mm)" high)
    // on the wall's centre line from its lowest bottom, cut by the sloping top
    // and bottom; writes the length and formula when the wall reaches the
    // attached height. A new solid for the caller, or null (nothing written
    // when a size is missing).
    AcDbEntity* GetAttachedWallSolid(CCalEntity* entity, CComProp* prop, CCalItem* item, std::string unit);
    // The coping of the item ("压顶断面宽度(mm)" by "压顶断面厚度(mm)") laid
    // on the wall's top between start and end; writes the length (also
    // without a solid) and the formula. A new solid for the caller, or null.
    AcDbEntity* GetCopingSolid(CCalEntity* entity, CComProp* prop, CCalItem* item, AcGePoint3d start,
                               AcGePoint3d end, std::string unit);
    // (end of attached walls and copings)

    // --- re-summing of unions ---
    // Keeps the members' summed values and writes the union's formula text
    // from them; always 1.
    int ReSumUnionResult(CCalEntity* entity, CCalItem* item, int ruleId, std::vector<CCalEntity*>& members,
                         std::vector<CCalItem*>& memberItems) override;
    // (end of re-summing of unions)

    // --- end formwork ---
    // Adds the formwork faces over the wall's two end edge lines to the
    // rule's volume and area and hands them to the item; for the over-height
    // items only the part above the over-height start. 1 when it ran to the
    // end, 0 when it stopped early (what was added by then stays).
    int CalEndBxMoBan(CCalEntity* entity, CCalItem* item, CComProp* prop);
    // (end of end formwork)

    // --- face along the longer edge line ---
    // The face over the longer of the wall's edge lines, from its lowest
    // bottom to its highest top, cut by its sloping planes and by sloped and
    // spiral slabs; a new entity for the caller, or null. Writes the rule's
    // length (before any failure) and its formula text. The unit is unused.
    AcDbEntity* GetLongerBxFaceSolid(CCalEntity* entity, CCalItem* item, CComProp* prop, int floorId,
                                           std::string unit);
    // (end of face along the longer edge line)

    // --- same-type deductions ---
    // Rule 3001: what the item's solids lose to the overlapping walls it
    // gives way to (volume, area, length = volume / 3). Always 1.
    int AlgRuleSubtract_ZXJ(CCalEntity* entity, CCalItem* item);
    // 1 when `wall`'s item loses the overlap with `other`, 0 when it keeps it.
    int CheckGiveWay_ZXJ(const std::vector<CCalEntity*>& neighbours, CCalEntity* wall, CCalEntity* other,
                         int itemId);
    // The centre line's kind: 0 horizontal, 1 vertical, 2 slanted, 3 arc.
    static int GetZxDirectionKind(CComProp* props);
    // 1 when the overlap of the item solid with the other solid survives a
    // shift of 0.06 across the centre line to either side (always 1 for
    // items outside the both-sides set); the item solid ends where it was.
    int CheckOverlapBothSides(CCalEntity* wall, AcDbEntity* itemSolid, AcDbEntity* otherSolid, int itemId);
    // The item's solids less the walls of types 303, 305 and 308 around it.
    // 0 when a subtraction fails, else 1.
    int AlgRuleSubtract_ZXJ_WQ(CCalEntity* entity, CCalItem* item);
    // code: 1 when the other wall starts at an end of this one, plus 2 when
    // it ends at one. Always 1.
    int GetZxJointCode(CCalEntity* wall, CCalEntity* other, int& code);
    // (end of same-type deductions)

    // --- deductions by rule ---
    // The face deduction of "m2" items on one solid: neighbours touching or
    // entering it, found by a 0.03 shift across the wall; adds what went to
    // the totals. 0 when the rule is not described for the type, else 1.
    int AlgRuleSubtract_Area(CCalEntity* entity, AcDbEntity*& solid, CComProp* props, int wallType, int ruleId,
                             double& volume, double& area);
    // Rules 3030 and 3081: on a straight wall only neighbours overlapping
    // the solids on both sides of the centre line. 0 when not described.
    int AlgRuleSubtract_BothSides(CCalEntity* entity, CComProp* props, CCalItem* item, int wallType, int ruleId);
    // Rules 3072 (neighbours along the wall) and 3073 (crossing it) over the
    // item's solids. 0 when not described.
    int AlgRuleSubtract_Parallel(CCalEntity* entity, CCalItem* item, int ruleId, CComProp* props, int wallType);
    int AlgRuleSubtract_ParallelSolid(CCalEntity* entity, AcDbEntity*& solid, CComProp* props, int wallType,
                                      int ruleId, std::string unit, double& volume, double& area);
    // 1 when the other component's axis runs along the centre line from
    // start to end with the bulge: parallel lines, or arcs on one centre.
    static int IsParallelToZx(AcGePoint3d start, AcGePoint3d end, double bulge, CCalEntity* other);
    // Rule 3082: each neighbour less the strips where the wall's edge lines
    // run along its outline. 0 when not described.
    int AlgRuleSubtract_CutAtBx(CCalEntity* entity, CComProp* props, CCalItem* item, int wallType);
    // (end of deductions by rule)

    // --- opening linings ---
    // The plates lining the opening's edges through its recorded depth, in
    // drawing coordinates; a new solid for the caller, or null.
    static AcDbEntity* GetOpeningRevealSolid(CCalEntity* opening, int componentId);
    // (end of opening linings)

    // --- wire-mesh item deductions ---
    // Measures mesh strip `index` against the rule's neighbours, adds the
    // run of each junction to `length` and cuts the junction out of the
    // strip. 0 when the rule is not described for the type, else 1.
    int AlgRuleSubtract_TSW(CCalEntity* entity, CComProp* props, AcDbEntity*& strip, int wallType, int ruleId,
                            double width, int index, double& length);
    // The edge end points (start, end per edge, loop by loop) of the first
    // face without an edge shorter than 0.03. 0 when the solid has no lump;
    // else 1, `points` left as they were when no face qualifies.
    static int GetFacePoints(AcDbEntity* solid, std::vector<AcGePoint3d>& points);
    // (end of wire-mesh item deductions)

    // --- wire mesh ---
    // Rule 1050: lays mesh strips over the joints of the wall's faces with
    // the walls, columns, beams and slabs the item's rules name (an infill
    // wall's also with the walls it stands on or under; and, with
    // "外墙满铺钢丝网片" 1, over the full-cover borders), adds their area (and
    // the infill strips' length) to the rule and the bodies to the item,
    // keys each strip body "TSWWAY"n
    // (1 swept along a path, 0 upright) and writes the count to
    // "TSWNUMBER". 0 when "钢丝网片宽度(mm)", "形成阴角短边宽度(mm)>" or
    // "计算阴角钢丝网片" is missing, or with "计算部位" 1 and no outer-outline
    // border; else 1. Throws CPropException when a boolean of its own
    // geometry fails (TSWNUMBER then unwritten).
    int CreateTSWEnt(CCalEntity* entity, CComProp* prop, CCalItem* item);

    // Full cover: one upright face per border (heights: top, top, bottom,
    // bottom), kept inside the wall's solid, less the beams, columns (a 202
    // by its deduction solid only) and slabs; each face left adds its area
    // and raises `count`. 0 (nothing done) unless the wall's view holds
    // exactly one solid, else 1.
    int CreateTSWManpuEnt(CCalEntity* entity, CCalItem* item, const std::vector<CGeBorder>& borders,
                          const AcGeDoubleArray& heights, const std::vector<CCalEntity*>& beams,
                          const std::vector<CCalEntity*>& columns, const std::vector<CCalEntity*>& slabs,
                          int& count);
    // With `flag` 1, takes out of the body the full cover on the borders
    // through the plan point (or, in the second form, the borders that the
    // plan border meets or runs along, the scan ending at the first it
    // lies wholly on), from `bottom` to `top`; the body may come back null.
    // Always 1.
    static int SubtractManpuAtPoint(const std::vector<CGeBorder>& borders, int flag, AcDbEntity*& body,
                                    AcGePoint3d point, double top, double bottom);
    static int SubtractManpuAlongBx(const std::vector<CGeBorder>& borders, int flag, AcDbEntity*& body,
                                    const CGeBorder& border, double top, double bottom);

    // Appends an upright strip at each point where the face line crosses
    // the outline of a region bounded by the listed walls (the entity
    // itself passed over), over the height the walls meeting there share;
    // internal corners only with `cornerFlag` set.
    void CreateTSWAtWallJoints(TswPieceArray& pieces, CCalEntity* entity, CComProp* prop,
                               const std::vector<CCalEntity*>& walls, AcGePoint3d faceStart, AcGePoint3d faceEnd,
                               double faceBulge, double shortSide, double width, int cornerFlag);
    // 1 when the segment P2 -> P1 (bulge b1) and P3 -> P4 (bulge b2) form an
    // internal corner for the short-side width: an arc against a straight
    // segment always; else 5 degrees or more apart with both chords at
    // least w long.
    static int IsYinJiao(AcGePoint3d p1, AcGePoint3d p2, double b1, AcGePoint3d p3, AcGePoint3d p4, double b2,
                         double w);
    // The common bottom and top of two walls at the plan point, each wall's
    // taken on its sloping planes ("TopVector", "DownVector"). Always 1.
    static int GetCommonBgOfWalls(CComProp* first, CComProp* second, AcGePoint3d point, double& bottom,
                                  double& top);
    // 0 when the point lies on the outline of a listed component other than
    // the entity, else 1.
    static int IsPtNotOnOtherGJ(AcGePoint3d point, CCalEntity* entity, const std::vector<CCalEntity*>& list);

    // Appends an upright strip at each end of the face's pieces outside a
    // listed column that lies on its outline, over the height the wall and
    // the column share; internal corners only with `cornerFlag` set.
    void CreateTSWAtPoleJoints(TswPieceArray& pieces, CCalEntity* entity, CComProp* prop,
                               const std::vector<CCalEntity*>& columns, AcGePoint3d faceStart, AcGePoint3d faceEnd,
                               double faceBulge, double shortSide, double width, int cornerFlag);
    // 1 when the joint P of the face line with the column is an internal
    // corner for the short-side width w. A face that crosses the column's
    // side at P (a contact with it farther than 1.0 from both of the face's
    // ends) or runs along it is flat: a face that merely ends on the side
    // is not taken as crossing it. Otherwise a column side beside the joint,
    // parallel to the face and on its free side or its line, makes the joint
    // flat when it stands out less than w from the face line, a corner when
    // w or more; with no such side it is a corner.
    static int IsYinJiaoAtPole(CCalEntity* entity, const CGeBorder& face, AcGePoint3d point,
                               const AcDbPolyline* column, double w);
    // The common bottom and top of the wall (its top plane when its two tops
    // differ, its "DownVector" plane) and the column ("d_dDibg",
    // "d_dDingbg") at the plan point. Always 1.
    static int GetCommonBgWithPole(CComProp* wall, CComProp* column, AcGePoint3d point, double& bottom,
                                   double& top);

    // The legs of a joint strip at P, h long each: the first along the face
    // piece P -> E (bulge b); the second straight on past P at a flat joint
    // (y 0), at a corner toward N along the neighbour wall's outline (bulge
    // d), or along the column face that leads away from the wall. A leg
    // whose target lies nearer than h is lengthened along its line or
    // circle. Always 1.
    static int GetTSWLegsAtWall(AcGePoint3d p, AcGePoint3d e, double b, AcGePoint3d n, double d, double h, int y,
                                AcGePoint3d& leg1, double& bulge1, AcGePoint3d& leg2, double& bulge2);
    static int GetTSWLegsAtPole(AcGePoint3d p, AcGePoint3d e, double b, const AcDbPolyline* wall,
                                const AcDbPolyline* column, double h, int y, AcGePoint3d& leg1, double& bulge1,
                                AcGePoint3d& leg2, double& bulge2);

    // Shortens, splits or drops each upright piece by the elevation ranges
    // of the columns (when given), then beams, then slabs whose plan outline
    // holds the piece's corner point (within 0.1); pieces split off are
    // appended and trimmed in their own turn, dropped ones removed at the
    // end.
    void TrimTSWPiecesByNeighbours(TswPieceArray& pieces, const std::vector<CCalEntity*>& beams,
                                   const std::vector<CCalEntity*>* columns, const std::vector<CCalEntity*>& slabs);
    // Cuts piece `index` of the list by the range bottom-top: drops it
    // (`removed` 1, the index listed), shortens it, or splits it around the
    // range (the upper part appended). `piece` is that element; it is not
    // used after a split appends to the list.
    static void TrimTSWPieceByBg(TswPiece& piece, double top, double bottom, std::vector<int>& removal,
                                 TswPieceArray& pieces, int& removed, int index);
    // The wall's top and bottom at the plan point, on the planes through its
    // centre line's ends that are level across the wall; both 0 when one of
    // the six keys is missing.
    static void GetWallTopBottomBg(CComProp* prop, AcGePoint3d point, double& top, double& bottom);

    // Builds the upright face body of the piece (the legs' z set to the
    // start's), takes out the full cover at its corner and the listed
    // entities' solids, and counts what is left: area to the rule, body to
    // the item, `count` raised and "TSWWAY"count = 0 in the bag. The second
    // form leans with a slanted wall and spares a listed wall whose edge
    // line meets or runs along a leg. Always 1.
    int CreateTSWPieceEnt(TswPiece& piece, const std::vector<CGeBorder>& borders, int flag, int& count,
                          CCalItem* item, CPropVariants* bag, const std::vector<CCalEntity*>* cut);
    int CreateTSWPieceEnt_XQiang(TswPiece& piece, const std::vector<CGeBorder>& borders, int flag, int& count,
                                 CCalItem* item, CPropVariants* bag, const std::vector<CCalEntity*>* cut);

    // Slab pass of one face: for each listed slab that meets the wall's
    // single solid (also when it only rests on the wall's top: tried again
    // 0.03 lower), the parts of the face under its outline (inside: flag 1,
    // on its edge: flag 0) handed to the joint step, slanted walls to its
    // second form. Nothing for a wall with other than one solid, without
    // outline, or a face along neither long side. `shortSide` is unused.
    static void CreateTSWPiecesOfBan(TswPieceArray& pieces, CCalEntity* entity, CComProp* prop,
                                     const std::vector<CCalEntity*>& slabs, AcGePoint3d faceStart,
                                     AcGePoint3d faceEnd, double faceBulge, double shortSide, double width);
    // The joint of the slab's underside with the wall's top plane along the
    // part P -> Q: where the underside lies at or below the top, up to the
    // crossing where it rises above it; at most one record, none under a
    // slab neither flat nor sloped ("BANTYPE" 0 or 1). The second form
    // takes the heights along the slanted face's lean.
    static void CreateTSWPieceOfBan(TswPieceArray& pieces, CComProp* wall, CComProp* slab, AcGePoint3d p,
                                    AcGePoint3d q, double bulge, double width, int inside);
    static void CreateTSWPieceOfBan_XQiang(TswPieceArray& pieces, CComProp* wall, CComProp* slab, AcGePoint3d p,
                                           AcGePoint3d q, double bulge, double width, int inside);
    // Appends the slab strip s -> e at the heights: the first leg W/2 along
    // `down`; the second W/2 along `out` (inside 1) or up (inside 0). The
    // second form lays start and end on the slanted face through s and e
    // (along -down) at the heights.
    static void AddTSWPiece(TswPieceArray& pieces, AcGeVector3d out, AcGePoint3d s, AcGePoint3d e, double bulge,
                            double zs, double ze, AcGeVector3d down, double width, int inside);
    static void AddTSWPiece_XQiang(TswPieceArray& pieces, AcGeVector3d out, AcGePoint3d s, AcGePoint3d e,
                                   double bulge, double zs, double ze, AcGeVector3d down, double width, int inside);

    // Beam pass of one face: for each listed beam that meets the wall's
    // single solid and runs along its centre line, the parts of the face
    // under the beam (longer than 3), or else the face projected onto the
    // beam's nearer side, handed to the joint step with the internal-corner
    // result; a corner with `cornerFlag` 0 gives nothing for that beam.
    static void CreateTSWPiecesOfLiang(TswPieceArray& pieces, CCalEntity* entity, CComProp* prop,
                                       const std::vector<CCalEntity*>& beams, AcGePoint3d faceStart,
                                       AcGePoint3d faceEnd, double faceBulge, double shortSide, double width,
                                       int cornerFlag);
    // The joints of one stretch P1 -> P2 with the beam: its underside with
    // the wall's top, then its top edge when the wall rises above it, each
    // where it exists along the stretch. Nothing for a beam whose axis gives
    // no plane. Always 1.
    static int CreateTSWPieceOfLiang(TswPieceArray& pieces, const AcDbPolyline* outline, CComProp* wall,
                                     CComProp* beam, AcGePoint3d p1, AcGePoint3d p2, double bulge, double width,
                                     int fold, int beside);
    // Appends the strip Pa -> Pb at the heights z1, z2: the first leg W/2
    // along d; the second W/2 against d (flat) or, folded, sideways at right
    // angles to d and the joint, away from the outline. The second form
    // turns the sideways leg along a slanted wall's face.
    static void AddTSWPieceByPoly(TswPieceArray& pieces, const AcDbPolyline* outline, AcGePoint3d pa,
                                  AcGePoint3d pb, double bulge, double z1, double z2, AcGeVector3d d, double width,
                                  int fold);
    static void AddTSWPieceByPoly_XQiang(TswPieceArray& pieces, CComProp* wall, const AcDbPolyline* outline,
                                         AcGePoint3d pa, AcGePoint3d pb, double bulge, double z1, double z2,
                                         AcGeVector3d d, double width, int fold);
    // 1 when the neighbour's outline reaches out past the wall's face, seen
    // from the point, by `shortSide` or more (within 0.001); 0 for an arched
    // face along a long side or a wall without outline.
    static int IsYinJiaoOverFace(CCalEntity* entity, const CGeBorder& face, AcGePoint3d point,
                                 const AcDbPolyline* outline, double shortSide);

    // Infill-wall pass of one face (type 306 only): for each listed wall
    // whose long side the face runs along, the stretches of the face on its
    // outline get the strips of the joint step. A wall forming an internal
    // corner with `cornerFlag` 0 gives nothing; the pass goes on with the
    // next wall.
    static void CreateTSWPiecesOfTcq(TswPieceArray& pieces, CCalEntity* entity, CComProp* prop,
                                     const std::vector<CCalEntity*>& walls, AcGePoint3d faceStart,
                                     AcGePoint3d faceEnd, double faceBulge, double shortSide, double width,
                                     int cornerFlag);
    // The flat strips of one stretch Pa -> Pb against the other wall: at the
    // infill's bottom where it stands higher than the other wall, and at
    // its top where the other wall rises above it. Always 1.
    static int CreateTSWPieceOfTcq(TswPieceArray& pieces, CComProp* wall, CComProp* other, AcGePoint3d pa,
                                   AcGePoint3d pb, double bulge, double width);

    // Cuts each path piece where it runs into a listed column below the
    // column's top: its start or end moved back to the outline, or the
    // piece split around the column (the far part appended and cut in its
    // own turn).
    static void CutTSWPiecesByColumns(TswPieceArray& pieces, const std::vector<CCalEntity*>& columns);

    // The obstacles that cut the path pieces of beam and slab joints.
    enum class PathObstacles {
        // Columns and brick walls: a piece passing over one is not cut
        // (a wall's height is its top where the piece first crosses it).
        kColumnsAndBricks,
        // Beams: a piece passing under one's bottom is not cut.
        kBeams,
    };
    // Cuts each path piece at the obstacles it runs into, as the column cut
    // does; with `skipSame` pieces whose ends coincide (within 2.0) are
    // passed over.
    static void CutTSWPiecesByObstacles(TswPieceArray& pieces, const std::vector<CCalEntity*>& obstacles,
                                        PathObstacles kind, bool skipSame);
    // The infill-wall pieces as solids: the two legs' thin bands swept along
    // the path and united, less a cylinder over the run through each beam
    // or slab solid met, that run also taken off the length. Adds the length
    // (S - runs) and the area (length * W * 2) to the rule, the solid to the
    // item, raises `count` and keys "TSWWAY"count = 1. Throws CPropException
    // when a boolean fails.
    void CreateTSWTcqPieceEnts(const TswPieceArray& pieces, const std::vector<CCalEntity*>& beams,
                               const std::vector<CCalEntity*>& slabs, double width, int& count, CCalItem* item,
                               CPropVariants* bag);
    // The beam-joint and slab-joint pieces as face bodies: the cross-section
    // swept along the path, less the full cover along it; each adds its area,
    // goes to the item, raises `count` and keys "TSWWAY"count = 1. Pieces
    // whose path is 1 long or less give nothing.
    void CreateTSWPathFaceEnts(const TswPieceArray& pieces, const std::vector<CGeBorder>& borders, int flag,
                               double top, double bottom, int& count, CCalItem* item, CPropVariants* bag);
    // (end of wire mesh)

private:
    // The tests reach the private members through specialisations of this
    // template, one per test file.
    template <int N>
    friend struct CCalAlgMethodWallTestAccess;

    // --- private: rule dispatch ---
    // One deduction on one of the item's solids, in place; adds what it took
    // away to the two totals. 0 stops the rule.
    using SolidDeduction = std::function<int(AcDbEntity*& solid, double& volume, double& area)>;
    // One wire-mesh deduction on the item's solid at `index`; adds the mesh
    // length it leaves to `length`. 0 stops the rule.
    using MeshDeduction = std::function<int(AcDbEntity*& solid, int index, double& length)>;

    // Runs `step` on every calculation solid of the item, in list order and
    // on the item's own slots, then writes volume and area (and, for unit
    // "m", the length area / 200). Slots a step emptied are dropped. 0, with
    // nothing written, when a step fails; 1 otherwise.
    int DeductEachSolid(CCalItem* item, const SolidDeduction& step);
    // The common deduction of the rule and of the item's rules right after
    // it that take it too, in one call of the solid service on each solid
    // (AlgRulesSubtract_Common): the rule's own share is written, the later
    // rules' shares are kept for their turn. 0, nothing done, when there is
    // no later rule or one is not described.
    int DeductRunAtOnce(CCalEntity* entity, CCalItem* item, int comType, int ruleId);
    // Writes a deduction's volume and area (and, for unit "m", the length
    // area / 200).
    void SetDeducted(CCalItem* item, double volume, double area);
    // The same for the wire-mesh items: the summed length S and the area
    // S * width * 2 from the item's mesh width; the volume stays 0.
    int DeductMeshSolids(CCalItem* item, const MeshDeduction& step);
    // The additions of the common engine, measured on a copy of the wall's
    // solid. 0 with no values when item 30203 lies wholly below its
    // extra-height threshold, when the wall has no solid or the engine fails.
    int AddByRule(CCalEntity* entity, CComProp* prop, CCalItem* item, int comType, int rule);
    // Volume and area of the linings of the openings that pierce the wall; 1.
    int AddOpeningLinings(CCalEntity* entity);
    // 1 when the extra-height item of the concrete outer wall has nothing
    // above its threshold: the threshold (the bottom floor's bottom plus the
    // start height on floor 1, the start height elsewhere) reaches the
    // wall's higher top. Any other item: 0.
    static int EndsBelowThreshold(CCalItem* item, CComProp* prop, int floorId);
    // The floor id of the entity's component from the component registry; 0
    // when it has none.
    static int FloorOf(CCalEntity* entity);
    // (end of private: rule dispatch)

    // --- private: body quantities and solids ---
    // The wall body from the bottoms p1.z / p2.z up to the wall's top: a
    // volume for "m3", a face on the centre line otherwise. Writes the
    // formula (and the length for a face); may set p1.z / p2.z to the tops.
    AcDbEntity* GetWallBodySolid(CCalEntity* entity, CCalItem* item, CComProp* prop, AcGePoint3d& p1,
                                 AcGePoint3d& p2, const std::string& unit);
    // One face on each edge line from the wall's bottom to its top, left
    // first, appended to `solids` ("m2" only). Writes length and formula.
    int GetBxFaceSolids(CCalEntity* entity, CCalItem* item, CComProp* prop, const AcGePoint3d& start,
                        std::vector<AcDbEntity*>& solids, const std::string& unit);
    // The same from the level start.z upwards; may set start.z to the top.
    int GetBxFaceSolidsAbove(CCalEntity* entity, CCalItem* item, CComProp* prop, AcGePoint3d& start,
                             std::vector<AcDbEntity*>& solids, const std::string& unit);
    // (end of private: body quantities and solids)

    // --- private: attached walls and copings ---
    // (end of private: attached walls and copings)

    // --- private: re-summing of unions ---
    // Subtracts the sills of the related entities of the types the rule
    // deducts (less one of comType) from the solid, adding what went to the
    // totals; 0 when the rule is not described, else 1.
    int SubtractSillSolids(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId, double& volume,
                           double& area);
    // 0 when two walls of one type meet at an end that joins no further wall,
    // else 1.
    int CheckZxJointCount(CCalEntity* first, CCalEntity* second);
    // (end of private: re-summing of unions)

    // --- private: end formwork ---
    // (end of private: end formwork)

    // --- private: face along the longer edge line ---
    // Tie-break between edge lines of equal length, on the centre line's
    // border: 1 the left edge line, 0 the right one.
    static int IsLeftBxSide(const class CGeBorder& border);
    // (end of private: face along the longer edge line)

    // --- private: same-type deductions ---
    // (end of private: same-type deductions)

    // --- private: deductions by rule ---
    // (end of private: deductions by rule)

    // --- private: opening linings ---
    // (end of private: opening linings)

    // --- private: wire-mesh item deductions ---
    // (end of private: wire-mesh item deductions)

    // --- private: wire mesh ---
    // The neighbours the mesh meets: walls, columns, beams and slabs as the
    // item's rules 2052-2058 name their types (a type twice when its rule
    // is), and always the brick walls (304, then 305; the wall itself left
    // out).
    struct MeshLists {
        std::vector<CCalEntity*> walls, columns, beams, slabs, bricks;
    };
    static void CollectMeshNeighbours(CCalEntity* entity, CCalItem* item, MeshLists& lists);
    // The faces the mesh is laid on, in order: an infill wall's (306) two
    // long band sides (the second from the band's end back), else the edge
    // lines "LeftBxOfWall" then "RightBxOfWall" that are longer than 1.
    static void CollectMeshFaces(CComProp* prop, int comType, std::vector<CGeBorder>& faces);
    // What the driver's passes share on one face.
    struct MeshFace;
    // The passes of the path pieces: infill-wall pieces against other walls
    // (cut at the columns, swept into solids), beam-joint pieces (cut at the
    // columns and brick walls) and slab-joint pieces (cut at those, then at
    // the beams), the latter two measured as face bodies.
    void LayInfillWallPieces(MeshFace& face);
    void LayBeamJointPieces(MeshFace& face);
    void LaySlabJointPieces(MeshFace& face);
    // Counts a finished mesh body: its area to the rule, the body to the
    // item, `count` raised; with kind 0 or 1, "TSWWAY"count = kind.
    void CountMeshBody(AcDbEntity* body, CCalItem* item, CPropVariants* bag, int& count, int kind);
    // The same without measuring: the body to the item and its key.
    static void AddMeshBody(AcDbEntity* body, CCalItem* item, CPropVariants* bag, int& count, int kind);
    // (end of private: wire mesh)
};
