#pragma once
// The quantity rules of doors, windows and openings (601-603, 607), dormer
// windows (606) and window-sill boards (608): one rule object serving every
// door and window rule id, bay and corner windows (604, 605) among them.
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/CalAlgRule.h"
#include "SolidForge/WindowData.h"

class AcDbEntity;
class AcDbPolyline;
class CCalEntity;
class CCalItem;
class CComProp;
class CPropVariants;

class CCalAlgMethodDoor : public CCalMethod {
public:
    CCalAlgMethodDoor();
    ~CCalAlgMethodDoor() override = default;

    // --- rule dispatch ---
    // Runs the rule (taken modulo 10,000) for the item: dormers, sills and
    // bay windows to their handlers; openings in walls build their body,
    // write their formula or deduct their frame. 1 done, 0 when an input is
    // missing; a missing "DWHTYPE" throws CPropException.
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;
    // (end of rule dispatch)

    // --- opening bodies ---
    // The body the rule measures of an opening in a straight wall (section
    // face, 1062 face with the attachment height, or 1070 sill), placed by
    // the base point and section direction; its volume and area go to the
    // rule. A new entity for the caller, or null.
    AcDbEntity* CreateCalSolid(AcGePoint3d base, AcGeVector3d sectionDir, int comId, CPropVariants* attrs, int rule,
                               const std::string& unit, CComProp* prop);
    // The same for an opening along a plan polyline of the given height.
    AcDbEntity* CreateCalSolid_Poly(AcGePoint3d base, const AcDbPolyline* plan, double height, CPropVariants* attrs,
                                    int rule, const std::string& unit);
    // (end of opening bodies)

    // --- perimeter and formulas ---
    // The section's perimeter and the length of its bottom edges (kind 2);
    // 1, or 0 without edge kinds or a readable section.
    int GetSectionPerimeter(int comId, double& perimeter, double& bottom);
    // The formula and the sized value of rules 1061-1071 of a straight
    // opening; 1 (also for other rules), 0 when a needed size is missing.
    int SetRuleFormula(int rule, int comId, CPropVariants* attrs, const std::string& unit, double attachment);
    // The same for an opening along a plan polyline; always 1.
    int SetRuleFormula_Poly(int rule, const AcDbPolyline* plan, double height, CPropVariants* attrs,
                            const std::string& unit, double attachment);
    // (end of perimeter and formulas)

    // --- frame and threshold deduction ---
    // Each intersects the item's body in place with the opening's clear
    // part and assigns what that removed; 1, 0 when an input is missing. A
    // failed boolean throws CPropException.
    int AlgRuleSubtract_FrameBySection(AcDbEntity*& body, int type, int comId, AcGePoint3d base,
                                       AcGeVector3d sectionDir, CPropVariants* attrs, double& volume, double& area,
                                       double& length);
    int AlgRuleSubtract_FrameByBox(AcDbEntity*& body, int type, int comId, AcGePoint3d base, AcGeVector3d sectionDir,
                                   CPropVariants* attrs, double& volume, double& area, double& length);
    int AlgRuleSubtract_FrameByPath(AcDbEntity*& body, int type, int comId, AcGePoint3d base, CPropVariants* attrs,
                                    const AcDbPolyline* plan, double height, double& volume, double& area,
                                    double& length);
    // (end of frame and threshold deduction)

    // --- bay and corner windows ---
    // The curtain box length (1071) and lining area (1083) from the item's
    // attributes; rules 1029 and 1072-1082 add the part the item number
    // measures. 1 done, 0 when the record cannot be read for 1083 or the
    // item number lies outside 0-13.
    int DoCal_OutWin(CCalEntity* entity, CCalItem* item, int ruleId);
    // Builds the part of the item number (item id modulo 100), lifts it by
    // "BOTTOMBG" and hands it to the item; 1 (also when nothing was built),
    // 0 for an item number outside 0-13.
    int CreateOutWinCalSolid(CComProp* props, int rule, CCalItem* item, int comId);
    // The part builders: each a new body for the caller or null, leaving its
    // volume, area and formula in the rule. A failed union throws
    // CPropException.
    AcDbEntity* CreateOutWinGlassFace(const AcGePoint3d& base, const AcGeVector3d& direction, int comId,
                                      CComProp* props);
    AcDbEntity* CreateOutWinBoard(int rule, const AcGePoint3d& base, const AcGeVector3d& direction, int comId,
                                  CComProp* props, int itemNumber, const std::string& unit);
    AcDbEntity* CreateOutWinSideWall(const AcGePoint3d& base, const AcGeVector3d& direction, int comId,
                                     CComProp* props, const std::string& unit);
    AcDbEntity* CreateOutWinBoardEdgeFace(const AcGePoint3d& base, const AcGeVector3d& direction, int comId,
                                          CComProp* props);
    AcDbEntity* CreateOutWinSideOuterFace(const AcGePoint3d& base, const AcGeVector3d& direction, int comId,
                                          CComProp* props);
    AcDbEntity* CreateOutWinSideInnerFace(const AcGePoint3d& base, const AcGeVector3d& direction, int comId,
                                          CComProp* props);
    AcDbEntity* CreateOutWinWallFace(const AcGePoint3d& base, const AcGeVector3d& direction, int comId,
                                     CComProp* props);
    AcDbEntity* CreateOutWinOpeningFace(const AcGePoint3d& base, const AcGeVector3d& direction, int comId, int rule,
                                        CComProp* props);
    // (end of bay and corner windows)

    // --- dormer windows ---
    // The quantity of the item number (item id modulo 100) from the dormer's
    // record and solids; 1, 0 when the record cannot be read or the roof
    // direction cannot place the dormer.
    int DoCal_TigerWin(CCalEntity* entity, CCalItem* item, int ruleId);
    // The roof board placed in the drawing; a new solid, or null.
    AcDbEntity* CreateTigerWinRoof(const AcGePoint3d& base, const AcGeVector3d& direction, CWindowData record);
    // Both side walls placed in the drawing; a new solid, or null (60606).
    AcDbEntity* CreateTigerWinSideWalls(const AcGePoint3d& base, const AcGeVector3d& direction, CWindowData record);
    // (end of dormer windows)

    // --- window-sill boards ---
    int DoCal_Windowsill(CCalEntity* entity, CCalItem* item, int ruleId);
    int CreateWindowsillSolid(CComProp* prop, CCalItem* item, int comId, const std::string& unit);
    int CreateWindowsillEdgeFace(CCalEntity* entity, CComProp* prop, CCalItem* item, int rule, int comId);
    int CreateWindowsillSurface(CCalEntity* entity, CComProp* prop, CCalItem* item, int comId);
    int CreateWindowsillEndFaces(CCalEntity* entity, CComProp* prop, CCalItem* item, int comId);
    // The section edges of the kind (1-4), placed at the base point across
    // the direction; 1, or 0 (list empty) when the section or kinds fail.
    int GetWindowsillEdgeSections(int comId, int kind, AcGePoint3d base, AcGeVector3d direction,
                                  std::vector<CreateEntityPubFun::CSectioninfo>& out);
    // (end of window-sill boards)

    // --- window-sill deductions ---
    // Rule 3082: the overlap with each neighbour shrunk by 0.03 along the
    // board's directions is removed from the item's solids.
    int AlgRuleSubtract_Windowsill(CCalEntity* entity, CComProp* prop, CCalItem* item, int comType, int rule);
    // The part of the board inside the neighbour shifted by every offset; a
    // new solid, or null for no offsets.
    AcDbEntity* GetInnerOverlapSolid(AcDbEntity*& solid, AcDbEntity*& neighbour,
                                     const std::vector<AcGeVector3d>& offsets);
    // One sill solid less its neighbours under the rule, with the area
    // filters of the common deduction; adds what it removed.
    int AlgRuleSubtract_WindowsillCommon(CCalEntity* entity, CComProp* prop, AcDbEntity*& solid, int comType,
                                         int rule, double& volume, double& area);
    // (end of window-sill deductions)
};
