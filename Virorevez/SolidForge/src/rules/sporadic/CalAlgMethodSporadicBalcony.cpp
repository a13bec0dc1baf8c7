// Balconies and awnings: the slab, the panels standing on the marked edges,
// the floor layer and the ceiling slab with their deductions, the openings
// and the beams along common walls.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AreaGeom/PolyDirc.h"
#include "AreaGeom/QNGeoOpr.h"
#include "CadGlue/QnFun.h"
#include "ConvKit/Timing.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlgMethodSporadicCom.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"

#include "AddModelSteps.h"
#include "FinishSteps.h"
#include "MetopeSteps.h"
#include "RuleErrorLine.h"
#include "SporadicSteps.h"

namespace sfsporadicbalcony {

using namespace sfsporadic;

// Thickness of a finish layer whose item measures no volume or names no thickness. It is thin so
// that the edges hardly count in the measured area: a 4000 x 3000 layer has 24000000 on its two
// faces and only 14000 * 0.03 = 420 around its sides.
constexpr double kLayer = 0.03;
constexpr const char* kBottom = "楼地面底标高(mm)";
constexpr const char* kCeiling = "天棚顶标高(mm)";
constexpr const char* kThickness = "厚度(mm)";
constexpr const char* kPanelOffsetFailed = "栏板边线偏移失败，栏板未计算";

// Rules outside this list and not handled earlier in DoCal_Flooring leave the item as it is and
// still count as done. The ceiling's list differs: it lacks 3037, 3038, 3040 and 3079 and has 3096
// instead.
bool IsFloorDeduction(int rule)
{
    return sfbag::IsOneOf(rule,
                          {3011, 3012, 3013, 3015, 3018, 3019, 3020, 3035, 3037, 3038, 3040, 3074, 3075, 3079, 3086});
}

bool IsCeilingDeduction(int rule)
{
    return sfbag::IsOneOf(rule, {3011, 3012, 3013, 3015, 3018, 3019, 3020, 3035, 3074, 3075, 3086, 3096});
}

// A missing outline counts as area 0, so callers need no check of their own.
double PlanArea(const AcDbPolyline* outline)
{
    double area = 0.0;
    if (outline) outline->getArea(area);
    return area;
}

double Perimeter(const AcDbPolyline* outline)
{
    double length = 0.0;
    QnFun::geo::GetLenth(outline, length);
    return length;
}

// An item attribute read as a number; `missing` when absent.
double ItemNumberOr(CCalItem* item, const std::string& key, double missing)
{
    const CPropVariant* v = sfbag::ItemValue(item, key);
    return v ? v->GetAsDouble() : missing;
}

// The item's "厚度(mm)" when the item measures volume and has it, else 0.
double VolumeThickness(CCalItem* item) { return item->GetUnit() == "m3" ? ItemNumberOr(item, kThickness, 0.0) : 0.0; }

// The two failures are kept apart because DoCal_YT_YP reports only OffsetFailed to the user. An
// outline that is absent or has fewer than two vertices is no failure: it is Measured with length
// 0.
enum class Panel { Measured, MarksUnsplit, OffsetFailed };

// The panel length: the edges of the outline moved by half the panel's
// thickness at the marked edges, summed over those marked "2".
Panel PanelLength(const AcDbPolyline* outline, const std::string& text, double thickness, double& length)
{
    length = 0.0;
    std::vector<std::string> marks;
    if (!qncommon::SplitRegularFormat(text, "|", marks)) return Panel::MarksUnsplit;
    if (!outline || outline->numVerts() < 2) return Panel::Measured;
    const unsigned n = outline->numVerts();
    const bool counterClockwise = QnPoly::GetPolyDirc(outline).isEqualTo(AcGeVector3d(0, 0, 1));
    // Marks and edges may differ in number, so only the edges that have both are walked.
    const unsigned k = std::min<unsigned>(n, static_cast<unsigned>(marks.size()));
    std::vector<double> offsets;
    // From the last edge to the first, so that dropping a mark leaves the
    // marks of the edges still to come in place.
    for (unsigned i = k; i-- > 0;) {
        AcGePoint3d a, b;
        outline->getPointAt(i, a);
        outline->getPointAt((i + 1) % n, b);
        // An edge no longer than 1 gives up its mark and gets no offset, which keeps the two lists
        // in step. Five edges with the marks 2|1|2|1 and a short second edge leave the marks 2, 2,
        // 1 and, after the reversal and the padding, four offsets: half, half, 0, 0.
        if (qncommon::CompareDbl(a.distanceTo(b), 1.0) != 1) {
            marks.erase(marks.begin() + i);
            continue;
        }
        const bool panel = marks[i] == "2";
        // The sign follows the direction the outline is drawn in: a panel 100 thick moves its edge
        // by 50 when counterclockwise and by -50 when clockwise. Unmarked edges keep 0.
        offsets.push_back(!panel ? 0.0 : counterClockwise ? thickness / 2 : -thickness / 2);
    }
    // The offsets were gathered from the last edge to the first, so they are turned round to match
    // the edge order again.
    std::reverse(offsets.begin(), offsets.end());
    // The edges past the marks stay where they are.
    offsets.resize(offsets.size() + (n - k), 0.0);
    AcDbPolyline moved;
    if (!CQNGeoOpr::Instance()->MovePoly(outline, offsets, &moved)) return Panel::OffsetFailed;
    const unsigned m = moved.numVerts();
    // An edge without a mark carries no panel.
    marks.resize(std::max<std::size_t>(marks.size(), m));
    // The lengths are taken on the moved outline, which is the panel's centre line, so corners
    // between two panels count to where the centre lines meet. The closing edge is reached by the
    // modulo.
    for (unsigned i = 0; i < m; ++i) {
        if (marks[i] != "2") continue;
        AcGePoint3d a, b;
        moved.getPointAt(i, a);
        moved.getPointAt((i + 1) % m, b);
        double bulge = 0.0;
        // An edge whose bulge can't be read is measured as a straight one.
        if (moved.getBulgeAt(i, bulge) != Acad::eOk) bulge = 0.0;
        length += CCalAlg_Common::GetSegmentLength(a, b, bulge);
    }
    return Panel::Measured;
}

// Whether the neighbour solid meets the solid, or would when raised by
// 0.03 (a neighbour lying just below still counts). The neighbour's own
// solid is not moved.
bool TouchesOrLiesJustBelow(const AcDbEntity* neighbour, const AcDbEntity* solid)
{
    if (!neighbour) return false;
    // The plain test comes first, so a copy is made only for neighbours that don't meet the solid
    // where they stand. A neighbour whose top is 0.02 under the solid passes the second test,
    // since raising it by 0.03 makes them overlap.
    if (Factory()->checkInterference(neighbour, solid, 0.01)) return true;
    Held raised(Factory()->clone(neighbour));
    if (!raised.body) return false;
    raised.body->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 0.03)));
    return Factory()->checkInterference(raised.body, solid, 0.01) != 0;
}

}  // namespace sfsporadicbalcony

// The last digit of the item id chooses between slab, panels, floor layer and ceiling layer. Only
// the panel case can return 0; a 0 from the floor or ceiling method is not passed on.
int CCalAlgMethodSporadicCom::DoCal_YT_YP(CCalEntity* entity, CCalItem* item, int rule)
{
    using namespace sfsporadicbalcony;
    CComProp* prop = entity->GetPropW();
    AcDbPolyline* outline = Polyline(prop, "POLY");
    switch (item->GetCalItemID() % 10) {
    case 0:
    case 1: {
        const double area = PlanArea(outline);
        SetVolume(area * sfbag::Number(prop, "ctbhd"));
        // Areas are stored as twice the surface, like the panel area below, so a slab of 6000000
        // in plan is set as 12000000.
        SetArea(area * 2.0);
        return 1;
    }
    case 2: {
        const CPropVariant* marks = sfbag::Value(prop, "STRINFO");
        const double thickness = sfbag::Number(prop, "lbhd");
        const double height = sfbag::Number(prop, "lbgd");
        double length = 0.0;
        const Panel panel = PanelLength(outline, marks ? marks->GetAsString() : std::string(), thickness, length);
        if (panel == Panel::MarksUnsplit) return 0;
        if (panel == Panel::OffsetFailed) {
            sferrline::Report(entity, item, rule, kPanelOffsetFailed);
            return 0;
        }
        // A panel 5000 long, 1100 high and 100 thick gives the volume 5.5e8, the length 5000 and
        // the area 1.1e7, both faces counted.
        SetVolume(length * height * thickness);
        SetLength(length);
        SetArea(length * height * 2.0);
        return 1;
    }
    case 3: DoCal_Flooring(entity, item, rule); return 1;
    case 4: DoCal_Sunshade(entity, item, rule); return 1;
    default: return 1;
    }
}

// Rule 1091 builds the layer and adds it to the item; the other rules work on solids the item
// already holds, so they find nothing to cut unless it has run before them.
int CCalAlgMethodSporadicCom::DoCal_Flooring(CCalEntity* entity, CCalItem* item, int rule)
{
    using namespace sfsporadicbalcony;
    CTiming timing("CCalAlgMethodSporadicCom::DoCal_Flooring", "CCalAlgMethodSporadicCom");
    CComProp* prop = entity->GetPropW();
    if (rule == 1091) return CalFlooringLayer(item, prop);
    // The extra 1.0 carries the opening's prism through the surface of the layer. A bottom of 50
    // with a volume thickness of 20 has its surface at 70 and is cut up to 71.
    if (rule == 3036) return SubtractOpenings(item, prop, ItemNumberOr(item, kBottom, 0.0) + 1.0 + VolumeThickness(item));
    if (!IsFloorDeduction(rule)) return 1;
    // Every layer solid of the item is cut, what each loses summed.
    double volume = 0.0, area = 0.0, length = 0.0;
    // The slots are taken by reference because a cut may replace the solid or leave none, and the
    // item must then hold the new pointer. A failed cut returns before any total is set.
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (solid && !DeductFromSolid(entity, item, solid, rule, volume, area, length)) return 0;
    }
    SetVolume(volume);
    SetArea(area);
    SetLength(length);
    return 1;
}

// Adds what one solid loses to the caller's running totals. Stair footprints (3035) and rule 3086
// have their own routines; the remaining rules go through the decoration calculator.
int CCalAlgMethodSporadicCom::DeductFromSolid(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid, int rule,
                                              double& volume, double& area, double& length)
{
    const std::string unit = item->GetUnit();
    if (rule == 3035) return SubtractStairs(entity, item, solid, entity->GetPropW(), rule, unit, volume, area);
    if (rule != 3086)
        return AlgRuleSubtract_ByRule(entity, solid, entity->GetComType(), rule, unit, volume, area, length);
    // The routine takes a list, so the solid travels in a list of one. Its pointer has to be read
    // back afterwards, since the cut may have changed it.
    std::vector<AcDbEntity*> one{solid};
    const int ok = CCalAlg_Common::AlgRuleSubtract_IndPole(entity, one, unit, volume, area, length);
    solid = one.front();
    return ok;
}

int CCalAlgMethodSporadicCom::CalFlooringLayer(CCalItem* item, CComProp* prop)
{
    using namespace sfsporadicbalcony;
    AcDbPolyline* outline = Polyline(prop, "POLY");
    const double bottom = ItemNumberOr(item, kBottom, 0.0);
    const std::string unit = item->GetUnit();
    // Only an item in metres takes its length from the outline, and it does so before the layer is
    // built, so the length is set even when no layer results.
    if (unit == "m") SetLength(Perimeter(outline));
    // The thickness attribute counts only for volume items; without it they fall back to the thin
    // layer as well.
    const double thickness = unit == "m3" ? ItemNumberOr(item, kThickness, kLayer) : kLayer;
    Held layer(outline ? CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, thickness)) : nullptr);
    if (!layer.body) return 0;
    layer.body->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, bottom)));
    double volume = 0.0, area = 0.0;
    Measure(layer.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    item->AddCalSolid(layer.Release());
    return 1;
}

// Sets what the openings take away, not what remains, and sets zeros when there are none. The
// prism rises to z when z is above 0; at 0 or below it runs down further, so z = -100 with a
// "Width" of 200 gives a height of -500.
int CCalAlgMethodSporadicCom::SubtractOpenings(CCalItem* item, CComProp* prop, double z)
{
    using namespace sfsporadicbalcony;
    const int count = sfbag::Integer(prop, "BDNUM");
    double volume = 0.0, area = 0.0;
    // Up to the surface, or down past it by twice "Width" when it lies
    // below 0.
    const double reach =
        CCalAlg_Common::CompareWithPrecision(z, 0.0, 6) == 1 ? z : z - 2.0 * sfbag::Number(prop, "Width");
    if (count >= 1) {
        // The differences of every solid are summed.
        for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
            if (!solid) continue;
            double v0 = 0.0, a0 = 0.0;
            Measure(solid, v0, a0);
            // The loop also stops once an opening has used up the solid, as there is nothing left
            // to cut.
            for (int j = 0; j < count && solid; ++j) {
                AcDbPolyline* hole = Polyline(prop, "BDPOLY" + std::to_string(j));
                // Small openings are not deducted. The limit itself stays in: 500 x 600 is exactly
                // 300000 and is skipped, while 600 x 600 is cut.
                if (!hole || CCalAlg_Common::CompareWithPrecision(PlanArea(hole), 300000.0, 6) != 1) continue;
                AcDbEntity* prism = CCreate3DEntity::EntityCreate(hole, AcGeVector3d(0, 0, reach));
                if (!prism) continue;
                sffinish::Subtract(solid, prism, 0);
            }
            double v1 = 0.0, a1 = 0.0;
            Measure(solid, v1, a1);
            // The area loss is net of the new side faces. A 1000 x 1000 opening right through a
            // 0.03 layer takes off 2000000 for the two faces and adds 4000 * 0.03 = 120, so
            // 1999880 is counted.
            volume += v0 - v1;
            area += a0 - a1;
        }
    }
    SetVolume(volume);
    SetArea(area);
    SetLength(0.0);
    return 1;
}

// Borrows the decoration calculator for one solid. The quantities come back through the reference
// parameters, so nothing has to be read from the temporary object.
int CCalAlgMethodSporadicCom::AlgRuleSubtract_ByRule(CCalEntity* entity, AcDbEntity*& solid, int comType, int rule,
                                                     const std::string& unit, double& volume, double& area,
                                                     double& length)
{
    std::vector<AcDbEntity*> one{solid};
    CCalAlgMethodDecorate finish;
    const int ok = finish.AlgRuleSubtract_ByRule(entity, one, comType, rule, unit, volume, area, length);
    solid = one.front();
    return ok;
}

int CCalAlgMethodSporadicCom::SubtractStairs(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid, CComProp*,
                                             int rule, const std::string& unit, double& volume, double& area)
{
    using namespace sfsporadicbalcony;
    // The footprint reaches the floor's surface or the ceiling's elevation.
    double h = 0.0;
    switch (item->GetCalItemID() % 10) {
    // The height must match the top of the layer built by CalFlooringLayer: a bottom of 50 gives
    // 50.03, and a volume item 20 thick gives 70.03. Without a bottom elevation the count starts
    // from 0.
    case 3:
        if (const CPropVariant* bottom = sfbag::ItemValue(item, kBottom)) h = bottom->GetAsDouble() + kLayer;
        if (unit == "m3") h += ItemNumberOr(item, kThickness, 0.0);
        break;
    case 4: h = ItemNumberOr(item, kCeiling, 0.0); break;
    default: break;
    }
    std::vector<AcDbEntity*> one{solid};
    const int ok = sffinish::CutStairFootprints(entity, one, rule, h, volume, area);
    solid = one.front();
    return ok;
}

// Unlike AlgRuleSubtract_ByRule, this routine leaves its results in the temporary calculator's own
// members, so volume and area must be copied over before it goes out of scope. The length is not
// carried over.
int CCalAlgMethodSporadicCom::AlgRuleSubtract_KTCM_Sunshade_Roofing(CCalEntity* entity, CComProp* prop,
                                                                    CCalItem* item, int comType, int rule)
{
    CCalAlgMethodDecorate finish;
    const int ok = finish.AlgRuleSubtract_KTCM_Sunshade_Roofing(entity, prop, item, comType, rule);
    if (!ok) return 0;
    SetVolume(finish.GetVolume());
    SetArea(finish.GetArea());
    return 1;
}

// Follows the pattern of DoCal_Flooring, with 1089 as the rule that builds the layer. Rules 2009
// to 2014 add beam models instead of cutting, and the sums then hold what was added.
int CCalAlgMethodSporadicCom::DoCal_Sunshade(CCalEntity* entity, CCalItem* item, int rule)
{
    using namespace sfsporadicbalcony;
    CTiming timing("CCalAlgMethodSporadicCom::DoCal_Sunshade", "CCalAlgMethodSporadicCom");
    CComProp* prop = entity->GetPropW();
    const int comType = entity->GetComType();
    if (rule == 1089) return DoCal_Base_Sunshade(item, prop, rule);
    if (rule == 3031 || rule == 3032) return AlgRuleSubtract_KTCM_Sunshade_Roofing(entity, prop, item, comType, rule);
    if (rule == 3036)
        return SubtractOpenings(item, prop, ItemNumberOr(item, kCeiling, 0.0) + 1.0 + VolumeThickness(item));
    double volume = 0.0, area = 0.0, length = 0.0;
    // The item gains the added models while they are built: the solids to
    // work on are those it held before.
    const std::vector<AcDbEntity*> solids = item->GetCalSolid();
    if (rule >= 2009 && rule <= 2014) {
        if (!DoCal_ADD_Sunshade(entity, item, solids, comType, rule, volume, area)) return 0;
        SetVolume(volume);
        SetArea(area);
        return 1;
    }
    if (!IsCeilingDeduction(rule)) return 1;
    // As with the floor, the slots are updated in place and the losses of all the solids are
    // summed before anything is set.
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (solid && !DeductFromSolid(entity, item, solid, rule, volume, area, length)) return 0;
    }
    SetVolume(volume);
    SetArea(area);
    SetLength(length);
    return 1;
}

int CCalAlgMethodSporadicCom::DoCal_Base_Sunshade(CCalItem* item, CComProp* prop, int)
{
    using namespace sfsporadicbalcony;
    AcDbPolyline* outline = Polyline(prop, "POLY");
    // The layer lies under the ceiling's elevation: 0.03 thick, or a volume
    // item's own thickness.
    const double thickness = item->GetUnit() == "m3" ? ItemNumberOr(item, kThickness, kLayer) : kLayer;
    // The negative thickness makes the layer hang from the ceiling's elevation: at 2800 a thin
    // layer fills 2799.97 to 2800.
    Held slab(CreateModel_Sunshade(0, -thickness, prop, ItemNumberOr(item, kCeiling, 0.0), outline));
    if (!slab.body) return 0;
    double volume = 0.0, area = 0.0;
    Measure(slab.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    if (item->GetUnit() == "m") SetLength(Perimeter(outline));
    item->AddCalSolid(slab.Release());
    return 1;
}

AcDbEntity* CCalAlgMethodSporadicCom::CreateModel_Sunshade(int form, double thickness, CComProp*, double elevation,
                                                           AcDbPolyline* outline)
{
    if (form != 0 || !outline) return nullptr;
    // At elevation 0 the layer is built upward instead, so -0.03 becomes 0.03 and it fills 0 to
    // 0.03. Code that relies on the layer lying under the elevation must allow for this case.
    if (CCalAlg_Common::CompareWithPrecision(elevation, 0.0, 6) == 0) thickness = std::fabs(thickness);
    AcDbEntity* slab = CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, thickness));
    if (slab) slab->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, elevation)));
    return slab;
}

// Unites the models of the beams that touch the ceiling solids, trims the union to the balcony and
// adds it to the item as one solid. volume and area are written only at the very end, so each
// early return of 1 means that nothing was added and leaves the caller's zeros. A return of 0
// means that the rule gave no neighbour types.
int CCalAlgMethodSporadicCom::DoCal_ADD_Sunshade(CCalEntity* entity, CCalItem* item,
                                                 const std::vector<AcDbEntity*>& solids, int comType, int rule,
                                                 double& volume, double& area)
{
    using namespace sfsporadicbalcony;
    CTiming timing("CCalAlgMethodDecorate::DoCal_ADD_Sunshade_Roofing", "CCalAlgMethodDecorate_Child");
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(comType, rule, false, types)) return 0;
    CComProp* prop = entity->GetPropW();
    AcDbPolyline* outline = Polyline(prop, "POLY");
    if (!outline || std::none_of(solids.begin(), solids.end(), [](const AcDbEntity* s) { return s; })) return 1;

    std::vector<CCalEntity*> beams, walls;
    {
        CTiming gather("CCalAlgMethodDecorate::DoCal_ADD_Sunshade_Roofing_GetEntity", "CCalAlgMethodDecorate_Child");
        // A beam meeting two of the solids still gives one model.
        auto meets = [&](const AcDbEntity* s) {
            return std::any_of(solids.begin(), solids.end(),
                               [&](const AcDbEntity* solid) { return solid && TouchesOrLiesJustBelow(s, solid); });
        };
        // The test runs per neighbour over all its solids and stops at the first hit, so a beam
        // enters the list once however many of its solids touch.
        for (CCalEntity* nb : sfdeductsteps::Related(entity, types)) {
            const std::vector<AcDbEntity*> own = sfmetope::ViewSolids(nb);
            if (std::any_of(own.begin(), own.end(), meets)) beams.push_back(nb);
        }
        // The walls are gathered once, outside the beam loop, because every beam's model is worked
        // out against the same list.
        walls = sfdeductsteps::Related(entity, {302, 303, 304, 305, 306, 307, 308, 309});
    }
    Held model;
    {
        CTiming add("CCalAlgMethodDecorate::DoCal_ADD_Sunshade_Roofing_AddEntity", "CCalAlgMethodDecorate_Child");
        // One running union; a beam without a model adds nothing.
        for (CCalEntity* beam : beams) {
            AcDbEntity* piece = CreateAddModel(entity, beam, walls, rule);
            if (!piece) continue;
            if (!model.body) {
                // The first piece becomes the union itself; only later ones need the boolean
                // operation.
                model.body = piece;
                continue;
            }
            if (!Factory()->booleanOper(CEntityFactory::kUnion, model.body, piece, 0, 0.01)) sfbool::ThrowBoolFailed();
        }
    }
    if (!model.body) return 1;

    // Below the ceiling, within the prism of the outline around it.
    const double top = ItemNumberOr(item, kCeiling, 0.0);
    AcGeVector3d normal = outline->normal();
    // The cutting normal is made to point down whichever way the outline was drawn, so the same
    // side of the ceiling plane stays in the model.
    if (normal.z > 0) normal.z = -normal.z;
    AcDbEntity* rest = nullptr;
    Factory()->getSlice(AcGePoint3d(0, 0, top), normal, model.body, 0, rest);
    // Nothing of the beams lay below the ceiling, so there is nothing to add.
    if (!model.body) return 1;
    AcDbEntity* prism = CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, 8000));
    // The prism is 8000 high and starts 4990 below the ceiling. With the outline at height 0 and
    // top at 2800 it spans -2190 to 5810, so its upper end lies well clear of the cut just made;
    // parts deeper than 4990 are trimmed away.
    if (prism) prism->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, top - 4990)));
    if (!prism || !Factory()->booleanOper(CEntityFactory::kIntersect, model.body, prism, 0, 0.01)) {
        // After a failed intersection the prism is still ours and must be freed before the throw;
        // deleting a null pointer does nothing.
        delete prism;
        sfbool::ThrowBoolFailed();
    }
    if (!model.body) return 1;
    Measure(model.body, volume, area);
    model.body->setVisibility(AcDb::kVisible, true);
    item->AddCalSolid(model.Release());
    return 1;
}

AcDbEntity* CCalAlgMethodSporadicCom::CreateAddModel(CCalEntity* entity, CCalEntity* beam,
                                                     const std::vector<CCalEntity*>& walls, int rule)
{
    using namespace sfaddmodel;
    // BeamModel drives the work and calls back into this object for three steps: taking out other
    // beams, and building a piece without or with a wall. Only the wall step needs the rule, so
    // its lambda captures it instead of receiving it as an argument.
    return BeamModel(
        Copy::Balcony, entity, beam, walls, rule,
        [&](AcDbEntity*& model) { return SubtractOtherLiang(entity, model, beam); },
        [&](double a, double b, const AcGeVector3d& bd, const AcGeVector3d& wd, CComProp* bb, CComProp* wb,
            AcDbEntity*& piece) { return AddModel_NotWall(a, b, bd, wd, bb, wb, piece); },
        [&](double a, double b, const AcGeVector3d& bd, const AcGeVector3d& wd, CComProp* bb, CComProp* wb,
            AcDbEntity*& piece) { return AddModel_HaveWall(a, b, rule, bd, wd, bb, wb, piece); });
}

int CCalAlgMethodSporadicCom::AddModel_NotWall(double beamBulge, double wallBulge, const AcGeVector3d& beamDir,
                                               const AcGeVector3d& wallDir, CComProp* beam, CComProp* wall,
                                               AcDbEntity*& piece)
{
    return sfaddmodel::NotWall(sfaddmodel::Copy::Balcony, beamBulge, wallBulge, beamDir, wallDir, beam, wall, piece);
}

int CCalAlgMethodSporadicCom::AddModel_HaveWall(double beamBulge, double wallBulge, int rule,
                                                const AcGeVector3d& beamDir, const AcGeVector3d& wallDir,
                                                CComProp* beam, CComProp* wall, AcDbEntity*& piece)
{
    return sfaddmodel::HaveWall(sfaddmodel::Copy::Balcony, beamBulge, wallBulge, rule, beamDir, wallDir, beam, wall,
                                piece);
}

// Returns 0 only when there is no piece to begin with. If the other beams use the piece up, it
// returns 1 with piece null, so the caller has to check the pointer as well as the result.
int CCalAlgMethodSporadicCom::SubtractOtherLiang(CCalEntity* entity, AcDbEntity*& piece, CCalEntity* beam)
{
    if (!piece) return 0;
    // The beams of the balcony, the beam itself left out.
    // Every solid of each of them is taken out.
    for (CCalEntity* other : sfdeductsteps::Related(entity, {101, 102, 104, 105, 106})) {
        // The piece was modelled from this beam, so subtracting the beam's own solids could remove
        // the very part that is to be added.
        if (other == beam) continue;
        for (AcDbEntity* solid : sfmetope::ViewSolids(other)) {
            if (!solid) continue;
            // The solid belongs to the other beam and must survive, so a local pointer is passed
            // and the call is made with 1, where the unions and the intersection above pass 0.
            AcDbEntity* kept = solid;
            sfsporadic::Factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, piece, kept, 1, 0.01);
            if (!piece) return 1;
        }
    }
    return 1;
}
