// Solid steps (816) and solid ramps (817): a cross section swept along the
// path; the item's last digit picks the body, the cushion, a face or a
// length worked out directly.
#include <cmath>
#include <memory>
#include <vector>

#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePlane.h"
#include "SolidForge/CalAlgMethodSporadicCom.h"
#include "SolidForge/STPDData.h"
#include "SolidForge/STTJData.h"

#include "SporadicSteps.h"

namespace sfsporadicsolid {

using namespace sfsporadic;

// Where a profile drawn as (y, z) in the local plane stands: at the point,
// turned about Z by the angle of the direction from +X.
struct Placement {
    AcGePoint3d at;
    AcGeMatrix3d turn;
    Placement(const AcGePoint3d& point, const AcGeVector3d& dir)
        : at(point),
          turn(AcGeMatrix3d::rotation(dir.isZeroLength() ? 0.0 : AcGeVector3d(1, 0, 0).angleTo(dir, AcGeVector3d(0, 0, 1)),
                                      AcGeVector3d(0, 0, 1), point))
    {
    }
    AcGePoint3dArray operator()(const AcGePoint3dArray& yz) const
    {
        AcGePoint3dArray out;
        for (const AcGePoint3d& p : yz) {
            AcGePoint3d q(at.x, at.y + p.y, at.z + p.z);
            q.transformBy(turn);
            out.push_back(q);
        }
        return out;
    }
};

AcGePoint3dArray YZ(std::initializer_list<std::pair<double, double>> points)
{
    AcGePoint3dArray out;
    for (const auto& [y, z] : points) out.push_back(AcGePoint3d(0, y, z));
    return out;
}

AcGeDoubleArray Zeros(std::size_t n) { return AcGeDoubleArray(n, 0.0); }

// The sloping underside of a solid step: the line DB below the one through
// the first riser's foot and the inner corners of the treads, parallel to
// it. It meets the ground at `foot` and the landing's bottom (DB under the
// top) at `landingEnd`; `landing` when that lies before the back face,
// else the underside runs up to the back face.
struct StepUnderside {
    double foot;
    double landingEnd;
    bool landing;
};

StepUnderside Underside(const CSTTJData& d)
{
    const double e = std::sqrt(d.H1 * d.H1 + d.B1 * d.B1);
    StepUnderside u;
    u.foot = d.DB * e / d.H1 - d.W1;
    u.landingEnd = u.foot + (d.H - d.DB) * d.B1 / d.H1;
    u.landing = qncommon::CompareDbl(d.W2, u.landingEnd) == 1;
    return u;
}

// What the common steps read: the path, its start direction and the base
// elevation; false (nothing written) without them.
struct Path {
    const AcDbPolyline* poly = nullptr;
    AcGeVector3d vect;
    double z0 = 0.0;
    bool open = true;
    AcGePoint3d start, end;
    AcGeVector3d endTangent;
};

bool ReadPath(CComProp* prop, Path& p)
{
    if (!sfbag::Value(prop, "VECT")) return false;
    p.vect = Vector(prop, "VECT");
    p.poly = Polyline(prop, "POLY");
    if (!p.poly || p.poly->numVerts() < 2) return false;
    const AcGeDoubleArray levels = Doubles(prop, "DiBGARR");
    if (levels.size() != 1) return false;
    p.z0 = levels[0];
    p.open = !p.poly->isClosed();
    p.poly->getStartPoint(p.start);
    p.poly->getEndPoint(p.end);
    p.poly->getFirstDeriv(p.end, p.endTangent);
    p.start.z = p.end.z = p.z0;
    return true;
}

double OutlineArea(CComProp* prop, const char* key)
{
    double area = 0.0;
    if (const AcDbPolyline* outline = Polyline(prop, key)) outline->getArea(area);
    return area;
}

AcDbEntity* Sweep(const AcGePoint3dArray& placed, const Path& p)
{
    return placed.size() < 3 ? nullptr : Factory()->extrudeAlongPath(placed, Zeros(placed.size()), p.vect, p.poly);
}

AcDbEntity* SweepFace(const AcGePoint3dArray& placed, const Path& p)
{
    return placed.size() < 2 ? nullptr
                             : Factory()->CreateFaceBody_extrudeAlongPath(placed, Zeros(placed.size() - 1), p.vect,
                                                                         p.poly);
}

// An open path that comes back to the plane across its start, ending
// along "VECT", would have the top face's two ends meet in one plane: the
// face follows a copy whose start is pulled back by 0.01 along "VECT".
// Null when the path is not of that kind.
std::unique_ptr<AcDbPolyline> StartExtended(const Path& p)
{
    if (!p.open || p.vect.isZeroLength()) return nullptr;
    AcGePoint3d start, end;
    p.poly->getStartPoint(start);
    p.poly->getEndPoint(end);
    if (AcGePlane(start, p.vect).distanceTo(end) >= 2.0) return nullptr;
    if (qncommon::IsParallel(p.endTangent, p.vect, 0.0872664626) != 1) return nullptr;
    std::unique_ptr<AcDbPolyline> copy(AcDbPolyline::cast(p.poly->clone()));
    if (!copy || copy->extend(true, start - p.vect.normal() * 0.01) != Acad::eOk) return nullptr;
    return copy;
}

// The start and end caps of the whole profile on an open path.
void Caps(const AcGePoint3dArray& profile, const Path& p, AcDbEntity*& body)
{
    if (!p.open) return;
    const AcGePoint3dArray first = Placement(p.start, p.vect)(profile);
    const AcGePoint3dArray last = Placement(p.end, p.endTangent)(profile);
    Unite(body, Factory()->CreateFaceBody(first, Zeros(first.size()), p.vect), true);
    Unite(body, Factory()->CreateFaceBody(last, Zeros(last.size()), p.endTangent), true);
}

// The faces of the face items: on an open path the caps of the whole
// profile and, for each index i of `edges`, the face swept by the placed
// profile's edge from point i to point i + 1.
void CapsAndEdges(const AcGePoint3dArray& profile, const AcGePoint3dArray& placed, const std::vector<std::size_t>& edges,
                  const Path& p, AcDbEntity*& body)
{
    Caps(profile, p, body);
    for (std::size_t i : edges) Unite(body, SweepFace({placed[i], placed[i + 1]}, p), true);
}

// The body's volume and area become the rule's.
void WriteMass(CCalAlgRule& rule, const AcDbEntity* body)
{
    double volume = 0.0, area = 0.0;
    Measure(body, volume, area);
    rule.SetVolume(volume);
    rule.SetArea(area);
}

// The swept body of the volume items: its volume, and the area between the
// outlines "POLYBOUND" and "POLYMIN".
AcDbEntity* VolumeBody(CCalAlgRule& rule, const AcGePoint3dArray& placed, const Path& p, CComProp* prop)
{
    AcDbEntity* body = Sweep(placed, p);
    WriteMass(rule, body);
    rule.SetArea(2 * (OutlineArea(prop, "POLYBOUND") - OutlineArea(prop, "POLYMIN")));
    return body;
}

// Hands the body to the item, or copies of the view's solids without one.
void HandOver(CCalEntity* entity, CCalItem* item, Held& body)
{
    if (body.body) {
        item->AddCalSolid(body.Release());
        return;
    }
    CModelView* view = entity->GetModelView();
    if (!view) return;
    for (AcDbEntity* solid : view->GetSolidEntity())
        if (AcDbEntity* copy = solid ? Factory()->clone(solid) : nullptr) item->AddCalSolid(copy);
}

}  // namespace sfsporadicsolid

bool CCalAlgMethodSporadicCom::SolidStepProfileIsSound(const CSTTJData& d)
{
    using namespace sfsporadicsolid;
    if (d.N < 1 || qncommon::CompareDbl(d.H1, 0) != 1 || qncommon::CompareDbl(d.B1, 0) != 1) return false;
    // The underside lies under the steps and meets the ground before the
    // back face.
    return qncommon::CompareDbl(d.DB, 0) == 1 && qncommon::CompareDbl(d.H, d.DB) == 1 &&
           qncommon::CompareDbl(d.W2, Underside(d).foot) == 1;
}

void CCalAlgMethodSporadicCom::GetSolidStepProfile(const CSTTJData& d, AcGePoint3dArray& points)
{
    using namespace sfsporadicsolid;
    // A profile of no step, of a rise or going of 0, or whose underside
    // would cross the steps or the back face, is not drawn.
    if (!SolidStepProfileIsSound(d)) return;
    points.push_back(AcGePoint3d(0, -d.W1, 0));
    for (int k = 0; k < d.N; ++k) {
        points.push_back(AcGePoint3d(0, k * d.B1 - d.W1, (k + 1) * d.H1));
        points.push_back(AcGePoint3d(0, (k + 1) * d.B1 - d.W1, (k + 1) * d.H1));
    }
    points.pop_back();
    points.push_back(AcGePoint3d(0, d.W2, d.H));
    const StepUnderside u = Underside(d);
    if (u.landing) {
        points.push_back(AcGePoint3d(0, d.W2, d.H - d.DB));
        points.push_back(AcGePoint3d(0, u.landingEnd, d.H - d.DB));
    } else {
        points.push_back(AcGePoint3d(0, d.W2, (d.W2 - u.foot) * d.H1 / d.B1));
    }
    points.push_back(AcGePoint3d(0, u.foot, 0));
}

int CCalAlgMethodSporadicCom::DoCal_SolidStep(CCalEntity* entity, CCalItem* item)
{
    using namespace sfsporadicsolid;
    CComProp* prop = entity->GetPropW();
    CSTTJData d;
    d.GetSTTJData(entity->GetComID());
    AcGePoint3dArray profile;
    GetSolidStepProfile(d, profile);
    Path p;
    if (!ReadPath(prop, p)) return 0;
    // A broken profile builds nothing and measures nothing.
    if (profile.empty()) return 0;
    const Placement start(p.start, p.vect);
    const AcGePoint3dArray P = start(profile);
    const std::size_t n = P.size();
    const double e = std::sqrt(d.H1 * d.H1 + d.B1 * d.B1);
    Held body;
    const auto massProps = [&] { WriteMass(*this, body.body); };
    switch (item->GetCalItemID() % 10) {
    case 0:
    case 1: body.body = VolumeBody(*this, P, p, prop); break;
    case 2: {
        std::vector<std::size_t> risers;
        for (int k = 0; k < d.N && 2 * k + 1 < static_cast<int>(n); ++k) risers.push_back(2 * k);
        CapsAndEdges(profile, P, risers, p, body.body);
        massProps();
        break;
    }
    case 3: {
        if (n < 3) break;
        const AcGeVector3d Z(0, 0, 1);
        const AcGeVector3d dir = (P[n - 1] - P[0]).normal();
        const double t1 = d.DC1, t2 = d.DC1 + d.DC2;
        const int position = ItemInteger(item, "垫层相对位置");
        const AcGePoint3d &a = P[n - 1], &b = P[n - 2], &c = P[n - 3];
        AcGePoint3dArray cushion;
        if (Underside(d).landing) {
            if (position == 0)
                cushion = {a, b, c, c - Z * t1, b - Z * t1 + dir * (t1 * (e - d.B1) / d.H1), a + dir * (t1 * e / d.H1)};
            else if (position == 1)
                cushion = {a + dir * (t1 * e / d.H1), b - Z * t1, c - Z * t1, c - Z * t2, b - Z * t2,
                           a + dir * (t2 * e / d.H1)};
            else
                cushion = {a + dir * (t2 * e / d.H1), b - Z * t2, c - Z * t2, c - Z * (d.H - d.DB)};
        } else {
            if (position == 0)
                cushion = {a, b, b - Z * (t1 * e / d.B1), a + dir * (t1 * e / d.H1)};
            else if (position == 1)
                cushion = {a + dir * (t1 * e / d.H1), b - Z * (t1 * e / d.B1), b - Z * (t2 * e / d.B1),
                           a + dir * (t2 * e / d.H1)};
            else
                cushion = {a + dir * (t2 * e / d.H1), b - Z * (t2 * e / d.B1), AcGePoint3d(b.x, b.y, p.z0)};
        }
        body.body = Sweep(cushion, p);
        massProps();
        break;
    }
    case 4: {
        if (n < 4) break;
        const AcGePoint3dArray top(P.begin(), P.end() - 3);
        const std::unique_ptr<AcDbPolyline> extended = StartExtended(p);
        Path along = p;
        if (extended) along.poly = extended.get();
        body.body = SweepFace(top, along);
        massProps();
        break;
    }
    case 5: {
        if (!p.open || n < 4) break;
        const auto side = [&](const AcGePoint3dArray& placed) {
            AcGePoint3dArray s(placed.begin(), placed.end() - 3);
            s.push_back(s.back() - AcGeVector3d(0, 0, d.H));
            return s;
        };
        const AcGePoint3dArray first = side(P);
        const AcGePoint3dArray last = side(Placement(p.end, p.endTangent)(profile));
        Unite(body.body, Factory()->CreateFaceBody(first, Zeros(first.size()), p.vect), true);
        Unite(body.body, Factory()->CreateFaceBody(last, Zeros(last.size()), p.endTangent), true);
        massProps();
        break;
    }
    case 6:
        if (!p.open) break;
        SetLength(2 * (e * (d.N - 1) + d.W2));
        SetArea(2 * GetLength() * d.LGH);
        break;
    case 7:
        if (const CPropVariant* strip = sfbag::Value(prop, "Length"))
            SetLength(strip->GetAsDouble() * ItemInteger(item, "防滑条设置道数"));
        break;
    default: break;
    }
    HandOver(entity, item, body);
    return 1;
}

int CCalAlgMethodSporadicCom::DoCal_SolidRamp(CCalEntity* entity, CCalItem* item)
{
    using namespace sfsporadicsolid;
    CComProp* prop = entity->GetPropW();
    CSTPDData r;
    r.GetSTPDData(entity->GetComID());
    Path p;
    if (!ReadPath(prop, p)) return 0;
    const double rise = r.W * r.N;
    const AcGePoint3dArray slab = YZ({{-r.W - r.W1 - r.W2, -r.h1},
                                      {-r.W - r.W1 - r.W2, 0},
                                      {-r.W - r.W1, 0},
                                      {-r.W1, rise},
                                      {0, rise},
                                      {0, rise - r.h1},
                                      {-r.W1, rise - r.h1},
                                      {-r.W1 - r.W, -r.h1}});
    const AcGePoint3dArray cushion = YZ({{-r.W - r.W1 - r.W3, -r.h1 - r.h2},
                                         {-r.W - r.W1 - r.W3, -r.h1},
                                         {-r.W - r.W1, -r.h1},
                                         {-r.W1, rise - r.h1},
                                         {0, rise - r.h1},
                                         {0, rise - r.h1 - r.h2},
                                         {-r.W1, rise - r.h1 - r.h2},
                                         {-r.W1 - r.W, -r.h1 - r.h2}});
    const Placement start(p.start, p.vect);
    const AcGePoint3dArray P = start(slab);
    const AcGePoint3dArray C = start(cushion);
    Held body;
    const auto massProps = [&] { WriteMass(*this, body.body); };
    switch (item->GetCalItemID() % 10) {
    case 0:
    case 1: body.body = VolumeBody(*this, P, p, prop); break;
    case 2:
        CapsAndEdges(slab, P, {0, 4}, p, body.body);
        massProps();
        break;
    case 3:
        body.body = Sweep(C, p);
        massProps();
        break;
    case 4:
        CapsAndEdges(cushion, C, {0, 4}, p, body.body);
        massProps();
        break;
    case 5:
        body.body = SweepFace({P[1], P[2], P[3], P[4]}, p);
        massProps();
        break;
    case 6:
        if (!p.open) break;
        SetArea(2 * (2 * r.W1 + r.W) * r.W * r.N);
        break;
    case 7:
        if (!p.open) break;
        SetLength(2 * (std::hypot(rise, r.W) + r.W1 + r.W2));
        SetArea(2 * GetLength() * r.LGH);
        break;
    default: break;
    }
    HandOver(entity, item, body);
    return 1;
}
