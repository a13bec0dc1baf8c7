/*
 * Cuts the stairs related to a slab out of its solid and reports how much volume and area that
 * removed. SubtractStairs takes the slab's top from TopElevation and the rule's area limit from
 * StairAreaBound, subtracts one prism for each stair whose plan exceeds the limit, then adds the
 * difference between the solid before and after to the caller's totals.
 */
#include "SolidForge/CalAlgMethodBoard.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"

namespace sfboardrule {

constexpr int kStairType = 403;
constexpr double kTol = 0.01;

// The slab's top elevation by its kind.
double TopElevation(CComProp* prop)
{
    using sfbag::Number;
    using sfbag::Point;
    // BANTYPE decides which property carries the elevation; a kind not listed gives 0, so the
    // cutting prism then rises by the slab's Width alone.
    switch (sfbag::Integer(prop, "BANTYPE")) {
    case 0:
    case 4:
        return Number(prop, "TOPBG");
    case 1:
        return Point(prop, "PTTOPMOST").z;
    case 2:
        return Point(prop, "GBAN_PTBEGIN").z + Number(prop, "GBAN_GG");
    case 3:
        return Point(prop, "PTINSERT").z + Number(prop, "GG");
    case 6:
        return std::max({Number(prop, "BG1"), Number(prop, "BG2"), Number(prop, "BG3"), Number(prop, "BG4")});
    default:
        return 0.0;
    }
}

// The plan area above which a stair is cut out under the rule; 0 for a rule
// that cuts no stairs.
double StairAreaBound(int ruleId)
{
    if (ruleId == 3035) return 300000.0;
    if (ruleId == 3083) return 1000000.0;
    return 0.0;
}

}  // namespace sfboardrule

CCalAlgMethodBoard::CCalAlgMethodBoard() = default;

int CCalAlgMethodBoard::SubtractStairs(CCalEntity* entity, AcDbEntity*& solid, CComProp* prop, int ruleId,
                                       double& volume, double& area)
{
    using namespace sfboardrule;
    const double top = TopElevation(prop);
    const double thickness = sfbag::Number(prop, "Width");
    if (!entity) return 1;
    std::unique_ptr<std::vector<CCalEntity*>> stairs(
        CCalEntitesManager::Instance()->GetCalEntitys(entity, kStairType));
    if (!stairs || stairs->empty()) return 1;

    CEntityFactory* factory = CEntityFactory::Instance();
    double v0 = 0.0, a0 = 0.0;
    // Measured before any cut, since the loop changes the solid in place.
    factory->getMassProp(solid, v0, a0);
    const double bound = StairAreaBound(ruleId);
    for (CCalEntity* stair : *stairs) {
        AcDbPolyline* outline = stair ? stair->GetBoundPoly() : nullptr;
        double plan = 0.0;
        if (!outline || outline->numVerts() == 0 || outline->getArea(plan) != Acad::eOk) continue;
        // A bound of 0 skips every stair. A plan of 400000 is cut under rule 3035 but stays under
        // rule 3083.
        if (bound <= 0.0 || CCalAlg_Common::CompareWithPrecision(plan, bound, 6) != 1) continue;
        // With a top of 3000 and a Width of 120 the prism is extruded upward by 3120.
        AcDbEntity* prism = CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, top + thickness));
        if (!prism) continue;
        // Throwing here leaves the caller's volume and area as they were, because they are updated
        // after the loop.
        if (!factory->booleanOper(CEntityFactory::kSubtract, solid, prism, 0, kTol))
            throw CPropException("\nBOOL操作失败，导致实体被清空。", 0);
    }
    double v1 = 0.0, a1 = 0.0;
    factory->getMassProp(solid, v1, a1);
    // Added, not assigned: a solid going from 12 to 9 raises volume by 3. The area change can be
    // negative, as a hole also gains side faces.
    volume += v0 - v1;
    area += a0 - a1;
    return 1;
}
