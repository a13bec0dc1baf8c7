// Line-type end faces (rule 2020) and overlaps between line-type components
// of one type (rule 3001), with the order that says which one yields.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntitesManager.h"
#include "SolidForge/CalAlgMethodSporadicCom.h"
#include "SolidForge/CalAlg_Common.h"

#include "LinetypePath.h"
#include "SporadicSteps.h"

namespace sfsporadicends {

using namespace sfsporadic;
// Differences up to this size count as equal when widths, heights, elevations and coordinates are
// compared; GetSegmentKind also uses it as the limit for a bulge.
constexpr double kNear = 0.03;

// The section outline of the component placed at the point in the plane of
// the normal; false when there is none.
bool PlacedSection(int comId, const AcGePoint3d& at, const AcGeVector3d& normal,
                   std::vector<CreateEntityPubFun::CSectioninfo>& sections)
{
    // Success implies at least one outline, which is why callers may read sections[0] without a
    // further test.
    sections.clear();
    return CreateEntityPubFun::GetSectionPolyLine(comId, at, normal, sections) && !sections.empty();
}

double Attribute(int comId, const char* name)
{
    // The result of the lookup is not checked: when it leaves the text alone, the value is read
    // from "0".
    std::string text = "0";
    CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, name, text);
    return CPropVariant(text).GetAsDouble();
}

// What IsLinetypeYielding compares for one component. The path pointer is borrowed from the
// entity's properties, so this must not outlive them.
struct Facts {
    const AcDbPolyline* path = nullptr;
    bool hasLevels = false;
    double e = 0.0, w = 0.0, h = 0.0;
    int mode = 0;
};

Facts Read(CCalEntity* entity)
{
    Facts f;
    CComProp* prop = entity->GetPropW();
    f.path = Polyline(prop, "POLY");
    const AcGeDoubleArray levels = Doubles(prop, "DiBGARR");
    // Kept apart from the elevation itself, because an e of 0 may be a real level or just the
    // default.
    f.hasLevels = !levels.empty();
    if (f.hasLevels) f.e = levels.front();
    const int comId = entity->GetComID();
    f.w = Attribute(comId, CComParmsSet_ParmName::Width);
    f.h = Attribute(comId, CComParmsSet_ParmName::Height);
    // Set before the call so that a mode it does not write counts as non-zero, which ranks behind
    // mode 0.
    f.mode = 1;
    CComponentsContainer::CheckVectorMode(comId, f.mode);
    return f;
}

}  // namespace sfsporadicends

// Adds the two end faces of an open path to the volume and area already in the fields instead of
// replacing them. It reports no failure: a path that is closed, too short or without levels leaves
// the measures as they were.
void CCalAlgMethodSporadicCom::CalLinetypeEndFaces(CComProp* prop, int comId, CCalItem* item)
{
    using namespace sfsporadicends;
    const AcGeVector3d vect = Vector(prop, "VECT");
    const AcDbPolyline* poly = Polyline(prop, "POLY");
    if (!poly || poly->numVerts() < 2) return;
    const int mirror = IntegerOr(prop, "IsMIRROR", 1);
    AcGePoint3d start;
    poly->getStartPoint(start);
    const AcGePoint3d plane(start.x, start.y, 0);
    WorkingPath mirrored(poly, plane, vect, mirror);
    const AcDbPolyline* path = mirrored.get();
    const sflinetype::PathShape shape = sflinetype::ReadPath(path, Doubles(prop, "DiBGARR"));
    if (!shape.usable || shape.levels.empty()) return;

    // Each face measured, mirrored back (when the path was), shown and
    // handed to the item.
    const auto keep = [&](AcDbEntity* face) {
        if (!face) return;
        double v = 0.0, a = 0.0;
        // Measured before mirroring, which changes neither volume nor area. The mirror call gets
        // the pointer's address, so the later steps use whatever body it leaves there.
        Measure(face, v, a);
        SetVolume(GetVolume() + v);
        SetArea(GetArea() + a);
        CCalAlg_Common::MirrorEntity(plane, vect, mirror == 1 ? 1 : 0, &face);
        face->setVisibility(AcDb::kVisible, true);
        item->AddCalSolid(face);
    };
    std::vector<CreateEntityPubFun::CSectioninfo> sections;

    if (!shape.sweep) {
        if (shape.closed) return;
        if (!PlacedSection(comId, AcGePoint3d::kOrigin, AcGeVector3d(0, 0, 1), sections) || sections.size() != 1)
            return;
        const AcGePoint3dArray& c = shape.chain;
        const std::size_t n = c.size();
        // Both directions point forward along the chain. For (0,0,0), (3000,0,0), (3000,2000,0)
        // they are (3000,0,0) at the first point and (0,2000,0) at the last. An end whose frame
        // cannot be built is skipped without losing the other.
        const std::pair<AcGePoint3d, AcGeVector3d> ends[] = {{c[0], c[1] - c[0]}, {c[n - 1], c[n - 1] - c[n - 2]}};
        for (const auto& [at, d] : ends) {
            AcGeMatrix3d frame;
            if (!sflinetype::SegmentFrame(d, frame)) continue;
            AcGePoint3dArray placed;
            for (AcGePoint3d p : sections[0].m_ptArr) {
                p.transformBy(frame);
                placed.push_back(p + (at - AcGePoint3d::kOrigin));
            }
            const AcGeDoubleArray bulges(sections[0].m_bulgeArr.begin(), sections[0].m_bulgeArr.end());
            keep(Factory()->CreateFaceBody(placed, bulges, d.normal()));
        }
        return;
    }

    if (path->isClosed()) return;
    AcGePoint3d p0, p1;
    path->getStartPoint(p0);
    path->getEndPoint(p1);
    // The level is added to the path's own height, whereas LinetypeMain replaces the start height
    // with it.
    p0.z += shape.levels.front();
    if (!PlacedSection(comId, p0, vect, sections)) return;
    keep(Factory()->CreateFaceBody(sections[0].m_ptArr, AcGeDoubleArray(sections[0].m_bulgeArr.begin(),
                                                                        sections[0].m_bulgeArr.end()),
                                   vect));
    AcGeVector3d endDir;
    // Must come before p1 is raised by its level: the derivative is asked for at a point on the
    // curve, and the lifted point would no longer lie on it.
    path->getFirstDeriv(p1, endDir);
    if (endDir.isZeroLength()) return;
    endDir = endDir.normal();
    // Reversing the direction leaves the plane of the end face unchanged, but turns the section
    // placed in it and the normal given to the face.
    if (mirror == 1) endDir = -endDir;
    p1.z += shape.levels.back();
    if (!PlacedSection(comId, p1, endDir, sections)) return;
    keep(Factory()->CreateFaceBody(sections[0].m_ptArr, AcGeDoubleArray(sections[0].m_bulgeArr.begin(),
                                                                        sections[0].m_bulgeArr.end()),
                                   endDir));
}

// Cuts the item's solids with the neighbours of the same type and reports the difference between
// the measures before and after. For 5.0e8 reduced to 4.2e8, the deduction is 8.0e7. As the cuts
// follow one another on the same body, space shared by two neighbours is deducted once.
int CCalAlgMethodSporadicCom::SubtractOverlappingLinetypes(CCalEntity* entity, CCalItem* item)
{
    using namespace sfsporadicends;
    std::vector<CCalEntity*> neighbours;
    CCalEntitesManager::Instance()->GetCalEntitys(entity, entity->GetComType(), neighbours);
    double volumeSum = 0.0, areaSum = 0.0;
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (!solid) continue;
        double v0 = 0.0, a0 = 0.0;
        Measure(solid, v0, a0);
        for (CCalEntity* b : neighbours) {
            // The component itself may be in the list, either as the same object or as another one
            // with the same drawing id. Null ids are not compared, since two unset ids would look
            // equal.
            if (!b || b == entity || (!entity->GetAcdbID().isNull() && b->GetAcdbID() == entity->GetAcdbID()))
                continue;
            // For volumes and lengths just the yielding side is cut, so the overlap remains with
            // the other component. In m2 the ranking is ignored and both sides lose the covered
            // surface.
            if (!IsLinetypeYielding(neighbours, entity, b) && item->GetUnit() != "m2") continue;
            CModelView* view = b->GetModelView();
            if (!view) continue;
            for (AcDbEntity* cut : view->GetSolidEntity()) {
                // The solid is tested again for each cut because it refers to the item's slot,
                // which the previous operation may have changed.
                if (!solid || !cut) continue;
                // A separate pointer goes into the operation, so that cut still names the view's
                // solid when it is made visible below.
                AcDbEntity* kept = cut;
                if (Factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, solid, kept, 1, 0.01)) {
                    view->SetModelViewShowMode(1);
                    cut->setVisibility(AcDb::kVisible, true);
                }
            }
        }
        double v1 = 0.0, a1 = 0.0;
        Measure(solid, v1, a1);
        volumeSum += v0 - v1;
        areaSum += a0 - a1;
    }
    SetVolume(volumeSum);
    SetArea(areaSum);
    return 1;
}

// Ranks a path for IsLinetypeYielding: 0 along X, 1 along Y, 2 oblique, 3 for a bulge above the
// limit or ends at different heights. Paths without exactly two vertices give -1, the rank that
// prevails over the others. From (0,0) to (3000,0) the result is 0.
int CCalAlgMethodSporadicCom::GetSegmentKind(const AcDbPolyline* path)
{
    using sfsporadicends::kNear;
    if (!path || path->numVerts() != 2) return -1;
    AcGePoint3d a, b;
    path->getPointAt(0, a);
    path->getPointAt(1, b);
    double bulge = 0.0;
    path->getBulgeAt(0, bulge);
    if (bulge > kNear || std::fabs(a.z - b.z) > kNear) return 3;
    if (std::fabs(a.y - b.y) < kNear) return 0;
    if (std::fabs(a.x - b.x) < kNear) return 1;
    return 2;
}

// Returns 1 when a is to be cut by b and 0 when a keeps the overlap. The tests run from strongest
// to weakest and the first difference decides, so changing their order changes which component
// loses volume.
int CCalAlgMethodSporadicCom::IsLinetypeYielding(const std::vector<CCalEntity*>& neighbours, CCalEntity* a,
                                                 CCalEntity* b)
{
    using namespace sfsporadicends;
    const Facts fa = Read(a), fb = Read(b);
    if (fa.mode == 0 && fb.mode != 0) return 0;
    if (fa.mode != 0 && fb.mode == 0) return 1;
    // The wider component prevails: with widths of 200 and 100, a keeps the overlap.
    if (std::fabs(fa.w - fb.w) > kNear) return fa.w - fb.w > kNear ? 0 : 1;
    // Without bottom elevations on both sides the elevations rank nothing;
    // the later tests still decide, so that exactly one of the two yields.
    const bool levels = fa.hasLevels && fb.hasLevels;
    const double de = fa.e - fb.e;
    const double dbottom = (fa.e - fa.h) - (fb.e - fb.h);
    if (levels && (std::fabs(de) > kNear || std::fabs(fa.h - fb.h) > kNear)) {
        // With equal elevations, or equal values of e minus h, the greater height prevails.
        if (std::fabs(de) < kNear || std::fabs(dbottom) < kNear) {
            if (fa.h - fb.h > kNear) return 0;
            if (fa.h - fb.h < kNear) return 1;
        }
        if (std::fabs(de) > kNear) {
            // Here both e and e minus h differ, and the lower e minus h prevails. With e of 3000
            // and 2900 and h of 300 and 100, the values are 2700 and 2800, so a keeps the overlap.
            if (dbottom < kNear) return 0;
            if (dbottom > kNear) return 1;
        }
    }
    const int ka = GetSegmentKind(fa.path), kb = GetSegmentKind(fb.path);
    // The higher rank yields, so a component along Y gives way to one along X, and both give way
    // to a path of several segments.
    if (ka > kb) return 1;
    if (ka < kb) return 0;
    // One order of the pair that both sides see: the list's when it holds
    // both, else the drawing ids', so that of two equal components exactly
    // one yields (the one first in that order).
    const auto at = [&](CCalEntity* e) { return std::find(neighbours.begin(), neighbours.end(), e); };
    if (at(a) != neighbours.end() && at(b) != neighbours.end()) return at(a) < at(b) ? 1 : 0;
    return a->GetAcdbID() < b->GetAcdbID() ? 1 : 0;
}
