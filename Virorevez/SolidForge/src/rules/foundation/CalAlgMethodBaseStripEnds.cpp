// The end additions of strips: a piece 0.03 thick (the brick mould's end
// wall of its thickness) built at the strip's start, copied to its end, and
// each kept where the path preparation marked the end as free.
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"
#include "SectionOutline.h"
#include "StripItemParts.h"

namespace stripends {

using namespace stripitems;

constexpr double kPiece = 0.03;

// The turn from one direction to another about the centre: none for
// directions less than 1e-4 apart, about +Z for opposite ones.
AcGeMatrix3d Turn(const AcGeVector3d& from, const AcGeVector3d& to, const AcGePoint3d& centre)
{
    AcGeMatrix3d move, turn;
    CCalAlg_Common::GetRotationMatrix(centre, from, centre, to, 0.0, move, turn);
    if (from.isZeroLength() || to.isZeroLength() || from.angleTo(to) < 1e-4) turn.setToIdentity();
    return turn;
}

// The piece kept (its mass added to the rule, the item owning it) when the
// end's flag is 1; deleted otherwise.
void KeepAtEnd(CCalAlgRule& rule, CCalItem* item, AcDbEntity* piece, int flag)
{
    if (flag != 1) {
        delete piece;
        return;
    }
    double volume = rule.GetVolume(), area = rule.GetArea();
    AddMass(piece, volume, area);
    item->AddCalSolid(piece);
    rule.SetVolume(volume);
    rule.SetArea(area);
}

// The start piece and its copy carried to the end by the steps in order.
int AddEnds(CCalAlgRule& rule, CCalItem* item, AcDbEntity* piece, int start, int end,
            const std::vector<AcGeMatrix3d>& steps)
{
    if (!piece) return 0;
    Colour(piece);
    AcDbEntity* copy = CEntityFactory::Instance()->clone(piece);
    KeepAtEnd(rule, item, piece, start);
    if (!copy) return 0;
    for (const AcGeMatrix3d& step : steps) copy->transformBy(step);
    KeepAtEnd(rule, item, copy, end);
    return 1;
}

AcDbEntity* Extrude(const AcGePoint3dArray& points, const std::vector<double>& bulges, const AcGeVector3d& normal,
                    double depth)
{
    if (points.empty() || normal.isZeroLength()) return nullptr;
    return CEntityFactory::Instance()->extrude(points, AcGeDoubleArray(bulges), points[0], normal, normal * depth, 1.0,
                                               0.0);
}

}  // namespace stripends

int CCalAlgMethodBase::DoCal_AlgRuleAdd_TTJ_MoBan(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace stripends;
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* prop = entity->GetPropW();
    const int start = sfbag::Integer(prop, "iNeedMoBanStart"), end = sfbag::Integer(prop, "iNeedMoBanEnd");
    if (start == 0 && end == 0) return 1;
    const AcDbPolyline* path = Path(prop, "Pl_Path");
    if (!path) return StripKeysMissing(entity, item, ruleId, "条形基础缺少路径，未计算");
    AcGePoint3dArray points;
    std::vector<double> bulges;
    if (!sfsection::FirstSection(entity->GetComID(), points, bulges)) return 0;
    const double bottom = sfbag::Number(prop, "d_jdbg");
    const AcGePoint3d base = sfbag::PlanPoint(prop, "Pt_StartPtOfZx", bottom);
    const double sign = sfbag::Integer(prop, "n_nPxSet") != 0 ? -1.0 : 1.0;
    const AcGeVector3d startDir = Vector(prop, "v_startDir"), endDir = Vector(prop, "v_endDir");
    // A straight strip's section faces back along it; an arc's forward.
    const bool straight = std::fabs(FirstBulge(path)) < 1e-4;
    CCalAlg_Common::TransformPoints(points, base, startDir * (straight ? -sign : sign), 0.0);
    const AcGeVector3d u = -startDir;
    AcDbEntity* piece = Extrude(points, bulges, Unit(u), kPiece);
    if (!piece) return 0;
    AcGePoint3d p0;
    path->getPointAt(0, p0);
    AcGePoint3d e = sfbag::Point(prop, "Pt_EndPtOfZx");
    e.z += bottom;
    const AcGeVector3d t = e - base;
    return AddEnds(*this, item, piece, start, end,
                   {Turn(u, endDir, p0), AcGeMatrix3d::translation(t - Unit(t) * kPiece),
                    AcGeMatrix3d::translation(Unit(endDir) * (2 * kPiece))});
}

int CCalAlgMethodBase::DoCal_AlgRuleAdd_TTJ_DCMoBan(CCalEntity* entity, CCalItem* item, int)
{
    using namespace stripends;
    CComProp* prop = entity->GetPropW();
    const int start = sfbag::Integer(prop, "iNeedMoBanStart"), end = sfbag::Integer(prop, "iNeedMoBanEnd");
    if (start == 0 && end == 0) return 1;
    AcGePoint3dArray corners;
    if (!GetDCStartSection(entity, item, 1, corners)) return 0;
    const AcGeVector3d startDir = Vector(prop, "v_startDir");
    AcDbEntity* piece = Extrude(corners, std::vector<double>(corners.size(), 0.0), Unit(startDir), kPiece);
    if (!piece) return 0;
    const AcGePoint3d s = sfbag::Point(prop, "ExtendDCStartpoint");
    const AcGeVector3d t = sfbag::Point(prop, "ExtendDCEndpoint") - s;
    return AddEnds(*this, item, piece, start, end,
                   {Turn(startDir, Vector(prop, "v_endDir"), s), AcGeMatrix3d::translation(t - Unit(t) * kPiece)});
}

int CCalAlgMethodBase::DoCal_AlgRuleAdd_TTJ_ZTM(CCalEntity* entity, CCalItem* item, int)
{
    using namespace stripends;
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* prop = entity->GetPropW();
    const int start = sfbag::Integer(prop, "iNeedMoBanStart"), end = sfbag::Integer(prop, "iNeedMoBanEnd");
    if (start == 0 && end == 0) return 1;
    // A face counts both sides: 0.03 for "m2", whatever the thickness says.
    const double t = item->GetUnit() == "m2" ? kPiece : EitherNumber(item, "砖胎膜厚度(mm)", "砖胎模厚度(mm)");
    const double h = EitherNumber(item, "砖胎膜高度(mm)", "砖胎模高度(mm)");
    const double bottom = sfbag::Number(prop, "d_jdbg");
    const AcGePoint3d l = sfbag::PlanPoint(prop, "Pt_JMLeftPoint", bottom);
    const AcGePoint3d r = sfbag::PlanPoint(prop, "Pt_JMRightPoint", bottom);
    const AcGePoint3d p1 = Away(l, r, t), p2 = Away(r, l, t);
    const AcGeVector3d up(0, 0, h);
    const AcGeVector3d startDir = Vector(prop, "v_startDir"), endDir = Vector(prop, "v_endDir");
    AcDbEntity* piece = Extrude({p1 + up, p2 + up, p2, p1}, {0.0, 0.0, 0.0, 0.0}, -Unit(startDir), t);
    if (!piece) return 0;
    const AcGePoint3d s = sfbag::Point(prop, "Pt_StartPtOfZx");
    return AddEnds(*this, item, piece, start, end,
                   {Turn(startDir, endDir, s), AcGeMatrix3d::translation(sfbag::Point(prop, "Pt_EndPtOfZx") - s),
                    AcGeMatrix3d::translation(Unit(endDir) * t)});
}
