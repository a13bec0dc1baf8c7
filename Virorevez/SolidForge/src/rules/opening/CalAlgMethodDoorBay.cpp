// Bay and corner windows (604, 605): the curtain box and lining formulas, and
// the item dispatcher that builds the part an item measures.
#include <string>

#include "ConvKit/Timing.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodDoor.h"

#include "BaySteps.h"

// Sorts a bay or corner window rule by its number and either writes the result directly or has a
// part built. Rules 1071 and 1083 set their numbers and formula here and add no solid. Rules 1029
// and 1072-1082 go on to CreateOutWinCalSolid, where the item id picks the builder and the
// finished part is raised and added to the item. A return of 0 marks a window record or value that
// could not be used, while rules with no branch here return 1 and change nothing.
int CCalAlgMethodDoor::DoCal_OutWin(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace sfbaysteps;
    CTiming timing("CCalAlgMethodDoor::DoCal_OutWin", "CreateEntity");
    const int comId = entity->GetComID();
    CComProp* props = entity->GetPropW();
    // Only the last four digits choose the branch, so 6041073 runs as 1073.
    const int rule = ruleId % 10000;
    if (rule == 1029 || (rule >= 1072 && rule <= 1082)) return CreateOutWinCalSolid(props, rule, item, comId);
    CPropVariants* attrs = item->GetAccesProp();
    if (rule == 1071) {
        const double length = AttrNumber(attrs, "窗帘盒长度(mm)");
        SetLength(length);
        SetCalFormula(Num(length));
        return 1;
    }
    if (rule == 1083) {
        const double width = AttrNumber(attrs, "筒子板计算宽度(mm)");
        CWindowData w;
        if (!w.GetWindowData(comId)) return 0;
        // Two heights and one width, with no run along the bottom. With H1 1500, W 1800 and width
        // 200 the run is 4800 and the formula's product 960000. The area is stored as 1920000, the
        // same doubling that the glass and edge face builders divide out of their measured areas.
        double run = w.H1 * 2 + w.W;
        std::string formula = "(" + Num(w.H1) + "*2+" + Num(w.W) + ")*" + Num(width);
        if (entity->GetComType() == 605) {
            const double dk1 = sfbag::Number(props, "DK1"), dk2 = sfbag::Number(props, "DK2");
            run = w.H1 * 2 + dk1 + dk2;
            formula = "(" + Num(w.H1) + "*2+" + Num(dk1) + "+" + Num(dk2) + ")*" + Num(width);
        }
        // Checked ahead of the setters, so a rejected product leaves the rule's volume, area and
        // formula as they were.
        if (!AllFinite({run * width})) return 0;
        SetVolume(0.0);
        SetArea(run * width * 2);
        SetCalFormula(formula);
        return 1;
    }
    return 1;
}

int CCalAlgMethodDoor::CreateOutWinCalSolid(CComProp* props, int rule, CCalItem* item, int comId)
{
    using namespace sfbaysteps;
    const int itemId = item->GetCalItemID();
    const std::string unit = item->GetUnit();
    const AcGePoint3d base = sfbag::Point(props, "PTBASE");
    const CPropVariant* dirValue = sfbag::Value(props, "DIRECTION");
    const AcGeVector3d direction = dirValue ? dirValue->GetAsVector3d() : AcGeVector3d(0, 0, 0);
    const double lift = sfbag::Number(props, "BOTTOMBG");
    // The last two digits number the part, so 60413 gives 13. A negative id leaves a negative
    // remainder, which the range check also turns away.
    const int n = itemId % 100;
    if (n < 0 || n > 13) return 0;
    // Glazing is measured as an area only; another unit keeps the item's
    // special value.
    if ((n == 0 || n == 1) && unit != "m2") return 1;
    // A window record that cannot be read, or a shape outside the bay
    // families, gives no part: the item is not measured.
    Bay bay;
    // This load serves only as a gate, since each builder loads its own Bay from the same
    // arguments.
    if (!Load(bay, base, direction, comId, props) || bay.family == BayFamily::kNone) return 0;

    AcDbEntity* part = nullptr;
    switch (n) {
    case 0:
    case 1:
        part = CreateOutWinGlassFace(base, direction, comId, props);
        break;
    case 4: part = CreateOutWinSideWall(base, direction, comId, props, unit); break;
    case 9: part = CreateOutWinBoardEdgeFace(base, direction, comId, props); break;
    case 10: part = CreateOutWinSideOuterFace(base, direction, comId, props); break;
    case 11: part = CreateOutWinSideInnerFace(base, direction, comId, props); break;
    case 12: part = CreateOutWinWallFace(base, direction, comId, props); break;
    case 13: part = CreateOutWinOpeningFace(base, direction, comId, rule, props); break;
    default: part = CreateOutWinBoard(rule, base, direction, comId, props, n, unit); break;
    }
    // A builder that returns null adds nothing, yet the result is still 1. The lift is skipped
    // when it is not finite.
    if (part) {
        if (std::isfinite(lift)) Lift(part, lift);
        item->AddCalSolid(part);
    }
    return 1;
}
