#pragma once
// What the bay window part builders share: the record, the bay frame and its
// turn, the side codes and board extensions, the corner sizes and points,
// and the making, uniting and measuring of their faces and solids in the
// frame.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "BayWindowParts.h"
#include "BoolFailure.h"
#include "DoorSteps.h"
#include "EntityModeBag.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/WindowData.h"

namespace sfbaysteps {

using baywindow::BayFamily;
using baywindow::PlanPoint;
using namespace sfdoorsteps;

// A divisor the shapes may meet at 0 (a sine, a tangent, a depth): such a
// shape builds nothing.
inline bool Divides(double v) { return std::isfinite(v) && std::fabs(v) > 1e-9; }

inline bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The bay of one builder call.
struct Bay {
    CWindowData w;
    AcGePoint3d base;
    AcGeMatrix3d turn;  // the frame into the drawing (identity without a direction)
    BayFamily family = BayFamily::kNone;
    bool left = false, right = false;  // walled sides, by thickness
    int f = 0;                         // 1 left walled + 2 right walled
    double s1 = 0, s2 = 0;             // the boards' side extensions
    // Corner bays: the opening widths, wall thicknesses and half thicknesses,
    // the angle between the legs.
    double DK1 = 0, DK2 = 0, QH1 = 0, QH2 = 0, q1 = 0, q2 = 0;
    baywindow::CornerPlan corner;

    // The point at the local offset.
    AcGePoint3d At(double x, double y, double z) const { return base + AcGeVector3d(x, y, z); }
    // The corner of the two legs at e outside the wall faces, and the end of
    // leg 2 there, `more` beyond the bay's end.
    PlanPoint C(double e) const { return corner.K(e + q1, e + q2); }
    PlanPoint E(double e, double more) const { return corner.M(DK2 + w.a + more, e + q1, e + q2); }
    bool Corner() const { return family == BayFamily::kCorner; }
};

// Fills the bay for the component; false when the record cannot be read.
inline bool Load(Bay& bay, const AcGePoint3d& base, const AcGeVector3d& direction, int comId, CComProp* props)
{
    if (!bay.w.GetWindowData(comId)) return false;
    bay.base = base;
    baywindow::BayTurn(base, direction, bay.turn);
    bay.family = baywindow::FamilyOf(bay.w.VectorID);
    bay.left = baywindow::Walled(bay.w.t1);
    bay.right = baywindow::Walled(bay.w.t2);
    bay.f = (bay.left ? 1 : 0) + (bay.right ? 2 : 0);
    bay.s1 = baywindow::SideExtension(bay.w.t1, bay.w.b1);
    bay.s2 = baywindow::SideExtension(bay.w.t2, bay.w.b1);
    bay.QH1 = sfbag::Number(props, "QH1");
    if (bay.Corner()) {
        bay.DK1 = sfbag::Number(props, "DK1");
        bay.DK2 = sfbag::Number(props, "DK2");
        bay.QH2 = sfbag::Number(props, "QH2");
        bay.corner = baywindow::CornerPlan(sfbag::Number(props, "PCANGLE"));
    }
    bay.q1 = bay.QH1 / 2;
    bay.q2 = bay.QH2 / 2;
    return true;
}

// The plan outline at the local height; empty when a point is not finite.
inline AcGePoint3dArray Plan(const Bay& bay, const std::vector<PlanPoint>& outline, double z)
{
    AcGePoint3dArray pts;
    for (const PlanPoint& p : outline) {
        if (!AllFinite({p.x, p.y, z})) return {};
        pts.push_back(bay.At(p.x, p.y, z));
    }
    return pts;
}

inline bool Finite(const AcGePoint3dArray& pts)
{
    for (const AcGePoint3d& p : pts)
        if (!AllFinite({p.x, p.y, p.z})) return false;
    return !pts.empty();
}

// The planar face of the closed outline.
inline AcDbEntity* FaceOf(const AcGePoint3dArray& pts, const AcGeVector3d& normal)
{
    if (pts.size() < 3 || !Finite(pts)) return nullptr;
    return Factory()->CreateFaceBody(pts, AcGeDoubleArray(pts.size(), 0.0), normal);
}

// The sheet of the open outline swept along the unit normal by the distance.
inline AcDbEntity* SheetOf(const AcGePoint3dArray& pts, const AcGeVector3d& normal, double distance)
{
    if (pts.size() < 2 || !Finite(pts) || !std::isfinite(distance) || !(distance > 0)) return nullptr;
    return Factory()->CreateFaceBody_extrude(pts, AcGeDoubleArray(pts.size() - 1, 0.0), normal, distance);
}

// The solid of the closed outline extruded up by the height.
inline AcDbEntity* PrismOf(const AcGePoint3dArray& pts, double height)
{
    if (pts.size() < 3 || !Finite(pts) || !std::isfinite(height) || !(height > 0)) return nullptr;
    return Factory()->extrude(pts, AcGeDoubleArray(pts.size(), 0.0), pts.front(), AcGeVector3d::kZAxis,
                              AcGeVector3d(0, 0, height), 1.0, 0.0);
}

// The box from the local corner, sized along the frame's axes.
inline AcDbEntity* BoxAt(const Bay& bay, double x, double y, double z, double dx, double dy, double dz)
{
    if (!AllFinite({x, y, z, dx, dy, dz}) || !(dx > 0 && dy > 0 && dz > 0)) return nullptr;
    return Factory()->createBox(bay.At(x, y, z), dx, dy, dz);
}

inline void Lift(AcDbEntity* body, double dz)
{
    if (body && dz != 0) body->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, dz)));
}

// Unites `part` into the held body (the first part becomes it). A failed
// union frees the body and throws the boolean failure.
inline void Join(Owned& into, AcDbEntity* part)
{
    if (!part) return;
    if (!into.body) {
        into.body = part;
        return;
    }
    // The service consumes the part and nulls this pointer to it.
    if (Factory()->booleanOper(CEntityFactory::kUnion, into.body, part, 0, kTol)) return;
    delete part;
    delete into.Release();
    sfbool::ThrowBoolFailed();
}

// A copy of the body moved up by dz; null for none.
inline AcDbEntity* LiftedCopy(const AcDbEntity* body, double dz)
{
    AcDbEntity* copy = body ? Factory()->clone(body) : nullptr;
    Lift(copy, dz);
    return copy;
}

// The angle of a formula text, in degrees.
inline std::string Degrees(double radians) { return qncommon::SimpleStr(radians * 180.0 / 3.141592653589793, 3); }

}  // namespace sfbaysteps
