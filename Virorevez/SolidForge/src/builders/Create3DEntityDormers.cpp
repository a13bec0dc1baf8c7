// Dormer windows: a window structure standing on a sloped roof, built in a
// frame whose y axis runs up the roof, placed and cut by the roof plane.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/WindowData.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

namespace dormers_cpp {

constexpr int kRoofColour = 3;
constexpr int kWallColour = 2;
constexpr int kFaceColour = 5;

// A closed outline of points (x, z) in a plane y = constant of the frame,
// one bulge per point (positive turns counter-clockwise about +y).
struct Profile {
    std::vector<double> x, z, bulge;

    void Add(double px, double pz, double b = 0)
    {
        x.push_back(px);
        z.push_back(pz);
        bulge.push_back(b);
    }
    bool Finite() const
    {
        for (const std::vector<double>* values : {&x, &z, &bulge})
            for (double v : *values)
                if (!std::isfinite(v)) return false;
        return !x.empty();
    }
};

// The profile in the plane y = c extruded towards +y by e; null when e is
// not positive or a value is not finite.
AcDbEntity* Extrude(const Profile& profile, double c, double e)
{
    if (!profile.Finite() || !std::isfinite(c) || !std::isfinite(e) || !(e > 0)) return nullptr;
    AcGePoint3dArray points;
    for (size_t i = 0; i < profile.x.size(); ++i) points.emplace_back(profile.x[i], c, profile.z[i]);
    return CEntityFactory::Instance()->extrude(points, profile.bulge, points.front(), AcGeVector3d::kYAxis,
                                               AcGeVector3d(0, e, 0), 1.0, 0.0);
}

bool KnownShape(int id) { return id >= 60601 && id <= 60608; }

// The roof normal must lean (a horizontal part) and point up; then k, the
// roof's run per unit of height, is finite and positive.
bool RoofFactor(const AcGeVector3d& v, double& k)
{
    const double run = std::hypot(v.x, v.y);
    if (!std::isfinite(run) || !std::isfinite(v.z) || !(v.z > 0)) return false;
    if (AcGeVector3d(v.x, v.y, 0).isZeroLength()) return false;
    k = v.z / run;
    return std::isfinite(k) && k > 0;
}

// The roof profile in the plane y = -tck and the roof's top height; false
// when the record gives no finite profile for its shape.
bool RoofProfile(const CWindowData& d, Profile& roof, double& ztop)
{
    const double a = d.a, half = a / 2, pg = d.pg, dbh = d.dbh, R = d.R;
    const double zH = d.cxqg + d.H, w = half + d.cqh + d.tcc;
    // The vertical thickness of a slab of thickness dbh on the gable's slope.
    const double p = std::sqrt(half * half + pg * pg) * dbh * 2 / a;
    switch (d.VectorID) {
    case 60601:
        roof.Add(-w, zH);
        roof.Add(w, zH);
        roof.Add(w, zH + dbh);
        roof.Add(-w, zH + dbh);
        ztop = zH + dbh;
        break;
    case 60602:
    case 60603: {
        const double m = w * pg * 2 / a;
        roof.Add(-w, zH + pg - m);
        roof.Add(0, zH + pg);
        roof.Add(w, zH + pg - m);
        roof.Add(w, zH + pg - m + p);
        roof.Add(0, zH + pg + p);
        roof.Add(-w, zH + pg - m + p);
        ztop = zH + pg + p;
        break;
    }
    case 60604:
    case 60605: {
        const double u = half * (pg - dbh + p) / pg;
        roof.Add(-w, zH);
        roof.Add(-half, zH);
        roof.Add(0, zH + pg);
        roof.Add(half, zH);
        roof.Add(w, zH);
        roof.Add(w, zH + dbh);
        roof.Add(u, zH + dbh);
        roof.Add(0, zH + pg + p);
        roof.Add(-u, zH + dbh);
        roof.Add(-w, zH + dbh);
        ztop = zH + pg + p;
        break;
    }
    case 60606: {
        const double pt = std::sqrt(half * half + d.H * d.H) * dbh * 2 / a;
        const double ut = half * (d.H + pt) / d.H;
        roof.Add(-ut, 0);
        roof.Add(-half, 0);
        roof.Add(0, d.H);
        roof.Add(half, 0);
        roof.Add(ut, 0);
        roof.Add(0, d.H + pt);
        ztop = d.H + pt;
        break;
    }
    case 60607: {
        // The arch's circle passes through the opening's top corners.
        const double zc = zH - std::sqrt(R * R - a * a / 4);
        const double s = R * R - w * w > 0 ? std::sqrt(R * R - w * w) : 0;
        const double x0 = std::max(-w, -R), x1 = std::min(w, R);
        const double beta = qncommon::CompareDbl(0, s) == 0 ? 1.0 : (1 - s / R) / w * R;
        const AcGeVector3d out0 = AcGeVector3d(x0, 0, s).normal(), out1 = AcGeVector3d(x1, 0, s).normal();
        roof.Add(x0, zc + s, beta);
        roof.Add(x1, zc + s);
        roof.Add(x1 + dbh * out1.x, zc + s + dbh * out1.z, -beta);
        roof.Add(x0 + dbh * out0.x, zc + s + dbh * out0.z);
        ztop = zc + R + dbh;
        break;
    }
    case 60608: {
        const double zc = zH - std::sqrt(R * R - a * a / 4);
        const double outer = R + dbh, rise = zH + dbh - zc;
        const double w2 = std::sqrt(outer * outer - rise * rise);
        const double arch = (1 - (zH - zc) / R) / half * R;
        // The outer arc runs from +x to -x over the crown: clockwise about +y.
        const double crown = -(outer - rise) / w2;
        roof.Add(-w, zH);
        roof.Add(-half, zH, arch);
        roof.Add(half, zH);
        roof.Add(w, zH);
        roof.Add(w, zH + dbh);
        roof.Add(w2, zH + dbh, crown);
        roof.Add(-w2, zH + dbh);
        roof.Add(-w, zH + dbh);
        ztop = zc + R + dbh;
        break;
    }
    default:
        return false;
    }
    return roof.Finite() && std::isfinite(ztop);
}

// Everything the dormer needs before it builds: a known shape, a roof normal
// that leans and points up, and a finite roof.
bool Prepare(const AcGeVector3d& v, const CWindowData& d, double& k, Profile& roof, double& ztop)
{
    return KnownShape(d.VectorID) && RoofFactor(v, k) && RoofProfile(d, roof, ztop);
}

// Moves the solid from the frame into place, keeps its part above the roof
// plane, colours it and appends it; a solid the cut leaves empty is gone.
void Place(AcDbEntity* solid, const AcGeMatrix3d& frame, const AcGePoint3d& base, const AcGeVector3d& normal,
           int colour, std::vector<AcDbEntity*>& out)
{
    if (!solid) return;
    solid->transformBy(frame);
    AcDbEntity* rest = nullptr;
    CEntityFactory::Instance()->getSlice(base, normal, solid, 0, rest);
    if (!solid) return;
    solid->setColorIndex(static_cast<std::int16_t>(colour));
    out.push_back(solid);
}

}  // namespace dormers_cpp

std::vector<AcDbEntity*> CCreate3DEntity::CreateLHC_Top(AcGePoint3d basePoint, AcGeVector3d direction,
                                                        CWindowData data)
{
    (void)basePoint;
    using namespace dormers_cpp;
    double k = 0, ztop = 0;
    Profile roof;
    if (!Prepare(direction, data, k, roof, ztop)) return {};
    const double half = data.a / 2, zH = data.cxqg + data.H, length = ztop * k + data.tck;

    std::vector<AcDbEntity*> parts;
    if (CCalAlg_Common::CompareWithPrecision(data.dbh, 0, 6) == 1)
        if (AcDbEntity* slab = Extrude(roof, -data.tck, length)) parts.push_back(slab);
    if (data.VectorID != 60606 && data.cqh > 0 && zH > 0) {
        Profile side;
        side.Add(-half - data.cqh, 0);
        side.Add(-half, 0);
        side.Add(-half, zH);
        side.Add(-half - data.cqh, zH);
        AcDbEntity* left = Extrude(side, 0, length);
        if (left) {
            CEntityFactory* factory = CEntityFactory::Instance();
            AcDbEntity* right = factory->clone(left);
            if (right) {
                right->transformBy(AcGeMatrix3d::translation(AcGeVector3d(data.a + data.cqh, 0, 0)));
                // Whatever the union reports, the left wall is kept as it is.
                factory->booleanOper(CEntityFactory::kUnion, left, right, 0, 0.01);
                delete right;  // consumed by the service: null
            }
        }
        if (left) parts.push_back(left);
    }
    return parts;
}

std::vector<AcDbEntity*> CCreate3DEntity::CreateLHC(AcGePoint3d basePoint, AcGeVector3d direction,
                                                    CWindowData data)
{
    using namespace dormers_cpp;
    double k = 0, ztop = 0;
    Profile roof;
    if (!Prepare(direction, data, k, roof, ztop)) return {};

    const AcGeVector3d across = direction.crossProduct(AcGeVector3d::kZAxis);
    const AcGeVector3d xAxis = -across.normal();
    AcGeVector3d yAxis = across.crossProduct(direction);
    yAxis.z = 0;
    yAxis = yAxis.normal();
    AcGeMatrix3d frame;
    frame.setCoordSystem(basePoint, xAxis, yAxis, AcGeVector3d::kZAxis);

    std::vector<AcDbEntity*> out;
    bool first = true;
    for (AcDbEntity* part : CreateLHC_Top(basePoint, direction, data)) {
        Place(part, frame, basePoint, direction, first ? kRoofColour : kWallColour, out);
        first = false;
    }

    const int shape = data.VectorID;
    const double a = data.a, half = a / 2, zH = data.cxqg + data.H, ch = data.ch;
    CEntityFactory* factory = CEntityFactory::Instance();
    if (shape != 60606 && a > 0 && ch > 0 && data.cxqg > 0)
        Place(factory->createBox(AcGePoint3d(-half, 0, 0), a, ch, data.cxqg), frame, basePoint, direction,
              kWallColour, out);

    // The window face sits a quarter of the wall depth in, a quarter deep;
    // a wall of no depth gets a face as if it were 100 deep.
    const double depth = CCalAlg_Common::CompareWithPrecision(ch, 0, 6) == 0 ? 100.0 : ch;
    Profile face;
    if (shape == 60606) {
        face.Add(-half, 0);
        face.Add(half, 0);
        face.Add(0, data.H);
    } else {
        face.Add(-half, data.cxqg);
        face.Add(half, data.cxqg);
        face.Add(half, zH);
        if (shape == 60603 || shape == 60605) face.Add(0, zH + data.pg);
        face.Add(-half, zH);
    }
    Place(Extrude(face, depth / 4, depth / 4), frame, basePoint, direction, kFaceColour, out);

    Profile infill;
    if (shape == 60602 || shape == 60604) {
        infill.Add(-half, zH);
        infill.Add(half, zH);
        infill.Add(0, zH + data.pg);
    } else if (shape == 60607 || shape == 60608) {
        // The straight top edge of the opening and, back over it, the arch.
        const double R = data.R;
        infill.Add(-half, zH);
        infill.Add(half, zH, -(1 - std::sqrt(R * R - a * a / 4) / R) / a * 2 * R);
    }
    if (!infill.x.empty()) Place(Extrude(infill, 0, ch), frame, basePoint, direction, kWallColour, out);
    return out;
}
