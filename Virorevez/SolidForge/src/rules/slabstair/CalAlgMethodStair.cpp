/*
 * Fills an item for a stair in one of two ways, chosen by the component type. For type 403 the
 * figures come from the project's parameter table and the view's solids are only copied to the
 * item, not measured. For type 408 the rule number picks the run's own calculation or the formwork
 * of its beams. Results are left in the area, volume and length setters, while the return value
 * tells only whether the calculation went through.
 */
#include "SolidForge/CalAlgMethodStair.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ConvKit/Timing.h"
#include "Host/AcDbEntity.h"
#include "ProjectDb/ProjectTables.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"

namespace sfstairdispatch {

// The item codes of a stair's parameter description that carry quantities.
constexpr const char* kCodes[] = {"TYM", "TJ", "MB", "MC", "TJX", "TJM", "DMMJ", "CMFS", "LGFS", "LB", "KQFS", "FHT"};

bool IsCode(const std::string& code)
{
    for (const char* known : kCodes)
        if (code == known) return true;
    return false;
}

}  // namespace sfstairdispatch

CCalAlgMethodStair::CCalAlgMethodStair() = default;

void CCalAlgMethodStair::CopyViewSolids(CCalEntity* entity, CCalItem* item, bool colour)
{
    CModelView* view = entity->GetModelView();
    if (!view) return;
    for (AcDbEntity* solid : view->GetSolidEntity()) {
        AcDbEntity* copy = solid ? CEntityFactory::Instance()->clone(solid) : nullptr;
        if (!copy) continue;
        if (colour) copy->setColorIndex(1, true);
        item->AddCalSolid(copy);
    }
    // Has to follow the loop, which still reads the view's solids.
    view->ReleaseSolids();
}

int CCalAlgMethodStair::DoCal(CCalEntity* entity, CCalItem* item, int ruleId)
{
    CTiming timing("CCalAlgMethodStair::DoCal", "CreateEntity");
    if (!entity || !item) return 0;
    switch (entity->GetComType()) {
    case 403:
        // Without a parameter table this sets no value, but the solids are handed over all the
        // same.
        DoCal_ItemCode(entity, item);
        CopyViewSolids(entity, item, true);
        return 1;
    case 408:
        return DoCal_TB(entity, item, ruleId);
    default:
        return 0;
    }
}

int CCalAlgMethodStair::DoCal_ItemCode(CCalEntity* entity, CCalItem* item)
{
    using Field = CSysComParamsSetTable::CFieldInfo;
    std::unordered_map<std::string, double> values;
    {
        std::unique_ptr<CProject_ParmValueTable> table(CCalAlg_Common::CreateParmValueTable(entity->GetComID()));
        if (!table) return 0;
        // Table rows count from 1, so the last row is GetRowCount() itself.
        for (int row = 1; row <= table->GetRowCount(); ++row) {
            const std::string code = table->GetAsString(Field::parmname, row);
            if (!sfstairdispatch::IsCode(code)) continue;
            // A later row of the same code overrides an earlier one.
            values[code] = CPropVariant(table->GetAsString(Field::parmvalue, row)).GetAsDouble();
        }
    }
    // A code without a row counts as 0, so the item's value is set to 0 and not left as it was.
    auto value = [&](const char* code) {
        auto it = values.find(code);
        return it == values.end() ? 0.0 : it->second;
    };
    const bool metres = item->GetUnit() == "m";
    // The last digit of the item number picks the quantity: 20 and 21 both take "TYM" and "TJ".
    switch (item->GetCalItemID() % 10) {
    case 0:
    case 1:
        // Areas are kept doubled in mm², as in AddNoBeamFinishWidth: 12.5 becomes 25000000.
        // Volumes and lengths are scaled without doubling.
        SetArea(value("TYM") * 2e6);
        SetVolume(value("TJ") * 1e9);
        break;
    case 2: SetArea(value("MB") * 2e6); break;
    case 3: SetArea(value("MC") * 2e6); break;
    case 4:
        if (metres)
            SetLength(value("TJX") * 1000.0);
        else
            SetArea(value("TJM") * 2e6);
        break;
    case 5: SetArea(value("DMMJ") * 2e6); break;
    case 6: SetArea(value("CMFS") * 2e6); break;
    case 7:
        if (metres)
            SetLength(value("LGFS") * 1000.0);
        else
            SetArea(value("LB") * 2e6);
        break;
    case 8: SetLength(value("KQFS") * 1000.0); break;
    case 9: {
        const CPropVariant* strips = sfbag::ItemValue(item, "防滑条设置道数");
        // A length of 1.2 with 3 strips gives 3600; an item without the strip count gives 0.
        SetLength(value("FHT") * (strips ? strips->GetAsInteger() : 0) * 1000.0);
        break;
    }
    default: break;
    }
    return 1;
}

int CCalAlgMethodStair::DoCal_TB(CCalEntity* entity, CCalItem* item, int ruleId)
{
    // The short number is also what GetCandidates looks up in the rule book for the beam rules.
    const int rule = ruleId % 10000;
    switch (rule) {
    case 1037:
    case 1113: return DoCal_TBItem(entity, item);
    case 2059: return DoCal_TopBeamMoBan(entity, item, rule);
    case 2060: return DoCal_EndBeamMoBan(entity, item, rule);
    // Other rules set nothing and still succeed, unlike in the slab's DoCal, which returns 0 for
    // them.
    default: return 1;
    }
}
