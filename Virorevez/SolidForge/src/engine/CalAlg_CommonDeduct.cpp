// Rule-driven deduction and addition: the measured solid loses the solids of
// the neighbours that a rule names; what they removed is measured.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "ConvKit/Timing.h"
#include "Host/AcDb3dSolid.h"
#include "Host/AcDbEntity.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewPole.h"
#include "SolidMaker/EntityFactory.h"

#include "DeductSteps.h"

namespace sfdeduct {

using namespace sfdeductsteps;

// The entity's related entities of each type, in list order.
template <class Keep>
std::vector<CCalEntity*> Neighbours(CCalEntity* entity, const std::vector<int>& types, Keep keep)
{
    std::vector<CCalEntity*> out;
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    for (int type : types) {
        std::unique_ptr<std::vector<CCalEntity*>> related(store->GetCalEntitys(entity, type));
        for (CCalEntity* nb : *related)
            if (nb && keep(nb))
                out.push_back(nb);
    }
    return out;
}

std::vector<CCalEntity*> AllNeighbours(CCalEntity* entity, const std::vector<int>& types)
{
    return Neighbours(entity, types, [](CCalEntity*) { return true; });
}

// The neighbours' solids the rule deducts; false when the rule is not
// described for the type.
bool RuleCuts(CCalEntity* entity, int comType, int ruleId, Cuts& cuts)
{
    std::vector<int> types;
    if (!CRuleDesc_Manager::Instance()->GetCalRule_ComType(comType, ruleId, types))
        return false;
    // Only the first occurrence of the own type goes: a rule listing it
    // twice still deducts the other components of that type.
    if (auto own = std::find(types.begin(), types.end(), comType); own != types.end())
        types.erase(own);
    if (!entity)
        return true;
    const std::vector<CCalEntity*> neighbours = Neighbours(
        entity, types, [&](CCalEntity* nb) { return !IsSelf(entity, nb) && KeptForDeduction(entity, nb, ruleId); });
    for (CCalEntity* nb : neighbours)
        cuts.Add(nb, DeductedSolids(nb->GetModelView(), ruleId));
    return true;
}

// The neighbours' solids are moved by `toolShift` for the cut and back.
int SubtractByRule(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId, double tol, double& volume,
                   double& area, const AcGeVector3d& toolShift = AcGeVector3d::kIdentity)
{
    Cuts cuts;
    if (!RuleCuts(entity, comType, ruleId, cuts))
        return 0;
    // Neighbours without solids take nothing: the solid stays as it is.
    if (cuts.solids.empty())
        return 1;
    double v0 = 0.0, a0 = 0.0;
    Measure(solid, v0, a0);
    std::vector<int> done;
    {
        const ShiftedAll moved(cuts.solids, toolShift);
        done = SubtractInterfering(solid, cuts.solids, tol);
    }
    for (std::size_t k = 0; k < done.size(); ++k) {
        if (done[k] == 1)
            MarkShown(cuts.owners[k], cuts.solids[k]);
        else if (done[k] < 0)
            ReportRefused(entity, ruleId, cuts.owners[k]);
    }
    double v1 = 0.0, a1 = 0.0;
    Measure(solid, v1, a1);
    volume += v0 - v1;
    area += a0 - a1;
    return 1;
}

int SubtractRulesAtOnce(CCalEntity* entity, std::vector<AcDbEntity*>& solids, int comType,
                        const std::vector<int>& rules, double tol, std::vector<double>& volumes,
                        std::vector<double>& areas)
{
    Cuts cuts;
    std::vector<std::size_t> ruleOf;
    for (std::size_t r = 0; r < rules.size(); ++r) {
        if (!RuleCuts(entity, comType, rules[r], cuts))
            return 0;
        ruleOf.resize(cuts.solids.size(), r);
    }
    // The tools go in the rules' order: the solid service cuts a tool whose
    // box overlaps an earlier one's after it, so each takes what it would
    // take after the rules before it.
    volumes.resize(rules.size(), 0.0);
    areas.resize(rules.size(), 0.0);
    if (!entity || cuts.solids.empty())
        return 1;
    for (AcDbEntity*& solid : solids) {
        std::vector<int> done;
        std::vector<CEntityFactory::Taken> taken;
        Factory()->subtractInterfering(solid, cuts.solids, done, tol, &taken);
        for (std::size_t k = 0; k < done.size(); ++k) {
            if (done[k] == 1)
                MarkShown(cuts.owners[k], cuts.solids[k]);
            else if (done[k] < 0)
                ReportRefused(entity, rules[ruleOf[k]], cuts.owners[k]);
            volumes[ruleOf[k]] += taken[k].volume;
            areas[ruleOf[k]] += taken[k].area;
        }
    }
    return 1;
}

// Subtracts every solid of the neighbours' views, results not examined.
void SubtractAll(AcDbEntity*& solid, const std::vector<CCalEntity*>& neighbours)
{
    Cuts cuts;
    for (CCalEntity* nb : neighbours)
        if (CModelView* view = nb->GetModelView())
            cuts.Add(nb, view->GetSolidEntity());
    SubtractInterfering(solid, cuts.solids, kTol);
}

}  // namespace sfdeduct

int CCalAlg_Common::AlgRuleSubtract_Common(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                           double& volume, double& area)
{
    CTiming timing("CCalAlg_Common::AlgRuleSubtract_Common", true, "CommonFuntion", false);
    return sfdeduct::SubtractByRule(entity, solid, comType, ruleId, sfdeduct::kTol, volume, area);
}

int CCalAlg_Common::AlgRuleSubtract_Common(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                           double tol, double& volume, double& area)
{
    CTiming timing("CCalAlg_Common::AlgRuleSubtract_Common", true, "CommonFuntion", false);
    return sfdeduct::SubtractByRule(entity, solid, comType, ruleId, tol, volume, area);
}

int CCalAlg_Common::AlgRuleSubtract_Common(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                           double tol, const AcGeVector3d& toolShift, double& volume, double& area)
{
    CTiming timing("CCalAlg_Common::AlgRuleSubtract_Common", true, "CommonFuntion", false);
    return sfdeduct::SubtractByRule(entity, solid, comType, ruleId, tol, volume, area, toolShift);
}

int CCalAlg_Common::AlgRulesSubtract_Common(CCalEntity* entity, std::vector<AcDbEntity*>& solids, int comType,
                                            const std::vector<int>& ruleIds, double tol, std::vector<double>& volumes,
                                            std::vector<double>& areas)
{
    CTiming timing("CCalAlg_Common::AlgRuleSubtract_Common", true, "CommonFuntion", false);
    return sfdeduct::SubtractRulesAtOnce(entity, solids, comType, ruleIds, tol, volumes, areas);
}

int CCalAlg_Common::AlgRuleADD_Common(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                      double& volume, double& area)
{
    using namespace sfdeduct;
    CTiming timing("CCalAlg_Common::AlgRuleADD_Common", true, "CommonFuntion", false);
    std::vector<int> types;
    if (!CRuleDesc_Manager::Instance()->GetCalRule_ComType(comType, ruleId, types))
        return 0;
    if (!entity)
        return 1;
    const bool largeOnly = ruleId == 2025 || ruleId == 2026 || ruleId == 2027;
    const std::vector<CCalEntity*> neighbours = Neighbours(entity, types, [&](CCalEntity* nb) {
        return !IsSelf(entity, nb) && (!largeOnly || Exceeds(NeighbourArea(nb), kLargeArea));
    });
    if (neighbours.empty())
        return 1;
    double a0 = 0.0;
    Measure(solid, volume, a0);
    Cuts cuts;
    for (CCalEntity* nb : neighbours) {
        CModelView* view = nb->GetModelView();
        if (!view)
            continue;
        std::vector<AcDbEntity*> of = view->GetSolidEntity();
        // Rule 2024 takes the last solid only; a view without solids gives none.
        if (ruleId == 2024 && of.size() > 1)
            of.erase(of.begin(), of.end() - 1);
        cuts.Add(nb, of);
    }
    const std::vector<int> done = SubtractInterfering(solid, cuts.solids, kTol);
    for (std::size_t k = 0; k < done.size(); ++k) {
        if (done[k] < 0)
            ReportRefused(entity, ruleId, cuts.owners[k]);
        if (done[k] != 1)
            continue;
        double v = 0.0, a = 0.0;
        Measure(cuts.solids[k], v, a);
        area += a;
    }
    double a1 = 0.0;
    Measure(solid, volume, a1);
    area += a1 - a0;
    return 1;
}

int CCalAlg_Common::AlgRuleSubtract_IndPole(CCalEntity* entity, std::vector<AcDbEntity*>& solids,
                                            const std::string& /*unit*/, double& volume, double& area,
                                            double& /*length*/)
{
    using namespace sfdeduct;
    CTiming timing("CCalAlg_Common::AlgRuleSubtract_IndPole", true, "CommonFuntion", false);
    if (solids.empty() || !entity)
        return 1;
    struct Column {
        AcDbEntity* solid;
        CModelView* view;
    };
    std::vector<Column> columns;
    for (CCalEntity* nb : AllNeighbours(entity, {201, 204}))
        if (CModelView* view = nb->GetModelView())
            for (AcDbEntity* s : view->GetSolidEntity())
                if (s)
                    columns.push_back({s, view});
    std::vector<AcDbEntity*> walls;
    for (CCalEntity* nb : AllNeighbours(entity, {302, 303, 304, 305, 306, 307, 308, 309}))
        if (CModelView* view = nb->GetModelView())
            for (AcDbEntity* s : view->GetSolidEntity())
                if (s)
                    walls.push_back(s);
    CEntityFactory* factory = CEntityFactory::Instance();
    // A column only touching a wall does not interfere with it, so it counts as free.
    std::erase_if(columns, [&](const Column& c) {
        return std::any_of(walls.begin(), walls.end(),
                           [&](AcDbEntity* w) { return factory->checkInterference(c.solid, w, kTol) != 0; });
    });
    if (columns.empty())
        return 1;
    auto sum = [&](double& v, double& a) {
        v = a = 0.0;
        for (AcDbEntity* s : solids) {
            double sv = 0.0, sa = 0.0;
            Measure(s, sv, sa);
            v += sv;
            a += sa;
        }
    };
    double v0 = 0.0, a0 = 0.0;
    sum(v0, a0);
    std::vector<AcDbEntity*> cutters;
    for (const Column& c : columns)
        cutters.push_back(c.solid);
    for (AcDbEntity*& s : solids) {
        if (!s)
            continue;
        const std::vector<int> done = SubtractInterfering(s, cutters, kTol);
        for (std::size_t k = 0; k < done.size(); ++k) {
            if (done[k] == 1)
                MarkViewShown(columns[k].view, columns[k].solid);
            else if (done[k] < 0 && columns[k].view->GetCalEntity())
                ReportRefused(entity, CProjectCal::Instance()->GetCalRunInfo().m_nAlgRuleID,
                              columns[k].view->GetCalEntity());
        }
    }
    double v1 = 0.0, a1 = 0.0;
    sum(v1, a1);
    volume += v0 - v1;
    area += a0 - a1;
    acdbAcisDeleteModelerBulletins();
    return 1;
}

int CCalAlg_Common::ModelViewSubtract_Common(CCalEntity* entity, AcDbEntity*& solid, std::vector<int>& types)
{
    CTiming timing("CCalAlg_Common::ModelViewSubtract_Common", true, "CommonFuntion", false);
    if (entity)
        sfdeduct::SubtractAll(solid, sfdeduct::AllNeighbours(entity, types));
    return 1;
}

int CCalAlg_Common::Subtract_Common(AcDbEntity*& solid, std::vector<int>& types, CCalEntity* entity)
{
    using namespace sfdeduct;
    CTiming timing("CCalAlg_Common::Subtract_Common", true, "CommonFuntion", false);
    if (entity)
        SubtractAll(solid, Neighbours(entity, types, [&](CCalEntity* nb) { return !IsSelf(entity, nb); }));
    return 1;
}
