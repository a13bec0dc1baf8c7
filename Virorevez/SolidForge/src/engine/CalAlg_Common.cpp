/*
 * Compares numbers within a decimal tolerance, works out the offset, extension and total thickness
 * of stacked cushion layers, and turns a component's parameter text into a table of values. The
 * cushion figures come from one scan over the entity's items that share an item id, with the same
 * position helper reading the given item and the scanned ones. The table is made in two stages,
 * finding the text and then parsing it, and a malformed text ends the parse with a message and an
 * exception.
 */
#include "SolidForge/CalAlg_Common.h"

#include <cmath>
#include <memory>
#include <string>

#include "CadGlue/PropVariant.h"
#include "FloorPanel/SL_UIFunction.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "ProjectDb/ProjectTables.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalPubFun.h"

#include "EntityModeBag.h"

namespace sfcalalg {

// Splits at `sep`, keeping every piece, a last empty one included, so that
// an entry whose choice list is empty still has its four parts.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char sep)
{
    std::vector<std::string> out;
    std::string::size_type start = 0;
    for (;;) {
        const auto pos = text.find(sep, start);
        if (pos == std::string::npos) break;
        out.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

// The layer position an item gives, 0, 1 or 2 (a fraction dropped); -1,
// which counts for no position, for anything else, a value beyond the int
// range included.
int CushionPosition(CCalItem* item)
{
    // The range test comes before the cast because casting a double beyond the int range is
    // undefined. 2.9 gives 2, and -0.5 gives 0.
    const double p = sfbag::ItemNumber(item, "垫层相对位置");
    return p > -1.0 && p < 3.0 ? static_cast<int>(p) : -1;
}

// Does not return, so callers can index the split pieces right after checking their count.
[[noreturn]] void FormatError(const std::string& message)
{
    SL_UIFunction::sendErrorMsg(message, 1000);
    throw CPropException(message, 0);
}

}  // namespace sfcalalg

// Values count as equal when they differ by at most 0.1 to the power of `digits`: with 6 digits,
// 1.0000005 against 1.0 gives 0 and 1.00001 against 1.0 gives 1.
int CCalAlg_Common::CompareWithPrecision(double a, double b, int digits)
{
    const double d = a - b;
    const double eps = std::pow(0.1, digits);
    if (eps >= std::fabs(d)) return 0;
    return d > 0 ? 1 : -1;
}

int CCalAlg_Common::GetCushionParams(CCalEntity* entity, CCalItem* item, double& offset, double& maxExtend,
                                     double& totalThick)
{
    // Null input leaves all three outputs untouched, yet the result is still 1.
    if (!entity || !item) return 1;
    static const char* const kExtend = "垫层外伸宽度(mm)";
    static const char* const kThick = "垫层厚度(mm)";

    maxExtend = 0.0;
    double thick[3] = {0.0, 0.0, 0.0};
    const int position = sfcalalg::CushionPosition(item);
    const int itemId = item->GetCalItemID();
    for (CCalItem* other : *entity->GetCalItems()) {
        if (!other || other->GetCalItemID() != itemId) continue;
        const int pos = sfcalalg::CushionPosition(other);
        const double extend = sfbag::ItemNumber(other, kExtend);
        const double t = sfbag::ItemNumber(other, kThick);
        if (extend > maxExtend) maxExtend = extend;
        // The thickest item at a position stands for its layer; items sharing a position do not
        // add up.
        if (pos >= 0 && pos <= 2 && t > thick[pos]) thick[pos] = t;
    }
    totalThick = thick[0] + thick[1] + thick[2];
    // The offset is the thickness of the layers at lower positions. With layers of 100, 50 and 20,
    // position 2 gets 150 out of a total of 170.
    switch (position) {
    case 1: offset = thick[0]; break;
    case 2: offset = thick[0] + thick[1]; break;
    default: offset = 0.0; break;
    }
    return 1;
}

CProject_ParmValueTable* CCalAlg_Common::CreateParmValueTable(int comId)
{
    using Parm = CSysComParamsSetTable::CFieldInfo;
    std::string text;
    {
        // The text is copied out of the first matching row, so the data set can be freed when this
        // block ends.
        std::unique_ptr<CSysComParamsSetTable> parms(CSLComponentManager::Instance()->GetComParmDataSet(comId));
        if (parms) {
            for (int row = 1; row <= parms->GetRowCount(); ++row) {
                if (parms->GetAsString(Parm::parmname, row) != CComParmsSet_ParmName::VectorID) continue;
                text = parms->GetAsString(Parm::InvalidMsg, row);
                break;
            }
        }
    }

    std::vector<std::string> parts;
    CalPubFun::SplitString(text, parts, '#');
    if (parts.size() > 2) sfcalalg::FormatError("信息#分段过多：" + text);
    const std::string entries = parts.size() == 2 ? parts[1] : parts[0];

    // Held by a smart pointer so that a format error thrown below frees the half-filled table; the
    // caller owns it after the release.
    auto table = std::make_unique<CProject_ParmValueTable>();
    table->InitFieldStr();
    table->AddField("parmdisplayname", 15);

    std::vector<std::string> list;
    CalPubFun::SplitString(entries, list, '|');
    int id = 0;
    for (const std::string& entry : list) {
        // "A&B&3&" gives "A", "B", "3" and an empty choice list, which passes the count of four.
        const std::vector<std::string> fields = sfcalalg::SplitKeepingEmpty(entry, '&');
        if (fields.size() != 4) sfcalalg::FormatError(entry + "&个数不对格式出错.");
        const int row = table->InsertRow(0);
        table->SetAsInteger(CProject_ParmValueTable::CFieldInfo::id, row, id++);
        table->SetAsString("parmdisplayname", row, fields[0]);
        table->SetAsString(Parm::parmname, row, fields[1]);
        table->SetAsString(Parm::parmvalue, row, fields[2]);
        table->SetAsString(CProject_ParmValueTable::CFieldInfo::parmlist, row, fields[3]);
    }
    return table.release();
}
