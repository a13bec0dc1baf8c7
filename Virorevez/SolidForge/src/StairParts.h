#pragma once
// What every stair kind builder shares: parts held until they are united
// (so that a throwing union frees what was built), boxes, beams, unions and
// the moves and turns of the working frame.

#include <memory>

#include "Host/AcDbEntity.h"
#include "Host/AcGePoint3d.h"

namespace stairparts {

// A part that belongs to the builder until it is united or handed out.
using Solid = std::unique_ptr<AcDbEntity>;

// The turns the kinds use.
constexpr double kHalfTurn = 3.141592653589793;

// a greater than b by more than 1e-6.
bool Greater(double a, double b);

// A box at its lowest corner (x, y, z), sized along +X, +Y and +Z.
Solid Box(double x, double y, double z, double dx, double dy, double dz);
// A straight rail length or a post: built only when every size is
// positive, so that one whose length runs out is absent rather than built
// backwards.
Solid PositiveBox(double x, double y, double z, double dx, double dy, double dz);
// A beam tlb deep along the climb and tlh high: present only when both are
// greater than 0; the box at (x, y, z) sized (length, tlb + reach, tlh).
Solid Beam(double tlb, double tlh, double x, double y, double z, double length, double reach = 0.0);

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

// Unites part into acc (a null part leaves acc as it is). A failed union
// frees acc and throws CPropException "\nBOOL操作失败，导致实体被清空。", code 0.
void Unite(Solid& acc, Solid part);
// The same without looking at the result.
void UniteUntested(Solid& acc, Solid part);

// Moves the body (nothing for null).
void Move(AcDbEntity* e, double dx, double dy, double dz);
// Turns the body by the angle about the vertical line through the point.
void Turn(AcDbEntity* e, double angle, const AcGePoint3d& through);
// A copy of the body moved; null for null.
Solid MovedClone(const AcDbEntity* e, double dx, double dy, double dz);
// The finished stair turned by the angle about the vertical through base,
// handed to the caller.
AcDbEntity* Placed(Solid stair, double angle, const AcGePoint3d& base);

}  // namespace stairparts
