#pragma once
// The quantity rules of the sporadic components (types 801 to 817): one rule
// object serving every family-8 rule id, sending each component type to its
// handler.
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/CalAlgRule.h"

class AcDbEntity;
class AcDbPolyline;
class CCalEntity;
class CCalItem;
class CComProp;
struct CDrainData;
struct CSTTJData;

// Test access to the private members; each test file specialises it with
// its own N.
template <int N>
struct CCalAlgMethodSporadicComTestAccess;

class CCalAlgMethodSporadicCom : public CCalMethod {
public:
    CCalAlgMethodSporadicCom();
    ~CCalAlgMethodSporadicCom() override = default;

    // Runs the rule for the entity's component type: the handler's result,
    // 0 (nothing written) for 809, 810 and any type outside 801 to 817.
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;

    // The solid step's cross section (y, z) appended to `points`: the
    // risers and treads from (-W1, 0), the back face at W2 and the sloping
    // underside DB below the treads' inner corners, under the landing when
    // it reaches the landing's bottom before the back face. Nothing is
    // appended for a broken profile (N < 1, H1 or B1 not above 0, DB not
    // above 0 or not below H, the underside meeting the ground behind the
    // back face): see `SolidStepProfileIsSound`.
    static void GetSolidStepProfile(const CSTTJData& data, AcGePoint3dArray& points);
    static bool SolidStepProfileIsSound(const CSTTJData& data);

    // Whether line-type A yields to B (B is cut out of A) by the order of
    // tests: vector mode, width, elevations and height (when both have
    // bottom elevations), path kind, then one order of the pair that both
    // sides agree on.
    int IsLinetypeYielding(const std::vector<CCalEntity*>& neighbours, CCalEntity* a, CCalEntity* b);
    // -1 not two vertices; 3 an arc or a slope; 0 along x; 1 along y; 2 else.
    static int GetSegmentKind(const AcDbPolyline* path);

private:
    template <int N>
    friend struct CCalAlgMethodSporadicComTestAccess;

    // --- building areas and the type-815 component ---
    int DoCal_BuildingArea(CCalEntity* entity, CCalItem* item, int rule);
    int DoCal_YTYPZS(CCalEntity* entity, CCalItem* item, int rule);

    // --- steps and ramps by item code ---
    int DoCal_Step(CCalEntity* entity, CCalItem* item, int rule);
    int DoCal_Ramp(CCalEntity* entity, CCalItem* item, int rule);
    int CalStepItems(CCalEntity* entity, CCalItem* item);
    int CalRampItems(CCalEntity* entity, CCalItem* item);

    // --- aprons ---
    int DoCal_Apron(CCalEntity* entity, CCalItem* item, int rule);
    AcDbEntity* CreateApronBody(int comId, const AcGePoint3d& base, const AcDbPolyline* path,
                                const AcGeVector3d& vector);
    AcDbEntity* CreateApronUnderlay(int comId, const AcGePoint3d& base, const AcDbPolyline* path,
                                    const AcGeVector3d& vector);
    AcDbEntity* CreateApronFace(int itemId, int comId, const AcGePoint3d& base, const AcDbPolyline* path,
                                const AcGeVector3d& vector);
    // The section swept along the path: volume = section area x path length.
    AcDbEntity* SweepApronSection(const AcGePoint3dArray& points, const AcGePoint3d& base, const AcDbPolyline* path,
                                  const AcGeVector3d& vector);

    // --- solid steps and solid ramps ---
    int DoCal_SolidStep(CCalEntity* entity, CCalItem* item);
    int DoCal_SolidRamp(CCalEntity* entity, CCalItem* item);

    // --- handrails ---
    int DoCal_Handrail(CCalEntity* entity, CCalItem* item, int rule);

    // --- line-type components ---
    int DoCal_Linetype(CCalEntity* entity, CCalItem* item, int rule);
    int LinetypeMain(CCalEntity* entity, CCalItem* item, int rule, const std::string& unit);
    int LinetypeDeduct(CCalEntity* entity, CCalItem* item, int rule, const std::string& unit);
    int GetLinetypeSections(int comId, int kind, const AcGePoint3d& base, AcGeVector3d& normal,
                            std::vector<CreateEntityPubFun::CSectioninfo>& sections, int finishFlag);
    int AlgRuleSubtract_Linetype(CCalEntity* entity, AcDbEntity*& solid, int comType, int rule, double& volume,
                                 double& area);
    void CalLinetypeEndFaces(CComProp* prop, int comId, CCalItem* item);
    int SubtractOverlappingLinetypes(CCalEntity* entity, CCalItem* item);

    // --- drains ---
    // Every rule of a drain item: the base rules build, measure and hand
    // over the item's solid; the deductions cut the item's own solids (an
    // "m" item is left alone). 1, or 0 when a deduction rule is not
    // described (nothing written).
    int DoCal_Drain(CCalEntity* entity, CCalItem* item, int rule);
    // Rules 1026, 1027 (nothing), 1029 (by the item id's last digit), 1040
    // and 1044 (the excavation, "m3" only): length, volume, area, formula.
    void CalDrainQuantity(CCalEntity* entity, CCalItem* item, int rule);
    // The excavation solids of the rule's foundations, pits and beams cut
    // out of the solid; adds what went. 0 when the rule is not described.
    int SubtractFoundationExcavation(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid, int comType, int rule,
                                     double& volume, double& area);
    // The parts of the rule's neighbours outside the drain's outline (its
    // inset body) cut out of the solid; a neighbour is skipped when the
    // drain has no inset body. Adds what went. 0 when the rule is not
    // described; a failed cut throws CPropException.
    int SubtractNeighboursByInset(CCalEntity* entity, AcDbEntity*& solid, int comType, int rule, double& volume,
                                  double& area);
    // The drain's builders: a new solid or face body for the caller, or null.
    // Digit 2 the body's formwork faces united, any other the body.
    AcDbEntity* CreateDrainBody(const AcGePoint3d& base, const AcGeVector3d& direction, AcDbPolyline* path,
                                const std::vector<double>& levels, int comId, int digit);
    // The body section (x, 0, z) of the drain's kind; empty for another kind.
    static void GetDrainSection(AcGePoint3dArray& points, const CDrainData& data);
    // One two-point line and one bulge list (a single 0) per formwork face.
    static void GetDrainSideSegments(std::vector<AcGePoint3dArray>& lines, std::vector<AcGeDoubleArray>& bulges,
                                     const CDrainData& data);
    // Digit 4 the cushion's side faces (none on the chamfered kinds), any
    // other the cushion layer of the item. Null when the item lacks one of
    // its three cushion attributes.
    AcDbEntity* CreateDrainCushion(CCalEntity* entity, CCalItem* item, const AcGePoint3d& base,
                                   const std::vector<double>& levels, const AcGeVector3d& direction,
                                   AcDbPolyline* path, int comId, int digit);
    // The cover plate: a face at the top for "m2", else the plate solid.
    AcDbEntity* CreateDrainCoverPlate(CCalItem* item, const AcGePoint3d& base, const std::vector<double>& levels,
                                      const AcGeVector3d& direction, AcDbPolyline* path, int comId,
                                      const std::string& unit);
    // The surface faces of the channel, one face body.
    AcDbEntity* CreateDrainSurfaceFace(const AcGePoint3d& base, const std::vector<double>& levels,
                                       const AcGeVector3d& direction, AcDbPolyline* path, int comId);
    // The trenches: 1040 with working face and slope, 1044 with upright
    // sides. Null (with the message) for a drain above the natural ground,
    // and with an error line when the floor's ground level is unknown.
    AcDbEntity* CreateDrainExcavationSloped(CCalEntity* entity, CCalItem* item, const AcGePoint3d& base,
                                            const AcGeVector3d& direction, AcDbPolyline* path, int comId);
    AcDbEntity* CreateDrainExcavationPlain(CCalEntity* entity, CCalItem* item, const AcGePoint3d& base,
                                           const AcGeVector3d& direction, AcDbPolyline* path, int comId);
    // 0 when rule 1026 comes before any 1027 in the item's rules, else 1.
    int IsExcavationToCushionBottom(CCalItem* item);
    // Keeps the trench's part in the item's soil kind; 0, the solid
    // untouched, when the ground water or the floor's ground is unknown.
    int SplitExcavationBySoil(CCalItem* item, AcDbEntity*& solid, double lowest, int floorId);
    // The trench of either rule; `sloped` reads the working face, the slope
    // and the method mark.
    AcDbEntity* CreateDrainExcavation(CCalEntity* entity, CCalItem* item, const AcGePoint3d& base,
                                      const AcGeVector3d& direction, AcDbPolyline* path, int comId, bool sloped);

    // --- balconies and awnings ---
    // Every item of a balcony or awning by the last digit of its id: 0, 1
    // the slab, 2 the panels on the marked edges, 3 the floor, 4 the
    // ceiling (their answers not passed on). 1, or 0 when the edge marks
    // cannot be split.
    int DoCal_YT_YP(CCalEntity* entity, CCalItem* item, int rule);
    // The floor: 1091 the layer, the table, stair and column deductions on
    // the item's one solid, 3036 the openings. 0 when 1091 builds nothing or
    // a deduction rule is not described.
    int DoCal_Flooring(CCalEntity* entity, CCalItem* item, int rule);
    // The floor layer 0.03 thick ("厚度(mm)" for "m3") from the bottom
    // elevation, handed to the item; 0 without a layer.
    int CalFlooringLayer(CCalItem* item, CComProp* prop);
    // The ceiling: 1089 the 0.03 slab under the ceiling elevation, the added
    // models, the deductions and the openings.
    int DoCal_Sunshade(CCalEntity* entity, CCalItem* item, int rule);
    int DoCal_Base_Sunshade(CCalItem* item, CComProp* prop, int rule);
    // The outline extruded by the thickness and moved up by the elevation
    // (its absolute value at elevation 0); form 0 only. Null otherwise.
    AcDbEntity* CreateModel_Sunshade(int form, double thickness, CComProp* prop, double elevation,
                                     AcDbPolyline* outline);
    // The finish deductions on one solid of the item.
    int AlgRuleSubtract_ByRule(CCalEntity* entity, AcDbEntity*& solid, int comType, int rule, const std::string& unit,
                               double& volume, double& area, double& length);
    // One solid of a floor or ceiling item under a deduction rule: 3086 the
    // free columns, 3035 the stairs, the others the rule table.
    int DeductFromSolid(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid, int rule, double& volume,
                        double& area, double& length);
    // Rule 3035: the stairs' footprints up to the floor's or the ceiling's
    // elevation by the item's attributes.
    int SubtractStairs(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid, CComProp* prop, int rule,
                       const std::string& unit, double& volume, double& area);
    // Rules 3031 and 3032: the ceiling finish's deduction of the beams along
    // common walls, written into this rule.
    int AlgRuleSubtract_KTCM_Sunshade_Roofing(CCalEntity* entity, CComProp* prop, CCalItem* item, int comType,
                                              int rule);
    // Rule 3036: the openings over 300,000 mm² cut out of the item's solids
    // by prisms from their plane to `z` (down past it, by twice "Width",
    // when `z` is not above 0); writes the sums removed.
    int SubtractOpenings(CCalItem* item, CComProp* prop, double z);
    // The added model of rules 2009-2014 of a ceiling item: the sides below
    // the ceiling of the beams that meet any of `solids`, each beam once;
    // sets volume and area when a model results. 0 when the rule is not
    // described.
    int DoCal_ADD_Sunshade(CCalEntity* entity, CCalItem* item, const std::vector<AcDbEntity*>& solids, int comType,
                           int rule, double& volume, double& area);
    // The ceiling finish's beam model, band and wall reduction as this
    // copy builds them (see the finish class), and the beams of the balcony
    // taken out of the model (every solid of each); null for a beam whose
    // view holds no solid.
    AcDbEntity* CreateAddModel(CCalEntity* entity, CCalEntity* beam, const std::vector<CCalEntity*>& walls, int rule);
    int AddModel_NotWall(double beamBulge, double wallBulge, const AcGeVector3d& beamDir, const AcGeVector3d& wallDir,
                         CComProp* beam, CComProp* wall, AcDbEntity*& piece);
    int AddModel_HaveWall(double beamBulge, double wallBulge, int rule, const AcGeVector3d& beamDir,
                          const AcGeVector3d& wallDir, CComProp* beam, CComProp* wall, AcDbEntity*& piece);
    int SubtractOtherLiang(CCalEntity* entity, AcDbEntity*& piece, CCalEntity* beam);
};
