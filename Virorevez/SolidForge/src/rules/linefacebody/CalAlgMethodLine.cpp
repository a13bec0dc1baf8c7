/*
 * Derives all three quantities from the length of the POLY polyline: 5 gives volume 5000000, area
 * 10000 and length 5. Without a measurable line it returns 0 and sets nothing.
 */
#include "SolidForge/CalAlgMethodLine.h"

#include "CadGlue/QnFun.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"

#include "ViewBagValues.h"

CCalAlgMethodLine::CCalAlgMethodLine() = default;

int CCalAlgMethodLine::DoCal(CCalEntity* entity, CCalItem*, int)
{
    CTiming timing("CCalAlgMethodLine::DoCal", "CreateEntity");
    const AcDbPolyline* line = entity ? viewbag::Polyline(entity->GetPropW(), "POLY") : nullptr;
    double length = 0.0;
    if (!line || !QnFun::geo::GetLenth(line, length)) return 0;
    SetVolume(length * 1e6);
    SetArea(length * 2.0 * 1000.0);
    SetLength(length);
    return 1;
}
