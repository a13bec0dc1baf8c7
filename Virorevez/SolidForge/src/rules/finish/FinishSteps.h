#pragma once
// Steps the finish rules share: the finish's outline and elevation, item
// attributes read as numbers, the booleans that throw when the solid service
// fails, and the cutting prism that spans the solids it cuts.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DeductSteps.h"
#include "EntityModeBag.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/Create3DEntity.h"
#include "ViewBagValues.h"

namespace sffinish {

using sfdeductsteps::Factory;
using sfdeductsteps::kTol;
using sfdeductsteps::ThrowBoolFailed;

constexpr int kFloorType = 702;
constexpr int kCeilingType = 710;
constexpr int kStairType = 403;
constexpr int kStepType = 806;

inline AcDbPolyline* Outline(CComProp* props) { return viewbag::Polyline(props, "Pl_Pl"); }

// The plan area of an outline; 0 without one. Two vertices with bulges
// (a circle of two arcs) bound an area too.
inline double PlanArea(const AcDbPolyline* outline)
{
    double area = 0.0;
    if (!outline || outline->numVerts() < 2 || outline->getArea(area) != Acad::eOk) return 0.0;
    return area;
}

// An item attribute as a number; false (value untouched) when it is absent.
inline bool ItemNumber(CCalItem* item, const std::string& key, double& value)
{
    const CPropVariant* v = sfbag::ItemValue(item, key);
    if (!v) return false;
    value = v->GetAsDouble();
    return true;
}

// The booleans of the finish rules; a failure of the solid service throws.
inline void Unite(AcDbEntity*& into, AcDbEntity*& part)
{
    if (!Factory()->booleanOper(CEntityFactory::kUnion, into, part, 0, kTol)) ThrowBoolFailed();
}

inline void Subtract(AcDbEntity*& solid, AcDbEntity*& cut, int keep)
{
    if (!Factory()->booleanOper(CEntityFactory::kSubtract, solid, cut, keep, kTol)) ThrowBoolFailed();
}

inline void Intersect(AcDbEntity*& solid, AcDbEntity*& with, int keep)
{
    if (!Factory()->booleanOper(CEntityFactory::kIntersect, solid, with, keep, kTol)) ThrowBoolFailed();
}

// A solid the rule owns until it goes into a boolean or out of scope.
using Owned = std::unique_ptr<AcDbEntity>;

// Unites the part (consumed) into the solid; an empty solid becomes the
// part. A failed union throws, the solid kept as it was.
inline void UniteInto(Owned& into, AcDbEntity* part)
{
    if (!part) return;
    if (!into) {
        into.reset(part);
        return;
    }
    AcDbEntity* raw = into.release();
    try {
        Unite(raw, part);
    } catch (...) {
        into.reset(raw);
        throw;
    }
    into.reset(raw);
}

// The lowest and highest elevation of the solids; false when none has
// extents.
inline bool HeightRange(const std::vector<AcDbEntity*>& solids, double& low, double& high)
{
    bool any = false;
    for (const AcDbEntity* s : solids) {
        AcDbExtents ext;
        if (!s || !Factory()->GetExtents(s, ext)) continue;
        low = any ? std::min(low, ext.minPoint().z) : ext.minPoint().z;
        high = any ? std::max(high, ext.maxPoint().z) : ext.maxPoint().z;
        any = true;
    }
    return any;
}

// The outline's prism from its own plane up by `height` (down for a
// negative one), stretched where needed so that it spans the whole height
// of the solids it is to cut with a margin of 1: a finish below the
// outline's plane or above the prism's reach is cut all the same. Null when
// the outline gives no prism.
inline AcDbEntity* CuttingPrism(AcDbPolyline* outline, double height, const std::vector<AcDbEntity*>& solids)
{
    if (!outline) return nullptr;
    const double base = outline->elevation();
    double low = std::min(base, base + height), high = std::max(base, base + height);
    double sLow = 0.0, sHigh = 0.0;
    if (HeightRange(solids, sLow, sHigh)) {
        low = std::min(low, sLow - 1.0);
        high = std::max(high, sHigh + 1.0);
    }
    if (!(high - low > 0.0)) return nullptr;
    AcDbEntity* prism = CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, high - low));
    if (prism) sfdeductsteps::Move(prism, AcGeVector3d(0, 0, low - base));
    return prism;
}

// Volume and area measured over the solids.
struct Mass {
    double volume = 0.0;
    double area = 0.0;
};

inline Mass Measure(const std::vector<AcDbEntity*>& solids)
{
    Mass m;
    for (const AcDbEntity* s : solids) {
        double v = 0.0, a = 0.0;
        sfdeductsteps::Measure(s, v, a);
        m.volume += v;
        m.area += a;
    }
    return m;
}

inline Mass Measure(const AcDbEntity* solid) { return Measure(std::vector<AcDbEntity*>{const_cast<AcDbEntity*>(solid)}); }

// Rule 3035: the related stairs whose plan outline exceeds 300,000 mm² cut
// out of the solids by their footprint prisms reaching `h` from their plane
// (spanning the solids); adds what went. 1; a failed cut throws.
inline int CutStairFootprints(CCalEntity* entity, std::vector<AcDbEntity*>& solids, int ruleId, double h,
                              double& volume, double& area)
{
    const std::vector<CCalEntity*> stairs = sfdeductsteps::Related(entity, {kStairType});
    if (stairs.empty() || ruleId != 3035) return 1;
    const Mass before = Measure(solids);
    std::vector<Owned> prisms;
    for (CCalEntity* stair : stairs) {
        AcDbPolyline* outline = stair->GetBoundPoly();
        if (!outline || !sfdeductsteps::Exceeds(PlanArea(outline), sfdeductsteps::kSmallArea)) continue;
        if (AcDbEntity* prism = CuttingPrism(outline, h, solids)) prisms.emplace_back(prism);
    }
    for (AcDbEntity*& solid : solids) {
        for (const Owned& prism : prisms) {
            if (!solid) break;
            AcDbEntity* kept = prism.get();
            Subtract(solid, kept, 1);
        }
    }
    const Mass after = Measure(solids);
    volume += before.volume - after.volume;
    area += before.area - after.area;
    return 1;
}

}  // namespace sffinish
