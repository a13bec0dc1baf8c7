/*
 * Builds the solids of a beam's quantity items, trims them and hands them to the item together
 * with their volume, area and formula text. DoCal_JSFF chooses a builder from the item id and the
 * rule, holds the solids in a list that owns them, cuts them by boards and by the floor, and only
 * then passes them on. The beam's body is its section extruded along the path and cut at haunched
 * ends; the same haunch lines and cuts serve CreateExtendSolid, which works on solids of its
 * caller. Volume, area and formula are held in the method object between steps, so each trimming
 * step must run after the values it compares with are set.
 */
#include <string>
#include <vector>

#include "CadGlue/QnFun.h"
#include "ConvKit/Timing.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDb3dSolid.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/CalPubFun.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"
#include "GirderDeductSteps.h"
#include "ViewBagValues.h"

namespace sfgirderbody {

constexpr int kMsgLevel = 1000;
constexpr const char* kNoStart = "起点数据获取出错!";
constexpr const char* kNoEnd = "终点数据获取出错!";
constexpr const char* kNoPath = "绘制路径获取出错!";
constexpr const char* kNoDir = "截面绘制路径获取出错!";

// The bag's keys of the body: the drawn ones for type 106, the extended
// ones written by the junction step for every other type.
struct BodyKeys {
    const char* start;
    const char* end;
    const char* path;
    const char* section;
};

BodyKeys KeysFor(int type)
{
    if (type == 106) return {"startpoint", "endpoint", "path", "JMPath"};
    // The first key is written with a small s, unlike the others; it has to match the text under
    // which the value is stored.
    return {"ExtendsolidStartpoint", "ExtendSolidEndpoint", "ExtendSolidPath", "ExtendSolidJMPath"};
}

// The haunch lines of a beam: its ends and the far points of the two
// haunches, moved across the depth. Foundation beams move them up from
// their bottom (sign +1), the others down from their top (sign -1).
struct HaunchLines {
    // The left point belongs to the start and the right point to the end; the cuts pair them that
    // way.
    AcGePoint3d start, end, left, right;
};

HaunchLines HaunchLinesOf(CComProp* prop, const AcGePoint3d& start, const AcGePoint3d& end, double sign)
{
    const AcGePoint3d l = sfbag::Point(prop, "JMLeftPoint");
    const AcGePoint3d r = sfbag::Point(prop, "JMRightPoint");
    const AcGeVector3d w(r.x - l.x, r.y - l.y, 0.0);
    // Points up when the left point really lies to the left looking from start to end: a width of
    // (0, -200, 0) crossed with an axis of (6000, 0, 0) gives (0, 0, 1200000). Swapped sides would
    // turn it down and reverse both signs. On a sloping beam it stands square to the axis, not
    // plumb.
    const AcGeVector3d u = w.crossProduct(end - start).normal();
    const CPropVariant* height = sfbag::Value(prop, "JMHeight");
    // A bag without JMHeight counts as 600 deep.
    const double h = height ? height->GetAsDouble() : 600.0;
    const double hL = sfbag::Number(prop, "LeftXTheight");
    const double hR = sfbag::Number(prop, "RightXTheight");
    // The end points move by the depth kept at each end, the haunch points by the full depth. With
    // sign -1, depth 600, LeftXTheight 200 and a top at 3000, the line falls from 2800 at the
    // start to 2400 at the left haunch point.
    return {start + u * (sign * hL), end + u * (sign * hR), sfbag::Point(prop, "LeftXTpoint") + u * (sign * h),
            sfbag::Point(prop, "RightXTpoint") + u * (sign * h)};
}

// Cuts the solid in place by the plane, keeping the side the normal points
// to. The cut is made on a copy first so that a plane leaving nothing fails
// without freeing the caller's solid. 0 on failure or when nothing is left.
int CutInPlace(AcDbEntity* solid, const AcGePoint3d& point, const AcGeVector3d& normal)
{
    auto* body = dynamic_cast<AcDb3dSolid*>(solid);
    if (!body) return 0;
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* copy = factory->clone(body);
    AcDbEntity* rest = nullptr;
    const int ok = factory->getSlice(point, normal, copy, 0, rest);
    // Cast again after the call: the slice takes the pointer by reference and may leave nothing in
    // it.
    auto* cut = dynamic_cast<AcDb3dSolid*>(copy);
    // Only the shape is replaced, so the caller's pointer stays valid and lists holding it need no
    // update.
    const int kept = ok && cut && body->setShape(cut->shape()) == Acad::eOk ? 1 : 0;
    delete copy;
    return kept;
}

// The haunch cuts of SliceEnds (above = true) and SliceEndsReverse.
int SliceAtHaunches(AcDbEntity* solid, const AcGePoint3d& startPoint, const AcGePoint3d& endPoint,
                    const AcGePoint3d& startHaunch, const AcGePoint3d& endHaunch, int mode, bool above)
{
    // Each cut is one endless plane through the beam end and its haunch point. Past the haunch
    // point the plane leaves the beam's depth, so only the tapered end loses material.
    const AcGeVector3d z = AcGeVector3d::kZAxis;
    auto cut = [&](const AcGePoint3d& from, const AcGePoint3d& haunch) {
        // From (0, 0, 2800) to (1000, 0, 2400) this is (1000, 0, -400); crossing it with the level
        // (0, 1000, 0) gives (400000, 0, 1000000), which points up and keeps the upper part. The
        // reversed product keeps the lower part. The two points must differ in plan, or the level
        // vector is zero and there is no plane.
        const AcGeVector3d v = haunch - from;
        const AcGeVector3d n1 = z.crossProduct(v);
        const AcGeVector3d n = above ? v.crossProduct(n1) : n1.crossProduct(v);
        return CutInPlace(solid, haunch, n);
    };
    // Mode 1 cuts the start, 2 the end, 3 both; other values cut nothing and count as success.
    // When the second cut fails, the first one stays in the solid.
    if ((mode == 1 || mode == 3) && !cut(startPoint, startHaunch)) return 0;
    if ((mode == 2 || mode == 3) && !cut(endPoint, endHaunch)) return 0;
    return 1;
}

// The haunch piece at one end: a copy of the beam's displayed body below
// the haunch face raised by 0.03, made visible. Null when nothing is left;
// 0 when the cut fails.
int HaunchPiece(const AcDbEntity* body, const AcGePoint3d& end, const AcGePoint3d& far, AcDbEntity*& piece)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    piece = factory->clone(body);
    const AcGeVector3d a = far - end;
    // Square to the haunch line and pointing up, so the slice below, given its negative, keeps the
    // lower side.
    const AcGeVector3d n2 = a.crossProduct(AcGeVector3d::kZAxis.crossProduct(a));
    AcGePoint3d p;
    // The 0.03 lets the piece reach slightly above the haunch face at which SliceEnds cuts, so the
    // two overlap instead of merely touching.
    CCreate3DEntity::ExcursionPoint(far, n2, 0.03, p);
    AcDbEntity* rest = nullptr;
    // A failed slice frees the copy and clears the pointer, leaving the caller nothing to release.
    if (!factory->getSlice(p, -n2, piece, 0, rest)) {
        delete piece;
        piece = nullptr;
        return 0;
    }
    if (piece) piece->setVisibility(AcDb::kVisible, true);
    return 1;
}

// The run's solids until they go to the item.
using RunSolids = sfgirderdeduct::OwnedSolids;

}  // namespace sfgirderbody

// The order of the tests decides where an item id and a rule both match. Rules 1012 and 1016 win
// over any id. Item 10404 with rule 1013 gives cushion formwork, but item 10403 with rule 1013
// gives faces, since the cushion ids are tested only after the face rules; with rule 1021 item
// 10403 gives the cushion, not the excavation.
CCalAlgMethodGirder::BaseBuilder CCalAlgMethodGirder::ChooseBaseBuilder(int itemId, int rule)
{
    const bool cushionFormwork = itemId == 10404 || itemId == 10704 || itemId == 11304;
    const bool cushion = itemId == 10403 || itemId == 10703 || itemId == 11303;
    if (rule == 1012 || rule == 1016) return BaseBuilder::Body;
    if (cushionFormwork) return BaseBuilder::CushionFormwork;
    if (sfbag::IsOneOf(rule, {1013, 1017, 1018, 1031, 1032, 1099})) return BaseBuilder::Faces;
    if (rule == 1014 || rule == 1015) return BaseBuilder::VerticalFace;
    if (cushion) return BaseBuilder::Cushion;
    if (rule == 1021 || rule == 1022 || rule == 1023) return BaseBuilder::Excavation;
    if (rule == 1044) return BaseBuilder::ExcavationByCushion;
    if (rule == 1028) return BaseBuilder::Shoring;
    if (rule == 1029) return BaseBuilder::BrickMould;
    if (rule == 1030) return BaseBuilder::Tamping;
    return BaseBuilder::None;
}

int CCalAlgMethodGirder::DoCal_JSFF(CCalEntity* entity, CCalItem* item, int rule)
{
    using namespace sfgirderbody;
    CTiming timing("CCalAlgMethodGirder::DoCal_JSFF", "CCalAlgMethodGirder");
    // Owns whatever the builders put in, so the early returns below free the solids already made.
    RunSolids solids;
    const BaseBuilder builder = ChooseBaseBuilder(item->GetCalItemID(), rule);
    switch (builder) {
    case BaseBuilder::Body:
        // A body that cannot be built is not a failure here: the list stays empty and the run
        // still returns 1.
        if (AcDbEntity* body = CreateBodySolid(entity, item)) solids.list.push_back(body);
        break;
    case BaseBuilder::Faces:
        if (!CalMoBanFaces(entity, item, rule, solids.list)) return 0;
        break;
    case BaseBuilder::VerticalFace: {
        AcDbEntity* face = nullptr;
        const int ok = CalVerticalFace(entity, item, rule, face);
        // Stored before the result is checked, so that a face made by a failing call is freed with
        // the list. The single solids below follow the same order.
        solids.list.push_back(face);
        if (!ok) return 0;
        break;
    }
    case BaseBuilder::CushionFormwork:
        if (!CalDCMoBan(entity, item, rule, solids.list, 1)) return 0;
        break;
    case BaseBuilder::BrickMould:
        if (!CalZTM(entity, item, rule, solids.list, 1)) return 0;
        break;
    case BaseBuilder::Shoring:
        if (!CalTFZH(entity, item, rule, solids.list)) return 0;
        break;
    case BaseBuilder::Cushion:
    case BaseBuilder::Excavation:
    case BaseBuilder::ExcavationByCushion:
    case BaseBuilder::Tamping: {
        // One solid each; an excavation the ground water takes whole leaves none.
        AcDbEntity* one = nullptr;
        const int ok = builder == BaseBuilder::Cushion       ? CalDCSolid(entity, item, rule, one, 1)
                       : builder == BaseBuilder::Excavation ? CalWTF(entity, item, rule, one)
                       : builder == BaseBuilder::Tamping    ? CalYTDH(entity, item, rule, one)
                                                            : CalWTFByDCWidth(entity, item, rule, one);
        if (one) solids.list.push_back(one);
        if (!ok) return 0;
        break;
    }
    default:
        break;
    }

    const std::string unit = item->GetUnit();
    // For other units the boards and the floor still cut the solids, but the held volume and area
    // stay as the builder set them and no note is added.
    const bool measured = unit == "m3" || unit == "m2";
    // What a step took off: the held values become the sums over the
    // solids; the amount shown is in the item's unit, an area halved like
    // every area the formulas show.
    auto resum = [&]() {
        double volume = 0.0, area = 0.0;
        MeasureSolids(solids.list, volume, area);
        const double dv = GetVolume() - volume;
        const double da = GetArea() - area;
        SetVolume(volume);
        SetArea(area);
        if (dv > 0.03 && unit == "m3") return CCalAlg_Common::ConvertUnit(dv, "m3");
        if (da > 0.03 && unit == "m2") return CCalAlg_Common::ConvertUnit(da / 2.0, "m2");
        return 0.0;
    };

    CComProp* prop = entity->GetPropW();
    int cut = 0;
    for (AcDbEntity*& solid : solids.list) {
        if (!solid) continue;
        if (CCalAlg_Common::CutBySlopeBoard(entity, solid, item, prop)) cut = 1;
        if (CCalAlg_Common::CutBySpiralBoard(entity, solid, item, prop)) cut = 1;
    }
    if (cut && measured) m_strFormula += "-斜板、螺旋板相交" + CalPubFun::FormatDouble(resum(), 3);

    // The clip must stay the first operand: behind the unit test it would be skipped for items not
    // measured in m3 or m2.
    if (ClipToFloor(entity, solids.list) && measured) {
        const double x = resum();
        // A clip that took off next to nothing leaves the formula without a note.
        if (x > 0.0001) m_strFormula += "-跨层" + CalPubFun::FormatDouble(x, 3);
    }

    // The faces keep one slot per section edge, empty ones too: the
    // deductions that follow take solid j for the face of edge j.
    const bool slotted = builder == BaseBuilder::Faces;
    for (AcDbEntity*& solid : solids.list) {
        if (solid || slotted) item->AddCalSolid(solid);
        // Cleared once the item has the solid, or the list would delete it on return.
        solid = nullptr;
    }
    return 1;
}

// Reads the inputs, extrudes the section along the path, cuts the haunched ends and sets the held
// volume, area, length and formula. The caller owns the result. Null means that an input was
// missing or that the extrusion or a cut failed; in these cases the held values are not touched.
AcDbEntity* CCalAlgMethodGirder::CreateBodySolid(CCalEntity* entity, CCalItem* item)
{
    using namespace sfgirderbody;
    CComProp* prop = entity->GetPropW();
    const int type = entity->GetComType();
    const BodyKeys keys = KeysFor(type);
    double elevation = 0.0;
    // The elevation itself is not used further; a beam for which none is found simply gets no
    // body.
    if (!prop || !GetFloorElevation(entity, elevation)) return nullptr;

    const CPropVariant* startValue = sfbag::Value(prop, keys.start);
    if (!startValue) {
        SL_UIFunction::sendErrorMsg(kNoStart, kMsgLevel);
        return nullptr;
    }
    const CPropVariant* endValue = sfbag::Value(prop, keys.end);
    if (!endValue) {
        SL_UIFunction::sendErrorMsg(kNoEnd, kMsgLevel);
        return nullptr;
    }
    const AcDbPolyline* path = viewbag::Polyline(prop, keys.path);
    if (!path) {
        SL_UIFunction::sendErrorMsg(kNoPath, kMsgLevel);
        return nullptr;
    }
    const CPropVariant* dirValue = sfbag::Value(prop, "JMDir");
    if (!dirValue) {
        SL_UIFunction::sendErrorMsg(kNoDir, kMsgLevel);
        return nullptr;
    }
    // A missing section outline gives no solid, like the inputs above.
    const AcDbPolyline* section = viewbag::Polyline(prop, keys.section);
    if (!section) return nullptr;
    const AcGePoint3d start = startValue->GetAsPoint3d();
    const AcGePoint3d end = endValue->GetAsPoint3d();

    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfgirderdeduct::SectionOutline(section, points, bulges);
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* solid = factory->extrudeAlongPath(points, bulges, dirValue->GetAsVector3d(), path);
    if (!solid) return nullptr;

    const int mode = sfbag::Integer(prop, "XTFS");
    if (mode > 0) {
        const bool foundation = IsFoundationBeam(type);
        const HaunchLines at = HaunchLinesOf(prop, start, end, foundation ? 1.0 : -1.0);
        const int ok = foundation ? SliceEndsReverse(solid, at.start, at.end, at.left, at.right, mode)
                                  : SliceEnds(solid, at.start, at.end, at.left, at.right, mode);
        if (!ok) {
            // Nothing owns the solid yet at this point, so it has to be freed by hand.
            delete solid;
            return nullptr;
        }
    }

    double volume = 0.0, area = 0.0, length = 0.0;
    // Measured after the haunch cuts, so the volume and the formula drawn from it already lack the
    // tapered parts.
    factory->getMassProp(solid, volume, area);
    solid->setColorIndex(1, true);
    SetVolume(volume);
    SetArea(area);
    // Emptied first, so an item in metres or a path without length does not keep an earlier
    // formula.
    SetCalFormula("");
    QnFun::geo::GetLenth(path, length);
    SetLength(length);
    // The length is a divisor below, hence the lower limit.
    if (item->GetUnit() != "m" && length > 0.0001) {
        const std::string metres = CalPubFun::FormatDouble(CCalAlg_Common::ConvertUnit(length, "m"), 3);
        // The first factor is the mean section, volume over length, so the product agrees with the
        // volume even for haunched beams. A volume of 720000000 over a length of 6000 gives 120000
        // before conversion to m2.
        SetCalFormula(CalPubFun::FactorText(CCalAlg_Common::ConvertUnit(volume / length, "m2"), metres) + "*" + metres);
    }
    return solid;
}

int CCalAlgMethodGirder::SliceEnds(AcDbEntity* solid, const AcGePoint3d& startPoint, const AcGePoint3d& endPoint,
                                   const AcGePoint3d& startHaunchPoint, const AcGePoint3d& endHaunchPoint, int mode)
{
    // Without a solid there is nothing to cut, which counts as success here, whereas
    // SliceEndsReverse reports failure for null.
    if (!solid) return 1;
    return sfgirderbody::SliceAtHaunches(solid, startPoint, endPoint, startHaunchPoint, endHaunchPoint, mode, true);
}

int CCalAlgMethodGirder::SliceEndsReverse(AcDbEntity* solid, const AcGePoint3d& startPoint,
                                          const AcGePoint3d& endPoint, const AcGePoint3d& startHaunchPoint,
                                          const AcGePoint3d& endHaunchPoint, int mode)
{
    if (!solid) return 0;
    return sfgirderbody::SliceAtHaunches(solid, startPoint, endPoint, startHaunchPoint, endHaunchPoint, mode, false);
}

// Cuts the caller's solids in place at the haunches and, for beams other than foundation beams,
// appends the haunch pieces, which then belong to the caller. It works from the drawn end points,
// not the extended ones. A return of 0 can leave solids already cut or a first piece already
// appended.
int CCalAlgMethodGirder::CreateExtendSolid(CCalEntity* entity, std::vector<AcDbEntity*>& solids)
{
    using namespace sfgirderbody;
    double elevation = 0.0;
    if (!entity || !GetFloorElevation(entity, elevation)) return 0;
    CComProp* prop = entity->GetPropW();
    const bool foundation = IsFoundationBeam(entity->GetComType());
    const CPropVariant* startValue = sfbag::Value(prop, "startpoint");
    if (!startValue) {
        SL_UIFunction::sendErrorMsg(kNoStart, kMsgLevel);
        return 0;
    }
    const CPropVariant* endValue = sfbag::Value(prop, "endpoint");
    if (!endValue) {
        SL_UIFunction::sendErrorMsg(kNoEnd, kMsgLevel);
        return 0;
    }
    const int mode = sfbag::Integer(prop, "XTFS");
    // Without haunches the solids are left as they are.
    if (mode == 0) return 1;

    const HaunchLines at =
        HaunchLinesOf(prop, startValue->GetAsPoint3d(), endValue->GetAsPoint3d(), foundation ? 1.0 : -1.0);
    for (AcDbEntity* solid : solids) {
        if (!solid) continue;
        const int ok = foundation ? SliceEndsReverse(solid, at.start, at.end, at.left, at.right, mode)
                                  : SliceEnds(solid, at.start, at.end, at.left, at.right, mode);
        if (!ok) return 0;
    }

    CModelView* view = entity->GetModelView();
    const std::vector<AcDbEntity*> shown = view ? view->GetSolidEntity() : std::vector<AcDbEntity*>();
    // Checked before the foundation case, so a foundation beam without a displayed body also
    // returns 0, although only the pieces need that body.
    if (shown.empty() || !shown.front()) return 0;
    if (foundation) return 1;

    // The displayed body is only copied from; the view keeps it unchanged.
    const AcDbEntity* first = shown.front();
    if (mode == 1 || mode == 3) {
        AcDbEntity* piece = nullptr;
        if (!HaunchPiece(first, at.start, at.left, piece)) return 0;
        if (piece) solids.push_back(piece);
    }
    if (mode == 2 || mode == 3) {
        AcDbEntity* piece = nullptr;
        if (!HaunchPiece(first, at.end, at.right, piece)) return 0;
        if (piece) solids.push_back(piece);
    }
    return 1;
}
