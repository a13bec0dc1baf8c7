#pragma once
// The process-wide registry of operation objects: one CGjOp per operation
// type. Plug-ins register their objects at load and unregister them at
// unload; the registry never owns or deletes an object of theirs.
//
// Two plug-ins whose objects both belong to one kind (the built-in wall
// entities and the wall plug-in's centre lines) register with RegistShared:
// the type then holds one shared object of the registry's own, which hands
// each drawing object to the member object that accepts it. Each member
// leaves with UnRegistMe; the last one left stands under the type alone
// again.
//
// All results are 1 for success and 0 for failure.

#include <map>
#include <string>
#include <vector>

class CGjOp;

class CRegistOpSingle {
public:
    // Any int is a value (types without a name are scanned and listed too).
    enum EOpSingle_T : int {
        eOpCentreLineWall = -7,
        eOpCentreLineStripFooting = -6,
        eOpAxisLine = -3,
        eOpEdgeLineText = -2,
        eOpError = -1,
        eOpWall = 0,
        eOpColumn = 1,
        eOpIsolatedFooting = 2,
        eOpStripFooting = 3,
        eOpRaftFoundation = 4,
        eOpWallFinish = 5,
        eOpColumnFinish = 6,
        eOpRoof = 7,
        eOpCeiling = 8,
        eOpFloorFinish = 9,
        eOpRoom = 10,
        eOpInsulation = 11,
        eOpDoor = 12,
        eOpWindow = 13,
        eOpWallOpening = 14,
        eOpBayWindow = 15,
        eOpNiche = 17,
        eOpDormer = 18,
        eOpWindowSill = 19,
        eOpSlab = 20,
        eOpPrecastSlab = 21,
        eOpArchedSlab = 22,
        eOpSphericalSlab = 23,
        eOpSpiralSlab = 24,
        eOpSlabOpening = 25,
        eOpStair = 26,
        eOpBeam = 27,
        eOpLintel = 28,
        eOpRingBeam = 29,
        eOpBuildingArea = 30,
        eOpPostCastStrip = 31,
        eOpWallMounted = 32,
        eOpCarRamp = 33,
        eOpDrainageDitch = 34,
        eOpApron = 35,
        eOpSteps = 36,
        eOpEave = 37,
        eOpLightWell = 38,
        eOpOtherPoint = 39,
        eOpOtherLine = 40,
        eOpOtherArea = 41,
        eOpOtherSolid = 42,
        eOpInfillWall = 43,
        eOpExternalWallNode = 44,
        eOpRailing = 45,
        eOpHangerBar = 46,
        eOpSlabBottomBar = 47,
        eOpSlabTopBar = 48,
        eOpSpanNegativeBar = 49,
        eOpDoubleLayerBar = 50,
        eOpTemperatureBar = 51,
        eOpSupportNegativeBar = 52,
        eOpFloorSlabStrip = 53,
        eOpChairBar = 54,
        eOpCornerBar = 56,
        eOpRaftBottomBar = 57,
        eOpRaftTopBar = 58,
        eOpRaftMiddleBar = 59,
        eOpRaftNegativeBar = 60,
        eOpFoundationSlabStrip = 61,
        eOpRaftSpanBar = 62,
        eOpUEdgeBar = 63,
        eOpRaftChairBar = 64,
        eOpCouplingBeam = 66,
        eOpConcealedBeam = 67,
        eOpMasonryReinforcement = 68,
        eOpPit = 69,
        eOpColumnCap = 72,
        eOpStairSlab = 75,
        eOpColumnPier = 76,
        eOpLast = 78  // the highest ordinary type
    };

    // Registers `op` under `type`: 0 for null, for a type that already has
    // an entry (the first stays) and for a type UnRegistMe cannot remove.
    static int RegistMe(EOpSingle_T type, CGjOp* op);
    // Registers `op` under `type` beside the object already there (as
    // RegistMe when there is none): 0 for null, for a type UnRegistMe cannot
    // remove and for an object already registered under the type.
    static int RegistShared(EOpSingle_T type, CGjOp* op);
    // Removes the entry of `type` when `op` is the registered object, or
    // takes `op` out of the type's shared object.
    static int UnRegistMe(EOpSingle_T type, CGjOp* op);
    // The object of a type; `op` untouched when there is none.
    static int GetMe(EOpSingle_T type, CGjOp*& op);
    // One entry per listed type, null (with a warning) for a missing one; 1
    // for every non-empty list.
    static int GetMe(std::vector<EOpSingle_T> types, std::vector<CGjOp*>& ops);
    // The lowest type under which `op` stands, alone or as a member.
    static int GetOpType(const CGjOp* op, EOpSingle_T& type);
    static int GetAllSingle(std::vector<CGjOp*>& ops);
    // The object of the lowest type 0..78, then 0, -1, ..., -9 that handles
    // the component type.
    static int GetMeByComType(int comType, CGjOp*& op);
    // The object of the lowest type 0..78 that handles the component's type.
    static int GetMeByComId(int comId, CGjOp*& op);
    static int GetEnumMapStr(EOpSingle_T type, std::string& text);

    // Empties the registry (no plug-in's object is deleted); this module's
    // unload step.
    static int DeleteAllInstance();

protected:
    // 1 for the types that may be unregistered: 0..78, -7, -6, -4, -3, -2.
    static int FindMeType(EOpSingle_T type);

private:
    static std::map<EOpSingle_T, CGjOp*> s_AllOpSingle;
};
