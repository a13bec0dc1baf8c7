#include "SolidForge/ComPropGirder.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "QuantCore/CalEntitesManager.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropGirder, CComProp)

namespace {

// Marks a beam reaching out of the run floor's height range: "IsOutFloor"
// 1 when its lowest elevation lies below the floor's base or its highest
// above the storey height (elevations relative to the floor's base), else
// 0. Nothing when the elevations or the storey height are unknown.
void MarkOutOfFloor(CPropVariants& props)
{
    double high = 0.0, low = 0.0, storey = 0.0;
    if (!VF::GetValueFromVariants(props, "MostHighBG", high) || !VF::GetValueFromVariants(props, "MostLowBG", low))
        return;
    const int floor = CCalEntitesManager::Instance()->GetCurCalFloorID();
    if (!CAccessProject_FloorTable().GetFloorCg(floor, storey)) return;
    constexpr double kEps = 0.0001;
    props.AddValue("IsOutFloor", CPropVariant(low < -kEps || high > storey + kEps ? 1 : 0));
}

}  // namespace

void CComPropGirder::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropGirder::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_BEAM, id, comId, comType);
    MarkOutOfFloor(m_props);
    // Every load starts the beam afresh: its extended path is not built yet.
    m_props.AddValue("HasNewPolyLine", CPropVariant(0));
}
