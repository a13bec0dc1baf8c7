// Isolated footing excavation (503, 504, 509): the pit and its three
// variants, the shoring shell on its sides and the piece of a crossing
// beam's or strip's trench that runs through the footing.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidMaker/EntityFactory.h"
#include "BoolFailure.h"
#include "EarthworkParts.h"
#include "EntityModeBag.h"
#include "FootingParts.h"
#include "PolylineVertices.h"
#include "UnitedParts.h"
#include "ViewBagValues.h"

namespace footingpit {

const std::initializer_list<int> kCushion{50303, 50403, 50903};
const std::initializer_list<int> kExcavation{50305, 50405, 50905};
const std::initializer_list<int> kShoring{50306, 50406, 50906};

using sffooting::Frustum;

// The cushion's outward width and total thickness (0 without a cushion).
void Cushion(CCalEntity* footing, double& width, double& thick)
{
    double depth = 0.0;
    width = 0.0;
    CCalAlgMethodBase().GetDCWidthDepth(footing, width, depth);
    thick = -depth;
}

}  // namespace footingpit

AcDbEntity* CModelViewBase::CreateDLJ_WTFSolid(CCalEntity* footing, const std::string& depthText, double workFace,
                                               double cushion, double slope, int step)
{
    CComProp* bag = sffooting::FloorBag(footing);
    if (!bag) return nullptr;
    const double ground = sffooting::Ground(footing);
    AcGePoint3dArray section;
    AcGeDoubleArray bulges;
    CCalAlgMethodBase rules;
    if (!rules.GetSectionPolyline(footing, section, bulges) || section.empty()) return nullptr;
    const double bottom = sfbag::Number(bag, "d_jdbg") - cushion;
    double depth = 0.0;
    if (depthText == sfbag::kToNaturalGround) {
        depth = ground - bottom;
        rules.SetWTFHeight(bag, ground, bottom, bottom + cushion);
    } else {
        depth = viewbag::TextNumber(depthText);
    }
    if (!(depth > 0.0001)) return nullptr;
    std::unique_ptr<AcDbPolyline> outline(sffooting::Outline(section, bulges, bottom));
    std::unique_ptr<AcDbPolyline> base(sffooting::Widened(outline.get(), workFace));
    if (!base) return nullptr;
    sfparts::UnitedParts parts;
    if (step == 0) {
        // The cushion dug with vertical sides, 1 higher than the cushion so
        // that it overlaps the sloped part; the base's own vertices and
        // bulges (widening may add vertices).
        AcDbEntity* cut = sffooting::Prism(*base, cushion + 1);
        if (!cut) return nullptr;
        parts.Add(cut);
        sffooting::Raise(base.get(), cushion);
        depth -= cushion;
    }
    // A cushion as deep as the pit leaves no sloped part above it.
    if (depth > 0.0001) {
        std::unique_ptr<AcDbPolyline> top(sffooting::Widened(base.get(), slope * depth));
        if (!top) return nullptr;
        sffooting::Raise(top.get(), depth);
        AcDbEntity* sloped = CCalAlg_Common::CreateSolidBetweenPolylines(top.get(), base.get(), AcGeVector3d(0, 0, -depth));
        if (!sloped) return nullptr;
        parts.Add(sloped);
    }
    return sfearth::ByBlock(parts.Unite());
}

namespace footingpit {

// 0 with the work face and slope, 1 the cushion width, 2 the section itself.
AcDbEntity* Variant(CModelViewBase& view, CCalEntity* footing, int kind)
{
    CComProp* bag = sffooting::FloorBag(footing);
    if (!bag) return nullptr;
    double width = 0.0, thick = 0.0;
    Cushion(footing, width, thick);
    CCalItem* item = sfearth::LastItem(footing, kExcavation);
    if (!item) return nullptr;
    CCalAlgMethodBase rules;
    const std::string depth = rules.GetWTFDepthText(footing, item, sfbag::Number(bag, "d_jdbg") - thick);
    double face = 0.0, slope = 0.0;
    if (kind == 0) rules.GetWorkFaceAndSlope(footing, item, &face, &slope);
    const double side = kind == 0 ? rules.AddWorkFaceByMethod(footing, item, face, width) : kind == 1 ? width : 0.0;
    return sfearth::Hidden(view.CreateDLJ_WTFSolid(footing, depth, side, thick, slope, 1));
}

}  // namespace footingpit

AcDbEntity* CModelViewBase::CreateDLJ_WTFSlopeSolid(CCalEntity*, CCalEntity* footing, int)
{
    return footingpit::Variant(*this, footing, 0);
}

AcDbEntity* CModelViewBase::CreateDLJ_WTFDCSolid(CCalEntity*, CCalEntity* footing, int)
{
    return footingpit::Variant(*this, footing, 1);
}

AcDbEntity* CModelViewBase::CreateDLJ_WTFPlainSolid(CCalEntity*, CCalEntity* footing, int)
{
    return footingpit::Variant(*this, footing, 2);
}

AcDbEntity* CModelViewBase::CreateDLJ_TFZHSolid(CCalEntity*, CCalEntity* footing, int)
{
    using namespace footingpit;
    CCalItem* item = sfearth::FirstItem(footing, kShoring);
    if (!item) return nullptr;
    CComProp* bag = sffooting::FloorBag(footing);
    if (!bag) return nullptr;
    CCalAlgMethodBase rules;
    double face = 0.0, slope = 0.0;
    rules.GetWorkFaceAndSlope(footing, item, &face, &slope);
    const double ground = sffooting::Ground(footing);
    std::unique_ptr<AcDbPolyline> section(sffooting::SectionOutline(footing, 0.0));
    if (!section) return nullptr;
    double width = 0.0, thick = 0.0;
    Cushion(footing, width, thick);
    const double w = rules.AddWorkFaceByMethod(footing, item, face, width);
    double bottom = sfbag::Number(bag, "d_jdbg") - thick;
    if (CCalAlg_Common::CompareWithPrecision(bottom, ground, 6) != -1) return nullptr;
    // Rule 1026 before 1027: the boards start at the footing's bottom.
    if (rules.CheckRule1026(footing, item) == 0) bottom = sfbag::Number(bag, "d_jdbg");
    const double d = sffooting::BoardThickness(item, "挡土板厚度(mm)");
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(section.get(), points, bulges);
    AcDbEntity* outer = sffooting::ShoringShell(points, bulges, bottom, ground, w, slope, d);
    if (!outer) return nullptr;
    return sfearth::Hidden(outer);
}

namespace footingpit {

// The trench of the owner for the crossing: its path, top width, bottom
// and depth. False for an owner that is no beam or strip, or without one.
bool Trench(CModelViewBase& view, CCalEntity* owner, AcDbPolyline*& path, double& width, double& bottom,
            double& depth)
{
    AcGePoint3d left, right;
    int found = 0;
    if (sfbag::IsOneOf(owner->GetComType(), {104, 107, 113}))
        found = view.GetBeamWTFSection(owner, path, left, right, bottom, depth);
    else if (sfbag::IsOneOf(owner->GetComType(), {501, 502}))
        found = view.GetTTJ_WTFSection(owner, path, left, right, bottom, depth);
    width = left.distanceTo(right);
    return found != 0 && path;
}

AcGePoint3d Level(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0.0); }

// For a trench along an arc (first bulge above 0.03) the half circle of
// that arc's circle across the footing: the ends of the diameter square to
// the direction from the centre to the footing, the one nearer p0 first.
// Null when the arc has no circle or the half circle cannot be made.
AcDbPolyline* HalfCircle(const AcGePoint3d& p0, const AcGePoint3d& p1, double bulge, const AcGePoint3d& footing)
{
    const double chord = p0.distanceTo(p1);
    if (!(chord > 0.0001)) return nullptr;
    const double radius = chord / 4 * (std::fabs(bulge) + 1 / std::fabs(bulge));
    // The centre lies off the chord's middle, to the left of p0 -> p1 for
    // a positive bulge, by the radius less the sagitta.
    const AcGeVector3d along = (p1 - p0).normal();
    const AcGeVector3d left(-along.y, along.x, 0);
    const double sagitta = chord / 2 * std::fabs(bulge);
    const AcGePoint3d middle = p0 + (p1 - p0) / 2;
    const AcGePoint3d centre = middle + left * ((radius - sagitta) * (bulge > 0 ? 1 : -1));
    AcGeVector3d toFooting = Level(footing) - centre;
    if (toFooting.isZeroLength()) return nullptr;
    toFooting.normalize();
    const AcGeVector3d across(-toFooting.y, toFooting.x, 0);
    AcGePoint3d a = centre + across * radius, b = centre - across * radius;
    if (b.distanceTo(p0) < a.distanceTo(p0)) std::swap(a, b);
    return CQn3DOpr::Instance()->CreatePolyline({a, b}, {bulge > 0 ? 1.0 : -1.0}, AcGeVector3d::kZAxis, 0);
}

}  // namespace footingpit

AcDbEntity* CModelViewBase::CreateDLJ_CrossTrenchSolid(CCalEntity* trenchOwner, CCalEntity* footing, int mode)
{
    using namespace footingpit;
    if (!trenchOwner || !footing) return nullptr;
    AcDbPolyline* path = nullptr;
    double width = 0.0, bottom = 0.0, depth = 0.0;
    if (!Trench(*this, trenchOwner, path, width, bottom, depth)) return nullptr;
    AcGePoint3d p0, p1;
    if (path->numVerts() >= 2) {
        path->getPointAt(0, p0);
        path->getPointAt(1, p1);
    }
    p0 = Level(p0);
    p1 = Level(p1);
    double cushion = 0.0;
    if (CCalItem* item = sfearth::LastItem(footing, kCushion)) {
        double offset = 0.0, total = 0.0;
        CCalAlg_Common::GetCushionParams(footing, item, offset, cushion, total);
    }
    CCalItem* excavation = sfearth::LastItem(footing, kExcavation);
    if (!excavation || !sffooting::FloorBag(trenchOwner)) return nullptr;
    double face = 0.0, slope = 0.0;
    CCalAlgMethodBase().GetWorkFaceAndSlope(footing, excavation, &face, &slope);
    CComProp* bag = footing->GetPropW();
    const AcGePoint3d at = Level(sfbag::Point(bag, "Pt_InsertPt"));
    const double turn = sfbag::Number(bag, "d_RoteAngle");
    const AcDbPolyline* own = viewbag::Polyline(bag, "PI_JMPath");
    if (!own) return nullptr;
    std::unique_ptr<AcDbPolyline> outline(sffooting::Widened(own, mode == 2 ? face + cushion : 0.0));
    if (!outline) return nullptr;
    outline->setElevation(0.0);
    outline->transformBy(AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, at) *
                         AcGeMatrix3d::translation(at - AcGePoint3d::kOrigin));

    // The trench line, at the level of the outline.
    std::unique_ptr<AcDbPolyline> line(AcDbPolyline::cast(path->clone()));
    if (!line) return nullptr;
    line->setElevation(0.0);
    double bulge = 0.0;
    line->getBulgeAt(0, bulge);
    if (std::fabs(bulge) > 0.03) {
        line.reset(HalfCircle(p0, p1, bulge, at));
        if (!line) return nullptr;
        line->getPointAt(0, p0);
        line->getPointAt(1, p1);
    }
    AcGePoint3dArray crossings;
    outline->intersectWith(line.get(), AcDb::kExtendArg, crossings);
    line.reset();
    outline.reset();

    AcGeVector3d along = p0 - p1;
    const AcGeVector3d side = along.crossProduct(AcGeVector3d::kZAxis);
    AcGePoint3d p, q;
    std::vector<AcGePoint3d> points(crossings.begin(), crossings.end());
    if (side.isZeroLength() || !CCalAlg_Common::GetExtremePointsAlong(points, along, p, q) || p.isEqualTo(q))
        return nullptr;
    AcGePoint3d c1, c2, c3, c4;
    CCreate3DEntity::ExcursionPoint(p, side, width, c1);
    CCreate3DEntity::ExcursionPoint(p, -side, width, c2);
    CCreate3DEntity::ExcursionPoint(q, -side, width, c3);
    CCreate3DEntity::ExcursionPoint(q, side, width, c4);
    const AcGePoint3dArray corners = sffooting::AtElevation({c1, c2, c3, c4}, bottom);
    return sfearth::ByBlock(sffooting::Prism(corners, AcGeDoubleArray(4, 0.0), depth));
}
