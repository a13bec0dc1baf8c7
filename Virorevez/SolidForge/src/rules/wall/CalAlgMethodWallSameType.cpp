// Overlaps between walls: which of two overlapping walls measures the shared
// volume, and what the item's solids lose to the walls it gives way to.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewWall.h"
#include "EntityModeBag.h"
#include "ViewBagValues.h"
#include "DeductSteps.h"

namespace sfwallsametype {

using namespace sfdeductsteps;

constexpr double kBothSidesShift = 0.06;
constexpr double kPointTol = 2.0;

bool IsAttachedWallItem(int id) { return sfbag::IsOneOf(id, {30205, 30305, 30805, 30403, 30503}); }
bool IsCopingItem(int id) { return sfbag::IsOneOf(id, {30206, 30306, 30806, 30404, 30504}); }
bool IsAlwaysDeducting(int id)
{
    return sfbag::IsOneOf(id, {30202, 30203, 30204, 30302, 30303, 30304, 30402, 30502, 30802, 30803});
}
bool IsBothSidesItem(int id) { return sfbag::IsOneOf(id, {30202, 30203, 30302, 30303, 30802, 30803}); }
bool IsOuterWall(int type) { return type == 302 || type == 304; }

// The wall's thickness, kept as text in the bag.
double Thickness(CComProp* prop)
{
    const CPropVariant* v = sfbag::Value(prop, "Width");
    return v ? viewbag::TextNumber(v->GetAsString()) : 0.0;
}

struct Span {
    double top, bottom;
    double Height() const { return top - bottom; }
};

Span SpanOf(CComProp* prop)
{
    return {std::max(sfbag::Number(prop, "d_BgOfStartPt"), sfbag::Number(prop, "d_BgOfEndPt")),
            std::min(sfbag::Number(prop, "d_dStartDibg"), sfbag::Number(prop, "d_dEndDibg"))};
}

int Cmp6(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 6); }

// The neighbour solids of the item's kind: a coping or an attached wall for
// those items, every view solid otherwise.
std::vector<AcDbEntity*> WallSolidsFor(CCalEntity* nb, int itemId)
{
    CModelView* view = nb->GetModelView();
    if (!view) return {};
    if (IsCopingItem(itemId) || IsAttachedWallItem(itemId)) {
        auto* wallView = dynamic_cast<CModelViewWall*>(view);
        AcDbEntity* s = !wallView              ? nullptr
                        : IsCopingItem(itemId) ? wallView->GetCopingSolid()
                                               : wallView->GetAttachedWallSolid();
        if (!s) return {};
        return {s};
    }
    return view->GetSolidEntity();
}

}  // namespace sfwallsametype

int CCalAlgMethodWall::AlgRuleSubtract_ZXJ(CCalEntity* entity, CCalItem* item)
{
    using namespace sfwallsametype;
    CTiming timing("CCalAlgMethodWall::AlgRuleSubtract_ZXJ", "CCalAlgMethodWall");
    if (!entity || !item) return 1;
    const int itemId = item->GetCalItemID();
    const std::string unit = item->GetUnit();
    std::vector<CCalEntity*> neighbours;
    std::vector<int> types{entity->GetComType()};
    if (IsAttachedWallItem(itemId) || IsCopingItem(itemId)) types.insert(types.end(), {302, 304});
    for (int type : types) {
        std::unique_ptr<std::vector<CCalEntity*>> related(
            CCalEntitesManager::Instance()->GetCalEntitys(entity, type));
        if (related) neighbours.insert(neighbours.end(), related->begin(), related->end());
    }
    if (neighbours.empty()) return 1;

    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    double volume = 0.0, area = 0.0;
    // Whether the wall gives way to a neighbour does not depend on the solid:
    // unless both sides are tested on what is left, the neighbours it gives
    // way to go in one subtraction.
    const bool eachInTurn = unit != "m2" && IsBothSidesItem(itemId);
    // The walls subtracted are shown; one the solid service refuses gets an
    // error line and the others are still deducted.
    auto Subtract = [&](AcDbEntity*& solid, const std::vector<AcDbEntity*>& of, const std::vector<CCalEntity*>& owners) {
        const std::vector<int> done = SubtractInterfering(solid, of, kTol);
        for (std::size_t k = 0; k < done.size(); ++k) {
            if (done[k] == 1)
                MarkShown(owners[k], of[k]);
            else if (done[k] < 0)
                ReportRefused(entity, 3001, owners[k]);
        }
    };
    for (AcDbEntity*& solid : slots) {
        Cuts cuts;
        if (!eachInTurn) {
            for (CCalEntity* nb : neighbours)
                if (nb && !IsSelf(entity, nb) &&
                    (IsAlwaysDeducting(itemId) || CheckGiveWay_ZXJ(neighbours, entity, nb, itemId)))
                    cuts.Add(nb, WallSolidsFor(nb, itemId));
            // A wall that gives way to none of them loses nothing.
            if (cuts.solids.empty()) continue;
        }
        const Loss loss(solid);
        if (eachInTurn) {
            for (CCalEntity* nb : neighbours) {
                if (!nb || IsSelf(entity, nb)) continue;
                for (AcDbEntity* other : WallSolidsFor(nb, itemId)) {
                    if (!other || !Interferes(solid, other)) continue;
                    if (!IsAlwaysDeducting(itemId) && !CheckGiveWay_ZXJ(neighbours, entity, nb, itemId)) continue;
                    if (!CheckOverlapBothSides(entity, solid, other, itemId)) continue;
                    // One by one through the same subtraction, so that a solid
                    // the service cannot trust is refused here too.
                    Subtract(solid, {other}, {nb});
                }
            }
        } else {
            Subtract(solid, cuts.solids, cuts.owners);
        }
        loss.AddTo(solid, volume, area);
    }
    SetVolume(volume);
    SetArea(area);
    SetLength(volume / 3.0);
    return 1;
}

int CCalAlgMethodWall::CheckGiveWay_ZXJ(const std::vector<CCalEntity*>& neighbours, CCalEntity* wall,
                                        CCalEntity* other, int itemId)
{
    using namespace sfwallsametype;
    if ((IsAttachedWallItem(itemId) || IsCopingItem(itemId)) && IsOuterWall(other->GetComType())) return 1;
    CComProp* mine = wall->GetPropW();
    CComProp* theirs = other->GetPropW();
    const double tW = Thickness(mine), tN = Thickness(theirs);
    if (tW > tN) return 0;
    if (tW < tN) return 1;

    const Span w = SpanOf(mine), n = SpanOf(theirs);
    if (Cmp6(w.Height(), n.Height()) != 0) {
        // At a common top the taller wall keeps the overlap; otherwise the
        // wall reaching higher gives way.
        if (Cmp6(w.top, n.top) == 0 && w.Height() > n.Height()) return 0;
        return Cmp6(w.top, n.top) >= 0 ? 1 : 0;
    }
    if (Cmp6(w.bottom, n.bottom) != 0) return Cmp6(w.top, n.top) > 0 ? 0 : 1;

    const int kW = GetZxDirectionKind(mine), kN = GetZxDirectionKind(theirs);
    if (kW != kN) return kW < kN ? 0 : 1;
    // The wall met first in the kernel's order keeps the overlap.
    for (CCalEntity* e : neighbours) {
        if (e == wall) return 0;
        if (e == other) return 1;
    }
    return 1;
}

int CCalAlgMethodWall::GetZxDirectionKind(CComProp* props)
{
    if (sfbag::Number(props, "d_ZxBugle") > 0.03) return 3;
    const AcGePoint3d s = sfbag::Point(props, "Pt_StartPtOfZx");
    const AcGePoint3d e = sfbag::Point(props, "Pt_EndPtOfZx");
    if (std::fabs(s.y - e.y) < 0.03) return 0;
    if (std::fabs(s.x - e.x) < 0.03) return 1;
    return 2;
}

int CCalAlgMethodWall::CheckOverlapBothSides(CCalEntity* wall, AcDbEntity* itemSolid, AcDbEntity* otherSolid,
                                             int itemId)
{
    using namespace sfwallsametype;
    if (!IsBothSidesItem(itemId)) return 1;
    const AcGeVector3d d = WallAcross(wall->GetPropW()) * kBothSidesShift;
    return InterferesShifted(itemSolid, otherSolid, d) && InterferesShifted(itemSolid, otherSolid, -d) ? 1 : 0;
}

int CCalAlgMethodWall::AlgRuleSubtract_ZXJ_WQ(CCalEntity* entity, CCalItem* item)
{
    using namespace sfwallsametype;
    CTiming timing("CCalAlgMethodWall::AlgRuleSubtract_ZXJ_WQ", "CCalAlgMethodWall");
    if (!entity || !item) return 1;
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    std::vector<int> types{303, 305, 308};
    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& solid : slots) {
        const Loss loss(solid);
        if (!CCalAlg_Common::Subtract_Common(solid, types, entity)) return 0;
        loss.AddTo(solid, volume, area);
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}

int CCalAlgMethodWall::GetZxJointCode(CCalEntity* wall, CCalEntity* other, int& code)
{
    code = 0;
    CComProp* mine = wall ? wall->GetPropW() : nullptr;
    CComProp* theirs = other ? other->GetPropW() : nullptr;
    const AcGePoint3d s = sfbag::Point(mine, "Pt_StartPtOfZx"), e = sfbag::Point(mine, "Pt_EndPtOfZx");
    auto atAnEnd = [&](const AcGePoint3d& p) {
        return p.distanceTo(s) < sfwallsametype::kPointTol || p.distanceTo(e) < sfwallsametype::kPointTol;
    };
    if (atAnEnd(sfbag::Point(theirs, "Pt_StartPtOfZx"))) code += 1;
    if (atAnEnd(sfbag::Point(theirs, "Pt_EndPtOfZx"))) code += 2;
    return 1;
}
