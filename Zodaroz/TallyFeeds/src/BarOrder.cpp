#include "BarOrder.h"

#include "GradeInfo/GradeInfo.h"
#include "ReportSets.h"
#include "TableCache/NDataField.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace qnreport {

namespace {

constexpr std::size_t kMaxKeys = 6;
constexpr std::uint64_t kUnset = 0;

// Ordinals that order as the set orders cells: unset first, then values.
std::uint64_t IntOrdinal(int v)
{
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(v) - std::numeric_limits<int>::min()) + 1;
}

// Numbers by value (-0 equal to 0), NaN after every number.
std::uint64_t DoubleOrdinal(double d)
{
    if (std::isnan(d)) return std::numeric_limits<std::uint64_t>::max();
    if (d == 0) d = 0;
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return (bits & sign) ? ~bits : bits | sign;
}

// The ranks of texts in byte order, equal texts one rank.
std::vector<std::uint64_t> TextRanks(const std::vector<std::string>& texts)
{
    std::vector<std::size_t> order(texts.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return texts[a] < texts[b]; });
    std::vector<std::uint64_t> rank(texts.size());
    std::uint64_t r = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && texts[order[i]] != texts[order[i - 1]]) ++r;
        rank[order[i]] = r;
    }
    return rank;
}

// Each row's text as an index into `texts` (distinct texts once).
std::vector<int> RowTextIds(const NDataModelDataSet& set, int field, std::vector<std::string>& texts)
{
    std::unordered_map<std::string, int> id;
    std::vector<int> of(static_cast<std::size_t>(set.GetRowCount()) + 1, 0);
    for (int r = 1; r <= set.GetRowCount(); ++r) {
        std::string text = set.GetAsString(field, r);
        auto it = id.find(text);
        if (it == id.end()) {
            it = id.emplace(text, static_cast<int>(texts.size())).first;
            texts.push_back(std::move(text));
        }
        of[static_cast<std::size_t>(r)] = it->second;
    }
    return of;
}

}  // namespace

BarOrder::BarOrder(const NDataModelDataSet& set, bool jointsOnly) : m_set(set)
{
    const int n = set.GetRowCount();
    const int jtgs = set.GetFieldIndex("jtgs");
    m_rows.reserve(static_cast<std::size_t>(n));
    for (int r = 1; r <= n; ++r)
        if (!jointsOnly || set.GetAsInteger(jtgs, r) != 0) m_rows.push_back(r);
    // The display grade of each distinct stored grade, worked out once.
    std::vector<std::string> stored;
    m_gradeOf = RowTextIds(set, set.GetFieldIndex("gjjb"), stored);
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    std::unordered_map<std::string, int> shownId;
    std::vector<int> storedToShown(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto it = shownId.emplace(names->GetGradeRankText(stored[i]), static_cast<int>(m_grades.size())).first;
        if (it->second == static_cast<int>(m_grades.size())) m_grades.push_back(it->first);
        storedToShown[i] = it->second;
    }
    for (std::size_t r = 1; r < m_gradeOf.size(); ++r)
        m_gradeOf[r] = storedToShown[static_cast<std::size_t>(m_gradeOf[r])];
}

const std::string& BarOrder::Grade(int i) const
{
    return m_grades[static_cast<std::size_t>(m_gradeOf[static_cast<std::size_t>(Row(i))])];
}

void BarOrder::SortBy(const std::vector<Key>& keys)
{
    if (keys.size() > kMaxKeys) throw std::invalid_argument("too many bar sort keys");
    const std::size_t k = keys.size();
    struct Entry {
        std::array<std::uint64_t, kMaxKeys> key;
        int position;
        int row;
    };
    std::vector<Entry> entries(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        entries[i].position = static_cast<int>(i);
        entries[i].row = m_rows[i];
    }
    for (std::size_t j = 0; j < k; ++j) {
        const Key& key = keys[j];
        auto put = [&](auto ordinal) {
            for (Entry& e : entries) e.key[j] = ordinal(e.row);
        };
        if (key.grade) {
            const std::vector<std::uint64_t> rank = TextRanks(m_grades);
            put([&](int r) { return rank[static_cast<std::size_t>(m_gradeOf[static_cast<std::size_t>(r)])]; });
        } else if (key.value) {
            put([&](int r) { return IntOrdinal(key.value(r)); });
        } else {
            const int f = m_set.GetFieldIndex(key.field);
            if (f < 0) throw std::invalid_argument(std::string("no bar field ") + key.field);
            const NDataField* field = m_set.GetField(f);
            if (field->IsTextField()) {
                // Unset texts read "" and sort as "".
                std::vector<std::string> texts;
                const std::vector<int> of = RowTextIds(m_set, f, texts);
                const std::vector<std::uint64_t> rank = TextRanks(texts);
                put([&](int r) { return rank[static_cast<std::size_t>(of[static_cast<std::size_t>(r)])]; });
            } else if (field->GetFieldType() == NFT_Integer) {
                put([&](int r) { return m_set.IsNull(f, r) ? kUnset : IntOrdinal(m_set.GetAsInteger(f, r)); });
            } else {
                put([&](int r) { return m_set.IsNull(f, r) ? kUnset : DoubleOrdinal(m_set.GetAsFloat(f, r)); });
            }
        }
    }
    // Equal keys keep their order: the position decides last.
    std::sort(entries.begin(), entries.end(), [k](const Entry& a, const Entry& b) {
        for (std::size_t j = 0; j < k; ++j)
            if (a.key[j] != b.key[j]) return a.key[j] < b.key[j];
        return a.position < b.position;
    });
    for (std::size_t i = 0; i < entries.size(); ++i) m_rows[i] = entries[i].row;
    m_joints.clear();
}

template <class T>
std::vector<T> BarOrder::InBarOrder(const std::vector<T>& byRow) const
{
    std::vector<T> out(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i) out[i] = byRow[static_cast<std::size_t>(m_rows[i])];
    return out;
}

std::vector<int> BarOrder::Ints(const char* field) const
{
    const int f = m_set.GetFieldIndex(field);
    return Ints([&](int r) { return m_set.GetAsInteger(f, r); });
}

std::vector<int> BarOrder::Ints(const std::function<int(int row)>& value) const
{
    std::vector<int> byRow(static_cast<std::size_t>(m_set.GetRowCount()) + 1, 0);
    for (int r = 1; r <= m_set.GetRowCount(); ++r) byRow[static_cast<std::size_t>(r)] = value(r);
    return InBarOrder(byRow);
}

std::vector<double> BarOrder::Floats(const std::function<double(int row)>& value) const
{
    std::vector<double> byRow(static_cast<std::size_t>(m_set.GetRowCount()) + 1, 0);
    for (int r = 1; r <= m_set.GetRowCount(); ++r) byRow[static_cast<std::size_t>(r)] = value(r);
    return InBarOrder(byRow);
}

std::vector<double> BarOrder::Floats(const char* field) const
{
    const int f = m_set.GetFieldIndex(field);
    return Floats([&](int r) { return m_set.GetAsFloat(f, r); });
}

std::vector<int> BarOrder::TextIds(const char* field) const
{
    std::vector<std::string> texts;
    return InBarOrder(RowTextIds(m_set, m_set.GetFieldIndex(field), texts));
}

std::vector<int> BarOrder::GradeIds() const
{
    return InBarOrder(m_gradeOf);
}

std::vector<int> GradeRanks(const BarOrder& bars)
{
    std::vector<int> rankOf;
    for (const std::string& g : bars.Grades()) rankOf.push_back(qnregopr::GetGjRank(g));
    std::vector<int> ranks = bars.GradeIds();
    for (int& r : ranks) r = rankOf[static_cast<std::size_t>(r)];
    return ranks;
}

std::int64_t JointCount(const BarOrder& bars, int first, int last)
{
    if (bars.m_joints.size() != bars.m_rows.size()) {
        const NDataModelDataSet& set = bars.m_set;
        const int jtgs = set.GetFieldIndex("jtgs");
        const int zgs = set.GetFieldIndex("zgs");
        std::vector<__int128> byRow(static_cast<std::size_t>(set.GetRowCount()) + 1, 0);
        for (int r = 1; r <= set.GetRowCount(); ++r)
            byRow[static_cast<std::size_t>(r)] = RowJoints(set, jtgs, zgs, r);
        bars.m_joints = bars.InBarOrder(byRow);
    }
    __int128 sum = 0;
    for (int i = first; i <= last; ++i) sum += bars.m_joints[static_cast<std::size_t>(i - 1)];
    return ClampJoints(sum);
}

}  // namespace qnreport
