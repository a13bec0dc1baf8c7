#pragma once
// The quantity rules of the sporadic components (types 801 to 817): one rule
// object serving every family-8 rule id, sending each component type to its
// handler. Balconies, awnings (801, 802) and drains (808) have no rules of
// their own yet and answer as the rule base.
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
    // underside of thickness DB. Nothing is appended for a broken profile
    // (N < 1, H1 or B1 not above 0): see `SolidStepProfileIsSound`.
    static void GetSolidStepProfile(const CSTTJData& data, AcGePoint3dArray& points);
    static bool SolidStepProfileIsSound(const CSTTJData& data);

    // Whether line-type A yields to B (B is cut out of A) by the order of
    // tests: bottom elevations, vector mode, width, elevations and height,
    // path kind, then one order of the pair that both sides agree on.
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
};
