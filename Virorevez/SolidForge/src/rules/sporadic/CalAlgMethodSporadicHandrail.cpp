// Handrails: the rail measured and handed to the item with the balusters;
// deductions turn the rail volume the neighbours take into a length.
#include "SolidForge/CalAlgMethodSporadicCom.h"
#include "SolidForge/CalAlg_Common.h"

#include "HandrailModel.h"
#include "SporadicSteps.h"

int CCalAlgMethodSporadicCom::DoCal_Handrail(CCalEntity* entity, CCalItem* item, int rule)
{
    using namespace sfsporadic;
    const int group = rule / 1000;
    if (group == 1) {
        sfhandrail::Parts parts;
        if (!sfhandrail::Build(entity->GetPropW(), parts, true)) return 0;
        double volume = 0.0, area = 0.0;
        if (parts.rail) Measure(parts.rail, volume, area);
        SetVolume(volume);
        SetArea(area);
        SetLength(parts.sweep || rule == 1103 ? parts.planLength : parts.chainLength);
        if (!parts.rail || !parts.posts) return 0;
        item->AddCalSolid(parts.rail);
        item->AddCalSolid(parts.posts);
        parts.rail = parts.posts = nullptr;
        return 1;
    }
    if (group != 3) return 1;

    std::vector<AcDbEntity*>& solids = item->GetCalSolidSlots();
    for (std::size_t i = 0; i < solids.size(); ++i) {
        if (!solids[i]) continue;
        double volume = 0.0, area = 0.0;
        if (!CCalAlg_Common::AlgRuleSubtract_Common(entity, solids[i], entity->GetComType(), rule, volume, area))
            return 0;
        if (i != 0) continue;
        const auto* results = item->GetCalItemResultArr();
        if (!results || results->empty()) return 1;
        const CCalItem::CCalItemResult* base = results->front();
        // The share of the rail's volume the neighbours took, of its length;
        // nothing when the base result measured no rail.
        if (base && qncommon::CompareDbl(base->m_dVolume, 0) != 0)
            SetLength(volume / base->m_dVolume * base->m_dLength);
    }
    return 1;
}
