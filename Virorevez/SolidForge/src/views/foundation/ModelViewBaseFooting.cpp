// Section-defined foundations (isolated footings 503, 504, 509, piles 506
// and type 512): the displayed body, and a footing's cushion (by layer and
// without widening), brick mould and tamping slab; the pile's driving body.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/Qn3DOpr.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/MovePolyLineCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "BoolFailure.h"
#include "EarthworkParts.h"
#include "EntityModeBag.h"
#include "FootingParts.h"
#include "PolylineVertices.h"
#include "UnitedParts.h"
#include "ViewBagValues.h"

namespace footingview {

constexpr int kPierType = 512;
constexpr int kPileType = 506;
const std::initializer_list<int> kCushion{50303, 50403, 50903};
const std::initializer_list<int> kMould{50307, 50407, 50907};
const std::initializer_list<int> kTamping{50308, 50408, 50908};

// The placement of the body; the identity without one.
AcGeMatrix3d Placement(CComProp* bag)
{
    const CPropVariant* m = sfbag::Value(bag, "mat_trans");
    return m ? m->GetAsMatrix3d() : AcGeMatrix3d::kIdentity;
}

using sffooting::BaseElevation;
using sffooting::FirstSection;

}  // namespace footingview

int CModelViewBase::CreateSectionBodySolid(int comId, int comType)
{
    using namespace footingview;
    CComProp* bag = m_pCalEntity ? m_pCalEntity->GetPropW() : GetPropW();
    const double z = comType == kPierType ? 0.0 : BaseElevation(bag, comType);
    const double height = sfbag::Number(bag, "H");
    const CPropVariant* shape = sfbag::Value(bag, CComParmsSet_ParmName::VectorID);
    const double shapeId = shape ? viewbag::TextNumber(shape->GetAsString()) : 0.0;
    AcDbEntity* body = nullptr;
    if (shapeId < 100000) {
        body = CCreate3DEntity::CreateEntity_Body(comId, AcGePoint3d(0, 0, z), 0.0);
    } else {
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        if (!FirstSection(comId, AcGePoint3d(0, 0, 0), points, bulges)) return 0;
        std::vector<AcGePoint3d> placed(points.begin(), points.end());
        CCalAlg_Common::TransformPoints(placed, AcGePoint3d(0, 0, z), AcGeVector3d::kZAxis, 0.0);
        points.assign(placed.begin(), placed.end());
        body = CEntityFactory::Instance()->extrude(points, bulges, points[0], AcGeVector3d::kZAxis,
                                                   AcGeVector3d(0, 0, height), 1.0, 0.0);
    }
    if (!body) return 0;
    // A pile's elevation is its top: the body, built up from there, hangs
    // below it.
    AcDbExtents extents;
    if (comType == kPileType && CEntityFactory::Instance()->GetExtents(body, extents))
        body->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, z - extents.maxPoint().z)));
    body->transformBy(Placement(bag));
    AddSolid(sfearth::ByBlock(body));
    return 1;
}

AcDbEntity* CModelViewBase::CreateDLJ_DCSolid(CCalEntity*, CCalEntity* footing, int)
{
    using namespace footingview;
    if (!sffooting::FloorBag(footing)) return nullptr;
    CCalAlgMethodBase rules;
    sfparts::UnitedParts layers;
    for (CCalItem* item : sfearth::Items(footing, kCushion)) {
        const double t = sfbag::ItemNumber(item, "垫层厚度(mm)");
        // A layer without thickness is no layer; the others still make the
        // cushion.
        if (!(t >= 0.03)) continue;
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        if (!rules.GetDCOutline(footing, item, points, bulges) || points.empty()) return nullptr;
        AcDbEntity* layer = sffooting::Prism(points, bulges, t);
        if (!layer) return nullptr;  // the layers built so far go with `layers`
        layers.Add(sfearth::ByBlock(layer));
    }
    return sfearth::Hidden(layers.Unite());
}

AcDbEntity* CModelViewBase::CreateDLJ_DCNoKZSolid(CCalEntity*, CCalEntity* footing)
{
    using namespace footingview;
    CComProp* bag = sffooting::FloorBag(footing);
    if (!bag) return nullptr;
    CCalAlgMethodBase rules;
    AcGePoint3dArray section;
    AcGeDoubleArray bulges;
    if (!rules.GetSectionPolyline(footing, section, bulges) || section.empty()) return nullptr;
    const double bottom = sfbag::Number(bag, "d_jdbg");
    sfparts::UnitedParts layers;
    for (CCalItem* item : sfearth::Items(footing, kCushion)) {
        const double t = sfbag::ItemNumber(item, "垫层厚度(mm)");
        if (!(t >= 0.03)) continue;
        double offset = 0.0, width = 0.0, total = 0.0;
        CCalAlg_Common::GetCushionParams(footing, item, offset, width, total);
        AcGePoint3dArray points = sffooting::AtElevation(section, bottom - offset - t);
        layers.Add(sfearth::ByBlock(sffooting::Prism(points, bulges, t)));
    }
    return sfearth::Hidden(layers.Unite());
}

AcDbEntity* CModelViewBase::CreateDLJ_ZTMSolid(CCalEntity*, CCalEntity* footing, int)
{
    using namespace footingview;
    CCalItem* item = nullptr;
    for (CCalItem* candidate : sfearth::Items(footing, kMould))
        if (candidate->GetUnit() != "m2") {
            item = candidate;
            break;
        }
    if (!item) return nullptr;
    CComProp* bag = sffooting::FloorBag(footing);
    if (!bag) return nullptr;
    double h = sfearth::EitherNumber(item, "砖胎膜高度(mm)", "砖胎模高度(mm)");
    if (std::fabs(h + 1) < 0.0001) h = sfbag::Number(bag, "H");
    if (h < 0.0001) {
        SL_UIFunction::sendErrorMsg("转胎膜高度为0", 1000);
        return nullptr;
    }
    const double d = sfearth::EitherNumber(item, "砖胎膜厚度(mm)", "砖胎模厚度(mm)");
    std::unique_ptr<AcDbPolyline> inner(sffooting::SectionOutline(footing, sfbag::Number(bag, "d_jdbg")));
    if (!inner) return nullptr;
    AcDbEntity* ring = sffooting::Ring(inner.get(), d, h);
    if (!ring) return nullptr;
    return sfearth::ByBlock(ring);
}

AcDbEntity* CModelViewBase::CreateDLJ_YTDHSolid(CCalEntity*, CCalEntity* footing, int)
{
    using namespace footingview;
    CCalItem* item = sfearth::LastItem(footing, kTamping);
    if (!item) return nullptr;
    CComProp* bag = sffooting::FloorBag(footing);
    if (!bag) return nullptr;
    CCalAlgMethodBase rules;
    double face = 0.0, slope = 0.0;
    rules.GetWorkFaceAndSlope(footing, item, &face, &slope);
    const AcGePoint3d at = sfbag::Point(bag, "Pt_InsertPt");
    double width = 0.0, depth = 0.0;
    rules.GetDCWidthDepth(footing, width, depth);
    const double w = rules.AddWorkFaceByMethod(footing, item, face, width);
    const double b = sfbag::Number(bag, "d_jdbg") + depth;
    std::unique_ptr<AcDbPolyline> section(sffooting::SectionOutline(footing, b));
    if (!section) return nullptr;
    std::unique_ptr<AcDbPolyline> outline(sffooting::Widened(section.get(), w));
    if (!outline) return nullptr;
    std::unique_ptr<AcDbPolyline> path(CQn3DOpr::Instance()->CreatePolyline(
        {AcGePoint3d(at.x, at.y, b), AcGePoint3d(at.x, at.y, b + 0.03)}, {0.0}, AcGeVector3d(1, 0, 0), 0));
    if (!path) return nullptr;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(outline.get(), points, bulges);
    return sfearth::ByBlock(
        CEntityFactory::Instance()->extrudeAlongPath(points, bulges, AcGeVector3d::kZAxis, path.get()));
}

AcDbEntity* CModelViewBase::CreatePileSolid(CCalEntity* pile, double length)
{
    using namespace footingview;
    if (!pile) return nullptr;
    CComProp* bag = GetPropW() ? GetPropW() : pile->GetPropW();
    const AcGePoint3d at = sfbag::Point(bag, "Pt_InsertPt");
    const double top = BaseElevation(bag, pile->GetComType());
    // An unreadable floor elevation counts as 0.
    double floor = 0.0;
    CCalAlgMethodBase().GetFloorElevation(pile, floor);
    const double ground = sfbag::NaturalGround() - floor;
    // A length under the thinnest size built drives nothing: a negative one
    // would put the body above the ground.
    if (top > ground || !(length >= 0.03)) return nullptr;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (!FirstSection(pile->GetComID(), AcGePoint3d(at.x, at.y, top), points, bulges)) return nullptr;
    // Turned about the vertical through the insertion point by the drawn
    // rotation, as the pile's body and a footing's pit are placed.
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(sfbag::Number(bag, "d_RoteAngle"), AcGeVector3d::kZAxis,
                                                     AcGePoint3d(at.x, at.y, 0.0));
    for (AcGePoint3d& p : points) p = turn * p;
    points = sffooting::AtElevation(points, ground - length);
    return sfearth::ByBlock(sffooting::Prism(points, bulges, length));
}
