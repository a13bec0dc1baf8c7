// Parameter-given foundations (505, 508): the quantities typed into the
// component's parameter list, found by the item's parameter code, or worked
// out from them for the cushion and the excavation of 508.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/ParmNames.h"
#include "ProjectDb/ProjectTables.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/CalPubFun.h"
#include "TableCache/NDataModelDataSet.h"

#include "EntityModeBag.h"
#include "RuleErrorLine.h"
#include "ViewBagValues.h"

namespace parmrules {

// How an item's value is found.
enum class Path { NotHandled, Direct, Lookup };

// The value of the first row named `code` exactly; none without one.
std::optional<double> Find(const CProject_ParmValueTable& table, const std::string& code)
{
    for (int row = 1; row <= table.GetRowCount(); ++row)
        if (table.GetAsString(CProject_ParmValueTable::CFieldInfo::parmname, row) == code)
            return std::atof(table.GetAsString(CProject_ParmValueTable::CFieldInfo::parmvalue, row).c_str());
    return std::nullopt;
}

std::string Fixed(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

std::string Metres(double mm, const char* unit) { return CalPubFun::FormatDouble(CCalAlg_Common::ConvertUnit(mm, unit), 3); }

// Zeroes the four numbers (the special value too).
void Zero(CCalAlgRule& rule)
{
    rule.SetVolume(0.0);
    rule.SetArea(0.0);
    rule.SetLength(0.0);
    rule.SetSpecResult(0.0);
}

// The note of the error line of a component whose parameter list lacks the
// codes (comma-separated) that the item's value needs.
std::string MissingNote(const std::string& codes) { return "缺少参数:" + codes + "，未计算"; }

// The looked-up value P stored by unit; false, with nothing stored, when no
// row has the code (`say` sends the text of 508 first).
bool StoreLookup(CCalAlgRule& rule, const CProject_ParmValueTable& table, const std::string& code,
                 const std::string& unit, bool say)
{
    const std::optional<double> p = Find(table, code);
    if (!p) {
        if (say) SL_UIFunction::sendErrorMsg("参数" + code + "没有找到", 1000);
        return false;
    }
    if (unit == "m3")
        rule.SetVolume(*p * 1e9);
    else if (unit == "m2")
        rule.SetArea(*p * 2e6);
    else if (unit == "m")
        rule.SetLength(*p * 1000.0);
    else
        SL_UIFunction::sendErrorMsg("没有处理单位!", 1000);
    return true;
}

}  // namespace parmrules

int CCalAlgMethodBase::DoCal_Parm505(CCalEntity* entity, CCalItem* item, int ruleId)
{
    namespace pr = parmrules;
    std::unique_ptr<CProject_ParmValueTable> table(CCalAlg_Common::CreateParmValueTable(entity->GetComID()));
    if (!table) return 0;
    const std::string& unit = item->GetUnit();
    const int itemId = item->GetCalItemID();
    std::string code;
    pr::Path path = pr::Path::NotHandled;
    double direct = 0.0;
    const double height =
        viewbag::TextNumber(viewbag::ComAttribute(entity->GetComID(), CComParmsSet_ParmName::Height));
    struct Row {
        int item;
        const char* code;
        bool byHeight;  // "m" gives the height
    };
    static const Row rows[] = {{50500, "ZXT", true}, {50501, "ZXT", true}, {50502, "ZCK", true},
                               {50503, "HBT", true}, {50504, "ZFB", true}, {50505, "TF", false},
                               {50506, "RZF", false}, {50507, "RWF", false}, {50508, "YNF", false}};
    const Row* row = nullptr;
    for (const Row& r : rows)
        if (r.item == itemId) row = &r;
    if (!row) {
        path = pr::Path::Lookup;
    } else {
        code = row->code;
        if (unit == "m3") {
            path = pr::Path::Lookup;
        } else if (unit == "m" && row->byHeight) {
            path = pr::Path::Direct;
            direct = height;
        } else if (unit == "个" && itemId == 50502) {
            path = pr::Path::Direct;
            direct = 1.0;
        }
    }
    if (path == pr::Path::NotHandled) {
        pr::Zero(*this);
    } else if (path == pr::Path::Direct) {
        SetValue(unit, pr::Fixed(direct));
    } else if (!pr::StoreLookup(*this, *table, code, unit, false)) {
        // A quantity the list does not give is not known: a line, no row.
        sferrline::Report(entity, item, ruleId, pr::MissingNote(code));
        MarkNoCalculation();
        return 0;
    }
    return 1;
}

int CCalAlgMethodBase::DoCal_Parm508(CCalEntity* entity, CCalItem* item, int ruleId)
{
    namespace pr = parmrules;
    std::unique_ptr<CProject_ParmValueTable> table(CCalAlg_Common::CreateParmValueTable(entity->GetComID()));
    if (!table) return 0;
    const std::string& unit = item->GetUnit();
    const int itemId = item->GetCalItemID();
    SetCalFormula("");
    // A quantity the list does not give is not known: a line naming the
    // component and the codes, no row.
    const auto missing = [&](const std::string& codes) {
        sferrline::Report(entity, item, ruleId, pr::MissingNote(codes));
        MarkNoCalculation();
        return 0;
    };
    const auto lookup = [&](const char* code) {
        return pr::StoreLookup(*this, *table, code, unit, true) ? 1 : missing(code);
    };
    switch (itemId) {
    case 50800:
    case 50801:
        if (unit != "m3") {
            pr::Zero(*this);
            return 1;
        }
        return lookup("JTJ");
    case 50802:
        if (unit != "m2") {
            pr::Zero(*this);
            return 1;
        }
        return lookup("STMB");
    case 50803: {
        // The formula gives a volume: none for an item of another unit.
        if (unit != "m3") {
            pr::Zero(*this);
            return 1;
        }
        const std::optional<double> area = pr::Find(*table, "DCMJ");
        if (!area) return missing("DCMJ");
        const double thick = sfbag::ItemNumber(item, "垫层厚度(mm)");
        SetCalFormula(CalPubFun::FormatDouble(*area, 3) + "*" + pr::Metres(thick, "m"));
        SetValue(unit, pr::Fixed(*area * 1e6 * thick));
        return 1;
    }
    case 50804: {
        if (unit != "m3") {
            pr::Zero(*this);
            return 1;
        }
        double width = 0.0, depth = 0.0;
        GetDCWidthDepth(entity, width, depth);
        const std::optional<double> earth = pr::Find(*table, "TF");
        std::optional<double> area = pr::Find(*table, "DCMJ");
        // The cushion's area counts only under a cushion.
        std::string lacking = earth ? "" : "TF";
        if (!area && depth != 0.0) lacking += lacking.empty() ? "DCMJ" : ",DCMJ";
        if (!lacking.empty()) return missing(lacking);
        const double a = area.value_or(0.0);
        SetCalFormula(CalPubFun::FormatDouble(*earth, 3) + "+" + CalPubFun::FormatDouble(a, 3) + "*" +
                      pr::Metres(-depth, "m"));
        SetValue(unit, pr::Fixed(*earth * 1e9 + a * -depth * 1e6));
        return 1;
    }
    default:
        return lookup("");
    }
}
