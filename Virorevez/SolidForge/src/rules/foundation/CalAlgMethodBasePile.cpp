// Piles (506): the body, with its extra length, which footings and piers
// measure their bodies by too, and the follower from the pile top up to the
// natural ground.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "PanelCore/UIFunction.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidMaker/EntityFactory.h"

#include "BoolFailure.h"
#include "EntityModeBag.h"
#include "FootingParts.h"
#include "FoundationResults.h"
#include "ViewBagValues.h"

namespace pilerules {

constexpr int kPile = 506;
constexpr int kPier = 512;
constexpr const char* kToGround = "桩顶至自然地坪";

std::string ItemText(CCalItem* item, const char* key)
{
    const CPropVariant* v = sfbag::ItemValue(item, key);
    return v ? v->GetAsString() : "";
}

}  // namespace pilerules

int CCalAlgMethodBase::DoCal_PileEntry(CCalEntity* entity, CCalItem* item, int ruleId)
{
    const int itemId = item->GetCalItemID();
    if (sfbag::IsOneOf(itemId, {50600, 50601, 50603})) return DoCal_PileBody(entity, item);
    if (itemId == 50602) return DoCal_Pile(entity, item, ruleId);
    // No quantity of its own: the item is not calculated and writes no row
    // rather than a zero.
    UIFunction::QNMessageBox("没有处理计算方法!", "", 0);
    MarkNoCalculation();
    return 0;
}

int CCalAlgMethodBase::DoCal_PileBody(CCalEntity* entity, CCalItem* item)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* bag = entity->GetPropW();
    const int type = entity->GetComType();
    const AcGePoint3d base(0, 0, type == pilerules::kPier ? 0.0 : sffooting::BaseElevation(bag, type));
    const CPropVariant* shapeValue = sfbag::Value(bag, CComParmsSet_ParmName::VectorID);
    const double shapeId = shapeValue ? viewbag::TextNumber(shapeValue->GetAsString()) : 0.0;
    AcGeMatrix3d place = AcGeMatrix3d::kIdentity;
    if (const CPropVariant* m = sfbag::Value(bag, "mat_trans")) place = m->GetAsMatrix3d();
    double extra = 0.0;
    AcDbEntity* body = nullptr;
    if (shapeId < 100000) {
        body = CCreate3DEntity::CreateEntity_Body(entity->GetComID(), base, 0.0);
        // An extra length that cannot be built fails the rule: the length
        // would count what the body lacks.
        if (body && !AddPileExtraLength(entity, body, item, base, extra)) {
            delete body;
            return 0;
        }
    } else {
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        if (!sffooting::FirstSection(entity->GetComID(), AcGePoint3d(0, 0, 0), points, bulges)) return 0;
        const double height = sfbag::Value(bag, "H") ? viewbag::TextNumber(sfbag::Value(bag, "H")->GetAsString()) : 0.0;
        std::unique_ptr<AcDbPolyline> path(CQn3DOpr::Instance()->CreatePolyline(
            {base, base + AcGeVector3d(0, 0, height)}, {0.0}, AcGeVector3d(1, 0, 0), 0));
        if (!path) return 0;
        CreateEntityPubFun::CEntityinfo info;
        body = CCreate3DEntity::CreateEntity_JM_Path(points, bulges, AcGeVector3d::kZAxis, path.get(), info);
    }
    if (!body) return 0;
    body->transformBy(place);
    sfresults::SetMeasured(*this, item, body);
    SetLength(viewbag::TextNumber(viewbag::ComAttribute(entity->GetComID(), CComParmsSet_ParmName::Height)) + extra);
    SetSpecResult(1.0);
    return 1;
}

int CCalAlgMethodBase::AddPileExtraLength(CCalEntity* entity, AcDbEntity*& body, CCalItem* item,
                                          const AcGePoint3d& base, double& extra)
{
    if (entity->GetComType() != pilerules::kPile) return 1;
    extra = sfbag::ItemNumber(item, "另加长度(mm)");
    if (std::fabs(extra) < 1e-4) return 1;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (!sffooting::FirstSection(entity->GetComID(), AcGePoint3d(0, 0, 0), points, bulges)) return 0;
    points = sffooting::AtElevation(points, base.z);
    AcDbEntity* piece = CEntityFactory::Instance()->extrude(points, bulges, points[0], AcGeVector3d::kZAxis,
                                                            AcGeVector3d(0, 0, extra), 0.0, 0.0);
    if (!piece) return 0;
    // The piece is consumed either way. A refused boolean leaves the body
    // without it, so the rule fails as for a piece that cannot be built: the
    // length would count what the body lacks. An emptied body throws.
    const int type = extra < 0 ? CEntityFactory::kSubtract : CEntityFactory::kUnion;
    if (!CEntityFactory::Instance()->booleanOper(type, body, piece, 0, 0.01)) return 0;
    if (!body) sfbool::ThrowBoolFailed();
    return 1;
}

int CCalAlgMethodBase::DoCal_Pile(CCalEntity* entity, CCalItem* item, int)
{
    const std::string& unit = item->GetUnit();
    if (unit == "m3") {
        auto* view = dynamic_cast<CModelViewBase*>(entity->GetModelView());
        if (!view) return 0;
        AcDbEntity* solid = view->CreatePileSolid(entity, GetPileFollowerLength(entity, item));
        if (!solid) return 0;
        solid->setVisibility(AcDb::kVisible, true);
        sfresults::SetMeasured(*this, item, solid);
        return 1;
    }
    if (unit != "m") return 1;
    SetLength(0.0);
    const double top = sfbag::Number(entity->GetPropW(), "d_dDingbg");
    double floor = 0.0;
    GetFloorElevation(entity, floor);
    if (sfbag::NaturalGround() - floor < top) return 1;
    SetLength(GetPileFollowerLength(entity, item));
    return 1;
}

double CCalAlgMethodBase::GetPileFollowerLength(CCalEntity* entity, CCalItem* item)
{
    const std::string text = pilerules::ItemText(item, "送桩长度(mm)");
    double length = 0.0;
    if (text == pilerules::kToGround) {
        const double top = sfbag::Number(entity->GetPropW(), "d_dDingbg");
        double floor = 0.0;
        if (!CProjectFloorOpr::GetFloorLDMBG(entity->GetFloorID(), floor)) floor = 0.0;
        length = sfbag::NaturalGround() - (top + floor);
    } else {
        length = viewbag::TextNumber(text);
    }
    return length + sfbag::ItemNumber(item, "另加长度(mm)");
}
