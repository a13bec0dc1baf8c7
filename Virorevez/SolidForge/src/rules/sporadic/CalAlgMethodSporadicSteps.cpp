// Steps and ramps: their quantities were worked out when the component was
// defined and stand in its parameter text; the item code picks one.
#include <map>
#include <memory>
#include <string>

#include "ProjectDb/ProjectTables.h"
#include "SolidForge/CalAlgMethodSporadicCom.h"
#include "SolidForge/CalAlg_Common.h"

#include "SporadicSteps.h"

namespace sfsporadicsteps {

using namespace sfsporadic;

constexpr double kM2 = 1.0e6;
constexpr double kM3 = 1.0e9;
constexpr double kM = 1.0e3;

// The values of the component's parameter text by code (a later row wins);
// false when no table could be made.
bool ReadCodes(int comId, std::map<std::string, double>& codes)
{
    std::unique_ptr<CProject_ParmValueTable> table(CCalAlg_Common::CreateParmValueTable(comId));
    if (!table) return false;
    using F = CProject_ParmValueTable::CFieldInfo;
    // Rows count from 1 up to and including the row count.
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        CPropVariant value(table->GetAsString(F::parmvalue, row));
        codes[table->GetAsString(F::parmname, row)] = value.GetAsDouble();
    }
    return true;
}

double Code(const std::map<std::string, double>& codes, const char* code)
{
    // A lookup with find leaves the const map unchanged; a code that has no row gives 0, so its
    // quantity comes out as 0 and the item does not fail.
    auto it = codes.find(code);
    return it == codes.end() ? 0.0 : it->second;
}

}  // namespace sfsporadicsteps

int CCalAlgMethodSporadicCom::DoCal_Step(CCalEntity* entity, CCalItem* item, int)
{
    // The copies, in colour 1, are handed over before the quantities are read, so the item has
    // them even when CalStepItems returns 0. The view's own solids are freed here and must not be
    // used afterwards.
    sfsporadic::HandViewClones(entity, item, 1, true);
    return CalStepItems(entity, item);
}

int CCalAlgMethodSporadicCom::DoCal_Ramp(CCalEntity* entity, CCalItem* item, int)
{
    sfsporadic::HandViewClones(entity, item, 1, true);
    return CalRampItems(entity, item);
}

int CCalAlgMethodSporadicCom::CalStepItems(CCalEntity* entity, CCalItem* item)
{
    using namespace sfsporadicsteps;
    std::map<std::string, double> c;
    if (!ReadCodes(entity->GetComID(), c)) return 0;
    switch (item->GetCalItemID()) {
    case 80600:
    case 80601:
        // Areas are set at twice the stored value: a TYM of 1.5 gives 2 * 1.5 * 1e6 = 3,000,000.
        SetArea(2 * Code(c, "TYM") * kM2);
        SetVolume(Code(c, "TJ") * kM3);
        return 1;
    case 80602: SetArea(2 * Code(c, "MB") * kM2); return 1;
    case 80603: {
        const int position = ItemInteger(item, "垫层相对位置");
        // Position 1 takes DC2 and 2 takes DC3; any other value, including the 0 of a missing
        // attribute, takes DC1.
        SetVolume(Code(c, position == 1 ? "DC2" : position == 2 ? "DC3" : "DC1") * kM3);
        return 1;
    }
    case 80604: SetVolume(Code(c, "DQ") * kM3); return 1;
    case 80605: SetArea(2 * Code(c, "MC") * kM2); return 1;
    case 80606: SetArea(2 * Code(c, "CMFS") * kM2); return 1;
    case 80607:
        // The item's unit decides which single quantity is set, a length or a doubled area.
        if (item->GetUnit() == "m")
            SetLength(Code(c, "LGFS") * kM);
        else
            SetArea(2 * Code(c, "LB") * kM2);
        return 1;
    // An FHT of 1.2 with 3 strips gives 3600; without the attribute the count is 0 and so is the
    // length.
    case 80608: SetLength(Code(c, "FHT") * ItemInteger(item, "防滑条设置道数") * kM); return 1;
    default: return 0;
    }
}

int CCalAlgMethodSporadicCom::CalRampItems(CCalEntity* entity, CCalItem* item)
{
    using namespace sfsporadicsteps;
    std::map<std::string, double> c;
    if (!ReadCodes(entity->GetComID(), c)) return 0;
    switch (item->GetCalItemID()) {
    case 80700:
    case 80701:
        SetArea(2 * Code(c, "TYM") * kM2);
        SetVolume(Code(c, "TJ") * kM3);
        break;
    case 80702: SetArea(2 * Code(c, "MB") * kM2); break;
    // Unlike the step items, this one reads a single code and no position.
    case 80703: SetVolume(Code(c, "DC") * kM3); break;
    case 80704: SetArea(2 * Code(c, "DCMB") * kM2); break;
    case 80705: SetVolume(Code(c, "DQ") * kM3); break;
    case 80706: SetArea(2 * Code(c, "MC") * kM2); break;
    case 80707: SetArea(2 * Code(c, "CMFS") * kM2); break;
    case 80708:
        if (item->GetUnit() == "m")
            SetLength(Code(c, "LGFS") * kM);
        else
            SetArea(2 * Code(c, "LB") * kM2);
        break;
    default: break;
    }
    // An id without a case also returns 1 with nothing set, whereas CalStepItems returns 0 for it.
    return 1;
}
