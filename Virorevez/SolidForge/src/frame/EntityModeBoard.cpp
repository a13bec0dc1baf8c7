#include "SolidForge/EntityModeBoard.h"

#include <algorithm>

#include "EntityModeBag.h"

IMPLEMENT_DYNCREATE(CEntityModeBoard, CEntityMode)

int CEntityModeBoard::GetEntityTop_BottomBG(CCalEntity* entity, double& top, double& bottom)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    if (!prop) return 0;
    const double w = sfbag::Number(prop, "Width");  // the slab thickness
    switch (sfbag::Integer(prop, "BANTYPE")) {
    case 0:  // flat
        if (const CPropVariant* v = sfbag::Value(prop, "TOPBG")) top = v->GetAsDouble();
        bottom = top - w;
        return 1;
    case 1:  // sloped
        top = sfbag::Point(prop, "PTTOPMOST").z;
        bottom = sfbag::Point(prop, "PTBOTTOMMOST").z;
        return 1;
    case 2:  // arched: the bottom stays as passed
        top = sfbag::Point(prop, "GBAN_PTBEGIN").z + sfbag::Number(prop, "GBAN_GG");
        return 1;
    case 3:  // dome: the bottom stays as passed
        top = sfbag::Point(prop, "PTINSERT").z + sfbag::Number(prop, "GG");
        return 1;
    case 4:  // spiral
        if (const CPropVariant* v = sfbag::Value(prop, "TOPBG")) top = v->GetAsDouble() + w;
        if (const CPropVariant* v = sfbag::Value(prop, "DOWNBG")) bottom = v->GetAsDouble() - w;
        return 1;
    case 6: {  // elevations at the four corners
        const double bg[4] = {sfbag::Number(prop, "BG1"), sfbag::Number(prop, "BG2"), sfbag::Number(prop, "BG3"),
                              sfbag::Number(prop, "BG4")};
        top = *std::max_element(bg, bg + 4) + w;
        bottom = *std::min_element(bg, bg + 4) - w;
        return 1;
    }
    default:
        return 0;
    }
}
