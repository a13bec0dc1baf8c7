/*
 * Calculates doors and windows, sending four component types to methods of their own. For the
 * rest, DoCal reads the placement and then takes one of two paths. Rule 3042 cuts the opening out
 * of bodies the item already holds and totals what they lose, while other rules build one new
 * body, hand it to the item and set the formula. On both paths DWHTYPE decides between working
 * along the plan polyline and working from the base point and section direction.
 */
#include "SolidForge/CalAlgMethodDoor.h"

#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlg_Common.h"

#include "DoorSteps.h"
#include "EntityModeBag.h"

namespace sfdoordispatch {

using namespace sfdoorsteps;

inline const char* const kNoPlacementKind = "门窗二维属性为空,DWHTYPE";

// How rule 3042 finds the item's bodies measured: by area, with the
// attachment height, when the item's rule list holds 1062 wherever it
// stands in the list.
struct Measured {
    bool byArea = false;
    bool withAttachment = false;
};

Measured ScanRules(CCalItem* item)
{
    Measured m;
    for (int i = 0; i < item->GetCalAlgRuleCount(); ++i) {
        CCalAlgRule* rule = nullptr;
        int id = 0;
        item->GetCalAlgRule(rule, id, i);
        // Only the last four digits identify the rule, so 21062 matches as well as 1062.
        if (id % 10000 == 1062) {
            m.byArea = true;
            m.withAttachment = true;
            return m;
        }
    }
    return m;
}

const AcDbPolyline* PlanPolyline(CComProp* prop)
{
    const CPropVariant* v = sfbag::Value(prop, "POLYCENT");
    return v ? v->GetAsPolyline() : nullptr;
}

}  // namespace sfdoordispatch

CCalAlgMethodDoor::CCalAlgMethodDoor() = default;

int CCalAlgMethodDoor::DoCal(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace sfdoordispatch;
    CTiming timing("CCalAlgMethodDoor::DoCal", "CreateEntity");
    if (!entity || !item) return 0;
    const int comType = entity->GetComType();
    // These types leave before any placement property is read, so a missing DWHTYPE cannot raise
    // the exception for them. They receive the full rule id, not the shortened one.
    switch (comType) {
    case 604:
    case 605:
        return DoCal_OutWin(entity, item, ruleId);
    case 606:
        return DoCal_TigerWin(entity, item, ruleId);
    case 608:
        return DoCal_Windowsill(entity, item, ruleId);
    default:
        break;
    }

    const int comId = entity->GetComID();
    CComProp* prop = entity->GetPropW();
    const std::string unit = item->GetUnit();
    const int rule = ruleId % 10000;

    const CPropVariant* kindValue = sfbag::Value(prop, "DWHTYPE");
    // There is no default kind to fall back on, so a missing value throws, whereas other missing
    // inputs below return 0.
    if (!kindValue) throw CPropException(kNoPlacementKind, 0);
    const int placementKind = kindValue->GetAsInteger();
    AcGePoint3d base = sfbag::Point(prop, "PTBASE");
    const CPropVariant* dirValue = sfbag::Value(prop, "VCTJM");
    const AcGeVector3d sectionDir = dirValue ? dirValue->GetAsVector3d() : AcGeVector3d(0, 0, 0);

    double height = 0.0;
    // The value held under Width serves as the height in the polyline branches below.
    if (!ComNumber(comId, CComParmsSet_ParmName::Width, height)) return 0;
    // Without its bottom elevation the opening cannot be placed.
    const CPropVariant* bottom = sfbag::Value(prop, "BOTTOMBG");
    if (!bottom) return 0;
    // The stored bottom elevation replaces whatever z PTBASE carried.
    base.z = bottom->GetAsDouble();
    CPropVariants* attrs = item->GetAccesProp();
    const double attachment = AttrNumber(attrs, "附件高度(mm)");

    // This path builds nothing, so the bodies must already be in the item. With none there, the
    // totals are 0 and the call still returns 1.
    if (rule == 3042) {
        const Measured measured = ScanRules(item);
        double volume = 0.0, area = 0.0, length = 0.0;
        // The item's own slots: a body the intersection empties leaves its
        // slot null. What each body loses counts towards the rule.
        for (AcDbEntity*& body : item->GetCalSolidSlots()) {
            if (!body) continue;
            int done = 0;
            double bodyVolume = 0.0, bodyArea = 0.0, bodyLength = 0.0;
            if (placementKind != 0) {
                // Every opening along a plan polyline is deducted along it,
                // whichever rule measured it.
                done = AlgRuleSubtract_FrameByPath(body, comType, comId, base, attrs, PlanPolyline(prop),
                                                   measured.withAttachment ? height + attachment : height,
                                                   bodyVolume, bodyArea, bodyLength);
            } else if (measured.byArea) {
                done = AlgRuleSubtract_FrameByBox(body, comType, comId, base, sectionDir, attrs, bodyVolume,
                                                  bodyArea, bodyLength);
            } else {
                done = AlgRuleSubtract_FrameBySection(body, comType, comId, base, sectionDir, attrs, bodyVolume,
                                                      bodyArea, bodyLength);
            }
            // One failed body ends the rule. The totals are locals until the loop is done, so no
            // partial sum reaches the rule.
            if (!done) return 0;
            volume += bodyVolume;
            area += bodyArea;
            length += bodyLength;
        }
        SetVolume(volume);
        SetArea(area);
        SetLength(length);
        return 1;
    }

    const AcDbPolyline* plan = PlanPolyline(prop);
    AcDbEntity* body = nullptr;
    if (placementKind != 0) {
        if (!plan) return 0;
        // The attachment counts only under rule 1062: a height of 1500 with an attachment of 100
        // is swept as 1600 there and as 1500 under other rules.
        body = CreateCalSolid_Poly(base, plan, rule == 1062 ? height + attachment : height, attrs, rule, unit);
    } else {
        body = CreateCalSolid(base, sectionDir, comId, attrs, rule, unit, prop);
    }
    if (!body) return 0;
    // The item has the body from here on, so a later return of 0 leaves it there.
    item->AddCalSolid(body);

    if (rule == 1086) {
        double perimeter = 0.0, bottomLength = 0.0;
        if (!GetSectionPerimeter(comId, perimeter, bottomLength)) return 0;
        const double depth = sfbag::Number(prop, "bksd");
        const CPropVariant* sillText = sfbag::Value(prop, "ldgd");
        const double sill = sillText ? sillText->GetAsDouble() : 0.0;
        // A missing ldgd reads as 0, and a zero sill leaves the bottom edge out. With perimeter
        // 6000, bottom 1500 and depth 200 the area is 4500 * 200 * 2 = 1800000; with a sill it is
        // 6000 * 200 * 2 = 2400000.
        if (CCalAlg_Common::CompareWithPrecision(sill, 0.0, 6) == 0) {
            SetCalFormula("(" + Num(perimeter) + "-" + Num(bottomLength) + ")*" + Num(depth));
            SetArea((perimeter - bottomLength) * depth * 2);
        } else {
            SetCalFormula(Num(perimeter) + "*" + Num(depth));
            SetArea(perimeter * depth * 2);
        }
    }
    // Rule 1086 comes through here too, after its own formula and area have been set. The plan is
    // not null in this branch, as a missing one has already returned 0.
    if (placementKind != 0) return SetRuleFormula_Poly(rule, plan, height, attrs, unit, attachment);
    return SetRuleFormula(rule, comId, attrs, unit, attachment);
}
