// Wall and column faces: the guard on the related wall, the dispatch by rule
// and the deductions of the rule table on the item's own solids.
#include <string>

#include "AreaGeom/GeBorder.h"
#include "ConvKit/Timing.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"

#include "MetopeSteps.h"

namespace sfmetopedispatch {

using namespace sfmetope;

bool IsDeductionRule(int rule)
{
    return sfbag::IsOneOf(rule, {3010, 3011, 3020, 3033, 3034, 3035, 3037, 3038, 3039, 3040, 3041,
                                 3065, 3066, 3067, 3074, 3075, 3076, 3092, 3097, 3099, 3107});
}

bool IsSideRule(int rule) { return IsColumnSideRule(rule) || IsAlongSideRule(rule); }

// A 704 or 705 face is measured only on a related wall that is neither a
// zero wall nor a curtain wall (a wall not in the run does not stop it).
bool HasMeasuredWall(CCalEntity* entity, CComProp* props)
{
    const int type = entity->GetComType();
    return (type != 704 && type != 705) || OnMeasuredWall(props);
}

}  // namespace sfmetopedispatch

int CCalAlgMethodDecorate::DoCal_Metope_Cylinder(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace sfmetopedispatch;
    CTiming timing("CCalAlgMethodDecorate::DoCal_Metope_Cylinder", "CCalAlgMethodDecorate");
    CComProp* props = entity->GetPropW();
    const int comType = entity->GetComType();
    if (!HasMeasuredWall(entity, props)) return 1;
    const int rule = ruleId % 10000;
    if (rule == 1087 || rule == 1088) return CalBase_Metope_Cylinder(entity, props, item);
    if (IsDeductionRule(rule)) return MetopeDeduction(entity, props, item, comType, rule);
    if (IsSideRule(rule)) return AlgRuleSubtract_KTCM_Metope_Cylinder(entity, props, item, comType, rule);
    if (rule == 3030 || rule == 3082 || rule == 3104)
        return AlgRuleSubtract_KCDBX_Metope_Cylinder(entity, props, item, comType, rule);
    if (rule == 3063 || rule == 3077 || rule == 3064 || rule == 3078) return MetopeBandCut(entity, props, item, rule);
    if (rule == 3073) return AlgRuleSubtract_ExceptHost_Metope(entity, props, item, comType, rule);
    if (sfbag::IsOneOf(rule, {2001, 2002, 2004, 2008, 2018, 2024, 2061}))
        return MetopeAddition(entity, props, item, comType, rule);
    return 0;
}

int CCalAlgMethodDecorate::MetopeDeduction(CCalEntity* entity, CComProp* props, CCalItem* item, int comType,
                                           int ruleId)
{
    using namespace sfmetopedispatch;
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    if (slots.empty()) return 1;
    const int offset = sfbag::Integer(props, "b_bIsGG");
    const double bulge = sfbag::Number(props, "d_dBugle");
    AcGeVector3d dir(0, 0, 0);
    viewbag::Vector(props, "vDir_Dir", dir);
    const AcGeVector3d o = UnitOrZero(dir) * 0.03;
    // Half into the layer for the stairs and the rule 3099, towards the wall
    // otherwise.
    const AcGeVector3d shift = (ruleId == 3035 || ruleId == 3099) ? o / 2.0 : -o;
    AcGeVector3d move(0, 0, 0);
    AcGeVector3d moveVector;
    if (viewbag::Vector(props, "vDir_vMoveVector", moveVector)) {
        if (sfbag::IsOneOf(ruleId, {3037, 3038, 3040, 3041})) {
            move = -moveVector;
            if (offset == 0) move = UnitOrZero(move) * 10.0;
        } else if (ruleId == 3039 && offset != 0) {
            move = -moveVector;
        }
    }
    const bool arc = IsArc(bulge) && offset == 1;
    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& solid : slots) {
        int ok = 1;
        if (arc) {
            const CGeBorder line(sfbag::Point(props, "Pt_startPt"), sfbag::Point(props, "Pt_endPt"), bulge);
            const AcGePoint3d centre = line.GetPointCent();
            ok = AlgRuleSubtract_ByRule_ArcMetope(entity, solid, comType, ruleId, centre,
                                                  centre.distanceTo(sfbag::Point(props, "Pt_startPt")), volume, area);
        } else {
            // The face is tested and cut as if moved by the shift: its
            // neighbours move the other way, and the face keeps its place.
            const AcGeVector3d toolShift = -(shift + move);
            if (ruleId == 3011 || ruleId == 3020)
                ok = sfmetopesurface::ByRule(entity, solid, comType, ruleId, ruleId == 3020, toolShift, volume, area);
            else
                ok = CCalAlg_Common::AlgRuleSubtract_Common(entity, solid, comType, ruleId, 1.0, toolShift, volume,
                                                            area);
        }
        if (!ok) return 0;
    }
    SetVolume(volume);
    SetArea(area);
    if (item->GetUnit() == "m") SetLength(ItemBandLength(props, item, comType, area));
    return 1;
}
