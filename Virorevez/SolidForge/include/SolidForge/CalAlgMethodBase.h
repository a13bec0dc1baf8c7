#pragma once
// The quantity rules of foundations (types 501 to 512): one rule object
// serving every foundation rule id, dispatching each rule to the entry of
// the foundation kind. The helpers below read nothing from the object:
// views make one on the stack to call them.
#include <string>
#include <utility>
#include <vector>

#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePlane.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/CalAlgRule.h"

class AcDbEntity;
class AcDbPolyline;
class CCalEntity;
class CCalItem;
class CComProp;

class CCalAlgMethodBase : public CCalMethod {
public:
    CCalAlgMethodBase();
    ~CCalAlgMethodBase() override = default;

    // --- rule dispatch and deduction order ---

    // Runs the foundation rule `ruleId` (group * 1000 + n) for the item by
    // the entity's component type; 0 for a type that is not a foundation.
    // A route whose measuring step is not there marks the run as without
    // calculation (no row, the kernel's error line).
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;
    // The strip entry (501, 502): prepares the path keys once, then base
    // items, additions and deductions.
    int DoCal_TTJ(CCalEntity* entity, CCalItem* item, int ruleId);
    // The deductions of a kind in their fixed order: the kind's own routes
    // before the neighbour chain, the chain, the routes after it and the
    // own-type fallback. 1 when handled.
    int DoCal_Deductions(CCalEntity* entity, CCalItem* item, int ruleId);
    // The own-type fallback: for keys above 3001 cuts the neighbours the
    // rule table names for (type, key) out of the item's solids; the raft
    // adds what was removed to its values, the other kinds assign it. 0 with
    // the values untouched when the table does not describe the pair; key
    // 3001 or below gives volume and area 0.
    int DeductOwnType(CCalEntity* entity, CCalItem* item, int ruleId);
    // 0 when the item's rule list meets 1026 before any 1027, else 1.
    int CheckRule1026(CCalEntity* entity, CCalItem* item);
    // Walks the item's rules: 1027 sets `first` and stops, 1026 stops, 1040
    // sets `second`; `first` is 1 whenever `second` stays 0. Always 1.
    int GetRule1027Flags(CCalEntity* entity, CCalItem* item, int& first, int& second);

    // (end of rule dispatch and deduction order)

    // --- shared helpers ---

    // The ground-floor elevation of the entity's floor (0 first); 1 when the
    // project knows the floor.
    int GetFloorElevation(CCalEntity* entity, double& elevation);
    // The cushion of the entity's first cushion item: its largest outward
    // width and, negated, its total thickness (both 0 first); 0 without a
    // cushion item.
    int GetDCWidthDepth(CCalEntity* entity, double& width, double& depth);
    // One vertical face body (colour 1) per edge of the closed loop, of the
    // height, all united into `body` (left as it is for an empty loop); 0
    // as soon as a face cannot be made. The entity and item are not read.
    int CreateBottomFaceSolid(CCalEntity* entity, CCalItem* item, const AcGePoint3dArray& points,
                              const AcGeDoubleArray& bulges, double height, AcDbEntity*& body);
    // Splits an excavation solid at the groundwater level by the item's
    // "土壤性质" (0 keeps what lies above the water, else what lies below).
    // `bottom` (read for a raft, else the entity's "d_jdbg") comes back
    // lowered by the cushion. Groundwater is considered only when the
    // project's "DXSWMode" is not "0"; only then are the ground and water
    // levels read (0 when one is missing). The solid may be deleted (null).
    int CutByGroundWater(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid, double& bottom);
    // The chord points of the arc from `start` to `end` of the bulge: the
    // start, a point every 5 degrees about the centre (one within 0.03 rad
    // of the end left out), the end; a zero bulge for each. A bulge below
    // 0.0001 gives the two end points. Both lists are replaced.
    void ArcToPoints(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGePoint3dArray& points,
                     AcGeDoubleArray& bulges);

    // (end of shared helpers)

    // --- strip paths and junctions ---

    // Once per strip (while "HasNewPolyLine" is 0): the section size and
    // outline, the end contacts with the related strips, the formwork flags
    // and every part's path keys; "HasNewPolyLine" 1. 1 when it wrote, 0
    // when already done or the section cannot be had.
    int CreateNewPathPolyLine(CCalEntity* entity);
    // The part path builders: each writes "Extend<Part>Path", its start and
    // end points and the section points the strip has, from the strip's own
    // path, when the strip holds the part's item (the cushion always). 1 when
    // written.
    int CreateExtendDCPath(CCalEntity* entity);
    int CreateExtendDCMoBanPath(CCalEntity* entity);
    int CreateExtendTFPath(CCalEntity* entity);
    int CreateExtendTFZHPath(CCalEntity* entity);
    int CreateExtendYTDHPath(CCalEntity* entity);
    // The beam and wall solid paths (no gate; the wall builder first keeps
    // only the walls lying on the strip's segment in plan, drawn either way
    // along it, with their own widths).
    int CreateExtendLiangSolidPath(CCalEntity* entity);
    int CreateExtendWallSolidPath(CCalEntity* entity);
    void FilterWallsOnStrip(CCalEntity* entity);
    // The largest "土方工作面宽度(mm)" and "土方放坡系数" over the entity's
    // items of the item's id (0 at least). Always 1.
    int GetWorkFaceAndSlope(CCalEntity* entity, CCalItem* item, double* workFace, double* slope);
    // 1 when the first strip gives way to the second at a junction: the
    // narrower, then the higher bottom, then the lower, then the higher path
    // shape code, then the one later in `list`; when neither is listed the
    // higher drawing handle gives way, so that exactly one of the two does.
    int IsTTJ_Subordinate(std::vector<CCalEntity*>& list, CCalEntity* first, CCalEntity* second);
    // -1 not two vertices, 3 arc (bulge above 0.03 either way round), 0
    // horizontal, 1 vertical, 2 oblique.
    static int GetTTJ_PathShape(const AcDbPolyline* path);
    // 0 when `first` comes first in the list, 1 when `second` does, 2 when
    // neither is in it.
    static int GetEntityListOrder(const std::vector<CCalEntity*>& list, CCalEntity* first, CCalEntity* second);
    // 0 when the strips meet end to end at an end of the first where at most
    // two strips meet, else 1.
    int IsPathEndJoined(CCalEntity* first, CCalEntity* second);
    // Rule 1038 only: sets the flag from the strips' "n_TJMode" when they
    // differ (1 when the first's is 0, else 0 and the result 0).
    int ApplyTJModeRule1038(CCalEntity* first, CCalEntity* second, int ruleId, int* flag);

    // (end of strip paths and junctions)

    // --- strip items ---

    // The strip base items by item id (and rule for the excavation); 0 for
    // an item it does not name.
    int DoCal_TTJ_BaseItem(CCalEntity* entity, CCalItem* item, int ruleId);
    // The body: the section swept along the strip's path (the beam-solid
    // path for rules 1039, 1040 and 1046); formula "section*length" in m2
    // and m. 0 with nothing written without floor, section or solid.
    int CalTTJ_Solid(CCalEntity* entity, CCalItem* item, int ruleId);
    // The start section of a cushion layer: the edge points of the mode's
    // family (0 cushion, 1 cushion formwork, other the strip's own) at the
    // strip's bottom less the layers below, moved out by the outward width,
    // and the two lowered by the thickness; appended top left, top right,
    // bottom right, bottom left. 0 with nothing appended without the floor
    // or for a thickness below 0.03.
    int GetDCStartSection(CCalEntity* entity, CCalItem* item, int mode, AcGePoint3dArray& corners);
    // The work-face width, with the cushion's outward width added when the
    // item's "工作面计算方法" is non-zero. The entity is not read.
    double AddWorkFaceByMethod(CCalEntity* entity, CCalItem* item, double workFace, double cushionWidth);
    // The excavation depth for the trench builders: the deepest typed
    // "挖土深度(mm)" over the items of the id ("%f") when it is deeper than
    // the natural ground below `bottom`, else "至自然地坪标高".
    std::string GetWTFDepthText(CCalEntity* entity, CCalItem* item, double bottom);
    // 1 for a strip whose item's first rule is 1038, 1041, 1042 or 1046.
    int IsTTJ_SpecRule(CCalEntity* entity, CCalItem* item);

    // The strip item routines. Each returns 1 when it measured the item or
    // found nothing to measure, 0 when it failed (nothing written then); a
    // strip without the path or the section points it needs says so at
    // level 1000 and leaves no result.
    // Formwork (50102): the section edges flagged "3" swept along the path;
    // formula "height*length".
    int CalTTJ_MoBan(CCalEntity* entity, CCalItem* item);
    // Cushion (50103, 50202): the layer's section swept along the cushion
    // path (the own path for rule 1024); formula "section*length".
    int CalTTJ_DC(CCalEntity* entity, CCalItem* item, int ruleId);
    // Cushion formwork (50104, 50203): the layer's two side faces; formula
    // "thickness*2*length".
    int CalTTJ_DCMoBan(CCalEntity* entity, CCalItem* item, int ruleId);
    // Excavation (50105, 50206): the trench with work face and slope (rules
    // 1024, 1041-1043) or at the cushion's width (1044), cut at the
    // groundwater level; formula "section*length".
    int CalTTJ_WTF(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalTTJ_DCWTF(CCalEntity* entity, CCalItem* item, int ruleId);
    // Earthwork shoring (50106): two walls on the trench sides from the
    // trench bottom up to the natural ground.
    int CalTTJ_TFZH(CCalEntity* entity, CCalItem* item, int ruleId);
    // Original-soil tamping (50108, 50207): the face of the trench bottom.
    int CalTTJ_YTDH(CCalEntity* entity, CCalItem* item, int ruleId);
    // Brick mould (50107): two walls beside the strip standing on its bottom.
    int CalTTJ_ZTM(CCalEntity* entity, CCalItem* item);
    // The brick strip's layer 60 below its top (50204) and the side faces of
    // its section (50205).
    int CalTTJ_SliceLayer(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalTTJ_SideFaces(CCalEntity* entity, CCalItem* item, int ruleId);

    // The end additions: formwork of the body's free end faces (2020), of
    // the cushion's (2021) and the brick mould's end walls (2028), at the
    // ends "iNeedMoBanStart" / "iNeedMoBanEnd" mark. No formula.
    int DoCal_AlgRuleAdd_TTJ_MoBan(CCalEntity* entity, CCalItem* item, int ruleId);
    int DoCal_AlgRuleAdd_TTJ_DCMoBan(CCalEntity* entity, CCalItem* item, int ruleId);
    int DoCal_AlgRuleAdd_TTJ_ZTM(CCalEntity* entity, CCalItem* item, int ruleId);

    // United strips: keeps the kernel's sums (shoring and brick mould take
    // their area again from the volume) and writes the formula as a section
    // value times the members' total path length. Other types, additions,
    // deductions and rules 1026 and 1027 keep the sums. Always 1.
    int ReSumUnionResult(CCalEntity* entity, CCalItem* item, int ruleId, std::vector<CCalEntity*>& members,
                         std::vector<CCalItem*>& memberItems) override;
    // Says at level 1000 that the strip lacks what the rule measures along
    // (its path or its section points, `note`) and leaves no result; 0.
    int StripKeysMissing(CCalEntity* entity, CCalItem* item, int ruleId, const std::string& note);
    // The length of the path the strip's item measures along for the rule;
    // 1 when that path was found (length 0 first).
    int GetItemPathLength(CCalEntity* entity, CCalItem* item, int ruleId, double& length);

    // (end of strip items)

    // --- footings: outlines, placement and column parameters ---

    // 0 when "componenttype" is "51202" or absent, else 1.
    int IsNotComponentType51202(CCalEntity* entity);
    // The foundation's section outline placed by "mat_trans" at its bottom
    // (a raft's "JMPOLY" unchanged). Cleared first; 0 without the floor or
    // the section ("截面分析出错!" at level 1000).
    int GetSectionPolyline(CCalEntity* entity, AcGePoint3dArray& points, AcGeDoubleArray& bulges);
    // The outline of the item's cushion layer, widened by its outward width,
    // at the layer's bottom elevation. 0 on a failed step.
    int GetDCOutline(CCalEntity* entity, CCalItem* item, AcGePoint3dArray& points, AcGeDoubleArray& bulges);
    // Once per bag: "WTFHeight" = excavation - ground and "JCHeight" =
    // |foundation - ground|. 1; 0 for a null bag.
    int SetWTFHeight(CComProp* bag, double ground, double excavation, double foundation);
    // The one-time preparations of point-placed foundations; both skip an
    // entity that holds "i_IsInit" (whatever its value) and set it. Always 1.
    // A column pier's placement "mat_trans": to the insert point at
    // "d_jdbg", turned to "Ver_Rote", mirrored when "b_IsMirror".
    int InitProp_Placement(CCalEntity* entity);
    // An isolated footing's section height "JMHeight" and its section
    // outline at the origin "PI_JMPath".
    int InitProp_Section(CCalEntity* entity);

    // The column standing on a footing gives the footing's shape parameters
    // of its sizes (its sizes plus twice the footing's "kd", or its radius
    // plus "kd"; B3/A3, R1 ... by the footing's shape) for as long as the
    // scope lives; they are restored after. Nothing is taken with "jdszk"
    // "2" or for shapes the tables do not pair.
    class CParmInfoSet {
    public:
        // `columnId` is the footing's "n_ZComID" (0: nothing is taken).
        CParmInfoSet(int columnId, CCalEntity* footing);
        ~CParmInfoSet();
        CParmInfoSet(const CParmInfoSet&) = delete;
        CParmInfoSet& operator=(const CParmInfoSet&) = delete;
        // The values written, by parameter name, in order.
        const std::vector<std::pair<std::string, std::string>>& Written() const { return m_written; }

    private:
        int m_comId = 0;
        std::vector<std::pair<int, std::string>> m_saved;  // row, old value
        std::vector<std::pair<std::string, std::string>> m_written;
    };
    // The text of a size as the column parameters write it: 3 decimals,
    // trailing zeros dropped.
    static std::string SizeText(double value);

    // (end of footings: outlines, placement and column parameters)

    // --- isolated footings ---

    // The footing entry (503, 504, 509): the section prepared once, base
    // rules by key and item, deductions in the shared order.
    int DoCal_DLJ(CCalEntity* entity, CCalItem* item, int ruleId);
    // Keys 1051 and 1017 (inside the column-parameter scope) before the
    // cushion and cushion-formwork items, then the other keys; 1 for a key
    // no routine takes.
    int DoCal_DLJ_BaseItem(CCalEntity* entity, CCalItem* item, int ruleId);
    // The item routines: 1 when measured or nothing applies, 0 with nothing
    // written on a failed step. Cushion: the layer's outline extruded by its
    // thickness; its formwork: the side faces of that outline.
    int CalDLJ_DC(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalDLJ_DCMoBan(CCalEntity* entity, CCalItem* item, int ruleId);
    // The pit with work face and slope (1040), or at the cushion's width
    // without slope (1044), cut at the groundwater level.
    int CalDLJ_WTF(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalDLJ_DCWTF(CCalEntity* entity, CCalItem* item, int ruleId);
    // The shell on the pit's sides up to the natural ground: 0.03 thick, or
    // the board thickness in "m3" (0.03 at least).
    int CalDLJ_TFZH(CCalEntity* entity, CCalItem* item, int ruleId);
    // The ring round the section from the bottom up by the mould's height
    // (-1: the footing's "H"), its thickness in "m3", else 0.03.
    int CalDLJ_ZTM(CCalEntity* entity, CCalItem* item, int ruleId);
    // The face of the pit bottom: the section at the cushion's bottom widened
    // by the work face.
    int CalDLJ_YTDH(CCalEntity* entity, CCalItem* item, int ruleId);
    // The vertical faces of the outline's edges (shorter than 0.001 skipped)
    // of the height, appended to `faces`: one body per edge for 504 and 507,
    // else their union. 0 with nothing appended when a face cannot be made.
    int CreateSideFaces(CCalEntity* entity, CCalItem* item, const AcGePoint3dArray& points,
                        const AcGeDoubleArray& bulges, double height, std::vector<AcDbEntity*>& faces);
    // Rule 1017: the side faces of every simple body of the footing's shape,
    // measured and handed to the item.
    int CalDLJ_MoBan(CCalEntity* entity, CCalItem* item, int ruleId);
    // The sloped faces between a frustum's two outlines, united, appended
    // (a face that cannot be made is left out). Always 1.
    int CreateFrustumSideFaces(const AcGePoint3dArray& start, const AcGeDoubleArray& startBulges,
                               const AcGePoint3dArray& end, const AcGeDoubleArray& endBulges,
                               std::vector<AcDbEntity*>& faces);

    // (end of isolated footings)

    // --- column piers ---

    // The pier entry (512): placement prepared once, base rules by key,
    // deductions in the shared order, 1 for any other group.
    int DoCal_ZD(CCalEntity* entity, CCalItem* item, int ruleId);
    // Brick mould (1029), excavation (1044), cushion (1030): zero for a
    // sub-kind other than "51202"; the second cushion part (1105).
    int CalZD_ZTM(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalZD_WTF(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalZD_DC(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalZD_DC2(CCalEntity* entity, CCalItem* item, int ruleId);
    // The side faces of the raised drawing elements (1017); all faces with
    // the top face of element 0 (1114, sub-kinds other than "51202").
    int CalZD_SideFaces(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalZD_AllFaces(CCalEntity* entity, CCalItem* item, int ruleId);

    // (end of column piers)

    // --- piles ---

    // By item: the body (50600, 50601, 50603), the follower (50602); any
    // other item says "没有处理计算方法!" in a box and gives 1.
    int DoCal_PileEntry(CCalEntity* entity, CCalItem* item, int ruleId);
    // The body of a pile, footing or pier: the catalogue body at its base
    // (with a pile's extra length) or the own section swept over "H";
    // length the height attribute plus the extra length, special value 1.
    int DoCal_PileBody(CCalEntity* entity, CCalItem* item);
    // A pile's "另加长度(mm)": a piece of the section on the body's base
    // plane united (or, negative, subtracted). 1 unless the section or the
    // piece cannot be had.
    int AddPileExtraLength(CCalEntity* entity, AcDbEntity*& body, CCalItem* item, const AcGePoint3d& base,
                           double& extra);
    // The follower (50602): its solid in "m3", its length in "m".
    int DoCal_Pile(CCalEntity* entity, CCalItem* item, int ruleId);
    // "送桩长度(mm)" ("桩顶至自然地坪": from the pile top to the natural
    // ground) plus "另加长度(mm)".
    double GetPileFollowerLength(CCalEntity* entity, CCalItem* item);

    // (end of piles)

    // --- parameter-given foundations ---

    // The item's value from the component's parameter list (505, 508) by
    // its code and unit; 0 only when there is no parameter table.
    int DoCal_Parm505(CCalEntity* entity, CCalItem* item, int ruleId);
    int DoCal_Parm508(CCalEntity* entity, CCalItem* item, int ruleId);

    // (end of parameter-given foundations)

    // --- raft rules ---

    // The raft entry (507): base rules by key after the edge relations are
    // built, its own deductions, every other key by the shared deductions.
    int DoCal_MTJ(CCalEntity* entity, CCalItem* item, int ruleId);
    // Body (1056) from the view's solids; side area (1057); plan area (1060).
    int CalMTJ_Solid(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalMTJ_Area(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalMTJ_ArcArea(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalMTJ_SlabArea(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalMTJ_PlanArea(CCalEntity* entity, CCalItem* item, int ruleId);
    // Earthwork: cushion (1058), its formwork (1059; mode 2 CalMTJ_ArcDC),
    // excavation (1040), at the cushion outline (1044), shoring (1028),
    // brick mould (1029), tamping (1055).
    int CalMTJ_DC(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalMTJ_DCMoBan(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalMTJ_ArcDC(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalMTJ_WTF(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalMTJ_DCWTF(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalMTJ_TFZH(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalMTJ_ZTM(CCalEntity* entity, CCalItem* item, int ruleId);
    int CalMTJ_YTDH(CCalEntity* entity, CCalItem* item, int ruleId);
    // With relation records: the shared pieces cut out of the side faces,
    // the faces the variable sections expose added, the result and formula
    // "%s+变截面%s" written and the body handed to the item (1). 0, nothing
    // changed, for a null body or without a relation list.
    int CreateMTJ_FPSideSolid(CCalEntity* entity, CCalItem* item, int ruleId, AcDbEntity* body);

    // (end of raft rules)

    // --- pits and sump wells ---

    // Once per pit: finds its raft and adds "pt_MTJTop", "vt_MTJVer" and
    // "i_IsInit". 1 when prepared (now or earlier), 0 when the raft's floor
    // elevation is unknown; throws CPropException when no raft holds it.
    int InitPit_MTJInfo(CCalEntity* pit);
    // Once per sump well: finds its raft, records it and one record per
    // well on the well's loader, and adds the raft data to the bag. 1 when
    // prepared, 0 when the raft's floor elevation is unknown; throws
    // CPropException when no raft holds it or a well reaches into the raft.
    int InitSTJSJ_MTJInfo(CCalEntity* well);
    // A pit's side (51001) or bottom (51002) formwork, a copy of its view's
    // solid; 0 with no result for another item or without the solid.
    int DoCal_Pit(CCalEntity* entity, CCalItem* item, int ruleId);
    // The sump well entry: the well prepared first (0 when it cannot be),
    // then its base items, the pits' bottom formwork as its addition and its
    // deductions (the cushion and excavation members, the same-type
    // deduction, the own-type fallback).
    int DoCal_STJSJ(CCalEntity* entity, CCalItem* item, int ruleId);

    // (end of pits and sump wells)

    // --- same-type and neighbour deductions ---
    // The same-type deductions: out of each item solid (area 0.0001 or more)
    // the matching parts of the related foundations of the kind are cut
    // where this entity gives way to them (formwork items always give way; a
    // brick-mould item always loses the neighbour's body). Volume and area
    // the removed amounts. Always 1 (strips: early 1 with nothing written for
    // an item measured along its own path, first rule 1024, other than
    // 50106, 50204 and 50205).
    int DoCal_AlgRuleSubtract_DLJ_ZXJ(CCalEntity* entity, CCalItem* item);
    int DoCal_AlgRuleSubtract_TTJ_ZXJ(CCalEntity* entity, CCalItem* item);
    int AlgRuleSubtract_MTJ_ZXJ(CCalEntity* entity, CCalItem* item);
    int AlgRuleSubtract_STJSJ_ZXJ(CCalEntity* entity, CCalItem* item);
    // The raft's items 50700, 50701 and 50703 under key 3050 lose the first
    // body of every related type-508 foundation; 0 with nothing written for
    // any other item or key, else 1.
    int AlgRuleSubtract_MTJ_Type508(CCalEntity* entity, CCalItem* item, int ruleId);
    // 1 when the first footing (or raft, by its underside) gives way to the
    // second: the deeper one does; bottoms within 0.03 go by the list order,
    // then by drawing handle (the lower keeps), so exactly one of two does.
    int IsDLJ_Subordinate(std::vector<CCalEntity*>& list, CCalEntity* first, CCalEntity* second);
    // The same for two sump wells by their deepest well (0 at the highest);
    // within 0.0001 by list order, then handle.
    int IsSTJSJ_Subordinate(std::vector<CCalEntity*>& list, CCalEntity* first, CCalEntity* second);
    // 1 unless the item's first rule is 1102 (the cushion without widening).
    int IsNotRule1102(CCalEntity* entity, CCalItem* item);
    // The neighbour chain, tried in this order by the entries: the
    // neighbours' bodies and cushions, excavations, bodies and tamping,
    // brick moulds, of the types the rule table names for (type, key). 0
    // with nothing written when the gate or the table refuses the pair, else
    // 1 (also with no neighbour: a zero result).
    int DoCal_AlgRuleSubtract_SpecSolidDC(CCalEntity* entity, CCalItem* item, int ruleId);
    int DoCal_AlgRuleSubtract_SpecWTF(CCalEntity* entity, CCalItem* item, int ruleId);
    int DoCal_AlgRuleSubtract_SpecYTDH(CCalEntity* entity, CCalItem* item, int ruleId);
    int AlgRuleSubtract_SolidZTM(CCalEntity* entity, CCalItem* item, int ruleId);
    // The foundation's own brick mould cut out of the item's solids (key
    // 3095); nothing for a kind without one. Always 1.
    int DoCal_AlgRuleSubtract_ZTM(CCalEntity* entity, CCalItem* item, int ruleId);
    // (end of same-type and neighbour deductions)

    // --- raft planes and edge relations ---

    // The raft's underside plane: through the top ("d_jdbg", or the plane
    // points when "i_MTJMode" is not 0) moved down its normal by "hd", the
    // normal pointing up. Always 1.
    int GetMTJ_BottomPlane(CCalEntity* raft, AcGePlane& underside);
    // One text "A|B|mode" per edge, lengths to 3 decimals; 0 when the
    // arrays differ in length.
    static int PackMTJ_EdgeSlopeTexts(const AcGeDoubleArray& lengthA, const AcGeDoubleArray& lengthB,
                                      const std::vector<int>& modes, std::vector<std::string>& texts);
    // The three arrays from the texts (emptied first); 0 at the first text
    // that is not three parts.
    static int UnpackMTJ_EdgeSlopeTexts(const std::vector<std::string>& texts, AcGeDoubleArray& lengthA,
                                        AcGeDoubleArray& lengthB, std::vector<int>& modes);
    // "JMPOLY" projected onto the underside, its arcs as 5-degree chords,
    // with the slope data ("dArr_ALength", "dArr_BLength", "iArr_FPMode")
    // carried to every new edge. 1 with a new polyline for the caller; 0
    // with none when the outline is missing, the arrays differ in length or
    // hold fewer entries than the outline has edges.
    int GetMTJ_FPPlanes(CCalEntity* raft, AcGeDoubleArray& lengthA, AcGeDoubleArray& lengthB,
                        std::vector<int>& modes, AcDbPolyline*& outline);
    // The elevation of the bottom of the raft's cushion at its lowest point
    // and the cushion's outward width, corrected for an inclined raft. 0
    // with the outputs untouched without the floor elevation.
    int GetMTJ_BottomInfo(CCalEntity* raft, double& depth, double& width);
    // The outline of the item's cushion layer under an inclined raft,
    // widened by its outward width, and the raft's top and the layer's
    // bottom points. 0 without "JMPOLY" or when the outline cannot be made.
    int GetMTJ_DCOutline(CCalEntity* raft, CCalItem* item, AcDbPolyline*& outline, AcGePoint3d& top,
                         AcGePoint3d& bottom, AcGePoint3d& secondBottom);
    // Once per raft loader: one record per straight piece of the raft's
    // outline shared with a raft of its variable-section list ("IDS_BJM_MTJC"),
    // linked end to begin. Missing per-neighbour entries count as 0. Always 1.
    int InitMTJ_EdgeRelations(CCalEntity* raft);

    // (end of raft planes and edge relations)
};
