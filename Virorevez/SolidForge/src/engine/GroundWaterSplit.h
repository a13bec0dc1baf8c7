#pragma once
// The ground-water split of an excavation that foundations and foundation
// beams share: dry soil keeps what lies above the water, wet soil what lies
// below, each by the level of the water against the excavation's bottom and
// the natural ground.
#include "Host/AcDbEntity.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "SolidMaker/EntityFactory.h"

namespace sfwater {

// Splits the solid in place at the water level (all levels relative to the
// floor); a solid wholly on the lost side is deleted and nulled.
inline void SplitAtWater(AcDbEntity*& solid, bool wet, double bottom, double water, double ground)
{
    if (!solid) return;
    CEntityFactory* factory = CEntityFactory::Instance();
    const AcGePoint3d through(0, 0, water);
    AcDbEntity* rest = nullptr;
    if (!wet) {
        if (water > bottom && water < ground) {
            factory->getSlice(through, AcGeVector3d(0, 0, 1), solid, 0, rest);
        } else if (water >= ground) {
            delete solid;
            solid = nullptr;
        }
    } else {
        if (bottom > water) {
            delete solid;
            solid = nullptr;
        } else if (water < ground) {
            factory->getSlice(through, AcGeVector3d(0, 0, -1), solid, 0, rest);
        }
    }
    delete rest;
}

}  // namespace sfwater
