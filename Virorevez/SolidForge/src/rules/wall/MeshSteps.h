#pragma once
// What the wire-mesh steps of walls share: the plan of a point, the laying
// key of a strip body, open plan polylines and the neighbours' plan areas.
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeLine3d.h"
#include "Host/AcGePlane.h"
#include "Host/AcGePoint3d.h"
#include "CadGlue/PropVariant.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/TswPiece.h"
#include "ToolChest/QnCommon.h"

#include "EntityModeBag.h"

namespace sfmesh {

// The mesh strips' boolean tolerance and the width of a cutter face.
constexpr double kTol = 0.01;
constexpr double kCutterWidth = 0.03;
// Points closer than this are one point.
constexpr double kSamePoint = 2.0;

inline AcGePoint3d Plan(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0.0); }

inline bool Near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = kSamePoint)
{
    return a.distanceTo(b) <= tol;
}

// The z where the vertical line through the plan point meets the plane; 0
// when it misses.
inline double HeightAbove(const AcGePoint3d& point, const AcGePlane& plane)
{
    const AcGeLine3d line(AcGePoint3d(point.x, point.y, 0.0), AcGePoint3d(point.x, point.y, 100.0));
    AcGePoint3d hit(0, 0, 0);
    plane.intersectWith(line, hit);
    return hit.z;
}

constexpr double kHalfPi = 1.57079632679489661923;

// The unit normal of d x (d x Z), turned to point down: the normal of the
// plane that holds d and is level across it. Zero for an upright or zero d.
inline AcGeVector3d DownNormal(const AcGeVector3d& d)
{
    const AcGeVector3d n = d.crossProduct(d.crossProduct(AcGeVector3d(0, 0, 1)));
    if (n.length() <= 1e-12) return AcGeVector3d(0, 0, 0);
    AcGeVector3d v = n.normal();
    if (CCalAlg_Common::CompareWithPrecision(v.angleTo(AcGeVector3d(0, 0, 1)), kHalfPi, 6) == -1) v = -v;
    return v;
}

// The z where the line through the point along `dir` meets the plane; the
// point's own z when it misses (a line lying in the plane or along it).
inline double HeightAlong(const AcGePoint3d& point, const AcGeVector3d& dir, const AcGePlane& plane)
{
    if (dir.length() <= 0.0) return point.z;
    AcGePoint3d hit(point.x, point.y, point.z);
    if (!plane.intersectWith(AcGeLine3d(point, dir), hit)) return point.z;
    return hit.z;
}

// The plane of a wall's top line: through the centre line's start raised by
// its top there, holding the chord to the end raised by its top there, and
// level across the wall; its normal points down. A centre line without
// plan length gives the level plane at the start's top.
inline AcGePlane WallTopPlane(CComProp* bag)
{
    const AcGePoint3d s = sfbag::Point(bag, "Pt_StartPtOfZx");
    const AcGePoint3d e = sfbag::Point(bag, "Pt_EndPtOfZx");
    const AcGePoint3d origin(s.x, s.y, s.z + sfbag::Number(bag, "d_BgOfStartPt"));
    const AcGePoint3d end(e.x, e.y, e.z + sfbag::Number(bag, "d_BgOfEndPt"));
    AcGeVector3d n = DownNormal(end - origin);
    if (n.length() <= 0.0 || AcGeVector3d(end.x - origin.x, end.y - origin.y, 0.0).length() <= 1e-9)
        n = AcGeVector3d(0, 0, -1);
    return AcGePlane(origin, n);
}

// Where the plan part p -> q (bulge b) crosses the plan trace of the line in
// which the two planes meet (the trace taken as a whole line): the first
// crossing from p, and the bulges of the part's stretches p -> x and x -> q.
// false when the planes are parallel or the trace misses the part.
inline bool TraceCrossing(const AcGePlane& a, const AcGePlane& b, const AcGePoint3d& p, const AcGePoint3d& q,
                          double bulge, AcGePoint3d& x, double& before, double& after)
{
    AcGeLine3d meet;
    if (!a.intersectWith(b, meet)) return false;
    const AcGePoint3d o = meet.pointOnLine();
    const AcGeVector3d dir = meet.direction();
    const AcGePoint3d t0(o.x, o.y, 0.0);
    const AcGePoint3d t1(o.x + dir.x * 1000.0, o.y + dir.y * 1000.0, 0.0);
    // A trace standing upright has no plan line.
    if (t0.distanceTo(t1) <= 1e-9) return false;
    const CGeBorder part(Plan(p), Plan(q), bulge);
    AcGePoint3dArray hits;
    if (part.IntersectSides(CGeBorder(t0, t1, 0.0), eGeExtendNone, eGeExtendBoth, hits) < 1 || hits.empty())
        return false;
    x = AcGePoint3d(hits.front().x, hits.front().y, 0.0);
    before = part.GetBulgeBetween(Plan(p), x);
    after = part.GetBulgeBetween(x, Plan(q));
    return true;
}

// The straight border from a polyline's start to its end; false without one.
inline bool Chord(const AcDbPolyline* poly, CGeBorder& out)
{
    if (!poly) return false;
    AcGePoint3d s, e;
    poly->getStartPoint(s);
    poly->getEndPoint(e);
    out = CGeBorder(s, e, 0.0);
    return true;
}

inline CPropVariant* BagValue(CPropVariants* bag, const char* key)
{
    CPropVariant* v = nullptr;
    if (!bag || !bag->GetValue(key, v)) return nullptr;
    return v;
}

// The direction a slanted wall's face leans along at the plan point: the
// face whose edge line ("LeftBxOfWall" with "vctLeft", "RightBxOfWall" with
// "vctRight") lies nearer; the wall's own "vctDir" when both lie equally
// near or one of the four keys is missing; +Z without "vctDir".
inline AcGeVector3d FaceLean(CPropVariants* bag, const AcGePoint3d& point)
{
    const CPropVariant* dir = BagValue(bag, "vctDir");
    const AcGeVector3d own = dir ? dir->GetAsVector3d() : AcGeVector3d(0, 0, 1);
    const CPropVariant* left = BagValue(bag, "vctLeft");
    const CPropVariant* right = BagValue(bag, "vctRight");
    if (!left || !right) return own;
    CPropVariant* leftLine = BagValue(bag, "LeftBxOfWall");
    CPropVariant* rightLine = BagValue(bag, "RightBxOfWall");
    CGeBorder l, r;
    if (!leftLine || !rightLine || !Chord(leftLine->GetAsPolyline(), l) || !Chord(rightLine->GetAsPolyline(), r))
        return own;
    const int c = qncommon::CompareDbl(l.GetClosestDist(point, 1), r.GetClosestDist(point, 1));
    if (c == 1) return right->GetAsVector3d();
    if (c == -1) return left->GetAsVector3d();
    return own;
}

// The relation codes of a face to the two long sides (borders 0 and 2) of
// an outline: true when the face runs along one of them (a code other than
// 0 or 1 against either).
inline bool RunsAlongSides(const CGeArea& area, const CGeBorder& face)
{
    if (area.GetBorderCount() < 3) return false;
    const int c0 = face.GetRelationWith(area.GetBorder(0), 1.0);
    const int c2 = face.GetRelationWith(area.GetBorder(2), 1.0);
    return c0 > eGeBorderApartOnCarrier || c2 > eGeBorderApartOnCarrier;
}

// One part of a border cut at an outline, with its relation to the outline
// (1 inside, 2 on it, 0 outside, 3 otherwise).
struct OutlinePart {
    CGeBorder part;
    int relation;
};

// The parts into which the outline cuts the border, in order from its
// begin; none when the crossings cannot be ordered along it.
inline std::vector<OutlinePart> PartsAt(const CGeBorder& border, const AcDbPolyline* outline)
{
    std::vector<CGeBorder> parts;
    std::vector<OutlinePart> out;
    if (!outline || !CCalAlg_Common::SplitBorderByPolyline(border, outline, parts, 1.0)) return out;
    for (const CGeBorder& part : parts) out.push_back({part, CCalAlg_Common::GetBorderRelation(outline, part)});
    return out;
}

// The entity's solid when its view holds exactly one, else null.
inline AcDbEntity* OnlySolid(CCalEntity* entity)
{
    CModelView* view = entity ? entity->GetModelView() : nullptr;
    if (!view) return nullptr;
    const std::vector<AcDbEntity*> solids = view->GetSolidEntity();
    return solids.size() == 1 ? solids.front() : nullptr;
}

// The first solid of the entity's view, null without one.
inline AcDbEntity* FirstSolid(CCalEntity* entity)
{
    CModelView* view = entity ? entity->GetModelView() : nullptr;
    if (!view) return nullptr;
    const std::vector<AcDbEntity*> solids = view->GetSolidEntity();
    return solids.empty() ? nullptr : solids.front();
}

// An upright strip at the plan point from z0 to z1, its legs still to set.
inline TswPiece UprightPiece(const AcGePoint3d& p, double z0, double z1)
{
    TswPiece piece;
    piece.ptStart = AcGePoint3d(p.x, p.y, z0);
    piece.ptEnd = AcGePoint3d(p.x, p.y, z1);
    piece.dBulge = 0.0;
    return piece;
}

// The key of the n-th mesh body in the wall's bag, as the mesh deductions
// read it back.
inline std::string WayKey(int n) { return "TSWWAY" + qncommon::SimpleStr(n, 3); }

// An open plan polyline through the points with the bulges (normal +Z).
inline std::unique_ptr<AcDbPolyline> OpenPolyline(const AcGePoint3dArray& points, const std::vector<double>& bulges,
                                                  const AcGeVector3d& normal = AcGeVector3d(0, 0, 1))
{
    return std::unique_ptr<AcDbPolyline>(CQn3DOpr::Instance()->CreatePolyline(points, bulges, normal, 0));
}

// The plan area of an entity's outline; false without an outline.
inline bool AreaOf(CCalEntity* entity, CGeArea& area)
{
    AcDbPolyline* outline = entity ? entity->GetBoundPoly() : nullptr;
    return outline && area.ResignFrom(outline);
}

}  // namespace sfmesh
