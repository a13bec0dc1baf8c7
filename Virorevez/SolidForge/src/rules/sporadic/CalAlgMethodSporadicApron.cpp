// Aprons: a section swept along the path, a solid for the volume items and a
// face body for the area items, handed to the item.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "SolidForge/CalPubFun.h"
#include "CadGlue/QnFun.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/ApronData.h"
#include "SolidForge/CalAlgMethodSporadicCom.h"
#include "SolidForge/CalAlg_Common.h"

#include "SporadicSteps.h"

namespace sfsporadicapron {

using namespace sfsporadic;
using XZ = std::vector<std::pair<double, double>>;

// The section points (x across, z up) placed in the section frame at the
// base point: x along VECTOR x Z, y along VECTOR.
AcGePoint3dArray Place(const XZ& local, const AcGePoint3d& base, const AcGeVector3d& vector)
{
    AcGePoint3dArray points;
    const AcGeVector3d z(0, 0, 1);
    AcGeVector3d x = vector.crossProduct(z);
    if (x.isZeroLength() || !std::isfinite(x.length())) return points;
    x = x.normal();
    for (const auto& [px, pz] : local) points.push_back(base + x * px + z * pz);
    return points;
}

double PathLength(const AcDbPolyline* path)
{
    double length = 0.0;
    QnFun::geo::GetLenth(path, length);
    return length;
}

}  // namespace sfsporadicapron

// The last digit of the item id picks the builder: 4 takes the underlay, 0 and 1 take the solid
// when the unit is "m3", and everything else, 0 and 1 in other units included, takes a face. The
// builders set volume, area and formula on this object themselves; this method only prepares the
// path, mirrors and colours the body and hands it over.
int CCalAlgMethodSporadicCom::DoCal_Apron(CCalEntity* entity, CCalItem* item, int)
{
    using namespace sfsporadicapron;
    CComProp* prop = entity->GetPropW();
    const int itemId = item->GetCalItemID();
    const int comId = entity->GetComID();
    const AcGePoint3d base = sfbag::Point(prop, "PTBASE");
    const AcGeVector3d vector = Vector(prop, "VECTOR");
    const int mirror = IntegerOr(prop, "IsMIRROR", 1);
    AcDbPolyline* poly = Polyline(prop, "POLY");
    if (!poly) return 0;

    WorkingPath mirrored(poly, base, vector, mirror);
    const AcDbPolyline* path = mirrored.get();

    const int d = itemId % 10;
    Held body;
    if ((d == 0 || d == 1) && item->GetUnit() == "m3")
        body.body = CreateApronBody(comId, base, path, vector);
    else if (d == 4)
        body.body = CreateApronUnderlay(comId, base, path, vector);
    else
        body.body = CreateApronFace(itemId, comId, base, path, vector);
    // path points into what mirrored holds, so it must not be used from here on. The body is
    // already built by then.
    mirrored.reset();
    if (!body.body) return 0;
    // Mirroring comes last, on the finished body, so the builders work in the unmirrored section
    // frame. A flag other than 1 is passed on as 0.
    CCalAlg_Common::MirrorEntity(base, vector, mirror == 1 ? 1 : 0, &body.body);
    body.body->setColorIndex(1, true);
    item->AddCalSolid(body.Release());
    return 1;
}

// Returns nullptr before any quantity is set when Place gave no points, the path is absent or the
// sweep fails. The volume is the section area times the path length, not a measure of the solid:
// 150000 square mm over 10000 mm gives 1.5e9, shown in metres as 0.15 and 10.
AcDbEntity* CCalAlgMethodSporadicCom::SweepApronSection(const AcGePoint3dArray& points, const AcGePoint3d&,
                                                        const AcDbPolyline* path, const AcGeVector3d& vector)
{
    using namespace sfsporadicapron;
    if (points.empty() || !path) return nullptr;
    const AcGeDoubleArray bulges(points.size(), 0.0);
    AcDbEntity* solid = Factory()->extrudeAlongPath(points, bulges, vector.normal(), path);
    if (!solid) return nullptr;
    double area = 0.0, unused = 0.0;
    CCalAlg_Common::GetPolylineLength(points, bulges, area, unused, vector.normal(), 1);
    const double length = PathLength(path);
    SetVolume(std::fabs(area) * length);
    SetCalFormula(CalPubFun::FactorText(std::fabs(area) / 1.0e6, Num(length / 1000.0)) + "*" + Num(length / 1000.0));
    return solid;
}

// With B 1000, b 200, b1 100, H 300 and h1 100 the haunch starts at x = 700, and the section is a
// 1000 x 100 slab with a 200 x 200 toe and a 100 x 200 triangle, 150000 in all. For 80402 it
// starts at 800, so the toe's inner side is vertical and the triangle drops out.
AcDbEntity* CCalAlgMethodSporadicCom::CreateApronBody(int comId, const AcGePoint3d& base, const AcDbPolyline* path,
                                                      const AcGeVector3d& vector)
{
    using namespace sfsporadicapron;
    CApronData a;
    if (!a.GetApronData(comId)) return nullptr;
    const double haunch = a.VectorID == 80402 ? a.B - a.b : a.B - a.b - a.b1;
    const XZ section = {{0, 0}, {a.B, 0}, {a.B, -a.H}, {a.B - a.b, -a.H}, {haunch, -a.h1}, {0, -a.h1}};
    return SweepApronSection(Place(section, base, vector), base, path, vector);
}

// For 80401 the band follows the underside of the body section point by point and is h2 deep,
// measured vertically, so its area is B * h2. Other kinds fill the rectangle beside the toe: B
// 1000, b 200, H 300 and h1 100 give 800 x 200. A change to the body section must be repeated
// here, or the two no longer meet.
AcDbEntity* CCalAlgMethodSporadicCom::CreateApronUnderlay(int comId, const AcGePoint3d& base,
                                                          const AcDbPolyline* path, const AcGeVector3d& vector)
{
    using namespace sfsporadicapron;
    CApronData a;
    if (!a.GetApronData(comId)) return nullptr;
    const double inner = a.B - a.b - a.b1;
    const XZ section = a.VectorID == 80401
                           ? XZ{{0, -a.h1},
                                {inner, -a.h1},
                                {a.B - a.b, -a.H},
                                {a.B, -a.H},
                                {a.B, -a.H - a.h2},
                                {a.B - a.b, -a.H - a.h2},
                                {inner, -a.h1 - a.h2},
                                {0, -a.h1 - a.h2}}
                           : XZ{{0, -a.h1}, {a.B - a.b, -a.h1}, {a.B - a.b, -a.H}, {0, -a.H}};
    return SweepApronSection(Place(section, base, vector), base, path, vector);
}

AcDbEntity* CCalAlgMethodSporadicCom::CreateApronFace(int itemId, int comId, const AcGePoint3d& base,
                                                      const AcDbPolyline* path, const AcGeVector3d& vector)
{
    using namespace sfsporadicapron;
    CApronData a;
    if (!a.GetApronData(comId)) return nullptr;
    const double length = PathLength(path);
    const int d = itemId % 10;
    XZ profile;
    // The area and formula set here stand only until the face is measured; both are then set again
    // from the result.
    if (d == 0 || d == 1 || d == 3) {
        profile = {{0, 0}, {a.B, 0}};
        SetArea(2 * a.B * length);
        SetCalFormula(Num(a.B / 1000.0) + "*" + Num(length / 1000.0));
    } else if (d == 2) {
        profile = {{a.B, 0}, {a.B, -a.H}};
    } else if (d == 5 && a.VectorID == 80401) {
        profile = {{a.B, -a.H}, {a.B, -a.H - a.h2}};
    } else if (d == 5) {
        profile = {{a.B - a.b, -a.h1}, {a.B - a.b, -a.H}};
    } else if (d == 6) {
        // pd is a percentage of fall across the width: B 1000 with pd 4 ends the profile 40 lower.
        profile = {{0, 0}, {a.B, -a.B * a.pd / 100}};
    } else {
        return nullptr;
    }
    const AcGePoint3dArray points = Place(profile, base, vector);
    if (points.empty() || !path) return nullptr;
    // An open profile of two points has one segment and so one bulge, while the closed sections
    // take one bulge per point.
    AcDbEntity* face =
        Factory()->CreateFaceBody_extrudeAlongPath(points, AcGeDoubleArray{0.0}, vector.normal(), path);
    if (!face) return nullptr;
    double volume = 0.0, f = 0.0;
    Measure(face, volume, f);
    SetVolume(volume);
    SetArea(f);
    // Two factors in metres: a side of the face and the length it runs.
    double first = 0.0, second = 0.0;
    // The measured area f counts both sides of the face, hence the halving. The running length is
    // derived from f, not from the path: B 1000 and f 2e7 give 10000, written as 1 and 10. A zero
    // side gives a zero factor instead of a division by zero.
    if (d == 0 || d == 1 || d == 3) {
        first = a.B;
        second = a.B != 0 ? f / a.B / 2 : 0.0;
    } else if (d == 2) {
        first = a.H != 0 ? f / 2 / a.H : 0.0;
        second = a.H;
    } else if (d == 5 && a.VectorID == 80401) {
        first = a.h2 != 0 ? f / 2 / a.h2 : 0.0;
        second = a.h2;
    } else if (d == 5) {
        first = a.H != a.h1 ? f / 2 / (a.H - a.h1) : 0.0;
        second = a.H - a.h1;
    } else {
        const double slope = std::hypot(a.B, a.B * a.pd / 100);
        first = slope;
        second = slope != 0 ? f / 2 / slope : 0.0;
    }
    SetCalFormula(Num(first / 1000.0) + "*" + Num(second / 1000.0));
    return face;
}
