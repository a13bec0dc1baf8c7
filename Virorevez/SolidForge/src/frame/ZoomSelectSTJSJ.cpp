#include "SolidForge/ZoomSelectSTJSJ.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "EntityModeBag.h"
#include "FloorPanel/SL_UIFunction.h"
#include "QuantCore/CalEntitesManager.h"

IMPLEMENT_DYNCREATE(CZoomSelectSTJSJ, CZoomSelect)

namespace sfzoompit {

constexpr int kRaft = 507;

// The base of the raft that holds a well: the raft of the handle when the
// store has it, else the highest base among the rafts related to the pit
// (0 when none).
double RaftBase(CComProp* pit, const std::string& handle)
{
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    const AcDbObjectId raftId = SL_UIFunction::sHandle2ObjectID(handle);
    if (CCalEntity* raft = store->FindEntity(kRaft, raftId)) return sfbag::Number(raft->GetPropW(), "d_jdbg");
    const CPropVariant* related = sfbag::Value(pit, "GJRelation");
    if (!related) return 0.0;
    bool found = false;
    double highest = 0.0;
    for (const AcDbObjectId& id : related->GetAsObjectIdArray()) {
        CCalEntity* raft = store->FindEntity(kRaft, id);
        if (!raft) continue;
        const double base = sfbag::Number(raft->GetPropW(), "d_jdbg");
        highest = found ? std::max(highest, base) : base;
        found = true;
    }
    return found ? highest : 0.0;
}

}  // namespace sfzoompit

void CZoomSelectSTJSJ::GetZoomInfo(CCalEntity* entity, double& margin)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    if (!prop) {
        margin = 2500.0;
        return;
    }
    const int wells = sfbag::Integer(prop, "i_SingleJSJNum");
    double pitch = M_PI / 2;  // the steepest side seen so far
    double reach = 0.0;        // the deepest well below its raft's base
    for (int i = 0; i < wells; ++i) {
        const std::string n = std::to_string(i);
        const CPropVariant* pitches = sfbag::Value(prop, "Pitches" + n);
        if (!pitches) continue;
        // A pitch of 0 or less has no finite, positive run: it is skipped.
        for (double p : pitches->GetAsDoubleArray())
            if (p > 0.0 && p < pitch) pitch = p;
        const CPropVariant* depth = sfbag::Value(prop, "d_Depth" + n);
        if (!depth) continue;
        const CPropVariant* handle = sfbag::Value(prop, "str_mj_hdl" + n);
        if (!handle) continue;
        const double base = sfzoompit::RaftBase(prop, handle->GetAsString());
        const double bottom = depth->GetAsDouble();
        if (bottom <= base) reach = std::max(reach, base - bottom);
    }
    // A pitch all but level reaches no further than the floor does.
    margin = reach > 0.0 ? sfbag::CappedByFloor(reach / std::tan(pitch)) : 100.0;
}
