// The openings of a slab: the pieces of the slab at its openings (additions)
// and the openings cut out of the item's solids (deductions).
#include <cmath>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodBoard.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"

#include "BoardRuleSteps.h"
#include "EntityModeBag.h"
#include "ViewBagValues.h"

namespace sfboardopenings {

// How far an opening's outline is swept up from its own plane: to the
// slab's top, or, for a top at or below 0, down by the top less twice the
// thickness.
double OpeningHeight(CComProp* prop)
{
    const double t = CCalAlgMethodBoard::TopElevation(prop);
    const double w = sfbag::Number(prop, "Width");
    return CCalAlg_Common::CompareWithPrecision(t, 0.0, 6) == 1 ? t : t - 2.0 * w;
}

// The area an opening must exceed under the rule: 3036 300,000 mm², 3083
// and 2025 1,000,000 mm², 2005 none (every opening).
bool Qualifies(int rule, const AcDbPolyline* opening)
{
    const double area = sfboardsteps::OutlineArea(opening);
    switch (rule) {
    case 2005:
        return true;
    case 3036:
        return sfboardsteps::Exceeds(area, 300000.0);
    case 2025:
    case 3083:
        return sfboardsteps::Exceeds(area, 1000000.0);
    default:
        return false;
    }
}

// The present opening outlines i < "BDNUM" that qualify under the rule.
std::vector<AcDbPolyline*> Openings(CComProp* prop, int rule)
{
    std::vector<AcDbPolyline*> out;
    const int count = sfbag::Integer(prop, "BDNUM");
    for (int i = 0; i < count; ++i) {
        AcDbPolyline* opening = viewbag::Polyline(prop, "BDPOLY" + std::to_string(i));
        if (opening && Qualifies(rule, opening)) out.push_back(opening);
    }
    return out;
}

}  // namespace sfboardopenings

int CCalAlgMethodBoard::CalOpeningAddition(CCalEntity* entity, CCalItem* item, int ruleId, CComProp* prop)
{
    CModelView* view = entity->GetModelView();
    CEntityFactory* factory = CEntityFactory::Instance();
    double area = 0.0;
    if (view) {
        for (AcDbEntity* solid : view->GetSolidEntity()) {
            AcDbEntity* piece = solid ? factory->clone(solid) : nullptr;
            if (!piece) continue;
            if (!IntersectOpenings(item, prop, ruleId, piece, area)) return 0;
        }
    }
    SetVolume(0.0);
    SetArea(area);
    return 1;
}

int CCalAlgMethodBoard::IntersectOpenings(CCalItem* item, CComProp* prop, int ruleId, AcDbEntity*& piece,
                                          double& area)
{
    using namespace sfboardopenings;
    CEntityFactory* factory = CEntityFactory::Instance();
    if (sfbag::Integer(prop, "BDNUM") <= 0) {
        delete piece;
        piece = nullptr;
        return 1;
    }
    const double h = OpeningHeight(prop);
    AcDbEntity* sides = nullptr;
    for (AcDbPolyline* opening : Openings(prop, ruleId)) {
        AcDbEntity* face = CCreate3DEntity::CreateFaceBody_By_Section(opening, AcGeVector3d(0, 0, h), std::fabs(h));
        if (!face) continue;
        // The union's result is not looked at: the sides go on as left.
        factory->booleanOper(CEntityFactory::kUnion, sides, face, 0, sfboardsteps::kTol);
    }
    if (!sides) {
        // No opening qualifies: nothing of the slab lies at one.
        delete piece;
        piece = nullptr;
        return 1;
    }
    if (!factory->booleanOper(CEntityFactory::kIntersect, piece, sides, 0, sfboardsteps::kTol)) {
        delete piece;
        piece = nullptr;
        throw CPropException(sfboardsteps::BoolFailed(), 0);
    }
    if (!piece) return 1;
    area += sfboardsteps::Measure(piece).area;
    piece->setVisibility(AcDb::kVisible);
    piece->setLineWeight(sfboardsteps::kPieceWeight);
    sfboardsteps::MarkForItem(piece);
    item->AddCalSolid(piece);
    piece = nullptr;
    return 1;
}

int CCalAlgMethodBoard::SubtractOpenings(CComProp* prop, int ruleId, AcDbEntity*& solid, double& volume,
                                         double& area)
{
    using namespace sfboardopenings;
    // Opening pieces of the additions are no slab to cut.
    if (!solid || solid->lineWeight() == sfboardsteps::kPieceWeight) return 1;
    if (sfbag::Integer(prop, "BDNUM") <= 0) return 1;
    const sfboardsteps::Mass before = sfboardsteps::Measure(solid);
    const double h = OpeningHeight(prop);
    for (AcDbPolyline* opening : Openings(prop, ruleId)) {
        if (!solid) break;
        AcDbEntity* prism = CCreate3DEntity::EntityCreate(opening, AcGeVector3d(0, 0, h));
        if (!prism) continue;
        sfboardsteps::Subtract(solid, prism, 0);
    }
    const sfboardsteps::Mass after = sfboardsteps::Measure(solid);
    volume += before.volume - after.volume;
    area += before.area - after.area;
    return 1;
}
