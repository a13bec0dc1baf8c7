// Floor finishes: the rule table, the base body and its upturn, the slab
// holes and the result of the deductions of an item with an upturn.
#include <string>
#include <vector>

#include "AreaGeom/AreaOpr.h"
#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "CadGlue/QnFun.h"
#include "CmdCore/AreaOprFast.h"
#include "ConvKit/Timing.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

#include "FinishSteps.h"

namespace sffloor {

using namespace sffinish;

// The column and wall types along which a floor's upturn rises.
constexpr int kUpturnTypes[] = {201, 202, 203, 204, 302, 303, 304, 305, 306, 307, 308, 309};

// The rules whose neighbours the rule table names.
bool IsTableRule(int rule)
{
    // With an upturn these rules go to AlgRuleSubtract_ByRule_Qj, without one to
    // AlgRuleSubtract_ByRule. Rules 3068 and 3074 share only the second route, so they stay out of
    // this list and have their own branches in FlooringDeduction.
    return sfbag::IsOneOf(rule, {3011, 3012, 3013, 3015, 3018, 3019, 3020, 3075, 3100});
}

// The rules that take the opening solids of doors and windows.
bool IsOpeningRule(int rule) { return sfbag::IsOneOf(rule, {3037, 3038, 3040, 3079}); }

// Points a one-slot list at an item's slot while it lives and writes what the
// deduction left back into the slot on every way out.
class SlotList {
public:
    // The list holds a copy of the pointer, so the slot itself is out of date until the destructor
    // runs and must not be read before then. The slot is kept by reference: it has to outlive this
    // object, and the vector it sits in must not be resized meanwhile.
    explicit SlotList(AcDbEntity*& slot) : m_slot(slot), m_list{slot} {}
    ~SlotList() { m_slot = m_list.front(); }
    // A copy would write its own pointer into the same slot when it ends, over what the other one
    // left there.
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;
    std::vector<AcDbEntity*>& List() { return m_list; }

private:
    AcDbEntity*& m_slot;
    std::vector<AcDbEntity*> m_list;
};

}  // namespace sffloor

// Rule 1087 builds the bodies and puts them into the item's slots; the other rules cut what they
// find there. The base rule therefore has to run before the deductions.
int CCalAlgMethodDecorate::DoCal_Flooring(CCalEntity* entity, CCalItem* item, int ruleId)
{
    CTiming timing("CCalAlgMethodDecorate::DoCal_Flooring", "CCalAlgMethodDecorate");
    CComProp* props = entity->GetPropW();
    const int comType = entity->GetComType();
    const std::string unit = item->GetUnit();
    if (ruleId == 1087) return CalBase_Flooring(entity, item, props);
    return FlooringDeduction(entity, item, props, comType, ruleId, unit);
}

// Picks the deduction by rule and by whether the item has an upturn. Rules without a branch return
// 1 and write no result; a failing deduction returns 0 before any result is set.
int CCalAlgMethodDecorate::FlooringDeduction(CCalEntity* entity, CCalItem* item, CComProp* props, int comType,
                                             int ruleId, const std::string& unit)
{
    using namespace sffloor;
    // A length item is settled here without touching the solids: only 3037 and 3038 deduct from
    // it, and the other rules leave its result as it is.
    if (unit == "m") {
        if (ruleId == 3037 || ruleId == 3038) AlgRuleSubtract_OpeningLength(entity, comType, ruleId, props);
        return 1;
    }
    double volume = 0.0, area = 0.0, length = 0.0, upturn = 0.0;
    // The holes are cut from every slot in one pass, so this rule needs no separate way for an
    // upturn.
    if (ruleId == 3036) {
        SubtractSlabHoles(entity, item, props, unit, volume, area);
        SetVolume(volume);
        SetArea(area);
        SetLength(0.0);
        return 1;
    }
    if (ruleId == 3110) {
        // Writes into the rule itself; its answer is not looked at.
        AlgRuleSubtract_Local(entity, props, item, comType);
        return 1;
    }
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    // CalBase_Flooring adds the body first and the upturn second, so slots[0] is the floor and
    // slots[1] the upturn. The slots are taken by reference: each cut changes the item's own
    // solids, and the next rule starts from what is left.
    const bool withUpturn = slots.size() >= 2;
    int ok = 1;
    if (IsTableRule(ruleId)) {
        ok = withUpturn ? AlgRuleSubtract_ByRule_Qj(entity, item, props, slots[0], comType, ruleId, slots[1],
                                                    volume, area, upturn)
                        : AlgRuleSubtract_ByRule(entity, slots, comType, ruleId, unit, volume, area, length);
    } else if (ruleId == 3035) {
        ok = withUpturn ? AlgRuleSubtract_Stairs_Qj(entity, item, slots[0], slots[1], props, ruleId, volume, area,
                                                    upturn)
                        : SubtractStairs(entity, item, slots, props, ruleId, unit, volume, area);
    } else if (ruleId == 3068) {
        ok = withUpturn ? AlgRuleSubtract_Stairs_Qj(entity, item, slots[0], slots[1], props, ruleId, volume, area,
                                                    upturn)
                        : AlgRuleSubtract_ByRule(entity, slots, comType, ruleId, unit, volume, area, length);
    } else if (IsOpeningRule(ruleId)) {
        if (withUpturn) {
            // The opening cuts the upturn alone; what it took counts as the
            // area removed.
            SlotList upturnOnly(slots[1]);
            // "upturn" stays 0 on this path, so WriteUpturnResult sets the removed area alone and
            // its text gets no 起卷 part. The list writes the cut solid back to slots[1] at the end
            // of this block.
            ok = AlgRuleSubtract_ByRule(entity, upturnOnly.List(), comType, ruleId, unit, volume, area, length);
        } else {
            ok = AlgRuleSubtract_ByRule(entity, slots, comType, ruleId, unit, volume, area, length);
        }
    } else if (ruleId == 3074) {
        ok = withUpturn ? AlgRuleSubtract_IndPole(entity, item, slots[0], slots[1], ruleId, volume, area, upturn)
                        : AlgRuleSubtract_ByRule(entity, slots, comType, ruleId, unit, volume, area, length);
    } else if (ruleId == 3086) {
        ok = withUpturn ? AlgRuleSubtract_IndPole(entity, item, slots[0], slots[1], ruleId, volume, area, upturn)
                        : CCalAlg_Common::AlgRuleSubtract_IndPole(entity, slots, unit, volume, area, length);
    } else {
        return 1;
    }
    if (!ok) return 0;
    if (withUpturn) {
        WriteUpturnResult(ruleId, area, upturn);
    } else {
        SetVolume(volume);
        SetArea(area);
        SetLength(length);
    }
    return 1;
}

// A negative change means the upturn grew and offsets part of the deduction. With 4000000 removed
// and a change of -1000000 the area becomes 3000000, and the text shows 2 deducted and "+起卷" with
// 0.5, which comes to the same 1.5 square metres of one side.
void CCalAlgMethodDecorate::WriteUpturnResult(int ruleId, double removedArea, double upturnChange)
{
    SetArea(removedArea + upturnChange);
    // The area is already set at this point; only the formula text is left as it was when the
    // floor itself lost nothing.
    if (CCalAlg_Common::CompareWithPrecision(removedArea, 0.0, 6) == 0) return;
    // Square metres of one side: the face bodies measure both.
    const double a = removedArea / 2.0 / 1000000.0;
    const double u = upturnChange / 2.0 / 1000000.0;
    std::string text = "-" + GetAlgRuleName(ruleId) + qncommon::SimpleStr(a, 3);
    if (CCalAlg_Common::CompareWithPrecision(u, 0.0, 4) == -1)
        text += "+起卷" + qncommon::SimpleStr(-u, 3);
    else if (CCalAlg_Common::CompareWithPrecision(u, 0.0, 4) == 1)
        text += "-起卷" + qncommon::SimpleStr(u, 3);
    m_strFormula2 = text;
}

// Builds the body and the upturn, lifts both by the same elevation and hands them to the item.
// Without a body it returns 0 and adds nothing, even if an upturn was built.
int CCalAlgMethodDecorate::CalBase_Flooring(CCalEntity* entity, CCalItem* item, CComProp* props)
{
    using namespace sffinish;
    AcDbPolyline* outline = Outline(props);
    const double elevation = sfbag::Number(props, "d_dBgForNoXie");
    const std::string unit = item->GetUnit();
    Owned body(CreateFlooringEntity(item, outline, unit));
    // Only items whose id ends in 3 get an upturn: 23 does, 30 does not. The result may still be
    // null, and then the item has a single slot.
    Owned upturn(item->GetCalItemID() % 10 == 3 ? CreateQiJuanEntity(entity, item) : nullptr);
    if (!body) return 0;
    // The perimeter only of an outline that bounds a body: an open one has
    // none.
    if (unit == "m") {
        double perimeter = 0.0;
        QnFun::geo::GetLenth(outline, perimeter);
        SetLength(perimeter);
    }
    const AcGeVector3d lift(0, 0, elevation);
    sfdeductsteps::Move(body.get(), lift);
    const Mass m = Measure(body.get());
    SetVolume(m.volume);
    SetArea(m.area);
    // The body has to go in before the upturn, because FlooringDeduction tells them apart by their
    // position. It is measured first, since release gives it away.
    item->AddCalSolid(body.release());
    if (upturn) {
        sfdeductsteps::Move(upturn.get(), lift);
        const Mass u = Measure(upturn.get());
        SetVolume(GetVolume() + u.volume);
        SetArea(GetArea() + u.area);
        item->AddCalSolid(upturn.release());
    }
    return 1;
}

AcDbEntity* CCalAlgMethodDecorate::CreateFlooringEntity(CCalItem* item, AcDbPolyline* outline, const std::string& unit)
{
    using namespace sffinish;
    if (!outline || !outline->isClosed()) return nullptr;
    if (unit == "m3") {
        // This thickness holds unless ItemNumber writes another; for units other than m3 a face
        // without thickness is built instead.
        double thickness = 0.03;
        ItemNumber(item, "厚度(mm)", thickness);
        return CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, thickness));
    }
    return Factory()->CreateFaceBody(outline);
}

// Cuts the floor's own border by the outlines of the related columns and walls, raises a vertical
// face on each piece and unites the faces into one body. It returns null when there is no height,
// no outline or no piece; otherwise the caller owns the body.
AcDbEntity* CCalAlgMethodDecorate::CreateQiJuanEntity(CCalEntity* entity, CCalItem* item)
{
    using namespace sffinish;
    double height = 0.0;
    // No upturn without the height, nor for one not above 0.
    if (!ItemNumber(item, "起卷高度(mm)", height) || !(height > 0.0)) return nullptr;
    std::vector<AcDbPolyline*> bounds;
    for (int type : sffloor::kUpturnTypes)
        for (CCalEntity* nb : sfdeductsteps::Related(entity, {type}))
            if (AcDbPolyline* outline = nb->GetBoundPoly()) bounds.push_back(outline);
    AcDbPolyline* own = entity->GetBoundPoly();
    if (!own || bounds.empty()) return nullptr;
    CGeArea area;
    area.ResignFrom(own);
    Owned faces;
    for (const CGeBorder& border : area.Get()) {
        std::vector<CGeBorder> pieces;
        CCalAlg_Common::CutBorderByPolylines(border, bounds, pieces, 0);
        for (const CGeBorder& piece : pieces) {
            AcDbEntity* face = Factory()->CreateFaceBody_extrude({piece.GetPointBegin(), piece.GetPointEnd()},
                                                                 {piece.GetBulge()}, AcGeVector3d(0, 0, 1), height);
            UniteInto(faces, face);
        }
    }
    return faces.release();
}

int CCalAlgMethodDecorate::SubtractSlabHoles(CCalEntity*, CCalItem* item, CComProp* props, const std::string& unit,
                                             double& volume, double& area)
{
    using namespace sffinish;
    // The extra 1 carries the prism beyond the finish: an m3 floor at elevation 100 with a
    // thickness of 50 has its top at 150 and gives 151.
    double h = sfbag::Number(props, "d_dBgForNoXie") + 1.0;
    double thickness = 0.0;
    if (unit == "m3" && ItemNumber(item, "厚度(mm)", thickness)) h += thickness;
    const int count = sfbag::Integer(props, "BDNUM");
    if (count < 1) return 1;
    // Up to the finish, or down past it when it lies below 0.
    const double reach = CCalAlg_Common::CompareWithPrecision(h, 0.0, 6) == 1 ? h : h - 0.06;
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (!solid) continue;
        const Mass before = Measure(solid);
        // The holes are numbered from 0, so a count of 2 reads BDPOLY0 and BDPOLY1. The loop ends
        // early once nothing is left of the solid.
        for (int j = 0; j < count && solid; ++j) {
            AcDbPolyline* hole = viewbag::Polyline(props, "BDPOLY" + std::to_string(j));
            if (!hole || !sfdeductsteps::Exceeds(PlanArea(hole), sfdeductsteps::kSmallArea)) continue;
            AcDbEntity* prism = CuttingPrism(hole, reach, {solid});
            if (prism) Subtract(solid, prism, 0);
        }
        const Mass after = Measure(solid);
        volume += before.volume - after.volume;
        area += before.area - after.area;
    }
    return 1;
}

// Splits the source's borders into areas and writes the outline of the largest into "result". It
// returns 0 only when the analysis fails, and "result" is then untouched; with no area above 0 it
// returns 1 and leaves "result" empty.
int CCalAlgMethodDecorate::GetMaxAreaPolyline(AcDbPolyline* source, AcDbPolyline* result)
{
    std::vector<CGeBorder> borders;
    AreaOpr::GetBorderFrom(source, borders);
    std::vector<CGeArea> areas;
    CAreaOprFast fast;
    if (!fast.AnalyseAreas(borders, areas, 0)) return 0;
    // Points into "areas", so that vector must not change before the outline is copied out.
    const CGeArea* largest = nullptr;
    double most = 0.0;
    for (const CGeArea& a : areas) {
        AcDbPolyline outline;
        a.GetPoly(outline);
        double area = 0.0;
        outline.getArea(area);
        // A later area wins only when strictly larger.
        if (area > most) {
            most = area;
            largest = &a;
        }
    }
    if (!result) return 1;
    result->reset(false, 0);
    if (largest) largest->GetPoly(result);
    return 1;
}
