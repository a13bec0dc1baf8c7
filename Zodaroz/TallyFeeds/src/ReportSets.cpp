#include "ReportSets.h"

#include "ClassLib/StrUtil.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TableCache/NDbDataSet.h"

#include <fmt/format.h>

namespace qnreport {

void AddFields(NDataModelDataSet& set, std::initializer_list<FieldDef> fields)
{
    for (const FieldDef& f : fields) set.AddRepeatedField(f.name, f.type, f.width);
}

NDataModelDataSet* NewSet(std::initializer_list<FieldDef> fields)
{
    auto* set = new NDbDataSet();
    AddFields(*set, fields);
    return set;
}

void SortBy(NDataModelDataSet& set, std::initializer_list<const char*> keys)
{
    set.ResetSortField();
    for (const char* k : keys) set.AddSortField(k, 1);
    set.Sort();
}

void Number(NDataModelDataSet& set)
{
    const int field = set.GetFieldIndex(CReportDataField::RowID);
    for (int r = 1; r <= set.GetRowCount(); ++r) set.SetAsInteger(field, r, r);
}

std::string Cut(double value, const char* unit)
{
    return CManageDataSource::Instance()->CutZero(fmt::format("{:f}", value), unit);
}

double Num(const std::string& text)
{
    return qnstr::Atof(text);
}

}  // namespace qnreport
