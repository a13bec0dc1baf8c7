// Drains: the body, its formwork, the cushion, the cover plate and the
// channel surface swept along the path under rule 1029, the trenches of
// rules 1040 and 1044, and the deductions of the neighbours' excavations and
// of the neighbours outside the drain's outline.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SolidForge/CalPubFun.h"
#include "CadGlue/QnFun.h"
#include "FloorPanel/SL_UIFunction.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/CProjectInfoOpr.h"
#include "SolidForge/CalAlgMethodSporadicCom.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/DrainData.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/ModelViewDrain.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidForge/ModelViewSTJSJ.h"

#include "DeductSteps.h"
#include "DrainPath.h"
#include "LinetypePath.h"
#include "RuleErrorLine.h"
#include "SporadicSteps.h"

namespace sfsporadicdrain {

using namespace sfsporadic;
using Points = std::vector<AcGePoint3d>;

// The last digit of an item id selects the part in CalDrainQuantity, 2 for the side faces and 3
// for the cushion. This full id also decides whether rule 3043 cuts by the inset.
constexpr int kFormworkItem = 80802;
constexpr int kCushionItem = 80803;
constexpr const char* kTooHigh = "基础底部标高高于室外自然地坪,土方计算出错,请先调整标高!";
constexpr const char* kNoFloorGround = "楼层室外地坪标高缺失，土方未计算";
constexpr const char* kInsetFailed = "BOOL操作失败，导致实体被清空。";

bool IsCommonDeduction(int rule)
{
    // Rule 3043 is listed here too: on items other than the formwork it runs as a common
    // deduction.
    return sfbag::IsOneOf(rule, {3003, 3004, 3005, 3006, 3007, 3011, 3013, 3044, 3046, 3049, 3050, 3088, 3100, 3103,
                                 3112, 3113, 3043});
}

bool IsExcavationDeduction(int rule) { return sfbag::IsOneOf(rule, {3054, 3055, 3057, 3060, 3114, 3116, 3117}); }

// Sections are drawn across the path: x is the distance from the drain's axis, negative to the
// left, and z is the height from the drain's top, negative downwards.
AcGePoint3d XZ(double x, double z) { return AcGePoint3d(x, 0, z); }

// The builders' path: the working path (a mirrored copy or the bag's own)
// at the base point and direction, with the vertex elevations.
drainpath::Path PathOf(const AcGePoint3d& base, const AcGeVector3d& direction, AcDbPolyline* path,
                       const std::vector<double>& levels)
{
    drainpath::Path p;
    p.base = base;
    p.vector = direction;
    // Only the pointer is kept, so the polyline has to outlive every build made with this path.
    p.drawn = path;
    p.levels = levels;
    // No mirroring is asked of the builders, because CalDrainQuantity mirrors the finished solid
    // itself.
    p.mirror = 0;
    return p;
}

bool Sweepable(const AcDbPolyline* path, const std::vector<double>& levels) { return path && !levels.empty(); }

// Sweeps each line as a face and unites them in order; a failed union
// throws the boolean failure.
AcDbEntity* UnitedFaces(const drainpath::Path& path, const std::vector<Points>& lines, double depth)
{
    // The holder owns the partial union, so a throw on a later line does not leak it. An empty
    // list of lines gives null.
    Held whole;
    for (const Points& line : lines) Unite(whole.body, drainpath::BuildFace(path, line, depth), true);
    return whole.Release();
}

// The excavation solid the neighbour's view keeps for the drain item, or
// null for a type without one.
AcDbEntity* ExcavationOf(CCalEntity* drain, CCalItem* item, CCalEntity* nb)
{
    // A null view or one of another class fails the cast and gives null, which the caller takes as
    // nothing to cut. The solid stays with the view: the caller does not delete it.
    CModelView* view = nb->GetModelView();
    switch (nb->GetComType()) {
    case 501:
    case 502:
        if (auto* base = dynamic_cast<CModelViewBase*>(view)) return base->GetTTJ_NormalWTFModelView(drain, item, nb);
        return nullptr;
    case 503:
    case 504:
    case 509:
        if (auto* base = dynamic_cast<CModelViewBase*>(view)) return base->GetDLJ_NormalWTFModelView(drain, item, nb);
        return nullptr;
    case 507:
        if (auto* base = dynamic_cast<CModelViewBase*>(view)) return base->GetMTJ_NormalWTFModelView(drain, item, nb);
        return nullptr;
    case 511:
        if (auto* pit = dynamic_cast<CModelViewSTJSJ*>(view)) return pit->GetWTFSolid(nb);
        return nullptr;
    case 104:
    case 107:
    case 113:
        if (auto* beam = dynamic_cast<CModelViewGrider*>(view)) return beam->GetNormalWTFModelView(drain, item, nb);
        return nullptr;
    default: return nullptr;
    }
}

// The rule's neighbours (the own type's first entry dropped) each handed
// to `cut`, which takes its part out of the solid; adds what went. 0 when
// the rule is not described.
template <class Cut>
int DeductNeighbours(CCalEntity* entity, AcDbEntity*& solid, int comType, int rule, double& volume, double& area,
                     Cut cut)
{
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(comType, rule, true, types)) return 0;
    const std::vector<CCalEntity*> neighbours = sfdeductsteps::Related(entity, types);
    // Having no related neighbours is a success that leaves the totals as they were.
    if (neighbours.empty()) return 1;
    double v0 = 0.0, a0 = 0.0;
    Measure(solid, v0, a0);
    // The solid is measured once before and once after all the cuts, so a part that two neighbours
    // share is counted once. A solid going from 10 to 7 adds 3 to the volume. The area change can
    // be negative, since a cut may expose more surface than it removes.
    for (CCalEntity* nb : neighbours) cut(nb);
    double v1 = 0.0, a1 = 0.0;
    Measure(solid, v1, a1);
    volume += v0 - v1;
    area += a0 - a1;
    return 1;
}

// The last of the entity's items whose id satisfies the test, or null.
template <class Test>
CCalItem* LastItem(CCalEntity* entity, Test test)
{
    CCalItem* found = nullptr;
    // The loop runs on after a match, so a later item replaces an earlier one.
    for (CCalItem* item : *entity->GetCalItems())
        if (item && test(item->GetCalItemID())) found = item;
    return found;
}

}  // namespace sfsporadicdrain

int CCalAlgMethodSporadicCom::DoCal_Drain(CCalEntity* entity, CCalItem* item, int rule)
{
    using namespace sfsporadicdrain;
    const int comType = entity->GetComType();
    // These rules build and measure the drain. They answer 1 even when nothing could be built; the
    // rules further down only cut solids the item already holds.
    if (sfbag::IsOneOf(rule, {1026, 1027, 1029, 1040, 1044})) {
        CalDrainQuantity(entity, item, rule);
        return 1;
    }
    const bool inset = rule == 3043 && item->GetCalItemID() == kFormworkItem;
    const bool excavation = IsExcavationDeduction(rule);
    if (!IsCommonDeduction(rule) && !excavation) return 1;
    // An item counted in metres takes no deductions, and that counts as success.
    if (item->GetUnit() == "m") return 1;
    double volume = 0.0, area = 0.0;
    // The slots are references, so a cut that replaces or empties a solid changes the item itself.
    // Volume and area add up over all the solids and are stored only once the loop has gone
    // through without a failure.
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (!solid) continue;
        int ok = 0;
        if (inset)
            ok = SubtractNeighboursByInset(entity, solid, comType, rule, volume, area);
        else if (excavation)
            ok = SubtractFoundationExcavation(entity, item, solid, comType, rule, volume, area);
        else
            ok = CCalAlg_Common::AlgRuleSubtract_Common(entity, solid, comType, rule, volume, area);
        if (!ok) return 0;
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}

void CCalAlgMethodSporadicCom::CalDrainQuantity(CCalEntity* entity, CCalItem* item, int rule)
{
    using namespace sfsporadicdrain;
    CComProp* prop = entity->GetPropW();
    AcGePoint3d base = sfbag::Point(prop, "PTBASE");
    const AcGeVector3d direction = Vector(prop, "VECTOR");
    AcDbPolyline* poly = Polyline(prop, "POLY");
    const AcGeDoubleArray levels = Doubles(prop, "DiBGARR");
    if (!poly || levels.empty()) return;
    // The path starts at the first vertex elevation, whatever height the stored base point has.
    base.z = levels.front();
    // A bag without the entry is treated as 1, the value that also passes flag 1 to MirrorEntity
    // below.
    const int mirror = IntegerOr(prop, "IsMIRROR", 1);
    WorkingPath working(poly, base, direction, mirror);
    AcDbPolyline* path = const_cast<AcDbPolyline*>(working.get());
    // Rules 1026 and 1027 set no length here and match no builder below, so they leave at the
    // check for an empty solid.
    const bool marks = rule == 1026 || rule == 1027;

    double planLength = 0.0;
    // The plan length comes from the drawn polyline and stays the divisor of the formula, even
    // where the stored length is replaced by the one measured in space.
    QnFun::geo::GetLenth(poly, planLength);
    if (!marks) {
        SetLength(planLength);
        // A sloped path of straight segments is measured in space; one short
        // of elevations keeps its plan length.
        const sflinetype::PathShape shape = sflinetype::ReadPath(path, levels);
        if (shape.usable && !shape.sweep) SetLength(shape.Length(path));
    }

    const std::string unit = item->GetUnit();
    const int comId = entity->GetComID();
    // For example, item 80802 gives 2, the side faces, and 80805 gives 5, the cover plate.
    const int digit = item->GetCalItemID() % 10;
    Held solid;
    if (rule == 1029) {
        switch (digit) {
        case 0:
        case 1:
            // The body needs a cubic metre item, while the side faces of digit 2 are built
            // whatever the unit is.
            if (unit == "m3") solid.body = CreateDrainBody(base, direction, path, levels, comId, digit);
            break;
        case 2: solid.body = CreateDrainBody(base, direction, path, levels, comId, 2); break;
        case 3:
        case 4: solid.body = CreateDrainCushion(entity, item, base, levels, direction, path, comId, digit); break;
        case 5: solid.body = CreateDrainCoverPlate(item, base, levels, direction, path, comId, unit); break;
        case 6: solid.body = CreateDrainSurfaceFace(base, levels, direction, path, comId); break;
        default: break;
        }
    } else if ((rule == 1040 || rule == 1044) && unit == "m3") {
        solid.body = rule == 1040 ? CreateDrainExcavationSloped(entity, item, base, direction, path, comId)
                                  : CreateDrainExcavationPlain(entity, item, base, direction, path, comId);
    }
    // The path pointer comes from this holder, so it may be released only after the last builder
    // has run.
    working.reset();
    if (!solid.body) return;

    // The solid is passed by address and mirrored before it is measured and handed over, so the
    // item receives it in its final position.
    CCalAlg_Common::MirrorEntity(base, direction, mirror == 1 ? 1 : 0, &solid.body);
    double volume = 0.0, area = 0.0;
    Measure(solid.body, volume, area);
    solid.body->setColorIndex(1, true);
    // Release gives the solid to the item; measuring and colouring come first, while the holder
    // still has the pointer.
    item->AddCalSolid(solid.Release());
    SetVolume(volume);
    SetArea(area);
    // The factors of the formula run along the plan length; a path without
    // length gives none.
    if (qncommon::CompareDbl(planLength, 0.0) == 0) return;
    if (unit == "m2")
        SetCalFormula(CalPubFun::FactorText(area / 2 / planLength / 1000, Num(planLength / 1000)) + "*" + Num(planLength / 1000));
    else if (unit == "m3")
        SetCalFormula(CalPubFun::FactorText(volume / planLength / 1.0e6, Num(planLength / 1000)) + "*" + Num(planLength / 1000));
}

int CCalAlgMethodSporadicCom::SubtractFoundationExcavation(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid,
                                                           int comType, int rule, double& volume, double& area)
{
    using namespace sfsporadicdrain;
    return DeductNeighbours(entity, solid, comType, rule, volume, area, [&](CCalEntity* nb) {
        AcDbEntity* dug = ExcavationOf(entity, item, nb);
        // An earlier neighbour may have used up the whole solid, so it is checked again for each
        // one.
        if (!dug || !solid) return;
        // The operation takes its operands by reference, so it gets a second pointer and the
        // original stays unchanged for the marking. A neighbour is marked only when the cut
        // reports 1.
        AcDbEntity* kept = dug;
        if (Factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, solid, kept, 1, 0.01) == 1)
            sfdeductsteps::MarkShown(nb, dug);
    });
}

int CCalAlgMethodSporadicCom::SubtractNeighboursByInset(CCalEntity* entity, AcDbEntity*& solid, int comType,
                                                        int rule, double& volume, double& area)
{
    using namespace sfsporadicdrain;
    auto* own = dynamic_cast<CModelViewDrain*>(entity->GetModelView());
    AcDbEntity* inset = nullptr;
    bool asked = false;
    return DeductNeighbours(entity, solid, comType, rule, volume, area, [&](CCalEntity* nb) {
        // The inset is fetched at the first neighbour and then reused. The separate flag is needed
        // because the answer may itself be null and must not be asked for again.
        if (!asked) inset = own ? own->GetDrainBodySolidInset() : nullptr;
        asked = true;
        CModelView* view = nb->GetModelView();
        if (!view) return;
        for (AcDbEntity* other : view->GetSolidEntity()) {
            if (!other || !solid || !Factory()->checkInterference(solid, other, 0.01)) continue;
            // The neighbour is marked as soon as it touches the solid, even if no cut follows.
            sfdeductsteps::MarkShown(nb, other);
            // Without the drain's outline there is no part outside it to
            // tell apart: the neighbour takes nothing.
            if (!inset) continue;
            // A copy of the neighbour loses the part inside the inset, and what is left of it is
            // cut from the formwork. The neighbour's own solid and the inset stay as they are for
            // later passes.
            AcDbEntity* cutter = Factory()->clone(other);
            AcDbEntity* keptInset = inset;
            Factory()->booleanOper(CEntityFactory::kSubtract, cutter, keptInset, 1, 0.01);
            // A neighbour wholly inside the inset can leave no cutter, and then there is nothing
            // to take.
            if (!cutter) continue;
            // A failure here throws instead of returning 0, so the calculation ends without
            // storing totals. The cutter is passed with 0, unlike the inset, which is passed with
            // 1 and used again.
            if (!Factory()->booleanOper(CEntityFactory::kSubtract, solid, cutter, 0, 0.01))
                throw CPropException(kInsetFailed, 0);
        }
    });
}

void CCalAlgMethodSporadicCom::GetDrainSection(AcGePoint3dArray& p, const CDrainData& d)
{
    using sfsporadicdrain::XZ;
    const double B = d.B, H = d.H;
    const double l = -B / 2, r = B / 2;
    // Each outline starts at the top left, follows the channel to the right and returns along the
    // underside, so the order of the points matters. The meaning of b2 depends on the shape: in
    // 80801 it is the width of the rebate on both sides, in the others the outer edge of the right
    // wall.
    switch (d.VectorID) {
    case 80801:
        p = {XZ(l - d.b1, 0),     XZ(l - d.b2, 0),     XZ(l - d.b2, -d.h2), XZ(l, -d.h2),
             XZ(l, -d.h3),        XZ(r, -d.h3),        XZ(r, -d.h2),        XZ(r + d.b2, -d.h2),
             XZ(r + d.b2, 0),     XZ(r + d.b6, 0),     XZ(r + d.b6, -H),    XZ(l - d.b1, -H)};
        break;
    case 80802:
        // With B 400, b1 and b2 100, h3 400 and H 500 the outline spans x from -300 to 300, the
        // channel from -200 to 200, and the floor is 100 thick.
        p = {XZ(l - d.b1, 0), XZ(l, 0),         XZ(l, -d.h3),    XZ(r, -d.h3),
             XZ(r, 0),        XZ(r + d.b2, 0),  XZ(r + d.b2, -H), XZ(l - d.b1, -H)};
        break;
    case 80803:
        // The top is wider than the underside by c on each side. The outer edge drops to h4 above
        // the bottom and then slants in to the wall line.
        p = {XZ(l - d.b1 - d.c, 0),  XZ(l, 0),        XZ(l, -d.h3),     XZ(r, -d.h3),
             XZ(r, 0),               XZ(r + d.b2 + d.c, 0), XZ(r + d.b2 + d.c, d.h4 - H),
             XZ(r + d.b2, -H),       XZ(l - d.b1, -H), XZ(l - d.b1 - d.c, d.h4 - H)};
        break;
    case 80804:
        // The channel widens upwards by b4 on the left and b5 on the right: B 400 with 50 and 50
        // is 400 wide at the floor and 500 at the top.
        p = {XZ(l - d.b1, 0), XZ(l - d.b4, 0), XZ(l, -d.h3),     XZ(r, -d.h3),
             XZ(r + d.b5, 0), XZ(r + d.b2, 0), XZ(r + d.b2, -H), XZ(l - d.b1, -H)};
        break;
    case 80805:
        // This shape joins the slanted channel walls of 80804 to the widened outer edge of 80803.
        p = {XZ(l - d.b1 - d.c, 0),  XZ(l - d.b4, 0),   XZ(l, -d.h3),     XZ(r, -d.h3),
             XZ(r + d.b5, 0),        XZ(r + d.b2 + d.c, 0), XZ(r + d.b2 + d.c, d.h4 - H),
             XZ(r + d.b2, -H),       XZ(l - d.b1, -H),  XZ(l - d.b1 - d.c, d.h4 - H)};
        break;
    default: p.clear(); break;
    }
}

void CCalAlgMethodSporadicCom::GetDrainSideSegments(std::vector<AcGePoint3dArray>& lines,
                                                    std::vector<AcGeDoubleArray>& bulges, const CDrainData& d)
{
    using sfsporadicdrain::XZ;
    const double H = d.H, l = -d.B / 2, r = d.B / 2;
    std::vector<AcGePoint3dArray> faces;
    // The list holds wall faces only, without the floor, the wall tops or the underside. For 80803
    // and 80805 it holds just the two channel walls, and the outer edges give no face.
    switch (d.VectorID) {
    case 80801:
        faces = {{XZ(l - d.b1, 0), XZ(l - d.b1, -H)},      {XZ(l - d.b2, 0), XZ(l - d.b2, -d.h2)},
                 {XZ(l, -d.h2), XZ(l, -d.h3)},             {XZ(r, -d.h2), XZ(r, -d.h3)},
                 {XZ(r + d.b2, -d.h2), XZ(r + d.b2, 0)},   {XZ(r + d.b6, -H), XZ(r + d.b6, 0)}};
        break;
    case 80802:
        faces = {{XZ(l - d.b1, 0), XZ(l - d.b1, -H)}, {XZ(l, -d.h3), XZ(l, 0)},
                 {XZ(r, -d.h3), XZ(r, 0)},            {XZ(r + d.b2, -H), XZ(r + d.b2, 0)}};
        break;
    case 80803: faces = {{XZ(l, -d.h3), XZ(l, 0)}, {XZ(r, -d.h3), XZ(r, 0)}}; break;
    case 80804:
        faces = {{XZ(l - d.b1, 0), XZ(l - d.b1, -H)}, {XZ(l, -d.h3), XZ(l - d.b4, 0)},
                 {XZ(r, -d.h3), XZ(r + d.b5, 0)},     {XZ(r + d.b2, -H), XZ(r + d.b2, 0)}};
        break;
    case 80805: faces = {{XZ(l, -d.h3), XZ(l - d.b4, 0)}, {XZ(r, -d.h3), XZ(r + d.b5, 0)}}; break;
    default: break;
    }
    for (AcGePoint3dArray& face : faces) {
        // Each face is a line of its own with a matching bulge entry, 0 for straight, so the two
        // arrays have to grow together. What they already hold is kept.
        lines.push_back(std::move(face));
        bulges.push_back(AcGeDoubleArray{0.0});
    }
}

AcDbEntity* CCalAlgMethodSporadicCom::CreateDrainBody(const AcGePoint3d& base, const AcGeVector3d& direction,
                                                      AcDbPolyline* path, const std::vector<double>& levels,
                                                      int comId, int digit)
{
    using namespace sfsporadicdrain;
    CDrainData d;
    if (!Sweepable(path, levels) || !d.GetDrainData(comId)) return nullptr;
    const drainpath::Path p = PathOf(base, direction, path, levels);
    // Digit 2 returns open faces united into one entity; the other digits sweep the closed
    // cross-section into a solid.
    if (digit == 2) {
        std::vector<AcGePoint3dArray> lines;
        std::vector<AcGeDoubleArray> bulges;
        GetDrainSideSegments(lines, bulges, d);
        return UnitedFaces(p, lines, d.H);
    }
    AcGePoint3dArray section;
    GetDrainSection(section, d);
    return drainpath::Build(p, section, d.H, false);
}

AcDbEntity* CCalAlgMethodSporadicCom::CreateDrainCushion(CCalEntity* entity, CCalItem* item, const AcGePoint3d& base,
                                                         const std::vector<double>& levels,
                                                         const AcGeVector3d& direction, AcDbPolyline* path,
                                                         int comId, int digit)
{
    using namespace sfsporadicdrain;
    const CPropVariant* thick = sfbag::ItemValue(item, "垫层厚度(mm)");
    const CPropVariant* extend = sfbag::ItemValue(item, "垫层外伸宽度(mm)");
    // The relative position only has to be present; its value is not read here. An item lacking
    // one of the three entries gets no cushion.
    if (!thick || !extend || !sfbag::ItemValue(item, "垫层相对位置")) return nullptr;
    double offset = 0.0, widest = 0.0, total = 0.0;
    CCalAlg_Common::GetCushionParams(entity, item, offset, widest, total);
    CDrainData d;
    if (!Sweepable(path, levels) || !d.GetDrainData(comId)) return nullptr;
    const drainpath::Path p = PathOf(base, direction, path, levels);
    const Points section = drainpath::CushionSection(d, thick->GetAsDouble(), extend->GetAsDouble(), offset);
    // Digit 4 takes only the two end edges of the section, points 0 to 1 and 2 to 3. The shape is
    // checked before the points are used, since that pairing is meant for flat bottoms.
    if (digit != 4) return drainpath::Build(p, section, d.H, false);
    if (!drainpath::IsFlatBottomed(d.VectorID)) return nullptr;
    return UnitedFaces(p, {{section[0], section[1]}, {section[2], section[3]}}, d.H);
}

AcDbEntity* CCalAlgMethodSporadicCom::CreateDrainCoverPlate(CCalItem* item, const AcGePoint3d& base,
                                                            const std::vector<double>& levels,
                                                            const AcGeVector3d& direction, AcDbPolyline* path,
                                                            int comId, const std::string& unit)
{
    using namespace sfsporadicdrain;
    CDrainData d;
    if (!Sweepable(path, levels) || !d.GetDrainData(comId)) return nullptr;
    if (d.VectorID < 80801 || d.VectorID > 80805) return nullptr;
    const CPropVariant* width = sfbag::ItemValue(item, "盖板宽度(mm)");
    const CPropVariant* thick = sfbag::ItemValue(item, "盖板厚度(mm)");
    // An item without its own sizes gets a plate 500 wide and 100 thick.
    const double w = width ? width->GetAsDouble() : 500.0;
    const double t = thick ? thick->GetAsDouble() : 100.0;
    const drainpath::Path p = PathOf(base, direction, path, levels);
    // Counted in square metres, the plate is one face across its width, and the thickness plays no
    // part.
    if (unit == "m2") return drainpath::BuildFace(p, {XZ(-w / 2, 0), XZ(w / 2, 0)}, d.H);
    // The plate of 80801 lies in the rebate, flush with the top; the others
    // lie on the drain.
    const double z = d.VectorID == 80801 ? -t : t;
    return drainpath::Build(p, {XZ(-w / 2, z), XZ(-w / 2, 0), XZ(w / 2, 0), XZ(w / 2, z)}, d.H, false);
}

AcDbEntity* CCalAlgMethodSporadicCom::CreateDrainSurfaceFace(const AcGePoint3d& base,
                                                             const std::vector<double>& levels,
                                                             const AcGeVector3d& direction, AcDbPolyline* path,
                                                             int comId)
{
    using namespace sfsporadicdrain;
    CDrainData d;
    if (!Sweepable(path, levels) || !d.GetDrainData(comId)) return nullptr;
    const double l = -d.B / 2, r = d.B / 2;
    Points line;
    // The line stays open and follows the surface from left to right. Shape 80801 also takes in
    // the outer sides down to h4, while 80803 and 80805 leave out the tops beside the channel.
    switch (d.VectorID) {
    case 80801:
        line = {XZ(l - d.b1, -d.h4), XZ(l - d.b1, 0),   XZ(l - d.b2, 0),     XZ(l - d.b2, -d.h2),
                XZ(l, -d.h2),        XZ(l, -d.h3),      XZ(r, -d.h3),        XZ(r, -d.h2),
                XZ(r + d.b2, -d.h2), XZ(r + d.b2, 0),   XZ(r + d.b6, 0),     XZ(r + d.b6, -d.h4)};
        break;
    case 80802: line = {XZ(l - d.b1, 0), XZ(l, 0), XZ(l, -d.h3), XZ(r, -d.h3), XZ(r, 0), XZ(r + d.b2, 0)}; break;
    case 80803: line = {XZ(l, 0), XZ(l, -d.h3), XZ(r, -d.h3), XZ(r, 0)}; break;
    case 80804:
        line = {XZ(l - d.b1, 0), XZ(l - d.b4, 0), XZ(l, -d.h3), XZ(r, -d.h3), XZ(r + d.b5, 0), XZ(r + d.b2, 0)};
        break;
    case 80805: line = {XZ(l - d.b4, 0), XZ(l, -d.h3), XZ(r, -d.h3), XZ(r + d.b5, 0)}; break;
    default: return nullptr;
    }
    return drainpath::BuildFace(PathOf(base, direction, path, levels), line, d.H);
}

int CCalAlgMethodSporadicCom::IsExcavationToCushionBottom(CCalItem* item) { return sfbag::DigsCushion(item); }

int CCalAlgMethodSporadicCom::SplitExcavationBySoil(CCalItem* item, AcDbEntity*& solid, double lowest, int floorId)
{
    // The project keeps the ground water level in metres.
    return drainpath::CutBySoil(item, solid, lowest, floorId);
}

AcDbEntity* CCalAlgMethodSporadicCom::CreateDrainExcavationSloped(CCalEntity* entity, CCalItem* item,
                                                                  const AcGePoint3d& base,
                                                                  const AcGeVector3d& direction, AcDbPolyline* path,
                                                                  int comId)
{
    return CreateDrainExcavation(entity, item, base, direction, path, comId, true);
}

AcDbEntity* CCalAlgMethodSporadicCom::CreateDrainExcavationPlain(CCalEntity* entity, CCalItem* item,
                                                                 const AcGePoint3d& base,
                                                                 const AcGeVector3d& direction, AcDbPolyline* path,
                                                                 int comId)
{
    return CreateDrainExcavation(entity, item, base, direction, path, comId, false);
}

AcDbEntity* CCalAlgMethodSporadicCom::CreateDrainExcavation(CCalEntity* entity, CCalItem* item,
                                                            const AcGePoint3d& base, const AcGeVector3d& direction,
                                                            AcDbPolyline* path, int comId, bool sloped)
{
    using namespace sfsporadicdrain;
    CDrainData d;
    if (!path || !d.GetDrainData(comId)) return nullptr;
    CComProp* prop = entity->GetPropW();
    const AcGeDoubleArray levels = Doubles(prop, "DiBGARR");
    if (levels.empty()) return nullptr;

    // The sloped trench reads the last cushion-like item (or its own); the
    // upright one the cushion item, none giving no cushion.
    CCalItem* cushion = sloped ? LastItem(entity, [](int id) { return id % 10 == 3; })
                               : LastItem(entity, [](int id) { return id == kCushionItem; });
    if (sloped && !cushion) cushion = item;
    // These stay 0 without a cushion, and the cushion's bottom then equals the body's bottom.
    double offset = 0.0, widest = 0.0, total = 0.0;
    if (cushion) CCalAlg_Common::GetCushionParams(entity, cushion, offset, widest, total);

    double floorGround = 0.0, natural = 0.0;
    if (!CProjectFloorOpr::GetFloorLDMBG(entity->GetFloorID(), floorGround)) {
        // Without it the trench has no depth: say so rather than measure 0.
        sferrline::Report(entity, item, sloped ? 1040 : 1044, kNoFloorGround);
        return nullptr;
    }
    CProjectInfoOpr::GetProjectZRDPG(natural);
    // Both ground levels are brought to the floor's own zero, the one the path elevations use: a
    // natural ground of -300 with a floor level of 0 gives -300.
    const double ground = natural - floorGround;
    const double z0 = levels.front();
    // An arc or level path is represented by its first elevation; otherwise the lowest vertex
    // decides.
    const double lowest = CCalAlg_Common::IsArcOrLevelPath(path, levels) == 1
                              ? z0
                              : *std::min_element(levels.begin(), levels.end());
    const double bodyBottom = -d.H, cushionBottom = -d.H - total;

    // The sloped trench checks the body's bottom, the upright one the
    // cushion's.
    const double tested = (sloped ? bodyBottom : cushionBottom) + lowest;
    if (tested > ground) {
        SL_UIFunction::sendErrorMsg(kTooHigh, 1000);
        return nullptr;
    }
    // The value is written once, so whichever trench is calculated first fixes it. It is zero or
    // negative: -800 tested against -300 stores -500.
    if (prop && !prop->GetProps()->HasValue("WTFHeight"))
        prop->GetProps()->AddValue("WTFHeight", CPropVariant(tested - ground));

    double work = 0.0, run = 0.0, bottom = cushionBottom;
    if (sloped) {
        work = sfbag::ItemNumber(item, "土方工作面宽度(mm)");
        const double k = sfbag::ItemNumber(item, "土方放坡系数");
        // The sloped trench goes down to the cushion's bottom only if the item asks for it; the
        // upright one keeps the cushion's bottom set above.
        if (!IsExcavationToCushionBottom(item)) bottom = bodyBottom;
        // The slope widens the trench by its height times the factor. With ground -300, bottom
        // -600 and a first elevation of -200 the height is 500, and a factor of 0.5 gives 250. A
        // factor that is zero to six places leaves the walls upright.
        run = CCalAlg_Common::CompareWithPrecision(k, 0.0, 6) == 0 ? 0.0 : (ground - bottom - z0) * k;
    }
    // The section is relative to the path, so the first elevation is taken off the ground: -300
    // less -200 puts the trench's top at -100.
    const Points section = drainpath::ExcavationSection(d, widest, work, run, ground - z0, bottom);
    AcDbEntity* solid = drainpath::Build(PathOf(base, direction, path, levels), section, d.H + total, false);

    std::string mode = "0";
    CAccessProject_ProjectInfoTable().GetProjectInfo_ParmValue(CAccessProject_ProjectInfoTable::DXSWMode, mode);
    // The mode starts as "0", so a setting that leaves it untouched returns the trench unsplit.
    if (!solid || mode == "0") return solid;
    if (!SplitExcavationBySoil(item, solid, cushionBottom + lowest, entity->GetFloorID())) {
        // No holder owns this solid, so it has to be freed by hand before null is returned.
        delete solid;
        return nullptr;
    }
    return solid;
}
