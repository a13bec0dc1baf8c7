#include "ReportSets.h"

#include "ClassLib/StrUtil.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TableCache/NDbDataSet.h"

#include "ToolChest/QnCommon.h"
#include "ToolChest/QnMfcFun.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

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

__int128 RowJoints(const NDataModelDataSet& set, int jtgs, int zgs, int row)
{
    return static_cast<__int128>(set.GetAsInteger(jtgs, row)) * qnstr::Atoi64(set.GetAsString(zgs, row));
}

std::int64_t ClampJoints(__int128 sum)
{
    return static_cast<std::int64_t>(std::clamp<__int128>(sum, std::numeric_limits<std::int64_t>::min(),
                                                          std::numeric_limits<std::int64_t>::max()));
}

std::int64_t JointCount(const NDataModelDataSet& set, int first, int last)
{
    const int jtgs = set.GetFieldIndex("jtgs");
    const int zgs = set.GetFieldIndex("zgs");
    __int128 sum = 0;
    for (int r = first; r <= last; ++r) sum += RowJoints(set, jtgs, zgs, r);
    return ClampJoints(sum);
}

std::int64_t JointCount(const NDataModelDataSet& set, const std::vector<int>& rows)
{
    std::int64_t sum = 0;
    for (int r : rows) sum += JointCount(set, r, r);
    return sum;
}

int IntCell(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

ZjRanges ReadZjRanges(const std::string& breaks)
{
    std::vector<double> values;
    std::size_t start = 0;
    while (start <= breaks.size()) {
        std::size_t comma = breaks.find(',', start);
        if (comma == std::string::npos) comma = breaks.size();
        const std::string part = qnstr::Trim(breaks.substr(start, comma - start));
        // A piece that is no number bounds nothing: it is left out.
        if (qncommon::IsNumeric(part)) {
            const double v = qnstr::Atof(QnMfc::Fun::DoubleToString(qnstr::Atof(part), 3));
            if (std::isfinite(v)) values.push_back(v);
        }
        start = comma + 1;
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (values.empty()) values = {10, 22, 28};
    std::vector<std::string> texts;
    for (double v : values) texts.push_back(QnMfc::Fun::DoubleToString(v, 3));
    return ZjRanges::FromTexts(texts);
}

ZjRanges ZjRanges::FromTexts(const std::vector<std::string>& breaks)
{
    if (breaks.empty()) throw std::invalid_argument("the diameter break list is empty");
    ZjRanges out;
    for (const std::string& b : breaks) out.bounds.push_back(qnstr::Atof(b));
    out.names.push_back("d<=" + breaks.front());
    for (std::size_t i = 1; i < breaks.size(); ++i) out.names.push_back(breaks[i - 1] + "<d<=" + breaks[i]);
    out.names.push_back("d>" + breaks.back());
    return out;
}

std::size_t ZjRanges::Of(double d) const
{
    // Bounds read as they stand need not ascend: the tests are taken in order.
    const std::size_t n = bounds.size();
    if (d <= bounds[0]) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if (bounds[i - 1] < d && d <= bounds[i]) return i;
    return n;
}

void Runs(int first, int last, const std::vector<SameRows>& same,
          const std::function<void(std::size_t level, int first, int last)>& emit, std::size_t level)
{
    if (level >= same.size()) return;
    for (int s = first; s <= last;) {
        int e = s;
        while (e + 1 <= last && same[level](s, e + 1)) ++e;
        emit(level, s, e);
        Runs(s, e, same, emit, level + 1);
        s = e + 1;
    }
}

}  // namespace qnreport
