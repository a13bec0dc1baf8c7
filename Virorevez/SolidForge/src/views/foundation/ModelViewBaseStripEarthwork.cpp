// Strip foundation earthwork (501, 502): the cushion (by layer and without
// widening), the brick mould, the tamping face, the trench in its variants,
// the shoring boards, the excavation sections for junctions and the path
// piece at a crossing excavation.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeCircArc3d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidMaker/EntityFactory.h"
#include "EarthworkParts.h"
#include "EntityModeBag.h"
#include "FootingParts.h"
#include "UnitedParts.h"
#include "ViewBagValues.h"

namespace stripearth {

const std::initializer_list<int> kCushion{50103, 50202};
const std::initializer_list<int> kExcavation{50105, 50206};

// The strip's bag when its floor elevation can be read, and the natural
// ground level on its floor.
using sffooting::FloorBag;
using sffooting::Ground;

AcGePoint3d At(const AcGePoint3d& p, double z) { return AcGePoint3d(p.x, p.y, z); }

// P pushed outward from Q by d: P + d * unit(P - Q).
AcGePoint3d Out(const AcGePoint3d& p, const AcGePoint3d& q, double d)
{
    AcGePoint3d moved;
    CCreate3DEntity::ExcursionPoint(p, q, d, moved);
    return moved;
}

AcGeVector3d StartDir(CComProp* bag)
{
    AcGeVector3d dir(0, 0, 0);
    viewbag::Vector(bag, "v_startDir", dir);
    return dir;
}


// The cushion's outward width and total thickness (both 0 without one).
void Cushion(CCalEntity* strip, double& width, double& thick)
{
    double depth = 0.0;
    width = 0.0;
    CCalAlgMethodBase().GetDCWidthDepth(strip, width, depth);
    thick = std::fabs(depth);
}

// The depth of a depth text: the number in it, or for the natural-ground
// text the height from the bottom up to the ground.
double DepthOf(const std::string& text, double ground, double bottom)
{
    return text == sfbag::kToNaturalGround ? std::fabs(ground - bottom) : viewbag::TextNumber(text);
}

// Intersections of two curves in the mode.
AcGePoint3dArray Meet(const AcDbEntity* a, const AcDbEntity* b, AcDb::Intersect mode)
{
    AcGePoint3dArray points;
    a->intersectWith(b, mode, points);
    return points;
}

AcDbPolyline* Copy(const AcDbPolyline* path) { return AcDbPolyline::cast(path->clone()); }

}  // namespace stripearth

// --- cushion, brick mould and tamping ---------------------------------------

AcDbEntity* CModelViewBase::CreateTTJ_DCSolid(CCalEntity* strip, int pathMode)
{
    using namespace stripearth;
    CComProp* bag = FloorBag(strip);
    if (!bag) return nullptr;
    const bool extended = pathMode == 1;
    const AcGePoint3d l = sfbag::Point(bag, extended ? "ExtendDCJMLeftPoint" : "Pt_JMLeftPoint");
    const AcGePoint3d r = sfbag::Point(bag, extended ? "ExtendDCJMRightPoint" : "Pt_JMRightPoint");
    AcDbPolyline* path = viewbag::Polyline(bag, extended ? "ExtendDCPath" : "Pl_Path");
    if (!path) return nullptr;
    const AcGeVector3d d = (l - r).crossProduct(AcGeVector3d::kZAxis);
    CCalAlgMethodBase rules;
    sfparts::UnitedParts pieces;
    for (CCalItem* item : sfearth::Items(strip, kCushion)) {
        AcGePoint3dArray corners;
        if (!rules.GetDCStartSection(strip, item, extended ? 0 : 2, corners)) continue;
        AcDbEntity* piece = sfearth::Sweep(corners, d, path);
        if (!piece) return nullptr;  // the pieces built so far go with `pieces`
        pieces.Add(sfearth::ByBlock(piece));
    }
    return sfearth::Hidden(pieces.Unite());
}

AcDbEntity* CModelViewBase::CreateTTJ_DCNoKZSolid(CCalEntity* strip)
{
    using namespace stripearth;
    CComProp* bag = FloorBag(strip);
    if (!bag) return nullptr;
    const double z = sfbag::Number(bag, "d_jdbg");
    const AcGePoint3d l = At(sfbag::Point(bag, "ExtendDCJMLeftPoint"), z);
    const AcGePoint3d r = At(sfbag::Point(bag, "ExtendDCJMRightPoint"), z);
    AcDbPolyline* path = viewbag::Polyline(bag, "ExtendDCPath");
    CCalItem* item = sfearth::FirstItem(strip, kCushion);
    if (!item || !path) return nullptr;
    const double t = sfbag::CushionThickness(strip, item);
    // A cushion without thickness has no section to sweep.
    if (!(t > 0.0001)) return nullptr;
    const AcGeVector3d d = (l - r).crossProduct(AcGeVector3d::kZAxis);
    AcDbEntity* piece = sfearth::Sweep({l, r, At(r, z - t), At(l, z - t)}, d, path);
    if (!piece) return nullptr;
    sfparts::UnitedParts pieces;
    pieces.Add(sfearth::ByBlock(piece));
    return sfearth::Hidden(pieces.Unite());
}

AcDbEntity* CModelViewBase::CreateTTJ_ZTMSolid(CCalEntity* strip)
{
    using namespace stripearth;
    CCalItem* item = nullptr;
    for (CCalItem* candidate : sfearth::Items(strip, {50107}))
        if (candidate->GetUnit() != "m2") {
            item = candidate;
            break;
        }
    if (!item) return nullptr;
    CComProp* bag = FloorBag(strip);
    if (!bag) return nullptr;
    const double h = sfearth::EitherNumber(item, "砖胎膜高度(mm)", "砖胎模高度(mm)");
    const double t = sfearth::EitherNumber(item, "砖胎膜厚度(mm)", "砖胎模厚度(mm)");
    // A wall without height or thickness is no wall.
    if (!(h >= 0.03) || !(t >= 0.03)) return nullptr;
    const double z = sfbag::Number(bag, "d_jdbg");
    const AcGePoint3d l = At(sfbag::Point(bag, "Pt_JMLeftPoint"), z);
    const AcGePoint3d r = At(sfbag::Point(bag, "Pt_JMRightPoint"), z);
    AcDbPolyline* path = viewbag::Polyline(bag, "Pl_Path");
    const AcGeVector3d dir = StartDir(bag);
    const AcGePoint3d lo = Out(l, r, t), ro = Out(r, l, t);
    sfparts::UnitedParts walls;
    AcDbEntity* left = sfearth::Sweep({At(lo, z + h), At(l, z + h), l, lo}, dir, path);
    if (!left) return nullptr;
    walls.Add(sfearth::ByBlock(left));
    AcDbEntity* right = sfearth::Sweep({At(r, z + h), At(ro, z + h), ro, r}, dir, path);
    if (!right) return nullptr;
    walls.Add(sfearth::ByBlock(right));
    return walls.Unite();
}

AcDbEntity* CModelViewBase::CreateTTJ_YTDHSolid(CCalEntity* strip)
{
    using namespace stripearth;
    CCalItem* item = sfearth::LastItem(strip, {50108, 50207});
    if (!item) return nullptr;
    CComProp* bag = FloorBag(strip);
    if (!bag) return nullptr;
    CCalAlgMethodBase rules;
    double cw = 0.0, depth = 0.0;
    rules.GetDCWidthDepth(strip, cw, depth);
    const double z = sfbag::Number(bag, "d_jdbg") + depth;
    const AcGePoint3d l = At(sfbag::Point(bag, "ExtendYTDHJMLeftPoint"), z);
    const AcGePoint3d r = At(sfbag::Point(bag, "ExtendYTDHJMRightPoint"), z);
    AcDbPolyline* path = viewbag::Polyline(bag, "ExtendYTDHPath");
    if (!path) return nullptr;
    double face = 0.0, slope = 0.0;
    rules.GetWorkFaceAndSlope(strip, item, &face, &slope);
    const double e = rules.AddWorkFaceByMethod(strip, item, face, cw);
    const AcGePoint3dArray profile = {Out(l, r, e), Out(r, l, e)};
    return sfearth::ByBlock(
        CEntityFactory::Instance()->CreateFaceBody_extrudeAlongPath(profile, {0.0}, StartDir(bag), path));
}

// --- excavation and shoring ---------------------------------------------------

AcDbEntity* CModelViewBase::CreateTTJ_WTFPathSolid(CCalEntity* strip, const std::string& depth, double side,
                                                   double cushion, double slope, int fromBottom)
{
    using namespace stripearth;
    CComProp* bag = strip ? strip->GetPropW() : nullptr;
    const AcDbPolyline* path = viewbag::Polyline(bag, "Pl_Path");
    // Without the path there is nothing to sweep along.
    if (!path || path->numVerts() < 2) return nullptr;
    const AcGeVector3d dir = StartDir(bag);
    AcGePoint3d p0, p1;
    path->getPointAt(0, p0);
    path->getPointAt(1, p1);
    const AcGePoint3d left = At(sfbag::Point(bag, "Pt_JMLeftPoint"), p0.z);
    const AcGePoint3d right = At(sfbag::Point(bag, "Pt_JMRightPoint"), p0.z);
    const AcGeVector3d up = dir.crossProduct(left - right).normal();
    if (up.isZeroLength()) return nullptr;
    const AcGePoint3d lb = left - up * cushion, rb = right - up * cushion;
    const double z0 = std::min(p0.z, p1.z);
    const bool natural = depth == sfbag::kToNaturalGround;
    double d = 0.0;
    if (natural) {
        const double ground = Ground(strip);
        d = ground - z0;
        CCalAlgMethodBase().SetWTFHeight(bag, ground, z0 - cushion, z0);
    } else {
        d = viewbag::TextNumber(depth);
    }
    if (!(d > 0.0001)) return nullptr;

    const AcGePoint3d a = Out(lb, rb, side), b = Out(rb, lb, side);
    AcGePoint3dArray outline;
    if (fromBottom != 0) {
        outline = {a, b};
        if (natural) d += cushion;
    } else if (cushion > 0.0001) {
        // The cushion is dug with vertical sides: its thickness to the
        // natural ground, one millimetre for a given depth.
        const double c = natural ? cushion : 1.0;
        outline = {a + up * c, a, b, b + up * c};
    } else {
        outline = {a, b};
    }
    // A first segment without plan length has no height factor.
    const double plan = std::hypot(p1.x - p0.x, p1.y - p0.y);
    if (!(plan > 0.0001)) return nullptr;
    const double h = std::fabs(d) * (p0.distanceTo(p1) / plan);
    if (!(h > 0.0001)) return nullptr;
    const double w = slope * h;
    const double rise = fromBottom == 0 && natural ? cushion + h : h;
    const AcGePoint3d lt = lb + up * rise, rt = rb + up * rise;
    outline.push_back(Out(rt, lt, w + side));
    outline.push_back(Out(lt, rt, w + side));
    return CEntityFactory::Instance()->extrudeAlongPath(outline, AcGeDoubleArray(outline.size(), 0.0), dir, path);
}

AcDbEntity* CModelViewBase::CreateTTJ_WTFVariant(CCalEntity* strip, int sideKind, bool sloped, int fromBottom)
{
    using namespace stripearth;
    CComProp* bag = FloorBag(strip);
    if (!bag) return nullptr;
    double cw = 0.0, t = 0.0;
    Cushion(strip, cw, t);
    CCalItem* item = sfearth::LastItem(strip, kExcavation);
    if (!item) return nullptr;
    CCalAlgMethodBase rules;
    const std::string depth = rules.GetWTFDepthText(strip, item, sfbag::Number(bag, "d_jdbg") - t);
    double face = 0.0, slope = 0.0;
    rules.GetWorkFaceAndSlope(strip, item, &face, &slope);
    // 0 the work face (with the cushion width by the item's method), 1 the
    // cushion width, 2 the section itself.
    const double side = sideKind == 0 ? rules.AddWorkFaceByMethod(strip, item, face, cw) : sideKind == 1 ? cw : 0.0;
    return sfearth::Hidden(CreateTTJ_WTFPathSolid(strip, depth, side, t, sloped ? slope : 0.0, fromBottom));
}

AcDbEntity* CModelViewBase::CreateTTJ_WTFSolid(CCalEntity* strip, int fromBottom)
{
    return CreateTTJ_WTFVariant(strip, 0, true, fromBottom);
}

AcDbEntity* CModelViewBase::CreateTTJ_WTFDCSolid(CCalEntity* strip) { return CreateTTJ_WTFVariant(strip, 1, false, 1); }

AcDbEntity* CModelViewBase::CreateTTJ_WTFNoFaceSolid(CCalEntity* strip)
{
    return CreateTTJ_WTFVariant(strip, 2, false, 1);
}

AcDbEntity* CModelViewBase::CreateTTJ_WTFGCSolid(CCalEntity* strip) { return CreateTTJ_WTFVariant(strip, 0, false, 1); }

AcDbEntity* CModelViewBase::CreateTTJ_TFZHSolid(CCalEntity* strip, int pathChoice)
{
    using namespace stripearth;
    CCalItem* item = sfearth::FirstItem(strip, {50106});
    if (!item) return nullptr;
    CComProp* bag = FloorBag(strip);
    if (!bag) return nullptr;
    double cw = 0.0, t = 0.0;
    Cushion(strip, cw, t);
    const double zb = sfbag::Number(bag, "d_jdbg") - t;
    CCalAlgMethodBase rules;
    double face = 0.0, slope = 0.0;
    rules.GetWorkFaceAndSlope(strip, item, &face, &slope);
    const double s0 = rules.AddWorkFaceByMethod(strip, item, face, cw);
    const bool extended = pathChoice == 1;
    AcDbPolyline* path = viewbag::Polyline(bag, extended ? "ExtendTFZHPath" : "Pl_Path");
    const AcGePoint3d left = At(sfbag::Point(bag, extended ? "ExtendTFZHJMLeftPoint" : "Pt_JMLeftPoint"), zb);
    const AcGePoint3d right = At(sfbag::Point(bag, extended ? "ExtendTFZHJMRightPoint" : "Pt_JMRightPoint"), zb);
    const AcGeVector3d dir = StartDir(bag);
    const double g = Ground(strip);
    if (!path || CCalAlg_Common::CompareWithPrecision(zb, g, 6) != -1) return nullptr;
    const AcGePoint3d a = Out(left, right, s0), b = Out(right, left, s0);
    const AcGePoint3d ag = At(a, g), bg = At(b, g);
    const double spread = slope * std::fabs(g - zb);
    const AcGePoint3d c = spread > 0.03 ? Out(ag, bg, spread) : ag;
    const AcGePoint3d d = spread > 0.03 ? Out(bg, ag, spread) : bg;
    double thick = 0.03;
    if (item->GetUnit() == "m3") thick = sfbag::ItemNumber(item, "厚度(mm)");
    // An empty or zero thickness gives no board: the thinnest one then.
    if (!(thick >= 0.03)) thick = 0.03;
    const AcGeVector3d o = (a - c).crossProduct(dir).normal() * thick;
    const AcGeVector3d o2 = (b - d).crossProduct(dir).normal() * thick;
    sfparts::UnitedParts boards;
    AcDbEntity* leftBoard = sfearth::Sweep({c + o, c, a, a + o}, dir, path);
    if (!leftBoard) return nullptr;
    boards.Add(sfearth::ByBlock(leftBoard));
    AcDbEntity* rightBoard = sfearth::Sweep({d - o2, d, b, b - o2}, dir, path);
    if (!rightBoard) return nullptr;
    boards.Add(sfearth::ByBlock(rightBoard));
    return sfearth::Hidden(boards.Unite());
}

// --- excavation sections and the path at a crossing ---------------------------

int CModelViewBase::GetTTJ_WTFSection(CCalEntity* strip, AcDbPolyline*& path, AcGePoint3d& left, AcGePoint3d& right,
                                      double& bottom, double& depth)
{
    using namespace stripearth;
    CComProp* bag = strip ? strip->GetPropW() : nullptr;
    if (!bag) return 0;
    double cw = 0.0, t = 0.0, offset = 0.0;
    if (CCalItem* cushion = sfearth::LastItem(strip, kCushion))
        CCalAlg_Common::GetCushionParams(strip, cushion, offset, cw, t);
    CCalItem* item = sfearth::LastItem(strip, kExcavation);
    if (!item) return 0;
    CCalAlgMethodBase rules;
    double face = 0.0, slope = 0.0;
    rules.GetWorkFaceAndSlope(strip, item, &face, &slope);
    if (!FloorBag(strip)) return 0;
    if (AcDbPolyline* own = viewbag::Polyline(bag, "Pl_Path")) path = own;
    bottom = sfbag::Number(bag, "d_jdbg") - t;
    const AcGePoint3d l = sfbag::Point(bag, "Pt_JMLeftPoint"), r = sfbag::Point(bag, "Pt_JMRightPoint");
    depth = DepthOf(rules.GetWTFDepthText(strip, item, bottom), Ground(strip), bottom);
    if (depth < 0.0001) return 0;
    const double e = slope * depth + face + cw;
    left = Out(l, r, e);
    right = Out(r, l, e);
    return 1;
}

int CModelViewBase::GetBeamWTFSection(CCalEntity* beam, AcDbPolyline*& path, AcGePoint3d& left, AcGePoint3d& right,
                                      double& bottom, double& depth)
{
    using namespace stripearth;
    CComProp* bag = beam ? beam->GetPropW() : nullptr;
    if (!bag) return 0;
    double cw = 0.0, t = 0.0, offset = 0.0;
    if (CCalItem* cushion = sfearth::LastItem(beam, {10403, 10703, 11303}))
        CCalAlg_Common::GetCushionParams(beam, cushion, offset, cw, t);
    CCalItem* item = sfearth::LastItem(beam, {10405, 10705, 11305});
    if (!item) return 0;
    CCalAlgMethodBase rules;
    double face = 0.0, slope = 0.0;
    rules.GetWorkFaceAndSlope(beam, item, &face, &slope);
    // The floor elevation counts as 0 when it cannot be read.
    AcDbPolyline* own = viewbag::Polyline(bag, "ExtendTFPath");
    // Without its path the beam has no bottom to dig from.
    if (!own || own->numVerts() < 2) return 0;
    path = own;
    AcGePoint3d p0, p1;
    own->getPointAt(0, p0);
    own->getPointAt(1, p1);
    bottom = std::min(p0.z, p1.z) - t;
    const AcGePoint3d l = sfbag::PlanPoint(bag, "ExtendTFJMLeftPoint", bottom);
    const AcGePoint3d r = sfbag::PlanPoint(bag, "ExtendTFJMRightPoint", bottom);
    const std::string text = rules.GetWTFDepthText(beam, item, bottom);
    const double g = Ground(beam);
    if (bottom > g) return 0;
    depth = DepthOf(text, g, bottom);
    const double e = slope * depth + face;
    left = Out(l, r, e);
    right = Out(r, l, e);
    return 1;
}

AcDbPolyline* CModelViewBase::TrimTTJ_PathByCrossWTF(CCalEntity* cross, CCalEntity* strip, int keepWhole,
                                                     AcGePoint3d& left, AcGePoint3d& right)
{
    using namespace stripearth;
    CComProp* bag = strip ? strip->GetPropW() : nullptr;
    const AcDbPolyline* path = viewbag::Polyline(bag, "Pl_Path");
    if (!path) return nullptr;
    left = sfbag::Point(bag, "Pt_JMLeftPoint");
    right = sfbag::Point(bag, "Pt_JMRightPoint");
    if (keepWhole) return Copy(path);
    CComProp* crossBag = cross ? cross->GetPropW() : nullptr;
    const AcDbPolyline* crossPath = viewbag::Polyline(crossBag, "Pl_Path");
    // Paths that cross twice, or never, keep the whole path.
    if (!crossPath || crossPath->numVerts() < 2 || Meet(crossPath, path, AcDb::kOnBothOperands).size() == 2 ||
        Meet(crossPath, path, AcDb::kExtendBoth).empty())
        return Copy(path);
    if (!FloorBag(strip)) return nullptr;

    // The crossing excavation's top width.
    double width = sfbag::Point(crossBag, "Pt_JMLeftPoint").distanceTo(sfbag::Point(crossBag, "Pt_JMRightPoint"));
    double cw = 0.0, t = 0.0;
    Cushion(cross, cw, t);
    const double cushionBottom = sfbag::Number(crossBag, "d_jdbg") - t;
    const double g = Ground(strip);
    if (CCalItem* item = sfearth::LastItem(strip, kExcavation); item && cushionBottom < g)
        width += 2 * ((g - cushionBottom) * sfbag::ItemNumber(item, "土方放坡系数") +
                      sfbag::ItemNumber(item, "土方工作面宽度(mm)") + cw);

    // The two side lines of the crossing excavation.
    AcGePoint3d first, last;
    crossPath->getPointAt(0, first);
    crossPath->getPointAt(crossPath->numVerts() - 1, last);
    double bulge = 0.0;
    crossPath->getBulgeAt(0, bulge);
    AcGeVector3d n = (first - last).crossProduct(AcGeVector3d::kZAxis);
    if (n.isZeroLength()) return nullptr;
    // An arc drawn either way gives the same side lines: n turns away from
    // its centre, scaled by the size of the arc rather than its sign.
    if (std::fabs(bulge) > 0.03) {
        const double size = std::fabs(bulge);
        const double chord = first.distanceTo(last);
        const double radius = chord / 4 * (size + 1 / size);
        const double sagitta = chord / 2 * size;
        n = (bulge > 0 ? -n : n).normal() * ((radius - sagitta) * width / (2 * radius));
    } else {
        n = n.normal() * (width / 2);
    }
    CQn3DOpr* geo = CQn3DOpr::Instance();
    std::unique_ptr<AcDbPolyline> plus(geo->CreatePolyline({first + n, last + n}, {bulge}, AcGeVector3d::kZAxis, 0));
    std::unique_ptr<AcDbPolyline> minus(geo->CreatePolyline({first - n, last - n}, {bulge}, AcGeVector3d::kZAxis, 0));
    if (!plus || !minus) return nullptr;
    const bool minusFirst = !Meet(minus.get(), path, AcDb::kOnBothOperands).empty();
    const AcDbPolyline* primary = minusFirst ? minus.get() : plus.get();
    const AcDbPolyline* other = minusFirst ? plus.get() : minus.get();
    const AcGePoint3dArray bounds = Meet(primary, path, AcDb::kExtendBoth);
    AcGePoint3d from, to;
    if (bounds.size() == 2) {
        from = bounds[0];
        to = bounds[1];
    } else if (bounds.size() == 1) {
        const AcGePoint3dArray second = Meet(other, path, AcDb::kExtendBoth);
        if (second.empty()) return nullptr;
        from = bounds[0];
        to = second[0];
    } else {
        return nullptr;
    }
    AcDbPolyline* piece = CCalAlg_Common::CreateSubSegmentPolyline(path, from, to, AcGeVector3d::kZAxis);
    if (!piece) return nullptr;

    // The section points follow the piece's start.
    AcGePoint3d start, pathStart;
    piece->getPointAt(0, start);
    path->getPointAt(0, pathStart);
    left += start - pathStart;
    right += start - pathStart;
    double pieceBulge = 0.0;
    piece->getBulgeAt(0, pieceBulge);
    if (std::fabs(pieceBulge) > 0.03) {
        AcGeCircArc3d arc;
        if (piece->getArcSegAt(0, arc) == Acad::eOk) {
            const AcGeVector3d tangent = AcGeVector3d::kZAxis.crossProduct(start - arc.center());
            std::vector<AcGePoint3d> points = {left, right};
            CCalAlg_Common::TransformPoints(points, start, AcGeVector3d::kZAxis,
                                            tangent.angleTo(StartDir(bag)));
            left = points[0];
            right = points[1];
        }
    }
    return piece;
}
