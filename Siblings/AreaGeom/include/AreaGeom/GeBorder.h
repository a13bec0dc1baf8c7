// CGeBorder: one plan segment, a line or an arc, given by its begin point,
// its end point and a polyline bulge (see AreaGeomDefs.h). A value object;
// it may carry the id of the drawing object it was made from.
//
// Directions are unit vectors in plan (z = 0). "Extended" means a line taken
// as its whole line and an arc as its whole circle. Distances and tests work
// on x and y; a point computed on a border takes the z interpolated between
// the border's begin and end.
#pragma once

#include <vector>

#include "AreaGeom/AreaGeomDefs.h"
#include "AreaGeom/PlanGeom.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbCurve;
class AcDbPolyline;

class CGeBorder {
public:
    // A null border at the origin.
    CGeBorder() = default;
    CGeBorder(const AcGePoint3d& begin, const AcGePoint3d& end, double bulge = 0.0);
    CGeBorder(const CGeBorder&) = default;
    CGeBorder& operator=(const CGeBorder&) = default;

    AcGePoint3d GetPointBegin() const { return m_begin; }
    AcGePoint3d GetPointEnd() const { return m_end; }
    double GetBulge() const { return m_bulge; }
    void SetPointBegin(const AcGePoint3d& pt) { m_begin = pt; }
    void SetPointEnd(const AcGePoint3d& pt) { m_end = pt; }
    void SetBulge(double bulge) { m_bulge = bulge; }
    void Set(const AcGePoint3d& begin, const AcGePoint3d& end, double bulge);

    // The drawing object the border stands for (null unless set).
    AcDbObjectId GetAttachObj() const { return m_attach; }
    void SetAttachObj(const AcDbObjectId& id) { m_attach = id; }

    // 1 for an arc (a bulge not 0 between distinct points).
    int IsArc() const;
    // 1 when the border has no length (not longer than qnarea::kGeTol).
    int IsNull() const;
    double GetLength() const;
    // Arc: the centre of its circle and its radius; line: its middle and 0.
    AcGePoint3d GetPointCent() const;
    double GetRadius() const;
    // The point at half the border's length (the middle of a line, the
    // middle point of an arc).
    AcGePoint3d GetPointLCent() const;

    // Unit tangents in the running direction: at the begin, at the end, at
    // half the length, and at the point of the border nearest to `pt`.
    AcGeVector3d GetVectorBegin() const;
    AcGeVector3d GetVectorEnd() const;
    AcGeVector3d GetVectorLCent() const;
    AcGeVector3d GetTanVct(const AcGePoint3d& pt) const;
    // Unit vector from the begin to the end (the chord's direction).
    AcGeVector3d GetDirectVct() const;
    // Unit normal to the left of the running direction at half the length.
    AcGeVector3d GetLeftVector() const;
    // 1 when the point lies strictly to the left of the border (seen along
    // its running direction at the nearest point of the extended border).
    int IsLeft(const AcGePoint3d& pt) const;

    // The point of the border nearest to `pt` (with extend 1: of the
    // extended border). The int form answers 1 (0 for a null border).
    AcGePoint3d GetClosestPoint(const AcGePoint3d& pt, int extend = 0) const;
    int GetClosestPoint(const AcGePoint3d& pt, AcGePoint3d& out, int extend = 0) const;
    double GetClosestDist(const AcGePoint3d& pt, int extend = 0) const;
    // 1 when the point lies on the border within the tolerance.
    int IsPtOn(const AcGePoint3d& pt, double tol = qnarea::kGeTol) const;
    // The distance along the border from its begin to the point's
    // projection on the extended border (negative before the begin); 1 when
    // the projection lies on the border, else 0.
    int GetDistAtPoint(const AcGePoint3d& pt, double& dist) const;
    // From the projection of `pt`, `dist` along the border (negative toward
    // the begin): that point and the bulge of the part from the projection
    // to it. 0, with the outputs untouched, when it lies beyond an end.
    int GetPtAtDist(const AcGePoint3d& pt, double dist, AcGePoint3d& out, double& bulge) const;
    // The bulge of the border's part from a to b (both projected onto it;
    // b before a gives the part run backwards). 0 for a line.
    double GetBulgeBetween(const AcGePoint3d& a, const AcGePoint3d& b) const;

    // Moves one end to the projection of `pt` on the extended border: with
    // atBegin 1 the begin, else the end (so the border can be cut short or
    // lengthened). 0, unchanged, when the border would vanish, turn round or
    // (an arc) reach a whole circle.
    int Extend(int atBegin, const AcGePoint3d& pt);
    // Lengthens (a negative length shortens) the border along its line or
    // circle: atEnd 0 at the begin, 1 at the end. Note the flag's sense is
    // the opposite of the point form's. 0, unchanged, as above.
    int Extend(double length, int atEnd);
    // A line moves by `dist` along unit(dir); an arc keeps its centre and
    // angles and its radius grows by `dist` when dir points away from the
    // centre at the arc's middle, shrinks when it points toward it (an arc
    // with dir along its tangent is moved like a line). 0 when the radius
    // would vanish.
    int MoveByZoom(const AcGeVector3d& dir, double dist);
    // Both points transformed; a matrix that mirrors the plan changes the
    // bulge's sign. Answers 1.
    int TransformBy(const AcGeMatrix3d& mat);
    // The same border run the other way.
    void Reverse();

    // Contact points with another border (crossings, touchings, and the
    // ends of a stretch along which they run together), along this border;
    // `num` their count, the points appended. 1 when there is any.
    int IntersectWith(const CGeBorder& other, int& num, AcGePoint3dArray& pts, double tol = qnarea::kGeTol) const;
    // The same with every segment of a polyline (its plan, closing segment
    // included when closed).
    int IntersectWith(const AcDbPolyline* poly, int& num, AcGePoint3dArray& pts, double tol = qnarea::kGeTol) const;
    // Crossings with the two borders extended as the flags say
    // (EGeBorderExtend; 3 = whole line or circle), appended along this
    // border; answers their count.
    int IntersectSides(const CGeBorder& other, int extThis, int extOther, AcGePoint3dArray& pts,
                       double tol = qnarea::kGeTol) const;
    // EGeBorderRelation of this border to the other.
    int GetRelationWith(const CGeBorder& other, double tol = qnarea::kGeTol) const;
    // 1 for two lines whose directions differ by at most angTol (either
    // sense), or two arcs about one centre (centres within angTol times the
    // larger radius). A null border is parallel to nothing.
    int IsParallelTo(const CGeBorder& other, double angTol = qnarea::kParallelAngTol) const;

    // A new line or arc in the plane z = begin's z, owned by the caller;
    // null for a null border.
    AcDbCurve* GetCurve() const;

    // The plan segment (x and y).
    qnarea::PlanSeg Plan() const;
    static CGeBorder FromPlan(const qnarea::PlanSeg& seg, double z0 = 0.0, double z1 = 0.0);

private:
    double ZAt(double t) const;
    AcGePoint3d Point3(const qnarea::V2& p, double t) const;

    AcGePoint3d m_begin;
    AcGePoint3d m_end;
    double m_bulge = 0.0;
    AcDbObjectId m_attach;
};

using CGeBorderArray = std::vector<CGeBorder>;
