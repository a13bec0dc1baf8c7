#pragma once
// The steps the foundation deductions share: the persistent order of two
// drawing objects, the tie of two level ones, and the cut of a neighbour's
// solids out of an item solid through the engine's multi-tool subtraction.
#include <vector>

#include "Host/AcDbEntity.h"
#include "QuantCore/CalAlgRule.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"

#include "SolidForge/CalAlgMethodBase.h"

#include "DeductSteps.h"
#include "EntityModeBag.h"

namespace sffounddeduct {

using sfbag::FirstRule;

// The persistent order of two drawing objects: by handle, then by id.
inline bool HandleBefore(const CCalEntity* a, const CCalEntity* b)
{
    const AcDbHandle ha = a->GetAcdbID().handle(), hb = b->GetAcdbID().handle();
    if (ha < hb) return true;
    if (hb < ha) return false;
    return a->GetAcdbID() < b->GetAcdbID();
}

// Cuts the neighbour's solids out of the item solid in place (the cuts
// stay); each cut that took something is shown (unless `show` is false) with the neighbour's view.
// A cut the solid service refused gets the run's error line and the others
// are still made. True when any cut took something.
inline bool CutNeighbour(AcDbEntity*& solid, const std::vector<AcDbEntity*>& cuts, CCalEntity* entity, CCalItem* item,
                         CCalEntity* nb, double tol = sfdeductsteps::kTol, bool show = true)
{
    std::vector<AcDbEntity*> tools;
    for (AcDbEntity* x : cuts)
        if (x) tools.push_back(x);
    if (!solid || tools.empty()) return false;
    const std::vector<int> done = sfdeductsteps::SubtractInterfering(solid, tools, tol);
    bool any = false, refused = false;
    for (std::size_t i = 0; i < done.size() && i < tools.size(); ++i) {
        if (done[i] == 1) {
            any = true;
            if (!show) continue;
            if (CModelView* view = nb->GetModelView())
                sfdeductsteps::MarkViewShown(view, tools[i]);
            else
                tools[i]->setVisibility(AcDb::kVisible, true);
        } else if (done[i] < 0) {
            refused = true;
        }
    }
    if (refused) sfdeductsteps::ReportRefused(entity, item, nb);
    return any;
}

// The tie of two foundations standing level: the list order, then the
// drawing handle (the lower keeps), so that exactly one gives way. 1 when
// the first gives way.
inline int LevelTie(const std::vector<CCalEntity*>& list, CCalEntity* first, CCalEntity* second)
{
    switch (CCalAlgMethodBase::GetEntityListOrder(list, first, second)) {
    case 0:
        return 0;
    case 1:
        return 1;
    default:
        return HandleBefore(first, second) ? 0 : 1;
    }
}

}  // namespace sffounddeduct
