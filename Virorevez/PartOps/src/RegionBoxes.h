#pragma once
// Plan boxes of outlines and entities, as the box indexes take them
// (minimum x, minimum y, maximum x, maximum y; z dropped).
#include <cstdint>

#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbPolyline.h"

namespace partops {

// How near two outlines may come and still count as meeting.
constexpr double kRegionMeetTol = 1.0;
// The stopwatches of the region-map forms: regions, objects, exact tests.
constexpr int kRegionClockRegions = 21;
constexpr int kRegionClockObjects = 22;
constexpr int kRegionClockTests = 23;

inline void ExtentsBox(const AcDbExtents& extents, double box[4])
{
    box[0] = extents.minPoint().x;
    box[1] = extents.minPoint().y;
    box[2] = extents.maxPoint().x;
    box[3] = extents.maxPoint().y;
}

// 0 when the outline has no extents.
inline int OutlineBox(const AcDbPolyline& outline, double box[4])
{
    AcDbExtents extents;
    if (outline.getGeomExtents(extents) != Acad::eOk) return 0;
    ExtentsBox(extents, box);
    return 1;
}

// The entity's box, taken while it is open for read; 0 when it does not
// open or has no extents.
inline int EntityBox(const AcDbObjectId& id, double box[4])
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    AcDbExtents extents;
    if (!ent || ent->getGeomExtents(extents) != Acad::eOk) return 0;
    ExtentsBox(extents, box);
    return 1;
}

inline std::int64_t RegionKey(const AcDbObjectId& id) { return id.asOldId(); }
inline AcDbObjectId IdOfKey(std::int64_t key)
{
    AcDbObjectId id;
    id.setFromOldId(key);
    return id;
}

}  // namespace partops
