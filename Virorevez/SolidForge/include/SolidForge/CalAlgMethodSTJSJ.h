#pragma once
// The rule class of solid sump wells (type 511): it measures nothing but
// prepares, once per well entity and run, the well records and the data of
// the raft the wells lie in, which the sump-well view reads from the well's
// property bag. Registered for no rule id: the foundation rule class holds
// every family-5 id.
#include "QuantCore/CalAlgRule.h"

class CCalEntity;
class CCalItem;

class CCalAlgMethodSTJSJ : public CCalMethod {
public:
    CCalAlgMethodSTJSJ();
    ~CCalAlgMethodSTJSJ() override = default;

    // Runs InitSTJSJ_MTJInfo for the entity: its result. Sets no value; the
    // item and the rule id are not looked at.
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;

    // Appends one record per complete well ("Polyline%d", "Pitches%d",
    // "d_Depth%d", 0 to "i_SingleJSJNum" - 1) to the loader's list and writes
    // the raft's base elevation "d_MTJdbg", reference point "pt_MTJdi",
    // normal "vt_MTJVer", outline "pl_MTJPolyLine", object id "id_MTJ" and
    // "i_IsInit" 1 into the well's bag: 1. 0 with nothing written when the
    // well is already prepared, no related raft (507) is found (reported at
    // code 1001) or the raft's floor elevation cannot be read.
    int InitSTJSJ_MTJInfo(CCalEntity* entity);
    // The ground elevation of the entity's floor into `elevation` (0 first):
    // 1 when the floor is known, else 0.
    int GetFloorElevation(CCalEntity* entity, double& elevation);
    // The largest extension and minus the total thickness of the cushion
    // of the entity's first item 51105 (both 0 first): 1, or 0 when the
    // entity has no such item or the cushion query fails.
    int GetCushionInfo(CCalEntity* entity, double& extension, double& depth);
};
