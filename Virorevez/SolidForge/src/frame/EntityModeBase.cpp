#include "SolidForge/EntityModeBase.h"

#include <algorithm>

#include "EntityModeBag.h"

IMPLEMENT_DYNCREATE(CEntityModeBase, CEntityMode)

int CEntityModeBase::GetEntityTop_BottomBG(CCalEntity* entity, double& top, double& bottom)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    if (!prop) return 0;
    double floorElevation = 0.0;
    if (!sfbag::FloorElevation(entity, floorElevation)) return 0;

    const double base = sfbag::Number(prop, "d_jdbg");
    const int type = entity->GetComType();
    if (type >= 501 && type <= 504) {
        const double h = sfbag::Number(prop, "JMHeight");
        top = base + h;
        bottom = base - h;
    } else if (sfbag::IsOneOf(type, {505, 506, 508, 509, 512})) {
        // A body "H" high on its bottom "d_jdbg"; a pile hangs "H" from its
        // top "d_dDingbg" (its "d_jdbg" without one), down to its "d_jdbg"
        // at least. Without the elevation there is none to give.
        const CPropVariant* given = sfbag::Value(prop, "d_jdbg");
        const CPropVariant* pileTop = type == 506 ? sfbag::Value(prop, "d_dDingbg") : nullptr;
        if (!given && !pileTop) return 0;
        const double h = sfbag::Number(prop, "H");
        if (type == 506) {
            top = pileTop ? pileTop->GetAsDouble() : base;
            bottom = top - h;
            if (pileTop && given) bottom = std::min(bottom, base);
        } else {
            top = base + h;
            bottom = base;
        }
    } else if (type == 507) {
        const int mode = sfbag::Integer(prop, "i_MTJMode");
        const double t = sfbag::Number(prop, "hd");
        if (mode != 0) {
            top = sfbag::Point(prop, "Pt_top").z + t;
            bottom = sfbag::Point(prop, "Pt_Bottom").z - 2 * t;
        } else {
            top = base + t;
            bottom = base - 2 * t;
        }
    }

    // The first item of each cushion set gives that set's total; the
    // thicker set lowers the bottom.
    double cushion = 0.0, second = 0.0;
    bool cushionSeen = false, secondSeen = false;
    for (CCalItem* item : *entity->GetCalItems()) {
        if (!item) continue;
        const int id = item->GetCalItemID();
        if (sfbag::IsOneOf(id, {50103, 50202, 50303, 50403, 50703, 50903})) {
            if (!cushionSeen) cushion = sfbag::CushionThickness(entity, item);
            cushionSeen = true;
        } else if (sfbag::IsOneOf(id, {50104, 50203, 50304, 50404, 50704, 50904})) {
            if (!secondSeen) second = sfbag::CushionThickness(entity, item);
            secondSeen = true;
        } else if (sfbag::IsOneOf(id, {50105, 50206, 50305, 50405, 50705, 50905})) {
            sfbag::RaiseTopByExcavation(item, bottom, top);
        }
    }
    cushion = std::max(cushion, second);
    if (cushion > 0) bottom -= cushion;
    return 1;
}
