#pragma once
// What the beam rules share: the item families by id, the item's first
// rule, the first segment of a beam's path, the section's vertices and
// bulges, and the cut of formwork faces each moved off its section edge.
#include <cstddef>
#include <string>
#include <vector>

#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/CalAlgRule.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidMaker/EntityFactory.h"
#include "DeductSteps.h"
#include "EntityModeBag.h"
#include "ViewBagValues.h"

namespace sfgirderdeduct {

// Solids on their way to the item; whatever is left when they go is freed.
struct OwnedSolids {
    std::vector<AcDbEntity*> list;
    OwnedSolids() = default;
    OwnedSolids(const OwnedSolids&) = delete;
    OwnedSolids& operator=(const OwnedSolids&) = delete;
    ~OwnedSolids()
    {
        for (AcDbEntity* s : list) delete s;
    }
};

// Subtracts the neighbour's solid from the solid where they overlap (the
// cutter surviving) and shows the cutter with its view; true when it took
// something.
inline bool CutOne(AcDbEntity*& solid, AcDbEntity* cutter, CModelView* view)
{
    if (!solid || !cutter) return false;
    AcDbEntity* tool = cutter;
    if (!CEntityFactory::Instance()->checkInterference_booleanOper(CEntityFactory::kSubtract, solid, tool, 1, 0.01))
        return false;
    if (view) sfdeductsteps::MarkViewShown(view, cutter);
    return true;
}

enum class Family { Edge, Cushion, CushionFormwork, Excavation, Shoring, BrickMould, Tamping, Other };

inline Family FamilyOf(int id)
{
    using sfbag::IsOneOf;
    if (IsOneOf(id, {10102, 10202, 10103, 10203, 10402, 10502, 10602, 10702, 11302})) return Family::Edge;
    if (IsOneOf(id, {10403, 10703, 11303})) return Family::Cushion;
    if (IsOneOf(id, {10404, 10704, 11304})) return Family::CushionFormwork;
    if (IsOneOf(id, {10405, 10705, 11305})) return Family::Excavation;
    if (IsOneOf(id, {10406, 10706, 11306})) return Family::Shoring;
    if (IsOneOf(id, {10407, 10707, 11307})) return Family::BrickMould;
    if (IsOneOf(id, {10408, 10708, 11308})) return Family::Tamping;
    return Family::Other;
}

// The item's first rule (short id), 0 without rules.
using sfbag::FirstRule;

struct Segment {
    AcGePoint3d a, b;
    double bulge = 0.0;
};

// Vertices 0 and 1 of the bag's polyline and its first bulge; the origin
// for a missing one.
inline Segment FirstSegmentOf(CComProp* prop, const char* key = "path")
{
    Segment s;
    const AcDbPolyline* path = viewbag::Polyline(prop, key);
    if (!path || path->numVerts() < 1) return s;
    path->getPointAt(0, s.a);
    if (path->numVerts() > 1) path->getPointAt(1, s.b);
    path->getBulgeAt(0, s.bulge);
    return s;
}

inline std::vector<AcGePoint3d> Vertices(const AcDbPolyline* section)
{
    std::vector<AcGePoint3d> out;
    for (unsigned i = 0; section && i < section->numVerts(); ++i) {
        AcGePoint3d p;
        section->getPointAt(i, p);
        out.push_back(p);
    }
    return out;
}

// The unit normal off section edge j (to the next edge's start, the count
// of flags closing the loop) across the beam direction; zero when the edge
// lies beyond the section's vertices or has no direction.
inline AcGeVector3d EdgeShift(std::size_t flagCount, const std::vector<AcGePoint3d>& v, std::size_t j,
                              const AcGeVector3d& along)
{
    const std::size_t k = j + 1 == flagCount ? 0 : j + 1;
    if (j >= v.size() || k >= v.size()) return AcGeVector3d(0, 0, 0);
    const AcGeVector3d n = along.crossProduct(v[k] - v[j]);
    return n.isZeroLength() ? AcGeVector3d(0, 0, 0) : n.normal();
}

// The section's vertices and bulges, for an extrusion of the outline.
inline void SectionOutline(const AcDbPolyline* section, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    for (unsigned i = 0; section && i < section->numVerts(); ++i) {
        AcGePoint3d p;
        double b = 0.0;
        section->getPointAt(i, p);
        section->getBulgeAt(i, b);
        points.push_back(p);
        bulges.push_back(b);
    }
}

// Cuts the item's faces in turn: each solid with an area is moved by
// `scale` along the normal off its edge (with `shifted`; not for an edge
// flagged "2", one without a flag or one beyond the section), handed to
// `cut` (the solid, whether its edge is flagged "2"), moved back, and what
// it lost is added to the totals.
template <class Cut>
void CutEdgeFaces(std::vector<AcDbEntity*>& slots, const std::vector<std::string>& flags, bool shifted,
                  const std::vector<AcGePoint3d>& vertices, const AcGeVector3d& along, double scale, Cut cut,
                  double& volume, double& area)
{
    for (std::size_t j = 0; j < slots.size(); ++j) {
        AcDbEntity*& solid = slots[j];
        if (!solid) continue;
        double vb = 0.0, ab = 0.0;
        sfdeductsteps::Measure(solid, vb, ab);
        if (ab < 0.0001) continue;
        const bool flagged = j < flags.size();
        const bool edgeTwo = flagged && flags[j] == "2";
        const AcGeVector3d shift = shifted && flagged && !edgeTwo
                                       ? EdgeShift(flags.size(), vertices, j, along) * scale
                                       : AcGeVector3d(0, 0, 0);
        sfdeductsteps::Move(solid, shift);
        cut(solid, edgeTwo);
        sfdeductsteps::Move(solid, -shift);
        double va = 0.0, aa = 0.0;
        sfdeductsteps::Measure(solid, va, aa);
        volume += vb - va;
        area += ab - aa;
    }
}

inline bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Whether the handler at the place of the chain (0 to 5) takes the rule for
// the item: its rules, and for some places its items.
inline bool ChainServes(std::size_t place, const CCalItem* item, int rule)
{
    const int id = item ? item->GetCalItemID() : 0;
    switch (place) {
    case 0:  // cushion, cushion formwork; brick mould with rule 3123 only
        if (!(InRange(rule, 3043, 3052) || sfbag::IsOneOf(rule, {3112, 3113, 3123, 3132}))) return false;
        return sfbag::IsOneOf(id, {10403, 10703, 11303, 10404, 10704, 11304}) ||
               (rule == 3123 && sfbag::IsOneOf(id, {10407, 10707, 11307}));
    case 1:  // excavation
        return InRange(rule, 3054, 3061) || InRange(rule, 3114, 3117) || rule == 3133;
    case 2:  // tamping
        return sfbag::IsOneOf(rule, {3090, 3091, 3093, 3094}) || InRange(rule, 3118, 3122);
    case 3:  // formwork
        return sfbag::IsOneOf(rule, {3018, 3019, 3021}) && sfbag::IsOneOf(id, {10102, 10103, 10202, 10203, 10502, 10602});
    case 4:  // brick mould
        return (sfbag::IsOneOf(rule, {3045, 3048, 3134}) || InRange(rule, 3124, 3130)) &&
               sfbag::IsOneOf(id, {10407, 10707, 11307, 50107, 50307, 50407, 50708, 50907, 51205});
    case 5:  // large sections
        return rule == 3041;
    default:
        return false;
    }
}

}  // namespace sfgirderdeduct
