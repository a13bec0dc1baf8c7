#pragma once
// Pieces of the stairs that turn at landings: boxes, moves and turns about
// vertical lines, the flight that starts on a landing and the unions that
// assemble them. Every piece is held by a Solid so that a failed union,
// which throws, leaves nothing behind.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "PartOps/CPropException.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/StairData.h"
#include "SolidMaker/EntityFactory.h"

namespace turn_stair_parts {

using Solid = std::unique_ptr<AcDbEntity>;

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kHalfTurn = 3.141592653589793;
constexpr double kThreeQuarterTurn = 4.71238898038469;

// Lengths compare at 6 decimals.
inline bool Greater(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 6) == 1; }

// The box from its lowest corner. A size that is not positive gives no box:
// the solid service would build a negative one on the wrong side.
inline Solid Box(const AcGePoint3d& corner, double dx, double dy, double dz)
{
    for (double size : {dx, dy, dz})
        if (!std::isfinite(size) || !Greater(size, 0)) return nullptr;
    return Solid(CEntityFactory::Instance()->createBox(corner, dx, dy, dz));
}

// A beam of the plan depth and height: built only when both are positive.
inline Solid Beam(double depth, double height, const AcGePoint3d& corner, double dx, double dy, double dz)
{
    if (!Greater(height, 0) || !Greater(depth, 0)) return nullptr;
    return Box(corner, dx, dy, dz);
}

// A free post standing on a landing under a rail of the railing height.
inline Solid Post(const AcGePoint3d& corner, double railingHeight) { return Box(corner, 25, 25, railingHeight - 100); }

inline void Move(const Solid& solid, const AcGeVector3d& by)
{
    if (solid) solid->transformBy(AcGeMatrix3d::translation(by));
}

inline void Turn(const Solid& solid, double angle, const AcGeVector3d& axis, const AcGePoint3d& through)
{
    if (!solid) return;
    AcGeMatrix3d turn;
    turn.setToRotation(angle, axis, through);
    solid->transformBy(turn);
}

// Turned about the vertical line through the point, counter-clockwise seen
// from above.
inline void TurnUp(const Solid& solid, double angle, const AcGePoint3d& through)
{
    Turn(solid, angle, AcGeVector3d(0, 0, 1), through);
}

inline Solid Copy(const Solid& solid) { return Solid(solid ? CEntityFactory::Instance()->clone(solid.get()) : nullptr); }

inline Solid MovedCopy(const Solid& solid, const AcGeVector3d& by)
{
    Solid copy = Copy(solid);
    Move(copy, by);
    return copy;
}

// Unites the part into the solid (a null part leaves it as it is); 1 when
// the solid service succeeded.
inline int UniteInto(Solid& into, Solid part)
{
    if (!part) return 1;
    AcDbEntity* first = into.release();
    AcDbEntity* second = part.release();
    const int done = CEntityFactory::Instance()->booleanOper(0, first, second, 0, 0.01);
    into.reset(first);
    delete second;  // consumed: null
    return done;
}

// A union whose failure empties the solid being assembled and stops the
// build.
inline void Unite(Solid& into, Solid part)
{
    if (UniteInto(into, std::move(part))) return;
    into.reset();
    throw CPropException("\nBOOL操作失败，导致实体被清空。", 0);
}

// A union whose failure is let pass: the solid stays as the service left it.
inline void UniteUntested(Solid& into, Solid part) { UniteInto(into, std::move(part)); }

// The last parts (beams, rails) united into the stair in order, the stair
// turned by the angle about the vertical through the base point and handed
// to the caller.
inline AcDbEntity* Finish(Solid stair, std::initializer_list<Solid*> parts, double angle, const AcGePoint3d& base)
{
    for (Solid* part : parts) Unite(stair, std::move(*part));
    TurnUp(stair, angle, base);
    return stair.release();
}

// The steps, slab, riser, tread, plan length and rise of flight 1, 2 or 3.
struct FlightDims {
    int n;
    double t, h, b, length, rise;
};

inline FlightDims Flight(const CStairData& d, int j)
{
    if (j == 1) return {d.N1, d.tbh1, d.tbg1, d.tbk1, d.K1, d.H1};
    if (j == 2) return {d.N2, d.tbh2, d.tbg2, d.tbk2, d.K2, d.H2};
    return {d.N3, d.tbh3, d.tbg3, d.tbk3, d.K3, d.H3};
}

// A flight starting on a landing of thickness e: cut level with the
// landing's underside when its slab reaches deeper than the landing, else
// the plain flight. The builders are passed in (they are the builder
// class's own).
template <class Plain, class Based>
Solid FlightOnLanding(Plain plain, Based based, const FlightDims& f, double width, double e, const AcGePoint3d& q)
{
    // Without a tread the slab depth is undefined: the plain flight is asked.
    const bool deeper = Greater(f.b, 0) && Greater(f.t * std::sqrt(f.h * f.h + f.b * f.b) / f.b, e);
    return Solid(deeper ? based(f.n, f.t, f.h, f.b, width, e, q) : plain(f.n, f.t, f.h, f.b, width, q));
}

}  // namespace turn_stair_parts
