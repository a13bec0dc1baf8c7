#pragma once
// The quantity rules of finishes: one rule object serving every finish rule
// id, dispatching each rule by the finish's component type. Floor finishes
// (702), wall and column faces (704, 705, 707), ceilings and roofs (710,
// 711) and insulation layers (712) are measured here.
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbObjectId.h"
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
    // finishes; 704, 705, 707 the wall and column faces; 710, 711 the
    // ceilings and roofs; 712 the insulation layers; any other type 0 with
    // the values as reset. The family's answer otherwise.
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

    // --- wall and column faces ---
    // Every rule of a wall or column face (704, 705, 707). A 704 or 705 face
    // without "id_RelateWall", or on a zero (301) or curtain (309) wall,
    // answers 1 with nothing measured. 1087 and 1088 build the face; the
    // deductions cut the item's own solids (3035 and 3099 shifted 0.015 into
    // the layer, the others 0.03 towards the wall, and back); 3016, 3017,
    // 3031, 3032, 3105, 3106, 3137, 3138 by side, 3030, 3082, 3104 what
    // passes through; 3063, 3077 the skirting band, 3064, 3078 the dado band;
    // 3073 what the face does not stand on (always 1); the additions 2001,
    // 2002, 2004, 2024 (reveals), 2008, 2061 (columns) and 2018 (beams) on
    // the item's first solid (0 without one). Any other rule answers 0.
    int DoCal_Metope_Cylinder(CCalEntity* entity, CCalItem* item, int ruleId);
    // Rules 1087 and 1088: the upright face along the finish line between
    // the item's bottom and top (general items by "起算标高(mm)" and
    // "计算高度(mm)", dado by "QunHigh", skirting by "TJXHigh", others the
    // finish's own), cut by the related wall's sloped top or bottom, sloped
    // lines and slabs. For "m2" the formula "height*length" in metres. 0
    // when the top is not above the bottom, a general item lacks
    // "起算标高(mm)" or no face is left.
    int CalBase_Metope_Cylinder(CCalEntity* entity, CComProp* props, CCalItem* item);
    // Rules 3030, 3082, 3104: the neighbours that pass through the face (a
    // straight face shifted 0.03 either way still meets them; a beam only
    // when the line runs along its outline; an arc face every one it meets).
    // Volume and area removed. 0 when the rule is not described. A failed
    // subtraction throws CPropException.
    int AlgRuleSubtract_KCDBX_Metope_Cylinder(CCalEntity* entity, CComProp* props, CCalItem* item, int comType,
                                              int ruleId);
    // The side pairs 3016/3017, 3031/3032, 3105/3106, 3137/3138: the first of
    // a pair removes what stands in front of the face (21 along "vDir_Dir"),
    // the second what lies behind it only. Length = area / 2 / "TJXHigh". 0
    // when the rule is not described; a failed subtraction throws.
    int AlgRuleSubtract_KTCM_Metope_Cylinder(CCalEntity* entity, CComProp* props, CCalItem* item, int comType,
                                             int ruleId);
    // The same pairs for insulation measured in m3: the neighbour displaced
    // by "hd" along "vDir_Dir" is removed. A failed subtraction throws.
    int AlgRuleSubtract_KTCM_BWC_Volume(CCalEntity* entity, CComProp* props, CCalItem* item, int comType,
                                        int ruleId);
    // (end of wall and column faces)

    // --- wall and column surface deductions ---
    // Rule 3011 on a straight face: the neighbours of the rule's types (own
    // type once less) where they overlap the solid (tolerance 1.0); a 705 or
    // 712 face on floor 1 takes the column bodies only. Adds what went to
    // the totals. 0 when the rule is not described.
    int AlgRuleSubtract_ByRule_Metope(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                      double& volume, double& area);
    // Rule 3020: the same with every view solid.
    int AlgRuleSubtract_ByRuleAll_Metope(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                         double& volume, double& area);
    // An offset arc face: each neighbour solid whose centroid lies within
    // the reach ("vDir_vMoveVector" length + its "QH", 400 without) of the
    // radius is scaled about the centre onto the radius, subtracted and
    // scaled back; 3041 takes neighbours over 300,000 mm² only.
    int AlgRuleSubtract_ByRule_ArcMetope(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                         const AcGePoint3d& centre, double radius, double& volume, double& area);
    // Rule 3073: from every solid of the item the interfering neighbours of
    // the rule's types (own type kept) except those the face stands on.
    // Writes volume, area and length = area / 2 / "TJXHigh". 0 when the rule
    // is not described; a failed subtraction throws.
    int AlgRuleSubtract_ExceptHost_Metope(CCalEntity* entity, CComProp* props, CCalItem* item, int comType,
                                          int ruleId);
    // Where the borders parallel to the reference lie along it: the
    // distances of the first and last of their end points. 1, or 0 (outputs
    // untouched) with fewer than two points.
    int GetParallelBorderRange(const std::vector<CGeBorder>& borders, const CGeBorder& reference, double& start,
                               double& end);
    // The pieces of the border on or inside the closed polyline.
    void SplitBorderKeepNotOutside(const CGeBorder& border, const AcDbPolyline* polyline,
                                   std::vector<CGeBorder>& pieces);
    // The pieces of the border inside the closed polyline.
    void SplitBorderKeepCode1(const CGeBorder& border, const AcDbPolyline* polyline, std::vector<CGeBorder>& pieces);
    // 0 when `first` comes before `second` in the list, 1 when `second`
    // does, 2 when neither is in it.
    int WhichComesFirst(const std::vector<AcDbEntity*>& list, const AcDbEntity* first, const AcDbEntity* second);
    // (end of wall and column surface deductions)

    // --- finish added at reveals, columns and beams ---
    // Rules 2001, 2002, 2004, 2024 (reveals), 2008, 2061 (columns), 2018
    // (beams): every solid of the rule's neighbours that meets the finish
    // solid goes to its measuring operation (2024 the neighbour's last solid
    // only, a 202 column its body); columns and beams only when they lie in
    // the finish's reach. Partners (the beams of 2018 for the column rules,
    // the columns of 2008 and 2061 for 2018, when the item has those rules)
    // are kept clear of the added finish. 1, or 0 when a rule is not
    // described or a measuring operation fails (what it added stays).
    int ADD_Metope_Cylinder(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid, int comType, int ruleId,
                            double& volume, double& area, double& length);
    // The same for an offset arc finish: a neighbour solid whose centroid
    // lies within the move vector's length + 400 of the finish radius is
    // scaled about the arc centre onto the radius for the tests, and the
    // finish solid is scaled onto the neighbour's radius for the measuring
    // operation; both are put back. Rule 2061 measures nothing here.
    int ADD_Metope_Cylinder_Arc(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid, int comType, int ruleId,
                                double& volume, double& area, double& length);
    // The reveal of one opening inside the item's band: the opening's
    // outline edges on the face (less the skirting or dado band under the
    // item's rules 3063, 3064, 3077, 3078) add to the rule's length; the
    // rule's area and `area` become length x width x 2 (the width
    // "门.窗.洞侧壁粉刷宽度(mm)", plus the move of an offset finish). 1 (also
    // for a width not above 0); 0 without the width, a general item without
    // "起算标高(mm)", or a band that does not cover the face in one area.
    int ADD_SubDoorWindow(CCalEntity* entity, CCalItem* item, CCalEntity* opening, double& area);
    // The edges of the skirting (3063, 3077) or dado (3064, 3078) band of
    // the finish's own band item cut out of the unrolled edges, replaced in
    // place by their pieces outside the band. 1 (also without the band item
    // or for an empty list); 0, the list untouched, when the face and the
    // band do not overlap in one area.
    int CutRevealBordersByTJXQun(CCalEntity* entity, int ruleId, std::vector<CGeBorder>& borders);
    // The outline of an opening on the face line, appended in the line's
    // unrolled plane (x along the line from its start, y the elevation):
    // 601, 602, 603, 607 by their section, 604, 605 by their hole. 1, or 0
    // for another type or data the outline cannot be made from.
    int GetDoorWinBorders(CCalEntity* opening, CGeBorder line, std::vector<CGeBorder>& borders);
    // Doors, windows and openings by the edges of their section ("DWHTYPE" 1:
    // along their plan polyline), a door's bottom edges (kind 2) left out.
    // An opening whose section does not stand square to the line (within 5
    // degrees) is not in this face: 1, no borders. 0 without edge kinds or
    // with a drawing body that is no section.
    int GetDoorWinBorders_JM(CComProp* props, int comId, int comType, CGeBorder line,
                             std::vector<CGeBorder>& borders);
    // An opening along a plan polyline: its sides at the span of the
    // polyline's edges along the line, its head and (a window) its bottom.
    // 1, no borders, when no edge runs along the line; 0 without the height.
    int GetDoorWinBorders_PolyEdge(CComProp* props, int comId, int comType, CGeBorder line,
                                   std::vector<CGeBorder>& borders);
    // A bay (604, four hole edges) or corner (605, six) window: the four
    // sides of its hole, "H1" high from "dibg". 1, no borders, when no hole
    // edge runs along the line; 0 for another edge count, no hole or no
    // window record.
    int GetDoorWinBorders_OutWin(CComProp* props, int comId, int comType, CGeBorder line,
                                 std::vector<CGeBorder>& borders);
    // Measures columns: the finish on the column's faces in front of the
    // finish line, between its end cuts (on the bisector where a finish of
    // the type meets it at a corner) and inside the band both share, less
    // the partners' solids, is added to the totals (length = area / 2 / the
    // face's height) and to the item; the column is then taken out of the
    // finish solid (in its slot) and what that removed is taken off again.
    // 1 (also when nothing is added); 0 for a general item without
    // "起算标高(mm)" or when the column uses up the finish solid.
    int ADD_SubGirder(CCalEntity* entity, CCalItem* item, CCalEntity* column, AcDbEntity*& solid,
                      const std::vector<CCalEntity*>& partners, double& volume, double& area, double& length);
    // The column's side faces from `bottom` to `top` (bounded by the
    // column's own span) inside the reach of the finish line; the end
    // directions come back as the reach directions. A new face body, or null
    // when there is nothing to add.
    AcDbEntity* CreatePoleSideFace(CCalEntity* column, CCalEntity* entity, int comType, double top, double bottom,
                                   AcGeVector3d& startDir, AcGeVector3d& endDir);
    // Measures beams: the beam's side and bottom formwork templates, kept
    // below the finish's top line, above its bottom, in front of the line
    // and between its ends, less the other beams and the partners, are
    // added to the totals and the item; the beam is then taken out of the
    // finish solid (in its slot) and what that removed is taken off again.
    // 1 (also without a side template); 0 when the beam has no solid, the
    // arc cut or the other beams fail, or the beam uses up the finish solid.
    int ADD_SubPole(CCalEntity* entity, CCalItem* item, CCalEntity* beam, AcDbEntity*& solid,
                    const std::vector<CCalEntity*>& partners, double& volume, double& area);
    // The other beams of the finish (types 101, 102, 104, 105, 106) cut out
    // of the body where they meet it, every solid of each one's view. 0 for
    // no body, else 1.
    int CutByOtherGirders(CCalEntity* entity, AcDbEntity*& body, CCalEntity* beam);
    // Whether the neighbour lies in the finish's reach: the finish solid
    // moved 21 along "vDir_Dir" meets the neighbour solid; a beam must also
    // run along the finish line (straight within 5 degrees either way, or an
    // arc about the same centre within 2.0). The finish solid ends where it
    // was.
    int IsNeighbourInFinishReach(AcDbEntity* neighbourSolid, CCalEntity* neighbour, CCalEntity* entity,
                                 AcDbEntity* solid);
    // The same test with the finish solid where it lies.
    int IsNeighbourOnFinish(AcDbEntity* neighbourSolid, CCalEntity* neighbour, CCalEntity* entity,
                            AcDbEntity* solid);
    // (end of finish added at reveals, columns and beams)

    // --- insulation layers ---
    // Every rule of an insulation layer (712). A layer without
    // "id_RelateWall", or on a zero (301) or curtain (309) wall, answers 1
    // with nothing measured (a wall not in the run does not stop it). 1087
    // the layer body, 1115 the layer along its axis; the additions 2001,
    // 2002, 2004, 2024 (reveals), 2008, 2061 (columns), 2018 (beams); the
    // side and pass-through deductions as a wall face's; 3073 what the layer
    // does not stand on (always 1); the general deductions of the rule table
    // on the item's own solids, moved onto the wall first (by "hd" for "m3",
    // by 1 otherwise) except under 3039 and 3099. Any other rule answers 0.
    int DoCal_BWC(CCalEntity* entity, CCalItem* item, int ruleId);
    // Rule 1087: the layer between its bottom and top ("起算标高(mm)" and
    // "计算高度(mm)" over the labels "保温层底标高" and "保温层高度"): a solid
    // "hd" thick towards "vDir_Dir" for "m3", the wall face otherwise; cut
    // by the related wall's sloped top or bottom (unless the layer keeps its
    // own), by its own sloped top and bottom lines and by sloped and spiral
    // slabs. Formula "(height*thickness)*length" for "m3", "height*length"
    // otherwise. 0 without an attribute or a body.
    int CreateModel_BWC(CCalEntity* entity, CComProp* props, CCalItem* item);
    // The additions of an insulation item, added to the totals: the reveal
    // of each opening of the rule, or the layer on each column or beam of
    // the rule in the layer's reach (its partners kept clear); for "m3" the
    // added faces take the layer's thickness. 1 with nothing added when the
    // item's first rule is 1115; 0 when a rule is not described, the item
    // has no solid for a column or beam rule, or a measurement fails.
    int ADD_BWC(CCalEntity* entity, CCalItem* item, int comType, int ruleId, double& volume, double& area);
    // The reveal of one opening inside the layer's band: the opening's
    // outline edges on or inside the band add to the rule's length; area
    // (the rule's and `area`) becomes length x "门.窗.洞侧壁粉刷宽度(mm)" x 2
    // and `volume` length x width x "hd". 0 when an attribute is missing.
    int ADD_SubDoorWin_BWC(CCalEntity* entity, CCalItem* item, CCalEntity* opening, double& volume, double& area);
    // Rule 1115: the layer along its axis (a solid "保温层厚度(mm)" or "hd"
    // thick for "m3", a face otherwise, between the item's bottom and
    // height, a sloped top cut along the layer's or the wall's top line);
    // the beams it meets, then the columns, get their layer (handed on as
    // the item holds 2018 and 2008 or as the band moved 21 no longer meets
    // them); what is left of the band joins the item's solids, all of which
    // are cut by slabs and measured. Volume = area / 2 x thickness; for "m3"
    // the formula "area*thickness". 0 when no band can be built.
    int DoCal_BWC_AlongAxis(CCalEntity* entity, CComProp* props, CCalItem* item);
    // The layer on each neighbour of the list (2018 beams, 2008 columns)
    // whose solid meets the band and qualifies as above; the pieces join the
    // item, the neighbours leave the band. 1, or 0 when an addition fails
    // (the rest of the list is not looked at).
    int ADD_SubNeighbours(CCalEntity* entity, CCalItem* item, AcDbEntity*& band,
                          const std::vector<CCalEntity*>& neighbours, const std::vector<CCalEntity*>& others,
                          int ruleId, int hasRule);
    // (end of insulation layers)

    // --- ceilings and roofs ---
    // Every rule of a ceiling or roof finish (710, 711): 1087, 1089, 1090 the
    // base body; the table, stair, column, local and same-type deductions,
    // the beams along common walls (3031, 3032) and the slab openings (3036)
    // on the item's own solids. 1 when done
    // (also for a rule it does not measure), 0 when the base body cannot be
    // built or a deduction fails.
    int DoCal_Sunshade_Roofing(CCalEntity* entity, CCalItem* item, int ruleId);
    // The base rules: the finish body (thickness "厚度(mm)" for "m3", -0.03
    // otherwise; 1089 measures a sloped finish flat at "Pt_BotMost"), the
    // outline's length for "m", and on roof item 71102 the upturn faces of
    // "dArr_dQjArr" united in, with the second formula "finish+起卷upturn"
    // (in "m3" without "厚度(mm)" the upturn's volume is 0, with an error
    // line). The body goes to the item. 0 without a body.
    int DoCal_Base_Sunshade_Roofing(CCalEntity* entity, CCalItem* item, CComProp* props, int ruleId);
    // The finish body: form 0 a slab `thickness` up from the elevation when
    // it is above 1 (its absolute value at elevation 0), else a face; form 1
    // the slab under (or the face on) the plane of "Pt_Pt1".."Pt_Pt3". A new
    // entity for the caller, or null (another form, no outline or plane).
    AcDbEntity* CreateModel_Sunshade_Roofing(int form, double thickness, CComProp* props, double elevation,
                                             AcDbPolyline* outline);
    // The upturn faces, one per outline edge whose height is above 0,
    // rising from the finish; united into a new entity for the caller, or
    // null (heights not one per vertex, no face).
    AcDbEntity* CreateQjModel_Sunshade_Roofing(int form, AcDbPolyline* outline, const std::vector<double>& heights,
                                               double elevation, CComProp* props);
    // Rules 3031 and 3032: the beams of the rule sharing a wall with the
    // finish, taken out of the item's first solid where they pass
    // IsSubtractAlongCommonWall; writes the volume and area removed. 0 when
    // the rule is not described; a failed subtraction throws.
    int AlgRuleSubtract_KTCM_Sunshade_Roofing(CCalEntity* entity, CComProp* props, CCalItem* item, int comType,
                                              int ruleId);
    // Whether the beam's solid goes under the rule: along one of the common
    // walls (one of whose view solids meets it; straight within 5 degrees or
    // arcs about one centre) a side of the wall inside the beam's outline
    // lies more than 20 from the beam's sides in the finish (3031) or not
    // more (3032). 0 for any other rule.
    int IsSubtractAlongCommonWall(CCalEntity* neighbour, const std::vector<CCalEntity*>& walls,
                                  const AcDbObjectId& finishId, AcDbEntity* solid, int ruleId);
    // The side codes of a beam against a wall it runs along, from the
    // distances of two wall centre-line points to the beam's left and right
    // side lines ((d1, d2) and (d3, d4)): left 1, 2, 3 and right 5, 4, 3 for
    // a side within the wall's width, on a face, outside it; a beam wholly
    // beside the wall gets left 1 with right 1 or 2 (touching), or left 4
    // (touching) or 5 with right 5.
    void GetLiangPosOnWall(double d1, double d2, double d3, double d4, double wallWidth, double beamWidth, int& c1,
                           int& c2, int& c3, int& c4);
    // The finish on the sides of the beams meeting a ceiling or roof
    // (2009-2014, 2048-2050): each beam's side template reduced as the
    // rule's family counts it at the walls, cut below the finish, united in
    // groups and handed to the item; volume and area their sums. 1, also
    // with nothing to add (values untouched); 0 when the rule is not
    // described; a failed boolean throws.
    int DoCal_ADD_Sunshade_Roofing(CCalEntity* entity, CCalItem* item, const std::vector<AcDbEntity*>& solids,
                                   int comType, int ruleId, double& volume, double& area);
    // The model of one beam: its side template within the finish's outline,
    // less the related beams, reduced at each wall it meets (wall-free: the
    // wall and its band taken away; flush and projecting: only where the
    // beam counts along a wall). A new entity for the caller, or null (no
    // template, not one beam solid, nothing left).
    AcDbEntity* CreateAddModel(CCalEntity* entity, CCalEntity* beam, const std::vector<CCalEntity*>& walls,
                               int ruleId);
    // Takes the wall's band out of the piece: the wall's plan strip, or a
    // strip 2 x "JMWidth" + 0.06 wide for a beam along the wall, over the
    // beam's height. 1; 0 after a failed subtraction (the piece deleted).
    int AddModel_NotWall(double beamBulge, double wallBulge, const AcGeVector3d& beamDir,
                         const AcGeVector3d& wallDir, CComProp* beam, CComProp* wall, AcDbEntity*& piece);
    // Reduces the piece (a copy of the beam's solid) to what the flush
    // (2010, 2013, 2049) or projecting (2011, 2014, 2050) family counts
    // along the wall, or deletes it (null). 1; 0 after a failed boolean or
    // band outline (the piece kept).
    int AddModel_HaveWall(double beamBulge, double wallBulge, int ruleId, const AcGeVector3d& beamDir,
                          const AcGeVector3d& wallDir, CComProp* beam, CComProp* wall, AcDbEntity*& piece);
    // Takes every solid of the beams related to the beam (the beam itself
    // left out) out of the piece where they meet it. 1; 0 for no piece.
    int SubtractOtherLiang(CCalEntity* entity, AcDbEntity*& piece, CCalEntity* beam);
    // Unites the solids in place into one (an overlap counts once); a
    // failed union throws CPropException, the list keeping the solids still
    // alive. 1.
    int UnitAddModel(std::vector<AcDbEntity*>& solids);
    // (end of ceilings and roofs)

private:
    // The general deduction of an insulation item on its own solids.
    int BWCDeduction(CCalEntity* entity, CComProp* props, CCalItem* item, int comType, int ruleId);
    // The deduction rules of a face over the item's solids.
    int MetopeDeduction(CCalEntity* entity, CComProp* props, CCalItem* item, int comType, int ruleId);
    // The additions of a face (2001-2061) on the item's first solid, their
    // totals written as the rule's values.
    int MetopeAddition(CCalEntity* entity, CComProp* props, CCalItem* item, int comType, int ruleId);
    // The skirting (3063, 3077) or dado (3064, 3078) band cut out of the
    // item's solids by the finish's own band item.
    int MetopeBandCut(CCalEntity* entity, CComProp* props, CCalItem* item, int ruleId);
    // The two-solid deduction's result: the area the finish and the upturn
    // changed by, and the second formula from the rule's name.
    void WriteUpturnResult(int ruleId, double removedArea, double upturnChange);
    // The deduction of the floor table for an item of one or two solids.
    int FlooringDeduction(CCalEntity* entity, CCalItem* item, CComProp* props, int comType, int ruleId,
                          const std::string& unit);
};
