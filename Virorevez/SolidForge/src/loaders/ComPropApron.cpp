#include "SolidForge/ComPropApron.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropApron, CComProp)

void CComPropApron::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropApron::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_SPORADIC, id, comId, comType);

    double top = 0.0;  // a missing top elevation counts as 0
    VF::GetValueFromVariants(m_props, "TOPGB", top);

    // The base point is placed at the top elevation whatever its z was.
    CPropVariant* value = nullptr;
    if (m_props.GetValue("PTBASE", value) && value) {
        AcGePoint3d base = value->GetAsPoint3d();
        base.z = top;
        value->SetAsPoint3d(base);
    }
    // The outline is translated: it keeps its own elevation above 0.
    value = nullptr;
    if (m_props.GetValue("POLY", value) && value)
        if (AcDbPolyline* outline = value->GetAsPolyline())
            outline->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, top)));
}
