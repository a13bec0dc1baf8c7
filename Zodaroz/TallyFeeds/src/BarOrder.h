// The bars of a bar set in report order without copying the set: the
// set's row numbers as a stable sort by the report's keys orders them, with
// each row's display grade (the rank text a report shows for "gjjb").
//
// A copy of a large bar set and a sort of its records cost far more than
// the report itself: every compare reaches into rows spread over the heap.
// Here the keys of each row are packed side by side first and sorted
// there, in the order NDataModelDataSet::Sort gives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class NDataModelDataSet;

namespace qnreport {

class BarOrder {
public:
    // A sort key: a field of the set (its cells ordered as the set sorts
    // them: unset first, numbers by value, texts byte by byte), the display
    // grade, or an integer computed from a set row.
    struct Key {
        const char* field = nullptr;
        bool grade = false;
        std::function<int(int row)> value;
    };
    static Key Field(const char* name) { return {name, false, nullptr}; }
    static Key Grade() { return {nullptr, true, nullptr}; }
    static Key Computed(std::function<int(int row)> value) { return {nullptr, false, std::move(value)}; }

    // Every row of the set, or those with joints ("jtgs" not 0) when
    // `jointsOnly`, in set order.
    BarOrder(const NDataModelDataSet& set, bool jointsOnly);

    // Orders the bars by the keys, the first primary; bars with equal keys
    // keep their order.
    void SortBy(const std::vector<Key>& keys);

    const NDataModelDataSet& Set() const { return m_set; }
    // The number of bars; bars are numbered from 1.
    int Count() const { return static_cast<int>(m_rows.size()); }
    // The set row of the i-th bar.
    int Row(int i) const { return m_rows[static_cast<std::size_t>(i - 1)]; }
    // The set rows of the bars in order.
    const std::vector<int>& Rows() const { return m_rows; }
    // The display grade of the i-th bar.
    const std::string& Grade(int i) const;

    // Columns of the bars in their present order, element i - 1 for the
    // i-th bar, read from the set in set order: the cells as integers (as
    // GetAsInteger reads them), the texts as ids equal for equal texts, the
    // display grades as indexes into Grades().
    std::vector<int> Ints(const char* field) const;
    std::vector<double> Floats(const char* field) const;
    // A value computed from each set row.
    std::vector<int> Ints(const std::function<int(int row)>& value) const;
    std::vector<double> Floats(const std::function<double(int row)>& value) const;
    std::vector<int> TextIds(const char* field) const;
    std::vector<int> GradeIds() const;
    const std::vector<std::string>& Grades() const { return m_grades; }

private:
    friend std::int64_t JointCount(const BarOrder& bars, int first, int last);

    // A column read in set order (element r for set row r), in bar order.
    template <class T>
    std::vector<T> InBarOrder(const std::vector<T>& byRow) const;

    const NDataModelDataSet& m_set;
    std::vector<int> m_rows;
    // Per set row the index of its display grade in m_grades.
    std::vector<int> m_gradeOf;
    std::vector<std::string> m_grades;
    // The joints of each bar ("jtgs" times "zgs") in bar order, packed on
    // the first count after a sort.
    mutable std::vector<__int128> m_joints;
};

// Whether bars x and y (from 1) hold the same element of a column.
inline std::function<bool(int x, int y)> SameIn(const std::vector<int>& column)
{
    return [&column](int x, int y) {
        return column[static_cast<std::size_t>(x - 1)] == column[static_cast<std::size_t>(y - 1)];
    };
}

// The rank (qnregopr::GetGjRank) of each bar's display grade, in bar order.
std::vector<int> GradeRanks(const BarOrder& bars);

// The joint count of the bars first..last (see JointCount in ReportSets.h).
std::int64_t JointCount(const BarOrder& bars, int first, int last);

}  // namespace qnreport
