// Column piers (512): the entry, the brick mould, excavation and cushion of
// the sub-kind "51202", and the faces of the pier's drawing elements.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "BoolFailure.h"
#include "EntityModeBag.h"
#include "FoundationResults.h"

namespace pierrules {

CModelViewBase* View(CCalEntity* entity) { return dynamic_cast<CModelViewBase*>(entity->GetModelView()); }

// 1 when the item's method attribute reads exactly "1".
int Flag(CCalItem* item, const char* key)
{
    const CPropVariant* v = sfbag::ItemValue(item, key);
    return v && v->GetAsString() == "1" ? 1 : 0;
}

// For a sub-kind other than "51202": volume and area 0, true.
bool ZeroForOtherKinds(CCalAlgMethodBase& rule, CCalEntity* entity)
{
    if (!rule.IsNotComponentType51202(entity)) return false;
    rule.SetVolume(0.0);
    rule.SetArea(0.0);
    return true;
}

// Measures a builder's solid into the rule and hands it over; 0 for none.
int Take(CCalAlgRule& rule, CCalItem* item, AcDbEntity* solid)
{
    if (!solid) return 0;
    sfresults::SetMeasured(rule, item, solid);
    return 1;
}

// The faces between the parallel edges of the element's two outlines,
// united into the running body. A union the solid service refuses throws:
// the face it would lose is part of the quantity.
void UniteSideFaces(const AcDbPolyline* upper, const AcDbPolyline* lower, AcDbEntity*& body)
{
    std::vector<CGeBorder*> ups, lows;
    CCalAlg_Common::MatchParallelBorders(upper, lower, ups, lows);
    const auto freeBorders = [&] {
        for (CGeBorder* b : ups) delete b;
        for (CGeBorder* b : lows) delete b;
    };
    CEntityFactory* factory = CEntityFactory::Instance();
    try {
        for (std::size_t i = 0; i < ups.size() && i < lows.size(); ++i) {
            std::vector<AcGePoint3d> corners;
            CCalAlg_Common::GetBorderEndPoints(*ups[i], *lows[i], corners);
            if (corners.size() != 4) continue;
            const AcGeVector3d normal = (corners[0] - corners[1]).crossProduct(corners[2] - corners[1]);
            if (normal.length() < 1e-9) continue;
            AcDbEntity* face = factory->CreateFaceBody(AcGePoint3dArray(corners.begin(), corners.end()),
                                                       AcGeDoubleArray{0.0, 0.0, 0.0, 0.0}, normal.normal());
            sfbool::OperOrThrow(CEntityFactory::kUnion, body, face);
        }
    } catch (...) {
        freeBorders();
        throw;
    }
    freeBorders();
}

// The faces of the pier's drawing elements: the side faces of each element
// (the flat ones too with `flatToo`) and, with `topFace`, the face of
// element 0's upper outline; placed by "mat_trans", measured into the rule
// (added) and handed to the item. 0 without a drawing or a face.
int PierFaces(CCalAlgRule& rule, CCalEntity* entity, CCalItem* item, bool flatToo, bool topFace)
{
    const CQNVectorEntityInfo* shape = CSLComponentManager::Instance()->GetVectorEntityInfo(entity->GetComID());
    if (!shape) return 0;
    AcDbEntity* body = nullptr;
    const auto& elements = shape->GetVectorDrawInfo();
    try {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const double height = qncommon::Calc(elements[i]->GetGD());
            const bool flat = !(std::fabs(height) >= 1e-4);
            if (flat && !flatToo) continue;
            AcDbPolyline* upper = nullptr;
            AcDbPolyline* lower = nullptr;
            CCalAlg_Common::GetSimEntityInfo_TopBottomPolyline(shape, static_cast<int>(i), upper, lower);
            std::unique_ptr<AcDbPolyline> up(upper), low(lower);
            if (up && low) UniteSideFaces(up.get(), low.get(), body);
            const AcDbPolyline* top = up ? up.get() : low.get();
            if (topFace && i == 0 && top)
                sfbool::OperOrThrow(CEntityFactory::kUnion, body, CEntityFactory::Instance()->CreateFaceBody(top));
        }
    } catch (...) {
        delete body;
        throw;
    }
    if (!body) return 0;
    AcGeMatrix3d place = AcGeMatrix3d::kIdentity;
    if (const CPropVariant* m = sfbag::Value(entity->GetPropW(), "mat_trans")) place = m->GetAsMatrix3d();
    body->transformBy(place);
    sfresults::AddMeasured(rule, item, body);
    return 1;
}

}  // namespace pierrules

int CCalAlgMethodBase::DoCal_ZD(CCalEntity* entity, CCalItem* item, int ruleId)
{
    InitProp_Placement(entity);
    switch (ruleId / 1000) {
    case 1:
        switch (ruleId) {
        case 1017:
            return CalZD_SideFaces(entity, item, ruleId);
        case 1029:
            return CalZD_ZTM(entity, item, ruleId);
        case 1030:
            return CalZD_DC(entity, item, ruleId);
        case 1044:
            return CalZD_WTF(entity, item, ruleId);
        case 1051:
            return DoCal_PileBody(entity, item);
        case 1105:
            return CalZD_DC2(entity, item, ruleId);
        case 1114:
            return CalZD_AllFaces(entity, item, ruleId);
        default:
            return 1;
        }
    case 3:
        return DoCal_Deductions(entity, item, ruleId);
    default:
        return 1;
    }
}

int CCalAlgMethodBase::CalZD_ZTM(CCalEntity* entity, CCalItem* item, int)
{
    if (pierrules::ZeroForOtherKinds(*this, entity)) return 1;
    CModelViewBase* view = pierrules::View(entity);
    if (!view) return 0;
    return pierrules::Take(*this, item,
                           view->CreateZD_ZTMSolid(entity, sfbag::ItemNumber(item, "砖胎膜高度(mm)"),
                                                   sfbag::ItemNumber(item, "砖胎膜厚度(mm)")));
}

int CCalAlgMethodBase::CalZD_WTF(CCalEntity* entity, CCalItem* item, int)
{
    if (pierrules::ZeroForOtherKinds(*this, entity)) return 1;
    CModelViewBase* view = pierrules::View(entity);
    if (!view) return 0;
    double width = 0.0, depth = 0.0;
    GetDCWidthDepth(entity, width, depth);
    return pierrules::Take(*this, item,
                           view->CreateZD_WTFSolid(entity, pierrules::Flag(item, "挖土方计算方式"),
                                                   pierrules::Flag(item, "工作面计算方法"),
                                                   sfbag::ItemNumber(item, "土方工作面宽度(mm)"), width, -depth));
}

int CCalAlgMethodBase::CalZD_DC(CCalEntity* entity, CCalItem* item, int)
{
    if (pierrules::ZeroForOtherKinds(*this, entity)) return 1;
    CModelViewBase* view = pierrules::View(entity);
    if (!view) return 0;
    double offset = 0.0, width = 0.0, total = 0.0;
    CCalAlg_Common::GetCushionParams(entity, item, offset, width, total);
    return pierrules::Take(*this, item, view->CreateZD_DCSolid(entity, offset, width, total));
}

int CCalAlgMethodBase::CalZD_DC2(CCalEntity* entity, CCalItem* item, int)
{
    CModelViewBase* view = pierrules::View(entity);
    if (!view) return 0;
    return pierrules::Take(*this, item, view->CreateZD_DCSolid2(entity, sfbag::ItemNumber(item, "垫层厚度(mm)")));
}

int CCalAlgMethodBase::CalZD_SideFaces(CCalEntity* entity, CCalItem* item, int)
{
    return pierrules::PierFaces(*this, entity, item, false, false);
}

int CCalAlgMethodBase::CalZD_AllFaces(CCalEntity* entity, CCalItem* item, int)
{
    if (!CSLComponentManager::Instance()->GetVectorEntityInfo(entity->GetComID())) return 0;
    if (IsNotComponentType51202(entity) == 0) {
        SetVolume(0.0);
        SetArea(0.0);
        return 1;
    }
    const int vectorId = CComponentsContainer::GetComParms_VectorID(entity->GetComID());
    if (!sfbag::IsOneOf(vectorId, {51201, 51202, 51203, 51204, 51209, 51210})) return 0;
    return pierrules::PierFaces(*this, entity, item, true, true);
}
