#pragma once
// The steps the common deduction engine and the wall and column deductions
// share: the neighbours a rule names and the solids it takes of them, the
// shift across a wall, marking a deducted neighbour shown, the subtraction
// that throws when the solid service fails, the subtraction of many
// neighbours at once with the error line of a refused one, and the guard of the solids a
// rule owns.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "BoolFailure.h"
#include "RuleErrorLine.h"
#include "RuleSolidGuards.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcGeMatrix3d.h"
#include "PartOps/CPropException.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ModelView.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/CalPubFun.h"
#include "SolidForge/ModelViewPole.h"
#include "SolidForge/ModelViewWall.h"
#include "SolidMaker/EntityFactory.h"
#include "EntityModeBag.h"

namespace sfdeductsteps {

constexpr double kTol = 0.01;
inline const char* const kBoolFailed = sfbool::kBoolFailedText;

[[noreturn]] inline void ThrowBoolFailed() { throw CPropException(kBoolFailed, 0); }

inline CEntityFactory* Factory() { return CEntityFactory::Instance(); }

inline bool IsSelf(CCalEntity* entity, CCalEntity* nb)
{
    return nb == entity || (!entity->GetAcdbID().isNull() && nb->GetAcdbID() == entity->GetAcdbID());
}

// The types the rule takes from a wall of the type; false when the rule is
// not described for it. `dropOwn` removes the own type's first occurrence.
inline bool RuleTypes(int wallType, int ruleId, bool dropOwn, std::vector<int>& types)
{
    types.clear();
    if (!CRuleDesc_Manager::Instance()->GetCalRule_ComType(wallType, ruleId, types)) return false;
    if (dropOwn)
        if (auto own = std::find(types.begin(), types.end(), wallType); own != types.end()) types.erase(own);
    return true;
}

// The entity's related entities of each type, in the order of the list,
// the entity itself left out.
inline std::vector<CCalEntity*> Related(CCalEntity* entity, const std::vector<int>& types)
{
    std::vector<CCalEntity*> out;
    for (int type : types) {
        std::unique_ptr<std::vector<CCalEntity*>> related(CCalEntitesManager::Instance()->GetCalEntitys(entity, type));
        if (!related) continue;
        for (CCalEntity* nb : *related)
            if (nb && !IsSelf(entity, nb)) out.push_back(nb);
    }
    return out;
}

constexpr double kSmallArea = 300000.0;  // 0.3 m2
constexpr double kLargeArea = 1000000.0;  // 1 m2

// The neighbour's "d_dArea", 0 without a bag or the key.
inline double NeighbourArea(CCalEntity* nb) { return sfbag::Number(nb->GetPropW(), "d_dArea"); }

inline bool Exceeds(double value, double threshold)
{
    return CCalAlg_Common::CompareWithPrecision(value, threshold, 6) == 1;
}

// Whether a neighbour takes part in a deduction under the rule.
inline bool KeptForDeduction(CCalEntity* entity, CCalEntity* nb, int ruleId)
{
    switch (ruleId) {
    case 3015:
        return Exceeds(NeighbourArea(nb), kSmallArea) && entity->IsBigThan(nb, kSmallArea) == 1;
    case 3036:
    case 3041:
        return Exceeds(NeighbourArea(nb), kSmallArea);
    case 3083:
    case 3084:
    case 3085:
    case 3087:
        return Exceeds(NeighbourArea(nb), kLargeArea);
    default:
        return true;
    }
}

inline bool TakesColumnSolid(int ruleId) { return (ruleId >= 3014 && ruleId <= 3017) || ruleId == 3087; }

// The neighbour solids a deduction under the rule takes: the view's solids,
// or for the column rules only the column's deduction solid.
inline std::vector<AcDbEntity*> DeductedSolids(CModelView* view, int ruleId)
{
    if (!view) return {};
    if (!TakesColumnSolid(ruleId)) return view->GetSolidEntity();
    auto* pole = dynamic_cast<CModelViewPole*>(view);
    AcDbEntity* solid = pole ? pole->GetPoleSubtractSolid() : nullptr;
    if (!solid) return {};
    return {solid};
}

inline std::vector<AcDbEntity*> RuleSolids(CCalEntity* nb, int ruleId)
{
    return DeductedSolids(nb->GetModelView(), ruleId);
}

// The wall's body solid as its view caches it; the view keeps it.
inline AcDbEntity* WallSolid(CCalEntity* entity)
{
    auto* view = dynamic_cast<CModelViewWall*>(entity ? entity->GetModelView() : nullptr);
    return view ? view->GetWallSolid() : nullptr;
}

// Shows a deducted neighbour's view and its solid in the 3D check display.
inline void MarkViewShown(CModelView* view, AcDbEntity* solid)
{
    view->SetModelViewShowMode(1);
    solid->setVisibility(AcDb::kVisible, true);
}

inline void MarkShown(CCalEntity* nb, AcDbEntity* solid)
{
    if (CModelView* view = nb->GetModelView())
        MarkViewShown(view, solid);
    else
        solid->setVisibility(AcDb::kVisible, true);
}

inline int Interferes(const AcDbEntity* a, const AcDbEntity* b, double tol = kTol)
{
    return a && b && Factory()->checkInterference(a, b, tol) ? 1 : 0;
}

// Subtracts `cut` from `solid` in place, `cut` surviving; throws when the
// solid service fails.
inline void SubtractKeeping(AcDbEntity*& solid, AcDbEntity* cut, double tol)
{
    AcDbEntity* kept = cut;
    if (!Factory()->booleanOper(CEntityFactory::kSubtract, solid, kept, 1, tol)) ThrowBoolFailed();
}

// The neighbours' solids a subtraction takes, each with its neighbour.
struct Cuts {
    std::vector<AcDbEntity*> solids;
    std::vector<CCalEntity*> owners;
    void Add(CCalEntity* nb, const std::vector<AcDbEntity*>& of)
    {
        for (AcDbEntity* s : of)
            if (s) {
                solids.push_back(s);
                owners.push_back(nb);
            }
    }
};

// Subtracts from `solid` every cut that interferes with it, the cuts staying
// as they were; the entry of each cut is 1 when it was subtracted, -1 when
// the solid service refused it.
inline std::vector<int> SubtractInterfering(AcDbEntity*& solid, const std::vector<AcDbEntity*>& cuts, double tol)
{
    std::vector<int> done;
    Factory()->subtractInterfering(solid, cuts, done, tol);
    return done;
}

// The error line of a neighbour whose subtraction the solid service refused:
// the other neighbours are still deducted.
inline std::string RefusedNote(CCalEntity* nb)
{
    std::string handle;
    CalPubFun::IdToHandleString(nb->GetAcdbID(), handle);
    return fmt::format("扣减构件(句柄:{})的布尔运算失败，未扣减", handle);
}

inline void ReportRefused(CCalEntity* entity, int ruleId, CCalEntity* nb)
{
    sferrline::ReportRunItem(entity, ruleId, RefusedNote(nb));
}

// The same for the item and the rule the kernel is running.
inline void ReportRefused(CCalEntity* entity, CCalItem* item, CCalEntity* nb)
{
    sferrline::Report(entity, item, RefusedNote(nb));
}

// Cuts waiting to be made in one call: neighbours found to interfere one
// after another whose boxes lie apart from each other by more than four
// times the fuzzy value. A cut changes the solid only within its tool's box
// and the fuzzy value, so a later neighbour apart from every waiting one is
// tested on the solid as the earlier cuts would leave it there, and one
// call takes the same as the cuts made in turn. A neighbour near a waiting
// one waits until they are made. A neighbour is shown once its cut is made;
// one whose solid the modeller cannot trust, or whose cut it refuses, gives
// the item an error line instead (`ReportRefused` of the entity and rule),
// and the others are still cut.
class CutBatch {
public:
    CutBatch(CCalEntity* entity, int ruleId, double tol) : CutBatch(entity, ruleId, tol, 0.0) {}
    // A wider margin, for tests made with the solid moved by up to `moved`.
    CutBatch(CCalEntity* entity, int ruleId, double tol, double moved)
        : m_entity(entity), m_rule(ruleId), m_tol(tol), m_margin(4 * tol + moved)
    {
    }
    // Whether the tool's box comes within the margin of a waiting tool's.
    bool Near(const AcDbEntity* tool) const
    {
        AcDbExtents box;
        if (!Factory()->GetExtents(tool, box)) return true;
        return std::any_of(m_boxes.begin(), m_boxes.end(), [&](const AcDbExtents& b) { return Close(b, box); });
    }
    void Add(CCalEntity* owner, AcDbEntity* tool)
    {
        AcDbExtents box;
        Factory()->GetExtents(tool, box);
        m_owners.push_back(owner);
        m_tools.push_back(tool);
        m_boxes.push_back(box);
    }
    // Makes the waiting cuts, the tools surviving. A tool the modeller
    // cannot trust would spoil the others' cuts in one call, and a refused
    // call names no tool: then they are made one by one.
    void Flush(AcDbEntity*& solid)
    {
        const auto sound = [](const AcDbEntity* tool) { return Factory()->isSound(tool) != 0; };
        std::vector<AcDbEntity*> tools = m_tools;
        if (m_tools.size() > 1 && solid && std::all_of(m_tools.begin(), m_tools.end(), sound) &&
            Factory()->booleanOperMany(CEntityFactory::kSubtract, solid, tools, 1, m_tol)) {
            for (std::size_t k = 0; k < m_tools.size(); ++k) MarkShown(m_owners[k], m_tools[k]);
        } else {
            for (std::size_t k = 0; k < m_tools.size(); ++k) CutNow(solid, m_owners[k], m_tools[k]);
        }
        m_owners.clear();
        m_tools.clear();
        m_boxes.clear();
    }
    // One cut made at once (after the waiting ones: the caller flushes).
    void CutNow(AcDbEntity*& solid, CCalEntity* owner, AcDbEntity* tool)
    {
        AcDbEntity* kept = tool;
        if (Factory()->isSound(tool) && Factory()->booleanOper(CEntityFactory::kSubtract, solid, kept, 1, m_tol))
            MarkShown(owner, tool);
        else
            ReportRefused(m_entity, m_rule, owner);
    }

private:
    bool Close(const AcDbExtents& a, const AcDbExtents& b) const
    {
        const AcGePoint3d &a0 = a.minPoint(), &a1 = a.maxPoint(), &b0 = b.minPoint(), &b1 = b.maxPoint();
        return a0.x - m_margin <= b1.x && b0.x <= a1.x + m_margin && a0.y - m_margin <= b1.y &&
               b0.y <= a1.y + m_margin && a0.z - m_margin <= b1.z && b0.z <= a1.z + m_margin;
    }

    CCalEntity* m_entity;
    int m_rule;
    double m_tol, m_margin;
    std::vector<CCalEntity*> m_owners;
    std::vector<AcDbEntity*> m_tools;
    std::vector<AcDbExtents> m_boxes;
};

inline void Measure(const AcDbEntity* solid, double& volume, double& area)
{
    volume = 0.0;
    area = 0.0;
    if (solid) Factory()->getMassProp(solid, volume, area);
}

// What a solid loses from now until AddTo, added to the two totals.
class Loss {
public:
    explicit Loss(const AcDbEntity* solid) { Measure(solid, m_volume, m_area); }
    void AddTo(const AcDbEntity* solid, double& volume, double& area) const
    {
        double v = 0.0, a = 0.0;
        Measure(solid, v, a);
        volume += m_volume - v;
        area += m_area - a;
    }

private:
    double m_volume = 0.0, m_area = 0.0;
};

inline void Move(AcDbEntity* solid, const AcGeVector3d& by)
{
    if (solid) solid->transformBy(AcGeMatrix3d::translation(by));
}

// The horizontal unit normal of the upright plane through the centre line
// from p to q (zero for a centre line without plan length).
inline AcGeVector3d Across(const AcGePoint3d& p, const AcGePoint3d& q)
{
    AcGeVector3d n = (q - p).crossProduct(AcGeVector3d(0, 0, 10));
    n.z = 0;
    return n.length() > 0 ? n.normal() : AcGeVector3d(0, 0, 0);
}

inline AcGeVector3d WallAcross(CComProp* prop)
{
    return Across(sfbag::Point(prop, "Pt_StartPtOfZx"), sfbag::Point(prop, "Pt_EndPtOfZx"));
}

// Moves a solid by an offset for a test and back on every way out.
class ShiftedFor {
public:
    ShiftedFor(AcDbEntity* solid, const AcGeVector3d& by) : m_solid(solid), m_by(by) { Move(m_solid, m_by); }
    ~ShiftedFor() { Move(m_solid, -m_by); }
    ShiftedFor(const ShiftedFor&) = delete;
    ShiftedFor& operator=(const ShiftedFor&) = delete;

private:
    AcDbEntity* m_solid;
    AcGeVector3d m_by;
};

// Moves each of the solids (once, however often listed) by the offset and
// back on every way out. A deduction that is to cut a solid as if it were
// moved the other way moves its tools instead: a solid cut while moved
// comes back carrying the move in its placement, which every later boolean
// on it pays for.
class ShiftedAll {
public:
    ShiftedAll(const std::vector<AcDbEntity*>& solids, const AcGeVector3d& by) : m_by(by)
    {
        if (by.x == 0.0 && by.y == 0.0 && by.z == 0.0) return;
        for (AcDbEntity* s : solids)
            if (s && std::find(m_solids.begin(), m_solids.end(), s) == m_solids.end()) {
                Move(s, m_by);
                m_solids.push_back(s);
            }
    }
    ~ShiftedAll()
    {
        for (AcDbEntity* s : m_solids) Move(s, -m_by);
    }
    ShiftedAll(const ShiftedAll&) = delete;
    ShiftedAll& operator=(const ShiftedAll&) = delete;

private:
    AcGeVector3d m_by;
    std::vector<AcDbEntity*> m_solids;
};

// 1 when `a` moved by the offset interferes with `b`; `a` ends where it was.
inline int InterferesShifted(AcDbEntity* a, const AcDbEntity* b, const AcGeVector3d& by)
{
    ShiftedFor shifted(a, by);
    return Interferes(a, b);
}

// The rule's own solids, guarded as every rule guards them.
using OwnedSolid = sfguards::HeldBody;

}  // namespace sfdeductsteps
