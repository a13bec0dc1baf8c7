// Type-512 foundation earthwork (subtype 51202): the cushion slab under
// the last simple body and the layer on its sloped faces, the brick-mould
// walls on the vertical sides and the pit up to the natural ground.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "AreaGeom/QNGeoOpr.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/MovePolyLineCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"
#include "EarthworkParts.h"
#include "EntityModeBag.h"
#include "FootingParts.h"
#include "PolylineVertices.h"
#include "ViewBagValues.h"

namespace zdview {

using Outline = std::unique_ptr<AcDbPolyline>;

// The two outlines of the last simple body of the foundation's shape, the
// upper first (exchanged for a body that is not a box); false for another
// subtype, without a shape or body, or when the outlines cannot be made.
bool LastBody(CCalEntity* entity, Outline& upper, Outline& lower, bool& box)
{
    if (!entity || CCalAlgMethodBase().IsNotComponentType51202(entity)) return false;
    const CQNVectorEntityInfo* shape = CSLComponentManager::Instance()->GetVectorEntityInfo(entity->GetComID());
    if (!shape || shape->GetVectorDrawInfo().empty()) return false;
    const int last = static_cast<int>(shape->GetVectorDrawInfo().size()) - 1;
    AcDbPolyline *first = nullptr, *second = nullptr;
    if (!CCalAlg_Common::GetSimEntityInfo_TopBottomPolyline(shape, last, first, second)) return false;
    const CQNVectorEntityInfo_SimEnt* body = shape->GetVectorDrawInfo()[static_cast<std::size_t>(last)];
    box = body && body->IsKindOf(RUNTIME_CLASS(CQNVectorEntityInfo_CFT));
    upper.reset(box ? first : second);
    lower.reset(box ? second : first);
    return true;
}

// The edges of two outlines paired as the common engine pairs them; the
// pairs are freed with the object.
struct Pairs {
    std::vector<CGeBorder*> a, b;
    Pairs(const AcDbPolyline* first, const AcDbPolyline* second)
    {
        CCalAlg_Common::MatchParallelBorders(first, second, a, b);
    }
    Pairs(const Pairs&) = delete;
    Pairs& operator=(const Pairs&) = delete;
    ~Pairs()
    {
        for (CGeBorder* border : a) delete border;
        for (CGeBorder* border : b) delete border;
    }
    std::size_t size() const { return std::min(a.size(), b.size()); }
};

// The slope of a side: the angle to +Z of the line from the lower border's
// begin to the nearest point of the upper border's line (0 upright).
double SlopeAngle(const CGeBorder& lower, const CGeBorder& upper)
{
    const AcGePoint3d pb = lower.GetPointBegin();
    const AcGeVector3d rise = upper.GetClosestPoint(pb, 1) - pb;
    return rise.isZeroLength() ? 0.0 : std::fabs(rise.angleTo(AcGeVector3d::kZAxis));
}

// How far the cushion reaches out beyond a side sloped by theta, for a
// layer `thickness` thick: thickness / tan theta, but never past the foot
// of the slope carried down through the layer (thickness * tan theta, the
// smaller below 45 degrees), the edge of the pit dug for that cushion. A
// near-upright side so reaches out by almost nothing, not thickness / theta.
double SlopeWidening(double thickness, double theta)
{
    const double t = std::tan(theta);
    return t > 0.0 && t < 1.0 ? thickness * t : thickness / t;
}

// One value per edge of the outline from one value per pair: each pair's
// border of the outline gives its value to the edge it lies on (the first
// chord of an arc for the whole arc); an edge without a pair takes 0.
std::vector<double> PerEdge(const AcDbPolyline& outline, const std::vector<CGeBorder*>& borders,
                            const std::vector<double>& values)
{
    const unsigned n = outline.numVerts();
    std::vector<double> out(n, 0.0);
    std::vector<bool> set(n, false);
    for (std::size_t k = 0; k < borders.size() && k < values.size(); ++k) {
        for (unsigned i = 0; i < n; ++i) {
            AcGePoint3d s, e;
            double bulge = 0.0;
            outline.getPointAt(i, s);
            outline.getPointAt((i + 1) % n, e);
            outline.getBulgeAt(i, bulge);
            const CGeBorder edge(s, e, bulge);
            if (!edge.IsPtOn(borders[k]->GetPointBegin(), 0.001) || !edge.IsPtOn(borders[k]->GetPointEnd(), 0.001))
                continue;
            if (!set[i]) out[i] = values[k];
            set[i] = true;
            break;
        }
    }
    return out;
}

// The outline with each edge moved by its value (new), or null.
Outline Moved(const AcDbPolyline* outline, const std::vector<double>& distances)
{
    AcDbPolyline* moved = nullptr;
    if (outline) CMovePolyLineCtl::MoveEdges(outline, distances, &moved);
    return Outline(moved);
}

Outline Grown(const AcDbPolyline* outline, double d) { return Outline(sffooting::Widened(outline, d)); }

// The four ends of a pair in non-crossing order and the normal of their
// plane (through the first three); false for an upright plane or none.
bool SidePlane(const CGeBorder& a, const CGeBorder& b, std::vector<AcGePoint3d>& points, AcGeVector3d& normal,
               double upright = 0.0001)
{
    points.clear();
    CCalAlg_Common::GetBorderEndPoints(a, b, points);
    if (points.size() < 3) return false;
    normal = (points[1] - points[0]).crossProduct(points[2] - points[0]);
    if (normal.isZeroLength()) return false;
    normal.normalize();
    return !(std::fabs(normal.z) < upright);
}

AcGePoint3d FirstVertex(const AcDbPolyline& outline)
{
    AcGePoint3d p;
    outline.getPointAt(0, p);
    return p;
}

// The outline's prism by `height` along Z from its first vertex.
AcDbEntity* Prism(const AcDbPolyline& outline, double height) { return sffooting::Prism(outline, height); }

void Unite(AcDbEntity*& result, AcDbEntity* part)
{
    if (!part) return;
    if (!result) {
        result = part;
        return;
    }
    CEntityFactory::Instance()->booleanOper(CEntityFactory::kUnion, result, part, 0, 0.01);
}

AcDbEntity* Placed(CCalEntity* entity, AcDbEntity* solid)
{
    if (!solid) return nullptr;
    if (const CPropVariant* m = sfbag::Value(entity->GetPropW(), "mat_trans")) solid->transformBy(m->GetAsMatrix3d());
    return solid;
}

}  // namespace zdview

AcDbEntity* CModelViewBase::CreateZD_DCSolid(CCalEntity* entity, double offset, double width, double thickness)
{
    using namespace zdview;
    Outline upper, lower;
    bool box = false;
    if (!LastBody(entity, upper, lower, box)) return nullptr;
    if (box) {
        upper = Grown(upper.get(), width);
        lower = Grown(lower.get(), width);
        if (!upper || !lower) return nullptr;
    }
    Outline slab;
    {
        const Pairs pairs(upper.get(), lower.get());
        std::vector<double> values;
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const double theta = SlopeAngle(*pairs.b[k], *pairs.a[k]);
            values.push_back(theta > 0.0001 ? SlopeWidening(thickness, theta) : 0.0);
        }
        slab = Moved(lower.get(), PerEdge(*lower, pairs.b, values));
    }
    if (!slab) return nullptr;
    sffooting::Raise(slab.get(), -thickness - offset);
    AcDbEntity* solid = Prism(*slab, thickness);
    if (!solid) return nullptr;
    // Each sloped side is cut by the plane through the body's lower edge and
    // the slab's outer bottom edge.
    const Pairs sides(lower.get(), slab.get());
    for (std::size_t k = 0; k < sides.size() && solid; ++k) {
        std::vector<AcGePoint3d> points;
        AcGeVector3d normal;
        if (!SidePlane(*sides.a[k], *sides.b[k], points, normal)) continue;
        if (normal.z > 0) normal = -normal;
        viewbag::Slice(solid, points[0], normal);
    }
    return Placed(entity, solid);
}

AcDbEntity* CModelViewBase::CreateZD_DCSolid2(CCalEntity* entity, double thickness)
{
    using namespace zdview;
    Outline upper, lower;
    bool box = false;
    if (!LastBody(entity, upper, lower, box)) return nullptr;
    Outline low, high;
    {
        const Pairs pairs(upper.get(), lower.get());
        std::vector<double> lowValues, highValues;
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const double theta = SlopeAngle(*pairs.b[k], *pairs.a[k]);
            lowValues.push_back(theta > 0.0001 ? SlopeWidening(thickness, theta) : thickness);
            highValues.push_back(theta > 0.0001 ? thickness / std::cos(theta) : thickness);
        }
        low = Moved(lower.get(), PerEdge(*lower, pairs.b, lowValues));
        high = Moved(upper.get(), PerEdge(*upper, pairs.a, highValues));
    }
    if (!low || !high) return nullptr;
    sffooting::Raise(low.get(), -thickness);
    AcDbEntity* result = nullptr;
    const Pairs faces(low.get(), high.get());
    for (std::size_t k = 0; k < faces.size(); ++k) {
        std::vector<AcGePoint3d> points;
        AcGeVector3d normal;
        if (!SidePlane(*faces.a[k], *faces.b[k], points, normal)) continue;
        if (normal.z < 0) normal = -normal;
        const AcGePoint3dArray profile(points.begin(), points.begin() + 4);
        Unite(result, CEntityFactory::Instance()->extrude(profile, AcGeDoubleArray(4, 0.0), profile[0], normal,
                                                          normal * thickness, 1.0, 0.0));
    }
    if (result) viewbag::Slice(result, FirstVertex(*high), AcGeVector3d(0, 0, -1));
    return Placed(entity, result);
}

AcDbEntity* CModelViewBase::BuildZD_DCSolid(CCalEntity* entity)
{
    double width = 0.0, depth = 0.0;
    CCalAlgMethodBase().GetDCWidthDepth(entity, width, depth);
    AcDbEntity* slab = CreateZD_DCSolid(entity, 0.0, width, -depth);
    AcDbEntity* faces = CreateZD_DCSolid2(entity, -depth);
    if (!slab) {
        delete faces;
        return nullptr;
    }
    if (faces) CEntityFactory::Instance()->booleanOper(CEntityFactory::kUnion, slab, faces, 0, 0.01);
    return slab;
}

AcDbEntity* CModelViewBase::CreateZD_ZTMSolid(CCalEntity* entity, double height, double thickness)
{
    using namespace zdview;
    if (!entity || CCalAlgMethodBase().IsNotComponentType51202(entity)) return nullptr;
    const CQNVectorEntityInfo* shape = CSLComponentManager::Instance()->GetVectorEntityInfo(entity->GetComID());
    if (!shape) return nullptr;
    const CPropVariant* kind = sfbag::Value(entity->GetPropW(), "VectorID");
    const bool swapped = kind && kind->GetAsString() == "51210";
    AcDbEntity* result = nullptr;
    const int count = static_cast<int>(shape->GetVectorDrawInfo().size());
    for (int i = 0; i < count; ++i) {
        const CQNVectorEntityInfo_SimEnt* body = shape->GetVectorDrawInfo()[static_cast<std::size_t>(i)];
        if (!body || qncommon::Calc(body->GetGD()) < 0.0001) continue;
        AcDbPolyline *firstRaw = nullptr, *secondRaw = nullptr;
        if (!CCalAlg_Common::GetSimEntityInfo_TopBottomPolyline(shape, i, firstRaw, secondRaw)) continue;
        const Outline first(firstRaw), second(secondRaw);
        // The walls stand outside the guide outline whichever way it runs.
        const bool counterClockwise = CQNGeoOpr::Instance()->IsConterClock(swapped ? second.get() : first.get());
        const Pairs pairs(first.get(), second.get());
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const CGeBorder& guide = swapped ? *pairs.b[k] : *pairs.a[k];
            CGeBorder wall = swapped ? *pairs.a[k] : *pairs.b[k];
            const AcGePoint3d g0 = guide.GetPointBegin(), g1 = guide.GetPointEnd(), w0 = wall.GetPointBegin();
            const AcGeVector3d n = (g1 - g0).crossProduct(w0 - g0);
            if (n.isZeroLength() || std::fabs(n.normal().z) > 0.0001) continue;  // a sloped side
            wall.Extend(thickness, 1);
            wall.Extend(thickness, 0);
            AcGeVector3d out = (g0 - g1).normal();
            out.rotateBy(M_PI / 2, AcGeVector3d::kZAxis);
            if (!counterClockwise) out = -out;
            CGeBorder copy = wall;
            copy.TransformBy(AcGeMatrix3d::translation(out * thickness));
            const AcGePoint3dArray profile{wall.GetPointBegin(), wall.GetPointEnd(), copy.GetPointEnd(),
                                           copy.GetPointBegin()};
            Unite(result, CEntityFactory::Instance()->extrude(profile, AcGeDoubleArray(4, 0.0), profile[0],
                                                              AcGeVector3d::kZAxis, AcGeVector3d(0, 0, height), 1.0,
                                                              0.0));
        }
    }
    return Placed(entity, result);
}

AcDbEntity* CModelViewBase::BuildZD_ZTMSolid(CCalEntity* entity)
{
    double height = 0.0, thickness = 0.0;
    for (CCalItem* item : sfearth::Items(entity, {51205})) {
        height = std::max(height, sfbag::ItemNumber(item, "砖胎膜高度(mm)"));
        thickness = std::max(thickness, sfbag::ItemNumber(item, "砖胎膜厚度(mm)"));
    }
    if (height < 0.0001 || thickness < 0.0001) return nullptr;
    return CreateZD_ZTMSolid(entity, height, thickness);
}

AcDbEntity* CModelViewBase::CreateZD_WTFSolid(CCalEntity* entity, int lowerByCushion, int widthMode, double workFace,
                                              double cushionWidth, double cushionThickness)
{
    using namespace zdview;
    Outline upper, lower;
    bool box = false;
    if (!LastBody(entity, upper, lower, box)) return nullptr;
    const double ground = sffooting::Ground(entity);
    const double d = cushionThickness;
    if (box) {
        const double grow = widthMode == 1 ? workFace + cushionWidth : workFace;
        upper = Grown(upper.get(), grow);
        lower = Grown(lower.get(), grow);
    } else if (widthMode == 1) {
        const Pairs pairs(upper.get(), lower.get());
        std::vector<double> lowValues, highValues;
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const double theta = SlopeAngle(*pairs.b[k], *pairs.a[k]);
            lowValues.push_back(d * std::tan(theta));
            highValues.push_back(theta > 0.0001 ? d / std::cos(theta) : d);
        }
        Outline low = Moved(lower.get(), PerEdge(*lower, pairs.b, lowValues));
        Outline high = Moved(upper.get(), PerEdge(*upper, pairs.a, highValues));
        lower = std::move(low);
        upper = std::move(high);
    }
    if (!upper || !lower) return nullptr;
    const double zu = FirstVertex(*upper).z;
    if (lowerByCushion != 0) sffooting::Raise(lower.get(), -d);
    const double zl = FirstVertex(*lower).z;
    const double j = sfbag::Number(entity->GetPropW(), "d_jdbg");
    if (zl + j > ground) return nullptr;
    // Down from the upper outline to the bottom (the outline's own arcs kept:
    // the profile is read about +Z).
    AcDbEntity* solid = Prism(*upper, -std::fabs(zl - zu));
    if (!solid) return nullptr;
    {
        const Pairs sides(lower.get(), upper.get());
        for (std::size_t k = 0; k < sides.size() && solid; ++k) {
            std::vector<AcGePoint3d> points;
            AcGeVector3d normal;
            if (!SidePlane(*sides.a[k], *sides.b[k], points, normal)) continue;
            if (normal.z < 0) normal = -normal;
            viewbag::Slice(solid, points[0], normal);
        }
    }
    if (!solid) return nullptr;
    if (zu + j <= ground) {
        // Up to the ground with upright sides; a ground at the upper outline
        // adds nothing.
        if (ground - j - zu > 0.0001) {
            AcDbEntity* rise = Prism(*upper, ground - j - zu);
            if (!rise) {
                delete solid;
                return nullptr;
            }
            Unite(solid, rise);
        }
    } else {
        const AcGePoint3d p = FirstVertex(*upper);
        viewbag::Slice(solid, AcGePoint3d(p.x, p.y, ground - j), AcGeVector3d(0, 0, -1));
    }
    return Placed(entity, solid);
}

AcDbEntity* CModelViewBase::BuildZD_WTFSolid(CCalEntity* entity)
{
    CCalItem* item = sfearth::FirstItem(entity, {51204});
    if (!item) return nullptr;
    CCalAlgMethodBase rules;
    double face = 0.0, slope = 0.0;
    rules.GetWorkFaceAndSlope(entity, item, &face, &slope);
    double width = 0.0, depth = 0.0;
    rules.GetDCWidthDepth(entity, width, depth);
    return CreateZD_WTFSolid(entity, 1, 1, face, width, -depth);
}
