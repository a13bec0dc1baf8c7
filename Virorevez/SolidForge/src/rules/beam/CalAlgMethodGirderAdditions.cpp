// The end additions of beams: the formwork of the end faces (2020), of the
// cushion's end faces (2021) and the brick-mould walls across the ends of a
// foundation beam (2028). A plate is built at the start, copied, turned and
// moved to the end, and kept at the ends that need formwork.
#include <cmath>
#include <memory>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"

#include "EarthworkParts.h"
#include "EntityModeBag.h"
#include "GirderDeductSteps.h"
#include "RuleSolidGuards.h"
#include "ViewBagValues.h"

namespace girderadditions {

AcGeVector3d VectorOf(CComProp* prop, const char* key)
{
    // Starts at zero, so a key that viewbag::Vector does not fill yields the zero vector, which
    // Unit passes through unchanged.
    AcGeVector3d v(0, 0, 0);
    viewbag::Vector(prop, key, v);
    return v;
}

// A zero vector is handed back as it is, since it has no direction to normalise; offsets built on
// it then come out as zero.
AcGeVector3d Unit(const AcGeVector3d& v) { return v.isZeroLength() ? v : v.normal(); }

// The plates of one rule until they go to the item.
using Plates = sfgirderdeduct::OwnedSolids;

// The end plate: a copy of the start plate turned from the start to the end
// direction about the pivot, then moved.
AcDbEntity* EndPlate(const AcDbEntity* start, CComProp* prop, const AcGePoint3d& pivot, const AcGeVector3d& move)
{
    // The copy belongs to the caller. A null result is allowed for: both callers that colour the
    // end plate test it first, and KeepNeeded accepts null.
    AcDbEntity* end = CEntityFactory::Instance()->clone(start);
    if (!end) return nullptr;
    AcGeMatrix3d shift, turn;
    // The same pivot is passed for both directions, and only the turn is applied. The move comes
    // from the caller, because each rule measures it between different points.
    CCalAlg_Common::GetRotationMatrix(pivot, VectorOf(prop, "JMDir"), pivot, VectorOf(prop, "JMDirEnd"), 0.0, shift,
                                      turn);
    // Turn before moving: the turn is about the pivot at the start, so a plate already moved to
    // the end would be swung round the start of the beam.
    end->transformBy(turn);
    end->transformBy(AcGeMatrix3d::translation(move));
    return end;
}

// Keeps the plates of the ends that need formwork: start first, then end.
void KeepNeeded(CComProp* prop, AcDbEntity* start, AcDbEntity* end, Plates& kept)
{
    // Takes over both plates. Each one either goes into the list or is deleted here, so the caller
    // must not touch the pointers afterwards. A null plate whose end is needed goes in as a null
    // entry, which the callers have to drop or skip.
    if (sfbag::Integer(prop, "iNeedMoBanStart") == 1)
        kept.list.push_back(start);
    else
        delete start;
    if (sfbag::Integer(prop, "iNeedMoBanEnd") == 1)
        kept.list.push_back(end);
    else
        delete end;
}

bool NeedsAny(CComProp* prop)
{
    return sfbag::Integer(prop, "iNeedMoBanStart") != 0 || sfbag::Integer(prop, "iNeedMoBanEnd") != 0;
}

}  // namespace girderadditions

// Extrudes the section outline into a start plate, derives the end plate from it, unites the
// plates that are kept, cuts the union at the haunches and clips it to the floor before measuring.
// Returns 1 without a solid when no end needs formwork or nothing is left, and 0 when an input is
// missing, the extrusion fails or a haunch cut fails.
int CCalAlgMethodGirder::DoCal_Add_EndMoBan(CCalEntity* entity, CCalItem* item, int)
{
    using namespace girderadditions;
    double elevation = 0.0;
    if (!GetFloorElevation(entity, elevation)) return 0;
    CComProp* prop = entity->GetPropW();
    if (!NeedsAny(prop)) return 1;
    const AcDbPolyline* path = viewbag::Polyline(prop, "ExtendSolidPath");
    const AcDbPolyline* section = viewbag::Polyline(prop, "ExtendSolidJMPath");
    // Two path vertices are needed for a start and an end, three section vertices for an outline
    // that encloses an area.
    if (!path || path->numVerts() < 2 || !section || section->numVerts() < 3) return 0;

    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfgirderdeduct::SectionOutline(section, points, bulges);
    // Indices of the lowest and highest outline points; their heights place the haunch lines
    // further down.
    unsigned low = 0, high = 0;
    for (unsigned i = 0; i < points.size(); ++i) {
        if (points[i].z < points[low].z) low = i;
        if (points[i].z > points[high].z) high = i;
    }
    const AcGeVector3d d = Unit(VectorOf(prop, "JMDir"));
    CEntityFactory* factory = CEntityFactory::Instance();
    // The plate is 0.03 thick and grows against JMDir, so it lies outside the start section
    // instead of inside the beam.
    AcDbEntity* start = factory->extrude(points, bulges, points[0], d, d * -0.03, 1.0, 0.0);
    if (!start) return 0;
    start->setColorIndex(1, true);
    AcGePoint3d first, last;
    path->getPointAt(0, first);
    path->getPointAt(path->numVerts() - 1, last);
    const AcGeVector3d k = last - first;
    // The extra 0.03 puts the end plate outside too. On a straight beam 6000 long with JMDir along
    // it, the start plate fills -0.03 to 0, and a move of 6000.03 brings the copy to 6000 to
    // 6000.03.
    AcDbEntity* end = EndPlate(start, prop, first, k + Unit(k) * 0.03);
    if (end) end->setColorIndex(1, true);
    Plates kept;
    KeepNeeded(prop, start, end, kept);
    // Drops the null entry left by a failed copy before the plates are united.
    std::erase(kept.list, nullptr);

    sfguards::HeldBody united;
    if (!CCalAlg_Common::UnitEntity(kept.list, united.body)) return 1;
    // Cleared without deleting: the plates have gone into the united body, and the list must not
    // free them again. If the union fails, this is not reached and the list still frees them.
    kept.list.clear();

    if (sfbag::Integer(prop, "XTFS") > 0) {
        AcGePoint3d s = sfbag::Point(prop, "startpoint"), e = sfbag::Point(prop, "endpoint");
        AcGePoint3d left = sfbag::Point(prop, "LeftXTpoint"), right = sfbag::Point(prop, "RightXTpoint");
        const int mode = sfbag::Integer(prop, "XTFS");
        int ok = 0;
        // A foundation beam is measured up from the start and end points, with the far haunch
        // points at the section's top.
        if (IsFoundationBeam(entity->GetComType())) {
            s.z += sfbag::Number(prop, "LeftXTheight");
            e.z += sfbag::Number(prop, "RightXTheight");
            left.z = right.z = points[high].z;
            ok = SliceEndsReverse(united.body, s, e, left, right, mode);
        } else {
            // Other beams are measured down from the section's top. With the top at 3000, the
            // bottom at 2400 and LeftXTheight 200, the line runs from 2800 at the start down to
            // 2400 at the left haunch point.
            s.z = points[high].z - sfbag::Number(prop, "LeftXTheight");
            e.z = points[high].z - sfbag::Number(prop, "RightXTheight");
            left.z = right.z = points[low].z;
            ok = SliceEnds(united.body, s, e, left, right, mode);
        }
        if (!ok) return 0;
    }
    // ClipToFloor works on a list and may empty an entry, so the body travels through a list of
    // one and is read back from it; null means the floor left nothing.
    std::vector<AcDbEntity*> clipped{united.Release()};
    ClipToFloor(entity, clipped);
    united.body = clipped.front();
    if (!united.body) return 1;
    united.body->setColorIndex(1, true);
    double volume = 0.0, area = 0.0;
    factory->getMassProp(united.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    item->AddCalSolid(united.Release());
    return 1;
}

namespace girderadditions {

// Keeps the plates of the ends that need formwork, clips them to the floor,
// sets the rule's volume and area from them and hands them to the item.
void HandOver(CCalAlgMethodGirder& rule, CCalEntity* entity, CCalItem* item, CComProp* prop, AcDbEntity* start,
              AcDbEntity* end)
{
    Plates kept;
    KeepNeeded(prop, start, end, kept);
    rule.ClipToFloor(entity, kept.list);
    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& plate : kept.list) {
        if (!plate) continue;
        double v = 0.0, a = 0.0;
        CEntityFactory::Instance()->getMassProp(plate, v, a);
        volume += v;
        area += a;
        item->AddCalSolid(plate);
        // The item has the plate now; clearing the entry keeps the list from deleting it when it
        // goes out of scope.
        plate = nullptr;
    }
    rule.SetVolume(volume);
    rule.SetArea(area);
}

}  // namespace girderadditions

int CCalAlgMethodGirder::DoCal_Add_EndDCMoBan(CCalEntity* entity, CCalItem* item, int)
{
    using namespace girderadditions;
    CComProp* prop = entity->GetPropW();
    if (!NeedsAny(prop)) return 1;
    AcGePoint3dArray corners;
    if (!GetDCStartSection(entity, item, corners)) return 0;
    const AcGeVector3d d = Unit(VectorOf(prop, "JMDir"));
    // Grows along JMDir, the opposite way to the beam's own end plate, hence the move below is
    // shortened by 0.03. Over a length of 6000 the start plate fills 0 to 0.03 and the end plate
    // 5999.97 to 6000. The zero bulges make all edges straight.
    AcDbEntity* start = CEntityFactory::Instance()->extrude(corners, AcGeDoubleArray(corners.size(), 0.0), corners[0],
                                                            d, d * 0.03, 1.0, 0.0);
    if (!start) return 0;
    start->setColorIndex(1, true);
    const AcGePoint3d s = sfbag::Point(prop, "ExtendDCStartpoint");
    const AcGeVector3d k = sfbag::Point(prop, "ExtendDCEndpoint") - s;
    AcDbEntity* end = EndPlate(start, prop, s, k - Unit(k) * 0.03);
    if (end) end->setColorIndex(1, true);
    HandOver(*this, entity, item, prop, start, end);
    return 1;
}

// Lays out the wall's footprint in plan at the height of the start point and extrudes it upwards
// by the mould height; the end wall is a turned and moved copy.
int CCalAlgMethodGirder::DoCal_Add_EndZTM(CCalEntity* entity, CCalItem* item, int)
{
    using namespace girderadditions;
    double elevation = 0.0;
    if (!GetFloorElevation(entity, elevation)) return 0;
    CComProp* prop = entity->GetPropW();
    if (!NeedsAny(prop)) return 1;
    const double h = sfearth::MouldHeight(item, sfbag::Number(prop, "JMHeight"));
    // An item measured in m2 gets a thin 0.03 plate; otherwise the thickness comes from the item,
    // under either of two spellings of the key.
    const double t =
        item->GetUnit() == "m2" ? 0.03 : sfearth::EitherNumber(item, "砖胎膜厚度(mm)", "砖胎模厚度(mm)");
    const AcGePoint3d s = sfbag::Point(prop, "startpoint");
    const AcGePoint3d l = sfbag::PlanPoint(prop, "JMLeftPoint", s.z);
    const AcGePoint3d r = sfbag::PlanPoint(prop, "JMRightPoint", s.z);
    AcGePoint3d a, b;
    CCreate3DEntity::ExcursionPoint(l, r, t, a);
    CCreate3DEntity::ExcursionPoint(r, l, t, b);
    const AcGeVector3d d = Unit(VectorOf(prop, "JMDir"));
    const AcGePoint3d a2 = a - d * t, b2 = b - d * t;
    AcGeVector3d n = Unit((b2 - a2).crossProduct(b - a2));
    // The cross product points up or down depending on which side is left, so it is turned
    // upwards. With a2 to b2 as (0, 1000, 0) and a2 to b as (240, 1000, 0), its z is -240000 and
    // the normal is flipped.
    if (n.z < 0) n.negate();
    const AcGePoint3dArray outline{a2, b2, b, a};
    AcDbEntity* start =
        CEntityFactory::Instance()->extrude(outline, AcGeDoubleArray(4, 0.0), a2, n, n * h, 1.0, 0.0);
    if (!start) return 0;
    // The start wall reaches back from the start by its thickness, so the copy goes one thickness
    // past the end point. At thickness 240 it fills 0 to 240 beyond the end along JMDirEnd.
    const AcGeVector3d move = (sfbag::Point(prop, "endpoint") - s) + Unit(VectorOf(prop, "JMDirEnd")) * t;
    AcDbEntity* end = EndPlate(start, prop, s, move);
    start->setColorIndex(1, true);  // the start wall only
    HandOver(*this, entity, item, prop, start, end);
    return 1;
}
