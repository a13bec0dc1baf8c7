// The base items of strip foundations (501, 502): the dispatch by item id,
// the body swept along the strip's path, and the helpers the strip items and
// the foundation view share (the cushion's start section, the work face and
// the excavation depth).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "AreaGeom/CreateEntityPubFun.h"
#include "CadGlue/QnFun.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CProjectInfoOpr.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/CalPubFun.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"
#include "RuleErrorLine.h"
#include "ViewBagValues.h"

// Sends a strip item to the method that builds it, picked by item id, and holds the strip body's
// sweep with helpers that the other strip methods call. Where a rule id is passed along, the
// called method uses it to choose between variants, such as which stored path and start point to
// read. The builders take their geometry from the entity's property bag, give the finished solid
// to the item and leave volume, area and formula on this rule object. They return 0 for no result
// and 1 for a handled item, which may also be one with nothing to build.
int CCalAlgMethodBase::DoCal_TTJ_BaseItem(CCalEntity* entity, CCalItem* item, int ruleId)
{
    switch (item->GetCalItemID()) {
    case 50101:
    case 50201:
        return CalTTJ_Solid(entity, item, ruleId);
    case 50102:
        return CalTTJ_MoBan(entity, item);
    case 50103:
    case 50202:
        return CalTTJ_DC(entity, item, ruleId);
    case 50104:
    case 50203:
        return CalTTJ_DCMoBan(entity, item, ruleId);
    case 50105:
    case 50206:
        // Both ids cover two kinds of trench and the rule decides: 1044 digs at the cushion's
        // width with zero slope, the four others use the item's work face and slope. Another rule
        // gives no result.
        if (sfbag::IsOneOf(ruleId, {1024, 1041, 1042, 1043})) return CalTTJ_WTF(entity, item, ruleId);
        if (ruleId == 1044) return CalTTJ_DCWTF(entity, item, ruleId);
        return 0;
    case 50106:
        return CalTTJ_TFZH(entity, item, ruleId);
    case 50107:
        return CalTTJ_ZTM(entity, item);
    case 50108:
    case 50207:
        return CalTTJ_YTDH(entity, item, ruleId);
    case 50204:
        return CalTTJ_SliceLayer(entity, item, ruleId);
    case 50205:
        return CalTTJ_SideFaces(entity, item, ruleId);
    default:
        return 0;
    }
}

// Places the section at the strip's start and sweeps it along the path. The formula's section
// factor is not read from the outline but derived from the swept volume, so factor times length
// gives back the volume.
int CCalAlgMethodBase::CalTTJ_Solid(CCalEntity* entity, CCalItem* item, int ruleId)
{
    CComProp* prop = entity->GetPropW();
    // The path here and the start point below switch on the same flag; a path of one set with a
    // start of the other would put the section off its path.
    const bool onBeams = ruleId == 1039 || ruleId == 1040 || ruleId == 1046;
    const AcDbPolyline* path = viewbag::Polyline(prop, onBeams ? "ExtendLiangSolidPath" : "Pl_Path");
    // Without its path the strip has no length to measure.
    if (!path || path->numVerts() < 2) return StripKeysMissing(entity, item, ruleId, "条形基础缺少路径，未计算");
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    AcGePoint3d start = sfbag::Point(prop, onBeams ? "ExtendLiangSolidStartpoint" : "Pt_StartPtOfZx");
    // The stored height of the start point is replaced, so the section stands at the strip's own
    // bottom level.
    start.z = sfbag::Number(prop, "d_jdbg");
    const CPropVariant* dirValue = sfbag::Value(prop, "v_startDir");
    const AcGeVector3d dir = dirValue ? dirValue->GetAsVector3d() : AcGeVector3d(0, 0, 0);
    // The sign turns only the placing of the section; the sweep direction below stays unreversed.
    const double sign = sfbag::Integer(prop, "n_nPxSet") != 0 ? -1.0 : 1.0;
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    if (!CreateEntityPubFun::GetSectionPolyLine(entity->GetComID(), start, dir * sign, sections) ||
        sections.empty() || sections[0].GetPtArr().empty()) {
        SL_UIFunction::sendErrorMsg(sferrline::Text(entity, item, ruleId, "条形基础截面没有轮廓，未计算"), 1000);
        MarkNoCalculation();
        return 0;
    }
    // A missing direction arrives as the zero vector, which has no normal and is passed on as it
    // is.
    const AcGeVector3d along = dir.isZeroLength() ? dir : dir.normal();
    AcDbEntity* solid = CEntityFactory::Instance()->extrudeAlongPath(
        sections[0].GetPtArr(), AcGeDoubleArray(sections[0].GetBulgeArr()), along, path);
    if (!solid) return 0;
    solid->setColorIndex(1, true);
    double volume = 0.0, area = 0.0;
    CEntityFactory::Instance()->getMassProp(solid, volume, area);
    SetVolume(volume);
    SetArea(area);
    // Cleared first, so a path of zero length leaves an empty formula and not one from an earlier
    // item.
    SetCalFormula("");
    double length = 0.0;
    QnFun::geo::GetLenth(path, length);
    const double lengthM = CCalAlg_Common::ConvertUnit(length, "m");
    if (lengthM > 0.0) {
        // A mean section: 6 m3 on a 12 m path gives 0.5.
        const double section = CCalAlg_Common::ConvertUnit(volume, "m3") / lengthM;
        const std::string metres = CalPubFun::FormatDouble(lengthM, 3);
        SetCalFormula(CalPubFun::FactorText(section, metres) + "*" + metres);
    }
    item->AddCalSolid(solid);
    return 1;
}

// Appends the cushion's four corners in the order top left, top right, bottom right, bottom left.
// The cushion's side faces are picked by these indices, and the corners are added to whatever the
// array holds, so it must come in empty.
int CCalAlgMethodBase::GetDCStartSection(CCalEntity* entity, CCalItem* item, int mode, AcGePoint3dArray& corners)
{
    if (!entity || !item) return 0;
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* prop = entity->GetPropW();
    const double bottom = sfbag::Number(prop, "d_jdbg");
    const CPropVariant* widthText = sfbag::ItemValue(item, "垫层外伸宽度(mm)");
    const CPropVariant* thickText = sfbag::ItemValue(item, "垫层厚度(mm)");
    // The layer is built in whole millimetres: one thinner than 1 has none
    // and would sweep to nothing.
    if (!(std::trunc(thickText ? thickText->GetAsDouble() : 0.0) >= 1.0)) return 0;
    // The mode picks the stored pair of edge points: 0 for the cushion body, 1 for its formwork,
    // another value for the strip's own points.
    const std::string family = mode == 0 ? "ExtendDC" : mode == 1 ? "ExtendDCMoBan" : "Pt_";
    const AcGePoint3d left = sfbag::Point(prop, family + "JMLeftPoint");
    const AcGePoint3d right = sfbag::Point(prop, family + "JMRightPoint");
    double offset = 0.0, width = 0.0, total = 0.0;
    // Of the three results only the offset is used; width and thickness are read from the item
    // itself.
    CCalAlg_Common::GetCushionParams(entity, item, offset, width, total);
    const double top = bottom - offset;
    const AcGePoint3d a(left.x, left.y, top), b(right.x, right.y, top);
    // Points that coincide in plan give a zero direction, so the section is then not widened.
    const AcGeVector3d u = (a - b).isZeroLength() ? AcGeVector3d(0, 0, 0) : (a - b).normal();
    // The sizes count in whole millimetres (cut in double: a typed size
    // beyond the integers would not survive a cast).
    const double w = widthText ? std::trunc(widthText->GetAsDouble()) : 0.0;
    const double t = std::trunc(thickText->GetAsDouble());
    // The direction runs from right to left, so both ends move outward: with left at 0, right at
    // 1000 and a width of 100 they land at -100 and 1100.
    const AcGePoint3d a1 = a + u * w, b1 = b - u * w;
    const AcGeVector3d down(0, 0, -t);
    corners.push_back(a1);
    corners.push_back(b1);
    corners.push_back(b1 + down);
    corners.push_back(a1 + down);
    return 1;
}

double CCalAlgMethodBase::AddWorkFaceByMethod(CCalEntity*, CCalItem* item, double workFace, double cushionWidth)
{
    return sfbag::AddWorkFaceByMethod(item, workFace, cushionWidth);
}

// Finds the deepest typed depth among the entity's items with the same id, but only if it exceeds
// the depth up to the natural ground; otherwise the natural ground text stands.
std::string CCalAlgMethodBase::GetWTFDepthText(CCalEntity* entity, CCalItem* item, double bottom)
{
    double floor = 0.0, natural = 0.0;
    GetFloorElevation(entity, floor);
    CProjectInfoOpr::GetProjectZRDPG(natural);
    // With natural ground at -300, floor at 0 and bottom at -2000 the limit is 1700: a typed 1500
    // changes nothing, a typed 2100 returns "2100.000000".
    double limit = (natural - floor) - bottom;
    std::string text = sfbag::kToNaturalGround;
    if (!entity || !item) return text;
    for (CCalItem* other : *entity->GetCalItems()) {
        if (!other || other->GetCalItemID() != item->GetCalItemID()) continue;
        const CPropVariant* depth = sfbag::ItemValue(other, "挖土深度(mm)");
        // Items that dig to the natural ground need no comparison, as the starting limit already
        // stands for them.
        if (!depth || depth->GetAsString() == sfbag::kToNaturalGround) continue;
        const double d = depth->GetAsDouble();
        if (d > limit) {
            limit = d;
            text = fmt::format("{:f}", d);
        }
    }
    return text;
}

int CCalAlgMethodBase::IsTTJ_SpecRule(CCalEntity* entity, CCalItem* item)
{
    if (!entity || !item || (entity->GetComType() != 501 && entity->GetComType() != 502)) return 0;
    if (item->GetCalAlgRuleCount() < 1) return 0;
    CCalAlgRule* rule = nullptr;
    int id = 0;
    // Only the rule at index 0 decides; further rules of the item are not looked at.
    item->GetCalAlgRule(rule, id, 0);
    return sfbag::IsOneOf(id, {1038, 1041, 1042, 1046}) ? 1 : 0;
}
