#pragma once
// Small steps the slab rules share: the boolean tolerance, measuring a body,
// the boolean that throws when the modeller fails, outline areas and the
// markers of solids handed to an item.
#include <string>

#include "BoolFailure.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

namespace sfboardsteps {

constexpr double kTol = 0.01;
// The lineweight that marks a piece of an opening addition.
constexpr AcDb::LineWeight kPieceWeight = AcDb::kLnWt005;

inline const char* BoolFailed() { return sfbool::kBoolFailedText; }

struct Mass {
    double volume = 0.0;
    double area = 0.0;
};

// Volume and second mass value of a body; zeros for none.
inline Mass Measure(const AcDbEntity* body)
{
    Mass m;
    if (body) CEntityFactory::Instance()->getMassProp(body, m.volume, m.area);
    return m;
}

// Subtracts `cutter` from `solid` (keep 1 leaves the cutter, 0 consumes
// it); a failure of the modeller throws CPropException.
inline void Subtract(AcDbEntity*& solid, AcDbEntity*& cutter, int keep)
{
    if (!CEntityFactory::Instance()->booleanOper(CEntityFactory::kSubtract, solid, cutter, keep, kTol))
        throw CPropException(BoolFailed(), 0);
}

// The plan area of an outline; 0 when it has none.
inline double OutlineArea(const AcDbPolyline* outline)
{
    double area = 0.0;
    if (!outline || outline->numVerts() == 0 || outline->getArea(area) != Acad::eOk) return 0.0;
    return area;
}

// True when `value` exceeds `bound` by more than 0.000001.
inline bool Exceeds(double value, double bound) { return CCalAlg_Common::CompareWithPrecision(value, bound, 6) == 1; }

// The colour the rules give to what they hand to an item.
inline void MarkForItem(AcDbEntity* body) { body->setColorIndex(1, true); }

}  // namespace sfboardsteps
