#pragma once
// The quantity rules of beams: one rule object serving every beam rule id,
// dispatching each rule to its member.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/CalAlgRule.h"

class AcDbEntity;
class AcDbPolyline;
class CCalEntity;
class CCalItem;
class CComProp;

// Test access to the private members; each test file specialises it with
// its own N.
template <int N>
struct CCalAlgMethodGirderTestAccess;

class CCalAlgMethodGirder : public CCalMethod {
public:
    CCalAlgMethodGirder();
    ~CCalAlgMethodGirder() override = default;

    // --- rule dispatch and floor clipping ---
    // Runs the beam rule `ruleId` (group * 1,000 + n) for the item: makes
    // sure the beam's junction flags and extended paths exist, then sends
    // base quantities, additions and deductions to their members; the
    // deductions no member claims fall back to the common own-type
    // deduction. The handler's result, 1 when nothing needed doing, 0 on
    // failure.
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;
    // Clips or drops the solids of a beam marked "IsOutFloor" to its floor's
    // height range: cut at the floor's base (not for hosted foundation beams
    // nor on floor 0) and at the storey height (not on the top floor).
    // Dropped solids are deleted and their entries nulled; null entries are
    // passed over. 1 when the beam is not marked or a solid changed; 0 when
    // nothing changed or the storey height cannot be read.
    int ClipToFloor(CCalEntity* entity, std::vector<AcDbEntity*>& solids);
    // Appends the neighbour beams of types 101, 102, 105 and 106 and keeps
    // those whose first path segment is parallel to the beam's own. 1 on
    // success; 0 when a path is missing (the entries tested so far are
    // filtered already).
    int GetParallelGirders(CCalEntity* entity, std::vector<CCalEntity*>& out);
    // The ground elevation of the entity's floor (0 first); 1 when the floor
    // table knows the floor, else 0.
    int GetFloorElevation(CCalEntity* entity, double& elevation);
    // True for the foundation beam types 104, 107 and 113, whose path runs
    // along their bottom.
    static bool IsFoundationBeam(int type);
    // (end of rule dispatch and floor clipping)

    // --- base quantities and haunches ---
    // Cuts the solid in place at the haunch lines that `mode` names (1 the
    // start, 2 the end, 3 both), keeping what lies above each haunch face:
    // the plane through the haunch point that holds the line from the end
    // point to it and the horizontal across that line. 1, also for a null
    // solid; 0 when a slice fails.
    int SliceEnds(AcDbEntity* solid, const AcGePoint3d& startPoint, const AcGePoint3d& endPoint,
                  const AcGePoint3d& startHaunchPoint, const AcGePoint3d& endHaunchPoint, int mode);
    // The same cut keeping what lies below each haunch face (foundation
    // beams); 0 for a null solid.
    int SliceEndsReverse(AcDbEntity* solid, const AcGePoint3d& startPoint, const AcGePoint3d& endPoint,
                         const AcGePoint3d& startHaunchPoint, const AcGePoint3d& endHaunchPoint, int mode);
    // Cuts every solid of the list at the beam's haunch lines ("XTFS") and,
    // for beams other than foundation beams, appends the haunch pieces cut
    // from the first solid of the beam's view (visible, the list's to own).
    // 1 on success or without haunches; 0 when the floor, an end point, a
    // slice or the view's solid is missing.
    int CreateExtendSolid(CCalEntity* entity, std::vector<AcDbEntity*>& solids);
    // (end of base quantities and haunches)

    // --- junctions and path families ---
    // Once per beam and run: works out how the beam meets its related beams
    // and writes into its bag the slope "XLPD", the per-end junction flags
    // ("iStartInter"/"iEndInter", "iStartExtend"/"iEndExtend",
    // "iNeedMoBanStart"/"iNeedMoBanEnd"), the perpendicular beams
    // "plumbGridObjIdArr", the earthwork part families of foundation beams
    // and the body family ("ExtendSolidPath" ...), then sets
    // "HasNewPolyLine". 1 when it ran or for a beam of type 106 (nothing
    // written); 0 when the mark was already set, or when the beam has no
    // usable "path" (nothing written).
    int CreateNewPathPolyLine(CCalEntity* entity);
    // The priority codes of the beam against `other` at the beam's start and
    // end (0 no decision; > 0 the beam runs through, < 0 it gives way; the
    // magnitude names the deciding test: 11 type 101 over 102, 10 vector
    // mode, 9 width, 8 height and elevation, 7 direction class and list
    // order). 0 when the direction class made the beam give way, else 1.
    int GetJoinPriority(CCalEntity* entity, CCalEntity* other, int& startCode, int& endCode);
    // 1 when the height ranges of the two beams overlap (touching counts).
    int IsHeightOverlap(CCalEntity* entity, CCalEntity* other);
    // Direction class of a one-segment path: -1 not two vertices; 3 a
    // positive bulge above 0.03 or a rise above 0.03; 0 along X; 1 along Y;
    // 2 oblique. A lower class wins over a higher one.
    static int GetPathDirType(const AcDbPolyline* path);
    // Walking the list from the front: 0 when `first` comes first, 1 when
    // `second` does, 2 when neither is in it.
    static int GetListOrder(const std::vector<CCalEntity*>& list, CCalEntity* first, CCalEntity* second);
    // The earthwork part families of a foundation beam (types 104, 107,
    // 113): cushion, cushion formwork, excavation, shoring and tamping. Each
    // writes its six keys from the beam's own path ends; 0 (nothing written)
    // for another type or when the beam lacks the part's item.
    int CreateExtendDCPath(CCalEntity* entity);
    int CreateExtendDCMoBanPath(CCalEntity* entity);
    int CreateExtendTFPath(CCalEntity* entity);
    int CreateExtendTFZHPath(CCalEntity* entity);
    int CreateExtendYTDHPath(CCalEntity* entity);
    // Deducts the related walls' axis solids from the item's solids (items
    // 10102, 10103, 10202, 10203, 10502, 10602; rules 3004 to 3007), adding
    // what was removed to the rule's volume and area. 1 when it ran; 0 for
    // another item or rule, or a rule without a description.
    int DoCal_Kou_Qiang(CCalEntity* entity, CCalItem* item, int rule);
    // (end of junctions and path families)

    // --- formwork and plaster faces ---
    // The formwork or plaster faces of the item (rules 1013, 1017, 1018,
    // 1031, 1032 and 1099): one face body per section edge that the edge
    // attribute text marks for the item, swept along the beam's path.
    // Appends one entry per section edge to `faces`, in edge order (null for
    // an edge without a face), then what the haunch step adds. Sets volume
    // and area to the faces' sums and, on a straight path, the formula
    // perimeter*length. 0 with `faces` untouched when the edge text, the
    // section, the path data or the floor elevation is missing (a message for
    // all but the elevation) or the haunch step fails; else 1.
    int CalMoBanFaces(CCalEntity* entity, CCalItem* item, int rule, std::vector<AcDbEntity*>& faces);
    // The vertical face under the beam's plan line from level 0 up to its
    // highest elevation (rule 1015: up to its highest elevation less the
    // section height). 1 with the new face in `face` and volume, area and
    // formula set; 0 without a face when the height is 0.03 or less or no
    // face can be made.
    int CalVerticalFace(CCalEntity* entity, CCalItem* item, int rule, AcDbEntity*& face);
    // Splits an edge attribute text at "|" into one flag per entry and, when
    // the first entry holds "$", one plaster code per entry (the part after
    // the "$"). 0 with the outputs untouched for a text without entries,
    // else 1. Throws std::invalid_argument for an entry without a code while
    // codes are taken, or an entry that splits into nothing. The item is not
    // consulted.
    static int SplitAttributeText(CCalItem* item, std::string text, std::vector<std::string>& flags,
                                  std::vector<std::string>& codes);
    // (end of formwork and plaster faces)

    // --- foundation-beam earthwork helpers ---
    // The cushion's outward width (the largest "垫层外伸宽度(mm)") and total
    // thickness (the thickest layer at each position 0 to 2, summed) over the
    // items sharing the id of the beam's last cushion item (10403, 10703,
    // 11303). Both 0 first; 0 without a cushion item, else 1.
    int GetDCWidthDepth(CCalEntity* entity, double& width, double& thickness);
    // The start section of the item's cushion layer (a cushion item, on the
    // "ExtendDC" family) or of the cushion formwork (any other item, on the
    // "ExtendDCMoBan" family): the section's side points at the start
    // point's height less the layers below this one, each moved outward by
    // the item's "垫层外伸宽度(mm)" plus 0.03, then the two lowered by the
    // item's "垫层厚度(mm)"; appended as A, B, B lowered, A lowered. 0 with
    // nothing appended when the floor elevation is missing or the thickness
    // is below 0.03, else 1.
    int GetDCStartSection(CCalEntity* entity, CCalItem* item, AcGePoint3dArray& corners);
    // The excavation parameters over every item of the entity sharing the
    // item's id: the largest "土方工作面宽度(mm)" and "土方放坡系数", the depth
    // text of the deepest numeric "挖土深度(mm)" ("至自然地坪标高" when none
    // gives one) and the top-cut flag, 0 when any item's "坑顶形式" is "1",
    // else 1. Always 1.
    int GetWTFParams(CCalEntity* entity, CCalItem* item, double& workFace, double& slope, std::string& depth,
                     int& pitTop);
    // The working-face width, with the cushion's outward width added when
    // the item's "工作面计算方法" is non-zero. The entity is not consulted.
    double AddWorkFaceByMethod(CCalEntity* entity, CCalItem* item, double workFace, double cushionWidth);
    // Unless the bag holds "WTFHeight" already, adds "WTFHeight" = b - a and
    // "JCHeight" = |c - a|. 1; 0 for a null bag.
    int SetWTFHeight(CComProp* bag, double a, double b, double c);
    // (end of foundation-beam earthwork helpers)

    // --- foundation-beam earthwork solids ---
    // Each builder returns 1 when done and 0 when a builder yields nothing, a
    // section cannot be made or the floor elevation is missing; with
    // `setValues` the rule's volume and area are set (the caller owns the
    // solids it gets). The cushion layer of the item swept along
    // "ExtendDCPath"; formula "section*length".
    int CalDCSolid(CCalEntity* entity, CCalItem* item, int rule, AcDbEntity*& solid, int setValues);
    // The two side faces of the cushion formwork along "ExtendDCMoBanPath",
    // united and appended; formula "thickness*2*length". A failed union frees
    // both faces and throws CPropException.
    int CalDCMoBan(CCalEntity* entity, CCalItem* item, int rule, std::vector<AcDbEntity*>& list, int setValues);
    // The excavation the beam view sweeps from the item's parameters, split
    // at the ground water; 1 also when the split leaves nothing (solid null).
    int CalWTF(CCalEntity* entity, CCalItem* item, int rule, AcDbEntity*& solid);
    // The excavation at the cushion's width, without slope.
    int CalWTFByDCWidth(CCalEntity* entity, CCalItem* item, int rule, AcDbEntity*& solid);
    // The shoring shell around the excavation widened by the cushion and
    // the working face, 0.03 thick (the item's "厚度(mm)" in "m3").
    int CalTFZH(CCalEntity* entity, CCalItem* item, int rule, std::vector<AcDbEntity*>& list);
    // The brick-mould walls beside the beam along "path", united and
    // appended; 0.03 thick in "m2", else the thickness less 0.03. A failed
    // union frees both walls and throws CPropException.
    int CalZTM(CCalEntity* entity, CCalItem* item, int rule, std::vector<AcDbEntity*>& list, int setValues);
    // The tamping face under the cushion, widened by the working face.
    int CalYTDH(CCalEntity* entity, CCalItem* item, int rule, AcDbEntity*& face);
    // 0 when rule 1026 stands in the item's rule list before any 1027, else
    // 1. The entity is not consulted.
    int GetWTFOptionFlag(CCalEntity* entity, CCalItem* item);
    // With the project's "DXSWMode" other than "0", splits the excavation at
    // the ground-water level: dry soil ("土壤性质" 0) keeps what lies above
    // the water, wet soil what lies below; a solid wholly on the lost side
    // is deleted (null). 0 when a level needed for the split is missing.
    int CutWTFByGroundWater(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid);
    // (end of foundation-beam earthwork solids)

    // --- same-type, neighbour and edge deductions ---
    // Rule 3001: cuts out of the item's solids the overlap of same-type
    // beams that this beam gives way to (or that always cut, by item), each
    // formwork face moved 0.03 off its edge for the test unless its edge is
    // flagged "2"; volume and area are what was cut. 0 with a message when a
    // formwork item's edge text is empty, else 1.
    int DoCal_Kou_ZXJ(CCalEntity* entity, CCalItem* item);
    // 1 when `own` gives way to `other` (type, vector mode, width, level and
    // depth, path class, then the order in `list`), 0 when it keeps.
    int IsSubordinate(const std::vector<CCalEntity*>& list, CCalEntity* own, CCalEntity* other);
    // The same decision on exact comparisons of width, height, start z and
    // path class (no types or vector modes).
    int IsSubordinateExact(const std::vector<CCalEntity*>& list, CCalEntity* own, CCalEntity* other);
    // 0 when the two paths only meet end to end (within 1) at an own end met
    // by at most one other beam; 1 otherwise (a sloped path always).
    int CheckPathSubtract(CCalEntity* own, CCalEntity* other);
    // 0 when the item's first rule is 1102, else 1.
    int IsNotRule1102(CCalEntity* entity, CCalItem* item);
    // The handlers of the deduction chain, in its order. Each returns 0 when
    // the rule or item is not its own or the rule is not described (the
    // chain goes on), else 1 with what it cut as volume and area. The
    // neighbours' cushions (and bodies) from cushion items and, under rule
    // 3123, from brick-mould items.
    int DoCal_AlgRuleSubtract_SpecSolidDC(CCalEntity* entity, CCalItem* item, int rule);
    // The neighbours' excavations.
    int DoCal_AlgRuleSubtract_SpecWTF(CCalEntity* entity, CCalItem* item, int rule);
    // The neighbours' bodies and tamping.
    int DoCal_AlgRuleSubtract_SpecYTDH(CCalEntity* entity, CCalItem* item, int rule);
    // The other types' bodies from the formwork faces, each face moved 0.03
    // into the beam unless its edge is flagged "2"; 0 with a message for an
    // empty edge text.
    int DoCal_Kou_MoBan(CCalEntity* entity, CCalItem* item, int rule);
    // The neighbours' brick moulds from brick-mould items.
    int AlgRuleSubtract_SolidZTM(CCalEntity* entity, CCalItem* item, int rule);
    // Rule 3041: the first solid of the neighbours whose section exceeds
    // 0.3 m2.
    int DoCal_Kou_LargeSection(CCalEntity* entity, CCalItem* item, int rule);
    // Rules 3080 to 3082, 3131, 3135: cuts a face where a neighbour covers
    // it on both sides (a face not flagged "2" tested 1.03 off either way).
    // 0 with a message for an empty edge text or a section out of step with
    // it, or when the rule is not described; else 1.
    int DoCal_Kou_MoBanBian(CCalEntity* entity, CCalItem* item, int rule);
    // Rule 3095: cuts the band of the brick-mould height above a foundation
    // beam's bottom plane out of the item's solids. 1 when done or not
    // applicable; 0 when the band cannot be built.
    int DoCal_AlgRuleSubtract_ZTM(CCalEntity* entity, CCalItem* item, int rule);
    // (end of same-type, neighbour and edge deductions)

    // --- end additions ---
    // Rules 2020, 2021, 2028: a plate at the start and its copy turned and
    // moved to the end, kept only at the ends that need formwork, clipped to
    // the floor and added to the item. 1 when done or when neither end needs
    // a plate; 0 when a plate, the section or the floor elevation (2020,
    // 2028) is missing. The end formwork faces (2020), united and cut at the
    // haunches; a failed union throws CPropException.
    int DoCal_Add_EndMoBan(CCalEntity* entity, CCalItem* item, int rule);
    // The cushion's end formwork (2021).
    int DoCal_Add_EndDCMoBan(CCalEntity* entity, CCalItem* item, int rule);
    // The brick-mould walls across the ends (2028).
    int DoCal_Add_EndZTM(CCalEntity* entity, CCalItem* item, int rule);
    // (end of end additions)

private:
    template <int N>
    friend struct CCalAlgMethodGirderTestAccess;
    // The beam view builds its formwork templates from the same section
    // edges and shortened bottom faces as the formwork rules.
    friend class CModelViewGrider;

    // --- private: rule dispatch and floor clipping ---
    // One deduction handler of the chain: (entity, item, rule), nonzero when
    // it claimed the rule.
    using DeductionHandler = std::function<int(CCalEntity*, CCalItem*, int)>;
    // The deduction handlers in the order they are tried; a handler not yet
    // there is an empty entry.
    std::vector<DeductionHandler> DeductionChain();
    // Tries the handlers in order; 1 at the first that claims the rule, 0
    // with an error line at an empty entry whose handler would take the rule
    // and item, else the own-type deduction's result.
    int RunDeductions(CCalEntity* entity, CCalItem* item, int rule, const std::vector<DeductionHandler>& chain);
    // The common own-type deduction on the item's own solid slots, at the
    // item's tolerance; replaces volume and area by what it removed. 0 with
    // nothing written when the rule is not described.
    int DeductOwnType(CCalEntity* entity, CCalItem* item, int rule);
    // 1 for the items 10102, 10103 and 10104, and for 10407, 10707 and 11307
    // in "m2": their deductions use the tolerance 0.01 in place of 1.0.
    static int UseFineTolerance(CCalItem* item);
    // Rule 3022: cuts the lintels of the neighbour beams that the rule table
    // names out of the item's solids and adds what they took to volume and
    // area. 0 when the rule is not described, else 1.
    int DoCal_Kou_GuoLiang(CCalEntity* entity, CCalItem* item, int rule);
    // Volume and area summed over the solids, null entries passed over.
    static void MeasureSolids(const std::vector<AcDbEntity*>& solids, double& volume, double& area);
    // (end of private: rule dispatch and floor clipping)

    // --- private: base quantities and haunches ---
    // The builders of the base-quantity rules.
    enum class BaseBuilder {
        None,
        Body,
        CushionFormwork,
        Faces,
        VerticalFace,
        Cushion,
        Excavation,
        ExcavationByCushion,
        Shoring,
        BrickMould,
        Tamping,
    };
    // The builder of a base-quantity rule for the item: the first test that
    // matches, the cushion items before the rules they share.
    static BaseBuilder ChooseBaseBuilder(int itemId, int rule);
    // Every base-quantity rule: builds the measured solids, cuts them by
    // sloped and spiral slabs, clips them to the floor (each step noted in
    // the formula) and hands them to the item. 0 when a builder other than
    // the body fails (nothing handed over), else 1.
    int DoCal_JSFF(CCalEntity* entity, CCalItem* item, int rule);
    // The beam body swept along its (extended) path and cut at its haunches;
    // sets volume, area, length and, except in "m", the formula "section *
    // length". Null, with the values untouched, on failure.
    AcDbEntity* CreateBodySolid(CCalEntity* entity, CCalItem* item);
    // (end of private: base quantities and haunches)

    // --- private: junctions and path families ---
    // GetJoinPriority with the beam's related-beam list already built.
    int JoinPriorityIn(const std::vector<CCalEntity*>& related, CCalEntity* entity, CCalEntity* other,
                       int& startCode, int& endCode);
    // The beam's related beams: its own type, and for type 101 also 102.
    static std::vector<CCalEntity*> RelatedGirders(CCalEntity* entity);
    // Writes one earthwork part family when the beam is a foundation beam
    // holding one of the items (any item when `items` is empty; with
    // `needsRule` the first such item must have a calculation rule).
    int CreatePartFamily(CCalEntity* entity, const char* prefix, const std::vector<int>& items, bool needsRule);
    // (end of private: junctions and path families)

    // --- private: formwork and plaster faces ---
    // Removes from the faces, in place, the bands along the walls that cut
    // into the beam and run parallel to it. 0 when the beam has no solid.
    int CutMoBanByParallelWalls(CCalEntity* entity, std::vector<AcDbEntity*>& faces);
    // The band of a wall parallel to the beam (within 5 degrees; an arc wall
    // about the beam arc's centre within 2): along the wall's centre line,
    // 1.2 times the summed widths wide, from 100 below the beam's lowest
    // elevation up to its highest. 1 with a new band for the caller, else 0.
    int CreateWallBand(CCalEntity* beam, CCalEntity* wall, AcDbEntity*& band);
    // Section edge `index` as it is swept: from vertex index to the next one
    // with its bulge when the winding's z is 1 or more, else the other way
    // round with the bulge negated.
    static void SectionEdge(const AcDbPolyline* section, const AcGeVector3d& winding, unsigned int index,
                            AcGePoint3d& p, AcGePoint3d& q, double& bulge);
    // The face of edge [p, q] of a beam of type 106 that leaves out "GL_StartGZ"
    // at the path's start and "GL_EndGZ" at its end; null when none is made.
    static AcDbEntity* ShortenedFace(CComProp* prop, const AcDbPolyline* path, double length,
                                     const AcGeVector3d& dir, AcGePoint3d p, AcGePoint3d q, double bulge,
                                     const AcGePoint3d& start, const AcGePoint3d& end);
    // (end of private: formwork and plaster faces)
    // --- private: foundation-beam earthwork helpers ---
    // (end of private: foundation-beam earthwork helpers)
    // --- private: same-type, neighbour and edge deductions ---
    // The edge flags of the beam's section edge text; 0 with "模板边信息获取出错!"
    // (1000) when the text is empty.
    static int ReadEdgeFlags(CCalEntity* entity, std::vector<std::string>& flags);
    // The part solids of a foundation-type neighbour a chain handler takes
    // (place 0 cushion, 1 excavation, 2 tamping, 4 brick mould); null when
    // the neighbour's type has none.
    AcDbEntity* NeighbourPart(std::size_t place, CCalEntity* entity, CCalItem* item, CCalEntity* nb);
    // The frame of the part handlers: the neighbours of the rule's types,
    // their bodies and parts cut out of the item's solids.
    int RunPartHandler(std::size_t place, CCalEntity* entity, CCalItem* item, int rule);
    // (end of private: same-type, neighbour and edge deductions)
};
