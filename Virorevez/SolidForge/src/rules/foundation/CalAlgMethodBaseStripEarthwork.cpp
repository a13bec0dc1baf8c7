// Strip earthwork items: the trench (with work face and slope, or at the
// cushion's width) cut at the groundwater level, the shoring walls on the
// trench sides, the tamping face of the trench bottom and the brick mould
// beside the strip.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "SolidForge/CalPubFun.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CProjectInfoOpr.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"
#include "StripItemParts.h"

namespace stripearthwork {

using namespace stripitems;

// The thinnest wall the earthwork items build: a face counted on both sides.
constexpr double kFace = 0.03;

// The trench of the strip from its model view's builder.
AcDbEntity* Trench(CCalEntity* entity, const std::string& depth, double side, double cushion, double slope, int flag)
{
    CModelViewBase own;
    auto* view = dynamic_cast<CModelViewBase*>(entity->GetModelView());
    return (view ? view : &own)->CreateTTJ_WTFPathSolid(entity, depth, side, cushion, slope, flag);
}

// The excavation depth text of the item, to the natural ground when absent.
std::string DepthText(CCalItem* item)
{
    const std::string text = Text(item, "挖土深度(mm)");
    return text.empty() ? sfbag::kToNaturalGround : text;
}

// The wall swept from its profile (first point p) along the piece of `path`
// from p to its image at the end; its recorded volume and area.
AcDbEntity* Wall(AcGePoint3dArray profile, const AcGeVector3d& dir, const AcDbPolyline* path, const AcGeMatrix3d& end,
                 double& volume, double& area)
{
    std::unique_ptr<AcDbPolyline> sweep(
        CCalAlg_Common::CreateSubSegmentPolyline(path, profile[0], end * profile[0], AcGeVector3d::kZAxis));
    if (!sweep) return nullptr;
    AcGeDoubleArray bulges(profile.size(), 0.0);
    CreateEntityPubFun::CEntityinfo info;
    AcDbEntity* wall = CCreate3DEntity::CreateEntity_JM_Path(profile, bulges, dir, sweep.get(), info);
    if (wall) {
        volume = info.GetValue("Volume");
        area = info.GetValue("Area");
        Colour(wall);
    }
    return wall;
}

// The wall along the whole path.
AcDbEntity* Wall(AcGePoint3dArray profile, const AcGeVector3d& dir, AcDbPolyline* path, double& volume, double& area)
{
    AcGeDoubleArray bulges(profile.size(), 0.0);
    CreateEntityPubFun::CEntityinfo info;
    AcDbEntity* wall = CCreate3DEntity::CreateEntity_JM_Path(profile, bulges, dir, path, info);
    if (wall) {
        volume = info.GetValue("Volume");
        area = info.GetValue("Area");
        Colour(wall);
    }
    return wall;
}

// The trench cut at the groundwater level and handed to the item, with its
// volume, area and "section*length" formula; nothing left of it is a result
// of none (1), a failed build or cut no result (0).
int HandTrench(CCalAlgMethodBase& rule, CCalEntity* entity, CCalItem* item, AcDbEntity* solid,
               const AcDbPolyline* path)
{
    if (!solid) return 0;
    double bottom = 0.0;
    if (!rule.CutByGroundWater(entity, item, solid, bottom)) {
        delete solid;
        return 0;
    }
    if (!solid) return 1;
    double volume = 0.0, area = 0.0;
    AddMass(solid, volume, area);
    Colour(solid);
    item->AddCalSolid(solid);
    rule.SetVolume(volume);
    rule.SetArea(area);
    const double length = Length(path);
    rule.SetCalFormula(CalPubFun::FactorText(CCalAlg_Common::ConvertUnit(Per(volume, length), "m2"), Num(length, "m")) + "*" +
                       Num(length, "m"));
    return 1;
}

}  // namespace stripearthwork

int CCalAlgMethodBase::CalTTJ_WTF(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace stripearthwork;
    CComProp* prop = entity->GetPropW();
    const AcDbPolyline* path = Path(prop, "Pl_Path");
    if (!path) return StripKeysMissing(entity, item, ruleId, "条形基础缺少路径，未计算");
    double wc = 0.0, depth = 0.0;
    GetDCWidthDepth(entity, wc, depth);
    double side = sfbag::ItemNumber(item, "土方工作面宽度(mm)");
    if (Text(item, "工作面计算方法") == "1") side += wc;
    AcDbEntity* solid = Trench(entity, DepthText(item), side, -depth, sfbag::ItemNumber(item, "土方放坡系数"),
                               CheckRule1026(entity, item));
    return HandTrench(*this, entity, item, solid, path);
}

int CCalAlgMethodBase::CalTTJ_DCWTF(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace stripearthwork;
    CComProp* prop = entity->GetPropW();
    const AcDbPolyline* path = Path(prop, "Pl_Path");
    if (!path) return StripKeysMissing(entity, item, ruleId, "条形基础缺少路径，未计算");
    double wc = 0.0, depth = 0.0;
    GetDCWidthDepth(entity, wc, depth);
    AcDbEntity* solid = Trench(entity, DepthText(item), wc, -depth, 0.0, 1);
    return HandTrench(*this, entity, item, solid, path);
}

int CCalAlgMethodBase::CalTTJ_TFZH(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace stripearthwork;
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* prop = entity->GetPropW();
    const bool own = ruleId == 1024;
    const AcDbPolyline* path = Path(prop, own ? "Pl_Path" : "ExtendTFZHPath");
    const std::string part = own ? "Pt_" : "ExtendTFZH";
    const CPropVariant* leftValue = sfbag::Value(prop, part + "JMLeftPoint");
    const CPropVariant* rightValue = sfbag::Value(prop, part + "JMRightPoint");
    if (!path || !leftValue || !rightValue)
        return StripKeysMissing(entity, item, ruleId, "条形基础缺少支护路径或截面点，未计算");
    double wc = 0.0, depth = 0.0;
    GetDCWidthDepth(entity, wc, depth);
    const double zb = sfbag::Number(prop, "d_jdbg") + depth;
    const AcGePoint3d start = sfbag::Point(prop, own ? "Pt_StartPtOfZx" : "ExtendTFZHStartpoint");
    const AcGePoint3d finish = sfbag::Point(prop, own ? "Pt_EndPtOfZx" : "ExtendTFZHEndpoint");
    const AcGeVector3d dir = Vector(prop, "v_startDir");
    const double side = AddWorkFaceByMethod(entity, item, sfbag::ItemNumber(item, "土方工作面宽度(mm)"), wc);
    const double ground = sfbag::NaturalGround() - floor;
    // No shoring for a trench whose bottom is not below the natural ground.
    if (CCalAlg_Common::CompareWithPrecision(zb, ground, 6) != -1) return 1;

    const AcGePoint3d lp = sfbag::PlanPoint(prop, part + "JMLeftPoint", zb);
    const AcGePoint3d rp = sfbag::PlanPoint(prop, part + "JMRightPoint", zb);
    const AcGePoint3d bl = Away(lp, rp, side), br = Away(rp, lp, side);
    AcGePoint3d tl(bl.x, bl.y, ground), tr(br.x, br.y, ground);
    const double slope = sfbag::ItemNumber(item, "土方放坡系数") * std::fabs(ground - zb);
    if (slope > 0.03) {
        const AcGePoint3d tl0 = tl;
        tl = Away(tl0, tr, slope);
        tr = Away(tr, tl0, slope);
    }
    double t = kFace;
    // A wall thinner than a face (an empty thickness among them) is a face.
    if (item->GetUnit() == "m3") t = std::max(kFace, sfbag::ItemNumber(item, "厚度(mm)"));

    AcGePoint3d p0;
    path->getPointAt(0, p0);
    AcGeMatrix3d move, turn;
    CCalAlg_Common::GetRotationMatrix(p0, dir, p0 + (finish - start), Vector(prop, "v_endDir"), 0.0, move, turn);
    const AcGeMatrix3d end = move * turn;
    const AcGeVector3d o = Unit((bl - tl).crossProduct(dir)) * t;
    const AcGeVector3d o2 = Unit((br - tr).crossProduct(dir)) * t;
    double v1 = 0.0, a1 = 0.0, v2 = 0.0, a2 = 0.0;
    AcDbEntity* left = Wall({tl + o, tl, bl, bl + o}, dir, path, end, v1, a1);
    if (!left) return 0;
    AcDbEntity* right = Wall({tr - o2, tr, br, br - o2}, dir, path, end, v2, a2);
    if (!HandPair(item, left, right)) return 0;
    const double volume = v1 + v2, area = a1 + a2;
    SetVolume(volume);
    SetArea(area);
    const std::string slant = Num(tl.distanceTo(bl), "m"), length = Num(Length(path), "m");
    SetCalFormula(t <= kFace ? "2*" + slant + "*" + length : "(2*" + slant + "*" + Num(t, "m") + ")*" + length);
    return 1;
}

int CCalAlgMethodBase::CalTTJ_YTDH(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace stripearthwork;
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* prop = entity->GetPropW();
    const bool own = ruleId == 1024;
    AcDbPolyline* path = Path(prop, own ? "Pl_Path" : "ExtendYTDHPath");
    const std::string part = own ? "Pt_" : "ExtendYTDH";
    if (!path || !sfbag::Value(prop, part + "JMLeftPoint") || !sfbag::Value(prop, part + "JMRightPoint"))
        return StripKeysMissing(entity, item, ruleId, "条形基础缺少打夯路径或截面点，未计算");
    double wc = 0.0, depth = 0.0;
    GetDCWidthDepth(entity, wc, depth);
    const double zb = sfbag::Number(prop, "d_jdbg") + depth;
    const AcGePoint3d lp = sfbag::PlanPoint(prop, part + "JMLeftPoint", zb);
    const AcGePoint3d rp = sfbag::PlanPoint(prop, part + "JMRightPoint", zb);
    const double typed = sfbag::ItemNumber(item, "土方工作面宽度(mm)");
    const double side = AddWorkFaceByMethod(entity, item, typed, wc);
    AcDbEntity* face = CEntityFactory::Instance()->CreateFaceBody_extrudeAlongPath(
        {Away(lp, rp, side), Away(rp, lp, side)}, {0.0}, Vector(prop, "v_startDir"), path);
    if (!face) return 0;
    Colour(face);
    item->AddCalSolid(face);
    double volume = 0.0, area = 0.0;
    AddMass(face, volume, area);
    SetVolume(volume);
    SetArea(area);
    SetCalFormula(TampingFormula(item, lp.distanceTo(rp), wc, typed, Num(Length(path), "m")));
    return 1;
}

int CCalAlgMethodBase::CalTTJ_ZTM(CCalEntity* entity, CCalItem* item)
{
    using namespace stripearthwork;
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* prop = entity->GetPropW();
    AcDbPolyline* path = Path(prop, "Pl_Path");
    if (!path || !sfbag::Value(prop, "Pt_JMLeftPoint") || !sfbag::Value(prop, "Pt_JMRightPoint"))
        return StripKeysMissing(entity, item, RunningRule(), "条形基础缺少路径或截面点，未计算");
    const double bottom = sfbag::Number(prop, "d_jdbg");
    const double h = EitherNumber(item, "砖胎膜高度(mm)", "砖胎模高度(mm)");
    double t = kFace;
    // "m3" walls are 0.03 thinner than the thickness; one of 0.06 or less
    // (an empty one among them) stays a face outside the strip, never a
    // wall inside it.
    if (item->GetUnit() == "m3") t = std::max(kFace, EitherNumber(item, "砖胎膜厚度(mm)", "砖胎模厚度(mm)") - kFace);
    const AcGeVector3d dir = Vector(prop, "v_startDir");
    const AcGePoint3d a = sfbag::PlanPoint(prop, "Pt_JMLeftPoint", bottom);
    const AcGePoint3d b = sfbag::PlanPoint(prop, "Pt_JMRightPoint", bottom);
    const AcGeVector3d up(0, 0, h);
    const AcGePoint3d a1 = Away(a, b, t), b1 = Away(b, a, t);
    double v1 = 0.0, a1v = 0.0, v2 = 0.0, a2v = 0.0;
    AcDbEntity* left = Wall({a1 + up, a + up, a, a1}, dir, path, v1, a1v);
    if (!left) return 0;
    AcDbEntity* right = Wall({b + up, b1 + up, b1, b}, dir, path, v2, a2v);
    if (!HandPair(item, left, right)) return 0;
    const double volume = v1 + v2, area = a1v + a2v;
    SetVolume(volume);
    SetArea(area);
    // A volume's formula carries the thickness, also when that is the
    // thinnest wall built, so that it gives the quantity.
    const std::string hm = Num(h, "m"), length = Num(Length(path), "m");
    const bool volumeItem = item->GetUnit() == "m3";
    SetCalFormula(volumeItem ? "(" + hm + "*" + Num(t, "m") + ")*" + length + "*2" : hm + "*" + length + "*2");
    return 1;
}
