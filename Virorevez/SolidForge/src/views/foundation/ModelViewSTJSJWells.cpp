// The companion solids of pits and sump wells: the pit's formwork, and the
// well's brick mould, cushions and excavation, kept in the view's maps.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AreaGeom/QNGeoOpr.h"
#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewSTJSJ.h"
#include "SolidForge/MovePolyLineCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "STJSJParts.h"
#include "ViewBagValues.h"

namespace modelviewstjsjwells {

using Records = std::vector<CComPropSTJSJ::CSTJSJInfo*>;

// The static empty list outlives the call, so a reference can be returned even without an entity
// or with another kind of property object, and callers can loop without a test.
const Records& WellRecords(CCalEntity* entity)
{
    static const Records none;
    auto* loader = entity ? dynamic_cast<CComPropSTJSJ*>(entity->GetPropW()) : nullptr;
    return loader ? loader->GetSTJSJInfos() : none;
}

// A missing item, attribute or value reads as an empty string, so a comparison with a code such as
// "2" simply fails.
std::string AttrText(CCalItem* item, const char* name)
{
    CPropVariant* value = nullptr;
    if (!item || !item->GetAccesProp()->GetValue(name, value) || !value) return std::string();
    return value->GetAsString();
}

// Keeps the order of the entity's item list, which matters to GetSideCushionSolid because it takes
// the last match.
std::vector<CCalItem*> Items(CCalEntity* entity, int id)
{
    std::vector<CCalItem*> out;
    if (!entity) return out;
    for (CCalItem* item : *entity->GetCalItems())
        if (item && item->GetCalItemID() == id) out.push_back(item);
    return out;
}

// Starts from 0, so the result is 0 without matching items and cannot be negative.
double Largest(CCalEntity* entity, int id, const char* name)
{
    double most = 0.0;
    for (CCalItem* item : Items(entity, id)) most = std::max(most, stjsjparts::Attr(item, name));
    return most;
}

// The collected solids united into one (pairwise); null when none. A failed
// union frees what is left of them before its exception passes on.
AcDbEntity* Unite(std::vector<AcDbEntity*>& solids)
{
    AcDbEntity* united = nullptr;
    try {
        CCalAlg_Common::UnitEntity(solids, united);
    } catch (...) {
        // Relies on the vector holding only solids that the union has not yet consumed; anything
        // else would be deleted twice. Clearing it leaves the caller no dangling pointers.
        for (AcDbEntity* solid : solids) delete solid;
        solids.clear();
        throw;
    }
    return united;
}

// The ring of one well: the outline moved out by t along its vertical edges
// (the others keep their place), less the outline itself, from the bottom
// up by h; null when the well has no vertical edge or a part fails.
AcDbEntity* Ring(const CComPropSTJSJ::CSTJSJInfo& record, double h, double t)
{
    std::vector<double> distances;
    bool anyVertical = false;
    for (double slope : record.m_arrPitches) {
        // Only a pitch within 0.0001 of pi/2 counts as vertical. A pitch of 0, which
        // CreateOffsetPitSolid builds upright, does not count here and its edge stays put.
        const bool vertical = std::fabs(slope - std::numbers::pi / 2) <= 0.0001;
        anyVertical = anyVertical || vertical;
        // Pitches of pi/2, pi/3, pi/2 and pi/2 with t 0.24 give distances 0.24, 0, 0.24 and 0.24.
        distances.push_back(vertical ? t : 0.0);
    }
    if (!anyVertical || !record.m_pPoly) return nullptr;
    AcDbPolyline* moved = nullptr;
    CMovePolyLineCtl::MoveEdges(record.m_pPoly, distances, &moved);
    if (!moved) return nullptr;
    std::unique_ptr<AcDbPolyline> outer(moved);
    AcGePoint3dArray outerPoints, innerPoints;
    AcGeDoubleArray bulges;
    stjsjparts::Profile(outer.get(), record.m_dDepth, outerPoints, bulges);
    // The inner profile pairs the outlines' vertices by index.
    for (unsigned i = 0; i < outerPoints.size(); ++i) {
        AcGePoint3d p;
        // If the original outline has no vertex for an index of the moved one, the pairing is lost
        // and the whole ring is given up.
        if (record.m_pPoly->getPointAt(i, p) != Acad::eOk) return nullptr;
        innerPoints.emplace_back(p.x, p.y, record.m_dDepth);
    }
    // Both extrusions below use outerPoints[0] as their reference point, so an empty profile has
    // to stop here.
    if (outerPoints.empty()) return nullptr;
    CEntityFactory* factory = CEntityFactory::Instance();
    const AcGeVector3d up(0, 0, 1), rise(0, 0, h);
    AcDbEntity* ring = factory->extrude(outerPoints, bulges, outerPoints[0], up, rise, 1.0, 0.0);
    if (!ring) return nullptr;
    // The inner prism reuses the outer outline's bulges, which fits only because vertices
    // correspond by index. It has the same bottom and rise as the outer one, so the subtraction
    // leaves a ring open at both ends.
    AcDbEntity* inner = factory->extrude(innerPoints, bulges, outerPoints[0], up, rise, 1.0, 0.0);
    // On failure both solids are still owned here and are freed; deleting a null inner does
    // nothing.
    if (!inner || !factory->booleanOper(CEntityFactory::kSubtract, ring, inner, 0, 0.01)) {
        delete inner;
        delete ring;
        return nullptr;
    }
    return ring;
}

}  // namespace modelviewstjsjwells

// The lookup key names the kind of solid, not the entity, so the entity matters only when the
// solid has to be built. The same holds for the other getters here.
AcDbEntity* CModelViewSTJSJ::GetSideMoBanSolid(CCalEntity* entity)
{
    return m_companions.GetOrBuild("KJ_CMoBan", [&] { return CreateSideMoBan(entity); });
}

AcDbEntity* CModelViewSTJSJ::GetBottomMoBanSolid(CCalEntity* entity)
{
    return m_companions.GetOrBuild("KJ_DBMoBan", [&] { return CreateBottomMoBan(entity); });
}

AcDbEntity* CModelViewSTJSJ::GetZTMSolid(CCalEntity* entity)
{
    return m_companions.GetOrBuildKeepNull("STJSJ_ZTM", [&] { return BuildZTM(entity); });
}

AcDbEntity* CModelViewSTJSJ::GetBottomCushionSolid(CCalEntity* entity)
{
    return m_companions.GetOrBuildKeepNull("STJSJ_DBDC", [&] { return BuildBottomCushion(entity); });
}

AcDbEntity* CModelViewSTJSJ::GetSideCushionSolid(CCalEntity* entity)
{
    namespace w = modelviewstjsjwells;
    // Looks for a stored entry before testing readiness, so a cushion already kept is returned
    // whatever state the well is in now. The entry itself may be null.
    if (m_companions.Has("STJSJ_CMDC")) return m_companions.Get("STJSJ_CMDC");
    // A well not yet set up stores nothing: the next request tries again.
    if (!stjsjparts::WellReady(entity)) return nullptr;
    return m_companions.GetOrBuildKeepNull("STJSJ_CMDC", [&] {
        std::vector<CCalItem*> items = w::Items(entity, 51106);
        // With several such items the last one sets the thickness. Without items it is 0 and the
        // outline is not widened.
        const double t = items.empty() ? 0.0 : stjsjparts::Attr(items.back(), "垫层厚度(mm)");
        return CreateSideCushionSolid(entity, t);
    });
}

AcDbEntity* CModelViewSTJSJ::GetWTFSolid(CCalEntity* entity)
{
    return m_companions.GetOrBuild("STJSJ_WTF", [&] { return BuildWTF(entity); });
}

AcDbEntity* CModelViewSTJSJ::CreateSideMoBan(CCalEntity* entity)
{
    namespace w = modelviewstjsjwells;
    stjsjparts::PitProfile pit;
    if (!stjsjparts::PitReady(entity) || !stjsjparts::ReadPit(entity, pit)) return nullptr;
    // Holds the upward direction until it is negated below; (0, 0, 1) is the starting value for
    // the property lookup.
    AcGeVector3d down(0, 0, 1);
    viewbag::Vector(entity->GetPropW(), "vt_MTJVer", down);
    down = -down;
    CCalAlgMethodBase rules;
    AcDbEntity* faces = nullptr;
    // A failed call may still have set faces, so it is deleted before giving up.
    if (!rules.CreateBottomFaceSolid(entity, nullptr, pit.points, pit.bulges, pit.depth, faces) || !faces) {
        delete faces;
        return nullptr;
    }
    // What lies below the raft's top face remains.
    viewbag::Slice(faces, pit.top, down);
    return faces;
}

AcDbEntity* CModelViewSTJSJ::CreateBottomMoBan(CCalEntity* entity)
{
    namespace w = modelviewstjsjwells;
    stjsjparts::PitProfile pit;
    if (!stjsjparts::PitReady(entity) || !stjsjparts::ReadPit(entity, pit)) return nullptr;
    // Uses the same profile as CreatePitBody but raises it by a fixed 0.03 instead of the pit's
    // depth, giving a thin plate.
    return stjsjparts::Extrude(pit.points, pit.bulges, AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, 0.03));
}

AcDbEntity* CModelViewSTJSJ::BuildZTM(CCalEntity* entity)
{
    namespace w = modelviewstjsjwells;
    if (!stjsjparts::WellReady(GetCalEntity())) return nullptr;
    // Height and thickness are maximised separately and may come from different items: 1.0 by 0.24
    // and 0.6 by 0.37 give a mould 1.0 high and 0.37 thick.
    const double h = w::Largest(entity, 51104, "砖胎膜高度(mm)");
    const double t = w::Largest(entity, 51104, "砖胎膜厚度(mm)");
    return CreateBrickMouldSolid(entity, h, t);
}

AcDbEntity* CModelViewSTJSJ::CreateBrickMouldSolid(CCalEntity*, double h, double t)
{
    namespace w = modelviewstjsjwells;
    std::vector<AcDbEntity*> rings;
    // Wells without a vertical edge yield no ring and are left out; if none remains, the result is
    // null.
    for (const CComPropSTJSJ::CSTJSJInfo* record : w::WellRecords(GetCalEntity()))
        if (AcDbEntity* ring = record ? w::Ring(*record, h, t) : nullptr) rings.push_back(ring);
    return w::Unite(rings);
}

AcDbEntity* CModelViewSTJSJ::BuildBottomCushion(CCalEntity* entity)
{
    namespace w = modelviewstjsjwells;
    if (!stjsjparts::WellReady(entity)) return nullptr;
    CCalEntity* own = GetCalEntity();
    std::vector<AcDbEntity*> layers;
    // Each item is one cushion layer with its own offset, extension and thickness; the layers are
    // united at the end.
    for (CCalItem* item : w::Items(own, 51105)) {
        const double t = stjsjparts::Attr(item, "垫层厚度(mm)");
        const double extend = stjsjparts::Attr(item, "垫层外伸宽度(mm)");
        double offset = 0, widest = 0, total = 0;
        CCalAlg_Common::GetCushionParams(own, item, offset, widest, total);
        // Position "2" takes the layer from a widened well body, so its edges follow the sloping
        // sides; any other value, or none, gives a flat slab with upright edges. Both fill the
        // same height range.
        AcDbEntity* layer = w::AttrText(item, "垫层相对位置") == "2"
                                ? CreateCushionSliceSolid(entity, offset, extend, t)
                                : CreateBottomCushionSolid(entity, offset, extend, t);
        if (layer) layers.push_back(layer);
    }
    return w::Unite(layers);
}

AcDbEntity* CModelViewSTJSJ::CreateBottomCushionSolid(CCalEntity* entity, double o, double w, double t)
{
    namespace wl = modelviewstjsjwells;
    std::vector<AcDbEntity*> slabs;
    for (const CComPropSTJSJ::CSTJSJInfo* record : wl::WellRecords(entity)) {
        if (!record || !record->m_pPoly) continue;
        AcDbPolyline widened;
        if (!CQNGeoOpr::Instance()->MoveSimplePoly_Spec(record->m_pPoly, w, &widened)) continue;
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        // The profile lies at the layer's top and is extruded downwards: with m_dDepth -7.1, o 0.1
        // and t 0.05 the slab runs from -7.2 to -7.25.
        stjsjparts::Profile(&widened, record->m_dDepth - o, points, bulges);
        if (AcDbEntity* slab = stjsjparts::Extrude(points, bulges, AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, -t)))
            slabs.push_back(slab);
    }
    return wl::Unite(slabs);
}

AcDbEntity* CModelViewSTJSJ::CreateCushionSliceSolid(CCalEntity* entity, double o, double w, double t)
{
    namespace wl = modelviewstjsjwells;
    std::vector<AcDbEntity*> pieces;
    for (CComPropSTJSJ::CSTJSJInfo* record : wl::WellRecords(entity)) {
        // Lowers the bottom by o + t to reach the layer's underside; the slice then takes away
        // everything above the layer's top. With the numbers used for the flat slab, the body
        // starts at -7.25 and is cut at -7.2.
        AcDbEntity* piece = CreateOffsetPitSolid(entity, w, o + t, record);
        if (!piece) continue;
        AcDbEntity* rest = nullptr;
        const int cut = CEntityFactory::Instance()->getSlice(AcGePoint3d(0, 0, record->m_dDepth - o),
                                                             AcGeVector3d(0, 0, -1), piece, 0, rest);
        // If the slice fails or leaves nothing, this well adds no piece, and whatever is left of
        // the body is freed.
        if (cut && piece)
            pieces.push_back(piece);
        else
            delete piece;
    }
    return wl::Unite(pieces);
}

// Builds each well again, widened by t, and subtracts the view's main bodies so that only the
// surround remains. Because e is 0, the shell ends level with the well's bottom and adds nothing
// beneath it. The main bodies must exist already: without them the widened wells come back uncut.
AcDbEntity* CModelViewSTJSJ::CreateSideCushionSolid(CCalEntity* entity, double t)
{
    namespace wl = modelviewstjsjwells;
    std::vector<AcDbEntity*> shells;
    for (CComPropSTJSJ::CSTJSJInfo* record : wl::WellRecords(entity))
        if (AcDbEntity* shell = CreateOffsetPitSolid(entity, t, 0.0, record)) shells.push_back(shell);
    AcDbEntity* united = wl::Unite(shells);
    if (!united) return nullptr;
    CEntityFactory* factory = CEntityFactory::Instance();
    for (AcDbEntity* body : GetSolidEntity()) {
        // A cut can consume the solid entirely, so it is tested again before each body.
        if (!united) break;
        factory->checkInterference_booleanOper(CEntityFactory::kSubtract, united, body, 1, 0.01);
    }
    return united;
}

AcDbEntity* CModelViewSTJSJ::BuildWTF(CCalEntity* entity)
{
    namespace wl = modelviewstjsjwells;
    if (!stjsjparts::WellReady(entity)) return nullptr;
    // The widest working face among the items applies to every well. If it is 0, the outlines keep
    // their size, because CreateOffsetPitSolid moves edges only for a positive a.
    const double face = wl::Largest(entity, 51103, "土方工作面宽度(mm)");
    double width = 0, depth = 0;
    CCalAlgMethodBase rules;
    rules.GetDCWidthDepth(entity, width, depth);
    std::vector<AcDbEntity*> parts;
    for (CComPropSTJSJ::CSTJSJInfo* record : wl::WellRecords(entity))
        if (AcDbEntity* part = CreateOffsetPitSolid(entity, face, -depth, record)) parts.push_back(part);
    // Uniting the parts makes ground shared by neighbouring wells count once.
    return wl::Unite(parts);
}
