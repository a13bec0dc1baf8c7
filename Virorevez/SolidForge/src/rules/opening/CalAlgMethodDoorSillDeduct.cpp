// The deductions of window-sill boards: rule 3082 removes only the board's
// overlap with each neighbour shrunk by 0.03 along the board's directions,
// and the common form with the area filters of the rule-table engine.
#include <memory>
#include <string>
#include <vector>

#include "BoolFailure.h"
#include "DeductSteps.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodDoor.h"

#include "DoorSteps.h"
#include "EntityModeBag.h"

namespace sfdoorsilldeduct {

constexpr double kInset = 0.03;

// The offsets of rule 3082: each end direction and its plan normal both
// ways (the end's only when the two ends differ); a zero direction gives
// none of its own.
std::vector<AcGeVector3d> InsetOffsets(CComProp* prop)
{
    const AcGeVector3d z(0, 0, 1);
    const CPropVariant* bv = sfbag::Value(prop, "BEGINDIRC");
    const CPropVariant* ev = sfbag::Value(prop, "ENDDIRC");
    const AcGeVector3d begin = bv ? bv->GetAsVector3d() : AcGeVector3d(0, 0, 0);
    const AcGeVector3d end = ev ? ev->GetAsVector3d() : AcGeVector3d(0, 0, 0);
    std::vector<AcGeVector3d> out;
    // A direction of (1,0,0) gives (0.03,0,0), (-0.03,0,0), (0,-0.03,0) and (0,0.03,0). A vertical
    // direction has no plan normal and gives just the first pair.
    const auto add = [&](const AcGeVector3d& dir) {
        if (!(dir.length() > 0)) return;
        const AcGeVector3d d = dir.normal() * kInset;
        out.push_back(d);
        out.push_back(-d);
        const AcGeVector3d side = d.crossProduct(z);
        if (side.length() > 0) {
            out.push_back(side.normal() * kInset);
            out.push_back(-side.normal() * kInset);
        }
    };
    // Both directions are brought to the same length before they are compared, so (2,0,0) and
    // (5,0,0) count as equal and give four offsets instead of eight.
    const AcGeVector3d b = begin.length() > 0 ? begin.normal() * kInset : begin;
    const AcGeVector3d e = end.length() > 0 ? end.normal() * kInset : end;
    add(begin);
    if (!b.isEqualTo(e)) add(end);
    return out;
}

// Whether the deduction under the rule takes the neighbour: the area
// filters read "d_dArea" for 3015, 3041, 3084, 3085 and 3087 only, so 3036
// and 3083 take no neighbour.
bool TakesNeighbour(CCalEntity* entity, CCalEntity* nb, int rule)
{
    using namespace sfdeductsteps;
    // The area is read just for the rules that filter by it; for the others it stays 0, and the
    // default branch below ignores it.
    const bool readsArea = rule == 3015 || rule == 3041 || rule == 3084 || rule == 3085 || rule == 3087;
    const double area = readsArea ? NeighbourArea(nb) : 0.0;
    switch (rule) {
    case 3015:
        return Exceeds(area, kSmallArea) && entity->IsBigThan(nb, kSmallArea) == 1;
    case 3036:
    case 3041:
        return Exceeds(area, kSmallArea);
    case 3083:
    case 3084:
    case 3085:
    case 3087:
        return Exceeds(area, kLargeArea);
    default:
        return true;
    }
}

}  // namespace sfdoorsilldeduct

// Cuts the slots in place and sets the total loss over all of them. Without neighbours it succeeds
// early and sets no quantities.
int CCalAlgMethodDoor::AlgRuleSubtract_Windowsill(CCalEntity* entity, CComProp* prop, CCalItem* item, int comType,
                                                  int rule)
{
    using namespace sfdoorsilldeduct;
    using namespace sfdeductsteps;
    const std::vector<AcGeVector3d> offsets = InsetOffsets(prop);
    std::vector<int> types;
    // The board's own type stays in the list: boards overlapping boards
    // deduct each other.
    if (!RuleTypes(comType, rule, false, types)) return 0;
    const std::vector<CCalEntity*> neighbours = Related(entity, types);
    if (neighbours.empty()) return 1;
    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (!solid) continue;
        // The state before the first cut has to be captured here, outside the neighbour loops,
        // because AddTo below settles the loss of all cuts on this solid together.
        const Loss loss(solid);
        for (CCalEntity* nb : neighbours) {
            CModelView* view = nb->GetModelView();
            for (AcDbEntity* t : view ? view->GetSolidEntity() : std::vector<AcDbEntity*>{}) {
                // A cut may change the solid or use it up, so it is tested again before each
                // neighbour solid.
                if (!solid || !Interferes(solid, t)) continue;
                AcDbEntity* inner = GetInnerOverlapSolid(solid, t, offsets);
                if (!inner) continue;
                double v0 = 0.0, a0 = 0.0, v1 = 0.0, a1 = 0.0;
                // These measures cover a single cut and decide the marking; the deducted totals
                // come from the loss object.
                Measure(solid, v0, a0);
                if (!Factory()->booleanOper(CEntityFactory::kSubtract, solid, inner, 0, kTol)) ThrowBoolFailed();
                Measure(solid, v1, a1);
                // A neighbour is shown when its own cut took a face's worth.
                if (CCalAlg_Common::CompareWithPrecision(a0 - a1, 1.0, 6) == 1) MarkShown(nb, t);
            }
        }
        loss.AddTo(solid, volume, area);
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}

AcDbEntity* CCalAlgMethodDoor::GetInnerOverlapSolid(AcDbEntity*& solid, AcDbEntity*& neighbour,
                                                    const std::vector<AcGeVector3d>& offsets)
{
    using namespace sfdeductsteps;
    std::vector<AcDbEntity*> parts;
    struct Free {
        std::vector<AcDbEntity*>& list;
        ~Free()
        {
            for (AcDbEntity* e : list) delete e;
        }
    } free{parts};
    for (const AcGeVector3d& o : offsets) {
        AcDbEntity* c = Factory()->clone(neighbour);
        Move(c, o);
        // The operation takes its operands by reference, so it gets a local pointer, and the flag
        // 1 keeps the board, which the next offsets need again.
        AcDbEntity* board = solid;
        if (c && !Factory()->booleanOper(CEntityFactory::kIntersect, c, board, 1, kTol)) {
            delete c;
            ThrowBoolFailed();
        }
        parts.push_back(c);
    }
    // Without any end direction there are no offsets, and the caller then deducts nothing.
    if (parts.empty()) return nullptr;
    AcDbEntity* r = parts.front();
    // Clearing the entry passes ownership to r; otherwise the guard would free the same body again
    // on return. The loop below does this for each part it consumes.
    parts.front() = nullptr;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // An empty intersection cannot grow again, so the loop stops and the guard frees the
        // remaining parts.
        if (!r) break;
        AcDbEntity* next = parts[i];
        parts[i] = nullptr;
        if (!Factory()->booleanOper(CEntityFactory::kIntersect, r, next, 0, kTol)) {
            delete r;
            ThrowBoolFailed();
        }
    }
    return r;
}

int CCalAlgMethodDoor::AlgRuleSubtract_WindowsillCommon(CCalEntity* entity, CComProp* prop, AcDbEntity*& solid,
                                                        int comType, int rule, double& volume, double& area)
{
    using namespace sfdoorsilldeduct;
    using namespace sfdeductsteps;
    std::vector<int> types;
    if (!RuleTypes(comType, rule, true, types)) return 0;
    std::vector<CCalEntity*> taken;
    for (CCalEntity* nb : Related(entity, types))
        if (TakesNeighbour(entity, nb, rule)) taken.push_back(nb);
    if (taken.empty()) return 1;
    const Loss loss(solid);
    // The path is tested for presence alone. A board without one succeeds uncut, with volume and
    // area unchanged.
    if (!sfbag::Value(prop, "PATH")) return 1;
    for (CCalEntity* nb : taken) {
        for (AcDbEntity* t : RuleSolids(nb, rule)) {
            if (!solid) break;
            // The local pointer and the flag 1 keep the neighbour's solid in place, as it is still
            // needed for the marking and by its owner. Unlike rule 3082, the full overlap is cut,
            // without an inset.
            AcDbEntity* kept = t;
            if (Factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, solid, kept, 1, kTol))
                MarkShown(nb, t);
        }
    }
    loss.AddTo(solid, volume, area);
    return 1;
}
