/*
 * Loads a stair component's properties and, for component type 408, adds the flight's shape
 * parameters. The shared loader runs first for every type; flights then get their VectorID
 * attribute and the values of their parameter rows. A table maps row names to property keys and
 * tells whether the text is read as an integer or as a decimal.
 */
#include "SolidForge/ComPropStair.h"

#include <cmath>
#include <memory>
#include <string>

#include "ClassLib/StrUtil.h"
#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "ProjectDb/ProjectTables.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropStair, CComProp)

namespace ComPropStairRows {

enum class Kind { Double, Integer };

// The shape parameters a stair flight takes, in the order they are tested:
// the row's name, the key it fills and how its text is read.
struct Row {
    const char* name;
    const char* key;
    Kind kind;
};
// Several names can fill one key: Lsn and Llsn write Ln, and ml writes m. InitProp takes the first
// match, so a name listed twice would use its earlier entry.
constexpr Row kRows[] = {
    {"ltk", "ltk", Kind::Double},   {"Ln", "Ln", Kind::Double},     {"Lhsn", "Lhsn", Kind::Double},
    {"lhg", "lhg", Kind::Double},   {"m", "m", Kind::Integer},      {"mh", "mh", Kind::Integer},
    {"TBGD", "TBGD", Kind::Double}, {"bs", "bs", Kind::Double},     {"hs", "hs", Kind::Double},
    {"tbh", "tbh", Kind::Double},   {"Lln", "Lln", Kind::Double},   {"Lhn", "Lhn", Kind::Double},
    {"Lmn", "Lmn", Kind::Double},   {"fsjb", "fsjb", Kind::Double}, {"Lsn", "Ln", Kind::Double},
    {"ml", "m", Kind::Integer},     {"Llsn", "Ln", Kind::Double},
};

constexpr int kStairFlight = 408;

// The leading plain decimal of a text ("12", "-1.5e2mm"); 0 when the text
// starts with no such number or its value is not finite (so "nan", "inf" and
// hexadecimal texts give 0 rather than a value no stair can have).
double PlainDecimal(const std::string& text)
{
    std::size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return 0.0;
    const std::size_t start = i;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i > from;
    };
    if (text[i] == '+' || text[i] == '-') ++i;
    bool any = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        // digits() must stand first: with `any` in front, "1.5" would skip the call and end the
        // number at "1.".
        any = digits() || any;
    }
    // A lone sign or point, as in "-" or ".", has no digit and gives 0, while "5." and ".5" pass.
    if (!any) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::size_t mark = i++;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent mark without digits is not part of the number, so "12em" goes back to the
        // "e" and reads as 12.
        if (!digits()) i = mark;
    }
    const double value = qnstr::Atof(std::string_view(text).substr(start, i - start));
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace ComPropStairRows

void CComPropStair::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    using namespace ComPropStairRows;
    CTiming timing("CComPropStair::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_AREA, id, comId, comType);
    // Other component types keep just what the shared loader gave them.
    if (comType != kStairFlight) return;

    std::unique_ptr<CProject_VectorParmsTable> rows(CSLComponentManager::Instance()->GetVectorParmDataSet(comId));

    std::string vectorId;
    CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, CComParmsSet_ParmName::VectorID,
                                          vectorId);
    // Stored before the check on the rows, so a flight without a parameter set still gets its
    // VectorID.
    m_props.AddValue(CComParmsSet_ParmName::VectorID, CPropVariant(qnstr::Atoi(vectorId)));

    if (!rows) return;
    using F = CProject_VectorParmsTable::CFieldInfo;
    // Table rows count from 1, so the last one is GetRowCount() itself.
    for (int row = 1; row <= rows->GetRowCount(); ++row) {
        const std::string name = rows->GetAsString(F::parmname, row);
        for (const Row& r : kRows) {
            if (name != r.name) continue;
            const std::string text = rows->GetAsString(F::parmvalue, row);
            if (r.kind == Kind::Integer)
                m_props.AddValue(r.key, CPropVariant(qnstr::Atoi(text)));
            else
                m_props.AddValue(r.key, CPropVariant(PlainDecimal(text)));
            break;
        }
    }
}
