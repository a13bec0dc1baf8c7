// The local deduction of finishes (smaller finishes of the own type inside
// the finish's elevation band or on its sloped plane) and the same-type
// deduction of ceilings and roofs (smaller finishes on its very plane).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Host/AcDbExtents.h"
#include "Host/AcGePlane.h"
#include "Host/AcGeTol.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "ToolChest/QnCommon.h"

#include "FinishSteps.h"

namespace sflocal {

using namespace sffinish;

// What the two deductions read of a finish.
struct Finish {
    int type = 0;  // "b_Type": 0 flat, 1 sloped
    AcDbPolyline* outline = nullptr;
    double bg = 0.0, top = 0.0;
    double area = 0.0;
    std::optional<AcGePlane> plane;  // the sloped finish's plane
};

// The plane through the three points of a sloped finish; none when one of
// them is missing.
std::optional<AcGePlane> SlopedPlane(CComProp* props)
{
    AcGePoint3d p1, p2, p3;
    if (!viewbag::Point(props, "Pt_Pt1", p1) || !viewbag::Point(props, "Pt_Pt2", p2) ||
        !viewbag::Point(props, "Pt_Pt3", p3))
        return std::nullopt;
    return AcGePlane(p1, p2, p3);
}

// The finish as the deductions see it; false when it takes no part: no
// outline, or sloped without its plane points.
bool Read(CComProp* props, Finish& f)
{
    f.type = sfbag::Integer(props, "b_Type");
    f.outline = Outline(props);
    if (!f.outline) return false;
    f.area = PlanArea(f.outline);
    f.bg = sfbag::Number(props, "d_dBgForNoXie");
    f.top = f.bg + 0.03;
    if (f.type == 1) {
        f.plane = SlopedPlane(props);
        if (!f.plane) return false;
        f.bg = sfbag::Point(props, "Pt_BotMost").z;
        f.top = sfbag::Point(props, "Pt_TopMost").z;
    }
    return true;
}

// One plane whichever way its points run: the normals parallel (either
// sense) and a point of one on the other.
bool SamePlane(const AcGePlane& a, const AcGePlane& b)
{
    AcGeTol tol;
    tol.setEqualVector(0.001);
    return a.isCoplanarTo(b, tol);
}

// The finish's plane for the same-type deduction: a flat finish's is
// horizontal at its elevation.
AcGePlane PlaneOf(const Finish& f)
{
    return f.plane ? *f.plane : AcGePlane(AcGePoint3d(0, 0, f.bg), AcGeVector3d(0, 0, 1));
}

// Whether the finish gives way to the neighbour: the larger outline loses
// the smaller's; of two equal outlines the one that comes later in the
// entity store's order (by drawing object id), which both finishes see
// alike, so that exactly one of them loses the overlap.
bool GivesWay(CCalEntity* entity, const Finish& own, CCalEntity* nb, const Finish& other)
{
    const int order = qncommon::CompareDbl(own.area, other.area);
    if (order != 0) return order == 1;
    return nb->GetAcdbID() < entity->GetAcdbID();
}

// The neighbours' prisms with their extents, kept apart until a solid they
// cut is known: a flat solid leaves out the prisms that cannot take any of
// its area, and the rest are united once for every solid that takes them.
class Cutter {
public:
    void Add(AcDbEntity* prism)
    {
        if (!prism) return;
        AcDbExtents box;
        const bool known = Factory()->GetExtents(prism, box) != 0;
        m_prisms.push_back({Owned(prism), box, known});
    }
    bool Empty() const { return m_prisms.empty(); }
    // The union of the prisms that may cut the solid; null when none may.
    AcDbEntity* For(const AcDbEntity* solid)
    {
        std::vector<std::size_t> chosen;
        AcDbExtents box;
        const bool flat = Factory()->GetExtents(solid, box) != 0 &&
                          !(box.maxPoint().z - box.minPoint().z > 0.0);
        for (std::size_t i = 0; i < m_prisms.size(); ++i)
            if (!flat || !m_prisms[i].known || OverlapInPlan(box, m_prisms[i].box)) chosen.push_back(i);
        if (chosen.empty()) return nullptr;
        if (!m_united || chosen != m_unitedOf) {
            Owned united;
            for (std::size_t i : chosen) UniteInto(united, Factory()->clone(m_prisms[i].solid.get()));
            m_united = std::move(united);
            m_unitedOf = std::move(chosen);
        }
        return m_united.get();
    }

private:
    // Plan boxes sharing an area: a flat solid's part inside a prism whose
    // box only touches or misses its own has no area.
    static bool OverlapInPlan(const AcDbExtents& a, const AcDbExtents& b)
    {
        return std::min(a.maxPoint().x, b.maxPoint().x) > std::max(a.minPoint().x, b.minPoint().x) &&
               std::min(a.maxPoint().y, b.maxPoint().y) > std::max(a.minPoint().y, b.minPoint().y);
    }
    struct Prism {
        Owned solid;
        AcDbExtents box;
        bool known = false;
    };
    std::vector<Prism> m_prisms;
    Owned m_united;
    std::vector<std::size_t> m_unitedOf;
};

}  // namespace sflocal

namespace sflocal {

// The prisms reach 0.015 beyond the finish layer at elevation 0; the solid
// service merges faces closer than twice its fuzzy value and then leaves
// the solid whole while reporting success, so this cut is made at a finer
// value than the other booleans.
constexpr double kCutTol = 0.001;

// Cuts the united prisms that may take part of it out of every solid of the
// item once, adding what each loses to the rule's volume and area.
void CutItemSolids(CCalAlgRule& rule, CCalItem* item, Cutter& cutter)
{
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (!solid) continue;
        AcDbEntity* kept = cutter.For(solid);
        if (!kept) continue;
        const Mass before = Measure(solid);
        if (!Factory()->booleanOper(CEntityFactory::kSubtract, solid, kept, 1, kCutTol)) ThrowBoolFailed();
        const Mass after = Measure(solid);
        rule.m_dVolume += before.volume - after.volume;
        rule.m_dArea += before.area - after.area;
    }
}

}  // namespace sflocal

int CCalAlgMethodDecorate::AlgRuleSubtract_Local(CCalEntity* entity, CComProp* props, CCalItem* item, int comType)
{
    using namespace sflocal;
    Finish own;
    if (!Read(props, own)) return 1;
    double start = own.bg, end = own.top;
    const std::string kOwnLevel = "天棚底标高";
    if (const CPropVariant* v = sfbag::ItemValue(item, "局部扣减起算标高(mm)"); v && v->GetAsString() != kOwnLevel)
        start = v->GetAsDouble();
    if (const CPropVariant* v = sfbag::ItemValue(item, "局部扣减终止标高(mm)"); v && v->GetAsString() != kOwnLevel)
        end = v->GetAsDouble();
    double h = 1.0;
    ItemNumber(item, "起卷高度(mm)", h);
    double thickness = 0.0;
    if (item->GetUnit() == "m3" && ItemNumber(item, "厚度(mm)", thickness)) h = thickness;
    // A sloped finish's volume layer hangs its thickness below the plane:
    // the cut starts that far below the lowest point.
    const double below = own.type == 1 ? std::fabs(thickness) : 0.0;

    Cutter cutter;
    for (CCalEntity* nb : sfdeductsteps::Related(entity, {comType})) {
        Finish other;
        if (!Read(nb->GetPropW(), other) || other.type != own.type) continue;
        if (own.type == 1) {
            if (!SamePlane(*own.plane, *other.plane)) continue;
        } else {
            // Strictly inside the band.
            if (qncommon::CompareDbl(other.bg, end) != -1 || qncommon::CompareDbl(other.bg + 0.03, start) != 1)
                continue;
        }
        if (!GivesWay(entity, own, nb, other)) continue;
        AcDbEntity* prism =
            CCreate3DEntity::EntityCreate(other.outline, AcGeVector3d(0, 0, std::max(own.top, h) + 0.03 + below));
        if (!prism) continue;
        const int level = qncommon::CompareDbl(own.bg, 0.0);
        const bool flatCeiling = comType == kCeilingType && own.top - own.bg < 1.0;
        if (level == -1 || (level == 1 && !flatCeiling) || below > 0.0)
            sfdeductsteps::Move(prism, AcGeVector3d(0, 0, own.bg - 0.03 - below));
        else if (level == 0 && comType == kFloorType)
            sfdeductsteps::Move(prism, AcGeVector3d(0, 0, own.bg - 0.015));
        cutter.Add(prism);
    }
    if (cutter.Empty()) return 1;
    CutItemSolids(*this, item, cutter);
    return 1;
}

int CCalAlgMethodDecorate::AlgRuleSubtract_ZXJ(CCalEntity* entity, CComProp* props, CCalItem* item, int comType)
{
    using namespace sflocal;
    Finish own;
    if (!Read(props, own)) return 1;
    double upturn = 0.0;
    if (const CPropVariant* v = viewbag::Find(props, "dArr_dQjArr"))
        for (double q : v->GetAsDoubleArray()) upturn = std::max(upturn, q);
    // A volume item's layer is its thickness high (up from a flat finish,
    // down from a sloped one's plane): the cut reaches through all of it.
    double thickness = 0.0;
    if (item->GetUnit() == "m3" && ItemNumber(item, "厚度(mm)", thickness)) thickness = std::fabs(thickness);
    const double below = own.type == 1 ? thickness : 0.0;
    const double height = own.top - own.bg + 0.03 + std::max(upturn, thickness) + below;
    const AcGePlane plane = PlaneOf(own);

    Cutter cutter;
    for (CCalEntity* nb : sfdeductsteps::Related(entity, {comType})) {
        Finish other;
        if (!Read(nb->GetPropW(), other) || !SamePlane(plane, PlaneOf(other))) continue;
        if (!GivesWay(entity, own, nb, other)) continue;
        AcDbEntity* prism = CCreate3DEntity::EntityCreate(other.outline, AcGeVector3d(0, 0, height));
        if (!prism) continue;
        if (qncommon::CompareDbl(own.bg, 0.0) != 0 || below > 0.0)
            sfdeductsteps::Move(prism, AcGeVector3d(0, 0, own.bg - 0.03 - below));
        cutter.Add(prism);
    }
    if (cutter.Empty()) return 1;
    CutItemSolids(*this, item, cutter);
    return 1;
}
