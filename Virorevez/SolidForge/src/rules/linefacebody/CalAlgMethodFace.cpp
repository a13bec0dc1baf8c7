/*
 * Derives a face's quantities from its stored AREA without building a body: an area of 2 gives
 * volume 2000 and area 4, and length is set only when LENGTH exists.
 */
#include "SolidForge/CalAlgMethodFace.h"

#include "ConvKit/Timing.h"
#include "QuantCore/CalEntity.h"

#include "EntityModeBag.h"

CCalAlgMethodFace::CCalAlgMethodFace() = default;

int CCalAlgMethodFace::DoCal(CCalEntity* entity, CCalItem*, int)
{
    CTiming timing("CCalAlgMethodFace::DoCal", "CreateEntity");
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    const double area = sfbag::Number(prop, "AREA");
    SetVolume(area * 1000.0);
    SetArea(area * 2.0);
    if (const CPropVariant* length = sfbag::Value(prop, "LENGTH")) SetLength(length->GetAsDouble());
    return 1;
}
