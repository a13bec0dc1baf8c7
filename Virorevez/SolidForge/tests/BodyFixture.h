#pragma once
// Measures of the bodies the solid tests build.
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "SolidMaker/EntityFactory.h"

namespace sftest {

struct Body {
    bool built = false;
    double volume = 0, area = 0;
    AcDbExtents ext;
};

// Measures and frees the body (null: not built).
inline Body Measured(AcDbEntity* entity)
{
    Body b;
    if (entity) {
        b.built = true;
        CEntityFactory::Instance()->getMassProp(entity, b.volume, b.area);
        CEntityFactory::Instance()->GetExtents(entity, b.ext);
    }
    delete entity;
    return b;
}

}  // namespace sftest
