#pragma once
// What the raft builders of the foundation view share: the raft's bag and
// relation records, its thickness, the floor-elevation gate, prisms from
// point lists, plan crossings, two-vertex edges, and the checked boolean that
// keeps a running body whole when a piece fails.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/ComPropBase.h"
#include "SolidMaker/EntityFactory.h"
// By path, so that the builder tests can include this header too.
#include "../../engine/BoolFailure.h"
#include "../../engine/PolylineVertices.h"
#include "../../frame/EntityModeBag.h"
#include "../ViewBagValues.h"

namespace raftparts {

using Edge = CComPropBase::CMTJRelationBian;

constexpr double kTol = 0.0001;  // coincidence of points, lengths, normals
constexpr double kThin = 0.03;   // straight bulges, thinnest width built

inline CComProp* Bag(CCalEntity* e) { return e ? e->GetPropW() : nullptr; }

// The raft's relation records, null until they are built.
inline std::vector<Edge*>* Records(CCalEntity* raft)
{
    auto* bag = dynamic_cast<CComPropBase*>(Bag(raft));
    return bag ? bag->m_pArrMTJRelationBian : nullptr;
}

// A number kept as text ("hd"): its leading number, 0 for none.
inline double TextNumber(CComProp* bag, const char* key)
{
    const CPropVariant* v = sfbag::Value(bag, key);
    return v ? viewbag::TextNumber(v->GetAsString()) : 0.0;
}

inline double Thick(CComProp* bag) { return TextNumber(bag, "hd"); }

// The raft's bottom at "d_jdbg" - "hd".
inline double Bottom(CComProp* bag) { return sfbag::Number(bag, "d_jdbg") - Thick(bag); }

inline bool HasFloor(CCalEntity* e)
{
    double elevation = 0.0;
    return e && e->GetPropW() && CCalAlgMethodBase().GetFloorElevation(e, elevation);
}

// The ground level on the raft's floor; false when the floor elevation
// cannot be read.
inline bool GroundLevel(CCalEntity* raft, double& ground)
{
    double floor = 0.0;
    if (!raft || !CCalAlgMethodBase().GetFloorElevation(raft, floor)) return false;
    ground = sfbag::NaturalGround() - floor;
    return true;
}

// Whether three plane points lie at one height: points a rounding apart
// (within kTol) still make a level plane, not one tilted by next to nothing.
inline bool SameHeight(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
{
    return std::fabs(p1.z - p2.z) <= kTol && std::fabs(p2.z - p3.z) <= kTol && std::fabs(p1.z - p3.z) <= kTol;
}

// Whether the raft's top is the plane of three points at different heights
// (mode 1); `level` is then the z of a level plane's first point.
inline bool PlaneSloped(CComProp* bag, double& level)
{
    if (sfbag::Integer(bag, "i_MTJMode") != 1) return false;
    const AcGePoint3d p1 = sfbag::Point(bag, "Pt_Plane1"), p2 = sfbag::Point(bag, "Pt_Plane2"),
                      p3 = sfbag::Point(bag, "Pt_Plane3");
    if (SameHeight(p1, p2, p3)) {
        level = p1.z;
        return false;
    }
    return true;
}

// Whether the raft is flat (not plane-sloped); `bottom` is then its
// underside, its thickness below its top: "d_jdbg", or for a level plane
// raft (mode 1) its plane points, as the rules, the pit and the cushions
// take it and as a sloped plane raft has its top on its plane.
inline bool FlatBottom(CComProp* bag, double& bottom)
{
    double level = 0.0;
    if (PlaneSloped(bag, level)) return false;
    bottom = sfbag::Integer(bag, "i_MTJMode") == 1 ? level - Thick(bag) : Bottom(bag);
    return true;
}

// The unit normal of the plane through the three points (zero for none).
inline AcGeVector3d PlaneNormal(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    AcGeVector3d n = (b - a).crossProduct(c - a);
    return n.length() > 1e-12 ? n.normal() : AcGeVector3d(0, 0, 0);
}

// The plane of the raft's three plane points, its normal turned up when its
// z is below 0.03.
inline AcGeVector3d RaftPlaneNormal(CComProp* bag)
{
    AcGeVector3d n = PlaneNormal(sfbag::Point(bag, "Pt_Plane1"), sfbag::Point(bag, "Pt_Plane2"),
                                 sfbag::Point(bag, "Pt_Plane3"));
    if (n.z < kThin) n = -n;
    return n;
}

// A corner raft (mode 2) as its pit and tamping read it: the outline
// "JMPOLY", the edge curves "Arc1" and "Arc2" (the bag keeps all three) and
// the corner tops "BG1" to "BG4" moved by `drop`.
struct CornerRaft {
    const AcDbPolyline* outline = nullptr;
    const AcDbPolyline* arc1 = nullptr;
    const AcDbPolyline* arc2 = nullptr;
    double e1 = 0.0, e2 = 0.0, e3 = 0.0, e4 = 0.0;
};

// False when an edge curve is missing, or the outline where it is needed.
inline bool ReadCornerRaft(CComProp* bag, double drop, CornerRaft& c, bool needOutline = true)
{
    c.outline = viewbag::Polyline(bag, "JMPOLY");
    c.arc1 = viewbag::Polyline(bag, "Arc1");
    c.arc2 = viewbag::Polyline(bag, "Arc2");
    if ((needOutline && !c.outline) || !c.arc1 || !c.arc2) return false;
    c.e1 = sfbag::Number(bag, "BG1") + drop;
    c.e2 = sfbag::Number(bag, "BG2") + drop;
    c.e3 = sfbag::Number(bag, "BG3") + drop;
    c.e4 = sfbag::Number(bag, "BG4") + drop;
    return true;
}

inline AcGePoint3d At(const AcGePoint3d& p, double z) { return AcGePoint3d(p.x, p.y, z); }

// Colour index 0, and hidden when asked, sub-entities included.
inline void Paint(AcDbEntity* solid, bool hide)
{
    if (!solid) return;
    solid->setColorIndex(0, true);
    if (hide) solid->setVisibility(AcDb::kInvisible, true);
}

// The closed profile of the points extruded from `base` along `dir` by `vec`.
inline AcDbEntity* Prism(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, const AcGePoint3d& base,
                         const AcGeVector3d& dir, const AcGeVector3d& vec, double scale = 1.0, double taper = 0.0)
{
    if (points.size() < 3 || vec.length() < 1e-9) return nullptr;
    return CEntityFactory::Instance()->extrude(points, bulges, base, dir, vec, scale, taper);
}

// The profile of a polyline's vertices at the elevation, its bulges kept,
// extruded by `vec` from its first point.
inline AcDbEntity* OutlinePrism(const AcDbPolyline* outline, double z, const AcGeVector3d& vec)
{
    if (!outline) return nullptr;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(outline, points, bulges);
    for (AcGePoint3d& p : points) p.z = z;
    if (points.empty()) return nullptr;
    return Prism(points, bulges, points[0], vec.normal(), vec);
}

// Whether the plan segments a0-b0 and a1-b1 cross (touching ends included).
inline bool PlanCross(const AcGePoint3d& a0, const AcGePoint3d& b0, const AcGePoint3d& a1, const AcGePoint3d& b1)
{
    auto side = [](const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = side(a0, b0, a1), d2 = side(a0, b0, b1), d3 = side(a1, b1, a0), d4 = side(a1, b1, b0);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// A new open two-vertex polyline (normal +Z), the bulge on vertex 0.
inline AcDbPolyline* EdgeLine(const AcGePoint3d& begin, const AcGePoint3d& end, double bulge)
{
    return CQn3DOpr::Instance()->CreatePolyline({begin, At(end, begin.z)}, {bulge, 0.0}, AcGeVector3d::kZAxis, 0);
}

// The border of a two-vertex polyline (begin, end, first bulge).
inline bool EdgeOf(const AcDbPolyline* edge, CGeBorder& out)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (!edge) return false;
    sfvertices::ReadVertices(edge, points, bulges);
    if (points.size() < 2) return false;
    out = CGeBorder(points[0], points[1], bulges[0]);
    return true;
}

// Unites (type 0) or subtracts (type 1) the piece, which is consumed, into
// the body. The boolean works on a copy: when it fails the body stays as it
// was and the build goes on; when it leaves no body the body is freed and
// CPropException is thrown. A null body takes a united piece as it is.
inline void Apply(int type, AcDbEntity*& body, AcDbEntity* piece, double tol = 0.01)
{
    if (!piece) return;
    if (!body) {
        if (type == CEntityFactory::kUnion) body = piece;
        else delete piece;
        return;
    }
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* work = factory->clone(body);
    if (!work) {
        delete piece;
        return;
    }
    if (!factory->booleanOper(type, work, piece, 0, tol)) {
        delete work;
        return;
    }
    if (!work) {
        delete body;
        body = nullptr;
        sfbool::ThrowBoolFailed();
    }
    delete body;
    body = work;
}

// An item attribute under the first key, else under the second.
inline double ItemEither(CCalItem* item, const char* first, const char* second)
{
    const CPropVariant* v = sfbag::ItemValue(item, first);
    if (!v) v = sfbag::ItemValue(item, second);
    return v ? viewbag::TextNumber(v->GetAsString()) : 0.0;
}

inline double ItemText(CCalItem* item, const char* key)
{
    const CPropVariant* v = sfbag::ItemValue(item, key);
    return v ? viewbag::TextNumber(v->GetAsString()) : 0.0;
}

// An int array of the bag, stored as numbers.
inline std::vector<int> Ints(CComProp* bag, const char* key)
{
    std::vector<int> out;
    if (const CPropVariant* v = sfbag::Value(bag, key))
        for (double d : v->GetAsDoubleArray()) out.push_back(static_cast<int>(d));
    return out;
}

inline AcGeDoubleArray Doubles(CComProp* bag, const char* key)
{
    const CPropVariant* v = sfbag::Value(bag, key);
    return v ? v->GetAsDoubleArray() : AcGeDoubleArray{};
}

// Entry i of a per-edge list, 0 past its end.
template <class T>
double Entry(const std::vector<T>& list, std::size_t i)
{
    return i < list.size() ? static_cast<double>(list[i]) : 0.0;
}

// The point of the plane (through `on`, normal `n`, not upright) plumb
// above or below the plan point.
inline AcGePoint3d OnPlane(const AcGePoint3d& p, const AcGePoint3d& on, const AcGeVector3d& n)
{
    const double z = on.z - (n.x * (p.x - on.x) + n.y * (p.y - on.y)) / n.z;
    return AcGePoint3d(p.x, p.y, z);
}

// Matched borders, freed with the list.
struct Borders {
    std::vector<CGeBorder*> list;
    Borders() = default;
    Borders(const Borders&) = delete;
    Borders& operator=(const Borders&) = delete;
    ~Borders()
    {
        for (CGeBorder* b : list) delete b;
    }
};

// Entry i of a per-edge array, the default past its end.
inline double EdgeValue(const AcGeDoubleArray& values, std::size_t i, double otherwise)
{
    return i < values.size() ? values[i] : otherwise;
}

// The work faces and slopes of the raft's edges: an edge of mode 0 (or past
// the end of the mode list) takes the defaults, any other edge its own
// entries (the defaults where they are missing). With `addCushion` the work
// face is measured from the cushion's edge, which runs round every edge:
// each edge's work face grows by the cushion width, whatever its mode.
inline void EdgeFaces(CComProp* bag, std::size_t edges, double face, double slope, bool addCushion, double cushionWidth,
               std::vector<double>& faces, std::vector<double>& slopes)
{
    const std::vector<int> modes = Ints(bag, "iArr_WTFMode");
    const AcGeDoubleArray own = Doubles(bag, "dArr_WTF_GClength"), ownSlope = Doubles(bag, "dArr_WTF_XSLength");
    faces.assign(edges, 0.0);
    slopes.assign(edges, 0.0);
    for (std::size_t i = 0; i < edges; ++i) {
        if (i >= modes.size() || modes[i] == 0) {
            faces[i] = face;
            slopes[i] = slope;
        } else {
            faces[i] = EdgeValue(own, i, face);
            slopes[i] = EdgeValue(ownSlope, i, slope);
        }
        if (addCushion) faces[i] += cushionWidth;
    }
}


}  // namespace raftparts
