// The deductions of slabs: the walk over the item's solids, and the overlap
// with other slabs of the same type.
#include <memory>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodBoard.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

#include "BoardRuleSteps.h"
#include "DeductSteps.h"
#include "RuleSolidGuards.h"
#include "ViewBagValues.h"

namespace sfboarddeduct {

// The rule of the overlap with slabs of the same type.
constexpr int kSameTypeRule = 3001;

// The plan area of the slab's "JMPOLY"; false when it has none.
bool OutlineArea(CCalEntity* slab, double& area)
{
    const AcDbPolyline* outline = slab ? viewbag::Polyline(slab->GetPropW(), "JMPOLY") : nullptr;
    if (!outline) return false;
    area = sfboardsteps::OutlineArea(outline);
    return true;
}

bool SameSlab(const CCalEntity* a, const CCalEntity* b) { return a == b || a->GetAcdbID() == b->GetAcdbID(); }

}  // namespace sfboarddeduct

int CCalAlgMethodBoard::CalDeduction(CCalEntity* entity, CCalItem* item, int ruleId, CComProp* prop, int comType)
{
    // A slab of given volume deducts only what the two rules take.
    if (comType == 402 && ruleId != 3020 && ruleId != 3036) return 1;
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& solid : slots) {
        if (!solid) continue;
        int ok = 0;
        switch (ruleId) {
        case 3036:
        case 3083:
            ok = SubtractOpenings(prop, ruleId, solid, volume, area);
            break;
        case 3035:
            ok = SubtractStairs(entity, solid, prop, ruleId, volume, area);
            break;
        case 3001:
            ok = SubtractSameType(entity, item->GetCalItemID(), solid, volume, area);
            break;
        default:
            ok = CCalAlg_Common::AlgRuleSubtract_Common(entity, solid, comType, ruleId, volume, area);
            break;
        }
        if (!ok) return 0;
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}

int CCalAlgMethodBoard::SubtractSameType(CCalEntity* entity, int, AcDbEntity*& solid, double& volume, double& area)
{
    using namespace sfboarddeduct;
    if (!entity || !solid) return 1;
    CEntityFactory* factory = CEntityFactory::Instance();
    const sfboardsteps::Mass before = sfboardsteps::Measure(solid);
    std::unique_ptr<std::vector<CCalEntity*>> related(
        CCalEntitesManager::Instance()->GetCalEntitys(entity, entity->GetComType()));
    // Slabs apart from each other are cut in one call; one near a waiting
    // cut is tested after it.
    sfdeductsteps::CutBatch batch(entity, kSameTypeRule, sfboardsteps::kTol);
    for (CCalEntity* other : *related) {
        if (!other || SameSlab(other, entity)) continue;
        CModelView* view = other->GetModelView();
        if (!view) continue;
        for (AcDbEntity* cutter : view->GetSolidEntity()) {
            if (cutter && batch.Near(cutter)) batch.Flush(solid);
            if (!solid) break;
            if (!cutter || !factory->checkInterference(solid, cutter, sfboardsteps::kTol)) continue;
            if (!YieldsToPeer(*related, entity, other)) continue;
            batch.Add(other, cutter);
        }
    }
    batch.Flush(solid);
    const sfboardsteps::Mass after = sfboardsteps::Measure(solid);
    volume += before.volume - after.volume;
    area += before.area - after.area;
    return 1;
}

int CCalAlgMethodBoard::YieldsToPeer(const std::vector<CCalEntity*>& related, CCalEntity* entity, CCalEntity* other)
{
    using namespace sfboarddeduct;
    double own = 0.0, theirs = 0.0;
    // Without both outlines there is no precedence: the pair is passed over.
    if (!OutlineArea(entity, own) || !OutlineArea(other, theirs)) return 0;
    const int order = CCalAlg_Common::CompareWithPrecision(own, theirs, 6);
    if (order != 0) return order == 1 ? 1 : 0;
    for (CCalEntity* e : related) {
        if (e == entity) return 1;
        if (e == other) return 0;
    }
    return 0;
}
