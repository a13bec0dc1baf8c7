#pragma once
// What every stair kind builder shares: parts held until they are united
// (so that a throwing union frees what was built), boxes, beams, posts,
// extrusions, unions, the moves and turns of the working frame and the
// flight that starts on a landing.

#include <initializer_list>
#include <memory>

#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"
#include "SolidForge/StairData.h"

namespace stairparts {

// A part that belongs to the builder until it is united or handed out.
using Solid = std::unique_ptr<AcDbEntity>;

// The turns the kinds use.
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kHalfTurn = 3.141592653589793;
constexpr double kThreeQuarterTurn = 4.71238898038469;

// a greater than b by more than 1e-6.
bool Greater(double a, double b);

// Whether n steps of the tread and riser stay within a kilometre in plan and
// in height, as every building does; a step counts as at least 1 mm either
// way, so that a count near the int range's end (billions of section points,
// a loop counter that wraps) is refused whatever the sizes.
bool StepsWithinReach(long long n, double tread, double riser);

// A box at its lowest corner (x, y, z), sized along +X, +Y and +Z, built as
// given.
Solid Box(double x, double y, double z, double dx, double dy, double dz);
// A box from its lowest corner built only when every size is positive and
// finite: the solid service would build a negative one on the wrong side,
// and a rail whose length runs out is absent rather than built backwards.
Solid Box(const AcGePoint3d& corner, double dx, double dy, double dz);
// The same box from the corner's coordinates.
inline Solid PositiveBox(double x, double y, double z, double dx, double dy, double dz)
{
    return Box(AcGePoint3d(x, y, z), dx, dy, dz);
}

// Whether a beam tlb deep along the climb and tlh high is built: both
// greater than 0.
bool HasBeam(double tlb, double tlh);
// The beam of the straight kinds: the box at (x, y, z) sized (length,
// tlb + reach, tlh), built as given.
Solid Beam(double tlb, double tlh, double x, double y, double z, double length, double reach = 0.0);
// The beam of the turning kinds: the positive box at the corner sized
// (dx, dy, dz).
Solid Beam(double tlb, double tlh, const AcGePoint3d& corner, double dx, double dy, double dz);
// A free post standing on a landing under a rail of the railing height.
Solid Post(const AcGePoint3d& corner, double railingHeight);

// The closed profile of straight edges swept along `along` from its first
// point, normal its plane's normal.
AcDbEntity* Extrude(const AcGePoint3dArray& profile, const AcGeVector3d& normal, const AcGeVector3d& along);
// The same, null for an empty profile or one with a point that is not
// finite (the section of a degenerate flight), so that the solid service
// never sees one.
Solid FiniteExtrude(const AcGePoint3dArray& profile, const AcGeVector3d& normal, const AcGeVector3d& along);

// The vertical depth of a slab t thick below the line through the inner
// corners of steps of riser h and tread b.
double SlabDepth(double t, double h, double b);
// Whether a flight of slab t, riser h and tread b starting on a landing of
// thickness e needs its lower end cut level (its slab reaches below e).
bool NeedsLevelBase(double t, double h, double b, double e);
// The flight that starts at q on a landing of thickness e: cut level at the
// landing's underside when it needs it, plain otherwise. The kind builders
// pass the flight builders CreatePTTD and CreateTSTD.
using PlainFlight = AcDbEntity* (*)(int n, double t, double h, double b, double w, const AcGePoint3d& q);
using LevelBaseFlight = AcDbEntity* (*)(int n, double t, double h, double b, double w, double e,
                                        const AcGePoint3d& q);
// CreateFS, the handrail over a flight.
using Handrail = AcDbEntity* (*)(double H, double L, double g, double h, double b, const AcGePoint3d& q);
Solid FlightOnLanding(int n, double t, double h, double b, double w, double e, const AcGePoint3d& q,
                      PlainFlight plain, LevelBaseFlight levelBase);

// The steps, slab, riser, tread, plan length and rise of flight 1, 2 or 3.
struct FlightDims {
    int n;
    double t, h, b, length, rise;
};
FlightDims Flight(const CStairData& d, int j);
// The flight on a landing as above, except that a flight without a tread
// (whose slab depth is undefined) is the plain one.
Solid TreadFlightOnLanding(const FlightDims& f, double w, double e, const AcGePoint3d& q, PlainFlight plain,
                           LevelBaseFlight levelBase);

// Unites part into acc, part consumed (a null part leaves acc as it is, a
// null acc takes the part over); 1 when the solid service succeeded.
int UniteInto(AcDbEntity*& acc, AcDbEntity*& part);
// The name under which it is timed, so that a build's own cost can be told
// from its unions'.
inline constexpr const char* kUnionTiming = "stairparts::UniteInto";
// Unites part into acc (a null part leaves acc as it is). A failed union
// frees acc and throws CPropException "\nBOOL操作失败，导致实体被清空。", code 0.
void Unite(Solid& acc, Solid part);
// The same without looking at the result.
void UniteUntested(Solid& acc, Solid part);

// Transforms the body (nothing for null).
void Transform(AcDbEntity* e, const AcGeMatrix3d& m);
// Moves the body (nothing for null).
void Move(AcDbEntity* e, double dx, double dy, double dz);
// Turns the body by the angle about the vertical line through the point,
// counter-clockwise seen from above.
void Turn(AcDbEntity* e, double angle, const AcGePoint3d& through);
// The same clockwise.
void TurnClockwise(AcDbEntity* e, double angle, const AcGePoint3d& through);
// A copy of the body; null for null.
Solid Clone(const AcDbEntity* e);
// A copy of the body moved; null for null.
Solid MovedClone(const AcDbEntity* e, double dx, double dy, double dz);
// Whether flights of width w, made from the stair's width less its wells,
// have room: a width not above 0 would sweep each flight back across its
// well, out of the stair's own width. False with an error line naming the
// stair kind, its width and its well.
bool FlightsHaveRoom(double w, const CStairData& d);

// The finished stair turned by the angle about the vertical through base,
// handed to the caller.
AcDbEntity* Placed(Solid stair, double angle, const AcGePoint3d& base);
// The last parts (beams, rails) united into the stair in order, then the
// stair placed.
AcDbEntity* Finish(Solid stair, std::initializer_list<Solid*> parts, double angle, const AcGePoint3d& base);

}  // namespace stairparts
